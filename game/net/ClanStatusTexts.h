#pragma once

#include <string_view>

#include "game/net/keys/ClanKeys.h"

namespace game {

// The status texts of the clan replies (create, edit, member actions), shared
// with the server; the first is also the member text a reply leaves out.
struct ClanStatusTexts {
  static constexpr std::string_view kA = ProtocolKeys::kNoMemberText;
  static constexpr std::string_view kB = "pending";
  static constexpr std::string_view kC = "taken";
  static constexpr std::string_view kD = "refused";
  static constexpr std::string_view kE = "not_allowed";
  static constexpr std::string_view kF = "busy";
};

}  // namespace game
