/*
 * Tracks how far a source's clip and its one-shots have played. Sources enter a per-thread pump
 * when constructed and leave it when destroyed; each frame the pump advances those that are active
 * and enabled. The clip has its own flag, delay and time, while one-shots are just a list of
 * seconds left. The pause flag covers both.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/media/AudioListener.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/runtime/Time.h"

namespace engine {

// Advances every live source at the start of each frame, so a source's play
// time does not depend on where it stands among the behaviours. Registered
// while at least one source exists.
class AudioSourcePump final : public FramePump {
 public:
  // One per thread, never destroyed: a source may outlive any other static.
  static AudioSourcePump& Instance() {
    thread_local AudioSourcePump* pump = ThreadKeep::Keep(new AudioSourcePump);
    return *pump;
  }
  void Add(AudioSource* source) {
    // The pump joins the frame pumps with its first source and leaves with its last.
    if (sources_.empty()) FramePumps::Add(this);
    sources_.push_back(source);
  }
  void Remove(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
    if (sources_.empty()) FramePumps::Remove(this);
  }
  void Pump() override {
    const float delta = Time::deltaTime();
    for (size_t i = 0; i < sources_.size(); ++i) {
      AudioSource* source = sources_[i];
      if (source->isActiveAndEnabled()) source->Advance(delta);
    }
  }

 private:
  // Not owned. A source must be destroyed on the thread that created it, as Remove searches only
  // the calling thread's pump.
  std::vector<AudioSource*> sources_;
};

AudioSource::AudioSource() { AudioSourcePump::Instance().Add(this); }

AudioSource::~AudioSource() { AudioSourcePump::Instance().Remove(this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again must not interrupt it.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  delay_ = 0.0f;
  time_ = 0.0f;
  // One-shots outlive the change of clip, so a pause that still holds them is kept.
  if (oneShotsLeft_.empty()) paused_ = false;
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::isnan(blend) ? 0.0f : Mathf::Clamp01(blend); }

void AudioSource::SetPriority(int32_t priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioSource::SetTime(float seconds) {
  const float length = clip_ ? clip_->length() : 0.0f;
  time_ = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  // A stopped source keeps its time, so a position given to SetTime beforehand is where it starts.
  if (playing_ || paused_) time_ = 0.0f;
  playing_ = true;
  paused_ = false;
  delay_ = std::isnan(delay) ? 0.0f : std::max(delay, 0.0f);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = 0.0f;
  time_ = 0.0f;
  oneShotsLeft_.clear();
}

void AudioSource::Pause() {
  if (playing_ || !oneShotsLeft_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null audio clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  oneShots_.push_back({clip, volumeScale});
  if (oneShots_.size() > kOneShotHistory) oneShots_.pop_front();
  // A one-shot of no length enters the history but never counts as playing.
  if (clip->length() > 0.0f) oneShotsLeft_.push_back(clip->length());
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShotsLeft_.empty()); }

void AudioSource::Advance(float seconds) {
  if (paused_ || seconds <= 0.0f) return;
  if (AudioListener::pause() && !ignoreListenerPause_) return;
  // Only the size of the pitch counts: -2 plays forward at double rate, and 0 holds the position.
  const float rate = std::fabs(pitch_);

  // One-shots run down before the clip is looked at, so they need no playing clip and ignore its
  // delay.
  for (float& left : oneShotsLeft_) left -= seconds * rate;
  oneShotsLeft_.erase(
      std::remove_if(oneShotsLeft_.begin(), oneShotsLeft_.end(), [](float left) { return left <= 0.0f; }),
      oneShotsLeft_.end());

  if (!playing_) return;
  float clipSeconds = seconds;
  // The delay runs at plain scaled time, and what is left of the frame goes to the clip. With 0.1
  // s of delay, a 0.25 s frame and pitch 2, the clip moves 0.15 x 2 = 0.3 s.
  if (delay_ > 0.0f) {
    const float waited = std::min(delay_, clipSeconds);
    delay_ -= waited;
    clipSeconds -= waited;
  }
  time_ += clipSeconds * rate;
  const float length = clip_ ? clip_->length() : 0.0f;
  if (time_ < length) return;
  if (loop_) {
    // The overshoot is kept, so looping does not drift: 2.3 s in a 2 s clip becomes 0.3. The
    // length test avoids fmod by zero, which gives NaN.
    time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
  } else {
    playing_ = false;
    time_ = 0.0f;
  }
}

void AudioSource::PlayAutomatically() {
  // A clip that already plays is left alone, because Play would rewind it.
  if (playOnAwake_ && clip_ && !playing_) Play();
}

void AudioSource::OnEnable() {
  // Before the first Start the builder may still be setting the source up.
  if (started()) PlayAutomatically();
}

void AudioSource::Start() { PlayAutomatically(); }

// Disabling also drops the one-shots and any pause, so enabling again begins from a stopped
// source.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
