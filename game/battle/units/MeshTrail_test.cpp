// The mesh trail: a still object's single point, the lifetime's window of
// points, the ribbon's geometry and fade, the lifetime's approach to its
// target, and the group's start and stop.

#include "game/battle/units/MeshTrail.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class MeshTrailTest : public engine::RuntimeTest {
 protected:
  static MeshTrail* Trail() {
    GameObject* object = GameObject::Create("Blade");
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    return object->AddComponent<MeshTrail>();
  }
};

TEST_F(MeshTrailTest, AStillObjectKeepsOnePointAndAnEmptyMesh) {
  MeshTrail* trail = Trail();
  for (int i = 0; i < 5; ++i) {
    trail->AddPoint(i * 0.1f);
    trail->Rebuild(i * 0.1f, 0.1f);
  }
  EXPECT_EQ(trail->points().size(), 1u);
  EXPECT_TRUE(trail->mesh()->vertices().empty());
  EXPECT_FLOAT_EQ(trail->lifetime, 2.0f);  // an empty trail's lifetime does not move
}

TEST_F(MeshTrailTest, AMovingTrailBuildsAFadingRibbonOfItsLifetimesPoints) {
  MeshTrail* trail = Trail();
  trail->SetLifetime(0.1f);
  trail->targetLifetime = 0.1f;
  const float dt = 1.0f / 30.0f;
  for (int i = 0; i < 30; ++i) {
    trail->transform()->SetPosition(Vector3(i * 0.5f, 0, 0));
    trail->AddPoint(i * dt);
    trail->Rebuild(i * dt, dt);
  }
  const size_t n = trail->points().size();
  EXPECT_EQ(n, 4u);
  const engine::Mesh& mesh = *trail->mesh();
  ASSERT_EQ(mesh.vertices().size(), 2 * n);
  EXPECT_EQ(mesh.triangles().size(), 6 * (n - 1));
  EXPECT_EQ(mesh.triangles()[0], 0);
  EXPECT_EQ(mesh.triangles()[5], 3);
  // In the object's own space: the newest point at the object, its second
  // edge half a unit up; the newest white and opaque, older ones fading.
  EXPECT_NEAR(mesh.vertices()[0].x, 0.0f, 1e-4f);
  EXPECT_NEAR(mesh.vertices()[1].y, 0.5f, 1e-4f);
  EXPECT_NEAR(mesh.vertices()[2].x, -0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(mesh.colors()[0].a, 1.0f);
  EXPECT_LT(mesh.colors()[2].a, 1.0f);
  EXPECT_FLOAT_EQ(mesh.uv()[1].y, 1.0f);

  // A lifetime of 0 leaves no point older than now.
  trail->SetLifetime(0.0f);
  trail->Rebuild(29 * dt + 0.001f, dt);
  EXPECT_TRUE(trail->points().empty());
}

TEST_F(MeshTrailTest, TheLifetimeMovesToItsTargetAtItsRate) {
  MeshTrail* trail = Trail();
  trail->SetLifetime(0.0f);
  trail->SetTargetLifetime(1.0f, 2.0f);
  EXPECT_FLOAT_EQ(trail->lifetime, 0.01f);  // raised off zero first
  EXPECT_FLOAT_EQ(trail->lifetimeRate, 0.5f);
  trail->FadeOut(0.5f);
  EXPECT_FLOAT_EQ(trail->targetLifetime, 0.0f);
  EXPECT_FLOAT_EQ(trail->lifetimeRate, 0.02f);
}

// A change over no time gives a rate of 0, never an infinite one, and a
// ribbon of lifetime 0 keeps finite colours.
TEST_F(MeshTrailTest, NoTimeAndNoLifetimeGiveNoInfiniteValues) {
  MeshTrail* trail = Trail();
  for (const float seconds : {0.0f, -1.0f}) {
    trail->SetLifetime(0.5f);
    trail->SetTargetLifetime(1.0f, seconds);
    EXPECT_FLOAT_EQ(trail->lifetimeRate, 0.0f) << seconds;
    trail->FadeOut(seconds);
    EXPECT_FLOAT_EQ(trail->lifetimeRate, 0.0f) << seconds;
  }
  trail->SetLifetime(0.0f);
  trail->targetLifetime = 0.0f;
  for (int i = 0; i < 3; ++i) {
    trail->transform()->SetPosition(Vector3(i * 1.0f, 0, 0));
    trail->AddPoint(1.0f);
  }
  trail->Rebuild(1.0f, 0.1f);
  ASSERT_EQ(trail->mesh()->colors().size(), 6u);
  for (const engine::Color& c : trail->mesh()->colors()) EXPECT_TRUE(std::isfinite(c.a));
}

TEST_F(MeshTrailTest, TheGroupStartsItsTrailsLongThenShortAndStopsThemIdle) {
  GameObject* model = GameObject::Create("Model");
  auto* group = model->AddComponent<TrailGroup>();
  group->StartTrails();  // no trails: nothing
  EXPECT_FALSE(group->emitting);
  MeshTrail* trail = Trail();
  trail->transform()->SetParent(model->transform());
  group->trails = {engine::Ref<MeshTrail>(trail)};
  group->StartTrails();
  EXPECT_TRUE(group->emitting);
  EXPECT_FLOAT_EQ(trail->lifetime, 0.5f);
  EXPECT_FLOAT_EQ(trail->targetLifetime, 0.1f);
  for (int i = 0; i < 10; ++i) {
    model->transform()->SetPosition(Vector3(i * 1.0f, 0, 0));
    Step(0.05f);
  }
  EXPECT_FLOAT_EQ(trail->lifetime, 0.1f);
  EXPECT_FALSE(trail->points().empty());
  group->StopTrails();
  EXPECT_FALSE(group->emitting);
  EXPECT_TRUE(trail->points().empty());
  EXPECT_FLOAT_EQ(trail->lifetime, 0.0f);
}

}  // namespace
}  // namespace game
