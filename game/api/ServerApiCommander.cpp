// The commander roster, loss report, progress, counter and item calls, and
// the confirmation request calls.

#include <array>
#include <optional>
#include <string>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerCall.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/data/ResourceBundle.h"
#include "game/models/FlowLink.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/net/messages/commanders/CommanderActionStatusRequest.h"
#include "game/net/messages/commanders/CommanderExchangeRequest.h"
#include "game/net/messages/commanders/CommanderFlagRequest.h"
#include "game/net/messages/commanders/CommanderKindActionRequest.h"
#include "game/net/messages/commanders/CommanderPremiumActionRequest.h"
#include "game/net/messages/commanders/CommanderRecordCostRequest.h"
#include "game/net/messages/commanders/CommanderRecordPaymentRequest.h"
#include "game/net/messages/commanders/CommanderRecordValueRequest.h"
#include "game/net/messages/commanders/CommanderRewardRequest.h"
#include "game/net/messages/commanders/CommanderRosterPingRequest.h"
#include "game/net/messages/commanders/CommanderStateRequest.h"
#include "game/net/messages/commanders/CommanderTimeSkipRequest.h"
#include "game/net/messages/commanders/CommanderValueRequest.h"
#include "game/net/messages/commanders/CommanderVariantRequest.h"
#include "game/net/messages/confirmation/ConfirmationEntryRequest.h"
#include "game/net/messages/confirmation/ConfirmationKindRequest.h"
#include "game/net/messages/confirmation/ConfirmationPaidRequest.h"
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"
#include "game/net/messages/ConfirmationTab.h"
#include "game/net/messages/items/ItemExchangeRequest.h"
#include "game/net/messages/items/ItemRefreshRequest.h"
#include "game/net/messages/items/ItemValueRequest.h"
#include "game/net/messages/lobby/LobbyCommanderStateRequest.h"
#include "game/net/messages/commanders/RosterBonusRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

constexpr CallTraits kQuiet{};
constexpr CallTraits kUrgent{.urgent = true};
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

ProgressRecordManager& Roster() { return ProgressRecordManager::Instance(); }

// The record of the commander a reply names; null (logged) for one the
// roster does not hold, whose reply then changes no record.
ProgressRecordManager::RecordPtr ReplyRecord(int32_t commanderId, int32_t command) {
  ProgressRecordManager::RecordPtr record = Roster().FindRecord(commanderId);
  if (!record) {
    DebugLog::Warning("ServerApi: the reply to command " + std::to_string(command) + " names commander " +
                      std::to_string(commanderId) + ", which the roster does not hold");
  }
  return record;
}

// Gate of ReportCommanderOutcome: against a challenge opponent it answers false and the outcome is
// not sent.
bool NotInChallenge() { return !FlowLink::Get().OpponentIsChallenge(); }

// This gate and the mark below it keep a single entry board request under way. The flag is lowered
// by OnEntryBoardState or by the failure step added at sending.
bool ConfirmationsFree() { return !ServerApi::CommanderCalls().confirmationsPending; }
void MarkConfirmationsPending() { ServerApi::CommanderCalls().confirmationsPending = true; }
// Run when either confirmation action is sent. Those calls have no gate of their own, so this mark
// does not stop a second one here; it is there for readers of the model.
void MarkConfirmationsBusy() { ConfirmationRequestModel::Instance().Pending = true; }
// A dropped action clears the model's pending mark, as its reply would.
void ClearConfirmationsBusyOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message,
                            [](ServerRequest&) { ConfirmationRequestModel::Instance().Pending = false; });
}
// Shared by complete and refused replies, so it must only do what also holds for a reply read
// part-way. Lowering the pending flag and refreshing screens stay in OnEntryBoardState.
void ApplyConfirmationState(ConfirmationStateRequest& message) {
  ConfirmationRequestModel::Instance().ApplyStateReply(message);
}

}  // namespace

// ---- the commander roster and loss reports ----

void ServerApi::SetCommanderValue(int32_t commanderId, int32_t value) {
  // The filler sets only the commander and the value; the wallet trait is what asks for the
  // amounts at sending, which the handler later compares with the returned ones.
  ServerCall<"SetCommanderValue", CommanderRewardRequest, CallTraits{.wallet = WalletRecord::WithoutThird},
             call::Reply<call::Apply<&detail::OnCommanderValueSet>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = value;
  });
}

// The count is stored before the wallet texts are parsed, so a reply whose amounts cannot be read
// still updates the commander.
void ServerApi::detail::OnCommanderValueSet(CommanderRewardRequest& message) {
  Roster().SetExtraCount(message.commanderId, message.result);
  // The four texts stand in wallet order, the same order as the sent amounts below. ParseReturned
  // gets only a pointer to the first, so the array must keep all four places.
  const std::array<std::optional<std::string>, 4> texts{message.replyWallet1, message.replyWallet2,
                                                        message.replyWallet3, message.replyWallet4};
  const std::optional<ReturnedAmounts> returned = ParseReturned(texts.data(), message.command);
  // If the amounts do not parse, the client's wallet is left as it is.
  if (!returned) return;
  ApplyWallet(WalletRule::Check,
              WalletAmounts{message.sentWallet1, message.sentWallet2, message.sentWallet3, message.sentWallet4},
              *returned);
}

// The reply's steps are listed as premium check, result, then a new request for the variant data,
// so the variants' values are asked for again after a purchase.
void ServerApi::BuyCommanderVariant(int32_t commanderId, int32_t variantId) {
  const auto message = ServerCall<"BuyCommanderVariant", CommanderActionStatusRequest, kQuiet,
             call::Reply<call::PremiumCheck<&CommanderActionStatusRequest::sentPremium,
                                            &CommanderActionStatusRequest::replyPremium>,
                         call::Apply<&detail::OnVariantBought>, call::Chain<&RequestVariantData>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.second = variantId;
    // The premium held at sending is kept in the message, because the check on the reply compares
    // it with the premium the server returns.
    m.sentPremium = PlayerWallet::GetWallet().GetPremium();
  });
  // A failed or dropped purchase opens buying again.
  if (message) {
    AddFailureStep(*message, [](ServerRequest& failed) { RunScreenSteps("BuyCommanderVariant.Failed", failed); });
  }
  // Marks the purchase as under way and sets the result back to 0, so the status of an earlier
  // purchase is not read as this one's.
  Roster().purchasePending = true;
  Roster().purchaseResult = 0;
}

// The screen steps run before the result is stored. A step must therefore take the status from the
// message, as the roster still holds the value from before this reply.
void ServerApi::detail::OnVariantBought(CommanderActionStatusRequest& message) {
  RunScreenSteps("BuyCommanderVariant", message);
  Roster().purchaseResult = message.status;
}

namespace {

// What the reply reached goes into the roster manager, also from a reply
// refused part-way; a reply read to its end marks the bonus data loaded.
void OnVariantData(RosterBonusRequest& reply) {
  ProgressRecordManager& manager = ProgressRecordManager::Instance();
  // Each value is optional, and one the reply did not reach keeps what the manager held. A reply
  // cut off after bonusStart changes that one alone.
  if (reply.bonusStart) manager.bonusStart = *reply.bonusStart;
  if (reply.bonusEnd) manager.bonusEnd = *reply.bonusEnd;
  // The message's bonusValueC is kept under another name, showVariantValues; the other optional
  // values keep theirs.
  if (reply.bonusValueC) manager.showVariantValues = *reply.bonusValueC;
  if (reply.variantValues) manager.variantValues = *reply.variantValues;
  if (reply.unlockDiscounts) manager.unlockDiscounts = *reply.unlockDiscounts;
  // The mark is only ever raised here, so a later reply that breaks off does not take back an
  // earlier complete load.
  if (reply.complete) manager.bonusLoaded = true;
}

}  // namespace

void ServerApi::RequestVariantData() {
  auto message =
      ServerCall<"RequestVariantData", RosterBonusRequest, kQuiet, call::Reply<call::Apply<&OnVariantData>>>::Send();
  // The same function can serve refused replies because it tests each value and the completeness
  // mark by itself.
  ApplyWhenRefused(*message, &OnVariantData);
}

// The reply has no step of its own, so the chosen variant is not written into the roster here;
// selectionPending only notes that a choice was sent.
void ServerApi::SelectCommanderVariant(int32_t commanderId, int32_t variantId) {
  ServerCall<"SelectCommanderVariant", CommanderVariantRequest, kQuiet, call::Reply<>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.variant = variantId;
  });
  Roster().selectionPending = true;
}

void ServerApi::ReportCommanderOutcome(int32_t commanderRecordId, int32_t value) {
  ServerCall<"ReportCommanderOutcome", CommanderFlagRequest, kQuiet, call::Reply<call::Apply<&detail::OnCommanderOutcome>>,
             &NotInChallenge>::Send([&](auto& m) {
    m.commanderId = commanderRecordId;
    // The message carries a yes or no: only 1 is sent as true, while 0, 2 or a negative value is
    // sent as false.
    m.flag = value == 1;
  });
}

void ServerApi::detail::OnCommanderOutcome(CommanderFlagRequest& message) {
  // An accepted outcome needs no change on the client. A refused one is only logged, and nothing
  // is sent again or undone.
  if (!message.accepted) {
    DebugLog::Error("ServerApi: the server refused the outcome of commander record " +
                    std::to_string(message.commanderId));
  }
}

void ServerApi::ReportLobbyUnitLost(int32_t lobbyRecordId) {
  ServerCall<"ReportLobbyUnitLost", LobbyCommanderStateRequest, kQuiet,
             call::Reply<call::Apply<&detail::OnLobbyUnitLost>>>::Send([&](auto& m) {
    // The server is told the lobby's value for the commander, not the record id the caller gave.
    // It is looked up at sending, so a later change in the lobby does not alter the report.
    m.commanderLobbyValue = FeatureLobbyModel::Instance().GetCommanderValue(lobbyRecordId);
  });
}

void ServerApi::detail::OnLobbyUnitLost(LobbyCommanderStateRequest& message) {
  // As with the commander outcome, a refusal is only logged. The log names the lobby value because
  // the message does not carry the record id.
  if (!message.accepted) {
    DebugLog::Error("ServerApi: the server refused the lobby unit loss of value " +
                    std::to_string(message.commanderLobbyValue));
  }
}

// ---- commander progress ----

void ServerApi::ReportCommanderRankUp(int32_t commanderId, int32_t newRank) {
  ServerCall<"ReportCommanderRankUp", CommanderValueRequest, kUrgent,
             call::Reply<call::Apply<&detail::OnCommanderRankUp>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = newRank;
  });
  // These two flags form a handshake: sent and not yet answered means waiting. The answered flag
  // must be lowered for each new request, or the previous answer would count for it.
  Roster().rankUpSent = true;
  Roster().rankUpAnswered = false;
}

void ServerApi::detail::OnCommanderRankUp(CommanderValueRequest& message) {
  // Ends the wait and keeps the server's value2 for whoever asked; value1 is the rank that was
  // sent. The commander's record itself is not changed here.
  Roster().rankUpAnswered = true;
  Roster().rankUpReplyValue = message.value2;
}

void ServerApi::RequestCommanderRank(int32_t commanderId) {
  ServerCall<"RequestCommanderRank", CommanderStateRequest, kQuiet, call::Reply<call::Apply<&detail::OnCommanderRank>>>::Send(
      [&](auto& m) { m.commanderId = commanderId; });
}

void ServerApi::detail::OnCommanderRank(CommanderStateRequest& message) {
  const ProgressRecordManager::RecordPtr record = ReplyRecord(message.commanderId, message.command);
  // Writes only when the record exists and differs. With rank 3 held, a reply of 3 changes nothing
  // and a reply of 4 sets the record to 4.
  if (record && record->rank != message.result) record->rank = message.result;
}

void ServerApi::SendCommanderPremiumAction(int32_t first, int32_t second) {
  ServerCall<"SendCommanderPremiumAction", CommanderPremiumActionRequest, kQuiet,
             call::Reply<call::Apply<&detail::OnCommanderPremiumAction>>>::Send([&](auto& m) {
    m.commanderId = first;
    m.premium = second;
  });
  // The same handshake as for a rank-up, with its own flags, so the two requests can be waited for
  // separately.
  Roster().premiumActionSent = true;
  Roster().premiumActionAnswered = false;
}

void ServerApi::detail::OnCommanderPremiumAction(CommanderPremiumActionRequest& message) {
  Roster().premiumActionAnswered = true;
  Roster().premiumActionReplyValue = message.value();
  // The reply gives the premium left after the action, so it replaces the client's amount;
  // subtracting the price as well would charge it twice.
  PlayerWallet::SetPremiumResource(message.replyPremium);
}

void ServerApi::FinishCommanderWait(int32_t commanderId, int32_t premiumPrice, bool waiting) {
  ServerCall<"FinishCommanderWait", CommanderTimeSkipRequest, kQuiet,
             call::Reply<call::Apply<&detail::OnCommanderWaitFinished>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.premium = premiumPrice;
  });
  // The waiting mark is raised on request but not lowered: a call with false leaves an earlier
  // true in place. The answered flag is lowered in both cases.
  if (waiting) Roster().skipWaiting = true;
  Roster().skipAnswered = false;
}

void ServerApi::detail::OnCommanderWaitFinished(CommanderTimeSkipRequest& message) {
  // Only the answered flag and the premium change here; skipWaiting stays as it is, so whoever
  // waits has to lower it.
  Roster().skipAnswered = true;
  PlayerWallet::SetPremiumResource(message.replyPremium);
}

// The slot travels as value1 and the payment as kind. The price is not sent, so the client learns
// what was paid from the amounts in the reply.
void ServerApi::UpgradeCommanderSkill(int32_t commanderId, int32_t slot, int32_t paymentKind) {
  const auto message = ServerCall<"UpgradeCommanderSkill", CommanderExchangeRequest, kQuiet,
                                  call::Reply<call::Apply<&detail::OnCommanderSkillUpgraded>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = slot;
    m.kind = paymentKind;
  });
  // The commander window takes its payment buttons' input until the reply.
  if (message) RunScreenSteps("UpgradeCommanderSkill.Sent", *message);
}

void ServerApi::detail::OnCommanderSkillUpgraded(CommanderExchangeRequest& message) {
  // The reply may return either amount, both or neither. One that was not returned is left alone,
  // because its field then holds no new balance.
  if (message.premiumReturned) PlayerWallet::SetPremiumResource(message.replyWallet4Value);
  if (message.cappedPointsReturned) PlayerData::SetCappedPoints(message.cappedPoints2);
  // Runs last, so the screens draw with the amounts just set.
  RunScreenSteps("UpgradeCommanderSkill", message);
}

void ServerApi::LevelUpCommander(int32_t commanderId, int32_t paymentKind) {
  ServerCall<"LevelUpCommander", CommanderKindActionRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&detail::OnCommanderLevelUp>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.kind = paymentKind;
  });
}

// Moves the client's record on by itself, then compares the outcome with the server's level and
// amounts. The comparison must stay after the experience change, since it reads the record's
// level.
void ServerApi::detail::OnCommanderLevelUp(CommanderKindActionRequest& message) {
  const ProgressRecordManager::RecordPtr record = ReplyRecord(message.commanderId, message.command);
  if (record) {
    // No experience is read from the reply, so the client adds what is needed for the next level:
    // 120 held with 30 to go becomes 150.
    record->SetExperience(record->GetExperience() + record->GetExperienceToNextLevel());
    record->HeldObject.reset();
    // The new level starts with no upgrade time left.
    Roster().ClearRecovery(message.commanderId);
  }
  // Without the record only the wallet is compared: the server's amounts
  // stand whatever the roster holds.
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  // Without a record there is no level to compare, so it counts as agreeing and only the wallet
  // can cause the warning.
  const bool levelAgrees = !record || record->level == message.result;
  if (message.replyWallet3Value != wallet.GetResource3() || message.replyWallet4Value != wallet.GetPremium() ||
      !levelAgrees) {
    DebugLog::Warning("ServerApi: the level-up of commander " + std::to_string(message.commanderId) +
                      " returned resource 3 " + std::to_string(message.replyWallet3Value) + ", premium " +
                      std::to_string(message.replyWallet4Value) + " and level " + std::to_string(message.result) +
                      "; the client holds " + std::to_string(wallet.GetResource3()) + ", " +
                      std::to_string(wallet.GetPremium()) + " and level " +
                      (record ? std::to_string(record->level) : std::string("none")));
    // Only the third amount and the premium are replaced; the two empty places leave the first two
    // untouched. If the client holds 500 premium and the server returns 480, it ends at 480. A
    // level that differs is logged but not rewritten.
    PlayerWallet::SetAmounts({std::nullopt, std::nullopt, message.replyWallet3Value, message.replyWallet4Value});
  }
  // Runs whether or not the record was found and whether or not the amounts agreed, so the window
  // always hears of the answer.
  RunScreenSteps("LevelUpCommander", message);
}

// ---- confirmation requests ----

ServerApi::CommanderCallState& ServerApi::CommanderCalls() {
  // Created at the first call and then shared by all callers, so the pending flag is one for the
  // whole program.
  static CommanderCallState state;
  return state;
}

// A call made while an earlier one is still pending is held back by the gate. Its refreshScreens
// is then lost: if the first asked for no refresh and the second did, the first reply refreshes
// nothing.
void ServerApi::RequestEntryBoardOnce(bool refreshScreens) {
  ServerCall<"RequestEntryBoardOnce", ConfirmationStateRequest, kUrgent, call::Reply<call::Apply<&detail::OnEntryBoardState>>,
             &ConfirmationsFree, &MarkConfirmationsPending>::Send([&](auto& m) {
    // The wish is kept in the message, so the reply follows what its own sender asked for.
    m.refreshScreens = refreshScreens;
    // A reply refused part-way still changes the model as far as it was read.
    ApplyWhenRefused(m, &ApplyConfirmationState);
    // A dropped request must not hold back every later one.
    AddFailureStep(m, [](ServerRequest&) { CommanderCalls().confirmationsPending = false; });
  });
}

void ServerApi::detail::OnEntryBoardState(ConfirmationStateRequest& message) {
  ApplyConfirmationState(message);
  // Lowered before the early return, so a call without refresh also frees the next one, and before
  // the screen steps, so a step may send the request again.
  CommanderCalls().confirmationsPending = false;
  if (!message.refreshScreens) return;
  RunScreenSteps("RequestEntryBoardOnce", message);
}

// The price is read from the model at sending and kept in the message, and the handler charges
// that same amount. The screen steps are listed after the handler, so they follow the charge.
void ServerApi::PayConfirmationPrice() {
  ServerCall<"PayConfirmationPrice", ConfirmationPaidRequest, kUrgentWaiting,
             call::Reply<call::Apply<&detail::OnConfirmationPricePaid>,
                         call::ScreenSteps<"PayConfirmationPrice">>>::
      Send([](auto& m) { m.premiumCost = ConfirmationRequestModel::Instance().resetPrice; });
}

void ServerApi::detail::OnConfirmationPricePaid(ConfirmationPaidRequest& message) {
  // Without a scene controller the handler stops here and the premium stays as it was.
  if (!SceneRefs::sceneController) return;
  // The price kept at sending, whatever the model holds now; the setter
  // redraws the heads-up display's counters.
  const int32_t premium = PlayerWallet::GetWallet().GetPremium();
  // The client works out the new premium itself: 500 with a price of 80 gives 420. The unsigned
  // subtraction avoids signed overflow, but nothing stops the amount at zero, so 50 less 80 gives
  // -30.
  PlayerWallet::SetPremiumResource(
      static_cast<int32_t>(static_cast<uint32_t>(premium) - static_cast<uint32_t>(message.premiumCost)));
}

// The busy mark set at sending has two ways back: the reply's handler and the drop step added in
// the filler. A new way for the call to end must lower it too.
void ServerApi::RunConfirmationAction(ConfirmationTab kind) {
  ServerCall<"RunConfirmationAction", ConfirmationKindRequest, kUrgentWaiting,
             call::Reply<call::Apply<&detail::OnConfirmationAction>>, nullptr, &MarkConfirmationsBusy>::Send([&](auto& m) {
    m.kind = kind;
    ClearConfirmationsBusyOnDrop(m);
  });
}

void ServerApi::detail::OnConfirmationAction(ConfirmationKindRequest& message) {
  // Lowered before the screen steps, so a screen that redraws itself from the model no longer
  // finds the action under way.
  ConfirmationRequestModel::Instance().Pending = false;
  RunScreenSteps("RunConfirmationAction", message);
}

void ServerApi::RunConfirmationEntryAction(int32_t entryValue, int32_t entryId) {
  ServerCall<"RunConfirmationEntryAction", ConfirmationEntryRequest, kUrgentWaiting,
             call::Reply<call::Apply<&detail::OnConfirmationEntryAction>>, nullptr,
             &MarkConfirmationsBusy>::Send([&](auto& m) {
    // The two numbers are easy to swap, as both are plain integers: the entry's value goes into
    // recordKey and its id into recordId.
    m.recordKey = entryValue;
    m.recordId = entryId;
    ClearConfirmationsBusyOnDrop(m);
  });
}

void ServerApi::detail::OnConfirmationEntryAction(ConfirmationEntryRequest& message) {
  // The mark is lowered for any result, so a refused action does not leave the model busy. Only
  // result 1 goes on to the screen steps.
  ConfirmationRequestModel::Instance().Pending = false;
  if (message.result != 1) return;
  RunScreenSteps("RunConfirmationEntryAction", message);
}

// ---- commander counters and items ----

void ServerApi::RaiseCommanderCounterA(int32_t commanderId, int32_t paymentKind) {
  // Only the kind of payment is sent, not a price, unlike the call for counter B.
  ServerCall<"RaiseCommanderCounterA", CommanderRecordPaymentRequest, kUrgentWaiting,
             call::Reply<call::Apply<&detail::OnCounterARaised>>>::Send([&](auto& m) {
    m.recordId = commanderId;
    m.kind = paymentKind;
  });
}

void ServerApi::detail::OnCounterARaised(CommanderRecordPaymentRequest& message) {
  // Any status but 1 leaves the counter alone and runs no screen step, so nothing is charged
  // either.
  if (message.status != 1) return;
  // The server's value replaces the counter rather than being added to it, so applying the same
  // reply twice gives the same count. A missing record is skipped, but the screen step below still
  // runs.
  if (const auto record = ReplyRecord(message.recordId, message.command)) record->SetCounterA(message.recordValue);
  // The commander window charges the price in its step: while it is closed
  // the client charges nothing.
  RunScreenSteps("RaiseCommanderCounterA", message);
}

// The price travels in the message and is read back from it on the reply, so the amount charged is
// the one shown to the server, even if the price has changed since.
void ServerApi::RaiseCommanderCounterB(int32_t commanderId, int32_t price) {
  ServerCall<"RaiseCommanderCounterB", CommanderRecordCostRequest, kUrgentWaiting,
             call::Reply<call::Apply<&detail::OnCounterBRaised>>>::Send([&](auto& m) {
    m.recordId = commanderId;
    m.amount = price;
  });
}

void ServerApi::detail::OnCounterBRaised(CommanderRecordCostRequest& message) {
  // Only result 1 charges the player. The charge comes off the client's own amount: 300 held with
  // a price of 120 leaves 180.
  if (message.result != 1) return;
  // The server took the price whether or not the roster holds the record.
  PlayerData::SetKind23Amount(
      static_cast<int32_t>(static_cast<uint32_t>(PlayerData::GetKind23Amount()) - static_cast<uint32_t>(message.amount)));
  const ProgressRecordManager::RecordPtr record = ReplyRecord(message.recordId, message.command);
  // Without the record the screen steps are skipped too, unlike for counter A, though the price
  // has already been taken off above.
  if (!record) return;
  const int32_t old = record->GetCounterB();
  // The handler reads no count from the reply, so the client raises its own by one: 4 becomes 5.
  // Running this twice for one reply would count twice.
  record->SetCounterB(old + 1);
  RunScreenSteps("RaiseCommanderCounterB", message);
}

void ServerApi::RequestCommanderCounterA(int32_t commanderId) {
  ServerCall<"RequestCommanderCounterA", CommanderRecordValueRequest, kUrgent,
             call::Reply<call::Apply<&detail::OnCounterA>>>::Send([&](auto& m) { m.recordId = commanderId; });
}

// Replaces the client's count with the server's and charges nothing. The screen steps run even
// when the roster lacks the commander.
void ServerApi::detail::OnCounterA(CommanderRecordValueRequest& message) {
  if (const auto record = ReplyRecord(message.recordId, message.command)) record->SetCounterA(message.recordValue);
  RunScreenSteps("RequestCommanderCounterA", message);
}

// Sends no data of its own and has no reply step, so nothing on the client depends on the answer.
void ServerApi::ReportCommanderTabSeen() {
  ServerCall<"ReportCommanderTabSeen", CommanderRosterPingRequest, kUrgent, call::Reply<>>::Send();
}

void ServerApi::MarkItemSeen(int32_t itemId) {
  ServerCall<"MarkItemSeen", ItemValueRequest, kUrgent, call::Reply<>>::Send([&](auto& m) {
    // The user id is read from the session at sending, so the caller passes only the item.
    m.userId = AccountSession::Instance().GetUserId();
    m.value1 = itemId;
  });
}

void ServerApi::ReportItemTabSeen() {
  ServerCall<"ReportItemTabSeen", ItemRefreshRequest, kUrgent, call::Reply<>>::Send();
}

void ServerApi::UseItem(int32_t itemId) {
  ServerCall<"UseItem", ItemExchangeRequest, kUrgent, call::Reply<call::Apply<&detail::OnItemUsed>>>::Send(
      [&](auto& m) { m.value1 = itemId; });
}

void ServerApi::detail::OnItemUsed(ItemExchangeRequest& message) {
  // The amount is optional: when the reply leaves it out, the client's count stands and is not set
  // to zero. The screen steps follow in both cases, after the new amount is in place.
  if (message.kind22Amount) PlayerData::SetKind22Amount(*message.kind22Amount);
  RunScreenSteps("UseItem", message);
}

}  // namespace game
