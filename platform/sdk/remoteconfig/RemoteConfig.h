#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/remoteconfig/FakeRemoteConfig.h"
#include "platform/sdk/remoteconfig/IRemoteConfig.h"

namespace Platform::Sdk {

// The remote-configuration kit in use.
class RemoteConfig : public KitSlot<IRemoteConfig, FakeRemoteConfig> {};

} // namespace Platform::Sdk
