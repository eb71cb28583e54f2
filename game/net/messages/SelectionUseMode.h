#pragma once
// Why the home battle mode's selection request is sent
// (HomeBattleSelectRequest::mode). Only the tap has a role in the client.

#include <cstdint>

namespace game {

enum class SelectionUseMode : int32_t {
  Tapped = 2,  // the player tapped an item of the selection: the screen shows it
};

}  // namespace game
