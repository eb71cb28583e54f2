#pragma once
// One player's public profile, as the profile list reply and the friend
// list service keep it.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct PublicProfile {
  std::string nickname;
  std::string userId;
  std::string avatarId;
  std::optional<std::string> profileText;
  int32_t profileValue1 = 0;
  std::string profileText2;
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
