/*
 * Answers loads and shows from local settings, with no outside ad service called here. A load's
 * result is decided when it is asked for, then handed to the base class to deliver at once or
 * after the set delay. A show takes the loaded advertisement, raises its opening events and puts
 * up a card whose callbacks raise the rest. The banner goes through the same load path, but two
 * flags and one refresh routine decide when its strip appears and when it earns. Init with a valid
 * key must come before a load can fill.
 */
#include "platform/sdk/ads/DesktopAdMediation.h"

#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/io/TextValue.h"

namespace Platform::Sdk {
namespace {

constexpr const char* Tag = "[Ads] ";

std::string FillText(const AdFormatSettings& format) {
    switch (format.fill) {
    case AdFill::always:
        return "always";
    case AdFill::never:
        return "never";
    case AdFill::ratio:
        return "ratio " + TextValue::FormatDouble(format.fillRatio);
    }
    return "always";
}

} // namespace

DesktopAdMediation::DesktopAdMediation(DesktopAdSettings settings) : _settings(std::move(settings)) {
    // One sequence per kind, so that one kind's loads do not change another's fills.
    for (std::size_t i = 0; i < _fills.size(); ++i) {
        // With seed 1 the three generators start from 1, 2 and 3. The sum is unsigned, so a large
        // or negative seed wraps instead of overflowing.
        _fills[i].seed(static_cast<std::mt19937::result_type>(_settings.seed) + static_cast<std::mt19937::result_type>(i));
    }
}

void DesktopAdMediation::ValidateIntegration() {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner}) {
        const AdFormatSettings& format = _settings.Format(kind);
        Log::Info(std::string(Tag) + "Desktop provider, " + AdKindName(kind) + ": fill " + FillText(format) +
                  ", load " + TextValue::FormatDouble(format.loadDelaySeconds) + " s");
    }
    // Reports only the settings switch; a network the platform finds unreachable is not mentioned
    // here.
    if (_settings.noNetwork) {
        Log::Info(std::string(Tag) + "Desktop provider: no network (" + DesktopAdSettings::ContentPath + ")");
    }
}

void DesktopAdMediation::SetMetaData(const std::string& key, const std::string& value) {
    Log::Info(std::string(Tag) + "meta data " + key + " = " + value);
}

void DesktopAdMediation::Init(const std::string& appKey) {
    // A refused key returns before the flag is touched, so a kit that has already started stays
    // started.
    if (!IsMediationAppKey(appKey)) {
        // The key itself stays out of the log, as every service key does.
        Log::Error(std::string(Tag) + "The app key (" + std::to_string(appKey.size()) +
                   " characters) is not nine hexadecimal digits: the kit does not start and no advertisement loads");
        return;
    }
    _initialised = true;
    // The user id appears only if SetUserId was called before Init.
    Log::Info(std::string(Tag) + "Started" + (_userId.empty() ? "" : " for user " + _userId));
}

bool DesktopAdMediation::HasNetwork() const {
    return !_settings.noNetwork && Application::InternetReachability() != NetworkReachability::NotReachable;
}

// The checks run in order: start, network, fill. A load stopped by an early check draws no random
// number, so it does not shift the later fills of its kind.
std::optional<AdError> DesktopAdMediation::LoadOutcome(AdKind kind) {
    if (!_initialised) {
        return AdError{NotInitialisedCode, "the kit is not started"};
    }
    if (!HasNetwork()) {
        return AdError{NoNetworkCode, "no internet connection"};
    }
    const AdFormatSettings& format = _settings.Format(kind);
    bool fills = format.fill == AdFill::always;
    if (format.fill == AdFill::ratio) {
        // With fillRatio 0.3, a draw of 0.25 fills and a draw of 0.3 does not; a ratio of 0 fills
        // nothing.
        fills = std::uniform_real_distribution<double>(0, 1)(_fills[static_cast<std::size_t>(kind)]) < format.fillRatio;
    }
    if (fills) {
        return std::nullopt;
    }
    return AdError{NoFillCode, "no advertisement to serve"};
}

void DesktopAdMediation::StartLoad(AdKind kind) {
    // A second request while one is pending is dropped, so it gets no answer of its own and uses
    // up no draw.
    if (IsLoading(kind)) {
        return;
    }
    // The result is fixed here, before the delay: losing the network while waiting does not change
    // it.
    std::optional<AdError> failure = LoadOutcome(kind);
    // A kit that cannot even ask answers at once; a fill or a no-fill takes the load's time.
    const bool asked = !failure || failure->code == NoFillCode;
    AnswerLoad(kind, asked ? KitTiming::After(_settings.Format(kind).loadDelaySeconds) : KitTiming::NextFrame(),
               std::move(failure));
}

void DesktopAdMediation::StartShow(AdKind kind) {
    // Checked before TakeReady, so a show refused because of a card on screen never reaches the
    // loaded advertisement.
    if (_cards.Card() != nullptr) {
        RaiseShowFailed(kind, {AlreadyShowingCode, "an advertisement is on screen already"});
        return;
    }
    if (!TakeReady(kind)) {
        RaiseShowFailed(kind, {NothingLoadedCode, "no advertisement is loaded"});
        return;
    }
    const AdCampaign& campaign = NextCampaign();
    Log::Info(std::string(Tag) + AdKindName(kind) + " shown: " + campaign.title);
    // Opened, show succeeded and impression are raised before the card exists, so they come ahead
    // of whatever its callbacks raise.
    RaiseOpened(kind);
    if (kind == AdKind::Interstitial) {
        Raise([](const AdMediationEvents& e) { Call(e.onInterstitialShowSucceeded); });
    }
    RaiseImpression(ImpressionOf(kind));
    DesktopAdCards::CardCallbacks callbacks;
    // Only a rewarded video gets a watched callback; an interstitial leaves it empty.
    if (kind == AdKind::Rewarded) {
        callbacks.onWatched = WhileAlive([this] {
            Raise([](const AdMediationEvents& e) { Call(e.onRewarded, AdReward{"Reward", 1}); });
        });
    }
    callbacks.onClosed = WhileAlive([this, kind] {
        Log::Info(std::string(Tag) + AdKindName(kind) + " closed");
        RaiseClosed(kind);
    });
    callbacks.onClicked = WhileAlive([this, kind] { RaiseClicked(kind); });
    _cards.ShowCard(kind, campaign, std::move(callbacks));
}

void DesktopAdMediation::LoadBanner(const AdBannerSize& /*size*/, AdBannerPosition /*position*/) {
    // The strip always sits at the bottom edge, in the one size this provider serves.
    StartLoad(AdKind::Banner);
}

void DesktopAdMediation::DisplayBanner() {
    _bannerWanted = true;
    RefreshBanner();
}

void DesktopAdMediation::HideBanner() {
    _bannerWanted = false;
    RefreshBanner();
}

void DesktopAdMediation::DestroyBanner() {
    Drop(AdKind::Banner);
    // Clearing the wish means a banner loaded later stays hidden until DisplayBanner is called
    // again.
    _bannerWanted = false;
    // An advertisement dropped before it was seen must not leave its impression to be raised
    // later.
    _bannerImpressionDue = false;
    RefreshBanner();
}

void DesktopAdMediation::OnLoadAnswered(AdKind kind, bool filled) {
    if (kind != AdKind::Banner) {
        return;
    }
    if (filled) {
        // Each banner loaded is a new advertisement, seen (and paid) once it shows.
        _bannerCampaign = NextCampaign();
        _bannerImpressionDue = true;
        // RefreshBanner leaves a strip that is already up alone, so the old one must go first or
        // it would keep showing the previous campaign.
        _cards.HideBanner();
    }
    RefreshBanner();
}

void DesktopAdMediation::RefreshBanner() {
    const bool show = _bannerWanted && IsReady(AdKind::Banner);
    if (!show) {
        _cards.HideBanner();
        return;
    }
    if (!_cards.IsBannerShown()) {
        _cards.ShowBanner(_bannerCampaign, WhileAlive([this] { RaiseClicked(AdKind::Banner); }));
    }
    // Raised once per loaded banner: hiding and displaying the same one again earns nothing more.
    if (_bannerImpressionDue) {
        _bannerImpressionDue = false;
        RaiseImpression(ImpressionOf(AdKind::Banner));
    }
}

// Interstitials, rewarded videos and banners share one counter. With three campaigns the picks run
// 0, 1, 2, 0. The empty check also keeps the remainder from dividing by zero.
const AdCampaign& DesktopAdMediation::NextCampaign() {
    static const AdCampaign plain{"Advertisement", "", ""};
    if (_settings.campaigns.empty()) {
        return plain;
    }
    const AdCampaign& campaign = _settings.campaigns[_nextCampaign % _settings.campaigns.size()];
    ++_nextCampaign;
    return campaign;
}

AdImpression DesktopAdMediation::ImpressionOf(AdKind kind) const {
    return {AdKindName(kind), "ZZ", AdNetwork, "default", _settings.Format(kind).revenue};
}

// The weak pointer does not keep the kit alive. The flag is the last member declared and so the
// first destroyed, which silences callbacks even while the cards are being torn down.
std::function<void()> DesktopAdMediation::WhileAlive(std::function<void()> callback) const {
    return [alive = std::weak_ptr<bool>(_alive), callback = std::move(callback)] {
        if (!alive.expired()) {
            callback();
        }
    };
}

} // namespace Platform::Sdk
