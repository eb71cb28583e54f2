/*
 * Sends a typed code and reads what it brought. The status comes first and decides how much of the
 * reply is read: only an accepted code has its wallet, points and granted amounts looked at.
 */
#include "game/net/messages/rewards/CodeRedeemRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CodeRedeemRequest::CodeRedeemRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CodeRedeemRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kRedeemCode, code).Done();
}

bool CodeRedeemRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Such a reply counts as read, and the fields keep the values they had.
  if (p == nullptr) return true;  // nothing to read
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kStatus, status)) return false;
  // A refused code is still a reply that was understood, so this returns true and the caller has
  // to check status.
  if (status != 0) return true;
  // The wallet amounts are kept as optional texts, so a missing one stays none. The integer fields
  // have no such mark: 0 may be sent or absent.
  bool ok = r.Text(*p, ProtocolKeys::kWallet1, wallet[0], KeyUse::Optional) &&
            r.Text(*p, ProtocolKeys::kWallet2, wallet[1], KeyUse::Optional) &&
            r.Text(*p, ProtocolKeys::kRedeemResource3, wallet[2], KeyUse::Optional) &&
            r.Text(*p, ProtocolKeys::kPremium, wallet[3], KeyUse::Optional) &&
            r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Optional) &&
            r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, KeyUse::Optional) &&
            r.IntText(*p, ProtocolKeys::kRedeemValue1, value1, KeyUse::Optional) &&
            r.IntText(*p, ProtocolKeys::kRedeemValue2, value2, KeyUse::Optional);
  // Tries the prefix followed by 0 to 7, one key for each slot. Testing ok in the condition skips
  // the loop after an earlier failure and stops it at the first bad amount.
  for (size_t i = 0; ok && i < granted.size(); ++i) {
    const std::string key = std::string(ProtocolKeys::kRedeemGrantPrefix) + std::to_string(i);
    ok = r.IntText(*p, key, granted[i], KeyUse::Optional);
  }
  return ok;
}

}  // namespace game
