/*
 * Reads the state of each battle from a reply list into a map keyed by battle id. The first
 * element that cannot be read, or whose id is already in the map, ends the reading with false.
 */
#include "game/net/messages/BattleEntryStatesRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleEntryStatesRequest::BattleEntryStatesRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BattleEntryStatesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  // Set only once the payload is known to be a list, so an unset map means no list came. After a
  // later failure the map stays set with the pairs read so far.
  entryStates.emplace();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    int64_t battleId = 0;
    int32_t state = 0;
    if (!(r.LongText(*e, ProtocolKeys::kBattleId, battleId) && r.IntText(*e, ProtocolKeys::kStatus, state))) {
      return false;
    }
    if (!entryStates->try_emplace(battleId, state).second) {
      r.Fail(ProtocolKeys::kBattleId, "a battle id occurs twice");
      return false;
    }
  }
  return true;
}

}  // namespace game
