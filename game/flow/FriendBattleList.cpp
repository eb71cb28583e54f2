/*
 * Takes over two server replies, one for both lists with their summaries and one for the player's
 * own record, and empties what they filled on a reset.
 */
#include "game/flow/FriendBattleList.h"

#include <utility>

#include "game/net/messages/BattleListRequests.h"
#include "game/net/messages/FriendBattleStatusRequest.h"

namespace game {

// Counters 2 to 8 keep their values until the next record reply.
void FriendBattleList::Reset() {
  needsRefresh = false;
  counters[0] = 0;
  marks.clear();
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
  // Moved, not copied, so the reply's entry lists must not be read after this call.
  entriesA = std::move(reply.entriesA);
  entriesB = std::move(reply.entriesB);
}

void FriendBattleList::ApplyRecord(const FriendBattleStatusRequest& reply) {
  counters = reply.counters;
  marks = reply.marks;
  needsRefresh = false;
}

}  // namespace game
