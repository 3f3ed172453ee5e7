#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/store/FakeStore.h"
#include "platform/sdk/store/IStore.h"

namespace Platform::Sdk {

// The store kit in use.
class Store : public KitSlot<IStore, FakeStore> {};

} // namespace Platform::Sdk
