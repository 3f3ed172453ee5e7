#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/ads/FakeAdQuality.h"
#include "platform/sdk/ads/IAdQuality.h"

namespace Platform::Sdk {

// The advertising mediation's ad-quality companion in use.
class AdQuality : public KitSlot<IAdQuality, FakeAdQuality> {};

} // namespace Platform::Sdk
