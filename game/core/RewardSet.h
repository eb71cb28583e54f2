#pragma once
// A set of rewards as the visitor reward replies deliver it (and as callers
// that only show a set build it): the entries in reply order, whether the
// server said the visitor's reward was already waiting, and the highest grade.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct RewardEntry {
  std::string Key;  // an item key of the data tables, or a decimal number
  int32_t Count = 0;
  int32_t Kind = 1;  // kind 2 entries are handed on unchanged
};

struct RewardSet {
  bool AlreadyWaiting = false;
  std::vector<RewardEntry> Entries;
  int32_t Grade = 1;
};

}  // namespace game
