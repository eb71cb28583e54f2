#pragma once
// A sound asset. Headless: no samples are held; the clip keeps the numbers the
// game reads, above all its length, which decides how long a source plays it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  // A clip of the given length in seconds (negative or NaN lengths give 0);
  // the sample count follows from the frequency.
  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int32_t frequency = 44100,
                                           int32_t channels = 1);

  float length() const { return length_; }
  int32_t samples() const { return samples_; }
  int32_t frequency() const { return frequency_; }
  int32_t channels() const { return channels_; }

 private:
  AudioClip(std::string name, float length, int32_t frequency, int32_t channels);

  float length_;
  int32_t samples_;
  int32_t frequency_;
  int32_t channels_;
};

}  // namespace engine
