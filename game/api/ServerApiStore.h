#pragma once
// The purchase, unit production and storage, store bonus, timed reward and
// bonus calls of ServerApi; game/api/ServerApi.h says how every call is made.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace game {

enum class TroopType : int32_t;

namespace ServerApi {

// ---- the timed gift chain and production ----
// Command 240002 with the next step (claimed count + 1), urgent, behind the
// wait indicator. The reply sets the wallet, adds the capped points, stores
// the end time, the claim time (now), the step and the claim in
// PlayerData, redraws an open daily gift popup at once and reports the
// claim; an open gift cycle popup redraws at once too.
void ClaimDailyReward();

// ---- payment offers and the store bonus ----
// Command 130004, waiting, the wallet recorded: buys missing amounts with
// premium currency the caller has already taken off the wallet. Nothing
// is sent when all four amounts are 0. The reply sets the wallet to the
// server's amounts, then runs the completion (when there is one).
void BuyMissingAmounts(int32_t amount1, int32_t amount2, int32_t amount3, std::function<void()> completion,
                              int32_t cappedPoints);
// Command 210018 with the buildings' data ids; nothing for an empty list.
// The reply's wallet is checked against the wallet at sending.
void SubmitIdList(const std::vector<int32_t>& ids);
// ---- purchases and wallet-settled calls ----
// Their callers have already paid or gained on the client; the replies
// settle the wallet with the server's amounts.
// 120005: the new work-slot count; the reply checks the wallet (resource 3
// kept), then a count of 2 to 5 reports achievement event 26 to 29.
void BuyWorkSlot(int32_t count);
// 130005, urgent: free resources, a cheat path of the options window. Sent
// only while BuildConfig::ResourceGrantSwitch is on (off, as built, it is
// logged and nothing goes out); the amount is capped at 1,000,000.
void RequestResourceGrant(int32_t amount);
// 130006, urgent, keeping the premium as it stands: a lower server premium
// is taken, a higher one adds its difference to the current premium.
void RequestPremiumRefresh(int32_t value);
// 130008: a store offer; nothing for a second value of 0. The reply checks
// the wallet and the capped points together.
void BuyStoreOffer(int32_t value1, int32_t value2, int32_t value3, int32_t value4, const std::string& key);
// 210013: the reply checks the wallet (resource 3 kept) and sets the boost
// expiry time.
void BuyTimedBoost(int32_t boostId);
// 210016 with resources 1 and 2 and premium recorded; resource 3 is not
// compared.
void SubmitPaidAction(int32_t value, int64_t id);
// 280001, 280016, 280017, all urgent: the wave-defence ranking list and
// the player's status in it (both into StageRankingModel), and the claim of
// the status reward (the wallet's premium becomes the server's).
void RequestPremiumClaimEntries();
void RequestPremiumClaimState();
void ClaimPremium();

// ---- unit production and storage ----
// 150009 with the production model's cost and orders as they stand now;
// the reply sets the wallet.
void RequestProductionState();
// 150012: a reply of result 1 spends the next queue's price and adds an
// empty queue.
void UnlockProductionQueue();
// 150013: a reply of result 1 replaces the queue's entries with the sent
// composition (when the model holds that queue).
void SaveProductionQueue(int32_t queue, const engine::OrderedMap<TroopType, int32_t>& composition);
// 140035 for a building of kind 3, else 150006, with mode 1 (this
// building's work) or 2 (all of it). The caller has spent the cost; the
// reply sets the wallet and asks for the buildings and production again.
void FinishWithPremium(int32_t buildingId, int32_t premiumCost);
void FinishAllWithPremium(int32_t buildingId, int32_t premiumCost);
// 150005, urgent: units of one type; the granted units join the army.
void GrantUnits(int32_t unitType, int32_t count);

// ---- store bonus and timed rewards, all urgent ----
// 250008: the store badges and markers from the percentages.
void RequestStoreBonuses();
// 250008 for the catalogue: the store badges, then the sale state of the
// catalogue's store when the window exists.
void RequestStoreTimers();
// 250008 for StoreBonusModel's percentages (a callback of its own).
void RefreshStoreBonusModel();
// 290008: the premium becomes the server's; the bonus is claimed.
void ClaimStoreBonus();
// 290003: the premium becomes the server's; the reward is claimed.
void ClaimOneTimeReward(int32_t value);

// ---- timed bonus and reward track (BuffModel), all urgent ----
// 350001 behind the wait indicator; BuffModel is reset before it goes and
// takes the reply's buffs, tasks and track progress.
void RequestRewardTrack();
// 350001 without a wait and without a reset, for the HUD's refresh: the
// reply adds the buffs the model does not hold yet and renews the tasks.
void RequestBuffList();
// 350006 behind the wait indicator; the entry's index rides along.
void BuyTrackItem(int32_t entryId, int32_t index);
// 350002: a reward entry's five values; the reply asks for the keyed lists.
void ClaimBuffEntry(int32_t entryId, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
// 350000: the badge counters and the timed bonus; the reply asks for the
// announcement.
void RequestBuffState(int64_t value, int32_t number);
// 120016: the server announcement.
void RequestAnnouncement();
// 350004 behind the wait indicator: a tier's rewards go to the reward summary.
void ClaimTrackTier(int32_t tier);
// 350003: the reward summary of a claimed tier closed; the reply is empty.
void ConfirmTrackTier(int32_t tier);

// What the store's builders leave for the guards of their declarations:
// each is set just before its call is sent and read by that call's guard.
struct StoreCallState {
  // BuyMissingAmounts: goes only when one of them is not 0.
  struct MissingAmounts {
    int32_t amount1 = 0;
    int32_t amount2 = 0;
    int32_t amount3 = 0;
    int32_t cappedPoints = 0;
  };
  MissingAmounts missingAmounts;
  // BuyStoreOffer: goes only when its second value is not 0.
  int32_t offerValue2 = 0;
  // SubmitIdList: goes only with at least one id.
  std::vector<int32_t> submittedIds;
};
StoreCallState& StoreCalls();

// What only the calls themselves and their declarations name.
namespace detail {

// Sends the finish for premium of the building, its command by the
// building's kind.
void CreateFinishMessage(int32_t buildingId, int32_t premiumCost, int32_t mode);

}  // namespace detail
}  // namespace ServerApi

}  // namespace game
