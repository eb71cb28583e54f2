#include "game/battle/units/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleTestFixture_test.h"

namespace game {
namespace {

class SoundManagerTest : public BattleTest {
 protected:
  // A source that is playing a long clip of its own, as one the manager
  // started would be.
  static engine::AudioSource* Playing() {
    auto* source = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);  // its start must not play it again
    source->SetClip(engine::AudioClip::Create("long", 60.0f));
    source->Play();
    return source;
  }
  static SoundManager& sounds() { return SoundManager::Instance(); }
};

TEST_F(SoundManagerTest, AClipRestartsAtMostEveryFifthOfASecond) {
  engine::AudioSource* a = Playing();
  engine::AudioSource* b = Playing();
  sounds().Play(a, "boom");
  sounds().Play(b, "boom");
  EXPECT_EQ(sounds().ClipCount("boom"), 1);
  EXPECT_TRUE(b->isPlaying()) << "a refused play leaves the source alone";
  Step(0.25f);
  sounds().Play(b, "boom");
  EXPECT_EQ(sounds().ClipCount("boom"), 2);
  EXPECT_EQ(sounds().sources().size(), 2u);
}

TEST_F(SoundManagerTest, AFourthPlayTakesTheOldestSourceUnlessTheClipForbidsIt) {
  for (const char* clip : {"boom", "boom_nosteal"}) {
    SCOPED_TRACE(clip);
    sounds().Clear();
    std::vector<engine::AudioSource*> s;
    for (int i = 0; i < 4; ++i) s.push_back(Playing());
    for (int i = 0; i < 3; ++i) {
      sounds().Play(s[static_cast<size_t>(i)], clip);
      Step(0.25f);
      s[static_cast<size_t>(i)]->SetClip(engine::AudioClip::Create("long", 60.0f));
      s[static_cast<size_t>(i)]->Play();  // no clip content here: keep it sounding
    }
    sounds().Play(s[3], clip);
    const bool steals = std::string(clip) == "boom";
    EXPECT_EQ(sounds().ClipCount(clip), 3);
    EXPECT_EQ(s[0]->isPlaying(), !steals);
    EXPECT_EQ(sounds().sources().size(), 3u);
    EXPECT_EQ(sounds().sources().back().Get() == s[3], steals);
  }
}

TEST_F(SoundManagerTest, FinishedSourcesMakeRoomAndStopForgetsOne) {
  std::vector<engine::AudioSource*> s;
  for (int i = 0; i < 4; ++i) s.push_back(Playing());
  for (int i = 0; i < 3; ++i) {
    sounds().Play(s[static_cast<size_t>(i)], "boom");  // no clip to load: stops and stays silent
    Step(0.25f);
  }
  sounds().Play(s[3], "boom");
  EXPECT_EQ(sounds().ClipCount("boom"), 1) << "the three silent ones were dropped";
  sounds().Stop(s[3]);
  EXPECT_EQ(sounds().ClipCount("boom"), 0);
  EXPECT_TRUE(sounds().sources().empty());
}

TEST_F(SoundManagerTest, AtMostTwelveSourcesStayTracked) {
  for (int i = 0; i < 14; ++i) {
    sounds().Play(Playing(), "clip" + std::to_string(i));
  }
  // Every play stops its source before loading a clip there is none of, so
  // all but the newest are silent and trimmed away.
  EXPECT_LT(sounds().sources().size(), SoundManager::kMaxTracked);
  EXPECT_EQ(sounds().clipNames().back(), "clip13");
}

}  // namespace
}  // namespace game
