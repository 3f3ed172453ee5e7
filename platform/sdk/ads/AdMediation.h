#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/ads/FakeAdMediation.h"
#include "platform/sdk/ads/IAdMediation.h"

namespace Platform::Sdk {

// The advertising mediation kit in use.
class AdMediation : public KitSlot<IAdMediation, FakeAdMediation> {};

} // namespace Platform::Sdk
