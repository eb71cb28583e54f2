/*
 * Holds the draw feature's state for one account and turns state replies into it. Callers reach
 * the model through Instance(), which checks the account at each call, and ApplyStateReply then
 * overwrites just the values that the reply carries. The shop's Offers and Featured are derived
 * from entries and lastResult in that same call, so they are built after their sources have been
 * updated.
 */
#include "game/models/ConfirmationRequestModel.h"

#include <cstdint>
#include <memory>

#include "engine/runtime/Time.h"
#include "game/models/ModelRequests.h"
#include "game/core/ClientSession.h"

namespace game {

ShopOffer ShopOffer::From(const ConfirmationEntry& entry) {
  return ShopOffer{.Id = entry.contentId,
                   .Kind = entry.kind,
                   .Count = entry.amount,
                   .Attributes = entry.name,
                   .HiddenAttributes = entry.secondName,
                   .Price = entry.value52,
                   .Sold = entry.value56,
                   .Slot = entry.entryId,
                   .Discount = entry.value64};
}

ConfirmationRequestModel& ConfirmationRequestModel::Instance() {
  std::unique_ptr<ConfirmationRequestModel>& held = ClientSession::Held<ConfirmationRequestModel>();
  if (!held) held.reset(new ConfirmationRequestModel());
  // Reset() assigns into the held object instead of replacing it, so a reference taken earlier
  // still points to the model, now with the new account's blank state.
  if (held->account_.UserChanged()) held->Reset();
  return *held;
}

void ConfirmationRequestModel::Reset() {
  // The assignment below overwrites every member, so the account scope is set aside first and put
  // back after it.
  AccountScope account = account_;
  *this = ConfirmationRequestModel();
  account_ = account;
  // A state request of the model before this reset must not hold back the
  // next one: its reply, if it still comes, refills a model started afresh.
  if (ModelRequests* requests = ModelRequests::Given()) requests->AllowConfirmationsRequest();
}

void ConfirmationRequestModel::ApplyStateReply(const ConfirmationStateRequest& reply) {
  const float now = engine::Time::realtimeSinceStartup();
  // A reply without entries leaves both maps as they were. One with an empty list empties both,
  // and if two entries share an id the later one wins.
  if (reply.entries) {
    entries.clear();
    for (const ConfirmationEntry& entry : *reply.entries) entries.insert_or_assign(entry.entryId, entry);
    Offers.clear();
    for (const auto& [slot, entry] : entries) Offers.insert_or_assign(slot, ShopOffer::From(entry));
  }
  if (reply.drawPrice) drawPrice = *reply.drawPrice;
  // The stamp follows the arrival flag and the seconds follow their own value, so either can
  // change without the other.
  if (reply.drawCountdownArrived) drawCountdownStamp = now;
  if (reply.drawCountdownSeconds) {
    drawCountdownSeconds = *reply.drawCountdownSeconds == 0 ? kNoCountdown : *reply.drawCountdownSeconds;
  }
  if (reply.discountPercent) discountPercent = *reply.discountPercent;
  if (reply.recentResults) recentResults = *reply.recentResults;
  ConfirmationEntry& current = lastResult;
  if (reply.currentValue52) current.value52 = *reply.currentValue52;
  if (reply.currentValue56) current.value56 = *reply.currentValue56;
  if (reply.currentValue64) current.value64 = *reply.currentValue64;
  if (reply.offerAArrived) offerAStamp = now;
  if (reply.offerASeconds) offerASeconds = *reply.offerASeconds;
  if (reply.currentContentId) current.contentId = *reply.currentContentId;
  if (reply.currentAmount) current.amount = *reply.currentAmount;
  if (reply.currentKind) current.kind = *reply.currentKind;
  if (reply.currentName) current.name = *reply.currentName;
  if (reply.currentSecondName) current.secondName = *reply.currentSecondName;
  // Rebuilt on every reply, even one without current values, so Featured.Sold goes back to
  // lastResult.value56.
  Featured = ShopOffer::From(current);
  Featured.Slot = -1;
  if (reply.resetPrice) resetPrice = *reply.resetPrice;
  if (reply.offerCSeconds) {
    offerCSeconds = *reply.offerCSeconds;
    offerCStamp = now;
  }
  if (reply.offerDSeconds) {
    offerDSeconds = *reply.offerDSeconds;
    offerDStamp = now;
  }
}

int32_t ConfirmationRequestModel::GetDrawPrice() const {
  if (discountPercent == 0) return drawPrice;
  // In 64 bits, so a large price cannot wrap before the division.
  const int64_t price = (int64_t{100} - discountPercent) * drawPrice / 100;
  // Division drops the fraction: 99 at 50 percent is 4950 / 100 = 49. The clamp keeps the cast
  // within range for percentages outside 0 to 100.
  return static_cast<int32_t>(price > INT32_MAX ? INT32_MAX : price < INT32_MIN ? INT32_MIN : price);
}

}  // namespace game
