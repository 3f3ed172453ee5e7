#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/services/GameServicesBase.h"
#include "platform/io/DateTime.h"
#include "services/analytics/AnalyticEventMap.h"
#include "services/analytics/AnalyticModule.h"

namespace Pennfold {
class UserData;
}

namespace Pennfold::ModuleAnalytic {

class AnalyticHelperRuntimeData;

// The game's catalogue of analytics events, one operation per event, each sent through
// AnalyticService with the destination set ANALYTIC_MODULE. A start-up service: once started it
// publishes itself in AnalyticHelperRuntimeData, through which every caller reaches it (and
// sends nothing while none is there). Level events carry "level_ID" ("12-2": level 12, its
// second map) and most also "day", the whole days since the first start.
class AnalyticHelper : public Tovrik::GameInitializer::GameServicesBase {
public:
    static inline Velloc::Services::ANALYTIC_MODULE ANALYTIC_MODULE = Velloc::Services::ANALYTIC_MODULE::FIREBASE;

    float GetProgress() const override { return 1; }

    virtual void Log_session_start();
    virtual void Log_session_end();
    virtual void Log_level_start(std::int32_t level, std::int32_t sub);
    virtual void Log_level_win(std::int32_t level, std::int32_t sub);
    virtual void Log_level_fail(std::int32_t level, std::int32_t sub);
    virtual void Log_use_undo(std::int32_t level, std::int32_t sub);
    virtual void Log_use_freeze(std::int32_t level, std::int32_t sub);
    virtual void Log_use_ufo(std::int32_t level, std::int32_t sub);
    virtual void Log_use_undo_ads(std::int32_t level, std::int32_t sub);
    virtual void Log_use_freeze_ads(std::int32_t level, std::int32_t sub);
    virtual void Log_use_ufo_ads(std::int32_t level, std::int32_t sub);
    virtual void Log_use_rechallenge(std::int32_t level, std::int32_t sub);
    virtual void Log_use_rechallenge_ads(std::int32_t level, std::int32_t sub);
    virtual void Log_rv_x2rw(std::int32_t level, std::int32_t sub);

    // Whole days from the first start to the game time, truncated toward zero (0 during the
    // first 24 hours); 0 when the first-open date could not be read.
    std::int32_t GetTotalDaysFromLaunch() const;
    const std::optional<Platform::DateTime>& dateTimeUTCOpenApp() const { return _dateTimeUTCOpenApp; }

    // Scene settings, set by the scene builder.
    void SetAnalyticHelperRuntimeData(std::shared_ptr<AnalyticHelperRuntimeData> value) {
        _analyticHelperRuntimeData = std::move(value);
    }

protected:
    // Publishes the catalogue, reads the first-open date and, after the end of the frame, counts
    // as initialised. An unreadable date is logged and the day count stays 0.
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;

private:
    static Pennfold::UserData* _userData();
    static std::string LevelId(std::int32_t level, std::int32_t sub);
    static void Send(const char* eventName, std::optional<Velloc::Services::AnalyticEventMap> eventData);
    void SendLevel(const char* eventName, std::int32_t level, std::int32_t sub);
    void SendLevelDay(const char* eventName, std::int32_t level, std::int32_t sub);

    std::shared_ptr<AnalyticHelperRuntimeData> _analyticHelperRuntimeData;
    std::optional<Platform::DateTime> _dateTimeUTCOpenApp;
};

} // namespace Pennfold::ModuleAnalytic
