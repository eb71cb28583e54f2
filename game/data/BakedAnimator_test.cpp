// Baked clip frames: indices of a clip's times, completeness, the frame a
// time shows, and the class-wide set-up that ClearAll empties.

#include <gtest/gtest.h>

#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/data/BakedAnimator.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The caches are class-wide, so TearDown clears them; otherwise frames recorded by one test would
// show up in the next.
class BakedAnimatorTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    skinned_ = engine::GameObject::Create("body")->AddComponent<engine::SkinnedMeshRenderer>();
  }
  void TearDown() override {
    BakedAnimator::ClearAll();
    RuntimeTest::TearDown();
  }
  engine::SkinnedMeshRenderer* skinned_ = nullptr;
};

TEST_F(BakedAnimatorTest, AOneSecondClipHasIndicesZeroToFifteen) {
  BakedClipCache& cache = BakedAnimator::CacheFor("soldier", "walk", false);
  cache.Record(0.0f, 1.0f, "walk", engine::WrapMode::Loop, *skinned_, nullptr, nullptr);
  EXPECT_EQ(cache.LastIndex(), 15);
  // 1.05 wraps to 0.05, which is still inside the first frame.
  EXPECT_EQ(cache.FrameIndex(1.05f), 0) << "looping wraps";
  // Only index 0 is stored, so 1 and 2 are missing in a row and the clip is incomplete.
  EXPECT_EQ(cache.FirstMissingFrame(), 1);
  EXPECT_FALSE(cache.complete());
  // Index 15 covers only the last thousandth of a second before the loop wraps.
  for (int32_t i = 1; i <= 15; ++i) {
    // The added 0.001 moves each time past its frame's edge, so that float rounding cannot drop it
    // to the index below. For i = 15 that sum would reach the clip's end and wrap to 0, hence the
    // fixed 0.9995.
    cache.Record(i == 15 ? 0.9995f : static_cast<float>(i) * BakedClipCache::FrameInterval + 0.001f, 1.0f, "walk", engine::WrapMode::Loop,
                 *skinned_, nullptr, nullptr);
  }
  EXPECT_EQ(cache.frameCount(), 16u);
  EXPECT_EQ(cache.FirstMissingFrame(), -1);
  EXPECT_TRUE(cache.complete());
}

TEST_F(BakedAnimatorTest, CompletenessAndTheFrameShown) {
  BakedClipCache& cache = BakedAnimator::CacheFor("soldier", "run", false);
  // Every other frame of 15: no two missing in a row, but 7 of 15 missing is above a third.
  for (int32_t i = 0; i < 15; i += 2) {
    cache.Record(static_cast<float>(i) * BakedClipCache::FrameInterval + 0.001f, 1.0f, "run", engine::WrapMode::Once,
                 *skinned_, nullptr, nullptr);
  }
  // Indices 1, 3 and so on to 13 are missing: 7 / 15 is about 0.47, above the allowed third.
  EXPECT_FALSE(cache.complete());
  ASSERT_NE(cache.GetFrame(1.5f * BakedClipCache::FrameInterval), nullptr) << "index 1 shows frame 0";
  // Unlike GetFrame, HasFrameAt does not fall back to the frame before.
  EXPECT_FALSE(cache.HasFrameAt(1.5f * BakedClipCache::FrameInterval));
  // Time 5 is clamped to the length 1, which lies in index 15.
  EXPECT_EQ(cache.FrameIndex(5.0f), 15) << "a clip that does not loop clamps";
}

TEST_F(BakedAnimatorTest, ClassWideSetUpAndClearAll) {
  EXPECT_FALSE(BakedAnimator::IsBakeableKind(5));
  EXPECT_TRUE(BakedAnimator::IsBakeableKind(1));
  EXPECT_EQ(BakedAnimator::ThresholdForDevice(true, 10), 5);
  // Generation 13 lies between the ranges that give 5, so it gets 10.
  EXPECT_EQ(BakedAnimator::ThresholdForDevice(true, 13), 10);
  EXPECT_EQ(BakedAnimator::ThresholdForDevice(false, 10), 10);
  BakedAnimator::AddRecordableClipsA();
  EXPECT_TRUE(BakedAnimator::IsRecordable("walk"));
  BakedAnimator::CountInstance("soldier");
  BakedAnimator::CountInstance("soldier");
  EXPECT_EQ(BakedAnimator::InstanceCount("soldier"), 2);
  // Recorded with the owned flag set, so the lookup without it must find nothing.
  BakedAnimator::CacheFor("soldier", "walk", true).Record(0.0f, 1.0f, "walk", engine::WrapMode::Loop, *skinned_,
                                                            nullptr, nullptr);
  EXPECT_NE(BakedAnimator::FindCache("soldier", "walk", true), nullptr);
  EXPECT_EQ(BakedAnimator::FindCache("soldier", "walk", false), nullptr) << "two maps";
  BakedAnimator::ClearAll();
  EXPECT_FALSE(BakedAnimator::IsRecordable("walk"));
  EXPECT_EQ(BakedAnimator::InstanceCount("soldier"), 0);
  EXPECT_EQ(BakedAnimator::FindCache("soldier", "walk", true), nullptr);
}

}  // namespace
}  // namespace game
