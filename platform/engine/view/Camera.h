#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Looks along its transform's forward, with its up as the screen's up, onto the whole screen in use
// (engine::Screen): the aspect is the screen's width over its height.
//
// Screen points are in pixels with the origin at the screen's bottom-left corner, x to the right and y up; the
// top-right corner is (Screen::Width(), Screen::Height()) and the centre (Width() / 2, Height() / 2). Their z is
// the distance in front of the camera, in world units along its forward. With no screen in use the screen's
// reads throw InvalidOperationError; a screen of zero size maps every point to its centre.
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera tagged "MainCamera" on an active object of the current engine's scene, or null.
    static Camera* Current();

    // The ray from the near plane through the screen point (its z is ignored); the direction is unit length.
    Ray RayThrough(Vector3 screenPixel) const;
    // The screen point of a world point; a point behind the camera gets a negative z (and mirrored x and y). A
    // point in the camera's own plane is taken as a hair in front of it.
    Vector3 ToScreenPoint(Vector3 world) const;
    // The world point at distance z in front of the camera under the screen point: ToScreenPoint undone.
    Vector3 FromScreenPoint(Vector3 screenPixel) const;

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Perspective: the vertical field of view in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Orthographic: half the height of the view in world units.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height; 1 for a screen of zero size.
    float aspect() const;

    static void Register(engine::TypeRegistry& types);

private:
    // Half the view's width and height: at distance 1 for a perspective camera, in world units for an
    // orthographic one.
    Vector2 HalfExtent() const;

    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
};

}  // namespace engine
