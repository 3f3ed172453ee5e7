/*
 * Turns moments of the game into named analytics events and hands them to AnalyticService. Each
 * Log_ operation passes a fixed event name to one of three private senders: Send for an event
 * without parameters, SendLevel to add the level text, SendLevelDay to add the day count too. Both
 * level senders end in Send, the one place here that applies the destination set. TaskInit reads
 * the first-open date that the day count needs; a level event sent before it has run still goes
 * out, with day 0.
 */
#include "services/analytics/AnalyticHelper.h"

#include "foundation/storage/UserData.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/io/Format.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "services/analytics/AnalyticService.h"

using Velloc::Services::AnalyticEventMap;
using Velloc::Services::AnalyticService;

namespace Pennfold::ModuleAnalytic {
namespace {

// 86,400,000, held in 64 bits because it divides a difference of Unix milliseconds, which outgrows
// 32 bits after about 25 days.
constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;

} // namespace

Pennfold::UserData* AnalyticHelper::_userData() { return Pennfold::UserData::Static(); }

Platform::Task<void> AnalyticHelper::TaskInit(Platform::CancellationToken cancelToken) {
    // The handle is optional: without it the service still initialises but is not published.
    // Publishing comes before the date is read, so during the first start a level event sent in
    // between would carry day 0.
    if (_analyticHelperRuntimeData) {
        _analyticHelperRuntimeData->SetAnalyticHelper(this);
    }
    const Pennfold::UserData* userData = _userData();
    // A null user data object becomes an empty text here, so the parse and the error report below
    // serve both cases without a null access.
    const std::string text = userData != nullptr ? userData->dateTimeFirstOpenApp() : std::string();
    _dateTimeUTCOpenApp = Pennfold::UserData::ParseFirstOpenDate(text);
    // Not fatal: the error is logged and initialisation goes on, so an unreadable date costs the
    // day count and not the start-up.
    if (!_dateTimeUTCOpenApp) {
        Platform::Log::Error("[AnalyticHelper] The first-open date \"" + text + "\" does not read as " +
                             Pennfold::UserData::FirstOpenDateFormat + "; \"day\" is sent as 0");
    }
    co_await Platform::Tasks::EndOfFrame(cancelToken);
    MarkInitialized();
}

std::int32_t AnalyticHelper::GetTotalDaysFromLaunch() const {
    if (!_dateTimeUTCOpenApp) {
        return 0;
    }
    // Both times are Unix milliseconds, so a change of the device's time zone does not move the
    // count. It counts full 24-hour spans from the parsed moment, not calendar days: 36 hours are
    // 129,600,000 / 86,400,000 = 1. A clock set 36 hours before the first start gives -1.
    const std::int64_t elapsed =
        TimeManager::GameTimeUTC().ToUnixMilliseconds() - _dateTimeUTCOpenApp->ToUnixMilliseconds();
    // Integer division truncates toward zero.
    return static_cast<std::int32_t>(elapsed / MillisecondsPerDay);
}

std::string AnalyticHelper::LevelId(std::int32_t level, std::int32_t sub) { return Platform::Format("{0}-{1}", level, sub); }

// nullopt means "no parameters" and is not the same as an empty map: the sinks behind LogEvent
// branch on it. ANALYTIC_MODULE is a mutable static read at each call, so changing it redirects
// every later event of this class.
void AnalyticHelper::Send(const char* eventName, std::optional<AnalyticEventMap> eventData) {
    AnalyticService::LogEvent(eventName, eventData, ANALYTIC_MODULE);
}

void AnalyticHelper::SendLevel(const char* eventName, std::int32_t level, std::int32_t sub) {
    Send(eventName, AnalyticEventMap{{"level_ID", LevelId(level, sub)}});
}

// The day is worked out at the moment of sending, so a session that runs past a 24-hour boundary
// reports the new count from then on.
void AnalyticHelper::SendLevelDay(const char* eventName, std::int32_t level, std::int32_t sub) {
    Send(eventName, AnalyticEventMap{{"level_ID", LevelId(level, sub)}, {"day", GetTotalDaysFromLaunch()}});
}

void AnalyticHelper::Log_session_start() { Send("session_start", std::nullopt); }
void AnalyticHelper::Log_session_end() { Send("session_end", std::nullopt); }
void AnalyticHelper::Log_level_start(std::int32_t level, std::int32_t sub) { SendLevelDay("level_start", level, sub); }
void AnalyticHelper::Log_level_win(std::int32_t level, std::int32_t sub) { SendLevelDay("level_win", level, sub); }
void AnalyticHelper::Log_level_fail(std::int32_t level, std::int32_t sub) { SendLevelDay("level_fail", level, sub); }
void AnalyticHelper::Log_use_undo(std::int32_t level, std::int32_t sub) { SendLevel("use_undo", level, sub); }
void AnalyticHelper::Log_use_freeze(std::int32_t level, std::int32_t sub) { SendLevel("use_freeze", level, sub); }
void AnalyticHelper::Log_use_ufo(std::int32_t level, std::int32_t sub) { SendLevel("use_ufo", level, sub); }
void AnalyticHelper::Log_use_undo_ads(std::int32_t level, std::int32_t sub) { SendLevel("use_undo_ads", level, sub); }
void AnalyticHelper::Log_use_freeze_ads(std::int32_t level, std::int32_t sub) {
    SendLevel("use_freeze_ads", level, sub);
}
void AnalyticHelper::Log_use_ufo_ads(std::int32_t level, std::int32_t sub) { SendLevel("use_ufo_ads", level, sub); }
void AnalyticHelper::Log_use_rechallenge(std::int32_t level, std::int32_t sub) {
    SendLevel("use_rechallenge", level, sub);
}
void AnalyticHelper::Log_use_rechallenge_ads(std::int32_t level, std::int32_t sub) {
    SendLevel("use_rechallenge_ads", level, sub);
}
void AnalyticHelper::Log_rv_x2rw(std::int32_t level, std::int32_t sub) { SendLevel("rv_x2rw", level, sub); }

} // namespace Pennfold::ModuleAnalytic
