#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in its rectangle, tinted by the colour. A Filled image shows only the share
// FillAmount of it (a progress bar), growing from FillOrigin (0: left or bottom, 1: right or top
// for the straight methods; the starting corner or edge for the radial ones).
class Image : public CloneableComponent<Image, Graphic> {
public:
    // The sprite's name among the content's sprites; empty draws a plain rectangle.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1; a value that is not a number leaves the amount as it was.
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _preserveAspect = false;
};

} // namespace Platform
