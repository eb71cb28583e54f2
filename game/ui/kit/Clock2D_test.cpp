/*
 * Checks how sprites advance through their frames and how the clock turns seconds into digits.
 * Both tests build their parts under one inactive holder, fill in the settings, then call Wake and
 * drive time by hand through Step.
 */
#include "game/ui/kit/Clock2D.h"

#include <gtest/gtest.h>

#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

using testing::KitTest;

class SpriteAndClockTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeRoot();
    holder_ = engine::GameObject::Create("Holder");
    // Inactive while the tests build, so settings such as frameRate and autoPlay are in place
    // before the elements wake.
    holder_->SetActive(false);
  }
  Sprite2D* MakeSprite(int frames, int rate, bool loop, bool reverse) {
    PrefabBuilder b("S", holder_->transform());
    Sprite2D* s = b.Sprite("Sprite", {}, {10, 10}, frames);
    s->frameRate = rate;
    s->loop = loop;
    s->reverse = reverse;
    s->autoPlay = true;
    return s;
  }
  void Wake() { holder_->SetActive(true); }
  engine::GameObject* holder_ = nullptr;
};

TEST_F(SpriteAndClockTest, SpritesStepOnceAFrameOrByTheirRate) {
  Sprite2D* every = MakeSprite(4, 0, true, false);
  Sprite2D* once = MakeSprite(4, 0, false, false);
  Sprite2D* back = MakeSprite(5, 0, true, true);
  Sprite2D* timed = MakeSprite(4, 30, true, false);
  Wake();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Step(0.02f);
    seen.push_back(every->GetFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
  EXPECT_EQ(once->GetFrame(), 3);  // stops on the last frame, still playing
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_EQ(back->GetFrame(), 0);  // 0 -> 4 -> 3 -> 2 -> 1 -> 0
  // 30 frames a second: a step needs 0.033 s; 0.02 s frames step every second frame.
  EXPECT_EQ(timed->GetFrame(), 2);
  // Frame 12 lies past the four frames; one step from it is expected to land on 1, just as from
  // frame 0 (12 mod 4).
  every->SetFrame(12);
  every->Step();
  EXPECT_EQ(every->GetFrame(), 1);
}

TEST_F(SpriteAndClockTest, ClockShowsMinutesAndSecondsWithinItsRange) {
  PrefabBuilder b("C", holder_->transform());
  auto* clock = b.Element<Clock2D>("Clock", {}).get();
  b.Into(clock);
  clock->tensOfMinutes = b.Sprite("M10", {}, {}, 10).get();
  clock->minutes = b.Sprite("M1", {}, {}, 10).get();
  clock->tensOfSeconds = b.Sprite("S10", {}, {}, 10).get();
  clock->seconds = b.Sprite("S1", {}, {}, 10).get();
  Wake();
  auto shown = [&] {
    const int32_t* d = clock->digits();
    return std::to_string(d[0]) + std::to_string(d[1]) + ":" + std::to_string(d[2]) + std::to_string(d[3]);
  };
  // One second over the limit is clamped to 5999, which is 99 * 60 + 59.
  clock->SetTime(6000);
  EXPECT_EQ(shown(), "99:59");
  clock->SetTime(61.9f);
  EXPECT_EQ(shown(), "01:01");
  EXPECT_EQ(clock->seconds->GetFrame(), 1);

  // The time runs 3.5, 2.5, 1.5, 0.5 and then stays at 0, because 0.5 - 1 is clamped; the cut
  // seconds show 2, 1, 0, 0, 0.
  clock->StartTimer(true, 3.5f);
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Step(1.0f);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"00:02", "00:01", "00:00", "00:00", "00:00"}));
  // Reaching zero does not stop the clock; it stays running with its time held at the limit.
  EXPECT_TRUE(clock->running);
}

}  // namespace
}  // namespace game
