/*
 * Logs the tapped object's name, then raises the tap event for the bound owners.
 */
#include "gameplay/items/MapItemClickHandler.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void MapItemClickHandler::OnMouseUpAsButton() {
    Platform::Log::Info("[MapItemClickHandler] OnMouseUpAsButton | " + GetGameObject().Name());
    OnMouseUpAsButtonEvent.Invoke();
}
