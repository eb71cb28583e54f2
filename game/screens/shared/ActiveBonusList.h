#pragma once
// The player's active bonus entries (granted by the server with the clan's
// perks): each adds a flat amount and a percentage to gains of its kind. What
// stands is the sum a collection asks for; filling the list from its reply
// comes with pending(ActiveBonusList::Add).

#include <cstdint>
#include <vector>

namespace game {

class ActiveBonusList {
 public:
  struct Entry {
    int32_t kind = 0;
    float flat = 0.0f;
    float percent = 0.0f;
  };

  static ActiveBonusList& Instance();
  // Over the entries of the kind: trunc(flat + amount x percent / 100) in
  // single precision, saturated; 0 without entries of that kind.
  int32_t GetBonus(int32_t amount, int32_t kind) const;
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;

  static void ResetForTesting() { Instance().Clear(); }
};

}  // namespace game
