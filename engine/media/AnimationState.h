#pragma once
// One clip's playback inside an Animation component: where it is (time), how
// fast it goes, how much it counts (weight) and whether it plays (enabled).
// The component owns its states; keep a Ref<AnimationState> across frames,
// which tests false once the component is gone.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/AnimationClip.h"
#include "engine/object/Object.h"

namespace engine {

class Animation;

enum class AnimationBlendMode : int32_t { Blend = 0, Additive = 1 };

class AnimationState : public Object {
 public:
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_->length(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  float weight() const { return weight_; }
  void SetWeight(float weight);
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  int32_t layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer; }
  AnimationBlendMode blendMode() const { return blendMode_; }
  void SetBlendMode(AnimationBlendMode mode) { blendMode_ = mode; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Seconds since the clip's start; keeps growing past the end for looping
  // and clamped modes.
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  // time / length, wrapped into 0..1 for Loop (and folded for PingPong),
  // clamped to 0..1 for Once and ClampForever; 0 for a clip of no length.
  float normalizedTime() const;
  void SetNormalizedTime(float value) { time_ = value * length(); }

  // The wrap mode in force: the state's own, else the component's, else Once.
  WrapMode effectiveWrapMode() const;

 private:
  friend class Animation;
  AnimationState(Animation* owner, std::string name, std::shared_ptr<AnimationClip> clip);

  // One frame of scaled time: moves time by seconds x speed and the weight
  // toward its fade target. A Once clip that reaches its end (or a state
  // faded out to nothing) stops.
  void Advance(float seconds);
  void StopNow();
  void FadeTo(float target, float fadeLength, bool stopWhenDone);

  Animation* owner_;
  std::shared_ptr<AnimationClip> clip_;
  bool enabled_ = false;
  float weight_ = 0.0f;
  float speed_ = 1.0f;
  int32_t layer_ = 0;
  AnimationBlendMode blendMode_ = AnimationBlendMode::Blend;
  WrapMode wrapMode_;
  float time_ = 0.0f;

  bool fading_ = false;
  float fadeTarget_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second
  bool stopWhenFaded_ = false;
};

}  // namespace engine
