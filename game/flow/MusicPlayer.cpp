/*
 * Runs one audio source through a cycle of fade-out, clip change and fade-in, stepped by Update.
 * PlayTrack does not touch the source: it stores the wanted clip in currentClip and either begins
 * a fade-out or moves stamp into the past, and the check at the end of Update then calls
 * StartClip. The settings reach the player through ApplyMusicSwitch, which wakes it with
 * ApplySettings or halts it with Stop. The flags playing, fadingIn and fadingOut are shared by
 * these methods, so a change to one of them affects the next Update.
 */
#include "game/flow/MusicPlayer.h"

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/SoundSwitchLink.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/core/EnumCode.h"
#include "game/core/EffectMode.h"

namespace game {

void MusicPlayer::Awake() {
  source = gameObject()->GetComponent<engine::AudioSource>();
  Instance = this;
}

const std::vector<std::shared_ptr<engine::AudioClip>>& MusicPlayer::GetClips() {
  // The flag is set before loading, so a failed load is not tried again. A clip that fails the
  // cast stays in the list as null, which keeps the indices in step with trackNames.
  if (!clipsLoaded) {
    clipsLoaded = true;
    clips.clear();
    for (const std::string& name : trackNames) {
      clips.push_back(std::dynamic_pointer_cast<engine::AudioClip>(ResourceLoader::Instance().LoadMusicClip(name)));
    }
    LoadAmbient();
    ResourceLoader::Instance().ReleaseBundle12();
  }
  return clips;
}

void MusicPlayer::LoadAmbient() {
  ambientClip = std::dynamic_pointer_cast<engine::AudioClip>(ResourceLoader::Instance().LoadMusicClip(ambientName));
  if (!ambientClip) return;
  engine::GameObject* child = engine::GameObject::Create(std::string(kAmbientObjectName));
  child->transform()->SetParent(transform(), false);
  child->transform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
  ambientObject = child;
  ambientSource = child->AddComponent<engine::AudioSource>();
}

void MusicPlayer::PlayAmbient() {
  // A clip on the ambient source marks the loop as started, so repeated calls do not restart it.
  // StopAmbient clears the clip to allow a new start.
  if (!ambientSource || ambientSource->clip()) return;
  ambientSource->SetClip(ambientClip);
  ambientSource->Play();
  ambientSource->SetLoop(true);
}

void MusicPlayer::StopAmbient() {
  if (!ambientSource) return;
  ambientSource->Stop();
  ambientSource->SetClip(nullptr);
}

float MusicPlayer::MusicFraction() { return static_cast<float>(ClientSettings::Instance().GetMusicVolume()) / 100.0f; }

void MusicPlayer::Start() {
  stamp = 0.0f;
  playing = false;
  if (!source || !ClientSettings::Instance().IsMusicOn()) gameObject()->SetActive(false);
}

void MusicPlayer::StartClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || !source) return;
  level = 0.0f;
  source->SetVolume(0.0f);
  source->SetClip(clip);
  source->Play();
  fadingOut = false;
  playing = true;
  fadingIn = true;
}

void MusicPlayer::Update() {
  const float dt = engine::Time::deltaTime();
  if (fadingIn) {
    level += dt * fadeRate;
    if (level > fullVolume) {
      level = fullVolume;
      fadingIn = false;
    }
    if (source) source->SetVolume(level * MusicFraction());
  } else if (fadingOut) {
    level -= dt * fadeRate;
    if (level <= 0.0f) {
      level = 0.0f;
      fadingOut = false;
      // With a 30-second pause the stamp lies 31 seconds back, and the full frame counter lets the
      // check below pass, so the new clip starts in this same Update.
      stamp = engine::Time::time() - pauseSeconds - 1.0f;
      frameCounter = kCheckFrames;
      if (source) source->SetClip(nullptr);
      playing = false;
    }
    if (source) source->SetVolume(level * MusicFraction());
  }
  // The value before the increment is compared. The counter also runs during fades, so a check
  // that fell due meanwhile happens in the frame the fade ends.
  const int32_t counted = frameCounter++;
  if (counted < kCheckFrames || fadingIn || fadingOut) return;
  frameCounter = 0;
  if (playing) {
    if (source && source->isPlaying()) return;
    // The track ended.
    stamp = engine::Time::time();
    if (source) source->SetClip(nullptr);
    playing = false;
    if (CurrentTrack == 0 || CurrentTrack == 1) {
      const int32_t next = toggle == 0 ? 1 : 0;
      // As playing is already false, PlayTrack skips the fade-out and backdates stamp; the test at
      // the end of this Update then starts the next clip without a pause.
      PlayTrack(next);
      toggle = next;
    }
  }
  if (!playing && engine::Time::time() - stamp > pauseSeconds) StartClip(currentClip);
}

void MusicPlayer::Stop() {
  gameObject()->SetActive(false);
  playing = false;
  fadingIn = false;
  fadingOut = false;
  StopAmbient();
}

void MusicPlayer::ApplySettings() {
  if (playing) {
    // Uses fullVolume, not level: at music volume 50 the source gets 0.5 at once, though a running
    // fade writes its own value in the next Update.
    if (source) source->SetVolume(fullVolume * MusicFraction());
    return;
  }
  gameObject()->SetActive(true);
  PlayTrack(CurrentTrack);
}

void MusicPlayer::PlayTrack(int32_t index) {
  if (!ClientSettings::Instance().IsMusicOn()) return;
  gameObject()->SetActive(true);
  const std::vector<std::shared_ptr<engine::AudioClip>>& tracks = GetClips();
  // The sign is tested before the cast, as -1 would otherwise turn into a huge size_t.
  CurrentTrack = index >= 0 && static_cast<size_t>(index) < tracks.size() ? index : 0;
  if (!tracks.empty()) currentClip = tracks[static_cast<size_t>(CurrentTrack)];
  if (playing) {
    // The fade-out goes on from the current level, so a clip caught at level 0.6 is silent after
    // about two seconds. Further calls during the fade only replace currentClip, and the last one
    // wins.
    fadingIn = false;
    fadingOut = true;
  } else {
    // The next track check starts the clip at once.
    stamp = engine::Time::time() - pauseSeconds - 1.0f;
    frameCounter = kCheckFrames;
  }
  if (EffectModeSwitch* effects = EffectModeSwitch::instance.Get()) {
    if (effects->GetMode() == EffectMode::SecondEffect) PlayAmbient();
  }
}

void MusicPlayer::ToggleTrack() {
  // The choice follows toggle, not CurrentTrack, and a direct PlayTrack leaves toggle alone.
  const int32_t next = toggle == 0 ? 1 : 0;
  PlayTrack(next);
  toggle = next;
}

// The settings' music switch reaches the scene's player through its door.
namespace {
bool ApplyMusicSwitch(bool on) {
  MusicPlayer* player = MusicPlayer::Instance.Get();
  if (player == nullptr) return false;
  if (on) {
    player->ApplySettings();
  } else {
    player->Stop();
  }
  return true;
}

[[maybe_unused]] const bool kMusicSwitchGiven = (SoundSwitchLink::applyMusic = &ApplyMusicSwitch, true);
// The scene's start finds the music player on its object through this step.
[[maybe_unused]] const bool kSceneStepGiven = (SceneRefs::findMusicPlayer = [](engine::GameObject* object) {
  SceneRefs::musicPlayer = object != nullptr ? object->GetComponent<MusicPlayer>() : nullptr;
}, true);
}  // namespace

}  // namespace game
