#pragma once
// A post of the entry board: who holds it for which side, its value and its
// two lists of id/value pairs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct BoardPostRecord {
  int32_t postId = 0;
  int32_t value = 0;
  std::vector<std::array<int32_t, 2>> pairsA;
  int32_t side = -1;
  std::string name;
  std::string ownerUserId;
  int32_t amount = 0;
  std::vector<std::array<int32_t, 2>> pairsB;
  bool fromSecondList = false;
};

}  // namespace game
