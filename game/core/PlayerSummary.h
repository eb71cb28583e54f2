#pragma once
// Another player as lists, searches and chat deliver them: the friends lists,
// an opponent found by a search, a chat sender, a profile.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct PlayerSummary {
  std::string nickname;
  std::string userId;
  std::string avatar;  // a local picture name or a picture address
  std::optional<std::string> extraText;
  int32_t listNumber = 0;
  std::string noteText;
  int32_t level = 0;
  int32_t score = 0;
  int32_t extraNumber1 = 0;
  int32_t extraNumber2 = 0;
  bool inClan = false;
  int32_t clanId = 0;
  std::optional<std::string> clanName;
  std::optional<std::string> clanBadge;
  int32_t extraNumber3 = 0;
  int32_t extraNumber4 = 0;
  // What the HUD's player panel shows of a visited player.
  std::optional<std::string> avatarId;
  int32_t scoreChange = 0;
  int32_t counter = 0;
  int32_t experience = 0;
  int32_t rankPoints = 0;
};

}  // namespace game
