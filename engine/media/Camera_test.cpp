/*
 * Checks the camera's conversions by round trips and against projections worked out by hand, then
 * the choice of the main camera and the pixel rect. The expected numbers rest on a 1136 x 640
 * screen at the start of a test, whose centre is (568, 320). Tests that loop over both projections
 * put the kind into the failure message, since the assertions are shared.
 */
#include "engine/media/Camera.h"

#include <gtest/gtest.h>

#include "engine/io/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/media/RenderingTestFixture_test.h"

namespace engine {
namespace {

using CameraTest = RenderingTest;

// Positions are compared to a tolerance that fits float projections at the
// distances used here.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

Camera* MakeCamera(const std::string& name, bool orthographic) {
  GameObject* go = GameObject::Create(name);
  // Off the origin and turned about two axes, so that a swapped axis or a wrong order of rotation
  // and translation shows up in the results.
  go->transform()->SetPosition({1, 2, -10});
  go->transform()->SetRotation(Quaternion::Euler(20, -30, 0));
  auto* camera = go->AddComponent<Camera>();
  camera->SetOrthographic(orthographic);
  return camera;
}

TEST_F(CameraTest, WorldViewportAndScreenRoundTrips) {
  for (bool orthographic : {true, false}) {
    const std::string kind = orthographic ? "orthographic" : "perspective";
    Camera* camera = MakeCamera(kind, orthographic);
    camera->SetRect({0.25f, 0.0f, 0.5f, 1.0f});  // half the screen: aspect 568 / 640
    const Transform* t = camera->transform();
    // Two points are set by their depth in front of the camera, 7 and 40, and the third is the
    // world's origin, so the round trips cover near, far and arbitrary places.
    for (const Vector3& world : {t->position() + t->forward() * 7.0f + t->right() * 1.5f,
                                 t->position() + t->forward() * 40.0f - t->up() * 3.0f, Vector3(0, 0, 0)}) {
      const Vector3 viewport = camera->WorldToViewportPoint(world);
      ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f, kind + " via viewport");
      const Vector3 screen = camera->WorldToScreenPoint(world);
      ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, kind + " via screen");
      ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-4f, kind + " screen to viewport");
      // The z of both is the distance in front of the camera.
      EXPECT_NEAR(viewport.z, Vector3::Dot(world - t->position(), t->forward()), 1e-3f) << kind;
    }
    // The point straight ahead is the centre of the camera's rect on the screen.
    const Vector3 ahead = camera->WorldToScreenPoint(t->position() + t->forward() * 12.0f);
    // The rect spans x 284 to 852, so its centre is 568, the same as the screen's; z is the 12
    // units walked along forward.
    ExpectNear(ahead, {568.0f, 320.0f, 12.0f}, 1e-2f, kind + " centre");
  }
}

TEST_F(CameraTest, KnownProjections) {
  Camera* ortho = GameObject::Create("Ortho")->AddComponent<Camera>();
  ortho->SetOrthographic(true);
  ortho->SetOrthographicSize(5.0f);
  ortho->transform()->SetPosition({0, 0, -10});
  // Half height 5 at the top edge; half width 5 * 1136 / 640 at the right.
  ExpectNear(ortho->WorldToViewportPoint({0, 5, 0}), {0.5f, 1.0f, 10.0f}, 1e-5f, "top");
  // The half width is 8.875. The camera stands at z -10, so a point at z 3 is 13 away, and in an
  // orthographic view that depth leaves x and y alone.
  ExpectNear(ortho->WorldToViewportPoint({5.0f * 1136.0f / 640.0f, 0, 3}), {1.0f, 0.5f, 13.0f}, 1e-5f, "right");

  Camera* persp = GameObject::Create("Persp")->AddComponent<Camera>();
  persp->SetFieldOfView(90.0f);
  // Without this the aspect would follow the screen, and the left edge at distance 8 would no
  // longer lie at x -8.
  persp->SetAspect(1.0f);
  // With a 90 degree view, the top edge at distance d is d up.
  ExpectNear(persp->WorldToViewportPoint({0, 4, 4}), {0.5f, 1.0f, 4.0f}, 1e-5f, "perspective top");
  ExpectNear(persp->WorldToViewportPoint({-8, 0, 8}), {0.0f, 0.5f, 8.0f}, 1e-5f, "perspective left");

  // Camera space looks down -z.
  ExpectNear(persp->worldToCameraMatrix().MultiplyPoint3x4({1, 2, 5}), {1, 2, -5}, 1e-6f, "view flips z");
  ExpectNear(persp->cameraToWorldMatrix().MultiplyPoint3x4({1, 2, -5}), {1, 2, 5}, 1e-6f, "and back");
}

TEST_F(CameraTest, RayThroughTheScreenCentreGoesAlongForward) {
  for (bool orthographic : {true, false}) {
    const std::string kind = orthographic ? "orthographic" : "perspective";
    Camera* camera = MakeCamera(kind, orthographic);
    const Transform* t = camera->transform();
    const Ray ray = camera->ScreenPointToRay({568.0f, 320.0f, 0.0f});
    ExpectNear(ray.direction(), t->forward(), 1e-5f, kind + " direction");
    // The origin lies on the near plane, not at the camera's position.
    ExpectNear(ray.origin(), t->position() + t->forward() * camera->nearClipPlane(), 1e-4f, kind + " origin");

    // Off centre: the ray passes through the world point under that pixel.
    const Vector3 target = t->position() + t->forward() * 20.0f + t->right() * 4.0f + t->up() * 2.0f;
    const Ray through = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
    const Vector3 toTarget = target - through.origin();
    // The direction has length 1, so the length of the cross product is the distance of the target
    // from the ray's line; the tolerance is therefore in world units.
    ExpectNear(Vector3::Cross(through.direction(), toTarget), Vector3::zero, 1e-3f, kind + " off centre");
    if (orthographic) ExpectNear(through.direction(), t->forward(), 1e-5f, "orthographic rays are parallel");
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // With no cameras the answer is null, which also shows that none are left over from another
  // test.
  EXPECT_EQ(Camera::main(), nullptr);
  auto* untagged = GameObject::Create("Untagged")->AddComponent<Camera>();
  GameObject* disabledObject = GameObject::Create("Disabled");
  disabledObject->SetTag("MainCamera");
  auto* disabled = disabledObject->AddComponent<Camera>();
  // Tagged and created before the first expected camera, so main() would pick this one if it
  // ignored the enabled state.
  disabled->SetEnabled(false);
  GameObject* firstObject = GameObject::Create("First");
  firstObject->SetTag("MainCamera");
  auto* first = firstObject->AddComponent<Camera>();
  GameObject* secondObject = GameObject::Create("Second");
  secondObject->SetTag("MainCamera");
  auto* second = secondObject->AddComponent<Camera>();

  EXPECT_EQ(Camera::main(), first);
  // The tag plays no part in this list, but the disabled camera is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));
  firstObject->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // The immediate form matters, as the next check runs without a step. What remains is untagged,
  // disabled or on an inactive object, so there is no main camera.
  Object::DestroyImmediate(secondObject);
  EXPECT_EQ(Camera::main(), nullptr);
  disabled->SetEnabled(true);
  EXPECT_EQ(Camera::main(), disabled);
  // The untagged camera and the one just enabled; the first still sits on an inactive object.
  EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(CameraTest, PixelRectFollowsTheScreenOrTheTargetTexture) {
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetRect({0.5f, 0.25f, 1.0f, 0.5f});  // runs off the right edge
  // x runs from 0.5 to 1.5 and is cut at 1, which leaves half of 1136; y starts at 0.25 * 640 and
  // is 0.5 * 640 high.
  EXPECT_EQ(camera->pixelRect(), Rect(568.0f, 160.0f, 568.0f, 320.0f));
  EXPECT_EQ(camera->pixelWidth(), 568);
  EXPECT_EQ(camera->pixelHeight(), 320);
  // The aspect follows the rect after the cut, not the one that was set.
  EXPECT_FLOAT_EQ(camera->aspect(), 568.0f / 320.0f);
  // Half of the cut rect past its corner: 568 + 284 and 160 + 160.
  EXPECT_EQ(camera->ViewportToScreenPoint({0.5f, 0.5f, 1.0f}), Vector3(852.0f, 320.0f, 1.0f));

  auto target = std::make_shared<RenderTexture>(200, 100, 16);
  camera->SetTargetTexture(target.get());
  // The same normalized rect, now measured against 200 x 100.
  EXPECT_EQ(camera->pixelRect(), Rect(100.0f, 25.0f, 100.0f, 50.0f));
  camera->Render();
  camera->Render();
  EXPECT_EQ(camera->renderCount(), 2);
  // Drops the only owner. From here on the camera measures itself against the screen again, which
  // the checks below depend on.
  target.reset();
  EXPECT_EQ(camera->targetTexture(), nullptr) << "the camera does not keep its target alive";

  Screen::SetResolution(1000, 500, true);
  // Divided by the new resolution: 250 / 1000 and 500 / 500.
  camera->SetPixelRect({0, 0, 250, 500});
  EXPECT_EQ(camera->rect(), Rect(0.0f, 0.0f, 0.25f, 1.0f));
  camera->SetAspect(2.0f);
  EXPECT_EQ(camera->aspect(), 2.0f);
  camera->ResetAspect();
  // Back to following the rect, 250 / 500.
  EXPECT_EQ(camera->aspect(), 0.5f);
}

}  // namespace
}  // namespace engine
