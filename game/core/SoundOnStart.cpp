/*
 * Plays the object's own audio source once at start when the sound setting is on; without a source
 * nothing happens.
 */
#include "game/core/SoundOnStart.h"

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSettings.h"

namespace game {

void SoundOnStart::Start() {
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  if (source != nullptr && ClientSettings::Instance().IsSoundOn()) source->Play();
}

}  // namespace game
