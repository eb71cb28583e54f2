// Pausing and resuming the pausable components under a scene object.

#include "game/core/ClientSession.h"
#include "game/data/ComponentPauseSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "game/data/PausableComponent.h"
#include "game/data/PauseRegistry.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// A pausable component that counts its updates and keeps each time passed to OnResumed, so a test
// can see both whether it ran and how often it was resumed.
class Held : public PausableComponent {
 public:
  void Update() override { ++updates; }
  void OnResumed(float seconds) override { resumedAfter.push_back(seconds); }
  int updates = 0;
  std::vector<float> resumedAfter;
};

class ComponentPauseSetTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    root_ = engine::GameObject::Create("Building");
    engine::GameObject* child = engine::GameObject::Create("Model", root_->transform());
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", child->transform());
    onRoot_ = root_->AddComponent<Held>();
    onChild_ = child->AddComponent<Held>();
    onHidden_ = hidden->AddComponent<Held>();
    // Switched off after its component is added, which leaves an inactive object two levels below
    // the root for the search to find.
    hidden->SetActive(false);
  }
  void TearDown() override {
    // The session is restarted while the runtime is still up, the reverse of the order in SetUp.
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  engine::GameObject* root_ = nullptr;
  Held* onRoot_ = nullptr;
  Held* onChild_ = nullptr;
  Held* onHidden_ = nullptr;
};

TEST_F(ComponentPauseSetTest, PauseHoldsEveryComponentBelowOnceAndResumeHandsThemBackWithTheirTime) {
  Step(0.5f);
  ComponentPauseSet::PauseAll(root_);
  ComponentPauseSet::PauseAll(root_);  // a second pause changes nothing
  PauseRegistry* registry = PauseRegistry::Instance().Get();
  ASSERT_NE(registry, nullptr) << "made when missing";
  // Three components were paused twice, so a size of 3 rules out double entries.
  EXPECT_EQ(registry->paused.size(), 3u) << "inactive children too, each once";
  for (Held* held : {onRoot_, onChild_, onHidden_}) {
    EXPECT_EQ(held->pauseState, PausableComponent::kPaused);
    EXPECT_FALSE(held->enabled());
  }
  const int updatesBefore = onRoot_->updates;
  // These two steps are the whole time held: 0.25 + 0.25 gives the 0.5 that OnResumed reports
  // below. The step before the pause does not count.
  Step(0.25f);
  Step(0.25f);
  EXPECT_EQ(onRoot_->updates, updatesBefore) << "a paused component does not update";

  ComponentPauseSet::ResumeAll(root_);
  ComponentPauseSet::ResumeAll(root_);  // nothing paused is left
  EXPECT_TRUE(registry->paused.empty());
  for (Held* held : {onRoot_, onChild_, onHidden_}) {
    EXPECT_EQ(held->pauseState, PausableComponent::kRunning);
    EXPECT_TRUE(held->enabled());
    // One entry after two calls to ResumeAll: the second found nothing paused and did not report
    // again.
    ASSERT_EQ(held->resumedAfter.size(), 1u);
    EXPECT_FLOAT_EQ(held->resumedAfter[0], 0.5f);
  }
  Step(0.25f);
  EXPECT_GT(onRoot_->updates, updatesBefore);
}

TEST_F(ComponentPauseSetTest, ANullObjectAndAComponentInAnotherStateAreLeftAlone) {
  ComponentPauseSet::PauseAll(nullptr);
  ComponentPauseSet::ResumeAll(nullptr);
  // State 0 is neither running nor paused here, so PauseAll must leave this component enabled and
  // unregistered; the root's and the hidden one make the 2 expected below.
  onChild_->pauseState = 0;
  ComponentPauseSet::PauseAll(root_);
  EXPECT_EQ(onChild_->pauseState, 0);
  EXPECT_TRUE(onChild_->enabled());
  EXPECT_EQ(PauseRegistry::Instance()->paused.size(), 2u);
  // The registry forgets a paused component that was destroyed.
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<Held>();
  ComponentPauseSet::PauseAll(other);
  engine::Object::DestroyImmediate(other);
  // This reaches only the components under root_. An empty registry afterwards means the entry of
  // the destroyed component is gone as well.
  ComponentPauseSet::ResumeAll(root_);
  EXPECT_TRUE(PauseRegistry::Instance()->paused.empty());
}

}  // namespace
}  // namespace game
