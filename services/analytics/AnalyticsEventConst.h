#pragma once

namespace Velloc::Services {

// The advertising funnel's event names, each equal to its own name. The mediation wrapper sends
// the first five of the list below that it has a moment for; the rest are declared only.
struct AnalyticsEventConst {
    static constexpr const char* af_inters_logicgame = "af_inters_logicgame";
    static constexpr const char* af_inters_successfullyloaded = "af_inters_successfullyloaded";
    static constexpr const char* af_inters_displayed = "af_inters_displayed";
    static constexpr const char* af_rewarded_logicgame = "af_rewarded_logicgame";
    static constexpr const char* af_rewarded_successfullyloaded = "af_rewarded_successfullyloaded";
    static constexpr const char* af_rewarded_displayed = "af_rewarded_displayed";
    static constexpr const char* af_openad_call_show = "af_openad_call_show";
    static constexpr const char* af_openad_passed_capping_time = "af_openad_passed_capping_time";
    static constexpr const char* af_openad_available = "af_openad_available";
    static constexpr const char* af_openad_displayed = "af_openad_displayed";
};

} // namespace Velloc::Services
