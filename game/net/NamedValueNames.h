#pragma once

#include <string_view>

#include "game/net/keys/ModelKeys.h"

namespace game {

struct NamedValueNames {
  // The player's clan id; the same text as the clan-id parameter key.
  static constexpr std::string_view kClanId = ProtocolKeys::kClanId;
  // The battle statistics flags: the player battles fought and won.
  static constexpr std::string_view kBattlesFought = "battles_fought";
  static constexpr std::string_view kBattlesWon = "battles_won";
};

}  // namespace game
