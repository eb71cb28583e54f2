#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/InputDriver.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

constexpr float kFrame = 0.125f;

using InputTest = RuntimeTest;

// What the frame's Update sees, captured by a behaviour.
class TouchWatcher : public MonoBehaviour {
 public:
  std::vector<Touch> seen;
  void Update() override { seen = Input::touches(); }
};

TEST_F(InputTest, AScriptedTouchGoesThroughItsPhasesFrameByFrame) {
  auto* watcher = GameObject::Create("watcher")->AddComponent<TouchWatcher>();
  struct FrameScript {
    void (*inject)();
    size_t count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  const FrameScript frames[] = {
      {[] { InputDriver::BeginTouch(3, Vector2(10.0f, 20.0f)); }, 1, TouchPhase::Began, {10.0f, 20.0f}, {0.0f, 0.0f}},
      {[] { InputDriver::MoveTouch(3, Vector2(15.0f, 28.0f)); }, 1, TouchPhase::Moved, {15.0f, 28.0f}, {5.0f, 8.0f}},
      {[] {}, 1, TouchPhase::Stationary, {15.0f, 28.0f}, {0.0f, 0.0f}},
      {[] {
         InputDriver::MoveTouch(3, Vector2(16.0f, 28.0f));
         InputDriver::MoveTouch(3, Vector2(18.0f, 30.0f));
       },
       1,
       TouchPhase::Moved,
       {18.0f, 30.0f},
       {3.0f, 2.0f}},  // moves of one frame add up
      {[] { InputDriver::EndTouch(3); }, 1, TouchPhase::Ended, {18.0f, 30.0f}, {0.0f, 0.0f}},
      {[] {}, 0, TouchPhase::Began, {}, {}},  // gone
  };
  for (const FrameScript& f : frames) {
    const size_t n = &f - frames;
    f.inject();
    EXPECT_EQ(static_cast<size_t>(Input::touchCount()), n == 0 ? 0u : frames[n - 1].count)
        << "only at the frame's start";
    Step(kFrame);
    ASSERT_EQ(watcher->seen.size(), f.count) << "frame " << n;
    if (f.count == 0) continue;
    const Touch& t = watcher->seen[0];
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, f.phase) << "frame " << n;
    EXPECT_EQ(t.position, f.position) << "frame " << n;
    EXPECT_EQ(t.deltaPosition, f.delta) << "frame " << n;
  }
}

TEST_F(InputTest, EventsQueuedTogetherTakeOneEdgePerFrame) {
  InputDriver::BeginTouch(0, Vector2(1.0f, 1.0f));
  InputDriver::MoveTouch(0, Vector2(4.0f, 5.0f));
  InputDriver::EndTouch(0);
  InputDriver::BeginTouch(1, Vector2(9.0f, 9.0f));  // waits behind finger 0's end
  Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
  Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // moved and lifted within the frame
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3.0f, 4.0f));
  EXPECT_EQ(Input::GetTouch(0).deltaTime, kFrame);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(InputDriver::pendingCount(), 0u);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);

  InputDriver::CancelTouch(1);
  Step(kFrame);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NonsenseEventsAreDroppedWithAWarning) {
  InputDriver::MoveTouch(7, Vector2(1.0f, 1.0f));
  InputDriver::EndTouch(7);
  InputDriver::BeginTouch(2, Vector2::zero);
  Step(kFrame);
  InputDriver::BeginTouch(2, Vector2::zero);
  Step(kFrame);
  EXPECT_EQ(log().Count(LogType::Warning), 3u);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(InputDriver::pendingCount(), 0u);
}

TEST_F(InputTest, MultiTouchOffReportsTheFirstFingerOnly) {
  InputDriver::BeginTouch(0, Vector2(1.0f, 1.0f));
  InputDriver::BeginTouch(1, Vector2(2.0f, 2.0f));
  Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 2);
  Input::SetMultiTouchEnabled(false);
  Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].fingerId, 0);
}

TEST_F(InputTest, MouseButtonEdgesLastOneFrame) {
  InputDriver::PressMouse(0, Vector2(30.0f, 40.0f));
  InputDriver::ReleaseMouse(0);
  InputDriver::PressMouse(1);
  InputDriver::PressMouse(5);  // no such button: dropped at once
  struct Frame {
    bool held, down, up;
  };
  const Frame frames[] = {{true, true, false}, {false, false, true}, {false, false, false}};
  for (const Frame& f : frames) {
    Step(kFrame);
    EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << (&f - frames);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << (&f - frames);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << (&f - frames);
  }
  EXPECT_EQ(Input::mousePosition(), Vector3(30.0f, 40.0f, 0.0f));
  EXPECT_TRUE(Input::GetMouseButton(1));  // queued behind the release of 0
  EXPECT_FALSE(Input::GetMouseButton(5));
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
}

TEST_F(InputTest, TheFirstTouchDrivesTheLeftButtonWhileSimulationIsOn) {
  InputDriver::BeginTouch(0, Vector2(50.0f, 60.0f));
  Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50.0f, 60.0f, 0.0f));
  InputDriver::EndTouch(0);
  Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step(kFrame);
  EXPECT_EQ(Input::mousePosition(), Vector3(50.0f, 60.0f, 0.0f));  // stays where it left off

  Input::SetSimulateMouseWithTouches(false);
  InputDriver::BeginTouch(1, Vector2(5.0f, 5.0f));
  Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, AxesKeysAndTilt) {
  InputDriver::SetAxis("Mouse X", 2.0f);
  InputDriver::SetAxis("Horizontal", -1.0f);
  InputDriver::PressKey(KeyCode::Escape);
  InputDriver::SetAcceleration(Vector3(0.1f, -0.9f, -0.2f));
  EXPECT_THROW(InputDriver::SetAxis("Jump", 1.0f), std::invalid_argument);
  Step(kFrame);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::accelerationEventCount(), 1);
  Step(kFrame);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // motion of one frame
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::accelerationEventCount(), 0);
  EXPECT_EQ(Input::acceleration(), Vector3(0.1f, -0.9f, -0.2f));
  InputDriver::ReleaseKey(KeyCode::Escape);
  Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_THROW(Input::GetAxis("Jump"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
