/*
 * Checks which behaviours a gizmo pass calls and that its records replace those of the pass
 * before, using a behaviour whose hook draws one red line and one icon.
 */
#include "engine/media/Gizmos.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class DrawsOneLine : public MonoBehaviour {
 public:
  void OnDrawGizmos() override {
    Gizmos::SetColor(Color::red);
    Gizmos::DrawLine(Vector3::zero, Vector3::one);
    Gizmos::DrawIcon(Vector3::up, "marker");
  }
};

using GizmosTest = RuntimeTest;

TEST_F(GizmosTest, ThePassRecordsEnabledBehavioursOnActiveObjectsOnly) {
  GameObject::Create("on")->AddComponent<DrawsOneLine>();
  GameObject::Create("disabled")->AddComponent<DrawsOneLine>()->SetEnabled(false);
  GameObject* inactive = GameObject::Create("inactive");
  inactive->AddComponent<DrawsOneLine>();
  inactive->SetActive(false);
  Gizmos::DrawLine(Vector3::zero, Vector3::up);  // outside a pass: nothing
  EXPECT_TRUE(Gizmos::lines().empty());
  Gizmos::RunDrawPass();
  // ASSERT rather than EXPECT: the test must stop here if the list is empty, since the next check
  // indexes it.
  ASSERT_EQ(Gizmos::lines().size(), 1u);
  EXPECT_EQ(Gizmos::lines()[0].color, Color::red);
  ASSERT_EQ(Gizmos::icons().size(), 1u);
  EXPECT_EQ(Gizmos::icons()[0].name, "marker");
  EXPECT_FALSE(Gizmos::drawing());
  Gizmos::RunDrawPass();  // each pass starts afresh
  // One, not two: the second pass dropped the first pass's line before drawing it again.
  EXPECT_EQ(Gizmos::lines().size(), 1u);
}

}  // namespace
}  // namespace engine
