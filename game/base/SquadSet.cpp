/*
 * Keeps the one shared set of squads and copies a squad data reply into the squad its flags pick,
 * leaving that squad's commanders alone.
 */
#include "game/base/SquadSet.h"

#include "game/net/messages/SquadDataRequest.h"

namespace game {

SquadSet& SquadSet::Instance() {
  static SquadSet set;
  return set;
}

void SquadSet::ApplySquadReply(const SquadDataRequest& reply, bool ownSquad, bool thirdSquad) {
  Squad& squad = thirdSquad ? third : ownSquad ? own : viewed;
  squad.idText = reply.replyUserId;
  // Values past the reply's count stay as they were.
  for (size_t i = 0; i < reply.values.size(); ++i) squad.values[i] = reply.values[i];
  squad.donors = reply.members;
  squad.members = reply.entries;
}

void SquadSet::ResetForTesting() { Instance() = SquadSet{}; }

}  // namespace game
