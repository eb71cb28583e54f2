// The anchor follower: found under its own or its parent's transform, kept
// at the anchor plus the offset, off without an anchor, left in place when
// the anchor goes.

#include "game/battle/core/AnchorFollower.h"

#include <gtest/gtest.h>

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

TEST_F(AnchorFollowerTest, WithoutAnAnchorUnderItsOwnTransformItSwitchesItselfOff) {
  AnchorFollower* follower = NewFollower(false, "turret/muzzle");
  Step();
  EXPECT_FALSE(follower->enabled()) << "the anchor is not below the effect";
  EXPECT_EQ(follower->transform()->position(), engine::Vector3::zero);
}

}  // namespace
}  // namespace game
