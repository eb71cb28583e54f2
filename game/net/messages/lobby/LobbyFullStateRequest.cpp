/*
 * Posts the mode as a JSON number and reads the reply in a fixed order: head numbers, the mode 1
 * part, entry lists, extras, tail numbers. The mode also steers the reading, so it must not change
 * between sending and the answer. The first failure ends the reading and leaves what was already
 * filled.
 */
#include "game/net/messages/lobby/LobbyFullStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

LobbyFullStateRequest::LobbyFullStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LobbyFullStateRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLobbyMode, mode).Done();
}

bool LobbyFullStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  for (size_t i = 0; i < head.size(); ++i) {
    if (!r.Int(*p, ProtocolKeys::kLobbyHead[i], head[i], KeyUse::Optional)) return false;
  }
  // Each list only when its key holds a list.
  auto list = [&](std::string_view key) -> const JsonList* {
    // A missing key and a value of another type both give null, which the calls below skip. So {}
    // under lobby_extras passes, while [1] fails in the element reader.
    const JsonData* value = p->find(key);
    return value == nullptr ? nullptr : value->If<JsonList>();
  };
  // In other modes these keys are not looked at, so a malformed pick list there cannot fail the
  // reply.
  if (mode == 1) {
    if (!(r.Int(*p, ProtocolKeys::kLobbyModeValue1, modeValue1, KeyUse::Optional) &&
          r.Int(*p, ProtocolKeys::kLobbyModeValue2, modeValue2, KeyUse::Optional) &&
          r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional))) {
      return false;
    }
    if (const JsonList* l = list(ProtocolKeys::kLobbyUnitPicks);
        l && !LobbyLists::ReadUnitPicks(r, *l, lists.unitPicks)) {
      return false;
    }
    if (const JsonList* l = list(ProtocolKeys::kLobbyCommanderPicks);
        l && !LobbyLists::ReadCommanderPicks(r, *l, lists.commanderPicks)) {
      return false;
    }
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyUnitEntries);
      l && !LobbyLists::ReadUnitEntries(r, *l, lists.unitEntries)) {
    return false;
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyCommanderEntries);
      l && !LobbyLists::ReadCommanderEntries(r, *l, lists.commanderEntries)) {
    return false;
  }
  if (const JsonList* l = list(ProtocolKeys::kLobbyExtras); l && !LobbyLists::ReadStageEntries(r, *l, extras)) {
    return false;
  }
  for (size_t i = 0; i < tail.size(); ++i) {
    if (!r.Int(*p, ProtocolKeys::kLobbyTail[i], tail[i], KeyUse::Optional)) return false;
  }
  return true;
}

}  // namespace game
