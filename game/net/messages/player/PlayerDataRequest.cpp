/*
 * Decodes the player data reply into the message's fields. ReadReply passes one ReplyReader
 * through every key in a fixed order, the four wallet amounts first and the optional values after
 * them, and each read runs only if the one before it succeeded.
 */
#include "game/net/messages/player/PlayerDataRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/PlayerKeys.h"

namespace game {
namespace {

// An optional decimal text: absent or null leaves none.
bool OptionalInt(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out) {
  const JsonData* value = p.find(key);
  if (value == nullptr || value->IsNull()) return r.ok();
  int32_t parsed = 0;
  // Parsing goes into a local, so a text that fails leaves the optional untouched.
  if (!r.IntText(p, key, parsed)) return false;
  out = parsed;
  return true;
}

}  // namespace

PlayerDataRequest::PlayerDataRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool PlayerDataRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first failure. With an unreadable third wallet amount, wallet1 and
  // wallet2 are already stored while everything after wallet3 keeps its earlier value, so the
  // fields form a complete set only when this returns true.
  return r.IntText(*p, ProtocolKeys::kWallet1, wallet1) && r.IntText(*p, ProtocolKeys::kWallet2, wallet2) &&
         r.IntText(*p, ProtocolKeys::kWallet3, wallet3) && r.IntText(*p, ProtocolKeys::kPremium, wallet4) &&
         OptionalInt(r, *p, ProtocolKeys::kCounterPoints, counterPoints) &&
         OptionalInt(r, *p, ProtocolKeys::kKind23Amount, kind23Amount) &&
         OptionalInt(r, *p, ProtocolKeys::kKind22Amount, kind22Amount) &&
         OptionalInt(r, *p, ProtocolKeys::kCappedPoints, cappedPoints) &&
         OptionalInt(r, *p, ProtocolKeys::kPlayerCounter1, passValue) &&
         OptionalInt(r, *p, ProtocolKeys::kPlayerCounter2, passSeconds) &&
         OptionalInt(r, *p, ProtocolKeys::kPassPrice, passPrice) &&
         OptionalInt(r, *p, ProtocolKeys::kPassValueA, passValueA) &&
         OptionalInt(r, *p, ProtocolKeys::kPassValueB, passValueB) &&
         OptionalInt(r, *p, ProtocolKeys::kPassSecondsA, passSecondsA) &&
         OptionalInt(r, *p, ProtocolKeys::kPassSecondsB, passSecondsB) &&
         OptionalInt(r, *p, ProtocolKeys::kReportPercent, reportPercentage);
}

}  // namespace game
