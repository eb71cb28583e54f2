// The background music: track selection, the fades at 0.3 per second, the
// 30-second pause before a non-alternating track plays again, and the stop
// and resume of the settings' switch.

#include "game/flow/MusicPlayer.h"

#include <gtest/gtest.h>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Puts three ten-second clips straight into the player and marks them loaded, so GetClips never
// asks the resource loader and no ambient source is created.
class MusicPlayerTest : public engine::RuntimeTest {
 protected:
  static constexpr float kDt = 0.1f;
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
    ClientSettings::Instance().SetMusicOn(true);
    ClientSettings::Instance().SetMusicVolume(100);
    engine::GameObject* object = engine::GameObject::Create("Music");
    source_ = object->AddComponent<engine::AudioSource>();
    player_ = object->AddComponent<MusicPlayer>();
    for (int i = 0; i < 3; ++i) player_->clips.push_back(engine::AudioClip::Create("track", 10.0f));
    player_->clipsLoaded = true;
    Step(kDt);
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  // Instance and CurrentTrack are static and would otherwise carry over from one test to the next.
  static void Reset() {
    MusicPlayer::Instance.Reset();
    MusicPlayer::CurrentTrack = 0;
    ClientSession::Restart();
  }
  // Steps until the player's playing flag equals `playing`; the seconds it took.
  float StepUntilPlaying(bool playing, float limit = 60.0f) {
    // The limit keeps a player that never changes from hanging the test. The return value does not
    // tell a timeout from success, so callers check the flag themselves.
    float elapsed = 0.0f;
    while (player_->playing != playing && elapsed < limit) {
      Step(kDt);
      elapsed += kDt;
    }
    return elapsed;
  }
  engine::AudioSource* source_ = nullptr;
  MusicPlayer* player_ = nullptr;
};

TEST_F(MusicPlayerTest, TrackIndexOutsideTheListPlaysTrackZero) {
  const struct {
    int32_t index;
    int32_t track;
  } cases[] = {{1, 1}, {2, 2}, {3, 0}, {-1, 0}, {-2147483647 - 1, 0}};
  // Index 3 is the first past the list. The last case is the smallest int32_t, written as a
  // subtraction because 2147483648 does not fit an int.
  for (const auto& c : cases) {
    player_->PlayTrack(c.index);
    EXPECT_EQ(MusicPlayer::CurrentTrack, c.track) << c.index;
    EXPECT_EQ(player_->currentClip, player_->clips[static_cast<size_t>(c.track)]) << c.index;
  }
}

TEST_F(MusicPlayerTest, FadesAtPointThreePerSecondAndPausesThirtySecondsBeforeARepeat) {
  player_->PlayTrack(2);
  Step(kDt);  // the next check starts the clip at once
  ASSERT_TRUE(player_->playing);
  EXPECT_EQ(source_->clip(), player_->clips[2]);
  // The starting step leaves the level at 0, so ten steps of 0.1 s at 0.3 per second give 0.3.
  for (int i = 0; i < 10; ++i) Step(kDt);
  EXPECT_NEAR(source_->volume(), 0.3f, 1e-3f) << "one second of fade-in";

  // Track 2 ends: silence for 30 s (checked every 30 frames), then again.
  StepUntilPlaying(false);
  ASSERT_FALSE(player_->playing);
  // The pause counts from the check that noticed the end, since that is when stamp is set, not
  // from the clip's last sound.
  const float pause = StepUntilPlaying(true);
  EXPECT_GT(pause, 30.0f);
  // The check may come up to 30 frames of 0.1 s after the pause has run out, which allows 33
  // seconds and a small rounding margin.
  EXPECT_LE(pause, 30.0f + 30 * kDt + 1e-3f);
  EXPECT_EQ(source_->clip(), player_->clips[2]);

  // A change while it plays fades it out first, at the same rate.
  for (int i = 0; i < 40; ++i) Step(kDt);  // fully faded in
  EXPECT_NEAR(source_->volume(), 1.0f, 1e-3f);
  player_->PlayTrack(0);
  for (int i = 0; i < 10; ++i) Step(kDt);
  EXPECT_NEAR(source_->volume(), 0.7f, 1e-3f);
  EXPECT_EQ(source_->clip(), player_->clips[2]) << "still the old track";
  // Starts at 10 for the steps already taken since PlayTrack. Each step removes 0.03, so 33 steps
  // leave 0.01 and the 34th reaches zero and changes the clip.
  int frames = 10;
  while (source_->clip() == player_->clips[2] && frames < 100) {
    Step(kDt);
    ++frames;
  }
  EXPECT_EQ(frames, 34) << "silent after 1 / 0.3 s, the new track starts in that frame";
  EXPECT_TRUE(player_->playing);
  EXPECT_EQ(source_->clip(), player_->clips[0]);
  // The level is still zero because StartClip runs after the fade code within the same Update.
  EXPECT_EQ(player_->level, 0.0f);
}

TEST_F(MusicPlayerTest, TracksZeroAndOneAlternateWithoutAPause) {
  // With the default of 1 the player would choose track 0 again when track 0 ends, and the loop
  // below would run to its limit.
  player_->toggle = 0;
  player_->PlayTrack(0);
  Step(kDt);
  float elapsed = 0.0f;
  while (MusicPlayer::CurrentTrack == 0 && elapsed < 20.0f) {
    Step(kDt);
    elapsed += kDt;
  }
  EXPECT_LE(elapsed, 10.0f + 30 * kDt + 1e-3f) << "found at the first check after the 10 s track";
  EXPECT_EQ(MusicPlayer::CurrentTrack, 1);
  EXPECT_TRUE(player_->playing) << "no pause between 0 and 1";
  EXPECT_EQ(source_->clip(), player_->clips[1]);
  EXPECT_EQ(player_->toggle, 1);
}

TEST_F(MusicPlayerTest, StopAndResume) {
  player_->PlayTrack(1);
  Step(kDt);
  // Five steps bring the level only to 0.15, so the 0.5 expected below shows that ApplySettings
  // writes the full volume and not the fade's.
  for (int i = 0; i < 5; ++i) Step(kDt);
  ClientSettings::Instance().SetMusicVolume(50);
  player_->ApplySettings();
  EXPECT_FLOAT_EQ(source_->volume(), 0.5f) << "a playing track takes the volume at once";

  player_->Stop();
  EXPECT_FALSE(player_->gameObject()->activeSelf());
  EXPECT_FALSE(player_->playing);
  player_->ApplySettings();
  EXPECT_TRUE(player_->gameObject()->activeSelf());
  EXPECT_EQ(MusicPlayer::CurrentTrack, 1);
  Step(kDt);
  EXPECT_TRUE(player_->playing);
  EXPECT_EQ(player_->level, 0.0f) << "fading in again from silence";
}

// Once the track runs, the player is driven only through ClientSettings, which covers the link
// that ApplyMusicSwitch is registered on.
TEST_F(MusicPlayerTest, TheSettingsMusicSwitchStopsTheScenesPlayerAndResumesItAtAVolumeItCanHear) {
  player_->PlayTrack(1);
  Step(kDt);
  ASSERT_TRUE(player_->playing);

  ClientSettings::Instance().SetMusicOn(false);
  EXPECT_FALSE(player_->playing);
  EXPECT_FALSE(player_->gameObject()->activeSelf());

  // Switched on at volume 0 with a player in the scene: the volume becomes 35.
  ClientSettings::Instance().SetMusicVolume(0);
  ClientSettings::Instance().SetMusicOn(true);
  EXPECT_EQ(ClientSettings::Instance().GetMusicVolume(), 35);
  EXPECT_TRUE(player_->gameObject()->activeSelf());
  Step(kDt);
  EXPECT_TRUE(player_->playing);
}

}  // namespace
}  // namespace game
