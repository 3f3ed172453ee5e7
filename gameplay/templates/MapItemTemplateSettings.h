#pragma once

#include "platform/core/Math.h"
#include "platform/motion/Ease.h"

// The board templates' values that are ours to choose (what an editor would hold): timings, clip
// lengths, leaf angles, offsets and sprite names. Every template builder reads them from here.
namespace Pennfold::Gameplay::MapItemTemplateSettings {

// Map ids of the item catalogue.
namespace Ids {
inline constexpr int Ground = 999;
inline constexpr int AnimalBase = 1000; // + kind * 100 + direction * 10 + length
inline constexpr int FoodGrass = 20;
inline constexpr int FoodBag = 21;
inline constexpr int FoodFruitBasket = 22;
inline constexpr int BoosterUfo = 30;
inline constexpr int FenceClosed = 40;
inline constexpr int FenceHorizontal = 41;
inline constexpr int FenceVertical = 42;
inline constexpr int GateFirst = 51; // 51 to 54: TopToBottom, BottomToTop, LeftToRight, RightToLeft
inline constexpr int KeyFirst = 61;  // 61 to 65: red, blue, yellow, silver, brown
inline constexpr int LockFirst = 71; // 71 to 75, the same colours
inline constexpr int ColourCount = 5;
inline constexpr int AnimalKinds = 3;
inline constexpr int AnimalMaxLength = 4;
} // namespace Ids

// Animals.
inline constexpr float AnimalMoveDuration = 0.45f;
inline constexpr Platform::Vector2 AnimalRandomIdleTime{2.0f, 10.0f};
// Clip lengths in seconds at speed 1, the same for every kind of animal.
inline constexpr double ClipIdle = 2.0;
inline constexpr double ClipRandom = 1.6;
inline constexpr double ClipSit = 1.2;
inline constexpr double ClipRun = 0.8;
inline constexpr double ClipWalk = 1.0;
inline constexpr double ClipJump = 0.9;
inline constexpr double ClipEat = 1.0;
inline constexpr double ClipDeath = 1.5;
inline constexpr double ClipHit = 0.5;
inline constexpr double ClipWin = 1.5;
// Side nodes around the model, in its own space (forward is +z).
inline constexpr float AnimalSideDistance = 0.45f;
inline constexpr float AnimalSideHeight = 0.3f;
// A body cell's collider: one board cell, knee high.
inline constexpr Platform::Vector3 CellColliderSize{0.9f, 0.6f, 0.9f};
inline constexpr Platform::Vector3 CellColliderCenter{0.0f, 0.3f, 0.0f};

// Barn gates: leaf angles about the vertical axis (open, the doors swing out towards the animals
// coming in, over the yard the gate picture leaves free) and the turn time.
inline constexpr float GateAnimDuration = 0.3f;
inline constexpr Platform::Vector3 GateLeafClosed{0.0f, 0.0f, 0.0f};
inline constexpr Platform::Vector3 GateLeaf1Open{0.0f, 100.0f, 0.0f};
inline constexpr Platform::Vector3 GateLeaf2Open{0.0f, -100.0f, 0.0f};
// Each leaf turns about its hinge near a side of the cell; the second is the first mirrored.
inline constexpr float GateLeafSpacing = 0.36f;
inline constexpr Platform::Vector3 GateLockPos{0.0f, 0.5f, 0.0f};
inline constexpr double GateClosedEffectDuration = 0.6;

// Locks.
inline constexpr double ClipLock = 0.4;
inline constexpr double ClipUnlock = 0.5;

// Keys: float a little above the cell and pop in when shown.
inline constexpr Platform::Vector3 KeyPositionOffset{0.0f, 0.15f, 0.0f};
inline constexpr double KeyPopInDuration = 0.3;
inline constexpr Platform::Ease KeyPopInEase = Platform::Ease::OutBack;

// Food: the eating clip at speed 1.
inline constexpr float FoodEatingClipLength = 1.0f;

// Sprites the desktop renderer draws the items with (descriptions in content/sprites/), and the
// order they draw in: higher orders cover lower ones whatever their depth.
inline constexpr const char* SpriteGround = "board/ground";
inline constexpr const char* SpriteFenceClosed = "board/fence/closed";
inline constexpr const char* SpriteFenceHorizontal = "board/fence/horizontal";
inline constexpr const char* SpriteFenceVertical = "board/fence/vertical";
inline constexpr const char* SpriteGate = "board/gate";
inline constexpr const char* SpriteGateLeaf = "board/gate_leaf";
inline constexpr const char* SpriteKey = "board/key";
inline constexpr const char* SpriteLock = "board/lock";
inline constexpr const char* SpriteUfo = "board/ufo";
// By animal kind (DairyCow, Pig, Horse): the whole animal is one picture per length, drawn from
// its turning model (the name is the prefix and the length: "board/animal/cow/3"); every body
// cell has its own sprite as well (what a highlight outlines); food by the kind that eats it.
inline constexpr const char* SpriteAnimalPrefix[Ids::AnimalKinds] = {"board/animal/cow/", "board/animal/pig/",
                                                                     "board/animal/horse/"};
inline constexpr const char* SpriteAnimalBody[Ids::AnimalKinds] = {"board/animal/cow_body", "board/animal/pig_body",
                                                                   "board/animal/horse_body"};
inline constexpr const char* SpriteFood[Ids::AnimalKinds] = {"board/food/grass", "board/food/bag",
                                                             "board/food/fruit_basket"};

inline constexpr int SortGround = 0;
inline constexpr int SortConstruction = 1;
inline constexpr int SortGateLeaf = 2;
inline constexpr int SortAnimalBody = 3;
inline constexpr int SortAnimalHead = 4;
inline constexpr int SortFood = 3;
inline constexpr int SortAttachable = 5;
inline constexpr int SortBooster = 6;

} // namespace Pennfold::Gameplay::MapItemTemplateSettings
