/*
 * Reads the advertising settings and repairs their numbers one by one, so a single bad value does
 * not discard the rest. It also picks the settings for a kind and checks the form of app keys.
 */
#include "platform/sdk/ads/DesktopAdSettings.h"

#include <cmath>

#include "platform/io/ContentSettings.h"

namespace Platform::Sdk {
namespace {

constexpr const char* Owner = "Ads";

// Puts the default in place of a value outside [low, high] (or not a number), with the settings
// reader's error line.
void KeepWithin(double& value, double low, double high, double fallback, const std::string& field) {
    // NaN fails both comparisons and so is replaced too. A fillRatio of 1.5 is reported and
    // becomes 1.
    if (value >= low && value <= high) {
        return;
    }
    ShippedSettings::ReportOutOfRange(DesktopAdSettings::ContentPath, std::string("[") + Owner + "]", "settings",
                                      field + " must be from " + TextValue::FormatDouble(low) + " to " +
                                          TextValue::FormatDouble(high) + ", using " +
                                          TextValue::FormatDouble(fallback));
    value = fallback;
}

void Check(AdFormatSettings& format, const std::string& name) {
    // A fresh struct supplies the fallbacks, so they follow the defaults in the header.
    const AdFormatSettings defaults;
    // Delay and revenue have no upper limit; a delay of -2 becomes 1.
    const double unbounded = HUGE_VAL;
    KeepWithin(format.fillRatio, 0, 1, defaults.fillRatio, name + ".fillRatio");
    KeepWithin(format.loadDelaySeconds, 0, unbounded, defaults.loadDelaySeconds, name + ".loadDelaySeconds");
    KeepWithin(format.revenue, 0, unbounded, defaults.revenue, name + ".revenue");
}

} // namespace

// Only the three formats are checked; the seed and campaigns stay as read.
DesktopAdSettings DesktopAdSettings::Load() {
    DesktopAdSettings read = LoadContentSettings<DesktopAdSettings>(ContentPath, Owner);
    Check(read.interstitial, "interstitial");
    Check(read.rewarded, "rewarded");
    Check(read.banner, "banner");
    return read;
}

const AdFormatSettings& DesktopAdSettings::Format(AdKind kind) const {
    switch (kind) {
    case AdKind::Interstitial:
        return interstitial;
    case AdKind::Rewarded:
        return rewarded;
    case AdKind::Banner:
        return banner;
    }
    return interstitial;
}

// Either letter case passes, as in "12ab34CD5"; a prefix, space or tenth character fails.
bool IsMediationAppKey(std::string_view key) {
    if (key.size() != 9) {
        return false;
    }
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace Platform::Sdk
