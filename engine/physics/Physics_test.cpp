/*
 * Checks ray casts end to end against real boxes, spheres, planes and rigid bodies built in a
 * fresh scene per test. Most rays run from the origin along +z, so expected distances can be
 * worked out from an object's z position and its half depth. The cases cover which collider is
 * chosen, how transforms alter the shapes, and the rules on reach, starting inside and
 * one-sidedness.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class PhysicsTest : public RuntimeTest {
 protected:
  // Makes an object with a default box, one unit on each side and centred on the position, so a
  // box at z = 5 is entered at 4.5.
  BoxCollider* Box(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go->AddComponent<BoxCollider>();
  }
  const Ray forward_{Vector3::zero, Vector3::forward};
};

TEST_F(PhysicsTest, TheNearestOfTwoBoxesIsHitUnlessMaskOrStateLeavesItOut) {
  // The far box is created first on purpose: a cast that just returned the first collider in the
  // list would fail here.
  BoxCollider* far = Box("far", Vector3(0.0f, 0.0f, 10.0f));
  BoxCollider* nearBox = Box("near", Vector3(0.0f, 0.0f, 5.0f), 8);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward_, hit));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_EQ(hit.transform, nearBox->transform());
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.point, Vector3(0.0f, 0.0f, 4.5f));
  EXPECT_EQ(hit.normal, Vector3(0.0f, 0.0f, -1.0f));

  // Each row alters the near box or the mask and says whether the near box is still the one found.
  // The far box stays on layer 0, so it takes the hit whenever the near box is left out and its
  // own layer is in the mask.
  struct Case {
    const char* what;
    void (*change)(BoxCollider* nearBox);
    int32_t mask;
    bool nearHit;
  };
  const Case cases[] = {
      {"mask without its layer", [](BoxCollider*) {}, ~(1 << 8), false},
      {"mask of its layer only", [](BoxCollider*) {}, 1 << 8, true},
      {"collider disabled", [](BoxCollider* b) { b->SetEnabled(false); }, Physics::DefaultRaycastLayers, false},
      {"object inactive", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, Physics::DefaultRaycastLayers,
       false},
      {"on Ignore Raycast", [](BoxCollider* b) { b->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast")); },
       Physics::DefaultRaycastLayers, false},
      {"on Ignore Raycast, all layers", [](BoxCollider* b) { b->gameObject()->SetLayer(2); }, Physics::AllLayers, true},
  };
  for (const Case& c : cases) {
    c.change(nearBox);
    ASSERT_TRUE(Physics::Raycast(forward_, hit, Physics::kInfinity, c.mask)) << c.what;
    EXPECT_EQ(hit.collider, c.nearHit ? static_cast<Collider*>(nearBox) : far) << c.what;
    // Undo whatever the row changed, so that the next one starts from an enabled, active box on
    // layer 8 again.
    nearBox->SetEnabled(true);
    nearBox->gameObject()->SetActive(true);
    nearBox->gameObject()->SetLayer(8);
  }
  EXPECT_FALSE(Physics::Raycast(forward_, 4.0f));  // both beyond reach
  // The near face is at exactly 4.5, which shows that the reach is inclusive.
  EXPECT_TRUE(Physics::Raycast(forward_, 4.5f));
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::back)));
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitInCreationOrder) {
  BoxCollider* far = Box("far", Vector3(0.0f, 0.0f, 10.0f));
  BoxCollider* nearBox = Box("near", Vector3(0.0f, 0.0f, 5.0f));
  // Spans x from 4.5 to 5.5, so the ray along x = 0 passes it by.
  Box("aside", Vector3(5.0f, 0.0f, 5.0f));
  const auto hits = Physics::RaycastAll(forward_);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, far);
  EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
  EXPECT_EQ(hits[1].collider, nearBox);
  // A reach of 6 takes in the near box at 4.5 but not the far one at 9.5.
  EXPECT_EQ(Physics::RaycastAll(forward_, 6.0f).size(), 1u);
}

TEST_F(PhysicsTest, BoxesTurnMoveAndScaleWithTheirTransform) {
  BoxCollider* box = Box("wall", Vector3(0.0f, 0.0f, 10.0f));
  box->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  box->transform()->SetLocalScale(Vector3(4.0f, 1.0f, 1.0f));  // 4 long on local x, now world z
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward_, hit));
  // The turned box reaches 2 to either side of z = 10, so it is entered at 10 - 2 = 8.
  EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0.7f, 0.0f, 0.0f), Vector3::forward)));  // only 1 wide on world x
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);

  box->transform()->SetLocalScale(Vector3::one);
  box->SetCenter(Vector3(0.0f, 0.0f, 0.0f));
  box->transform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
  // Off centre by 0.1, because at x = 0 the ray would meet the edge where two faces join and the
  // normal could be either one's.
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.1f, 0.0f, 0.0f), Vector3::forward), hit));
  const float halfDiagonal = std::sqrt(0.5f);
  // Seen from above the box is a diamond reaching about 0.707 from its centre. At x = 0.1 its
  // front lies 0.607 before z = 10, giving a distance of about 9.393.
  EXPECT_NEAR(hit.distance, 10.0f - (halfDiagonal - 0.1f), 1e-4f);
  EXPECT_NEAR(hit.normal.x, halfDiagonal, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -halfDiagonal, 1e-4f);

  // A zero scale on one axis makes the box impossible to hit, whereas a zero size, as in the next
  // test, does not.
  box->transform()->SetLocalScale(Vector3(1.0f, 0.0f, 1.0f));  // nothing left to hit
  EXPECT_FALSE(Physics::Raycast(forward_));
}

TEST_F(PhysicsTest, AFlatBoxIsHitButARayFromInsideIsNot) {
  BoxCollider* panel = Box("panel", Vector3(0.0f, 0.0f, 0.0f));
  // No depth at all: the panel is a sheet at z = 0, so a ray from z = -200 must report exactly
  // 200.
  panel->SetSize(Vector3(2.0f, 1.0f, 0.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.5f, 0.0f, -200.0f), Vector3::forward), hit));
  EXPECT_FLOAT_EQ(hit.distance, 200.0f);

  BoxCollider* room = Box("room", Vector3::zero);
  room->SetSize(Vector3(10.0f, 10.0f, 10.0f));
  // Cast against the room alone, so the panel inside it cannot affect the result.
  EXPECT_FALSE(room->Raycast(Ray(Vector3(1.0f, 1.0f, 1.0f), Vector3::forward), hit, 100.0f));
  // The start at z = -1 is within the room, which spans -5 to 5, so the one hit is the panel.
  EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0.5f, 0.0f, -1.0f), Vector3::forward)).size(), 1u);  // not the room
}

TEST_F(PhysicsTest, SpheresAndTheGroundPlane) {
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(Vector3(0.0f, 0.0f, 6.0f));
  ball->transform()->SetLocalScale(Vector3(1.0f, 4.0f, 1.0f));  // radius 0.5 x 4
  auto* sphere = ball->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward_, hit));
  EXPECT_EQ(hit.collider, sphere);
  // The largest scale axis, y, sets the radius to 2 in every direction, so the ball centred on z =
  // 6 is entered at 4.
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
  EXPECT_EQ(hit.normal, Vector3(0.0f, 0.0f, -1.0f));

  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition(Vector3(0.0f, -1.0f, 0.0f));
  auto* plane = ground->AddComponent<PlaneCollider>();
  // Falls from y = 9 to the plane at y = -1, a distance of 10; x = 3 shows that the plane extends
  // beyond its object's position.
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(3.0f, 9.0f, 0.0f), Vector3::down), hit));
  EXPECT_EQ(hit.collider, plane);
  EXPECT_FLOAT_EQ(hit.distance, 10.0f);
  EXPECT_EQ(hit.point, Vector3(3.0f, -1.0f, 0.0f));
  EXPECT_EQ(hit.normal, Vector3::up);
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0.0f, -5.0f, 0.0f), Vector3::up)));  // from below
  // The plane faces y exactly, so its box is flat on that axis and infinite on the others.
  EXPECT_EQ(plane->bounds().extents.y, 0.0f);
  EXPECT_TRUE(std::isinf(plane->bounds().extents.x));
}

TEST_F(PhysicsTest, LinecastAndRigidBodies) {
  GameObject* body = GameObject::Create("crate");
  auto* rigidbody = body->AddComponent<Rigidbody>();
  GameObject* part = GameObject::Create("lid", body->transform());
  // The lid's box covers z from 4.5 to 5.5: a line ending at 4 stops short of it, and one ending
  // at 8 goes through.
  part->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 5.0f));
  part->AddComponent<BoxCollider>();

  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast(Vector3::zero, Vector3(0.0f, 0.0f, 4.0f), hit));
  ASSERT_TRUE(Physics::Linecast(Vector3::zero, Vector3(0.0f, 0.0f, 8.0f), hit));
  EXPECT_EQ(hit.rigidbody, rigidbody);
  EXPECT_EQ(hit.transform, body->transform());  // the body's, not the part's

  rigidbody->MovePosition(Vector3(0.0f, 0.0f, 2.0f));
  rigidbody->MoveRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  EXPECT_EQ(body->transform()->position(), Vector3(0.0f, 0.0f, 2.0f));
  EXPECT_EQ(rigidbody->position(), Vector3(0.0f, 0.0f, 2.0f));
  EXPECT_TRUE(rigidbody->rotation() == Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // Turning the body 90 degrees about y swings the lid's local +z offset onto world +x, which puts
  // it at (5, 0, 2).
  EXPECT_FALSE(Physics::Raycast(forward_));  // the lid turned away to x = 5
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(5.0f, 0.0f, 0.0f), Vector3::forward), hit));
  // The lid's near face is half a unit before z = 2.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
