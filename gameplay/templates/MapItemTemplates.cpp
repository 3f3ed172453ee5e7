/*
 * Builds the object tree of a board item from its integer map id. Animal ids are decoded
 * arithmetically and the rest are matched by constant or range; each route ends in a builder that
 * adds the item component to the root, wires colliders, outlines, animators and sprites into it,
 * and returns it. The same dispatch serves direct creation, which makes a root and destroys it if
 * nothing was built, and registration, which stores one build callback per catalogue id. The id
 * list and the dispatch must therefore change together. Animator controllers for animals and the
 * shipped audio catalogue are kept in function statics and shared between items.
 */
#include "gameplay/templates/MapItemTemplates.h"

#include <array>
#include <string>

#include "audio/AudioDatabase.h"
#include "audio/AudioIDs.h"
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
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/motion/Animator.h"
#include "platform/motion/AnimatorController.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Outline.h"
#include "platform/world/SpriteRenderer.h"

namespace Pennfold::Gameplay {

namespace Settings = MapItemTemplateSettings;
using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
using Tovrik::AudioManager::AudioDatabaseByGroup;

namespace {

// The direction digit of an animal or gate id: 1 TopToBottom, 2 BottomToTop, 3 LeftToRight,
// 4 RightToLeft.
constexpr std::array<AdvancedMatrixDirection, 4> kDirectionByDigit{
    AdvancedMatrixDirection::TopToBottom,
    AdvancedMatrixDirection::BottomToTop,
    AdvancedMatrixDirection::LeftToRight,
    AdvancedMatrixDirection::RightToLeft,
};

// Inverse of the table above: the digit is the array index plus one, so LeftToRight at index 2
// gives 3. Reordering the table changes the meaning of every animal and gate id.
int DirectionDigit(AdvancedMatrixDirection direction) {
    for (size_t i = 0; i < kDirectionByDigit.size(); ++i) {
        if (kDirectionByDigit[i] == direction) {
            return static_cast<int>(i) + 1;
        }
    }
    // None, All and combined masks match no entry. Zero is not a legal digit, so an animal id made
    // with it is rejected by DecodeAnimalId.
    return 0;
}

// Start of an animal's clip names. AnimalController and AnimalAnimationSettings both join it to
// the state name with an underscore, so the two sides agree on names such as COW_Run.
const char* AnimalPrefix(MapItem_Animal::AnimalType kind) {
    switch (kind) {
        case MapItem_Animal::AnimalType::DairyCow: return "COW";
        case MapItem_Animal::AnimalType::Pig: return "PIG";
        case MapItem_Animal::AnimalType::Horse: return "HORSE";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "ANIMAL";
}

// Tint shared by BuildKey and BuildLock, which is what makes a key and its lock show the same
// colour on their own sprites.
Platform::Color KeyColour(MapItem_Attachable_Key::KeyType keyType) {
    using K = MapItem_Attachable_Key::KeyType;
    switch (keyType) {
        case K::red: return {0.86f, 0.18f, 0.16f, 1.0f};
        case K::blue: return {0.18f, 0.42f, 0.86f, 1.0f};
        case K::yellow: return {0.95f, 0.80f, 0.15f, 1.0f};
        case K::silver: return {0.75f, 0.77f, 0.80f, 1.0f};
        case K::brown: return {0.55f, 0.36f, 0.18f, 1.0f};
        case K::none: break;
    }
    // White is also the default tint of AddSprite, so a type without a colour looks like an
    // untinted sprite.
    return Platform::Color::White();
}

// Returns the renderer so that a caller can adjust it further, as BuildGate does to mirror its
// second leaf.
Platform::SpriteRenderer* AddSprite(Platform::GameObject& object, const char* sprite, int sortingOrder,
                                    Platform::Color colour = Platform::Color::White()) {
    auto* renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer->SetSpriteName(sprite);
    renderer->SetSortingOrder(sortingOrder);
    renderer->SetColor(colour);
    return renderer;
}

// Turns a kind into an index for the per-kind sprite tables in Settings, which need an entry for
// each value below AnimalKinds.
size_t KindIndex(MapItem_Animal::AnimalType kind) {
    const auto index = static_cast<size_t>(kind);
    // An out-of-range kind falls back to entry 0 instead of reading past the table. A negative
    // value becomes a huge size_t in the cast above and takes the same path.
    return index < static_cast<size_t>(Settings::Ids::AnimalKinds) ? index : 0;
}

// Makes one board cell tappable. The collider stays on the object, while the handler is returned
// because the item on that object must be given it through SetClickHandler. Body cells, food, keys
// and the UFO use this; fences, gates, locks and ground do not.
MapItemClickHandler* AddTapCollider(Platform::GameObject& object) {
    auto* collider = object.AddComponent<Platform::BoxCollider>();
    collider->SetSize(Settings::CellColliderSize);
    collider->SetCenter(Settings::CellColliderCenter);
    return object.AddComponent<MapItemClickHandler>();
}

Platform::Outline* AddOutline(Platform::GameObject& object) {
    auto* outline = object.AddComponent<Platform::Outline>();
    // Starts switched off, so a newly built item shows no outline until something enables it.
    outline->SetEnabled(false);
    return outline;
}

// The model's turn for a facing, as the animal's own rule gives it.
void FaceNode(Platform::GameObject& node, AdvancedMatrixDirection direction) {
    float yaw = 0.0f;
    // When the rule has no yaw for the direction, the node keeps the rotation it already has.
    if (MapItem_Animal::ModelYawFor(direction, yaw)) {
        node.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    }
}

// Builds the state machine of a kind on first use and hands the same const instance to every later
// animal of that kind, so it must hold nothing that belongs to a single animal.
std::shared_ptr<const Platform::AnimatorController> AnimalController(MapItem_Animal::AnimalType kind) {
    static std::map<MapItem_Animal::AnimalType, std::shared_ptr<const Platform::AnimatorController>> cache;
    // This is a reference into the map, so the assignment at the end fills the cache entry itself.
    // An entry that is still null means the controller has not been built yet.
    auto& cached = cache[kind];
    if (cached) {
        return cached;
    }
    const std::string prefix = std::string(AnimalPrefix(kind)) + "_";
    struct StateClip {
        const char* state;
        double length;
        bool loop;
        bool backToIdle;
    };
    // The two flags are loop and backToIdle. One-shot clips return to Idle-1 when they end,
    // looping ones do not, and Death has neither flag, so no transition added here leads out of
    // it.
    const StateClip states[] = {
        {"Idle-1", Settings::ClipIdle, true, false},     {"Random-1", Settings::ClipRandom, false, true},
        {"Random-2", Settings::ClipRandom, false, true}, {"Random-3", Settings::ClipRandom, false, true},
        {"Sit", Settings::ClipSit, false, true},         {"Run", Settings::ClipRun, true, false},
        {"Walk", Settings::ClipWalk, true, false},       {"Jump", Settings::ClipJump, false, true},
        {"Eat", Settings::ClipEat, false, true},         {"Death", Settings::ClipDeath, false, false},
        {"Hit-Front", Settings::ClipHit, false, true},   {"Hit-Back", Settings::ClipHit, false, true},
        {"Hit-Left", Settings::ClipHit, false, true},    {"Hit-Right", Settings::ClipHit, false, true},
        {"Win", Settings::ClipWin, true, false},
    };
    auto controller = std::make_shared<Platform::AnimatorController>();
    for (const StateClip& entry : states) {
        Platform::AnimationClip clip;
        // State and clip names differ: the state Run plays the clip COW_Run for a cow.
        // AnimalAnimationSettings must produce exactly the same clip names.
        clip.name = prefix + entry.state;
        clip.length = entry.length;
        clip.loop = entry.loop;
        controller->AddClip(clip);
        controller->AddState(entry.state, clip.name);
    }
    controller->SetDefaultState("Idle-1");
    // Runs as a second pass so that all states have been added before any transition refers to
    // them.
    for (const StateClip& entry : states) {
        if (entry.backToIdle) {
            Platform::AnimatorTransition transition;
            transition.from = entry.state;
            transition.to = "Idle-1";
            transition.atClipEnd = true;
            controller->AddTransition(transition);
        }
    }
    // Run and Walk loop until the end timer or the next state; leaving them is the driver's call.
    cached = controller;
    return cached;
}

// Maps each animation type to its clip name for the driver. The names on the right must match the
// state names in AnimalController; a type added here needs a state and clip there too.
std::vector<AnimalAnimatorController::AnimationSettings> AnimalAnimationSettings(MapItem_Animal::AnimalType kind) {
    const std::string prefix = std::string(AnimalPrefix(kind)) + "_";
    using A = AnimalAnimationType;
    const std::pair<A, const char*> rows[] = {
        {A::Idle_1, "Idle-1"},   {A::Random_1, "Random-1"}, {A::Random_2, "Random-2"},
        {A::Random_3, "Random-3"}, {A::Sit, "Sit"},         {A::Run, "Run"},
        {A::Walk, "Walk"},       {A::Jump, "Jump"},         {A::Eat, "Eat"},
        {A::Death, "Death"},     {A::HitFront, "Hit-Front"}, {A::HitBack, "Hit-Back"},
        {A::HitLeft, "Hit-Left"}, {A::HitRight, "Hit-Right"}, {A::Win, "Win"},
    };
    std::vector<AnimalAnimatorController::AnimationSettings> settings;
    for (const auto& [type, state] : rows) {
        settings.emplace_back(type, prefix + state);
    }
    return settings;
}

// Despite its name it accepts several states, and BuildLock passes two. Each state shares its name
// with its clip, no transitions or default state are set, and every call makes a new controller.
std::shared_ptr<const Platform::AnimatorController> SingleClipController(
    std::initializer_list<std::pair<const char*, double>> states) {
    auto controller = std::make_shared<Platform::AnimatorController>();
    for (const auto& [state, length] : states) {
        Platform::AnimationClip clip;
        clip.name = state;
        clip.length = length;
        controller->AddClip(clip);
        controller->AddState(state, clip.name);
    }
    return controller;
}

} // namespace

// The list is rebuilt on each call and returned by value. It holds seven fixed ids, four gates,
// ColourCount keys and as many locks, the ground, and AnimalKinds * 4 * AnimalMaxLength animals.
// Each id listed needs a branch in Build, because RegisterAll registers all of them.
std::vector<int> MapItemTemplates::CatalogueIds() {
    namespace Ids = Settings::Ids;
    std::vector<int> ids{Ids::FoodGrass, Ids::FoodBag, Ids::FoodFruitBasket, Ids::BoosterUfo,
                         Ids::FenceClosed, Ids::FenceHorizontal, Ids::FenceVertical};
    for (int i = 0; i < 4; ++i) {
        ids.push_back(Ids::GateFirst + i);
    }
    for (int i = 0; i < Ids::ColourCount; ++i) {
        ids.push_back(Ids::KeyFirst + i);
    }
    for (int i = 0; i < Ids::ColourCount; ++i) {
        ids.push_back(Ids::LockFirst + i);
    }
    ids.push_back(Ids::Ground);
    for (int kind = 0; kind < Ids::AnimalKinds; ++kind) {
        // Walking the table in digit order, inside kinds and around lengths, makes the animal ids
        // come out ascending.
        for (AdvancedMatrixDirection direction : kDirectionByDigit) {
            for (int length = 1; length <= Ids::AnimalMaxLength; ++length) {
                ids.push_back(AnimalId(static_cast<AnimalType>(kind), direction, length));
            }
        }
    }
    return ids;
}

// Builds the whole catalogue and scans it linearly, so a caller testing many ids is better off
// keeping one copy of CatalogueIds.
bool MapItemTemplates::IsCatalogueId(int mapId) {
    const std::vector<int> ids = CatalogueIds();
    return std::find(ids.begin(), ids.end(), mapId) != ids.end();
}

// Kind 1, LeftToRight and length 2 give AnimalBase + 100 + 30 + 2, that is AnimalBase + 132. The
// length has to stay a single digit: 10 would carry into the direction digit. Nothing is checked
// here; DecodeAnimalId does the checking.
int MapItemTemplates::AnimalId(AnimalType kind, AdvancedMatrixDirection direction, int length) {
    return Settings::Ids::AnimalBase + static_cast<int>(kind) * 100 + DirectionDigit(direction) * 10 + length;
}

// Reverses AnimalId. The three outputs are written only on success, so after a false return they
// still hold what the caller put in.
bool MapItemTemplates::DecodeAnimalId(int mapId, AnimalType& kind, AdvancedMatrixDirection& direction, int& length) {
    const int rest = mapId - Settings::Ids::AnimalBase;
    // Ids below the animal range stop here, before division and remainder would have to deal with
    // negative numbers.
    if (rest < 0) {
        return false;
    }
    // For AnimalBase + 132 this gives kind 1, digit 3 and 2 cells, which is LeftToRight with
    // length 2.
    const int kindValue = rest / 100;
    const int digit = (rest / 10) % 10;
    const int cells = rest % 10;
    // Every part is checked before the casts and the table lookup below. AnimalBase + 102 fails
    // because its direction digit is 0, and AnimalBase + 150 fails on digit 5.
    if (kindValue >= Settings::Ids::AnimalKinds || digit < 1 || digit > 4 || cells < 1 ||
        cells > Settings::Ids::AnimalMaxLength) {
        return false;
    }
    kind = static_cast<AnimalType>(kindValue);
    direction = kDirectionByDigit[static_cast<size_t>(digit - 1)];
    length = cells;
    return true;
}

// Types that are neither Construction nor Attachable share layer 0.
int MapItemTemplates::LayerOf(MapItemType type) {
    switch (type) {
        case MapItemType::Construction: return 1;
        case MapItemType::Attachable: return 2;
        default: return 0;
    }
}

std::string MapItemTemplates::TemplateKey(int mapId) {
    return "MapItem/" + std::to_string(mapId);
}

// Expects a root without an item. An unknown id is rejected before anything is added, so the root
// is left as it came.
MapItemBase* MapItemTemplates::Build(int mapId, Platform::GameObject& root, const MapItemTemplateContext& context) {
    namespace Ids = Settings::Ids;
    // Starting values only; they are read just when decoding has succeeded and overwritten them.
    AnimalType kind = AnimalType::DairyCow;
    AdvancedMatrixDirection direction = AdvancedMatrixDirection::None;
    int length = 0;
    if (DecodeAnimalId(mapId, kind, direction, length)) {
        return BuildAnimal(root, kind, direction, length, context);
    }
    switch (mapId) {
        case Ids::FoodGrass: return BuildFood(root, AnimalType::DairyCow);
        case Ids::FoodBag: return BuildFood(root, AnimalType::Pig);
        case Ids::FoodFruitBasket: return BuildFood(root, AnimalType::Horse);
        case Ids::BoosterUfo: return BuildUfo(root);
        case Ids::FenceClosed: return BuildFence(root, AdvancedMatrixDirection::None);
        case Ids::FenceHorizontal:
            // Directions combine as flags. BuildFence compares against these same two combinations
            // to pick its sprite, so a change here has to be repeated there.
            return BuildFence(root, AdvancedMatrixDirection::LeftToRight | AdvancedMatrixDirection::RightToLeft);
        case Ids::FenceVertical:
            return BuildFence(root, AdvancedMatrixDirection::TopToBottom | AdvancedMatrixDirection::BottomToTop);
        case Ids::Ground: return BuildGround(root);
        default: break;
    }
    // The offset from GateFirst is a zero-based index into the direction table: GateFirst + 2 is a
    // LeftToRight gate.
    if (mapId >= Ids::GateFirst && mapId < Ids::GateFirst + 4) {
        return BuildGate(root, kDirectionByDigit[static_cast<size_t>(mapId - Ids::GateFirst)]);
    }
    if (mapId >= Ids::KeyFirst && mapId < Ids::KeyFirst + Ids::ColourCount) {
        // The plus one makes KeyFirst the key type with value 1. Locks use the same formula, so a
        // key id and a lock id at equal offsets get the same type; the order of the KeyType values
        // is therefore part of the id scheme.
        return BuildKey(root, static_cast<KeyType>(mapId - Ids::KeyFirst + 1));
    }
    if (mapId >= Ids::LockFirst && mapId < Ids::LockFirst + Ids::ColourCount) {
        return BuildLock(root, static_cast<KeyType>(mapId - Ids::LockFirst + 1));
    }
    Platform::Log::Error("[MapItemTemplates] Build | NOT IN CATALOGUE | mapID: " + std::to_string(mapId));
    return nullptr;
}

MapItemBase* MapItemTemplates::Create(int mapId, Platform::GameObject* parent, const MapItemTemplateContext& context) {
    Platform::World& world = Platform::World::Instance();
    // The builders add components first and configure them afterwards, so the whole tree is put
    // together inside one batch.
    world.BeginBatch();
    Platform::GameObject* root = Platform::GameObject::Create("MapItem-" + std::to_string(mapId), parent);
    MapItemBase* item = Build(mapId, *root, context);
    // Closed before the null check, so the batch ends whether or not an item was built.
    world.EndBatch();
    if (item == nullptr) {
        // An unknown id leaves an empty root, which is removed at once so that the caller gets
        // null and no stray object stays under the parent.
        Platform::Object::DestroyImmediate(root);
    }
    return item;
}

void MapItemTemplates::RegisterAll(const MapItemTemplateContext& context) {
    for (int mapId : CatalogueIds()) {
        // The callback holds its own copy of the context, so the caller's object may go away,
        // while the audio data it points to stays alive as long as the callback does. The item
        // returned by Build is dropped, as the root already carries it.
        Platform::Templates::Register(TemplateKey(mapId),
                                      [mapId, context](Platform::GameObject& root) { Build(mapId, root, context); });
    }
}

std::shared_ptr<const AudioDatabaseByGroup> MapItemTemplates::DefaultAnimalAudioGroup(AnimalType kind) {
    using Tovrik::AudioManager::AudioIDs;
    // The shipped catalogue, read once; without it the animals make no sound.
    static const std::shared_ptr<const Tovrik::AudioManager::AudioDatabase> shipped =
        Tovrik::AudioManager::AudioDatabase::Load().value;
    // A failed load is remembered too: the static is initialised once, so later calls return null
    // without trying again.
    if (!shipped) {
        return nullptr;
    }
    // A group is found through one sound it must contain, the kind's Collide sound. Moving that id
    // to another group in the catalogue would change the whole group the animal receives.
    switch (kind) {
        case AnimalType::DairyCow: return shipped->FindGroupHolding(AudioIDs::GAMEPLAY_ANIMAL_COW_Collide);
        case AnimalType::Horse: return shipped->FindGroupHolding(AudioIDs::GAMEPLAY_ANIMAL_HORSE_Collide);
        case AnimalType::Pig: return shipped->FindGroupHolding(AudioIDs::GAMEPLAY_ANIMAL_PIG_Collide);
    }
    return nullptr;
}

// Lays the animal out as one Model child, with picture, animator and side nodes, plus one Body
// child per occupied cell. The model is turned to the facing; the cells hang from the root and get
// their places from GetBodyCells instead, so they must not be moved under the model.
MapItemBase* MapItemTemplates::BuildAnimal(Platform::GameObject& root, AnimalType kind,
                                           AdvancedMatrixDirection direction, int length,
                                           const MapItemTemplateContext& context) {
    auto* animal = root.AddComponent<MapItem_Animal>();
    animal->SetMapItemDirectionDefault(direction);
    animal->SetAnimalType(kind);
    animal->SetMoveDuration(Settings::AnimalMoveDuration);

    Platform::GameObject* model = Platform::GameObject::Create("Model", &root);
    auto* animator = model->AddComponent<Platform::Animator>(AnimalController(kind));
    auto* driver = model->AddComponent<AnimalAnimatorController>();
    driver->SetAnimator(animator);
    driver->SetRandomTimeMinMax(Settings::AnimalRandomIdleTime);
    driver->SetAnimationSettings(AnimalAnimationSettings(kind));
    // The head picture depends on the length: the kind's prefix followed by 3 for an animal of
    // three cells.
    const std::string picture = Settings::SpriteAnimalPrefix[KindIndex(kind)] + std::to_string(length);
    AddSprite(*model, picture.c_str(), Settings::SortAnimalHead);
    FaceNode(*model, direction);
    animal->SetRendererTF(model);
    animal->SetAnimalAnimatorController(driver);

    const float d = Settings::AnimalSideDistance;
    const float h = Settings::AnimalSideHeight;
    // These nodes are children of the model, so they turn with its yaw and their positions are in
    // model space: front is +z and right is +x, whatever the board direction.
    auto side = [&](const char* name, Platform::Vector3 position) {
        Platform::GameObject* node = Platform::GameObject::Create(name, model);
        node->GetTransform().SetLocalPosition(position);
        return node;
    };
    animal->SetSideNodes(side("PosFront", {0.0f, h, d}), side("PosBack", {0.0f, h, -d}),
                         side("PosLeft", {-d, h, 0.0f}), side("PosRight", {d, h, 0.0f}));

    std::vector<MapItem_Animal_Sub*> subs;
    // Offsets are computed from cell zero, which makes them relative to the root. The loop below
    // reads one entry per unit of length.
    const std::vector<Tovrik::AdvancedMatrix::AdvancedMatrixVector> offsets =
        MapItem_Animal::GetBodyCells(Tovrik::AdvancedMatrix::AdvancedMatrixVector::Zero, direction, length);
    for (int i = 0; i < length; ++i) {
        Platform::GameObject* cell = Platform::GameObject::Create("Body-" + std::to_string(i), &root);
        const auto& offset = offsets[static_cast<size_t>(i)];
        // The grid's y becomes z in the world, with height left at 0: an offset of (0, -2) lands
        // at (0, 0, -2).
        cell->GetTransform().SetLocalPosition(
            {static_cast<float>(offset.x()), 0.0f, static_cast<float>(offset.y())});
        AddSprite(*cell, Settings::SpriteAnimalBody[KindIndex(kind)], Settings::SortAnimalBody);
        auto* sub = cell->AddComponent<MapItem_Animal_Sub>();
        sub->SetMapItemDirectionDefault(direction);
        sub->SetAnimalType(kind);
        // Taps and outlines belong to the individual cells, so every part of a long animal can be
        // hit; the root gets no collider of its own here.
        sub->SetClickHandler(AddTapCollider(*cell));
        sub->SetOutlines({AddOutline(*cell)});
        sub->SetRelatedMapItems({sub});
        subs.push_back(sub);
    }
    animal->SetAnimalSubs(subs);

    auto group = context.animalAudioGroups.find(kind);
    // An entry in the context wins even if its pointer is null; the default group is used only
    // when the kind has no entry.
    animal->SetAudio(context.audioRuntimeData,
                     group != context.animalAudioGroups.end() ? group->second : DefaultAnimalAudioGroup(kind));
    return animal;
}

// Everything sits on the root. The animal type set here is that of the eater, and it also selects
// the food sprite.
MapItemBase* MapItemTemplates::BuildFood(Platform::GameObject& root, AnimalType eater) {
    auto* food = root.AddComponent<MapItem_Obstacle_Animal>();
    food->SetAnimalType(eater);
    food->SetClickHandler(AddTapCollider(root));
    food->SetOutlines({AddOutline(root)});
    food->SetAnimator(root.AddComponent<Platform::Animator>(
        SingleClipController({{MapItem_Obstacle_Animal::ANIM_BEING_EATING, Settings::FoodEatingClipLength}})));
    // The same constant is used as the clip length above, so the item's own eating time and the
    // animation stay equal.
    food->SetAnimEatingLength(Settings::FoodEatingClipLength);
    AddSprite(root, Settings::SpriteFood[KindIndex(eater)], Settings::SortFood);
    food->SetRelatedMapItems({food});
    return food;
}

// The mask doubles as the selector for the picture. None gives the closed fence.
MapItemBase* MapItemTemplates::BuildFence(Platform::GameObject& root, AdvancedMatrixDirection allowCross) {
    auto* fence = root.AddComponent<MapItem_Construction_Fence>();
    fence->SetMasks(allowCross, allowCross);
    const char* sprite = Settings::SpriteFenceClosed;
    // Both comparisons are exact, so a mask with just one direction of a pair would keep the
    // closed sprite.
    if (allowCross == (AdvancedMatrixDirection::LeftToRight | AdvancedMatrixDirection::RightToLeft)) {
        sprite = Settings::SpriteFenceHorizontal;
    } else if (allowCross == (AdvancedMatrixDirection::TopToBottom | AdvancedMatrixDirection::BottomToTop)) {
        sprite = Settings::SpriteFenceVertical;
    }
    AddSprite(root, sprite, Settings::SortConstruction);
    fence->SetRelatedMapItems({fence});
    return fence;
}

MapItemBase* MapItemTemplates::BuildGate(Platform::GameObject& root, AdvancedMatrixDirection direction) {
    auto* gate = root.AddComponent<MapItem_Construction_Gate>();
    gate->SetMapItemDirectionDefault(direction);
    // Open, every animal passes; closed, none does.
    gate->SetMasks(AdvancedMatrixDirection::All, AdvancedMatrixDirection::All, AdvancedMatrixDirection::None,
                   AdvancedMatrixDirection::None);
    gate->SetAnimDuration(Settings::GateAnimDuration);

    Platform::GameObject* model = Platform::GameObject::Create("Model", &root);
    FaceNode(*model, direction);
    AddSprite(*model, Settings::SpriteGate, Settings::SortConstruction);
    // Leaves are created in the closed pose, the same angles that SetLeaves receives below as
    // their closed state. The renderer is returned because the second leaf still has to be
    // flipped.
    auto leaf = [&](const char* name, float x) {
        Platform::GameObject* node = Platform::GameObject::Create(name, model);
        node->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        node->GetTransform().SetLocalEulerAngles(Settings::GateLeafClosed);
        return AddSprite(*node, Settings::SpriteGateLeaf, Settings::SortGateLeaf);
    };
    Platform::GameObject* first = &leaf("Leaf-1", -Settings::GateLeafSpacing)->GetGameObject();
    Platform::SpriteRenderer* secondLeaf = leaf("Leaf-2", Settings::GateLeafSpacing);
    // Both leaves use one sprite; flipping the second makes them mirror each other across the
    // middle of the gate.
    secondLeaf->SetFlipX(true);
    Platform::GameObject* second = &secondLeaf->GetGameObject();
    gate->SetLeaves({first, Settings::GateLeaf1Open, Settings::GateLeafClosed},
                    {second, Settings::GateLeaf2Open, Settings::GateLeafClosed});

    // Placed under the root and not under the turned model, so the lock position is the same for
    // all four gate directions.
    Platform::GameObject* lockPos = Platform::GameObject::Create("LockPos", &root);
    lockPos->GetTransform().SetLocalPosition(Settings::GateLockPos);
    gate->SetLockPos(lockPos);

    Platform::GameObject* effectNode = Platform::GameObject::Create("VFX-Closed", &root);
    auto* effect = effectNode->AddComponent<Platform::ParticleSystem>();
    // With play on awake and looping both off, the effect stays idle until it is started and then
    // runs once.
    effect->SetPlayOnAwake(false);
    effect->SetLoop(false);
    effect->SetDuration(Settings::GateClosedEffectDuration);
    effect->SetStartLifetime(Settings::GateClosedEffectDuration);
    gate->SetClosedEffect(effect);

    gate->SetRelatedMapItems({gate});
    return gate;
}

// The tween settings for the key's scale are handed over here as data; no tween is started while
// building.
MapItemBase* MapItemTemplates::BuildKey(Platform::GameObject& root, KeyType keyType) {
    auto* key = root.AddComponent<MapItem_Attachable_Key>();
    key->SetKeyType(keyType);
    key->SetPositionOffset(Settings::KeyPositionOffset);
    key->SetClickHandler(AddTapCollider(root));
    TweenSettings popIn;
    popIn.duration = Settings::KeyPopInDuration;
    popIn.ease = Settings::KeyPopInEase;
    key->SetTweenSettingsScale(popIn);
    AddSprite(root, Settings::SpriteKey, Settings::SortAttachable, KeyColour(keyType));
    key->SetRelatedMapItems({key});
    return key;
}

MapItemBase* MapItemTemplates::BuildLock(Platform::GameObject& root, KeyType keyType) {
    auto* lock = root.AddComponent<MapItem_Attachable_Lock>();
    lock->SetKeyType(keyType);
    // Picture and animator share this child, while the root keeps the item component. The two
    // clips are registered under the item's own ANIM_LOCK and ANIM_UNLOCK names, which serve as
    // state names too.
    Platform::GameObject* renderer = Platform::GameObject::Create("Renderer", &root);
    lock->SetRendererTF(renderer);
    lock->SetAnimator(renderer->AddComponent<Platform::Animator>(SingleClipController(
        {{MapItem_Attachable_Lock::ANIM_LOCK, Settings::ClipLock}, {MapItem_Attachable_Lock::ANIM_UNLOCK, Settings::ClipUnlock}})));
    AddSprite(*renderer, Settings::SpriteLock, Settings::SortAttachable, KeyColour(keyType));
    lock->SetRelatedMapItems({lock});
    return lock;
}

// Gets a tap collider but no outline or animator.
MapItemBase* MapItemTemplates::BuildUfo(Platform::GameObject& root) {
    auto* ufo = root.AddComponent<MapItem_Booster_UFO>();
    ufo->SetClickHandler(AddTapCollider(root));
    AddSprite(root, Settings::SpriteUfo, Settings::SortBooster);
    ufo->SetRelatedMapItems({ufo});
    return ufo;
}

// Has neither collider nor click handler, so the ground tile itself takes no taps.
MapItemBase* MapItemTemplates::BuildGround(Platform::GameObject& root) {
    auto* ground = root.AddComponent<MapItem_Ground>();
    AddSprite(root, Settings::SpriteGround, Settings::SortGround);
    ground->SetRelatedMapItems({ground});
    return ground;
}

} // namespace Pennfold::Gameplay
