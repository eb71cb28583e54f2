/*
 * Posts the kind text, then reads two optional numbers and one offer list. kindText also picks the
 * vector to fill and how strict the list check is, so it must stay as sent until the reply is
 * read.
 */
#include "game/net/messages/lobby/LobbyKindListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> LobbyKindListRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kKind, kindText).Done();
}

bool LobbyKindListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kLobbyKindCounter, kindCounter, KeyUse::Optional) ||
      !r.Int(*p, ProtocolKeys::kPremium, premiumSpent, KeyUse::Optional)) {
    return false;
  }
  if (!p->contains(ProtocolKeys::kLobbyOffers)) return true;
  const JsonList* offers = nullptr;
  if (!r.List(*p, ProtocolKeys::kLobbyOffers, offers)) return false;
  if (kindText == ProtocolKeys::kYesText) {
    // Null means the key holds something other than a list, which fails for troops only.
    if (offers == nullptr) {
      r.Fail(ProtocolKeys::kLobbyOffers, "not a list");
      return false;
    }
    return LobbyLists::ReadUnitPicks(r, *offers, troopOffers);
  }
  // Any kindText but the yes text ends up here, an empty one included.
  return offers == nullptr || LobbyLists::ReadCommanderPicks(r, *offers, commanderOffers);
}

}  // namespace game
