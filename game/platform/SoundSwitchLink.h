#pragma once
// What the settings' sound switches reach in the scene: the music player
// and the effect mode's ambient loop. Each gives its step as the program
// loads, so the settings hold this small door instead of the scene's
// classes; a program without them leaves its step empty, and the switch
// then reaches nothing, as it does while the scene holds neither.

namespace game {

struct SoundSwitchLink {
  // The scene's music player resumes at the music volume (on) or stops;
  // false when the scene has no music player.
  static inline bool (*applyMusic)(bool on) = nullptr;
  // The effect mode's ambient loop follows the sound switch.
  static inline void (*applyAmbientSound)(bool on) = nullptr;
};

}  // namespace game
