/*
 * Runs the start-up of the services under one scene object. DoInit gathers and sorts them, marks
 * the waits that could never end, starts every load and only then awaits them in turn, so a
 * service may wait for one that comes later in the order. The marking needs the finished list and
 * must precede the loads, which read the marks. Results reach the owner through the two events,
 * while GetProgress reads the same list at any time.
 */
#include "foundation/services/GameInitializer.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"

namespace Tovrik::GameInitializer {

namespace {
std::string Label(const GameServicesBase& service) {
    return service.serviceName().empty() ? service.GetGameObject().Path() : service.serviceName();
}
} // namespace

void GameInitializer::CollectServices() {
    _servicesList.clear();
    for (GameServicesBase* service : GetGameObject().GetComponentsInChildren<GameServicesBase>(false)) {
        _servicesList.emplace_back(service);
    }
    // Needs the stable sort: std::sort could swap services of equal order and lose their hierarchy
    // order.
    std::stable_sort(_servicesList.begin(), _servicesList.end(),
                     [](const Platform::Ref<GameServicesBase>& a, const Platform::Ref<GameServicesBase>& b) {
                         return a->order() < b->order();
                     });
}

void GameInitializer::CheckWaitLists() {
    for (const auto& service : _servicesList) {
        // Marks from an earlier run are cleared, since a service missing then may be active now.
        service->_skippedWaits.clear();
        for (const auto& wanted : service->waitForServices()) {
            if (wanted == nullptr) {
                continue; // the service's own wait logs a missing entry
            }
            bool listed =
                std::any_of(_servicesList.begin(), _servicesList.end(),
                            [&](const Platform::Ref<GameServicesBase>& other) { return other == wanted; });
            if (!listed) {
                Platform::Log::Warning("[GameInitializer] " + Label(*service) + " waits for " +
                                       Label(*wanted) + ", which is not an active service under " +
                                       GetGameObject().Path() + "; not waiting for it");
                service->_skippedWaits.push_back(wanted.Get());
            }
        }
    }
}

Platform::Task<void> GameInitializer::DoInit() {
    // Cancelling comes before the list is rebuilt, so the old run stops at its next check and
    // leaves the new run's state alone.
    if (_initCTS) {
        _initCTS->Cancel();
    }
    // The run also ends with this object, so no wait resumes into a destroyed initializer.
    _initCTS =
        Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(*this)});
    Platform::CancellationToken token = _initCTS->Token();
    Platform::Ref<GameInitializer> self(this);
    _isInitialized = false;

    CollectServices();
    CheckWaitLists();

    auto onSuccess = [self](const std::string& serviceName) {
        if (self != nullptr) {
            self->OnServicesInitSuccess.Invoke(serviceName);
        }
    };
    auto onError = [self](const std::string& serviceName, const std::string& error) {
        if (self != nullptr) {
            self->OnServicesInitError.Invoke(serviceName, error);
        }
    };

    struct Load {
        std::string serviceName; // kept for the report when the service is gone by then
        std::string label;
        Platform::Task<void> task;
    };
    std::vector<Load> loads;
    // Copied: a service's synchronous start may run code that starts another run.
    std::vector<Platform::Ref<GameServicesBase>> services = _servicesList;
    for (const auto& service : services) {
        if (service == nullptr || service->isInitialized()) {
            continue;
        }
        Load load{service->serviceName(), Label(*service), {}};
        // Passing false for force leaves a service that is already initialised as it is.
        load.task = service->DoLoadService(onSuccess, onError, token, false);
        loads.push_back(std::move(load));
    }

    for (Load& load : loads) {
        // Settled yields the outcome as a status, so one failed load does not end the loop for the
        // others.
        auto settled = load.task.Settled();
        Platform::TaskStatus status = co_await settled;
        // During the wait this object may have been destroyed or another run started. The handle
        // and token are locals, so they can be checked before any member is touched.
        if (self == nullptr || token.IsCancellationRequested()) {
            co_await Platform::Tasks::EndCancelled();
        }
        if (status == Platform::TaskStatus::Cancelled) {
            // Its object went away mid-load; it will never report, and nothing waits on it now.
            Platform::Log::Warning("[GameInitializer] " + load.label + " stopped before it was initialised");
        } else if (status == Platform::TaskStatus::Faulted) {
            std::string error = load.task.ErrorMessage();
            Platform::Log::Error("[GameInitializer] " + load.label + " failed: " + error);
            OnServicesInitError.Invoke(load.serviceName, error);
        }
    }
    _isInitialized = true;
}

// Services that are gone count in neither the sum nor the divisor: 1, 0.5 and 0 give 0.5, and if
// the last one is destroyed, 0.75.
float GameInitializer::GetProgress() const {
    float sum = 0;
    int count = 0;
    for (const auto& service : _servicesList) {
        if (service != nullptr) {
            sum += service->GetProgress();
            ++count;
        }
    }
    return count == 0 ? 1.0f : sum / static_cast<float>(count);
}

// Does nothing without a current source, so it can be called repeatedly. isInitialized keeps its
// value.
void GameInitializer::DoCancel() {
    if (_initCTS) {
        _initCTS->Cancel();
        _initCTS->Dispose();
        _initCTS.reset();
    }
}

} // namespace Tovrik::GameInitializer
