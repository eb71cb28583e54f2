/*
 * Reads the offers of a reply, skipping elements that are not objects and stopping at the first
 * bad one with the earlier offers kept. In a fresh message, offers stays unset without a payload
 * and becomes an empty list when the payload is not a list.
 */
#include "game/net/messages/lobby/LobbyOfferListRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/core/GameClock.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"

namespace game {

namespace {

// The sent time: 64-bit decimal seconds from now, kept as the server time it ends at.
bool ReadSentTime(ReplyReader& r, const JsonObject& e, int64_t& seconds, std::string& endTime) {
  std::string text;
  // Without the key endTime stays empty, which differs from a sent time of 0.
  if (!e.contains(ProtocolKeys::kSentTime)) return true;
  if (!r.TextForm(e, ProtocolKeys::kSentTime, text)) return false;
  if (!engine::TryParseInt64(text, seconds)) {
    r.Fail(ProtocolKeys::kSentTime, "not a 64-bit decimal integer");
    return false;
  }
  // The end is fixed by the clock at reading: "60" read at second 1000 gives "1060".
  endTime = std::to_string(seconds + GameClock::NowSeconds());
  return true;
}

}  // namespace

LobbyOfferListRequest::LobbyOfferListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool LobbyOfferListRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr) return false;
  // Also drops the offers of an earlier reply.
  offers.emplace();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    LobbyOffer offer;
    int64_t sentSeconds = 0;
    // The offer is appended only after all its fields were read, so no half-read one gets in.
    if (!(r.Int(*e, ProtocolKeys::kId, offer.id, KeyUse::Optional) &&
          r.Int(*e, ProtocolKeys::kLobbyOffer, offer.offerId, KeyUse::Optional) &&
          r.TextForm(*e, ProtocolKeys::kNickname, offer.nickname, KeyUse::Optional) &&
          ReadSentTime(r, *e, sentSeconds, offer.endTime) &&
          r.Int(*e, ProtocolKeys::kPremium, offer.premiumPrice, KeyUse::Optional) &&
          r.FloatForm(*e, ProtocolKeys::kOfferRatio, offer.ratio, KeyUse::Optional))) {
      return false;
    }
    offers->push_back(std::move(offer));
  }
  return true;
}

}  // namespace game
