#pragma once
// A stand-alone integrity test of one built-in text resource (engine
// Resources, not a bundle): its hash, written as the signed decimal text of
// the 64-bit pattern, must be one of the values of the expected-values
// resource (ResourceNames::kResourceCheckValues). A failed check asks the
// application to quit when the integrity build switch is on. Nothing in the
// client calls it yet; the packing tool writes the values.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class ResourceFileCheck {
 public:
  // h = (h * multiplier) ^ byte from the start value (DataFileKeys). Three
  // bytes or fewer are too short to be a real resource: that alone asks to
  // quit (with the switch on), then the hash is computed as usual.
  static uint64_t ComputeHash(std::string_view bytes);
  // The hash as the expected-values resource lists it.
  static std::string HashText(std::string_view bytes);

  // True when the resource's hash is listed. A missing resource or values
  // resource fails the check with an error line. The values are whole
  // numbers separated by anything that is not a digit or '-'; a hash must
  // match one whole value.
  static bool Verify(std::string_view resourceName);
};

}  // namespace game
