/*
 * Defines small value types and registers each struct's fields under a full name, so the record
 * tests can describe, read and write them by name. Progress holds the other structs, alone or in
 * lists, next to plain values, which lets one record exercise nesting and lists together. The
 * defaulted comparisons compare member by member.
 */
#pragma once

#include "platform/io/RecordType.h"

#include <cstdint>
#include <string>
#include <vector>

// Records shaped like the game's save sections, shared by the record tests.
namespace Pennfold::IoTesting {

// Has no PLATFORM_ENUM_NAMED registration, unlike HelpKind, so the tests expect its type name to
// be plain "enum" and its text to be the number, such as "1" for Gem.
enum class CurrencyKind { Coin = 0, Gem = 1 };

// Written by name, as help types are in the save file.
enum class HelpKind : std::int8_t { Undo = 1, Freeze = 2, Ufo = 3 };
PLATFORM_ENUM_NAMED(HelpKind, "Pennfold.IoTesting.HelpKind", ENUM_VALUE(Undo), ENUM_VALUE(Freeze),
                    ENUM_VALUE(Ufo))

struct AudioSection {
    bool musicOn = true;
    float volume = 1.0f;
    std::vector<int> ids;
    bool operator==(const AudioSection&) const = default;
};
// The registered text, not the C++ namespace, gives the type name: RecordTypeTest.cpp expects
// "Pennfold.AudioSection" here, without IoTesting.
PLATFORM_RECORD(AudioSection, "Pennfold.AudioSection", FIELD(musicOn), FIELD(volume), FIELD(ids))

struct LevelEntry {
    int _levelIndex = 0;
    bool _isCompleted = false;
    bool operator==(const LevelEntry&) const = default;
};
PLATFORM_RECORD(LevelEntry, "Pennfold.IoTesting.LevelEntry", FIELD(_levelIndex), FIELD(_isCompleted))

struct HelpEntry {
    HelpKind _helpType = HelpKind::Undo;
    int _helpCount = 0;
    bool operator==(const HelpEntry&) const = default;
};
PLATFORM_RECORD(HelpEntry, "Pennfold.IoTesting.HelpEntry", FIELD(_helpType), FIELD(_helpCount))

struct Progress {
    std::string _firstOpen;
    bool _isRemovedAds = false;
    AudioSection _audio;
    std::vector<LevelEntry> _levels;
    std::vector<HelpEntry> _helps;
    CurrencyKind _currency = CurrencyKind::Coin;
    std::vector<CurrencyKind> _owned;
    std::int64_t _playSeconds = 0;
    double _ratio = 0.5;
    std::vector<std::string> _names;
    HelpKind _lastHelp = HelpKind::Undo;
    bool operator==(const Progress&) const = default;
};
PLATFORM_RECORD(Progress, "Pennfold.IoTesting.Progress", FIELD(_firstOpen), FIELD(_isRemovedAds),
                FIELD(_audio), FIELD(_levels), FIELD(_helps), FIELD(_currency), FIELD(_owned),
                FIELD(_playSeconds), FIELD(_ratio), FIELD(_names), FIELD(_lastHelp))

} // namespace Pennfold::IoTesting
