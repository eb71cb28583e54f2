#pragma once
// The commander roster, loss, progress, counter and item calls, and the
// confirmation requests of ServerApi; game/api/ServerApi.h says how every call
// is made.

#include <cstdint>

#include "game/net/messages/ConfirmationTab.h"

namespace game {

class CommanderActionStatusRequest;
class CommanderExchangeRequest;
class CommanderFlagRequest;
class CommanderKindActionRequest;
class CommanderPremiumActionRequest;
class CommanderRecordCostRequest;
class CommanderRecordPaymentRequest;
class CommanderRecordValueRequest;
class CommanderRewardRequest;
class CommanderStateRequest;
class CommanderTimeSkipRequest;
class CommanderValueRequest;
class ConfirmationEntryRequest;
class ConfirmationKindRequest;
class ConfirmationPaidRequest;
class ConfirmationStateRequest;
class ItemExchangeRequest;
class LobbyCommanderStateRequest;

namespace ServerApi {

// ---- the commander roster and loss reports; none is urgent ----
// 180009 with the wallet's resources 1 and 2 and premium: the reply's
// value becomes the record's kind, then the wallet check (resource 3
// against 0).
void SetCommanderValue(int32_t commanderId, int32_t value);
// 180011 with the wallet's premium kept: sets ProgressRecordManager's
// purchase-pending flag and clears its purchase result; the reply settles
// the premium, redraws the unit detail window, stores the result and asks
// for the variant data.
void BuyCommanderVariant(int32_t commanderId, int32_t variantId);
// 180022: the reply stores the variant data in the roster.
void RequestVariantData();
// 180012: sets the selection-pending flag.
void SelectCommanderVariant(int32_t commanderId, int32_t variantId);
// 180013, not in a challenge battle: value 1 the commander left alive, 0
// it fell. A refusal is logged.
void ReportCommanderOutcome(int32_t commanderRecordId, int32_t value);
// 410009 with the lobby model's value for the record (0 without one).
void ReportLobbyUnitLost(int32_t lobbyRecordId);

// ---- commander progress: the screens changed the record and paid first ----
// 180010, urgent; sets rankUpSent and clears rankUpAnswered.
void ReportCommanderRankUp(int32_t commanderId, int32_t newRank);
// 180014: a differing rank in the reply corrects the record.
void RequestCommanderRank(int32_t commanderId);
// 180016; sets premiumActionSent and clears premiumActionAnswered.
void SendCommanderPremiumAction(int32_t first, int32_t second);
// 180017; `waiting` (not sent) sets skipWaiting; skipAnswered is cleared.
void FinishCommanderWait(int32_t commanderId, int32_t premiumPrice, bool waiting);
// 180018: slot 1 to 3, payment 1 capped points or 2 premium; the
// commander panel's action buttons look disabled until the reply.
void UpgradeCommanderSkill(int32_t commanderId, int32_t slot, int32_t paymentKind);
// 180019 behind the wait indicator: payment 1 resources or 2 premium; the
// reply raises the record one level and settles resource 3 and premium.
void LevelUpCommander(int32_t commanderId, int32_t paymentKind);

// ---- confirmation requests; every one is urgent ----
// What the commander and confirmation calls keep between a request and
// its reply.
struct CommanderCallState {
  // A 431001 request is out: no second one is sent until its reply or its
  // drop (or the confirmation model's reset) clears this.
  bool confirmationsPending = false;
};
CommanderCallState& CommanderCalls();
// 431001 unless one is out; `refreshScreens` (not sent) lets the reply
// redraw the confirmation window and the timed list's timer.
void RequestEntryBoardOnce(bool refreshScreens);
// 431002 behind the wait indicator with the model's price kept: the reply
// takes that price off the wallet's premium.
void PayConfirmationPrice();
// 431004 (kind 1 or 2) and 431003 behind the wait indicator; the model is
// busy until the reply or the drop.
void RunConfirmationAction(ConfirmationTab kind);
void RunConfirmationEntryAction(int32_t entryValue, int32_t entryId);

// ---- commander counters and items; every one is urgent ----
// 180023 behind the wait indicator: payment 1 resource 3, other premium.
void RaiseCommanderCounterA(int32_t commanderId, int32_t paymentKind);
// 180024 behind the wait indicator; the price (kind-23 amount) is kept.
void RaiseCommanderCounterB(int32_t commanderId, int32_t price);
void RequestCommanderCounterA(int32_t commanderId);
void ReportCommanderTabSeen();
void MarkItemSeen(int32_t itemId);
void ReportItemTabSeen();
// 200007: a reply of result 1 sets the kind-22 amount; the unit detail
// window drops the item.
void UseItem(int32_t itemId);

// What only the calls themselves and their declarations name.
namespace detail {

void OnCommanderValueSet(CommanderRewardRequest& message);
void OnVariantBought(CommanderActionStatusRequest& message);
void OnCommanderOutcome(CommanderFlagRequest& message);
void OnLobbyUnitLost(LobbyCommanderStateRequest& message);
void OnCommanderRankUp(CommanderValueRequest& message);
void OnCommanderRank(CommanderStateRequest& message);
void OnCommanderPremiumAction(CommanderPremiumActionRequest& message);
void OnCommanderWaitFinished(CommanderTimeSkipRequest& message);
void OnCommanderSkillUpgraded(CommanderExchangeRequest& message);
void OnCommanderLevelUp(CommanderKindActionRequest& message);
void OnEntryBoardState(ConfirmationStateRequest& message);
void OnConfirmationPricePaid(ConfirmationPaidRequest& message);
void OnConfirmationAction(ConfirmationKindRequest& message);
void OnConfirmationEntryAction(ConfirmationEntryRequest& message);
void OnCounterARaised(CommanderRecordPaymentRequest& message);
void OnCounterBRaised(CommanderRecordCostRequest& message);
void OnCounterA(CommanderRecordValueRequest& message);
void OnItemUsed(ItemExchangeRequest& message);

}  // namespace detail
}  // namespace ServerApi

}  // namespace game
