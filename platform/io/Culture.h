#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The number and date conventions of one named culture. Only the cultures the game formats or
// parses in are known; any other name reads as the invariant culture.
struct Culture {
    std::string name;             // "" for the invariant culture, else e.g. "en-GB"
    std::string decimalSeparator; // "." or ","
    std::string groupSeparator;   // thousands separator
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string currencySymbol;
    // The culture's default date-time text, in DateTimeFormat's pattern language; its separators
    // are literal characters here, so the pattern alone decides them.
    std::string defaultDateTimePattern;
    std::string amDesignator;
    std::string pmDesignator;

    static const Culture& Invariant();
    static const Culture& EnglishUnitedStates(); // "en-US"
    static const Culture& EnglishBritain();      // "en-GB"
    static const Culture& Greek();               // "el-GR"
    static const Culture& German();              // "de-DE"
    static const Culture& Vietnamese();          // "vi-VN"

    // The culture of a name such as "el-GR", "el_GR" or "el_GR.UTF-8@euro" (case-insensitive);
    // the invariant culture for an empty, "C", "POSIX" or unknown name.
    static const Culture& FromName(std::string_view name);

    // The device's culture: read once from LC_ALL, then LC_NUMERIC, then LANG (the first that is
    // set and not empty decides), or the one given to SetCurrent.
    static const Culture& Current();
    // Replaces the device's culture (tests, a settings screen); an empty name re-reads the
    // environment on the next call to Current.
    static void SetCurrent(std::string_view name);

    bool IsInvariant() const { return name.empty(); }
};

} // namespace Platform
