#pragma once
// The resource a producing building makes, as the first column of its
// producer level row gives it. The game has no names for the three beyond
// their numbers, which the wallet's, the storage's and the wire's order keep.

#include <cstdint>

namespace game {

enum class ProducedResource : int32_t {
  None = 0,       // no producer row: nothing produced
  Resource1 = 1,  // the wallet's first resource
  Resource2 = 2,  // the wallet's second resource
  Resource3 = 3,  // the wallet's third resource (also any number past 3)
};

}  // namespace game
