// The frame-rate meter: the value per interval in scaled time, time scale 0,
// a destroyed label and the request-timing view.

#include "game/models/FrameRateMeter.h"

#include <gtest/gtest.h>

#include "engine/media/TextMesh.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/net/NetworkManager.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Label and meter sit on separate game objects, so a test can destroy the label while the meter
// keeps updating.
class FrameRateMeterTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    label_ = engine::GameObject::Create("label")->AddComponent<engine::TextMesh>();
    meter_ = engine::GameObject::Create("meter")->AddComponent<FrameRateMeter>();
    meter_->label = label_;
  }
  void TearDown() override {
    // These are statics that outlive the test, so each goes back to its default before the next
    // one runs.
    engine::Time::SetTimeScale(1.0f);
    NetworkManager::RequestTimingOn = false;
    NetworkManager::LastRequestSeconds = 0.0f;
    NetworkManager::LongestRequestSeconds = 0.0f;
    RuntimeTest::TearDown();
  }
  // Frames of 1/30 s real time until the label changes; how many.
  int FramesUntilShown() {
    label_->SetText("");
    int n = 0;
    // The cap of 100 frames ends the loop when the label is never written.
    while (label_->text().empty() && n < 100) {
      Step(1.0f / 30.0f);
      ++n;
    }
    return n;
  }
  engine::TextMesh* label_ = nullptr;
  FrameRateMeter* meter_ = nullptr;
};

TEST_F(FrameRateMeterTest, ShowsTheRealRateOncePerScaledInterval) {
  const struct {
    float scale;
    int minFrames, maxFrames;  // real frames per interval of 0.5 scaled seconds
  } cases[] = {{1.0f, 15, 16}, {2.0f, 8, 9}};
  // At scale 1, 0.5 s takes 15 frames of 1/30 s, or 16 when float rounding leaves a rest. At scale
  // 2 a frame counts 1/15 s, so 7.5 rounds up to 8. The text stays 30 because the meter divides
  // the scale by the scaled delta: 2 / (2/30) = 30.
  for (const auto& c : cases) {
    engine::Time::SetTimeScale(c.scale);
    FramesUntilShown();  // aligns on an interval
    const int frames = FramesUntilShown();
    EXPECT_GE(frames, c.minFrames) << c.scale;
    EXPECT_LE(frames, c.maxFrames) << c.scale;
    EXPECT_EQ(label_->text(), "30") << c.scale;
  }
}

TEST_F(FrameRateMeterTest, TimeScaleZeroKeepsTheLastValueAndADestroyedLabelIsSkipped) {
  FramesUntilShown();
  label_->SetText("");
  const float left = meter_->timeLeft;
  engine::Time::SetTimeScale(0.0f);
  // Two real seconds, enough for four intervals at scale 1.
  for (int i = 0; i < 60; ++i) Step(1.0f / 30.0f);
  EXPECT_EQ(label_->text(), "") << "nothing written";
  EXPECT_EQ(meter_->timeLeft, left) << "the interval does not advance";
  EXPECT_EQ(meter_->frames, 0.0f);

  engine::Time::SetTimeScale(1.0f);
  engine::Object::Destroy(label_->gameObject());
  // The interval ends after 15 or 16 of these 20 frames; without the reset, frames would reach 20.
  for (int i = 0; i < 20; ++i) Step(1.0f / 30.0f);
  EXPECT_FALSE(meter_->label);
  EXPECT_LT(meter_->frames, 15.0f) << "the counters still reset";
}

TEST_F(FrameRateMeterTest, RequestTimingShowsBothDurationsEveryFrame) {
  NetworkManager::RequestTimingOn = true;
  NetworkManager::LastRequestSeconds = 0.25f;
  NetworkManager::LongestRequestSeconds = 1.5f;
  Step(1.0f / 30.0f);
  EXPECT_EQ(label_->text(), "0.25 / 1.5");
  // Update returns from the timing branch before it counts a frame.
  EXPECT_EQ(meter_->frames, 0.0f);
}

}  // namespace
}  // namespace game
