#pragma once
// The friendly-battle lists: two lists of other players' battle entries with
// a summary each, as the server sends them in one reply (210010), the states
// of the first list's entries (210015), and the player's own record of the
// feature: eight counters and a text of 0/1 marks (210014). So far what the
// server API and the loader fill; the recorders of finished battles join it
// with the game flow.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/ModelBase.h"
#include "game/flow/PlayerBattleData.h"

namespace game {

class FriendBattleListRequest;
class FriendBattleStatusRequest;

class FriendBattleList : public ModelBase {
 public:
  static FriendBattleList& Instance() { return InstanceOf<FriendBattleList>(); }

  void Reset() override;

  // Both summaries and both lists become the reply's; the caller sets
  // listsLoaded.
  void ApplyLists(FriendBattleListRequest& reply);
  // The 210014 reply: the eight counters and the marks; needsRefresh clears.
  void ApplyRecord(const FriendBattleStatusRequest& reply);

  // Set by the battle screens when a battle of the feature ends.
  bool needsRefresh = false;
  std::array<int32_t, 8> counters{};
  std::string marks;

  BattleRecordSummary summaryA;
  BattleRecordSummary summaryB;
  std::vector<PlayerBattleData> entriesA;
  std::vector<PlayerBattleData> entriesB;
  bool listsLoaded = false;
  bool statesLoaded = false;

 private:
  friend class ModelBase;
  FriendBattleList() = default;
};

}  // namespace game
