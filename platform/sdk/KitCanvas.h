#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Platform

// What the desktop kits put on screen (a store's dialog) is made of the interface toolkit's own
// pieces, on a canvas of its own above the game's screens, laid out for the 1080 x 2340 portrait
// reference as the game's screens are, so the window and headless screenshots draw it alike.
namespace Platform::Sdk::KitCanvas {

// A root object with a canvas at that sorting order that survives scene loads.
GameObject& MakeRoot(const char* name, int sortingOrder);
// A rectangle whose anchors and pivot sit at `pin` of its parent, at `position` from there.
RectTransform* Rect(const std::string& name, GameObject& parent, Vector2 pin, Vector2 position, Vector2 size);
// A rectangle covering its parent.
RectTransform* Stretch(const std::string& name, GameObject& parent);
// A picture (a sprite name of content/sprites, or none for a plain colour) that lets taps through.
Image* Picture(RectTransform* rect, const std::string& sprite, Color color = Color::White());
Text* Label(RectTransform* rect, float fontSize, std::string text, Color color, bool bold = false);
// Makes the picture a button face that takes taps.
Button* Tappable(Image* face, std::function<void()> onClick);

} // namespace Platform::Sdk::KitCanvas
