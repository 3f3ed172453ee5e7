#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/singleton/MonoSingleton.h"
#include "foundation/time/TimeServiceSettings.h"
#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"
#include "platform/io/DateTime.h"
#include "platform/io/HttpClient.h"

// The game's own clock: the last answer of the time service plus the real time elapsed since, so
// that dated features do not follow a changed device clock. Asks the service when created and
// again every 60 seconds (of the machine's clock) for the app's life. Until the first answer, and after connection errors
// have used up the retries, it runs on the device clock.
class TimeManager : public Tovrik::Singleton::MonoSingleton<TimeManager> {
public:
    static const Platform::DateTime EpochUTC;

    TimeManager();

    // The device's UTC time when no manager exists (or while the debug switch says to use local
    // time), otherwise the manager's game time.
    static Platform::DateTime GameTimeUTC();
    // Sets the manager's game time as of now; without a manager nothing happens.
    static void SetGameTimeUTC(const Platform::DateTime& value);
    // GameTimeUTC in the device's time zone (the device's local time when no manager exists).
    static Platform::DateTime GameTime();
    static std::int64_t NowInMilliseconds();
    // Whole days between the two calendar dates, time of day ignored: dateTime1 minus dateTime2.
    static int GetDayDiff(const Platform::DateTime& dateTime1, const Platform::DateTime& dateTime2);
    static Platform::DateTime GetStartOfDay(const Platform::DateTime& time);
    // 23:59:59.999 of the current day of GameTime, or of the given time's day.
    static Platform::DateTime GetEndOfDay();
    static Platform::DateTime GetEndOfDay(const Platform::DateTime& time);

    // A condition every retry and refresh waits for before it asks the service.
    void Init(std::function<bool()> shouldRequest);

    // Replaces the shipped settings; takes effect only when called before the manager wakes (set
    // it inside an ActivationBatch together with AddComponent).
    void SetServiceSettings(TimeServiceSettings settings);
    const TimeServiceSettings& ServiceSettings() const { return _settings; }

    // What one reply of the time service says: the game time it gives, nothing for a reply that
    // holds no "data" member (which is no fault), or the fault to log.
    struct TimeReply {
        std::optional<Platform::DateTime> gameTimeUTC;
        std::string fault;
    };
    static TimeReply ReadTimeReply(std::string_view text);

    // True from sending a request until its answer (or failure) has arrived.
    bool IsRequestPending() const;
    // Retries after connection errors used so far in this run (at most two, never reset).
    int RetriesUsed() const { return _attempRetry; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingAnswer;

    static constexpr double _updateInterval = 60;
    static constexpr double _retryDelay = 1;

    Platform::DateTime InstanceGameTimeUTC() const;
    void SetInstanceGameTimeUTC(const Platform::DateTime& value);
    Platform::Routine RequestLoop();
    // Ready at once unless Init gave a condition that is still false.
    Platform::Tasks::WaitAwaiter WaitForShouldRequest() const;
    void HandleLocalTimeResponse(const std::string& text);

    std::string _getGameTimeAPI;
    int _maxRetry = 2;
    int _attempRetry = 0;
    // Real seconds since app start at which _gameTime was last set.
    double _timeSinceGotUserTime = 0;
    std::function<bool()> _shouldRequest;
    Platform::DateTime _gameTime;

    TimeServiceSettings _settings;
    bool _settingsGiven = false;
    std::unique_ptr<Platform::HttpClient> _client;
    std::shared_ptr<PendingAnswer> _pending;
};
