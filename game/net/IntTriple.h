#pragma once
// Three integers taken from a three-element integer list (entry-board lists
// and two reply handlers collect them).

#include <cstdint>

namespace game {

struct IntTriple {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;
};

}  // namespace game
