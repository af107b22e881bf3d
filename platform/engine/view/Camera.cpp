/*
 * Converts between world points and screen pixels, and finds the main camera. Both directions go
 * through the camera's local space: FromScreenPoint multiplies by HalfExtent and ToScreenPoint
 * divides by it, so the two must be changed together. RayThrough builds on FromScreenPoint. The
 * screen size is read again on each call, so a new size takes effect at once.
 */
#include "platform/engine/view/Camera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Screen.h"

namespace engine {

namespace {

// A point in the camera's plane has no projection; this keeps the division defined and the sign forward.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::Current() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) {
        return nullptr;
    }
    // The first match wins, so with two enabled tagged cameras the order of FindAll decides.
    for (Camera* camera : engine->world().FindAll<Camera>()) {
        if (camera->IsEnabled() && camera->sceneObject().HasTag(MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::Width();
}
int Camera::pixelHeight() const {
    return Screen::Height();
}

float Camera::aspect() const {
    const int width = pixelWidth();
    const int height = pixelHeight();
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

// With a field of view of 60 degrees, tan(30 degrees) is about 0.577; on a 1920 by 1080 screen the
// half width is then about 1.026.
Vector2 Camera::HalfExtent() const {
    const float halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * math::kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Ray Camera::RayThrough(Vector3 screenPixel) const {
    screenPixel.z = _nearClipPlane;
    const Vector3 onNearPlane = FromScreenPoint(screenPixel);
    if (_orthographic) {
        return {onNearPlane, transform().forward().Normalized()};
    }
    return {onNearPlane, (onNearPlane - transform().position()).Normalized()};
}

Vector3 Camera::FromScreenPoint(Vector3 screenPixel) const {
    const int width = pixelWidth();
    const int height = pixelHeight();
    // -1 .. 1 across the screen, 0 at its centre.
    Vector2 view{};
    if (width > 0 && height > 0) {
        // On a screen 1920 pixels wide, x = 1440 gives 2 * 1440 / 1920 - 1 = 0.5, halfway from the
        // centre to the right edge.
        view = {2 * screenPixel.x / static_cast<float>(width) - 1, 2 * screenPixel.y / static_cast<float>(height) - 1};
    }
    const Vector2 half = HalfExtent();
    const float depth = screenPixel.z;
    // A perspective view widens with distance, an orthographic one does not.
    const float scale = _orthographic ? 1.0f : depth;
    const Vector3 local{view.x * half.x * scale, view.y * half.y * scale, depth};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ToScreenPoint(Vector3 world) const {
    // Undoes FromScreenPoint in reverse: first the camera's position, then its rotation.
    const Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    const Vector2 half = HalfExtent();
    float scale = 1;
    if (!_orthographic) {
        // Only the divisor is replaced; the returned z stays the true depth.
        scale = std::abs(local.z) < kMinDepth ? kMinDepth : local.z;
    }
    const float viewX = local.x / (half.x * scale);
    const float viewY = local.y / (half.y * scale);
    return {(viewX + 1) * 0.5f * static_cast<float>(pixelWidth()),
            (viewY + 1) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

void Camera::Register(engine::TypeRegistry& types) {
    types.Register<Camera>("Camera")
        .Field("_orthographic", &Camera::_orthographic)
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_nearClipPlane", &Camera::_nearClipPlane)
        .Field("_farClipPlane", &Camera::_farClipPlane);
}

}  // namespace engine
