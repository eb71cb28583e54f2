#pragma once
// A legacy animation clip: a named length of keyed motion. Headless: no curves
// are held; the clip keeps its length and wrap mode, which decide how the
// states that play it advance and end.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Object.h"

namespace engine {

// How a state behaves past the end of its clip. Default defers to the
// Animation component's wrap mode (and that one, when Default too, to Once).
enum class WrapMode : int32_t {
  Default = 0,
  Once = 1,
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

class AnimationClip : public Object {
 public:
  // Negative or NaN lengths give 0.
  static std::shared_ptr<AnimationClip> Create(std::string name, float lengthSeconds,
                                               WrapMode wrapMode = WrapMode::Default);

  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

 private:
  AnimationClip(std::string name, float length, WrapMode wrapMode);

  float length_;
  WrapMode wrapMode_;
};

}  // namespace engine
