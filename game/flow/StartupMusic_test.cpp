// The boot scene's music: played at the music volume, stopped by the music
// switch, kept through a scene load and gone once the boot scene is not the
// active one.

#include "game/flow/StartupMusic.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class StartupMusicTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    // The scenes get empty callbacks, since the test only needs the active scene's name to change.
    engine::SceneManager::RegisterScene(0, std::string(SceneSwitcher::kSceneNames[0]), [] {});
    engine::SceneManager::RegisterScene(2, std::string(SceneSwitcher::kSceneNames[2]), [] {});
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
};

TEST_F(StartupMusicTest, PlaysThroughTheBootSceneOnly) {
  // The boot scene has to be active before the component first updates, or Update would destroy
  // the object at once.
  ASSERT_TRUE(engine::SceneManager::LoadScene(std::string(SceneSwitcher::kSceneNames[0])));
  Step();
  // Set before the component exists, because Start reads the switch and volume once: 40 / 100
  // gives the 0.4 checked below.
  ClientSettings::Instance().SetMusicOn(true);
  ClientSettings::Instance().SetMusicVolume(40);
  engine::GameObject* object = engine::GameObject::Create("StartupMusic");
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClip::Create("boot", 100.0f));
  // Held as a Ref, which tests false once the component is destroyed, so the last check can see
  // the removal.
  engine::Ref<StartupMusic> music(object->AddComponent<StartupMusic>());
  Step();
  Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);

  // Update polls the switch, so one step is enough to stop the source.
  ClientSettings::Instance().SetMusicOn(false);
  Step();
  EXPECT_FALSE(source->isPlaying());

  ASSERT_TRUE(engine::SceneManager::LoadScene(std::string(SceneSwitcher::kSceneNames[2])));
  Step();
  Step();
  EXPECT_FALSE(music) << "the home scene is active";
}

}  // namespace
}  // namespace game
