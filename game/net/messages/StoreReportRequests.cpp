/*
 * Writes and reads the commands around purchases, the timed store, the bonus, notices, effects and
 * posts. A reply is narrowed to an object and its keys are then read in a chain that stops at the
 * first failure, with fields filled on the way. A false return can therefore leave a message
 * partly filled, and its values should be used only after true. The purchase report and the notice
 * accept a reply that is not an object; the others refuse it.
 */
#include "game/net/messages/StoreReportRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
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
  // The status is optional, so reading succeeds without it. Noting its presence keeps a 1 that
  // purchaseStatus already held from passing for this reply's answer.
  const bool hasStatus = p->contains(ProtocolKeys::kStatus);
  if (!r.IntText(*p, ProtocolKeys::kStatus, purchaseStatus, kOptional)) return false;
  // The four texts are looked at only for status 1; with another status even a malformed one does
  // not fail the reply.
  if (hasStatus && purchaseStatus == 1 &&
      !(r.Text(*p, ProtocolKeys::kPurchaseTextA, purchaseTextA, kOptional) &&
        r.Text(*p, ProtocolKeys::kPurchaseTextB, purchaseTextB, kOptional) &&
        r.Text(*p, ProtocolKeys::kPremium, premiumText, kOptional) &&
        r.Text(*p, ProtocolKeys::kPurchaseTextC, purchaseTextC, kOptional))) {
    return false;
  }
  // The mark is read whatever the status was, also when there was none.
  return r.Text(*p, ProtocolKeys::kPurchaseMark, purchaseMark, kOptional);
}

TimedStoreRequest::TimedStoreRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedStoreRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The reader fills integers, so the flags pass through locals. These start from the present
  // flags, and a local that is not written gives its flag back unchanged.
  int32_t flag1 = listFlag1 ? 1 : 0;
  int32_t flag2 = listFlag2 ? 1 : 0;
  if (!(r.Int(*p, ProtocolKeys::kState, listState, kOptional) &&
        r.Int(*p, ProtocolKeys::kSecondsLeft, secondsLeft, kOptional) &&
        r.Int(*p, ProtocolKeys::kValue1, listValue1, kOptional) &&
        r.Int(*p, ProtocolKeys::kValue2, listValue2, kOptional) &&
        r.Int(*p, ProtocolKeys::kValue3, listValue3, kOptional) &&
        r.TextForm(*p, ProtocolKeys::kStoreText, listText, kOptional) &&
        r.Int(*p, ProtocolKeys::kStoreFlag1, flag1, kOptional) &&
        r.Int(*p, ProtocolKeys::kStoreFlag2, flag2, kOptional))) {
    return false;
  }
  // Only a number above 0 sets a flag: 3 gives true, 0 and -1 give false. After a failure above,
  // both flags keep their old values.
  listFlag1 = flag1 > 0;
  listFlag2 = flag2 > 0;
  const JsonData* pairs = p->find(ProtocolKeys::kPairs);
  // No pairs key is a good reply and keeps the pairs read before.
  if (pairs == nullptr) return true;
  const JsonList* list = pairs->If<JsonList>();
  if (list == nullptr) {
    r.Fail(ProtocolKeys::kPairs, "not a list");
    return false;
  }
  // Emptied only once a list is there, so a value of another kind leaves the old pairs, while an
  // empty list removes them.
  entryPairs.clear();
  return r.ForEachObject(*list, ProtocolKeys::kPairs, [&](const JsonObject& e) {
    // Starts as 0 and 0, so an element that has just the first number 5 gives the pair 5, 0.
    std::array<int32_t, 2> pair{};
    if (!(r.Int(e, ProtocolKeys::kFirst, pair[0], kOptional) && r.Int(e, ProtocolKeys::kSecond, pair[1], kOptional))) {
      return false;
    }
    entryPairs.push_back(pair);
    return true;
  });
}

StoreBonusClaimRequest::StoreBonusClaimRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool StoreBonusClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The balance is required: a reply without it fails rather than leaving a stale amount that
  // looks new.
  return r.IntText(*p, ProtocolKeys::kPremium, walletPremium);
}

LocalizedNoticeRequest::LocalizedNoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LocalizedNoticeRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kLanguageName, languageName).Int(ProtocolKeys::kKind, noticeKind).Done();
}

bool LocalizedNoticeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Taken as a reply without a notice: noticeText stays as it was.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Text(*p, ProtocolKeys::kNoticeText, noticeText, kOptional);
}

RankTimedEffectBuyRequest::RankTimedEffectBuyRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankTimedEffectBuyRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEffectId, effectId).Done();
}

bool RankTimedEffectBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The balances are stored one after another, so when the third is missing the first two are
  // already replaced although the reading fails.
  return r.IntText(*p, ProtocolKeys::kWallet1, wallet1) && r.IntText(*p, ProtocolKeys::kWallet2, wallet2) &&
         r.IntText(*p, ProtocolKeys::kWallet3, wallet3) && r.IntText(*p, ProtocolKeys::kPremium, walletPremium) &&
         r.LongText(*p, ProtocolKeys::kEndTime, effectEndTime);
}

ChallengePostRequest::ChallengePostRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ChallengePostRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, postKind).Text(ProtocolKeys::kPostText, postText).Done();
}

bool ChallengePostRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  const JsonData* status = p->find(ProtocolKeys::kStatus);
  // A missing or null status is refused before a reader exists, so this case returns false without
  // a report to one; a status of the wrong kind goes on to the reader.
  if (status == nullptr || status->IsNull()) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, postStatus);
}

}  // namespace game
