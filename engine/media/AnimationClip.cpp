/*
 * Builds clips whose length is never negative or NaN, through a factory that shares their
 * ownership.
 */
#include "engine/media/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float lengthSeconds, WrapMode wrapMode) {
  // NaN is tested first because std::max(NaN, 0.0f) would return the NaN.
  const float length = std::isnan(lengthSeconds) ? 0.0f : std::max(lengthSeconds, 0.0f);
  return std::shared_ptr<AnimationClip>(new AnimationClip(std::move(name), length, wrapMode));
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : Object(std::move(name)), length_(length), wrapMode_(wrapMode) {}

}  // namespace engine
