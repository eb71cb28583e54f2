#include "engine/runtime/ApplicationFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class FocusRecorder : public MonoBehaviour {
 public:
  std::vector<std::string> heard;
  int updates = 0;
  int updatesAtFirst = -1;  // the updates seen when the first message came
  void Update() override { ++updates; }
  void OnApplicationFocus(bool focused) override {
    if (updatesAtFirst < 0) updatesAtFirst = updates;
    heard.push_back(focused ? "focus" : "blur");
  }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// A change waits for the next frame and comes before its updates; the pause
// follows a loss and precedes a return; a repeat sends nothing.
TEST_F(RuntimeTest, AFocusChangeReachesEveryBehaviourAtTheNextFrame) {
  auto* first = GameObject::Create("First")->AddComponent<FocusRecorder>();
  auto* second = GameObject::Create("Second")->AddComponent<FocusRecorder>();
  runtime().Step(0.1f);
  ApplicationFocus::Report(false);
  EXPECT_TRUE(first->heard.empty()) << "not before the frame";
  EXPECT_TRUE(ApplicationFocus::Has());
  runtime().Step(0.1f);
  EXPECT_FALSE(ApplicationFocus::Has());
  EXPECT_EQ(first->updatesAtFirst, 1) << "before the frame's updates";
  ApplicationFocus::Report(false);
  runtime().Step(0.1f);
  ApplicationFocus::Report(true);
  runtime().Step(0.1f);
  const std::vector<std::string> expected{"blur", "pause", "resume", "focus"};
  EXPECT_EQ(first->heard, expected);
  EXPECT_EQ(second->heard, expected);
  EXPECT_TRUE(ApplicationFocus::Has());
}

}  // namespace
}  // namespace engine
