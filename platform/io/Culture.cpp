/*
 * Keeps one fixed record per known culture and picks among them by name or from the environment.
 * The records are function-local statics, made on first use and never replaced, so the references
 * given out and the pointer in currentCulture stay good while the program runs. Current caches its
 * choice under CurrentMutex until SetCurrent changes it.
 */
#include "platform/io/Culture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace Platform {
namespace {

// The signs keep the defaults of Culture, and only cultures with their own designators pass am and
// pm.
Culture Make(std::string name, std::string decimalSeparator, std::string groupSeparator,
             std::string currencySymbol, std::string dateTimePattern, std::string am = "AM",
             std::string pm = "PM") {
    Culture culture;
    culture.name = std::move(name);
    culture.decimalSeparator = std::move(decimalSeparator);
    culture.groupSeparator = std::move(groupSeparator);
    culture.currencySymbol = std::move(currencySymbol);
    culture.defaultDateTimePattern = std::move(dateTimePattern);
    culture.amDesignator = std::move(am);
    culture.pmDesignator = std::move(pm);
    return culture;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Made on first use, so it is ready even if another file's static initialisation asks for the
// culture.
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Null means the environment is to be read on the next call to Current.
const Culture* currentCulture = nullptr; // guarded by CurrentMutex()

// The first variable with a value decides even when its culture is unknown: LC_ALL=fr_FR with
// LANG=el_GR gives the invariant culture, not Greek.
const Culture& FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return Culture::FromName(value);
        }
    }
    return Culture::Invariant();
}

} // namespace

const Culture& Culture::Invariant() {
    static const Culture culture = Make("", ".", ",", "\xC2\xA4", "MM/dd/yyyy HH:mm:ss");
    return culture;
}

const Culture& Culture::EnglishUnitedStates() {
    static const Culture culture = Make("en-US", ".", ",", "$", "M/d/yyyy h:mm:ss tt");
    return culture;
}

const Culture& Culture::EnglishBritain() {
    static const Culture culture = Make("en-GB", ".", ",", "\xC2\xA3", "dd/MM/yyyy HH:mm:ss");
    return culture;
}

const Culture& Culture::Greek() {
    // π.μ. / μ.μ.
    static const Culture culture = Make("el-GR", ",", ".", "\xE2\x82\xAC", "d/M/yyyy h:mm:ss tt",
                                        "\xCF\x80.\xCE\xBC.", "\xCE\xBC.\xCE\xBC.");
    return culture;
}

const Culture& Culture::German() {
    static const Culture culture = Make("de-DE", ",", ".", "\xE2\x82\xAC", "dd.MM.yyyy HH:mm:ss");
    return culture;
}

const Culture& Culture::Vietnamese() {
    static const Culture culture = Make("vi-VN", ",", ".", "\xE2\x82\xAB", "dd/MM/yyyy HH:mm:ss", "SA", "CH");
    return culture;
}

const Culture& Culture::FromName(std::string_view name) {
    // POSIX locale names carry an encoding and a modifier: el_GR.UTF-8@euro.
    const size_t end = name.find_first_of(".@");
    // "el_GR.UTF-8@euro" is cut to "el_GR" and becomes "el-gr", the form used in the table.
    // Without a '.' or '@' the whole name is kept.
    std::string key = Lower(name.substr(0, end));
    std::replace(key.begin(), key.end(), '_', '-');

    struct Entry {
        const char* name;
        // The bare language that also selects this entry, or null when it belongs to another: "en"
        // means en-US. A region not listed, such as "de-at", matches nothing and reads as
        // invariant.
        const char* language;
        const Culture& (*culture)();
    };
    static const std::array<Entry, 5> known = {{
        {"en-us", "en", &Culture::EnglishUnitedStates},
        {"en-gb", nullptr, &Culture::EnglishBritain},
        {"el-gr", "el", &Culture::Greek},
        {"de-de", "de", &Culture::German},
        {"vi-vn", "vi", &Culture::Vietnamese},
    }};
    for (const Entry& entry : known) {
        if (key == entry.name || (entry.language != nullptr && key == entry.language)) {
            return entry.culture();
        }
    }
    return Invariant();
}

const Culture& Culture::Current() {
    std::lock_guard lock(CurrentMutex());
    if (currentCulture == nullptr) {
        currentCulture = &FromEnvironment();
    }
    return *currentCulture;
}

void Culture::SetCurrent(std::string_view name) {
    std::lock_guard lock(CurrentMutex());
    // An unknown name stores the invariant culture; only an empty one goes back to the
    // environment.
    currentCulture = name.empty() ? nullptr : &FromName(name);
}

} // namespace Platform
