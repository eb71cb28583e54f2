#pragma once
// A sound player on a scene object. Headless: nothing is heard; the source
// keeps what a player would hear (which clip, how loud, how far in, the
// one-shots fired) so tests and the client's driver can read it. A backend
// could later stand behind the same calls.
//
// Play time runs on the engine's scaled clock: every source advances once per
// frame, at the frame's start, by Time::deltaTime times |pitch|, so at time
// scale 2 or pitch 2 a clip ends twice as fast. A clip started during a frame
// first advances in the next one. A non-looping clip stops (isPlaying false,
// time back to 0) once its length has played; a looping clip plays on.
// While AudioListener::pause is set, sources that do not ignore it stand still
// and still count as playing.
//
// playOnAwake plays the clip when the source becomes enabled. Our prefab
// builders set the clip after AddComponent (when Awake has already run), so
// the first Start catches a source that got its clip late.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

class AudioSource : public MonoBehaviour {
 public:
  // A clip fired with PlayOneShot, as it was asked for.
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
  };
  // How many one-shots oneShots() keeps (the latest ones): a source that
  // plays interface sounds for hours must not grow without end.
  static constexpr size_t kOneShotHistory = 64;

  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the one playing (one-shots go on).
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // clamped to 0..1
  int32_t priority() const { return priority_; }
  void SetPriority(int32_t priority);  // clamped to 0..256

  // Position in the clip, seconds. Setting it clamps to 0..length; a stopped
  // source starts from there on its next Play.
  float time() const { return time_; }
  void SetTime(float seconds);

  // Starts the clip: from `time` when stopped, from 0 when already playing or
  // paused. Nothing without a clip; refused (with a warning) on a disabled
  // source, as the engine did.
  void Play();
  // As Play, with the clip's start held back by `delay` seconds of scaled
  // time (the source counts as playing meanwhile).
  void PlayDelayed(float delay);
  // Stops the clip and every one-shot; time goes back to 0.
  void Stop();
  // Holds the clip and the one-shots where they are (isPlaying false).
  void Pause();
  void UnPause();
  // Plays a clip once on top of whatever plays, at volume x volumeScale. It is
  // recorded in oneShots() and counts as playing for its length.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  // The clip or a one-shot is sounding (or waiting out its delay).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Oldest first.
  const std::deque<OneShot>& oneShots() const { return oneShots_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class AudioSourcePump;
  void Advance(float seconds);
  void PlayAutomatically();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool ignoreListenerPause_ = false;
  float spatialBlend_ = 0.0f;
  int32_t priority_ = 128;

  bool playing_ = false;
  bool paused_ = false;
  float delay_ = 0.0f;
  float time_ = 0.0f;
  std::vector<float> oneShotsLeft_;  // clip seconds still to sound, per live one-shot
  std::deque<OneShot> oneShots_;
};

}  // namespace engine
