#include "game/ui/windows/SceneSwitcher.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/media/AudioSource.h"
#include "engine/runtime/SceneManager.h"
#include "game/ui/windows/SceneFade.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

class SceneSwitcherTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    SceneSwitcher::ResetForTesting();
    SceneSwitcher::RegisterPrefabs();
    engine::SceneManager::RegisterScene(3, "Battle", [this] { ++battleLoads_; });
  }
  void TearDown() override {
    SceneSwitcher::ResetForTesting();
    AssetsTest::TearDown();
  }
  static SceneSwitcher& switcher() { return SceneSwitcher::Instance(); }
  static int FadeCount() { return static_cast<int>(engine::GameObject::FindObjectsOfType<SceneFade>().size()); }
  int battleLoads_ = 0;
};

TEST_F(SceneSwitcherTest, RefusedSwitchesChangeNothing) {
  switcher().SwitchTo(0);  // the current scene
  switcher().SwitchTo(SceneSwitcher::NoScene);
  EXPECT_EQ(switcher().GetPendingScene(), SceneSwitcher::NoScene);
  EXPECT_EQ(FadeCount(), 0);
  switcher().SwitchTo(3);
  switcher().SwitchTo(2);  // one is pending
  EXPECT_EQ(switcher().GetPendingScene(), 3);
  EXPECT_EQ(FadeCount(), 1);
  EXPECT_FALSE(SceneSwitcher::GetSceneName(-1));
  EXPECT_FALSE(SceneSwitcher::GetSceneName(6));
  EXPECT_EQ(SceneSwitcher::GetSceneName(2), "Main");
}

TEST_F(SceneSwitcherTest, AFadeOutCoversTheScreenMutesTheMusicAndLoadsOnce) {
  switcher().SetCurrentScene(2);
  auto* controller = engine::GameObject::Create(std::string(SceneSwitcher::kControllerObject))
                         ->AddComponent<MainSceneController>();
  auto* music = engine::GameObject::Create(std::string(SceneSwitcher::kMusicObject))->AddComponent<engine::AudioSource>();
  music->SetVolume(0.8f);
  engine::Ref<SceneFade> fade;
  Step();
  switcher().SwitchTo(3);
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(switcher().fadeAudioSource(), music);
  fade = engine::GameObject::FindObjectOfType<SceneFade>();
  ASSERT_TRUE(fade);

  int frames = 0;
  int stepping = 0;
  while (battleLoads_ == 0 && frames < 100) {
    Step(1.0f / 30.0f);
    ++frames;
    if (fade) stepping = fade->stepsTaken;
  }
  EXPECT_EQ(battleLoads_, 1);
  EXPECT_NEAR(stepping, 45, 1);
  EXPECT_EQ(switcher().GetCurrentScene(), 3);
  EXPECT_EQ(switcher().GetPendingScene(), SceneSwitcher::NoScene);
  Steps(5);
  EXPECT_EQ(battleLoads_, 1);
}

TEST_F(SceneSwitcherTest, TheMusicReachesSilenceBeforeTheLoad) {
  switcher().SetCurrentScene(2);
  auto* music = engine::GameObject::Create(std::string(SceneSwitcher::kMusicObject))->AddComponent<engine::AudioSource>();
  music->SetVolume(1.0f);
  engine::Object::DontDestroyOnLoad(music->gameObject());
  float volumeAtLoad = -1.0f;
  engine::SceneManager::RegisterScene(3, "Battle", [&] { volumeAtLoad = music->volume(); });
  switcher().SwitchTo(3);
  Steps(60);
  EXPECT_EQ(volumeAtLoad, 0.0f);
}

TEST_F(SceneSwitcherTest, AFadeInRevealsAndGoes) {
  switcher().FadeIn();
  ASSERT_EQ(FadeCount(), 1);
  Steps(50);
  EXPECT_EQ(FadeCount(), 0);
  EXPECT_EQ(battleLoads_, 0);
}

}  // namespace
}  // namespace game
