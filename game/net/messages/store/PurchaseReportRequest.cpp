/*
 * Sends the receipt with the user and advertising ids, then reads what the server made of the
 * purchase. The status is read first because it decides whether the four further texts are looked
 * at; the purchase mark is read in either case.
 */
#include "game/net/messages/store/PurchaseReportRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

PurchaseReportRequest::PurchaseReportRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PurchaseReportRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kReceipt, receiptPayload)
      .Text(ProtocolKeys::kPlayerId, userId)
      .Text(ProtocolKeys::kAdvertisingId, advertisingId)
      .Done();
}

bool PurchaseReportRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // Asked separately because purchaseStatus alone cannot show whether this reply carried a status
  // or the field already held 1.
  const bool hasStatus = p->contains(ProtocolKeys::kStatus);
  if (!r.IntText(*p, ProtocolKeys::kStatus, purchaseStatus, kOptional)) return false;
  // With status 1, a text that is present but unreadable fails the reply; with another status the
  // same text is ignored.
  if (hasStatus && purchaseStatus == 1 &&
      !(r.Text(*p, ProtocolKeys::kPurchaseTextA, purchaseTextA, kOptional) &&
        r.Text(*p, ProtocolKeys::kPurchaseTextB, purchaseTextB, kOptional) &&
        r.Text(*p, ProtocolKeys::kPremium, premiumText, kOptional) &&
        r.Text(*p, ProtocolKeys::kPurchaseTextC, purchaseTextC, kOptional))) {
    return false;
  }
  // Reached for any readable or missing status, so a mark can arrive without a completed purchase
  // status.
  return r.Text(*p, ProtocolKeys::kPurchaseMark, purchaseMark, kOptional);
}

}  // namespace game
