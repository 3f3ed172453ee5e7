/*
 * Gives a desktop install a lasting random id and turns attribution calls into entries of the
 * events log. The id is settled on first need: from memory, else from the id file, else newly made
 * and written there. InitSDK only stores the handlers, so it has to come before StartSDK, which
 * settles the id first because that decides whether the install counts as new. Events and revenue
 * reports both become EventParameters and leave through Append.
 */
#include "platform/sdk/attribution/DesktopAttribution.h"

#include <cstdio>
#include <random>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/TextValue.h"

namespace Platform::Sdk {
namespace {

// 32 random hexadecimal digits in the 8-4-4-4-12 grouping.
std::string NewInstallId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The dash goes in before digits 8, 12, 16 and 20, counted without dashes. In the finished
        // text they stand at 8, 13, 18 and 23, since each earlier dash shifts the next by one.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            id += '-';
        }
        id += "0123456789abcdef"[random() % 16];
    }
    return id;
}

// Accepts exactly the shape NewInstallId makes: 32 digits plus 4 dashes is 36 characters, and
// letters must be lower case. If one of the two functions changes, the other must follow, or
// stored ids are rejected and replaced.
bool IsInstallId(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

} // namespace

DesktopAttribution::DesktopAttribution(std::shared_ptr<DesktopEventLog> log, std::filesystem::path idFile)
    : _log(std::move(log)), _idFile(std::move(idFile)) {}

void DesktopAttribution::InitSDK(const std::string& /*devKey*/, const std::string& /*appId*/,
                                 std::optional<AttributionConversionHandlers> conversionHandlers) {
    _handlers = std::move(conversionHandlers);
}

void DesktopAttribution::StartSDK() {
    // Only the success handler is ever called here, so without it there is nothing to report and
    // no id is made yet.
    if (!_handlers || !_handlers->onConversionDataSuccess) {
        return;
    }
    // Called for its side effect: it sets _isNewInstall, which the next statement reads. Without
    // it a first run would report is_first_launch as false.
    GetDeviceId();
    const std::string data = std::string("{\"status\":\"organic\",\"is_first_launch\":") +
                             (_isNewInstall ? "true" : "false") + "}";
    _delivery.Post([handler = _handlers->onConversionDataSuccess, data] { handler(data); });
}

// The first call reads or creates the id; later calls return the one in memory, so the id cannot
// change during a run.
std::string DesktopAttribution::GetDeviceId() {
    if (!_deviceId.empty()) {
        return _deviceId;
    }
    ValueResult<std::string> stored = Files::ReadText(_idFile);
    // The view points into stored.value, so stored must live until the id is copied out. Trimming
    // lets a file that ends in a line break still count.
    const std::string_view text = stored.ok ? TextValue::Trim(stored.value) : std::string_view();
    if (IsInstallId(text)) {
        _deviceId = std::string(text);
        return _deviceId;
    }
    // A file that could not be read takes the new-id path without this message; only content that
    // was read and rejected is reported.
    if (stored.ok) {
        Log::Error("[Attribution] " + _idFile.string() + " holds no install id; a new one replaces it");
    }
    _deviceId = NewInstallId();
    _isNewInstall = true;
    // A failed write does not fail the call: the id stays in _deviceId for this run.
    if (Result written = Files::WriteAtomic(_idFile, _deviceId); !written) {
        Log::Error("[Attribution] The install id is kept for this run only: " + written.message);
    }
    return _deviceId;
}

Result DesktopAttribution::Append(const std::string& name, const EventParameters& parameters) {
    // Debug mode adds the event's name, without its parameters, to the program log; the events log
    // gets the event either way.
    if (_isDebug) {
        Log::Info("[Attribution] " + name);
    }
    return _log->Append(Destination, name, parameters);
}

Result DesktopAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    EventParameters parameters;
    for (const auto& [key, value] : values) {
        parameters.push_back({key, value});
    }
    return Append(name, parameters);
}

Result DesktopAttribution::LogAdRevenue(const AdRevenueReport& report) {
    EventParameters parameters{
        {"monetization_network", report.monetizationNetwork},
        {"mediation_network", std::string(AdRevenueMediationNetworkName(report.mediationNetwork))},
        {"currency", report.currency},
        {"revenue", report.revenue},
    };
    // The extra values follow the four fixed fields, in the order the report holds them.
    for (const auto& [key, value] : report.additionalParameters) {
        parameters.push_back({key, value});
    }
    return Append(RevenueEventName, parameters);
}

void DesktopAttribution::WriteLog(const std::string& tag, const std::string& text) {
    Log::Info("[Attribution] " + tag + ": " + text);
}

} // namespace Platform::Sdk
