#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/core/Log.h"
#include "tests/platform/backend/DesktopTestScene.h"
#include "tests/platform/backend/OffscreenFrame.h"

namespace DesktopTest {
namespace {

using Pennfold::Gameplay::MapItem_Animal;
using Pennfold::Gameplay::MapItem_Construction_Gate;
using Pennfold::Gameplay::MapItemBase;
using Pennfold::Gameplay::MapItemTemplates;

// Every board item of the catalogue drawn from the shipped art at the reference resolution, one
// at a time on an empty board, looked at straight down with 150 px a cell (about what a phone
// shows of a six-column board).
class BoardArt : public ShippedArtTest {
protected:
    static constexpr int Width = 1080;
    static constexpr int Height = 2340;
    static constexpr float CellPixels = 150;
    static constexpr std::uint32_t Clear = 0xFF00FF; // a colour no picture uses
    // Anti-aliased edges may reach this far past a cell's edge.
    static constexpr int Slack = 2;

    struct CellBox {
        int left, top, right, bottom; // output pixels, right and bottom excluded
    };


    static void AddCamera() {
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetPosition({0, 10, 0});
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(static_cast<float>(Height) / 2 / CellPixels);
        camera->SetIsMain(true);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({1, 0, 1, 1});
    }

    // The output pixels of the board cell whose centre is at world (x, 0, z).
    static CellBox BoxOf(Vector3 centre) {
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(centre);
        const float half = CellPixels / 2;
        return {static_cast<int>(std::lround(screen.x - half)), static_cast<int>(std::lround(Height - screen.y - half)),
                static_cast<int>(std::lround(screen.x + half)), static_cast<int>(std::lround(Height - screen.y + half))};
    }

    static std::vector<Vector3> CellsOf(MapItemBase& item) {
        std::vector<Vector3> cells;
        if (auto* animal = dynamic_cast<MapItem_Animal*>(&item)) {
            for (auto* sub : animal->animalSubs()) {
                cells.push_back(sub->GetTransform().Position());
            }
        } else {
            cells.push_back(item.GetTransform().Position());
        }
        return cells;
    }

    // Draws the item's cells and checks its footprint: nothing drawn outside its cells, and
    // each cell filled to at least minShare with a drawing that spans most of the cell one way
    // (a rail fence runs the whole cell one way and not the other).
    static void ExpectFootprint(OffscreenFrame& frame, const std::vector<Vector3>& cells, float minShare,
                                const std::string& what) {
        frame.Render();
        std::vector<CellBox> boxes;
        for (Vector3 cell : cells) {
            boxes.push_back(BoxOf(cell));
        }
        int spilled = 0;
        int firstSpillX = -1, firstSpillY = -1;
        std::vector<int> drawn(boxes.size(), 0);
        std::vector<CellBox> extent(boxes.size(), CellBox{Width, Height, -1, -1});
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (frame.At(x, y) == Clear) {
                    continue;
                }
                bool inside = false;
                for (size_t i = 0; i < boxes.size(); ++i) {
                    const CellBox& b = boxes[i];
                    if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
                        ++drawn[i];
                        extent[i] = {std::min(extent[i].left, x), std::min(extent[i].top, y),
                                     std::max(extent[i].right, x), std::max(extent[i].bottom, y)};
                        inside = true;
                        break;
                    }
                    inside = inside || (x >= b.left - Slack && x < b.right + Slack && y >= b.top - Slack &&
                                        y < b.bottom + Slack);
                }
                if (!inside && spilled++ == 0) {
                    firstSpillX = x;
                    firstSpillY = y;
                }
            }
        }
        EXPECT_EQ(spilled, 0) << what << " draws outside its cells, first at (" << firstSpillX << ", " << firstSpillY
                              << ")";
        for (size_t i = 0; i < boxes.size(); ++i) {
            const float area = CellPixels * CellPixels;
            EXPECT_GE(static_cast<float>(drawn[i]) / area, minShare) << what << ": cell " << i << " is nearly empty";
            const int span = std::max(extent[i].right - extent[i].left, extent[i].bottom - extent[i].top);
            EXPECT_GE(static_cast<float>(span), CellPixels * 0.6f) << what << ": cell " << i << " holds a small drawing";
        }
    }
};

TEST_F(BoardArt, EveryCatalogueItemFillsItsCellsWithoutSpillingIntoNeighbours) {
    OffscreenFrame frame(Width, Height);
    ASSERT_TRUE(frame.Ok()) << SDL_GetError();
    LogCapture log;
    for (int mapId : MapItemTemplates::CatalogueIds()) {
        SCOPED_TRACE("map id " + std::to_string(mapId));
        InterfaceTestSupport::ResetWorldAndScreen();
        MapItemBase* item = nullptr;
        {
            ActivationBatch batch;
            AddCamera();
            item = MapItemTemplates::Create(mapId);
        }
        ASSERT_NE(item, nullptr);
        const std::vector<Vector3> cells = CellsOf(*item);
        // An animal's body reads as one along all its cells.
        const float share = dynamic_cast<MapItem_Animal*>(item) != nullptr ? 0.4f : 0.12f;
        ExpectFootprint(frame, cells, share, "map id " + std::to_string(mapId));
        if (auto* gate = dynamic_cast<MapItem_Construction_Gate*>(item)) {
            // Both door positions: closed across the way in, and swung open.
            for (bool open : {true, false}) {
                gate->SetGateOpen(open);
                for (int i = 0; i < 30; ++i) {
                    FrameLoop::Step(0.02);
                }
                ExpectFootprint(frame, cells, share, "gate " + std::to_string(mapId) + (open ? " open" : " closed"));
            }
        }
    }
    // Every picture was there and read: none fell back to its stand-in shape.
    EXPECT_FALSE(log.Contains("[Render] art")) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

TEST_F(BoardArt, AnAnimalLooksTheWayItFaces) {
    // Eyes are the only near-black of the animal pictures: they lie in the front half of the
    // head cell, whichever way the animal faces and however long it is.
    OffscreenFrame frame(Width, Height);
    ASSERT_TRUE(frame.Ok());
    using Direction = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    for (int kind = 0; kind < 3; ++kind) {
        for (Direction facing : {Direction::TopToBottom, Direction::BottomToTop, Direction::LeftToRight,
                                 Direction::RightToLeft}) {
            for (int length : {1, 3}) {
                const int mapId = MapItemTemplates::AnimalId(static_cast<MapItem_Animal::AnimalType>(kind), facing, length);
                SCOPED_TRACE("map id " + std::to_string(mapId));
                InterfaceTestSupport::ResetWorldAndScreen();
                MapItem_Animal* animal = nullptr;
                {
                    ActivationBatch batch;
                    AddCamera();
                    animal = dynamic_cast<MapItem_Animal*>(MapItemTemplates::Create(mapId));
                }
                ASSERT_NE(animal, nullptr);
                frame.Render();
                const CellBox head = BoxOf(animal->animalSubs().front()->GetTransform().Position());
                const float midX = (head.left + head.right) * 0.5f, midY = (head.top + head.bottom) * 0.5f;
                // The facing in output pixels (output y grows downwards).
                const float dx = facing == Direction::LeftToRight ? 1.0f : facing == Direction::RightToLeft ? -1.0f : 0.0f;
                const float dy = facing == Direction::TopToBottom ? 1.0f : facing == Direction::BottomToTop ? -1.0f : 0.0f;
                int front = 0, elsewhere = 0;
                for (int y = 0; y < Height; ++y) {
                    for (int x = 0; x < Width; ++x) {
                        const std::uint32_t c = frame.At(x, y);
                        if (((c >> 16) & 0xFF) >= 32 || ((c >> 8) & 0xFF) >= 32 || (c & 0xFF) >= 32) {
                            continue;
                        }
                        const bool inHead = x >= head.left && x < head.right && y >= head.top && y < head.bottom;
                        const bool ahead = (static_cast<float>(x) - midX) * dx + (static_cast<float>(y) - midY) * dy > 0;
                        ++(inHead && ahead ? front : elsewhere);
                    }
                }
                EXPECT_GT(front, 20);
                EXPECT_EQ(elsewhere, 0);
            }
        }
    }
}

} // namespace
} // namespace DesktopTest
