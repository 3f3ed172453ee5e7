/*
 * Gives the sound ids as compile-time strings, together with an array that lists them for code
 * that has to go through the whole set. Nothing here reaches the catalogue itself: an id leads to
 * a sound only if an entry carries exactly the same text, letter case included. Adding a sound
 * therefore takes a constant, a place in the array and a catalogue entry.
 */
#pragma once

#include <array>

namespace Tovrik::AudioManager {

// The sound ids of the audio catalogue, each constant named like the id it holds. The game names
// sounds only through these; All lists them in table order.
struct AudioIDs {
    // The ids have the shape AudioDatabaseByGroup::GetCombinedID makes: a group name in capitals,
    // "_", then the entry's name as typed. GAMEPLAY_ANIMAL_COW and Collide give this one.
    static constexpr const char* GAMEPLAY_ANIMAL_COW_Collide = "GAMEPLAY_ANIMAL_COW_Collide";
    static constexpr const char* GAMEPLAY_ANIMAL_COW_Eat = "GAMEPLAY_ANIMAL_COW_Eat";
    static constexpr const char* GAMEPLAY_ANIMAL_COW_Sound_1 = "GAMEPLAY_ANIMAL_COW_Sound_1";
    static constexpr const char* GAMEPLAY_ANIMAL_COW_Sound_2 = "GAMEPLAY_ANIMAL_COW_Sound_2";
    static constexpr const char* GAMEPLAY_ANIMAL_COW_Sound_3 = "GAMEPLAY_ANIMAL_COW_Sound_3";
    static constexpr const char* GAMEPLAY_ANIMAL_COW_Move = "GAMEPLAY_ANIMAL_COW_Move";
    static constexpr const char* GAMEPLAY_ANIMAL_HORSE_Collide = "GAMEPLAY_ANIMAL_HORSE_Collide";
    static constexpr const char* GAMEPLAY_ANIMAL_HORSE_Eat = "GAMEPLAY_ANIMAL_HORSE_Eat";
    // The numbered sounds differ from animal to animal: the cow has 1 to 3, the horse only 1.
    static constexpr const char* GAMEPLAY_ANIMAL_HORSE_Sound_1 = "GAMEPLAY_ANIMAL_HORSE_Sound_1";
    static constexpr const char* GAMEPLAY_ANIMAL_HORSE_Move = "GAMEPLAY_ANIMAL_HORSE_Move";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Collide = "GAMEPLAY_ANIMAL_PIG_Collide";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Eat = "GAMEPLAY_ANIMAL_PIG_Eat";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Move = "GAMEPLAY_ANIMAL_PIG_Move";
    // The pig's numbers run from 2 to 6. Code that builds an id from a number must not start at 1
    // here, as no such id is listed.
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Sound_2 = "GAMEPLAY_ANIMAL_PIG_Sound_2";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Sound_3 = "GAMEPLAY_ANIMAL_PIG_Sound_3";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Sound_4 = "GAMEPLAY_ANIMAL_PIG_Sound_4";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Sound_5 = "GAMEPLAY_ANIMAL_PIG_Sound_5";
    static constexpr const char* GAMEPLAY_ANIMAL_PIG_Sound_6 = "GAMEPLAY_ANIMAL_PIG_Sound_6";
    static constexpr const char* GAMEPLAY_GENERAL_KeyTap = "GAMEPLAY_GENERAL_KeyTap";
    static constexpr const char* GAMEPLAY_GENERAL_LockOpen = "GAMEPLAY_GENERAL_LockOpen";
    static constexpr const char* GAMEPLAY_GENERAL_DoorClose = "GAMEPLAY_GENERAL_DoorClose";
    static constexpr const char* GAMEPLAY_GENERAL_Win = "GAMEPLAY_GENERAL_Win";
    static constexpr const char* GAMEPLAY_GENERAL_Lose = "GAMEPLAY_GENERAL_Lose";
    static constexpr const char* GAMEPLAY_GENERAL_UFO = "GAMEPLAY_GENERAL_UFO";
    static constexpr const char* GAMEPLAY_GENERAL_Sound_Win_Animal = "GAMEPLAY_GENERAL_Sound_Win_Animal";
    static constexpr const char* GAMEPLAY_GENERAL_Sound_Phao_Hoa = "GAMEPLAY_GENERAL_Sound_Phao_Hoa";
    static constexpr const char* GAMEPLAY_MUSIC_1 = "GAMEPLAY_MUSIC_1";
    static constexpr const char* GAMEPLAY_MUSIC_2 = "GAMEPLAY_MUSIC_2";
    // GENERAL_ and GAMEPLAY_GENERAL_ are different prefixes; a test for ids that contain
    // "GENERAL_" would catch both, so compare from the start of the text.
    static constexpr const char* GENERAL_Tap = "GENERAL_Tap";
    static constexpr const char* GENERAL_ChestReached = "GENERAL_ChestReached";
    static constexpr const char* GENERAL_ChestOpen = "GENERAL_ChestOpen";
    static constexpr const char* GENERAL_RewardedItem = "GENERAL_RewardedItem";
    static constexpr const char* HOMESCENE_MUSIC_1 = "HOMESCENE_MUSIC_1";
    static constexpr const char* HOMESCENE_MUSIC_2 = "HOMESCENE_MUSIC_2";

    // The length is written by hand: one constant too many does not compile, while one too few
    // leaves a null pointer at the end, so change the number along with the list. The elements are
    // plain pointers, and == between them compares addresses; compare the text instead, for
    // example through std::string_view.
    static constexpr std::array<const char*, 34> All{
        GAMEPLAY_ANIMAL_COW_Collide, GAMEPLAY_ANIMAL_COW_Eat, GAMEPLAY_ANIMAL_COW_Sound_1,
        GAMEPLAY_ANIMAL_COW_Sound_2, GAMEPLAY_ANIMAL_COW_Sound_3, GAMEPLAY_ANIMAL_COW_Move,
        GAMEPLAY_ANIMAL_HORSE_Collide, GAMEPLAY_ANIMAL_HORSE_Eat, GAMEPLAY_ANIMAL_HORSE_Sound_1,
        GAMEPLAY_ANIMAL_HORSE_Move, GAMEPLAY_ANIMAL_PIG_Collide, GAMEPLAY_ANIMAL_PIG_Eat,
        GAMEPLAY_ANIMAL_PIG_Move, GAMEPLAY_ANIMAL_PIG_Sound_2, GAMEPLAY_ANIMAL_PIG_Sound_3,
        GAMEPLAY_ANIMAL_PIG_Sound_4, GAMEPLAY_ANIMAL_PIG_Sound_5, GAMEPLAY_ANIMAL_PIG_Sound_6,
        GAMEPLAY_GENERAL_KeyTap, GAMEPLAY_GENERAL_LockOpen, GAMEPLAY_GENERAL_DoorClose,
        GAMEPLAY_GENERAL_Win, GAMEPLAY_GENERAL_Lose, GAMEPLAY_GENERAL_UFO,
        GAMEPLAY_GENERAL_Sound_Win_Animal, GAMEPLAY_GENERAL_Sound_Phao_Hoa, GAMEPLAY_MUSIC_1,
        GAMEPLAY_MUSIC_2, GENERAL_Tap, GENERAL_ChestReached,
        GENERAL_ChestOpen, GENERAL_RewardedItem, HOMESCENE_MUSIC_1,
        HOMESCENE_MUSIC_2,
    };
};

} // namespace Tovrik::AudioManager
