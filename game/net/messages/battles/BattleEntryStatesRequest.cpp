/*
 * Turns a list of objects into a map from battle id to state.
 */
#include "game/net/messages/battles/BattleEntryStatesRequest.h"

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
  // Created before the elements are read, so a failure further on leaves the map set, with the
  // entries read up to then. Only a payload that is not a list leaves entryStates untouched.
  entryStates.emplace();
  ReplyReader r;
  // Stops at the first member that fails, so a bad id leaves the state unread.
  const auto readOne = [&](const JsonObject& e, int64_t& battleId, int32_t& state) {
    return r.LongText(e, ProtocolKeys::kBattleId, battleId) && r.IntText(e, ProtocolKeys::kStatus, state);
  };
  return r.ReadKeyedObjects(*list, *entryStates, ProtocolKeys::kBattleId, "a battle id occurs twice", readOne);
}

}  // namespace game
