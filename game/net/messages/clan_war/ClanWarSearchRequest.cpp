/*
 * Sends the wanted war size and search option, then reads the search state and the found opponent.
 * The caller fills warSize and searchOption before sending; the size in the reply goes to
 * foundWarSize, so the sent one is still there to compare.
 */
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarSearchRequest::ClanWarSearchRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarSearchRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kWarSize, warSize).Int(ProtocolKeys::kWarSearchOption, searchOption).Done();
}

bool ClanWarSearchRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  // The state is read first, so a reply with result 1 and an unreadable war size fails with
  // searchState already 1.
  return r.IntText(*p, ProtocolKeys::kResult, searchState, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarSize, foundWarSize, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarLowerSize, lowerSizeFlag, kOpt) &&
         r.Text(*p, ProtocolKeys::kClanName, opponentClanName, kOpt) &&
         r.Text(*p, ProtocolKeys::kClanEmblem, opponentEmblem, kOpt) &&
         r.Text(*p, ProtocolKeys::kClanId, opponentClanId, kOpt);
}

}  // namespace game
