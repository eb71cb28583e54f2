#pragma once
// The friendly-battle lists: two lists of other players' battle entries with
// a summary each, as the server sends them in one reply (210010), and the
// states of the first list's entries (210015). So far what the server API
// fills; the recorders of finished battles join it with the game flow.

#include <cstdint>
#include <vector>

#include "game/base/ModelBase.h"
#include "game/flow/PlayerBattleData.h"

namespace game {

class FriendBattleListRequest;

class FriendBattleList : public ModelBase {
 public:
  static FriendBattleList& Instance() { return InstanceOf<FriendBattleList>(); }

  void Reset() override;

  // Both summaries and both lists become the reply's; the caller sets
  // listsLoaded.
  void ApplyLists(FriendBattleListRequest& reply);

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
