#pragma once
// Plays the legacy animation clips of its object on real time: the state's
// speed is 0, so the engine never advances it, and every step sets its
// normalized time from the kit root's real-time frame delta. The interface
// therefore keeps moving while the game's time scale is 0.
//
// A non-looping clip shows its last pose (normalized time 1) for one frame;
// the step after that runs OnFinished and stops, unless the hook started
// another clip. A looping clip never finishes and runs OnLooped on every step
// past its first pass. One step adds at most 0.1 s, so a stall (loading, the
// application in the background) does not jump a clip to its end.

#include <string>

#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class TimescaleIndependentAnimation : public engine::MonoBehaviour {
 public:
  static constexpr float kMaxStep = 0.1f;

  // The object's animation with one clip of the given length played once,
  // and this component over it: Restart replays the clip from its start.
  static TimescaleIndependentAnimation* AttachOneShot(engine::GameObject* object, const std::string& clipName,
                                                      float seconds);

  void Play(const std::string& clipName);
  void PlayDefault();
  void Restart();
  void Stop();
  void Pause() { playing_ = false; }
  void SetPlaying(bool playing) { playing_ = playing; }
  // Hands the clip to the engine's own scaled-time playback from the given
  // point; this component does not step it.
  void StartAt(const std::string& clipName, float normalizedTime);

  void Update() override;

  bool IsPlaying() const { return playing_; }
  engine::AnimationState* GetCurrentState() const { return current_.Get(); }
  // Empty when there is no current state.
  std::string GetCurrentClipName() const;
  float elapsed() const { return elapsed_; }

 protected:
  virtual void Step();
  virtual void OnStarted() {}
  virtual void OnStopped() {}
  virtual void OnFinished() {}
  virtual void OnLooped() {}

  engine::Animation* AnimationComponent() const;

  float elapsed_ = 0.0f;
  engine::Ref<engine::AnimationState> current_;
  bool playing_ = false;
  bool skipNextStep_ = false;
  bool finished_ = false;
};

}  // namespace game
