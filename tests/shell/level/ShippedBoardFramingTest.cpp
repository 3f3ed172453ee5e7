// Every shipped map is framed by its level sheet row: seen through the game camera, the whole
// board lies on the screen below the in-level top bar, at the reference size and in wider
// windows.
#include "LevelFlowFixture.h"

#include "gameplay/effects/BoardField.h"
#include "gameplay/level/LevelModel.h"
#include "platform/core/Transform.h"
#include "platform/world/Camera.h"

namespace LevelFlowTest {
namespace {

class ShippedBoardFraming : public LevelFlowFixture {
protected:
    static std::vector<std::string> FramingFaults(const std::string& shape);
};

// The faults of the board being played: each cell's rectangle, projected, must lie on the screen
// and below the top bar, and so must the hedge round the field.
std::vector<std::string> ShippedBoardFraming::FramingFaults(const std::string& shape) {
    std::vector<std::string> faults;
    Pennfold::Gameplay::MapGenerator* generator = Controller()->mapGenerator();
    const auto* matrix = generator->advancedMatrixItemData();
    Camera* camera = Camera::Main();
    auto* screen = GUIManager::instance()->GetGUI<UIGamePlay>(GUIName::UIGamePlayHandler);
    if (matrix == nullptr || camera == nullptr || screen == nullptr || generator->itemActivedByLayer().empty()) {
        return {"no board, camera or in-level screen"};
    }
    Canvas::ForceUpdateCanvases();
    const float belowTopBar = screen->GetGameObject().Find("SafeArea/TopBar")->GetComponent<RectTransform>()->GetWorldCorners()[0].y;
    const float width = static_cast<float>(Screen::Width());
    // Items stand at (x, 0, y) of their layer's node; a cell reaches half a unit round that.
    const Transform& layer = generator->itemActivedByLayer().front()->GetTransform();
    auto check = [&](const std::string& what, float x, float y, float reach) {
        for (float dx : {-reach, reach}) {
            for (float dy : {-reach, reach}) {
                const Vector3 corner = camera->WorldToScreenPoint(layer.TransformPoint({x + dx, 0, y + dy}));
                if (corner.z <= 0 || corner.x < 0 || corner.x > width || corner.y < 0 || corner.y > belowTopBar) {
                    faults.push_back(shape + ": " + what + " reaches (" + std::to_string(corner.x) + ", " +
                                     std::to_string(corner.y) + "); the screen is " +
                                     std::to_string(static_cast<int>(width)) + " wide with the top bar from " +
                                     std::to_string(belowTopBar));
                    return false;
                }
            }
        }
        return true;
    };
    const int columns = matrix->SizeX();
    const int rows = matrix->SizeY();
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (!check("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")", static_cast<float>(x),
                       static_cast<float>(y), 0.5f)) {
                return faults;
            }
        }
    }
    // The hedge's outer corners, as far beyond the outer cells as it is thick.
    const float hedge = 0.5f + Pennfold::Gameplay::BoardField::EdgeDepth;
    for (float x : {0.0f, static_cast<float>(columns - 1)}) {
        for (float y : {0.0f, static_cast<float>(rows - 1)}) {
            check("the hedge by cell (" + std::to_string(static_cast<int>(x)) + ", " +
                      std::to_string(static_cast<int>(y)) + ")",
                  x, y, hedge);
        }
    }
    return faults;
}

TEST_F(ShippedBoardFraming, EveryShippedMapLiesOnTheScreenBelowTheTopBar) {
    StartToHome(std::vector<TestLevel>{});
    PlayFromHome();
    Pennfold::ModuleLevel::LevelManager* levels = Assets().levelModelRuntimeData->levelManager();
    ASSERT_NE(levels, nullptr);
    const std::size_t count = levels->levelConfigDatabase()->allLevelRemoteConfigs().size();
    ASSERT_GT(count, 0u);
    // The reference size, a 9:16 and a 3:4 window.
    const int shapes[][2] = {{1080, 2340}, {1080, 1920}, {1080, 1440}};
    for (std::size_t level = 1; level <= count; ++level) {
        for (int map = 1; map <= 2; ++map) {
            const std::string name = "Level " + std::to_string(level) + "-" + std::to_string(map);
            ASSERT_TRUE(StepUntil([&name] { return LevelName() == name && State() == GameController_State::playing; }))
                << name << " did not start";
            for (const auto& shape : shapes) {
                Screen::SetSize(shape[0], shape[1]);
                for (const std::string& fault :
                     FramingFaults(name + " at " + std::to_string(shape[0]) + "x" + std::to_string(shape[1]))) {
                    ADD_FAILURE() << fault;
                }
            }
            Screen::SetSize(shapes[0][0], shapes[0][1]);
            if (map == 1) {
                Controller()->DoLoadLevelData(Data().curLevelModel()->levelMapData2()).Forget();
            } else {
                levels->SetNextLevelModel();
            }
        }
    }
}

} // namespace
} // namespace LevelFlowTest
