/*
 * Gives each object its own life record and number, marks the record dead on destruction so that
 * handles read none, and passes destroy requests for live objects to World.
 */
#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace Platform {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) { _life->object = this; }

// Sharing the source's life record would make handles to the source read none once the copy was
// destroyed.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    _life->alive = false;
    _life->object = nullptr;
}

void Object::Destroy(Object* object) {
    if (object != nullptr && object->IsAlive()) {
        World::Instance().QueueDestroy(object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object != nullptr && object->IsAlive()) {
        World::Instance().DestroyNow(object);
    }
}

} // namespace Platform
