#pragma once
// A switch of a timed buff record as the buff list reply sends it: one value
// turns it on, another off; any other value leaves it as it was.

#include <cstdint>

namespace game {

enum class BuffSwitchState : int32_t {
  On = 1,
  Off = 2,
};

}  // namespace game
