/*
 * Writes the opponent search command and turns its reply into the fields of the message. GetParams
 * sends the two values the caller set, and ReadReply fills the others. Keys are read one after
 * another, and the first that fails ends the reading, so a refused reply can leave the earlier
 * fields filled.
 */
#include "game/net/messages/battles/OpponentSearchRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

OpponentSearchRequest::OpponentSearchRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> OpponentSearchRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOpponentId, targetUserId).Int(ProtocolKeys::kKind, searchKind).Done();
}

bool OpponentSearchRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr) return false;
  const JsonObject* p = payload->If<JsonObject>();
  if (p == nullptr) {
    found = false;
    return true;
  }
  // Set before the first key is read, so it stays true when a key below fails. It tells that the
  // payload was an object, not that the reading succeeded.
  found = true;
  ReplyReader r;
  if (!(r.LongText(*p, ProtocolKeys::kBattleId, battleId) && r.Text(*p, ProtocolKeys::kOpponentId, opponentUserId) &&
        r.Text(*p, ProtocolKeys::kName, opponentName) && r.Text(*p, ProtocolKeys::kAvatar, opponentAvatar))) {
    return false;
  }
  // An absent optional key leaves its field as it is, so the fallback has to be in place before
  // the read. In the same way opponentType keeps its 1 when the reply does not name it.
  opponentNote = ProtocolKeys::kYesText;
  using enum KeyUse;
  return r.Text(*p, ProtocolKeys::kNote, opponentNote, Optional) &&
         r.IntText(*p, ProtocolKeys::kLevel, opponentLevel) && r.IntText(*p, ProtocolKeys::kFlowValue, flowValue) &&
         r.Text(*p, ProtocolKeys::kClanName, opponentClanName, Optional) &&
         r.Text(*p, ProtocolKeys::kClanBadge, opponentClanBadge, Optional) &&
         r.IntText(*p, ProtocolKeys::kRecordValue1, recordValue1, Optional) &&
         r.IntText(*p, ProtocolKeys::kRecordValue2, recordValue2, Optional) &&
         r.IntText(*p, ProtocolKeys::kRecordValue3, recordValue3, Optional) &&
         r.IntText(*p, ProtocolKeys::kRecordValue4, recordValue4, Optional) &&
         r.IntText(*p, ProtocolKeys::kRecordValue5, recordValue5, Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet1, wallet1, Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet2, wallet2, Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet3, wallet3, Optional) &&
         r.IntText(*p, ProtocolKeys::kPremium, walletPremium, Optional) &&
         r.IntText(*p, ProtocolKeys::kOpponentType, opponentType, Optional) &&
         r.IntText(*p, ProtocolKeys::kOpponentVariant, opponentVariant, Optional) &&
         r.IntText(*p, ProtocolKeys::kOpponentValue, opponentValue, Optional);
}

}  // namespace game
