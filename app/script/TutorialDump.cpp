/*
 * Builds a JSON snapshot of the tutorial overlay as it stands at the moment of the call.
 * DescribeTutorialOverlay looks up the shown overlay, brings the canvases up to date, reads the
 * text and the closing rule, then passes the hand and the ring to Marker with their world points.
 * Marker takes the pixel position from the marker itself, but the cell from the world point,
 * through CellUnder's search of the board's items. Nothing is kept between calls.
 */
#include "app/script/TutorialDump.h"

#include <cmath>
#include <limits>
#include <optional>

#include "gameplay/generator/MapGenerator.h"
#include "gameplay/rules/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/UITutorial.h"

namespace Pennfold::App {
namespace {

using Platform::JsonValue;
using Platform::Vector3;

// A point further than this from every item's cell (in board units, a cell being 1) is not over
// the board.
constexpr float CellReach = 0.75f;

// The board cell nearest to a world point, among the cells where an item stands.
std::optional<Tovrik::AdvancedMatrix::AdvancedMatrixVector> CellUnder(const Vector3& point) {
    Gameplay::GameplayController* controller = Gameplay::GameplayController::instance();
    Gameplay::MapGenerator* generator = controller != nullptr ? controller->mapGenerator() : nullptr;
    Gameplay::MapGenerator::ItemMatrix* matrix =
        generator != nullptr ? generator->advancedMatrixItemData() : nullptr;
    if (matrix == nullptr) {
        return std::nullopt;
    }
    std::optional<Tovrik::AdvancedMatrix::AdvancedMatrixVector> nearest;
    // With no item on the board this start value survives, fails the reach check at the end and
    // gives no cell.
    float best = std::numeric_limits<float>::max();
    for (std::int32_t x = 0; x < matrix->SizeX(); ++x) {
        for (std::int32_t y = 0; y < matrix->SizeY(); ++y) {
            for (std::int32_t z = 0; z < matrix->SizeZ(); ++z) {
                Gameplay::MapItemBase* item = matrix->GetItem(x, y, z).Get();
                if (item == nullptr) {
                    continue;
                }
                const Vector3 at = item->GetTransform().Position();
                // Height is left out, so items stacked at one ground position tie, and the strict
                // comparison keeps the first one met.
                const float distance = std::hypot(at.x - point.x, at.z - point.z);
                if (distance < best) {
                    best = distance;
                    nearest = Tovrik::AdvancedMatrix::AdvancedMatrixVector(x, y, 0);
                }
            }
        }
    }
    // An offset of 0.5 on both axes is about 0.71 away and still gives the cell; 0.6 on both is
    // about 0.85 and gives none.
    return best <= CellReach ? nearest : std::nullopt;
}

JsonValue Marker(Platform::RectTransform* marker, const std::optional<Vector3>& worldPoint, bool onBoard) {
    if (marker == nullptr || !marker->GetGameObject().ActiveInHierarchy() || !worldPoint) {
        // The world point is required even for a marker off the board, so an active marker without
        // one is still reported as null.
        return nullptr;
    }
    const Vector3 screen = marker->GetTransform().Position();
    JsonValue described = JsonValue::object();
    described["screen"] = {std::lround(screen.x), std::lround(screen.y)};
    described["cell"] = nullptr;
    if (onBoard) {
        if (auto cell = CellUnder(*worldPoint)) {
            described["cell"] = {cell->x(), cell->y()};
        }
    }
    return described;
}

} // namespace

JsonValue DescribeTutorialOverlay() {
    GUIManager* gui = GUIManager::instance();
    UITutorial* overlay = gui != nullptr && gui->IsShowed(GUIName::UITutorialHandler)
                              ? gui->GetGUI<UITutorial>(GUIName::UITutorialHandler)
                              : nullptr;
    if (overlay == nullptr) {
        return nullptr;
    }
    // Marker positions are read below, so pending layout has to be applied first or they could be
    // those of an earlier layout.
    Platform::Canvas::ForceUpdateCanvases();
    const std::shared_ptr<UITutorial::Data>& data = overlay->data();
    JsonValue described = JsonValue::object();
    described["text"] = data && data->tutorialText() ? JsonValue(*data->tutorialText()) : JsonValue(nullptr);
    // An overlay without data counts as closable, and both its markers come out null for want of a
    // world point.
    described["closable"] = !data || data->isAllowClose();
    // Points seen through a camera are on the board; the others are on a screen.
    const bool onBoard = data && data->worldCamera() != nullptr;
    described["hand"] = Marker(overlay->handGobj(), data ? data->handWPos() : std::nullopt, onBoard);
    described["ring"] = Marker(overlay->zoomRect(), data ? data->zoomWPos() : std::nullopt, onBoard);
    return described;
}

} // namespace Pennfold::App
