#pragma once
// The states of a drag-and-drop cell (Slot2D).

#include <cstdint>

namespace game {

enum class SlotState : int32_t {
  Empty = 0,     // holds no item
  Holding = 1,   // holds an item at rest
  Dragging = 2,  // its item is being dragged
};

}  // namespace game
