#pragma once
// The clan records of the clan replies: a clan (the search list, one clan
// with its members), a member, a player entry, a member value and a pending
// entry.

#include <array>
#include <cstdint>
#include <string>

#include "game/net/messages/clan/ClanJoinMode.h"

namespace game {

struct ClanData {
  int32_t clanId = 0;
  int32_t emblemId = 0;
  std::string name;
  std::string description;
  int32_t first = 0;
  int32_t experience = 0;
  ClanJoinMode joinMode{};
  int32_t option1 = 0;
  int32_t option2 = 0;
  std::array<int32_t, 3> further{};
  int32_t last = 0;  // only the one-clan reply carries it
};

struct ClanMemberData {
  std::string userId;
  std::string nickname;
  std::string text2;
  std::string text3;
  std::array<int32_t, 8> values{};
  bool flag = false;
  std::array<bool, 5> flags{};
};

struct ClanPlayerEntry {
  int32_t entryId = 0;
  std::string userId;
  std::string displayText;
  std::string text2;
  std::string text3;
  std::array<int32_t, 3> values{};
};

struct ClanMemberValueEntry {
  std::string userId;
  int32_t value = 0;
};

struct ClanPendingEntry {
  int32_t entryId = 0;
  int32_t clanId = 0;
  std::string clanName;
  int32_t emblemId = 0;
  int32_t first = 0;
  int32_t further3 = 0;
  std::string userId;
  std::string nickname;
  int32_t value = 0;
  std::string text2;
  int32_t last = 0;
};

}  // namespace game
