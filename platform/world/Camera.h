#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/world/Geometry.h"

namespace Platform {

// What a camera does to the picture before it draws.
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// A view into the world from its object's node: it looks along the node's forward axis with the
// node's up as up (scale is ignored). Screen points are pixels with the origin at the bottom
// left, over the whole screen; the aspect follows the screen size.
class Camera : public CloneableComponent<Camera> {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height of the view in world units, for an orthographic camera.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Vertical field of view in degrees, for a perspective camera.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    // Screen width over height (1 while the screen has no height).
    float Aspect() const;

    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // The scene marks one camera as its main camera (the one that sees the board).
    bool IsMain() const { return _isMain; }
    void SetIsMain(bool isMain) { _isMain = isMain; }

    // x and y in screen pixels; z is the distance in front of the camera along its forward axis
    // (negative behind a camera, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse: a screen point (z = distance in front of the camera) back to the world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near plane through a screen point into the world.
    Ray ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera of an active object that is marked main, or none.
    static Camera* Main();
    // Enabled cameras of active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras() { return _enabledCameras; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at one unit in front (perspective) or overall (orthographic).
    Vector2 HalfExtents() const;
    void Unlist();

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    bool _isMain = false;

    static inline std::vector<Camera*> _enabledCameras;
};

} // namespace Platform
