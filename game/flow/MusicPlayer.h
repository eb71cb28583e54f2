#pragma once
// The main scene's background music: a list of tracks from the resources,
// switched by index with a fade-out of the track that plays. Tracks 0 and 1
// alternate; the others repeat after a pause. It follows the settings'
// music switch. What stands here is the track selection the main scene
// asks for; the per-frame fades and track checks are not part of it yet.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<MusicPlayer> Instance;
  // The selected track.
  static inline int32_t CurrentTrack = 0;

  void Awake() override;

  // Selects the track (0 for an index past the list) and starts it: at the
  // next check when nothing plays, after a fade-out otherwise. Nothing
  // while the music is off.
  void PlayTrack(int32_t index);
  // The other track of the alternating pair: 1 after 0, 0 after 1.
  void ToggleTrack();
  // The clips of the track names, loaded on first use.
  const std::vector<std::shared_ptr<engine::AudioClip>>& GetClips();

  int32_t toggle = 1;
  float pauseSeconds = 30.0f;
  float fullVolume = 1.0f;
  float fadeRate = 0.3f;
  std::vector<std::string> trackNames;  // scene data
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  bool clipsLoaded = false;
  engine::Ref<engine::AudioSource> source;
  float stamp = 0.0f;
  int32_t frameCounter = 0;
  float level = 0.0f;
  bool playing = false;
  bool fadingIn = false;
  bool fadingOut = false;
  std::shared_ptr<engine::AudioClip> currentClip;
};

}  // namespace game
