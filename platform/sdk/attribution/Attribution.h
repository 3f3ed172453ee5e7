#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/attribution/FakeAttribution.h"
#include "platform/sdk/attribution/IAttribution.h"

namespace Platform::Sdk {

// The attribution kit in use.
class Attribution : public KitSlot<IAttribution, FakeAttribution> {};

} // namespace Platform::Sdk
