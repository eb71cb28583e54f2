/*
 * Asks to add one item to a member's lineup and reads the values that result. The same itemId
 * field serves both kinds of item, and isCommander decides which key and shape it is sent in. A
 * successful read does not mean the change was accepted; that is in changeResult.
 */
#include "game/net/messages/clan_war/ClanWarLineupChangeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarLineupChangeRequest::ClanWarLineupChangeRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarLineupChangeRequest::GetParams() {
  ParamWriter params;
  params.Text(ProtocolKeys::kOpponentId, targetUserId);
  if (isCommander) {
    JsonList ids;
    // The id stays a text inside a one-element list, so "31" is sent as ["31"].
    ids.emplace_back(itemId);
    params.Value(ProtocolKeys::kCommanderId, JsonData(std::move(ids)));
  } else {
    ParamWriter units;
    // The item id is the key here and 1 the value: "12" becomes {"12":1}.
    units.Int(itemId, 1);
    // Done returns an optional, so the object is nested only if there is one.
    if (std::optional<JsonData> object = units.Done()) params.Value(ProtocolKeys::kWarUnitsUsed, std::move(*object));
  }
  return params.Done();
}

bool ClanWarLineupChangeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  // Values are stored as they are read, so after a failure the earlier ones are already new.
  return r.IntText(*p, ProtocolKeys::kWarLineupValue1, lineupValue1, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarLineupValue2, lineupValue2, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarLineupValue3, lineupValue3, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarLineupValue4, lineupValue4, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarChangeValueA, changeValueA, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarChangeValueB, changeValueB, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarChangeResult, changeResult, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarChangeValueC, changeValueC, kOpt) &&
         r.Text(*p, ProtocolKeys::kWarEntryText, entryText, kOpt);
}

}  // namespace game
