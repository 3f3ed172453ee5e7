/*
 * Keeps the game time as a base date-time plus the real seconds elapsed since that base was set.
 * Awake picks the settings and starts RequestLoop, whose answers pass through ReadTimeReply and
 * reach the clock through SetInstanceGameTimeUTC. The static readings of the current time go
 * through the singleton and use the device clock when there is none. The base and the moment it
 * was set must change together, since changing one alone would shift later readings.
 */
#include "foundation/time/TimeManager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "foundation/time/DeviceClock.h"
#include "foundation/time/LocalTimeSwitch.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/io/JsonText.h"

using Platform::DateTime;

const DateTime TimeManager::EpochUTC{1970, 1, 1, 0, 0, 0, 0};

// Shared by the request loop and the HTTP callback, each holding its own pointer, so the callback
// can still write here after _pending was reset. The callback sets done last, so whoever sees it
// true finds the response in place.
struct TimeManager::PendingAnswer {
    bool done = false;
    Platform::HttpResponse response;
};

namespace {

constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;

DateTime DateOf(const DateTime& time) {
    return DateTime{time.year, time.month, time.day, 0, 0, 0, 0};
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The member's value as text: a string as it stands, anything else as its JSON text.
std::string ValueText(const Platform::JsonValue& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // A JSON null becomes empty text, which ReadTimeReply reports as a fault, unlike a missing
    // member.
    if (value.is_null()) {
        return {};
    }
    return Platform::JsonText::Write(value);
}

} // namespace

// The device clock is read once here as the first base; from then on the time advances by elapsed
// real time, not by further readings of that clock.
TimeManager::TimeManager()
    : _timeSinceGotUserTime(Platform::Time::RealtimeSinceStartup()), _gameTime(DeviceClock::UtcNow()) {}

DateTime TimeManager::GameTimeUTC() {
    const TimeManager* manager = instance();
    return manager != nullptr ? manager->InstanceGameTimeUTC() : DeviceClock::UtcNow();
}

void TimeManager::SetGameTimeUTC(const DateTime& value) {
    if (TimeManager* manager = instance()) {
        manager->SetInstanceGameTimeUTC(value);
    }
}

DateTime TimeManager::GameTime() {
    if (instance() == nullptr) {
        return DeviceClock::LocalNow();
    }
    return DateTime::LocalFromUnixMilliseconds(GameTimeUTC().ToUnixMilliseconds());
}

std::int64_t TimeManager::NowInMilliseconds() {
    return GameTimeUTC().ToUnixMilliseconds() - EpochUTC.ToUnixMilliseconds();
}

// Both times are cut to midnight first, so the division leaves no remainder: March 2 00:05 against
// March 1 23:50 gives 1, though only 15 minutes lie between them, and the reverse gives -1.
int TimeManager::GetDayDiff(const DateTime& dateTime1, const DateTime& dateTime2) {
    const std::int64_t difference =
        DateOf(dateTime1).ToUnixMilliseconds() - DateOf(dateTime2).ToUnixMilliseconds();
    return static_cast<int>(difference / MillisecondsPerDay);
}

DateTime TimeManager::GetStartOfDay(const DateTime& time) {
    return DateOf(time);
}

DateTime TimeManager::GetEndOfDay() {
    return GetEndOfDay(GameTime());
}

DateTime TimeManager::GetEndOfDay(const DateTime& time) {
    return DateTime{time.year, time.month, time.day, 23, 59, 59, 999};
}

void TimeManager::Init(std::function<bool()> shouldRequest) {
    _shouldRequest = std::move(shouldRequest);
}

void TimeManager::SetServiceSettings(TimeServiceSettings settings) {
    _settings = std::move(settings);
    _settingsGiven = true;
}

bool TimeManager::IsRequestPending() const {
    return _pending != nullptr && !_pending->done;
}

// With a base of 12:00:00 set at 100.0 s, a reading at 102.5 s gives 12:00:02.500. The local-time
// switch bypasses the base without changing it, so turning the switch off brings the kept time
// back.
DateTime TimeManager::InstanceGameTimeUTC() const {
    if (LocalTimeSwitch::IsOn()) {
        return DeviceClock::UtcNow();
    }
    const double elapsedSeconds = Platform::Time::RealtimeSinceStartup() - _timeSinceGotUserTime;
    return DateTime::FromUnixMilliseconds(_gameTime.ToUnixMilliseconds() + std::llround(elapsedSeconds * 1000.0));
}

void TimeManager::SetInstanceGameTimeUTC(const DateTime& value) {
    _gameTime = value;
    _timeSinceGotUserTime = Platform::Time::RealtimeSinceStartup();
}

void TimeManager::Awake() {
    // The base class runs first because the check below needs the instance to be settled. A
    // duplicate leaves before it has a client or a loop, so it sends no requests.
    MonoSingleton::Awake();
    if (instance() != this) {
        return; // a duplicate, being destroyed
    }
    if (!_settingsGiven) {
        _settings = TimeServiceSettings::Load();
    }
    _getGameTimeAPI = _settings.address;
    if (_getGameTimeAPI.empty()) {
        Platform::Log::Warning("[TimeManager] No time service address; game time follows the device clock");
        return;
    }
    // The client must exist before the loop starts, as the loop uses it without a check.
    _client = std::make_unique<Platform::HttpClient>(_settings.client);
    Platform::StartRoutine(*this, RequestLoop());
}

void TimeManager::OnDestroy() {
    // Cancels a request in flight; its answer never arrives.
    _client.reset();
    _pending.reset();
}

// One plain loop: ask, handle the answer, wait for the next turn. A connection error is asked
// again a second later while retries are left; later ones take the device clock at once. The
// waits count the machine's clock, not frames: a headless run steps frames far faster than real
// time and would otherwise ask the service many times a second.
Platform::Routine TimeManager::RequestLoop() {
    while (!LocalTimeSwitch::IsOn()) {
        // Each turn gets a fresh record, so a late answer to an earlier request cannot pass for
        // the answer to this one.
        auto pending = std::make_shared<PendingAnswer>();
        _pending = pending;
        Platform::HttpRequestOptions options;
        // The setting is in seconds and may have a fraction: 2.5 becomes 2500 ms.
        options.timeout = std::chrono::milliseconds(std::llround(_settings.requestTimeoutSeconds * 1000.0));
        options.maxBodyBytes = _settings.maxReplyBytes;
        options.onComplete = [pending](const Platform::HttpResponse& response) {
            pending->response = response;
            pending->done = true;
        };
        _client->Get(_getGameTimeAPI, std::move(options));

        std::function<bool()> answered = [pending] { return pending->done; };
        auto waitForAnswer = Platform::Tasks::WaitUntil(answered);
        co_await waitForAnswer;
        const Platform::HttpResponse response = std::move(pending->response);
        _pending.reset();

        if (response.error == Platform::HttpError::Connection) {
            // The first two connection errors raise _attempRetry from 0 to 2, each skipping the
            // long refresh wait. From the third on, the device clock becomes the new base, even
            // over a time the service gave earlier.
            if (_attempRetry < _maxRetry) {
                auto retryDelay = Platform::Tasks::DelayWallClock(_retryDelay);
                co_await retryDelay;
                auto retryTurn = WaitForShouldRequest();
                co_await retryTurn;
                ++_attempRetry;
                continue;
            }
            SetInstanceGameTimeUTC(DeviceClock::UtcNow());
        } else if (response.error == Platform::HttpError::None) {
            HandleLocalTimeResponse(response.Text());
        } else {
            // An error page is no answer: the time stays as it was.
            Platform::Log::Error("HandleLocalTimeResponse error: " + response.message);
        }

        auto refreshDelay = Platform::Tasks::DelayWallClock(_updateInterval);
        co_await refreshDelay;
        auto refreshTurn = WaitForShouldRequest();
        co_await refreshTurn;
    }
}

Platform::Tasks::WaitAwaiter TimeManager::WaitForShouldRequest() const {
    // Calling an empty std::function throws, so a missing condition is replaced by one that is
    // true. The wait works on a copy: a condition given to Init during a wait counts from the next
    // wait.
    std::function<bool()> condition = _shouldRequest ? _shouldRequest : std::function<bool()>([] { return true; });
    return Platform::Tasks::WaitUntil(std::move(condition));
}

TimeManager::TimeReply TimeManager::ReadTimeReply(std::string_view text) {
    auto parsed = Platform::JsonText::Parse(text);
    if (!parsed.ok) {
        return {std::nullopt, parsed.message};
    }
    const Platform::JsonValue& json = parsed.value;
    if (!json.is_object()) {
        return {std::nullopt, std::string("expected a JSON object, found ") + Platform::JsonText::KindName(json)};
    }
    const auto member = json.find("data");
    // Leaves both time and fault empty, so HandleLocalTimeResponse neither logs nor touches the
    // clock.
    if (member == json.end()) {
        return {};
    }
    const std::string valueText = ValueText(*member);
    const std::string_view number = Trimmed(valueText);
    double milliseconds = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), milliseconds);
    // The number must fill the whole trimmed text: "86400000" passes, while "17abc" stops after 17
    // and is refused.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return {std::nullopt, "Cannot parse data to miliseconds"};
    }
    // The clock reaches from 0001-01-01 to 9999-12-31; anything outside is no real answer.
    static const double earliest = static_cast<double>(DateTime{}.ToUnixMilliseconds());
    static const double latest =
        static_cast<double>(DateTime{9999, 12, 31, 23, 59, 59, 999}.ToUnixMilliseconds());
    // The data counts milliseconds from EpochUTC, so 86400000 means 1970-01-02 00:00 UTC.
    const double sinceEpoch = milliseconds + static_cast<double>(EpochUTC.ToUnixMilliseconds());
    // The text "nan" parses as a number and would pass both range comparisons, hence the separate
    // finite test. The range must be checked before llround, whose result is unspecified for
    // values that do not fit.
    if (!std::isfinite(milliseconds) || sinceEpoch < earliest || sinceEpoch > latest) {
        return {std::nullopt, "data " + std::string(number) + " is outside the dates the clock can hold"};
    }
    return {DateTime::FromUnixMilliseconds(std::llround(sinceEpoch)), {}};
}

// The fault is looked at first; a faulty reply is logged and the clock runs on from its present
// base.
void TimeManager::HandleLocalTimeResponse(const std::string& text) {
    TimeReply reply = ReadTimeReply(text);
    if (!reply.fault.empty()) {
        Platform::Log::Error("HandleLocalTimeResponse error: " + reply.fault);
    } else if (reply.gameTimeUTC) {
        SetInstanceGameTimeUTC(*reply.gameTimeUTC);
    }
}
