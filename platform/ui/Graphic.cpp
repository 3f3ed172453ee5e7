/*
 * Hands out the RectTransform of a graphic's object, adding one first if missing, so the reference
 * is always valid.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

RectTransform& Graphic::GetRectTransform() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = GetGameObject().AddComponent<RectTransform>();
    }
    return *rect;
}

} // namespace Platform
