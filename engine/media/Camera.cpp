/*
 * Keeps a list of the thread's cameras and converts points between world, viewport and screen
 * space. The constructor and destructor maintain the list, so a camera has to be destroyed on the
 * thread that made it; the static lookups filter it on each call. World conversions go through
 * camera space and the projection, while screen conversions are viewport conversions with
 * pixelRect applied. Matrices and pixel rects are computed anew on each call, so a moved object, a
 * resized screen or another target shows up at once.
 */
#include "engine/media/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/io/Screen.h"
#include "engine/math/Convert.h"
#include "engine/math/Mathf.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/ThreadKeep.h"

namespace engine {
namespace {

// The cameras of this thread's runtime, which renders them every frame;
// never destroyed, as a camera may go during the process's teardown.
std::vector<Camera*>& Registry() {
  thread_local auto* cameras = ThreadKeep::Keep(new std::vector<Camera*>());
  return *cameras;
}

bool Active(const Camera* camera) {
  // A camera is listed from its constructor on, possibly before it has an object, so the null test
  // has to come first.
  return camera->gameObject() != nullptr && camera->enabled() && camera->gameObject()->activeInHierarchy();
}

// Keeps the resulting w, which the caller needs for the perspective divide.
Vector4 Multiply(const Matrix4x4& m, const Vector4& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

}  // namespace

// Appending keeps creation order, which decides the camera main() picks.
Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::main() {
  for (Camera* camera : Registry()) {
    if (Active(camera) && camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : Registry()) {
    if (Active(camera)) out.push_back(camera);
  }
  return out;
}

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  aspect_ = aspect;
  aspectSet_ = true;
}

void Camera::Render() {
  // Counted before the target is looked at, so renders to the screen count too.
  ++renderCount_;
  RenderTexture* target = targetTexture_.Get();
  if (target == nullptr) return;
  RasterImage image;
  image.width = target->width();
  image.height = target->height();
  // The pixels are moved out and back to avoid copying the image. Until the move back, the
  // target's own buffer must not be relied on.
  image.pixels = std::move(target->pixels());
  SoftwareRaster::DrawCamera(*this, image);
  target->pixels() = std::move(image.pixels);
}

void Camera::TargetSize(float& width, float& height) const {
  if (const RenderTexture* target = targetTexture_.Get()) {
    width = static_cast<float>(target->width());
    height = static_cast<float>(target->height());
  } else {
    width = static_cast<float>(Screen::width());
    height = static_cast<float>(Screen::height());
  }
}

Rect Camera::pixelRect() const {
  float w = 0.0f, h = 0.0f;
  TargetSize(w, h);
  // The edges are clamped, not the size: x -0.25 with width 0.5 becomes 0..0.25, which is 250
  // pixels on a target 1000 wide. The max below turns a negative extent into an empty rect.
  const float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
  const float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

void Camera::SetPixelRect(const Rect& pixels) {
  float w = 0.0f, h = 0.0f;
  TargetSize(w, h);
  // Without a target area there is nothing to divide by; the old rect stays.
  if (w <= 0.0f || h <= 0.0f) return;
  rect_ = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::pixelWidth() const { return SaturateToInt32(std::nearbyint(pixelRect().width)); }

int Camera::pixelHeight() const { return SaturateToInt32(std::nearbyint(pixelRect().height)); }

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    // The size is half the height, so the half width is size * aspect: 5 at aspect 2 shows 20 by
    // 10 units.
    const float s = orthographicSize_;
    return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane_, farClipPlane_);
  }
  return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale in place of the object's own, so that scaling the object does not distort the view.
  const Matrix4x4 worldToLocal = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
  // The flip is applied last, in camera space: a point 5 units ahead has local z 5 and ends at -5.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * worldToLocal;
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = Multiply(projectionMatrix(), Vector4(view.x, view.y, view.z, 1.0f));
  // A point on the camera's own plane has no projection; it reads as the
  // centre rather than as infinities.
  const float w = clip.w != 0.0f ? clip.w : 1.0f;
  // Maps -1..1 to 0..1 and returns the distance ahead, not the projected depth; points behind the
  // camera get a negative z.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

void Camera::Unproject(const Vector3& viewport, Vector3& nearPoint, Vector3& farPoint) const {
  const Matrix4x4 inverse = projectionMatrix().inverse();
  const float x = viewport.x * 2.0f - 1.0f;
  const float y = viewport.y * 2.0f - 1.0f;
  // Depths -1 and 1 are the near and far planes in OpenGL clip space.
  nearPoint = inverse.MultiplyPoint({x, y, -1.0f});
  farPoint = inverse.MultiplyPoint({x, y, 1.0f});
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Vector3 nearPoint, farPoint;
  Unproject(viewport, nearPoint, farPoint);
  // Along the line through both, at the asked depth (camera space looks down -z).
  const float span = farPoint.z - nearPoint.z;
  // Camera-space z is minus the distance. With planes at 1 and 11, a depth of 6 gives (-6 + 1) /
  // -10 = 0.5. The interpolation is unclamped, so depths outside the planes work too.
  const float t = span != 0.0f ? (-viewport.z - nearPoint.z) / span : 0.0f;
  const Vector3 view = Vector3::LerpUnclamped(nearPoint, farPoint, t);
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint, farPoint;
  Unproject(viewport, nearPoint, farPoint);
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  const Vector3 origin = toWorld.MultiplyPoint3x4(nearPoint);
  // Taking the direction between the two planes serves both projections: orthographic rays come
  // out parallel, perspective ones spread.
  return Ray(origin, toWorld.MultiplyPoint3x4(farPoint) - origin);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  // An empty rect has no inverse mapping; the coordinate reads as 0 to avoid a division by zero.
  const float x = r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f;
  const float y = r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f;
  return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// The z of the screen point has no effect, as Unproject reads only x and y.
Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
