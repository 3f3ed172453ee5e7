#include <cmath>
#include <string>

#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/backend/desktop/Screenshot.h"
#include "tests/platform/backend/DesktopTestScene.h"

namespace DesktopTest {
namespace {

using Pennfold::Gameplay::MapItem_Animal;
using Pennfold::Gameplay::MapItemTemplates;
using Direction = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
namespace Settings = Pennfold::Gameplay::MapItemTemplateSettings;

// The shipped sprite table on the fixture's top-down camera (40 px a board unit, origin at the
// screen's centre), with real board items from the catalogue's templates.
class BoardItemRender : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto shipped = SpriteBook::LoadFromContent();
        ASSERT_TRUE(shipped.ok) << shipped.message;
        SpriteBook::SetShared(shipped.value);
    }

    static Rgb ColourOf(const std::string& sprite, bool front = false) {
        const SpriteDescription* description = SpriteBook::Shared().Find(sprite);
        EXPECT_NE(description, nullptr) << sprite;
        if (description == nullptr) {
            return {};
        }
        const Color c = front ? description->frontMarkColor : description->color;
        auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
        return {byte(c.r), byte(c.g), byte(c.b)};
    }

    // The output pixel a world point projects to.
    static Rgb PixelOf(SDL_Surface* shot, Camera& camera, Vector3 world) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return PixelAt(shot, static_cast<int>(std::lround(screen.x)), shot->h - 1 - static_cast<int>(std::lround(screen.y)));
    }
};

TEST_F(BoardItemRender, AnAnimalShowsOnEveryBodyCellWithItsHeadMarkedTowardsItsFacing) {
    struct Case {
        MapItem_Animal::AnimalType kind;
        Direction facing;
        int length;
    };
    const Case cases[] = {
        {MapItem_Animal::AnimalType::Pig, Direction::LeftToRight, 3},
        {MapItem_Animal::AnimalType::DairyCow, Direction::TopToBottom, 2},
        {MapItem_Animal::AnimalType::Horse, Direction::BottomToTop, 4},
        {MapItem_Animal::AnimalType::Horse, Direction::RightToLeft, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + ", facing " +
                     std::to_string(static_cast<int>(c.facing)) + ", length " + std::to_string(c.length));
        Clean();
        Screen::SetSize(200, 400);
        Camera* camera = nullptr;
        MapItem_Animal* animal = nullptr;
        {
            ActivationBatch batch;
            camera = AddTopDownCamera();
            auto* item = MapItemTemplates::Create(MapItemTemplates::AnimalId(c.kind, c.facing, c.length));
            animal = dynamic_cast<MapItem_Animal*>(item);
        }
        ASSERT_NE(animal, nullptr);
        // Away from the origin, so a drawing that ignores placement fails.
        animal->GetTransform().SetPosition({1, 0, 1});
        SurfacePtr shot = Screenshot::Capture(0, 0);
        ASSERT_TRUE(shot);

        const size_t kind = static_cast<size_t>(c.kind);
        const Rgb head = ColourOf(Settings::SpriteAnimalHead[kind]);
        const Rgb mark = ColourOf(Settings::SpriteAnimalHead[kind], true);
        const Rgb body = ColourOf(Settings::SpriteAnimalBody[kind]);
        ASSERT_EQ(static_cast<int>(animal->animalSubs().size()), c.length);
        for (size_t i = 1; i < animal->animalSubs().size(); ++i) {
            // Between cells, off the centre line the head's mark could be on.
            const Vector3 cell = animal->animalSubs()[i]->GetTransform().Position();
            const Rgb at = PixelOf(shot.get(), *camera, cell + Vector3{0.3f, 0, 0.3f});
            EXPECT_EQ(at, body) << "body cell " << i;
        }
        GameObject* model = animal->GetGameObject().Find("Model");
        ASSERT_NE(model, nullptr);
        const Vector3 centre = model->GetTransform().Position();
        const Vector3 forward = model->GetTransform().Forward();
        EXPECT_EQ(PixelOf(shot.get(), *camera, centre + forward * 0.3f), mark);
        EXPECT_EQ(PixelOf(shot.get(), *camera, centre - forward * 0.15f), head);
        // The cell just ahead of the head is clear (the camera's blue).
        EXPECT_EQ(PixelOf(shot.get(), *camera, centre + forward * 1.0f), Background);
    }
}

TEST_F(BoardItemRender, GateLeavesTurnWhenTheGateOpensAndKeysShowTheirColour) {
    Camera* camera = nullptr;
    Pennfold::Gameplay::MapItem_Construction_Gate* gate = nullptr;
    GameObject* key = nullptr;
    {
        ActivationBatch batch;
        camera = AddTopDownCamera();
        gate = dynamic_cast<Pennfold::Gameplay::MapItem_Construction_Gate*>(
            MapItemTemplates::Create(Settings::Ids::GateFirst + 1)); // BottomToTop
        key = &MapItemTemplates::Create(Settings::Ids::KeyFirst + 1)->GetGameObject(); // blue
    }
    ASSERT_NE(gate, nullptr);
    key->GetTransform().SetPosition({-2, 0, 0});
    const Rgb floor = ColourOf(Settings::SpriteGate);
    const Rgb leaf = ColourOf(Settings::SpriteGateLeaf);
    // Closed, the leaves lie across the gate; a point in front of the middle of a leaf is leaf.
    const Vector3 acrossLeaf{0.25f, 0, 0.2f};

    gate->SetGateOpen(false);
    for (int i = 0; i < 30; ++i) {
        FrameLoop::Step(0.02);
    }
    SurfacePtr closed = Screenshot::Capture(0, 0);
    ASSERT_TRUE(closed);
    EXPECT_EQ(PixelOf(closed.get(), *camera, {0.25f, 0, 0}), leaf);
    EXPECT_EQ(PixelOf(closed.get(), *camera, acrossLeaf), floor);
    // The key's white sprite takes its colour from the renderer's tint.
    const Color tint = key->GetComponent<SpriteRenderer>()->GetColor();
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    EXPECT_EQ(PixelOf(closed.get(), *camera, {-2, 0, -0.05f}), (Rgb{byte(tint.r), byte(tint.g), byte(tint.b)}));

    gate->SetGateOpen(true);
    for (int i = 0; i < 30; ++i) {
        FrameLoop::Step(0.02);
    }
    SurfacePtr open = Screenshot::Capture(0, 0);
    ASSERT_TRUE(open);
    // Turned about their centres by 100 degrees: the leaves now run along the way through.
    EXPECT_EQ(PixelOf(open.get(), *camera, acrossLeaf), leaf);
    EXPECT_EQ(PixelOf(open.get(), *camera, {0.1f, 0, 0.4f}), floor);
}

} // namespace
} // namespace DesktopTest
