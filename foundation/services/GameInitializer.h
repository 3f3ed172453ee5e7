#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/services/GameServicesBase.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Tovrik::GameInitializer {

// Brings up the module services found under its scene object. A run starts every active service
// that is not initialised yet, in ascending order (equal orders in hierarchy order), each running
// on its own up to its first wait; it completes once every started service has finished,
// successfully or with a reported error, so start-up always goes on.
//
//   initializer->DoInit().Forget("GameInitializer.DoInit");
//   ... each end of frame: progress = initializer->GetProgress(), done = initializer->isInitialized()
class GameInitializer : public Platform::Component {
public:
    Platform::Event<const std::string&> OnServicesInitSuccess;
    Platform::Event<const std::string&, const std::string&> OnServicesInitError;

    // Starts a run; a run still going is cancelled first (its services' waits end).
    Platform::Task<void> DoInit();
    // The mean progress of the listed services; 1 before the first run or with none listed.
    float GetProgress() const;
    // Cancels the current run and lets go of its cancellation source.
    void DoCancel();

    // True once every service started by the last run has finished.
    bool isInitialized() const { return _isInitialized; }
    // The services of the last run, sorted; empty before the first run.
    const std::vector<Platform::Ref<GameServicesBase>>& servicesList() const { return _servicesList; }

private:
    void CollectServices();
    // Wait-list entries this run never starts would hold their service up for good: they are
    // logged and the service skips them.
    void CheckWaitLists();

    std::vector<Platform::Ref<GameServicesBase>> _servicesList;
    bool _isInitialized = false;
    std::optional<Platform::CancellationTokenSource> _initCTS;
};

} // namespace Tovrik::GameInitializer
