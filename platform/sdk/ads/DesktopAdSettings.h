#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/io/EnumType.h"
#include "platform/io/RecordType.h"
#include "platform/sdk/ads/IAdMediation.h"

namespace Platform::Sdk {

// Whether a desktop load fills: every time, never, or for a share of loads drawn from a seeded
// random sequence (the same share, in the same order, on every run).
enum class AdFill { always, never, ratio };

PLATFORM_ENUM_NAMED(AdFill, "Platform.Sdk.AdFill", ENUM_VALUE(always), ENUM_VALUE(never), ENUM_VALUE(ratio))

// How loads of one kind of advertisement go on the desktop.
struct AdFormatSettings {
    AdFill fill = AdFill::always;
    // With fill "ratio": the share of loads that fill, 0 to 1.
    double fillRatio = 1;
    // Real seconds from a load to its answer.
    double loadDelaySeconds = 1;
    // The made-up revenue of one impression, in US dollars.
    double revenue = 0.01;
};

// One made-up product the desktop advertisements show, in turn.
struct AdCampaign {
    std::string title;
    std::string tagline;
    // A sprite name of content/sprites.
    std::string picture;
};

// The desktop advertising provider's settings, as shipped in "configs/ads".
struct DesktopAdSettings {
    static constexpr const char* ContentPath = "configs/ads";

    // True: the device has no network (every load fails, and the game sees no reachability).
    bool noNetwork = false;
    // The seed of the "ratio" fills' random sequence.
    int seed = 1;
    AdFormatSettings interstitial;
    AdFormatSettings rewarded;
    AdFormatSettings banner;
    std::vector<AdCampaign> campaigns;

    // The shipped settings; a missing or broken file, or a value out of range, is logged and the
    // defaults stand for it.
    static DesktopAdSettings Load();

    const AdFormatSettings& Format(AdKind kind) const;
};

// A mediation app key as the provider issues them: nine hexadecimal digits.
bool IsMediationAppKey(std::string_view key);

PLATFORM_RECORD(AdFormatSettings, "Platform.Sdk.AdFormatSettings", FIELD(fill), FIELD(fillRatio),
                FIELD(loadDelaySeconds), FIELD(revenue))
PLATFORM_RECORD(AdCampaign, "Platform.Sdk.AdCampaign", FIELD(title), FIELD(tagline), FIELD(picture))
PLATFORM_RECORD(DesktopAdSettings, "Platform.Sdk.DesktopAdSettings", FIELD(noNetwork), FIELD(seed),
                FIELD(interstitial), FIELD(rewarded), FIELD(banner), FIELD(campaigns))

} // namespace Platform::Sdk
