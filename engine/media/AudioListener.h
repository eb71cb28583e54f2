#pragma once
// The ear of the scene. Headless: nothing is mixed; the master volume and the
// pause switch are settings that audio sources and tests read. While paused,
// sources that do not ignore the listener's pause stand still.

#include "engine/object/Component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  AudioListener() = default;

  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool pause);

  static void ResetToStart();
};

}  // namespace engine
