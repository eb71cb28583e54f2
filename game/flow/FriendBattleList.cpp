#include "game/flow/FriendBattleList.h"

#include <utility>

#include "game/net/messages/BattleListRequests.h"

namespace game {

void FriendBattleList::Reset() {
  summaryA = {};
  summaryB = {};
  entriesA.clear();
  entriesB.clear();
  listsLoaded = false;
  statesLoaded = false;
}

void FriendBattleList::ApplyLists(FriendBattleListRequest& reply) {
  summaryA = reply.summaryA;
  summaryB = reply.summaryB;
  entriesA = std::move(reply.entriesA);
  entriesB = std::move(reply.entriesB);
}

}  // namespace game
