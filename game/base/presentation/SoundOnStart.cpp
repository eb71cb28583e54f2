/*
 * Checks the sound setting once, in Start, so sound turned on later starts nothing here; a missing
 * source is skipped.
 */
#include "game/base/presentation/SoundOnStart.h"

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/platform/ClientSettings.h"

namespace game {

void SoundOnStart::Start() {
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  if (source != nullptr && ClientSettings::Instance().IsSoundOn()) source->Play();
}

}  // namespace game
