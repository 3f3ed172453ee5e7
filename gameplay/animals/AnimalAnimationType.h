#pragma once

#include <cstdint>

// The animations an animal's model can play: four random idles, then the one-shots.
enum class AnimalAnimationType : std::int32_t {
    Idle_1 = 0,
    Random_1 = 1,
    Random_2 = 2,
    Random_3 = 3,
    Sit = 4,
    Run = 5,
    Walk = 6,
    Jump = 7,
    Eat = 8,
    Death = 9,
    HitFront = 10,
    HitBack = 11,
    HitLeft = 12,
    HitRight = 13,
    Win = 14,
};
