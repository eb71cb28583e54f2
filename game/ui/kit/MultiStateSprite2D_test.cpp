/*
 * Checks how a multi-state sprite cuts its frame list down to one state's run, switches state by
 * name or index, and refuses bad ranges. Make builds a sprite that has not been started, with
 * frames named f0, f1 and so on, so a test can still set fields before it calls Start.
 */
#include "game/ui/kit/MultiStateSprite2D.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/ui/kit/KitTestFixture_test.h"

namespace game {
namespace {

struct Frame : engine::Object {
  explicit Frame(std::string name) : Object(std::move(name)) {}
};

class MultiStateSprite2DTest : public ::game::testing::KitTest {
 protected:
  MultiStateSprite2D* Make(std::vector<SpriteState> states, size_t frameCount = 6) {
    auto* sprite = engine::GameObject::Create("sprite")->AddComponent<MultiStateSprite2D>();
    for (size_t i = 0; i < frameCount; ++i) {
      sprite->frames.push_back(std::make_shared<Frame>("f" + std::to_string(i)));
    }
    sprite->States = std::move(states);
    return sprite;
  }
  // The frame index counts from the start of the current run: index 0 reads f2 once the first walk
  // state is set.
  static std::string FrameName(const MultiStateSprite2D& s) { return s.frames.at(static_cast<size_t>(s.GetFrame()))->name(); }
};

TEST_F(MultiStateSprite2DTest, StatesShowTheirOwnRunOfFrames) {
  MultiStateSprite2D* s = Make({{"idle", 0, 1, false}, {"walk", 2, 4, true}, {"walk", 5, 5, false}});
  s->CurrentState = 2;
  s->loop = true;
  s->Start();
  EXPECT_EQ(s->frames.size(), 2u);  // state 0's frames ...
  EXPECT_EQ(s->GetStateIndex(), 2);  // ... whatever the current index says
  EXPECT_TRUE(s->loop);              // the sprite's own loop flag
  s->SetStateByName("walk");  // the first of the two
  EXPECT_EQ(s->GetStateIndex(), 1);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(FrameName(*s), "f2");
  // The run from 2 to 4 holds three frames, so three steps show f3, f4 and f2 again.
  s->Step();
  s->Step();
  s->Step();
  EXPECT_EQ(FrameName(*s), "f2");  // wrapped inside the state
  s->SetStateIndex(2);
  EXPECT_FALSE(s->loop);
  s->Step();
  EXPECT_EQ(FrameName(*s), "f5");  // one frame: stays on it
}

TEST_F(MultiStateSprite2DTest, AnUnknownNameOnlyStartsPlayback) {
  MultiStateSprite2D* s = Make({{"idle", 0, 1, false}});
  s->Start();
  // Off the first frame, so that a restart of the state would show in the check below.
  s->SetFrame(1);
  s->SetStateByName("none");
  EXPECT_EQ(s->GetStateIndex(), 0);
  EXPECT_EQ(s->GetFrame(), 1);
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(MultiStateSprite2DTest, BadRangesAndIndicesFail) {
  // Both ends of a range count: six frames end at index 5, so 4 to 6 is refused and the list stays
  // whole.
  MultiStateSprite2D* outside = Make({{"a", 4, 6, true}});
  EXPECT_THROW(outside->Start(), std::out_of_range);
  EXPECT_EQ(outside->frames.size(), 6u);
  EXPECT_FALSE(outside->IsPlaying());

  // An end one below its start, here 3 to 2, is a valid state without frames.
  MultiStateSprite2D* empty = Make({{"none", 3, 2, true}, {"a", 0, 0, true}});
  empty->autoPlay = true;
  empty->Start();
  EXPECT_TRUE(empty->frames.empty());
  EXPECT_TRUE(empty->IsPlaying());
  EXPECT_THROW(empty->SetStateIndex(-1), std::out_of_range);
  EXPECT_EQ(empty->GetStateIndex(), -1);

  MultiStateSprite2D* stateless = Make({});
  stateless->autoPlay = true;
  stateless->Start();
  EXPECT_FALSE(stateless->IsPlaying());
}

}  // namespace
}  // namespace game
