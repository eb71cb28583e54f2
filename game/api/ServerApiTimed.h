#pragma once
// The daily reward, timed offer, meta event, track entry and avatar calls of
// ServerApi; game/api/ServerApi.h says how every call is made.

#include <cstdint>
#include <functional>

namespace game {

struct AttendanceTrack;
class ServerRequest;

namespace ServerApi {

// ---- daily reward and timed boost; all urgent but the boost ----
// 360006 behind the wait indicator: the seven-day reward calendar. A
// current day of 1 to 7 without the show suppress opens the calendar; a day
// outside them marks the calendar over; a follow-up count of 1 or more asks
// for the follow-up offer.
void RequestDailyRewards();
// The follow-up offer: nothing is sent.
void RequestFollowUpOffer(int32_t value);
// 360008: the day claimed; the reply asks for the keyed lists again.
void ClaimDailyRewardDay(int32_t day);
// 360009: an owned-item entry's reward (mode 0 free, 1 paid, which the
// caller has paid already); the reply asks for the keyed lists again. The
// premium the caller paid comes back when the request is lost.
void ClaimOwnedItemReward(int32_t mode, int32_t entryId, int32_t premiumPaid = 0);
// The attendance track's reply: the wait indicator hidden, then the
// attendance window filled with it (created once); nothing for a track
// without days, nor for one asked for at start-up unless a day is
// claimable and today's reward is not yet taken.
void OnAttendanceTrack(const AttendanceTrack& track);
// The attendance window's part of that reply: it gives it when it registers.
void SetAttendanceTrackStep(std::function<void(const AttendanceTrack&)> step);
// The owned items changed: the screens mark them new (their steps of
// "ReloadOwnedItems"), then the keyed lists are asked for again.
void ReloadOwnedItems(ServerRequest& message);
// 360011 behind the wait indicator: the timed boost the caller has paid
// for. The reply's value and seconds go to PlayerData with the real time.
// The premium the caller took off the wallet for it comes back when the
// request is lost.
void ActivatePremiumBoost(int32_t premiumPaid = 0);

// ---- the timed offer (250010, 250011), urgent, behind the wait indicator ----
// The offer into TimedList, then the hub's store tab (forHub) or the timed
// list window, opened when it is not.
void RequestStoreEntries(bool forHub);
// Claims the offer; result 1 marks it claimed and reloads the player's
// data and keyed lists, any other shows a box. The premium the caller took
// off the wallet for it comes back on any other result or a lost request.
void ClaimTimedList(bool forHub, int32_t premiumPaid = 0);

// ---- the meta event (460001 to 460003) and track entries (350005) ----
// All urgent, behind the wait indicator. Refusals show a box each.
void RequestMetaEvent();
void SendMetaEventChoice(int32_t choice);
void ClaimMetaEventReward();
// The entry's value is sent; its index in BuffModel's entry list rides in
// the message, and the reply marks that entry claimed.
void ClaimTrackEntry(int32_t entryValue, int32_t entryIndex);

// ---- the avatar ----
// 120017, urgent: a reply of result 1 keeps the avatar sent.
void SetAvatar(int32_t avatarId);

}  // namespace ServerApi
}  // namespace game
