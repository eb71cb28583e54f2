/*
 * Sends one id and gathers the reply's list into details, so a bad element ends the reading but
 * keeps those before it.
 */
#include "game/net/messages/lobby/LobbyEntryDetailRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

LobbyEntryDetailRequest::LobbyEntryDetailRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LobbyEntryDetailRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kLobbyExtra1, id).Done();
}

bool LobbyEntryDetailRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    LobbyDetailRecord record;
    // Only the id may be missing. TextForm takes numbers too, so a detail_text of 5 is kept as
    // "5".
    if (!(r.TextForm(*e, ProtocolKeys::kId, record.id, KeyUse::Optional) &&
          r.TextForm(*e, ProtocolKeys::kDetailText, record.text) && r.Int(*e, ProtocolKeys::kKind, record.kind))) {
      return false;
    }
    // Appends without clearing: a second reply read into the same message would add to the first.
    details.push_back(std::move(record));
  }
  return true;
}

}  // namespace game
