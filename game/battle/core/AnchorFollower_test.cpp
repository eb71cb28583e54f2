// The anchor follower: found under its own or its parent's transform, kept
// at the anchor plus the offset, off without an anchor, left in place when
// the anchor goes.

#include "game/battle/core/AnchorFollower.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class AnchorFollowerTest : public engine::RuntimeTest {
 protected:
  // A unit with the anchor child "turret/muzzle", and an effect below it.
  void SetUp() override {
    RuntimeTest::SetUp();
    unit_ = engine::GameObject::Create("unit");
    engine::GameObject* turret = engine::GameObject::Create("turret", unit_->transform());
    muzzle_ = engine::GameObject::Create("muzzle", turret->transform());
    muzzle_->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  }
  AnchorFollower* NewFollower(bool searchParent, const std::string& path) {
    engine::GameObject* effect = engine::GameObject::Create("effect", unit_->transform());
    effect->SetActive(false);
    auto* follower = effect->AddComponent<AnchorFollower>();
    follower->searchParent = searchParent;
    follower->anchorPath = path;
    follower->offset = {0.0f, 0.5f, 0.0f};
    effect->SetActive(true);
    return follower;
  }
  // A move, then a frame, then the follower's world place.
  struct Case {
    const char* what;
    std::function<void()> move;
    engine::Vector3 expected;
  };
  template <size_t N>
  void RunCases(const AnchorFollower* follower, const Case (&cases)[N]) {
    for (const Case& c : cases) {
      c.move();
      Step();
      const engine::Vector3 p = follower->transform()->position();
      EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
      EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
      EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
    }
  }
  engine::GameObject* unit_ = nullptr;
  engine::GameObject* muzzle_ = nullptr;
};

TEST_F(AnchorFollowerTest, FollowsTheAnchorUnderItsParentAndStaysWhenTheAnchorGoes) {
  AnchorFollower* follower = NewFollower(true, "turret/muzzle");
  Step();
  EXPECT_TRUE(follower->enabled());
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(1.0f, 2.5f, 3.0f));
  muzzle_->transform()->SetPosition({4.0f, 0.0f, 0.0f});
  Step();
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(4.0f, 0.5f, 0.0f));
  engine::Object::Destroy(muzzle_);
  Step();
  muzzle_ = nullptr;
  Step();
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(4.0f, 0.5f, 0.0f));
  EXPECT_TRUE(follower->enabled());
}

// A frame in which nothing moved copies nothing; a move anywhere above the
// anchor, of the follower itself or of its offset is followed again.
TEST_F(AnchorFollowerTest, FollowsEveryMoveAboveTheAnchorOrOfItself) {
  AnchorFollower* follower = NewFollower(true, "turret/muzzle");
  engine::Transform* turret = muzzle_->transform()->parent();
  Step();
  const Case cases[] = {
      {"nothing moved", [] {}, {1.0f, 2.5f, 3.0f}},
      {"the unit moved", [&] { unit_->transform()->SetPosition({10.0f, 0.0f, 0.0f}); }, {11.0f, 2.5f, 3.0f}},
      {"the turret turned", [&] { turret->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)); },
       {9.0f, 2.5f, -3.0f}},
      {"the follower was moved away", [&] { follower->transform()->SetPosition({-50.0f, 0.0f, 0.0f}); },
       {9.0f, 2.5f, -3.0f}},
      {"the offset changed", [&] { follower->offset = {0.0f, 1.0f, 0.0f}; }, {9.0f, 3.0f, -3.0f}},
  };
  RunCases(follower, cases);
}

// Beside its anchor (both children of the unit, as the battle's overhead
// views are), under a unit that walks, turns, grows and is carried.
TEST_F(AnchorFollowerTest, BesideItsAnchorItFollowsTheUnitWhateverMovesIt) {
  engine::GameObject* carrier = engine::GameObject::Create("carrier");
  unit_->transform()->SetParent(carrier->transform());
  engine::GameObject* bar = engine::GameObject::Create("bar", unit_->transform());
  bar->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
  AnchorFollower* follower = NewFollower(true, "bar");
  engine::Transform* unit = unit_->transform();
  Step();
  const Case cases[] = {
      {"nothing moved", [] {}, {0.0f, 2.5f, 0.0f}},
      {"the unit walked", [&] { unit->SetLocalPosition({1.0f, 0.0f, 0.0f}); }, {1.0f, 2.5f, 0.0f}},
      {"the unit walked on", [&] { unit->SetLocalPosition({2.0f, 0.0f, 0.0f}); }, {2.0f, 2.5f, 0.0f}},
      {"the unit stood", [] {}, {2.0f, 2.5f, 0.0f}},
      {"the unit lay down", [&] { unit->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f)); },
       {0.0f, 0.5f, 0.0f}},
      {"the unit grew", [&] { unit->SetLocalScale({2.0f, 2.0f, 2.0f}); }, {-2.0f, 0.5f, 0.0f}},
      {"the bar rose", [&] { bar->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f}); }, {-4.0f, 0.5f, 0.0f}},
      {"the carrier moved", [&] { carrier->transform()->SetPosition({0.0f, 0.0f, 10.0f}); }, {-4.0f, 0.5f, 10.0f}},
      {"the follower was moved away", [&] { follower->transform()->SetLocalPosition({9.0f, 9.0f, 9.0f}); },
       {-4.0f, 0.5f, 10.0f}},
      {"the offset changed", [&] { follower->offset = {1.0f, 0.0f, 0.0f}; }, {-3.0f, 0.0f, 10.0f}},
  };
  RunCases(follower, cases);
  Steps(2);
  EXPECT_TRUE(follower->hookSleeping(engine::MonoBehaviour::Hook::LateUpdate)) << "nothing moves: it sleeps";
}

// A unit that only walks leaves its place beside the anchor as it is: the
// follower sleeps through the walk, and a turn wakes it.
TEST_F(AnchorFollowerTest, BesideItsAnchorItSleepsWhileTheUnitOnlyWalks) {
  engine::GameObject* bar = engine::GameObject::Create("bar", unit_->transform());
  bar->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
  AnchorFollower* follower = NewFollower(true, "bar");
  engine::Transform* unit = unit_->transform();
  Steps(2);
  for (int step = 1; step <= 3; ++step) {
    unit->SetLocalPosition({static_cast<float>(step), 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(follower->hookSleeping(engine::MonoBehaviour::Hook::LateUpdate)) << "step " << step;
    EXPECT_EQ(follower->transform()->position(), engine::Vector3(static_cast<float>(step), 2.5f, 0.0f));
  }
  unit->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
  EXPECT_FALSE(follower->hookSleeping(engine::MonoBehaviour::Hook::LateUpdate)) << "the turn wakes it";
  Step();
  const engine::Vector3 p = follower->transform()->position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.5f, 1e-4f);
}

TEST_F(AnchorFollowerTest, WithoutAnAnchorUnderItsOwnTransformItSwitchesItselfOff) {
  AnchorFollower* follower = NewFollower(false, "turret/muzzle");
  Step();
  EXPECT_FALSE(follower->enabled()) << "the anchor is not below the effect";
  EXPECT_EQ(follower->transform()->position(), engine::Vector3::zero);
}

}  // namespace
}  // namespace game
