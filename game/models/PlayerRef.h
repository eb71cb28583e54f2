#pragma once
// Four texts that identify another player, built from chat replies and
// friends-list entries.

#include <string>

namespace game {

struct PlayerRef {
  std::string userId;
  std::string nickname;
  std::string avatar;  // a local picture name or a picture address
  std::string extraText;
};

}  // namespace game
