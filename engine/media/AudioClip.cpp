/*
 * Builds sound clips from cleaned-up numbers and derives the sample count once, at construction.
 */
#include "engine/media/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Convert.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int32_t frequency,
                                             int32_t channels) {
  const float length = std::isnan(lengthSeconds) ? 0.0f : std::max(lengthSeconds, 0.0f);
  // Frequency and channel count are raised to at least 1.
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), length, std::max(frequency, 1), std::max(channels, 1)));
}

AudioClip::AudioClip(std::string name, float length, int32_t frequency, int32_t channels)
    : Object(std::move(name)),
      length_(length),
      samples_(SaturateToInt32(std::nearbyint(static_cast<double>(length) * frequency))),
      frequency_(frequency),
      channels_(channels) {}

}  // namespace engine
