#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// Draws a named sprite (a description under content/) flat at its object's node. Renderers with
// a higher sorting order draw over lower ones; the enabled flag hides it.
class SpriteRenderer : public CloneableComponent<SpriteRenderer> {
public:
    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    std::string _spriteName;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
};

} // namespace Platform
