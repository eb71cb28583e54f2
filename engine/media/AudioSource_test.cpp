/*
 * Steps audio sources through a simulated runtime one frame at a time and checks when a clip
 * starts, holds, moves on and ends. Most cases take a source from NewSource, whose clip lasts 1 s
 * by default and which stays silent until the test plays it, so the place in the clip follows from
 * the number of steps since. Checks often come in pairs, one frame before an expected change and
 * one after it, which pins the change to a single frame. The pause, the volume of the listener and
 * the time scale are set through static calls, so they apply to every source in the test.
 */
#include "engine/media/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/media/AudioListener.h"
#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

// Eight frames make up the default 1 s clip.
constexpr float kFrame = 0.125f;  // exact in binary: frame counts come out exact

class AudioSourceTest : public RuntimeTest {
 protected:
  // A source that does not play by itself.
  AudioSource* NewSource(float clipLength = 1.0f) {
    // Play-on-awake acts in the first step, not inside AddComponent, so switching it off here is
    // early enough.
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(AudioClip::Create("clip", clipLength));
    return source;
  }
};

TEST_F(AudioSourceTest, AClipStopsByItselfAfterItsLengthInScaledTimeTimesPitch) {
  struct Case {
    float timeScale;
    float pitch;
    // 1 / (kFrame * timeScale * |pitch|). At scale 0.5 and pitch 1 a frame moves the clip 0.0625
    // s, which gives 16 frames; at pitch -2 it moves 0.25 s, which gives 4, as the sign does not
    // change the duration.
    int framesToEnd;  // of kFrame seconds, for a 1 s clip
  };
  const Case cases[] = {{1.0f, 1.0f, 8}, {2.0f, 1.0f, 4},  {1.0f, 2.0f, 4},
                        {2.0f, 2.0f, 2}, {0.5f, 1.0f, 16}, {1.0f, -2.0f, 4}};
  for (const Case& c : cases) {
    AudioSource* source = NewSource();
    Time::SetTimeScale(c.timeScale);
    source->SetPitch(c.pitch);
    source->Play();
    // Stops one frame short of the end, so that a clip ending too early fails here and one ending
    // too late fails after the next step.
    Steps(c.framesToEnd - 1, kFrame);
    EXPECT_TRUE(source->isPlaying()) << "scale " << c.timeScale << " pitch " << c.pitch;
    EXPECT_GT(source->time(), 0.0f);
    Step(kFrame);
    EXPECT_FALSE(source->isPlaying()) << "scale " << c.timeScale << " pitch " << c.pitch;
    EXPECT_EQ(source->time(), 0.0f);
    Object::Destroy(source->gameObject());
  }
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnAndWrapsItsTime) {
  AudioSource* source = NewSource();
  source->SetLoop(true);
  source->Play();
  Steps(20, kFrame);  // 2.5 s of a 1 s clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->SetLoop(false);
  // The loop left the clip at 0.5 s; without looping, the four frames cover the remaining 0.5 s
  // and end it.
  Steps(4, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsAreRecordedAndPlayForTheirLength) {
  AudioSource* source = NewSource();
  auto longShot = AudioClip::Create("boom", 0.5f);
  auto shortShot = AudioClip::Create("click", 0.25f);
  source->PlayOneShot(longShot, 0.5f);
  source->PlayOneShot(shortShot);
  source->PlayOneShot(nullptr);  // refused, not recorded
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_EQ(source->oneShots()[0].clip, longShot);
  EXPECT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  EXPECT_EQ(source->oneShots()[1].clip, shortShot);
  EXPECT_EQ(source->oneShots()[1].volumeScale, 1.0f);
  EXPECT_EQ(log().Count(LogType::Warning), 1u);

  EXPECT_TRUE(source->isPlaying());  // the one-shots, not the clip
  // At 0.375 s the 0.25 s click is over but the 0.5 s boom still sounds; the fourth frame ends
  // that too.
  Steps(3, kFrame);
  EXPECT_TRUE(source->isPlaying());
  Step(kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShots().size(), 2u);  // the record stays

  // Asks for more shots than the history holds, on top of the two already there; the record must
  // stop growing at the limit.
  for (size_t i = 0; i < AudioSource::kOneShotHistory + 3; ++i) source->PlayOneShot(shortShot, 0.1f);
  EXPECT_EQ(source->oneShots().size(), AudioSource::kOneShotHistory);
  // The clip itself was never played, so this shows that Stop ends one-shots as well.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource* source = NewSource();
  source->Play();
  Steps(2, kFrame);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // 2.5 s go by, more than the whole clip, yet the time stays at the 0.25 s reached before the
  // pause.
  Steps(20, kFrame);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.25 s were played before the pause, so six frames cover the remaining 0.75 s.
  Steps(6, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsAllButTheSourcesThatIgnoreIt) {
  AudioSource* music = NewSource();
  AudioSource* interface = NewSource();
  interface->SetIgnoreListenerPause(true);
  music->Play();
  interface->Play();
  AudioListener::SetPause(true);
  Steps(4, kFrame);
  // Differs from the source's own Pause, after which isPlaying is false.
  EXPECT_TRUE(music->isPlaying());  // held, still counts as playing
  EXPECT_EQ(music->time(), 0.0f);
  EXPECT_FLOAT_EQ(interface->time(), 0.5f);
  AudioListener::SetPause(false);
  Step(kFrame);
  EXPECT_FLOAT_EQ(music->time(), kFrame);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsBeforeTheClipMoves) {
  AudioSource* source = NewSource();
  source->PlayDelayed(0.25f);
  // The two frames use up the 0.25 s delay exactly; the third is the first to move the clip. A
  // waiting source already counts as playing.
  Steps(2, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  Step(kFrame);
  EXPECT_FLOAT_EQ(source->time(), kFrame);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnceTheSourceIsSetUpAndOnEachEnable) {
  auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Create("theme", 10.0f));  // after Awake, as a builder does
  EXPECT_FALSE(source->isPlaying());
  Step(kFrame);  // Start
  EXPECT_TRUE(source->isPlaying());

  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());  // disabling stops it
  source->Play();                     // refused on an inactive object
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log().Contains("disabled audio source"));
  // Enabling again starts the clip at once, with no step between, unlike the first start.
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());

  auto* quiet = GameObject::Create("quiet")->AddComponent<AudioSource>();
  quiet->SetClip(AudioClip::Create("theme", 10.0f));
  // Has to come before the first step, which would start the clip.
  quiet->SetPlayOnAwake(false);
  Step(kFrame);
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndSettingsAreClamped) {
  AudioSource* source = NewSource();
  source->Play();
  Step(kFrame);
  source->SetClip(AudioClip::Create("other", 2.0f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  // Past the end of the 2 s clip, so the time is held to the clip's length.
  source->SetTime(5.0f);
  EXPECT_EQ(source->time(), 2.0f);
  source->SetVolume(1.5f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->SetSpatialBlend(-1.0f);
  EXPECT_EQ(source->spatialBlend(), 0.0f);
  source->SetPriority(300);
  EXPECT_EQ(source->priority(), 256);
  AudioListener::SetVolume(-0.5f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST(AudioClipTest, CreateKeepsTheLengthAndDerivesTheSamples) {
  auto clip = AudioClip::Create("step", 0.5f, 22050, 2);
  EXPECT_EQ(clip->name(), "step");
  EXPECT_EQ(clip->length(), 0.5f);
  // 0.5 s * 22050 samples per second; the count is per channel, so two channels do not double it.
  EXPECT_EQ(clip->samples(), 11025);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 2);
  // A negative length becomes an empty clip, not a failure.
  EXPECT_EQ(AudioClip::Create("bad", -1.0f)->length(), 0.0f);
}

}  // namespace
}  // namespace engine
