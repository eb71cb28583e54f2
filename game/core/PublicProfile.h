#pragma once
// One player's public profile, as the profile list reply, the friend list
// service and the chat's sender card keep it.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct PublicProfile {
  std::string nickname;
  std::string userId;
  std::string avatarId;
  std::optional<std::string> profileText;
  int32_t profileValue1 = 0;  // the chat's sender card keeps the rank points here
  std::string profileText2;   // the sender card's further text
  int32_t playerLevel = 0;
  int32_t profileValue2 = 0;
  int32_t profileValue3 = 0;
  int32_t profileValue4 = 0;
  bool inClan = false;  // set by the code that fills the clan fields
  int32_t clanId = 0;
  std::string clanName;
  std::string clanBadge;
  int32_t experience = 0;
  int32_t profileValue5 = 0;
};

}  // namespace game
