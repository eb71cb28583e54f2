/*
 * Chooses a filler count, then builds the output in one pass that interleaves filler and source
 * bytes, and appends the count.
 */
#include "game/net/BodySalter.h"

#include <algorithm>
#include <cstdint>

#include "engine/math/Random.h"

namespace game {

std::string BodySalter::Salt(std::string_view source) {
  const size_t n = source.size();
  size_t count = 0;
  if (n >= 2) {
    const int32_t upper = static_cast<int32_t>(std::min<size_t>(n - 1, 64));
    count = static_cast<size_t>(engine::Random::Range(1, upper));  // Range(1, 1) is 1
  }
  std::string out(n + count + 1, '\0');
  size_t written = 0;  // filler bytes so far
  for (size_t j = 0; j < n + count; ++j) {
    if ((j & 1) == 1 && written < count) {
      out[j] = static_cast<char>(engine::Random::Range(0, 255));
      ++written;
    } else {
      // Subtracting the fillers placed so far keeps the source index in step: for "ab" with one
      // filler, position 2 reads source[1].
      out[j] = source[j - written];
    }
  }
  out[n + count] = static_cast<char>(count);
  return out;
}

}  // namespace game
