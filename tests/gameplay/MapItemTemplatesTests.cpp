/*
 * Checks that a catalogue id alone settles what gets built: the kind of item, its default facing,
 * its key colour or animal and, for an animal, the body length. Most tests build an item straight
 * from an id and read its properties back; others first place it on the board, because sounds,
 * clicks and lock opening are checked on a placed item. The two clone tests then copy a finished
 * item and follow its references, which have to end inside the copy's own object tree. Each
 * failure in the catalogue loops prints the id it happened on.
 */
#include <set>
#include <string>

#include "gameplay/animals/AnimalAnimatorController.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItemClickHandler.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Booster_UFO.h"
#include "gameplay/items/MapItem_Construction_Fence.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Ground.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/motion/Animator.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;
using KeyType = MapItem_Attachable_Key::KeyType;
using AnimalType = MapItem_Animal::AnimalType;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class MapItemTemplatesTest : public BoardItemTest {};

TEST_F(MapItemTemplatesTest, EveryCatalogueIdBuildsItsKindOnItsLayer) {
    struct Row {
        int id;
        MapItemType type;
        int layer;
        D facing;
    };
    // Gates 51 to 54 take their facing from the last digit. In an animal id the facing is the
    // third digit, in the same order: 1011 has 1 and faces TopToBottom, 1244 has 4 and faces
    // RightToLeft.
    const Row rows[] = {
        {Ids::FoodGrass, MapItemType::Obstacle_animal, 0, D::None},
        {Ids::BoosterUfo, MapItemType::Booster, 0, D::None},
        {Ids::FenceHorizontal, MapItemType::Construction, 1, D::None},
        {51, MapItemType::Construction, 1, D::TopToBottom},
        {52, MapItemType::Construction, 1, D::BottomToTop},
        {53, MapItemType::Construction, 1, D::LeftToRight},
        {54, MapItemType::Construction, 1, D::RightToLeft},
        {63, MapItemType::Attachable, 2, D::None},
        {75, MapItemType::Attachable, 2, D::None},
        {1244, MapItemType::Animal, 0, D::RightToLeft},
        {1011, MapItemType::Animal, 0, D::TopToBottom},
    };
    for (const Row& row : rows) {
        MapItemBase* item = MapItemTemplates::Create(row.id);
        // Fatal, unlike the checks after it, because they dereference the item.
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->itemType(), row.type) << row.id;
        EXPECT_EQ(MapItemTemplates::LayerOf(item->itemType()), row.layer) << row.id;
        EXPECT_EQ(item->mapItemDirectionDefault(), row.facing) << row.id;
    }
    // The last term is three animals times four facings times four lengths, 48 ids, which brings
    // the sum to 70. Adding an id to the catalogue means changing this sum too.
    EXPECT_EQ(MapItemTemplates::CatalogueIds().size(), 7u + 4u + 5u + 5u + 1u + 3u * 4u * 4u);
    // The table above is a sample, so this loop builds the ids it leaves out as well.
    for (int id : MapItemTemplates::CatalogueIds()) {
        EXPECT_NE(MapItemTemplates::Create(id), nullptr) << id;
    }
}

TEST_F(MapItemTemplatesTest, IdsCarryColourFoodKindAndAnimalShape) {
    // Keys sit in the sixties and locks in the seventies, and the id picks the colour within each
    // range: 61 is red and 65 brown, 72 blue and 74 silver.
    EXPECT_EQ(Make<MapItem_Attachable_Key>(61)->keyType(), KeyType::red);
    EXPECT_EQ(Make<MapItem_Attachable_Key>(65)->keyType(), KeyType::brown);
    EXPECT_EQ(Make<MapItem_Attachable_Lock>(72)->keyType(), KeyType::blue);
    EXPECT_EQ(Make<MapItem_Attachable_Lock>(74)->keyType(), KeyType::silver);
    EXPECT_EQ(Make<MapItem_Obstacle_Animal>(20)->animalType(), AnimalType::DairyCow);
    EXPECT_EQ(Make<MapItem_Obstacle_Animal>(21)->animalType(), AnimalType::Pig);
    EXPECT_EQ(Make<MapItem_Obstacle_Animal>(22)->animalType(), AnimalType::Horse);
    EXPECT_NE(Make<MapItem_Ground>(Ids::Ground), nullptr);
    EXPECT_NE(Make<MapItem_Construction_Fence>(40), nullptr);

    // Read digit by digit after the leading 1: 2 for the horse, 3 for LeftToRight, 4 for the body
    // length. The length shows up twice below, as four subs and four related items.
    auto* horse = Make<MapItem_Animal>(1234);
    EXPECT_EQ(horse->animalType(), AnimalType::Horse);
    EXPECT_EQ(horse->mapItemDirectionDefault(), D::LeftToRight);
    EXPECT_EQ(horse->animalSubs().size(), 4u);
    EXPECT_EQ(horse->relatedMapItems().size(), 4u);
    EXPECT_EQ(horse->moveDuration(), MapItemTemplateSettings::AnimalMoveDuration);
    EXPECT_NE(horse->posFont(), nullptr);

    AnimalType kind{};
    D facing{};
    int length = 0;
    // Each refused id has a digit out of range: 1015 asks for length 5, 1301 has animal digit 3
    // and facing digit 0, and 1051 has facing digit 5.
    EXPECT_FALSE(MapItemTemplates::DecodeAnimalId(1015, kind, facing, length));
    EXPECT_FALSE(MapItemTemplates::DecodeAnimalId(1301, kind, facing, length));
    EXPECT_FALSE(MapItemTemplates::DecodeAnimalId(1051, kind, facing, length));
    // Fatal, because the three out values mean something only after a successful decode. The
    // digits 1, 4 and 2 give Pig, RightToLeft and length 2.
    ASSERT_TRUE(MapItemTemplates::DecodeAnimalId(1142, kind, facing, length));
    EXPECT_EQ(kind, AnimalType::Pig);
    EXPECT_EQ(facing, D::RightToLeft);
    EXPECT_EQ(length, 2);
}

TEST_F(MapItemTemplatesTest, UnknownIdIsRefusedWithItsNumber) {
    Platform::LogCapture log;
    // 55 comes right after the last gate id, 54, so it also guards the upper end of that range.
    EXPECT_EQ(MapItemTemplates::Create(55), nullptr);
    EXPECT_TRUE(log.Contains("[MapItemTemplates] Build | NOT IN CATALOGUE | mapID: 55"));
    // A refused id must not leave a half-built object behind in the world.
    EXPECT_EQ(Platform::World::Instance().Roots().size(), 0u);
}

TEST_F(MapItemTemplatesTest, DefaultSoundGroupsSortIntoTheAnimalsSounds) {
    auto* cow = Make<MapItem_Animal>(MapItemTemplates::AnimalId(AnimalType::DairyCow, D::TopToBottom, 1));
    Place(*cow, {0, 0, 0});
    ASSERT_NE(cow->audioCollide(), nullptr);
    EXPECT_EQ(cow->audioCollide()->ID(), "GAMEPLAY_ANIMAL_COW_Collide");
    EXPECT_EQ(cow->audioEat()->ID(), "GAMEPLAY_ANIMAL_COW_Eat");
    EXPECT_EQ(cow->audioMove()->ID(), "GAMEPLAY_ANIMAL_COW_Move");
    // The number of random sounds depends on the animal: three for the cow here, one for the horse
    // below.
    EXPECT_EQ(cow->audioRandoms().size(), 3u);
    auto* horse = Make<MapItem_Animal>(MapItemTemplates::AnimalId(AnimalType::Horse, D::TopToBottom, 1));
    Place(*horse, {0, 0, 0});
    EXPECT_EQ(horse->audioRandoms().size(), 1u);
}

// The pools copy a template object; the copy must be wired to itself, not to the template.
TEST_F(MapItemTemplatesTest, ClonedAnimalIsWiredToItsOwnParts) {
    MapItemTemplates::RegisterAll();
    // The original is itself an instance made from the registered template, so the Clone further
    // down copies an instance, as a second generation.
    Platform::GameObject* original =
        Platform::Templates::Instantiate(MapItemTemplates::TemplateKey(MapItemTemplates::AnimalId(AnimalType::Pig, D::LeftToRight, 3)));
    ASSERT_NE(original, nullptr);
    auto* templateAnimal = original->GetComponent<MapItem_Animal>();
    ASSERT_NE(templateAnimal, nullptr);

    Platform::GameObject* copyObject = Platform::Clone(*original);
    auto* copy = copyObject->GetComponent<MapItem_Animal>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->animalSubs().size(), 3u);
    // A pointer copied as it stands would still be non-null and look right, yet lead to the
    // original's parts. Checking the parent chain is what tells the two apart.
    for (MapItem_Animal_Sub* sub : copy->animalSubs()) {
        EXPECT_TRUE(sub->GetGameObject().IsChildOf(copyObject));
    }
    for (MapItemBase* related : copy->relatedMapItems()) {
        EXPECT_TRUE(related->GetGameObject().IsChildOf(copyObject));
    }
    // The references are followed link by link, from the animal to its controller and on to the
    // controller's animator, since each link could point back to the original separately.
    ASSERT_NE(copy->animalAnimatorController(), nullptr);
    EXPECT_TRUE(copy->animalAnimatorController()->GetGameObject().IsChildOf(copyObject));
    EXPECT_TRUE(copy->animalAnimatorController()->animator()->GetGameObject().IsChildOf(copyObject));
    EXPECT_TRUE(copy->rendererTF()->IsChildOf(copyObject));

    Place(*copy, {4, 4, 0});
    EXPECT_EQ(copy->animalSubs()[0]->linkedAnimal(), copy);
    // The copy alone was placed, so the original's parts must still have no position; a shared
    // part would show the copy's cell here.
    EXPECT_EQ(templateAnimal->animalSubs()[0]->curMatrixPosition(), AdvancedMatrixVector::NotSet);
    EventRecorder<MapItem_Animal> clicked(MapItem_Animal::OnAnimalClicked);
    // The click lands on the third body part, not on the animal itself, and has to be passed on to
    // the animal that owns the part: one event, carrying the copy.
    copy->animalSubs()[2]->GetGameObject().GetComponent<MapItemClickHandler>()->OnMouseUpAsButton();
    ASSERT_EQ(clicked.Count(), 1);
    EXPECT_EQ(clicked.raised[0], copy);
}

TEST_F(MapItemTemplatesTest, ClonedGateAndLockTurnTheirOwnParts) {
    auto* gate = Make<MapItem_Construction_Gate>(53);
    auto* lock = Make<MapItem_Attachable_Lock>(71);
    // Both are cloned before anything is placed or attached, so the copies start from the
    // untouched state.
    auto* gateCopy = Platform::Clone(gate->GetGameObject())->GetComponent<MapItem_Construction_Gate>();
    auto* lockCopy = Platform::Clone(lock->GetGameObject())->GetComponent<MapItem_Attachable_Lock>();
    ASSERT_NE(gateCopy, nullptr);
    ASSERT_NE(lockCopy, nullptr);
    EXPECT_TRUE(gateCopy->lockPos()->GetGameObject().IsChildOf(&gateCopy->GetGameObject()));
    EXPECT_TRUE(lockCopy->rendererTF()->IsChildOf(&lockCopy->GetGameObject()));
    // Layer 1 is the layer of gates; the lock is not placed on a cell but handed to the gate.
    Place(*gateCopy, {0, 0, 1});
    gateCopy->SetAttachableLock(lockCopy);
    gateCopy->SetCurKey(KeyType::red);
    // Lock 71 is a red one, so the red key opens it. The lock's renderer is still to be switched
    // off when the key is set, and one second is long enough for that.
    Advance(1.0);
    EXPECT_FALSE(lockCopy->rendererTF()->ActiveSelf());
    EXPECT_TRUE(lock->rendererTF()->ActiveSelf());
}

} // namespace
