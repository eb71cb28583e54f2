#pragma once
// The main scene's background music: a list of tracks from the resources,
// switched by index with a fade-out of the track that plays. Tracks 0 and 1
// alternate; the others repeat after a pause. It follows the settings'
// music switch and volume. A track change while a clip plays fades it out
// at fadeRate per second; the next clip fades in at the same rate. The track
// checks run every 30 frames; a track other than 0 and 1 plays again once
// pauseSeconds have passed since it ended. An optional ambient loop plays on
// a child object while the scene's effect switch is in mode 4.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<MusicPlayer> Instance;
  // The selected track.
  static inline int32_t CurrentTrack = 0;

  static constexpr int32_t kCheckFrames = 30;
  static constexpr std::string_view kAmbientClipName = "ambient_loop";
  static constexpr std::string_view kAmbientObjectName = "AmbientSound";

  void Awake() override;
  // Deactivates the object when there is no source or the music is off.
  void Start() override;
  // The fades, then every 30 frames the track check.
  void Update() override;

  // Selects the track (0 for an index past the list) and starts it: at the
  // next check when nothing plays, after a fade-out otherwise. Nothing
  // while the music is off.
  void PlayTrack(int32_t index);
  // The other track of the alternating pair: 1 after 0, 0 after 1.
  void ToggleTrack();
  // Deactivates the object and stops the ambient loop; CurrentTrack stays,
  // so ApplySettings resumes it.
  void Stop();
  // While a clip plays its volume follows the music volume at once;
  // otherwise the player wakes and plays CurrentTrack.
  void ApplySettings();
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
  std::string ambientName{kAmbientClipName};
  std::shared_ptr<engine::AudioClip> ambientClip;
  engine::Ref<engine::GameObject> ambientObject;
  engine::Ref<engine::AudioSource> ambientSource;

 private:
  void StartClip(const std::shared_ptr<engine::AudioClip>& clip);
  void LoadAmbient();
  void PlayAmbient();
  void StopAmbient();
  // The music volume as a fraction.
  static float MusicFraction();
};

}  // namespace game
