#include "game/flow/MusicPlayer.h"

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSettings.h"
#include "game/data/ResourceLoader.h"

namespace game {

void MusicPlayer::Awake() {
  source = gameObject()->GetComponent<engine::AudioSource>();
  Instance = this;
}

const std::vector<std::shared_ptr<engine::AudioClip>>& MusicPlayer::GetClips() {
  if (!clipsLoaded) {
    clipsLoaded = true;
    clips.clear();
    for (const std::string& name : trackNames) {
      clips.push_back(std::dynamic_pointer_cast<engine::AudioClip>(ResourceLoader::Instance().LoadMusicClip(name)));
    }
  }
  return clips;
}

void MusicPlayer::PlayTrack(int32_t index) {
  if (!ClientSettings::Instance().IsMusicOn()) return;
  gameObject()->SetActive(true);
  const std::vector<std::shared_ptr<engine::AudioClip>>& tracks = GetClips();
  CurrentTrack = index >= 0 && static_cast<size_t>(index) < tracks.size() ? index : 0;
  if (!tracks.empty()) currentClip = tracks[static_cast<size_t>(CurrentTrack)];
  if (playing) {
    fadingIn = false;
    fadingOut = true;
  } else {
    // The next track check starts the clip at once.
    stamp = engine::Time::time() - pauseSeconds - 1.0f;
    frameCounter = 30;
  }
}

void MusicPlayer::ToggleTrack() {
  const int32_t next = toggle == 0 ? 1 : 0;
  PlayTrack(next);
  toggle = next;
}

}  // namespace game
