/*
 * Start plays the clip once and marks the object to survive scene loads; Update then polls the
 * settings and the active scene's name, so a change shows at the next update.
 */
#include "game/flow/StartupMusic.h"

#include <string>

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/platform/ClientSettings.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {

void StartupMusic::Start() {
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  const ClientSettings& settings = ClientSettings::Instance();
  if (source != nullptr && settings.IsMusicOn()) {
    // The setting is a percentage: 40 gives 0.4.
    source->SetVolume(static_cast<float>(settings.GetMusicVolume()) / 100.0f);
    source->Play();
  }
  engine::Object::DontDestroyOnLoad(gameObject());
}

void StartupMusic::Update() {
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  // Nothing here plays again, so switching music back on does not restart the clip.
  if (source != nullptr && !ClientSettings::Instance().IsMusicOn() && source->isPlaying()) source->Stop();
  if (engine::SceneManager::GetActiveScene().name != SceneSwitcher::kSceneNames[0]) {
    engine::Object::Destroy(gameObject());
  }
}

}  // namespace game
