#include "foundation/services/GameServicesBase.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"

namespace Tovrik::GameInitializer {

namespace {
// The name a log line gives a service: its own, or its scene path when it has none.
std::string Label(const GameServicesBase& service) {
    return service.serviceName().empty() ? service.GetGameObject().Path() : service.serviceName();
}
} // namespace

Platform::Task<void> GameServicesBase::DoLoadService(SuccessCallback onServicesInitSuccess,
                                                     ErrorCallback onServicesInitError,
                                                     Platform::CancellationToken cancelToken, bool force) {
    if (_isInitialized && !force) {
        co_return;
    }
    _onServicesInitSuccess = std::move(onServicesInitSuccess);
    _onServicesInitError = std::move(onServicesInitError);
    _isInitialized = false;
    _hasInitError = false;

    // The load's waits end with the run and with this service, so a destroyed service is never
    // resumed.
    Platform::CancellationTokenSource loadSource = Platform::CancellationTokenSource::CreateLinked(
        {cancelToken, Platform::CancellationToken::FromObject(*this)});
    Platform::CancellationToken loadToken = loadSource.Token();

    // A failure inside the service's own steps ends here as a reported error rather than
    // travelling up into the start-up sequence. A cancellation still ends the load as cancelled.
    std::string failure;
    bool failed = false;
    try {
        co_await TaskLoadService(loadToken);
    } catch (const std::exception& error) {
        failure = error.what();
        failed = true;
    } catch (...) {
        failure = "unknown error";
        failed = true;
    }
    if (failed) {
        co_await OnError(loadToken, std::move(failure));
    }
}

Platform::Task<void> GameServicesBase::TaskLoadService(Platform::CancellationToken cancelToken) {
    co_await TaskWaitServicesInited(cancelToken, _waitForServices);
    co_await TaskInit(cancelToken);
    co_await OnSuccess(cancelToken);
}

bool GameServicesBase::IsSkippedWait(const GameServicesBase* service) const {
    return std::find(_skippedWaits.begin(), _skippedWaits.end(), service) != _skippedWaits.end();
}

Platform::Task<void>
GameServicesBase::TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                                         std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
    std::vector<Platform::Ref<GameServicesBase>> waits;
    for (const auto& service : waitForServices) {
        if (service == nullptr) {
            Platform::Log::Warning("[GameServicesBase] " + Label(*this) +
                                   " waits for a service that does not exist; not waiting for it");
            continue;
        }
        if (!IsSkippedWait(service.Get())) {
            waits.push_back(service);
        }
    }
    if (waits.empty()) {
        co_return;
    }
    // A service destroyed meanwhile will never report, so it no longer holds this one up.
    // (Condition and wait are named locals: temporaries inside a co_await expression are not
    // destroyed reliably by every compiler we build with.)
    std::function<bool()> allFinished = [waits] {
        return std::all_of(waits.begin(), waits.end(), [](const Platform::Ref<GameServicesBase>& service) {
            return service == nullptr || service->isFinished();
        });
    };
    auto wait = Platform::Tasks::WaitUntil(std::move(allFinished), cancelToken);
    co_await wait;
    for (const auto& service : waits) {
        if (service != nullptr && service->hasInitError()) {
            Platform::Log::Warning("[GameServicesBase] " + Label(*this) + " goes on without " +
                                   Label(*service) + ", which failed to initialise");
        }
    }
}

Platform::Task<void> GameServicesBase::OnSuccess(Platform::CancellationToken cancelToken) {
    co_await Platform::Tasks::EndOfFrame(cancelToken);
    _isInitialized = true;
    if (_onServicesInitSuccess) {
        _onServicesInitSuccess(_serviceName);
    }
}

Platform::Task<void> GameServicesBase::OnError(Platform::CancellationToken cancelToken,
                                               std::string errorMessage) {
    co_await Platform::Tasks::EndOfFrame(cancelToken);
    _isInitialized = false;
    _hasInitError = true;
    Platform::Log::Error("[GameServicesBase] " + Label(*this) + " | OnError: " + errorMessage);
    if (_onServicesInitError) {
        _onServicesInitError(_serviceName, errorMessage);
    }
}

} // namespace Tovrik::GameInitializer
