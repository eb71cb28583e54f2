#pragma once
// The legacy animation component: named states, one per clip, that play,
// cross-fade, queue and stop. Headless: nothing is posed; the states keep
// their time, weight and enabled flag so tests and the driver can read what
// would show.
//
// Every live component advances its enabled states once per frame, at the
// frame's start, by Time::deltaTime x the state's speed (a state played
// during a frame first moves in the next one). A Once clip stops at its end
// (disabled, time back to 0); Loop, PingPong and ClampForever play on.
//
// playAutomatically plays the default clip when the component becomes
// enabled; as for audio sources, the first Start catches a component that got
// its clip after Awake.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/AnimationClip.h"
#include "engine/media/AnimationState.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {

enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode : int32_t { CompleteOthers = 0, PlayNow = 2 };
// Whether the component animates while none of its renderers shows; kept
// headless for the game to read.
enum class AnimationCullingType : int32_t { AlwaysAnimate = 0, BasedOnRenderers = 1 };

class Animation : public MonoBehaviour {
 public:
  Animation();
  ~Animation() override;

  // The default clip; setting it adds a state for it when none has its name.
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AnimationClip> clip);
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  AnimationCullingType cullingType() const { return cullingType_; }
  void SetCullingType(AnimationCullingType type) { cullingType_ = type; }
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

  // Adds a state named `name` (the clip's own name by default) for the clip;
  // an existing state of that name takes the new clip and starts over.
  AnimationState* AddClip(const std::shared_ptr<AnimationClip>& clip);
  AnimationState* AddClip(const std::shared_ptr<AnimationClip>& clip, const std::string& name);
  // Shorthand: a new clip of the given length under that name.
  AnimationState* AddClip(const std::string& name, float lengthSeconds, WrapMode wrapMode = WrapMode::Default);
  int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }

  // The state of that name, or nullptr.
  AnimationState* operator[](const std::string& name) const;
  // Every state, in the order they were added (a copy: safe to walk while
  // playing or stopping).
  std::vector<AnimationState*> states() const;

  // Plays the default clip / the named state at full weight, stopping the
  // others of its layer (or all). A state that already plays goes on from
  // where it is. False (with a warning) when there is no such state.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the named state in and the others of its layer (or all) out over
  // fadeLength seconds; those are stopped once faded out.
  void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Queued: starts once no state plays any more (CompleteOthers), or at once
  // (PlayNow). Returns the named state, nullptr when there is none.
  AnimationState* PlayQueued(const std::string& name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* CrossFadeQueued(const std::string& name, float fadeLength = 0.3f,
                                  QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
  // Stops (disables and rewinds) every state, or the named one, and drops
  // what was queued.
  void Stop();
  void Stop(const std::string& name);

  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // Applies the current states to the object at once. Headless there is no
  // pose to apply, so it only exists for the game's calls.
  void Sample() {}

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Wakes the behaviour's sleeping hook, once, at the next switch-off (or
  // deactivation) of this animation: a view that only acts on a switched-off
  // animation sleeps till then. The behaviour is held weakly.
  void WakeWhenSwitchedOff(MonoBehaviour* behaviour, Hook hook);

 private:
  struct SwitchOffWatch {
    Ref<MonoBehaviour> behaviour;
    Hook hook;
  };
  std::vector<SwitchOffWatch> switchOffWatches_;
  friend class AnimationPump;
  friend class AnimationState;
  struct Queued {
    std::string name;
    float fadeLength;
    PlayMode mode;
  };

  void Advance(float seconds);
  void StopOthers(const AnimationState* keep, PlayMode mode, float fadeLength);
  AnimationState* Queue(const std::string& name, float fadeLength, QueueMode queue, PlayMode mode);
  AnimationState* Find(const std::string& name, const char* what) const;
  void PlayAutomatically();

  std::shared_ptr<AnimationClip> clip_;
  WrapMode wrapMode_ = WrapMode::Default;
  bool playAutomatically_ = true;
  AnimationCullingType cullingType_ = AnimationCullingType::AlwaysAnimate;
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::deque<Queued> queue_;
  // A state may be enabled or a clip queued: the frame's advance has work.
  // Most of a battle's views play nothing most of the time and are left out
  // of the pump's walk (pumped_: in it).
  void NoteMayPlay();
  bool mayPlay_ = false;
  bool pumped_ = false;
};

}  // namespace engine
