/*
 * Sends pointer presses through the camera and the platform's tap delivery and checks which item
 * reports them. TapAt turns a world point into a screen point and plays a press and a release
 * there, one frame each; a key or animal under that point then raises its static event. Taps on an
 * animal land on its body cells, which pass them on to the animal they are linked to. Cells
 * returned to the pool lose that link and stay silent, and a tap on a gate raises no key or animal
 * event.
 */
#include <vector>

#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Input.h"
#include "platform/world/Camera.h"
#include "platform/world/Outline.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;

namespace {

// The board seen from above by the main camera; taps go through the platform's tap delivery.
class MapItemTapTest : public BoardItemTest {
protected:
    void SetUp() override {
        // The base reset comes first because the camera has to be made in the world the test will
        // use.
        BoardItemTest::SetUp();
        Platform::Screen::SetSize(1080, 2340);
        Platform::GameObject* cameraObject = Platform::GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0, 20, 0});
        cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
        _camera = cameraObject->AddComponent<Platform::Camera>();
        _camera->SetOrthographic(true);
        _camera->SetOrthographicSize(8);
        _camera->SetIsMain(true);
    }

    void TapAt(Platform::Vector3 world) {
        const Platform::Vector3 screen = _camera->WorldToScreenPoint(world);
        // Press and release fall on the same point in two separate frames, so delivery sees them
        // one after the other.
        Platform::Input::PushPointer(Platform::PointerPhase::Down, {screen.x, screen.y});
        Platform::FrameLoop::Step(1.0 / 60);
        Platform::Input::PushPointer(Platform::PointerPhase::Up, {screen.x, screen.y});
        Platform::FrameLoop::Step(1.0 / 60);
    }

    Platform::Camera* _camera = nullptr;
};

TEST_F(MapItemTapTest, TapOnAnyBodyCellReportsTheAnimalOnce) {
    const int id = MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::DairyCow, D::TopToBottom, 3);
    auto* animal = Make<MapItem_Animal>(id);
    Place(*animal, {1, 3, 0});
    // Reused once: the bindings must not double.
    Place(*animal, {1, 3, 0});
    EventRecorder<MapItem_Animal> clicked(MapItem_Animal::OnAnimalClicked);
    for (MapItem_Animal_Sub* sub : animal->animalSubs()) {
        // Cleared for each cell so that the count of 1 speaks for this cell's tap alone; three
        // cells would otherwise add up to 3.
        clicked.raised.clear();
        TapAt(sub->GetTransform().Position());
        ASSERT_EQ(clicked.Count(), 1) << sub->GetGameObject().Name();
        EXPECT_EQ(clicked.raised[0], animal);
    }
}

TEST_F(MapItemTapTest, TwoAnimalsSideBySideEachReportThemselves) {
    auto* left = Make<MapItem_Animal>(MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Pig, D::BottomToTop, 2));
    auto* right = Make<MapItem_Animal>(MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Pig, D::BottomToTop, 2));
    Place(*left, {0, 1, 0});
    Place(*right, {1, 1, 0});
    EventRecorder<MapItem_Animal> clicked(MapItem_Animal::OnAnimalClicked);
    TapAt(right->animalSubs()[1]->GetTransform().Position());
    TapAt(left->animalSubs()[0]->GetTransform().Position());
    // The right animal is tapped first and the list keeps the order of the events, so a tap
    // reported by the wrong neighbour or twice would change the list.
    EXPECT_EQ(clicked.raised, (std::vector<MapItem_Animal*>{right, left}));
}

TEST_F(MapItemTapTest, ReturnedBodyCellsNoLongerReportAndHighlightFollowsTheUfoHelp) {
    auto* animal = Make<MapItem_Animal>(MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Horse, D::RightToLeft, 2));
    Place(*animal, {2, 2, 0});
    MapItem_Animal_Sub* tail = animal->animalSubs()[1];
    auto* outline = tail->GetGameObject().GetComponent<Platform::Outline>();
    tail->DoHighLight(true);
    EXPECT_TRUE(outline->Enabled());
    // Every placement switches the outlines off again.
    Place(*animal, {2, 2, 0});
    EXPECT_FALSE(outline->Enabled());

    EventRecorder<MapItem_Animal> clicked(MapItem_Animal::OnAnimalClicked);
    for (MapItem_Animal_Sub* sub : animal->animalSubs()) {
        // Only the body cells are returned here, while the animal stays placed, so the silence
        // below comes from the cells dropping their link.
        sub->OnPoolCollectedThis();
    }
    TapAt(tail->GetTransform().Position());
    EXPECT_EQ(clicked.Count(), 0);
    EXPECT_EQ(tail->linkedAnimal(), nullptr);
}

TEST_F(MapItemTapTest, KeysReportTapsGatesIgnoreThem) {
    auto* gate = Make<MapItem_Construction_Gate>(Ids::GateFirst);
    Place(*gate, {-2, 0, 1});
    auto* key = Make<MapItem_Attachable_Key>(Ids::KeyFirst + 4);
    Place(*key, {2, 0, 2});
    EventRecorder<MapItem_Attachable_Key> keys(MapItem_Attachable_Key::OnKeyClicked);
    EventRecorder<MapItem_Animal> animals(MapItem_Animal::OnAnimalClicked);
    TapAt(gate->GetTransform().Position());
    TapAt(key->GetTransform().Position());
    // One key event after two taps shows that the gate's tap was not taken for the key's.
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys.raised[0], key);
    EXPECT_EQ(animals.Count(), 0);
}

} // namespace
