/*
 * Decodes the full lobby state in three stages: a table of head numbers, five lists read by the
 * shared LobbyLists readers, and three closing numbers. Values go straight into the message, and
 * the first failure ends the reading, so a failed reply can leave earlier fields filled. Callers
 * need the returned result to tell the two apart.
 */
#include "game/net/messages/lobby/LobbyStateRequest.h"

#include <string_view>
#include <utility>

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/LobbyKeys.h"

namespace game {

bool LobbyStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Pairs each key with the address of the member it fills, so one loop handles them all. A new
  // optional head number needs only a row here and its member.
  const std::pair<std::string_view, int32_t*> head[] = {
      {ProtocolKeys::kLobbyOpen, &openState},
      {ProtocolKeys::kLobbyState1, &stateValue1},
      {ProtocolKeys::kLobbyState8, &stateValue8},
      {ProtocolKeys::kLobbyState9, &stateValue9},
      {ProtocolKeys::kLobbyState10, &stateValue10},
      {ProtocolKeys::kLobbyState11, &stateValue11},
      {ProtocolKeys::kLobbyTroopCounter, &troopKindCounter},
      {ProtocolKeys::kLobbyCommanderCounter, &commanderKindCounter},
      {ProtocolKeys::kLobbyResult, &extraValue},
      {ProtocolKeys::kLobbyState2, &stateValue2},
      {ProtocolKeys::kLobbyState3, &stateValue3},
      {ProtocolKeys::kLobbyState4, &stateValue4},
      {ProtocolKeys::kLobbyState5, &stateValue5},
  };
  for (const auto& [key, field] : head) {
    // An absent key keeps the member's value; one that is present but no number, such as "x", ends
    // the reading before any list is touched.
    if (!r.Int(*p, key, *field, KeyUse::Optional)) return false;
  }
  // A list under its key that is no list is passed over.
  auto list = [&](std::string_view key) -> const JsonList* {
    // An absent key and a value of another type both give null, and each block below then skips
    // its list. Only a bad element inside a real list fails the reply.
    const JsonData* value = p->find(key);
    return value == nullptr ? nullptr : value->If<JsonList>();
  };
  if (const JsonList* l = list(ProtocolKeys::kLobbyUnitPicks); l && !LobbyLists::ReadUnitPicks(r, *l, troopOffers)) {
    return false;
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyCommanderPicks);
      l && !LobbyLists::ReadCommanderPicks(r, *l, commanderOffers)) {
    return false;
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyUnitEntries);
      l && !LobbyLists::ReadUnitEntries(r, *l, troopEntries)) {
    return false;
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyCommanderEntries);
      l && !LobbyLists::ReadCommanderEntries(r, *l, commanderEntries)) {
    return false;
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyExtras); l && !LobbyLists::ReadStageEntries(r, *l, stageEntries)) {
    return false;
  }
  // Read last, so an out-of-range lobby_points is reported only after the lists have already been
  // filled.
  return r.Int(*p, ProtocolKeys::kLobbyState6, stateValue6, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbyPoints, lobbyPoints, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbyState7, stateValue7, KeyUse::Optional);
}

}  // namespace game
