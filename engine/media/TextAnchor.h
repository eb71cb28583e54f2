#pragma once
// Where a block of text sits against its position, and how its lines align.

#include <cstdint>

namespace engine {

enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

}  // namespace engine
