// The sound player over a small sound table and sound bundle: the shared
// clip cache, the settings' volume and switch, clips by name, throttling,
// the result sounds and the ducking of commander voices in battle.

#include "game/base/SoundPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

constexpr int32_t kSoundBundle = 14;

// Holds two sources: the player's own, whose one-shots are counted, and the scene's, whose volume
// is the level that ducking starts from. Row 90 names a clip that the bundle lacks, to test a
// failed load.
class SoundPlayerTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    // The clip cache is static and outlives a test, so clips from an earlier one must be dropped
    // before anything is played.
    ResetSound();
    // Clips are small text files here: their content is the length in seconds.
    engine::AssetLoaders::Register<engine::AudioClip>(
        "AudioClip", {".clip"}, [](const std::string& name, const std::string& bytes) {
          return engine::AudioClip::Create(name, std::stof(bytes));
        });
    WriteTable("sounds", {{"1", "0", "click"}, {"68", "1", "build"}, {"69", "0", "win"}, {"70", "0", "lose"},
                          {"90", "0", "absent"}});
    engine::AssetBundleWriter sounds;
    for (const char* name : {"click", "build", "win", "lose", "voice_a"}) sounds.Add(name, "AudioClip", "1.0");
    // Twice as long as voice_a, so that it is still playing when the first voice ends.
    sounds.Add("voice_b", "AudioClip", "2.0");
    sounds.AddTextAsset("1|sounds", "");
    sounds.SetMainAsset("1|sounds");
    WriteBundle(kSoundBundle, sounds);
    WriteResource("Sounds/tap.clip", "0.5");
    // Lies in the right folder but loads as another type, unlike a name with no file at all.
    WriteResource("Sounds/notes.txt", "not a clip");

    engine::GameObject* go = engine::GameObject::Create("sound_player");
    // The source is added before the player, whose Awake looks for it on the same object.
    source_ = go->AddComponent<engine::AudioSource>();
    player_ = go->AddComponent<SoundPlayer>();
    effects_ = engine::GameObject::Create("scene_audio")->AddComponent<engine::AudioSource>();
    // 0.8 differs from the settings' volumes, so a restored value shows where it was taken from.
    effects_->SetVolume(0.8f);
    SceneRefs::audioSource = effects_;
  }
  void TearDown() override {
    engine::AssetLoaders::Unregister("AudioClip");
    ResetSound();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  static void ResetSound() {
    SoundPlayer::ClearClipCache();
    SceneRefs::Clear();
  }
  // Names of the one-shots on the player's source, oldest first.
  std::vector<std::string> OneShotNames() const {
    std::vector<std::string> names;
    for (const auto& shot : source_->oneShots()) names.push_back(shot.clip->name());
    return names;
  }

  engine::AudioSource* source_ = nullptr;
  engine::AudioSource* effects_ = nullptr;
  SoundPlayer* player_ = nullptr;
};

// Follows one player through cache, missing content, the sound switch and the shared loader. The
// checks build on each other: the counts of one-shots and cached clips carry on from step to step.
TEST_F(SoundPlayerTest, ASoundIsLoadedOnceAndPlayedAtTheSettingsVolume) {
  player_->Play(1);
  player_->Play(1);
  ASSERT_EQ(SoundPlayer::ClipCache().size(), 1u) << "the second play finds the clip in the cache";
  EXPECT_EQ(OneShotNames(), (std::vector<std::string>{"click", "click"}));
  // The same clip object, not just two clips of one name.
  EXPECT_EQ(source_->oneShots()[0].clip, source_->oneShots()[1].clip);
  EXPECT_FLOAT_EQ(source_->volume(), 0.75f);

  const struct {
    const char* name;
    int32_t id;
  } silent[] = {{"no table row", 5}, {"no clip in the bundle", 90}};
  // Id 5 stops at the missing row, id 90 gets as far as a load that returns no live clip. Neither
  // adds a one-shot or a cache entry.
  for (const auto& c : silent) {
    SCOPED_TRACE(c.name);
    player_->Play(c.id);
    EXPECT_EQ(source_->oneShots().size(), 2u);
    EXPECT_EQ(SoundPlayer::ClipCache().size(), 1u) << "nothing cached";
  }

  // Sound off: the source is not touched, not even its volume.
  ClientSettings::Instance().SetSoundVolume(40);
  ClientSettings::Instance().SetSoundOn(false);
  // An odd value as a marker: had the muted plays set the volume, it would now be 0.4.
  source_->SetVolume(0.1f);
  player_->Play(1);
  // Silent, yet the clip is loaded and cached, since the switch is only asked in PlayClip. That is
  // why the cache holds two clips further down.
  player_->PlayByName("tap");
  EXPECT_EQ(source_->oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(source_->volume(), 0.1f);
  ClientSettings::Instance().SetSoundOn(true);
  player_->Play(1);
  EXPECT_FLOAT_EQ(source_->volume(), 0.4f);

  // The shared loader plays without filling the cache; the reset empties it.
  player_->PlayWithSharedLoader(68);
  EXPECT_EQ(OneShotNames().back(), "build");
  EXPECT_EQ(SoundPlayer::ClipCache().size(), 2u) << "click and tap";
  SoundPlayer::ClearClipCache();
  EXPECT_TRUE(SoundPlayer::ClipCache().empty());
  // Silent and muted requests are listed as well; tap is absent because names go into their own
  // list.
  EXPECT_EQ(player_->played(), (std::vector<int32_t>{1, 1, 5, 90, 1, 1, 68}));
}

// A wrong type and a missing file both end as a null clip, which is neither cached nor played. The
// second tap then comes from the cache: still one entry, but two one-shots.
TEST_F(SoundPlayerTest, ClipsByNameComeFromTheSoundFolderAndAnythingElsePlaysNothing) {
  player_->PlayByName("tap");
  player_->PlayByName("notes");    // a text asset
  player_->PlayByName("missing");  // no file
  EXPECT_EQ(OneShotNames(), (std::vector<std::string>{"tap"}));
  EXPECT_EQ(SoundPlayer::ClipCache().size(), 1u);
  player_->PlayByName("tap");
  EXPECT_EQ(SoundPlayer::ClipCache().size(), 1u);
  EXPECT_EQ(source_->oneShots().size(), 2u);
}

TEST_F(SoundPlayerTest, AThrottledSoundPlaysOncePerQuietInterval) {
  // Ten calls 0.015 s apart cover 0.15 s, less than the quiet 0.2 s, so only the first gets
  // through.
  for (int i = 0; i < 10; ++i) {
    player_->PlayThrottled(68, 0.2f);
    Step(0.015f);
  }
  EXPECT_EQ(player_->played(), (std::vector<int32_t>{68}));
  // Brings the time to 0.25 s, past the end of the quiet interval.
  Step(0.1f);
  player_->PlayThrottled(68, 0.2f);
  EXPECT_EQ(player_->played(), (std::vector<int32_t>{68, 68}));
  EXPECT_EQ(source_->oneShots().size(), 2u);
}

// Kinds 0 and 3 stand for values outside the two results and must add no one-shot.
TEST_F(SoundPlayerTest, OnlyResultKindsOneAndTwoHaveASound) {
  const struct {
    int32_t kind;
    std::vector<std::string> clips;
  } cases[] = {{1, {"win"}}, {2, {"lose"}}, {3, {}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    source_->Stop();
    // The list of one-shots is compared from this point on, so sounds of earlier cases do not
    // count.
    const size_t before = source_->oneShots().size();
    player_->PlayResultSound(static_cast<BattleResultKind>(c.kind));
    std::vector<std::string> names = OneShotNames();
    EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(before), names.end()), c.clips);
  }
}

// Two overlapping voices on one time line. voice_a starts at 0, sounds at 0.3 s and ends at 1.4 s;
// voice_b starts at 0.125 s, sounds at 0.425 s and ends at 2.525 s.
TEST_F(SoundPlayerTest, VoicesInBattleDuckToTheVolumesFromBeforeAnyDucking) {
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);  // attack
  GraphicsSettings& graphics = GraphicsSettings::Instance();
  ClientSettings& settings = ClientSettings::Instance();
  ASSERT_EQ(settings.GetMusicVolume(), 35);
  // A sixteenth of a second is exact in binary, so the summed frame times carry no rounding error.
  constexpr float kFrame = 0.0625f;
  player_->PlayVoice("voice_a");
  Steps(2, kFrame);
  player_->PlayVoice("voice_b");  // 0.125 s later
  // The second voice saves 0.8 and 35 again, not the lowered 0.24 and 14. Otherwise its end would
  // leave the sound too quiet.
  EXPECT_EQ(player_->savedBattleVolumes(), (std::vector<float>{0.8f, 0.8f}));
  EXPECT_EQ(player_->savedMusicVolumes(), (std::vector<int32_t>{35, 35}));
  EXPECT_FLOAT_EQ(graphics.GetSoundVolume(), 0.8f * 0.3f);
  // 35 x 0.4 = 14. A second ducking on top of the first would give 5.
  EXPECT_EQ(settings.GetMusicVolume(), 14);
  EXPECT_TRUE(source_->oneShots().empty()) << "the lead-in of 0.3 s";
  Steps(10, kFrame);  // 0.75 s
  EXPECT_EQ(OneShotNames(), (std::vector<std::string>{"voice_a", "voice_b"}));
  EXPECT_FLOAT_EQ(graphics.GetSoundVolume(), 0.8f * 0.3f);
  EXPECT_EQ(settings.GetMusicVolume(), 14);
  Steps(20, kFrame);  // 2 s: the first (0.3 + 1 + 0.1 s) is done, the second (2 s long) not
  EXPECT_FLOAT_EQ(graphics.GetSoundVolume(), 0.8f) << "the first voice restores while the second plays";
  EXPECT_EQ(settings.GetMusicVolume(), 35);
  EXPECT_EQ(player_->savedBattleVolumes().size(), 1u);
  // 48 frames in all, so the second voice has ended too and both lists of saved volumes are empty.
  Steps(16, kFrame);  // 3 s
  EXPECT_TRUE(player_->savedBattleVolumes().empty());
  EXPECT_TRUE(player_->savedMusicVolumes().empty());
  EXPECT_FLOAT_EQ(graphics.GetSoundVolume(), 0.8f);
  EXPECT_EQ(settings.GetMusicVolume(), 35);
}

// The mode decides whether a voice waits for the lead-in, and the battle sound switch silences it
// only on the ducking route.
TEST_F(SoundPlayerTest, VoicesOutsideBattlePlayAtOnceAndBattleSoundOffSilencesThem) {
  const struct {
    const char* name;
    GameMode mode;
    bool battleSound;
    size_t shotsAtOnce, shotsLater;
  } cases[] = {
      {"home base: at once, no ducking", GameMode::None, true, 1, 1},
      {"campaign: after the lead-in", GameMode::Campaign, true, 0, 1},
      {"attack with battle sound off: nothing", GameMode::Attack, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    source_->Stop();
    GameFlowController::Instance().SetModeForTesting(c.mode);
    GraphicsSettings::Instance().SetSound(c.battleSound, 1.0f);
    // Taken before the voice is asked for, so both differences below count this case alone.
    const size_t before = source_->oneShots().size();
    player_->PlayVoice("voice_a");
    EXPECT_EQ(source_->oneShots().size() - before, c.shotsAtOnce);
    // Outside battle neither the battle sound nor the music may move.
    if (c.mode == GameMode::None) {
      EXPECT_FLOAT_EQ(GraphicsSettings::Instance().GetSoundVolume(), 1.0f);
      EXPECT_EQ(ClientSettings::Instance().GetMusicVolume(), 35);
    }
    // Two seconds outlast the 1.4 s of a ducked voice, so its volumes are restored before the next
    // case begins.
    Steps(20, 0.1f);
    EXPECT_EQ(source_->oneShots().size() - before, c.shotsLater);
  }
}

// 2 x 0.4 = 0.8 would be cut to 0 and switch the music off, and the restore is skipped while music
// is off. Ducking to 1 keeps it on, so the 2 comes back.
TEST_F(SoundPlayerTest, ALowMusicVolumeDucksWithoutSwitchingMusicOff) {
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  ClientSettings& settings = ClientSettings::Instance();
  settings.SetMusicVolume(2);
  player_->PlayVoice("voice_a");
  EXPECT_EQ(settings.GetMusicVolume(), 1);
  EXPECT_TRUE(settings.IsMusicOn());
  Steps(20, 0.1f);
  EXPECT_EQ(settings.GetMusicVolume(), 2);
}

}  // namespace
}  // namespace game
