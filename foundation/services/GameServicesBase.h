#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Tovrik::GameInitializer {

class GameInitializer;

// A module service brought up at start-up by a GameInitializer: it waits for the services in its
// wait list, runs its own initialisation (TaskInit) and reports success one end of frame later.
// A failed initialisation is reported through OnError instead and counts as finished, so neither
// the start-up nor the services waiting for this one are held up by it.
//
// Every wait of an override should take the cancellation token it is given: the token ends with
// the run, and with this service's scene object, so nothing resumes into a destroyed service.
class GameServicesBase : public Platform::Component {
public:
    using SuccessCallback = std::function<void(const std::string& serviceName)>;
    using ErrorCallback = std::function<void(const std::string& serviceName, const std::string& error)>;

    static constexpr int DefaultOrder = 99999;

    // 0 to 1.
    virtual float GetProgress() const = 0;

    // Runs the whole load unless the service is initialised already (and force is off).
    virtual Platform::Task<void> DoLoadService(SuccessCallback onServicesInitSuccess,
                                               ErrorCallback onServicesInitError,
                                               Platform::CancellationToken cancelToken, bool force = false);

    const std::string& serviceName() const { return _serviceName; }
    int order() const { return _order; }
    const std::vector<Platform::Ref<GameServicesBase>>& waitForServices() const { return _waitForServices; }
    bool isInitialized() const { return _isInitialized; }
    // The last load ended in OnError; cleared when a load starts again.
    bool hasInitError() const { return _hasInitError; }
    // Initialised, or failed: nothing more will come of the last load.
    bool isFinished() const { return _isInitialized || _hasInitError; }

    // Scene settings, set by the scene builder.
    void SetServiceName(std::string serviceName) { _serviceName = std::move(serviceName); }
    void SetOrder(int order) { _order = order; }
    void SetWaitForServices(std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
        _waitForServices = std::move(waitForServices);
    }

protected:
    GameServicesBase() = default;

    virtual Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken);
    // The service's own initialisation.
    virtual Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) = 0;
    // Completes once every listed service is initialised (or has failed), checking once in every
    // frame's update phase. Entries that are none, or that the running initializer will never
    // start, are logged and skipped.
    virtual Platform::Task<void>
    TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                           std::vector<Platform::Ref<GameServicesBase>> waitForServices);
    // Waits for the end of the frame, then marks the service initialised and reports success.
    virtual Platform::Task<void> OnSuccess(Platform::CancellationToken cancelToken);
    // Waits for the end of the frame, then logs and reports the error; the service stays
    // uninitialised and counts as finished.
    virtual Platform::Task<void> OnError(Platform::CancellationToken cancelToken, std::string errorMessage);

    // For services that mark themselves initialised inside TaskInit.
    void MarkInitialized() { _isInitialized = true; }

private:
    friend class GameInitializer;

    bool IsSkippedWait(const GameServicesBase* service) const;

    std::string _serviceName;
    int _order = DefaultOrder;
    std::vector<Platform::Ref<GameServicesBase>> _waitForServices;
    bool _isInitialized = false;
    SuccessCallback _onServicesInitSuccess;
    ErrorCallback _onServicesInitError;

    bool _hasInitError = false;
    // Listed services the running initializer does not start (set by it for its run; already
    // logged there), so waiting for them would never end.
    std::vector<const GameServicesBase*> _skippedWaits;
};

} // namespace Tovrik::GameInitializer
