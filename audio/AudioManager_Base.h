#pragma once

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace Tovrik::AudioManager {

// The long-lived scene component that starts the audio framework. This build's manager has
// nothing to set up yet: DoInit completes at once.
class AudioManager_Base : public Platform::Component {
public:
    virtual Platform::Task<void> DoInit() { co_return; }
};

} // namespace Tovrik::AudioManager
