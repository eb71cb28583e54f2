#pragma once
// A camera: what part of the world is seen and where on the screen (or on a
// render texture) it goes. Headless only captures draw (SoftwareRaster), and
// the conversions between world, viewport and screen space are exact, so
// touch handling and world-space labels work as on a device.
//
// Conventions, as the game's engine has them: the camera looks down its
// object's +z; viewport space runs 0..1 from the bottom left of the camera's
// rect, screen space is pixels from the bottom left of the screen (or of the
// target texture), and the z of a viewport or screen point is the distance in
// world units in front of the camera. Camera space is right-handed and looks
// down -z (worldToCameraMatrix flips z); the projection is OpenGL style. The
// object's scale does not enter the view.
//
// Camera::main() is the first camera, in creation order, that is enabled, on
// an active object and tagged "MainCamera".

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/media/RenderTexture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Color = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  static Camera* main();
  // Enabled cameras on active objects of this thread, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the height of the view in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Vertical, in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  // Width over height of the pixel rect unless set (1 for a rect of no
  // height); ResetAspect goes back to following the rect.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectSet_ = false; }

  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  int32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

  // The normalized rect on the target; the part outside 0..1 is cut off
  // when it becomes pixels.
  Rect rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  Rect pixelRect() const;
  void SetPixelRect(const Rect& pixels);
  int pixelWidth() const;
  int pixelHeight() const;

  // Null draws to the screen. The camera does not keep the texture alive.
  RenderTexture* targetTexture() const { return targetTexture_.Get(); }
  void SetTargetTexture(RenderTexture* texture) { targetTexture_ = texture; }

  // Counts the renders asked for; into a target texture the software
  // rasterizer draws what the camera sees (to the screen nothing is kept:
  // a capture draws the screen when it reads it).
  void Render();
  int renderCount() const { return renderCount_; }

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  // From the near plane through the point; the direction is normalized.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

 private:
  // Width and height of what the camera draws into.
  void TargetSize(float& width, float& height) const;
  // The camera-space points on the near and far planes under a viewport point.
  void Unproject(const Vector3& viewport, Vector3& nearPoint, Vector3& farPoint) const;

  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  float depth_ = 0.0f;
  int32_t cullingMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  Ref<RenderTexture> targetTexture_;
  int renderCount_ = 0;
};

}  // namespace engine
