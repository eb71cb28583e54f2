// The main scene controller's life: the music track it picks, the screen
// cover, and what its start and its destruction do to the base layout.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/platform/ClientSettings.h"
#include "game/flow/MusicPlayer.h"
#include "game/models/BaseGrid.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/ScreenFader.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// Drives the controller, the screen fader and the base view on a stepped engine and reads the
// outcome from their static and singleton state. That state outlives a single test, so the fixture
// resets it both before and after each one. The tests toggle the music under different flags, show
// the cover repeatedly, and start and then destroy a scene that holds one placed building.
class SceneLifeTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
  }
  // Runs in the reverse order of SetUp, so the reset still has the engine fixture in place.
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    MainSceneController::ResetSceneFlags();
    MainSceneController::musicTrackFlag = false;
    MusicPlayer::Instance.Reset();
    MusicPlayer::CurrentTrack = 0;
    ClientSession::Restart();
    BaseView::Instance().Reset();
  }
  // Three clips make tracks 0, 1 and 2 valid indices, and the loaded flag is set by hand because
  // the clips are created here directly.
  static MusicPlayer* MakePlayer() {
    engine::GameObject* object = engine::GameObject::Create("Music");
    object->AddComponent<engine::AudioSource>();
    auto* player = object->AddComponent<MusicPlayer>();
    for (int i = 0; i < 3; ++i) player->clips.push_back(engine::AudioClip::Create("track", 60.0f));
    player->clipsLoaded = true;
    return player;
  }
};

TEST_F(SceneLifeTest, TheOwnBaseAlternatesTwoTracksAndOtherScenesPlayTrackTwo) {
  MainSceneController::ToggleMusicTrack();  // no music player: nothing happens
  MakePlayer();
  const struct {
    bool baseView, musicOn;
    std::vector<int32_t> tracks;  // after each of three calls
  } cases[] = {
      {true, true, {1, 0, 1}},
      {false, true, {2, 2, 2}},
      {true, false, {0, 0, 0}},  // music off: no track is selected
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baseView << c.musicOn);
    // Flag and track are static, so each case puts them back. Otherwise the music-off case would
    // start from the track 2 that the case before it left, and not stay at 0.
    MainSceneController::musicTrackFlag = false;
    MusicPlayer::CurrentTrack = 0;
    MainSceneController::baseView = c.baseView;
    ClientSettings::Instance().SetMusicOn(c.musicOn);
    std::vector<int32_t> tracks;
    for (int i = 0; i < 3; ++i) {
      MainSceneController::ToggleMusicTrack();
      tracks.push_back(MusicPlayer::CurrentTrack);
    }
    EXPECT_EQ(tracks, c.tracks);
  }
}

TEST_F(SceneLifeTest, TheCoverIsOneOpaqueOverlayWithNoFadeRunning) {
  ScreenFader& fader = ScreenFader::Instance();
  fader.ShowCover();
  EXPECT_FALSE(fader.fadeOverlay) << "no prefab, no cover";

  // Registered only after the first call, which needs the prefab to be absent. The overlay begins
  // partly transparent and revealing, so the checks below pass only if ShowCover changes both
  // values.
  engine::Prefabs::Register(std::string(ScreenFader::kFadePrefabPath), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Fade", parent);
    auto* fade = root->AddComponent<FadeOverlay>();
    fade->alpha = 0.3f;
    fade->revealing = true;
    return root;
  });
  fader.ShowCover();
  FadeOverlay* fade = fader.GetFadeOverlay();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->alpha, 1.0f);
  EXPECT_FALSE(fade->revealing);
  EXPECT_FALSE(fade->covering);

  // Puts the reused overlay into a running fade, to show that a repeated call stops it too and not
  // just a new overlay's.
  fade->covering = true;
  fader.ShowCover();
  EXPECT_EQ(fader.GetFadeOverlay(), fade) << "the same overlay again";
  EXPECT_FALSE(fade->covering);

  // The step lets the destruction take effect, after which the fader's reference is empty and the
  // next call has to build another overlay.
  engine::Object::Destroy(fader.fadeOverlay.Get());
  Step(0.1f);
  fader.ShowCover();
  ASSERT_NE(fader.GetFadeOverlay(), nullptr) << "a gone overlay is made again";
  EXPECT_NE(fader.GetFadeOverlay(), fade);
}

TEST_F(SceneLifeTest, StartLaysOutTheShownBaseAndDestructionForgetsIt) {
  BuildConfig::NoNetwork = true;
  auto record = std::make_shared<MapObjectData>();
  record->id = 1;
  record->kind = BuildingKind::Resource;
  record->cell = {10, 10};
  record->footprint = {2, 2};
  record->state = 2;
  record->level = 1;
  // Keyed by the record's own id, 1, which is also the value the grid cell at (10, 10) and the
  // building lookup are checked for.
  PlayerDataLoader::Instance().ownPlacements.insert_or_assign(1, record);
  engine::GameObject* scene = engine::GameObject::Create("Main");
  auto* controller = scene->AddComponent<MainSceneController>();
  // A single frame of 0.5 s runs the controller's Start, so the touch clock reads exactly 0.5.
  Step(0.5f);
  EXPECT_TRUE(MainSceneController::startedOnce);
  EXPECT_EQ(controller->lastTouchTime, 0.5f) << "the touch clock starts with the scene";
  EXPECT_EQ(BaseGrid::Instance().GetCell(10, 10), 1);
  EXPECT_NE(BaseView::Instance().FindBuildingById(1), nullptr);

  engine::Object::Destroy(scene);
  // The destruction is carried out within this step, and only then are the grid's placements and
  // the view's buildings gone.
  Step(0.5f);
  EXPECT_EQ(BaseGrid::Instance().placements, nullptr);
  EXPECT_TRUE(BaseView::Instance().GetBuildings().empty());
  // The switch is global and Reset does not set it, so it is put back here for the tests that
  // follow.
  BuildConfig::NoNetwork = false;
}

}  // namespace
}  // namespace game
