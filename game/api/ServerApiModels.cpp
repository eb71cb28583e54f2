// The calls that fill the client's models: the start-up checks and the
// timed list, the player's start-up commands, the workshop's exchange, the
// timed boosts, batch finishing, counted entries, the member board flag,
// the exchange lists, the store bonus, friend battles, production storage
// and the clan war's join and member flags.

#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerCall.h"
#include "game/models/ClanModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedBoostList.h"
#include "game/models/ServiceLink.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SessionCredentials.h"
#include "game/net/ServerCallParams.h"
#include "game/net/messages/battles/TimedEffectStateRequest.h"
#include "game/net/messages/buffs/TimedBoostBuyRequest.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/net/messages/exchange/ExchangeBuyRequest.h"
#include "game/net/messages/exchange/ExchangeEntryFlagRequest.h"
#include "game/net/messages/exchange/ExchangeItemRequest.h"
#include "game/net/messages/exchange/ExchangeJobStartRequest.h"
#include "game/net/messages/exchange/ExchangeLevelRequest.h"
#include "game/net/messages/exchange/ExchangePremiumActionRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/net/messages/exchange/ExchangeTradeRequest.h"
#include "game/net/messages/player/LoginSettingsRequest.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/player/ResetTimeRequest.h"
#include "game/net/messages/player/ServerTimeRequest.h"
#include "game/net/messages/player/TutorialProgressRequest.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/net/messages/rewards/TimedRewardStateRequest.h"
#include "game/models/StoreBonusModel.h"
#include "game/models/TimedList.h"
#include "game/core/DebugLog.h"
#include "game/models/FriendBattleList.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitProductionModel.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/lobby/ClanWarAnswerRequest.h"
#include "game/net/messages/clan_war/ClanWarEntrySetRequest.h"
#include "game/net/messages/items/EntryClearRequest.h"
#include "game/net/messages/battles/FriendBattleListRequest.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"
#include "game/net/messages/board/MemberBoardFlagRequest.h"
#include "game/net/messages/production/ProductionSkipAllRequest.h"
#include "game/net/messages/production/ProductionTextTableRequest.h"
#include "game/net/messages/player/StartupSignalRequest.h"
#include "game/net/messages/player/StartupValueRequest.h"
#include "game/net/messages/production/StorageAmountsRequest.h"
#include "game/net/messages/rewards/StoreBonusStateRequest.h"
#include "game/net/messages/store/TimedStoreRequest.h"
#include "game/net/messages/exchange/UserInventoryCountsRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/PurchaseListener.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// Goes with call::WalletCheck in RemoveCountedEntry, which names no applier and leaves the wallet
// to the call layer. The other calls here that touch the wallet do so in their own reply
// functions.
constexpr CallTraits kWalletCall{.wallet = WalletRecord::All};
constexpr CallTraits kPlainCall{};
}  // namespace

// ---- start-up checks and the timed list ----

void ServerApi::RequestStartupCheck(std::function<void(int32_t)> onStatus) {
  // The callback travels inside the message, so overlapping checks each keep their own and no
  // shared slot can be overwritten. The fill lambda captures the parameter by reference, as the
  // other fills in these calls do, so it has to run before Send returns; storing it for later
  // would leave it pointing at a dead parameter.
  ServerCall<"RequestStartupCheck", StartupValueRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnStartupCheck>>>::Send(
      [&](auto& m) { m.storedCallback = std::move(onStatus); });
}

void ServerApi::OnStartupCheck(StartupValueRequest& message) {
  // Calling an empty std::function throws std::bad_function_call, so the test lets a caller pass
  // no callback at all.
  if (message.storedCallback) message.storedCallback(message.value);
}

void ServerApi::RequestTimedList() {
  ServerCall<"RequestTimedList", TimedStoreRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnTimedList>>>::Send([](auto&) {});
}

// Copies the reply field by field into the shared list, so every field is replaced each time and
// nothing from an earlier reply is left among them.
void ServerApi::OnTimedList(TimedStoreRequest& message) {
  TimedList& list = TimedList::Instance();
  list.offerSecondsLeft = message.secondsLeft;
  list.offerPairs = message.entryPairs;
  list.offerCount = message.listValue1;
  // The server sends a duration, not an end time, so the moment of arrival has to be kept with it.
  // With 600 seconds received at 100.0, 540 are left at 160.0, whatever the device's calendar
  // clock says.
  list.offerSecondsLeftReceivedAt = engine::Time::realtimeSinceStartup();
  // Exactly 1 counts as claimed; 0, negative numbers and larger ones all read as not claimed.
  list.offerClaimed = message.listState == 1;
  list.offerValue1 = message.listValue2;
  list.offerValue2 = message.listValue3;
  list.offerLabel = message.listText;
  list.offerFlagA = message.listFlag1;
  list.offerFlagB = message.listFlag2;
}

void ServerApi::ConfirmStartupCheck(std::function<void()> onComplete) {
  ServerCall<"ConfirmStartupCheck", StartupSignalRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&InvokeStoredCallback>>>::Send([&](auto& m) {
    // This callback takes no value: the caller learns that the confirmation was answered, not what
    // the answer held.
    m.storedCallback = std::move(onComplete);
  });
}

void ServerApi::InvokeStoredCallback(StartupSignalRequest& message) {
  if (message.storedCallback) message.storedCallback();
}

// ---- the timed gift chain and production ------------------------------------

void ServerApi::FinishAllProductionNow(int32_t premiumCost, std::vector<std::pair<int32_t, int32_t>> unitCounts) {
  ServerCall<"FinishAllProductionNow", ProductionSkipAllRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnAllProductionFinished>>>::Send([&](auto& m) {
    m.premiumCost = premiumCost;
    // Pairs are sent in the caller's order and are not merged, so a unit id given twice goes out
    // as two rows. An empty list sends the premium cost with no units.
    for (const auto& [unitId, count] : unitCounts) m.units.push_back({unitId, count});
  });
}

// Nothing is deducted when the request is sent; the premium changes here, from the amounts the
// server returns. If ParseReturned yields nothing, the held wallet stays as it was and no line is
// logged. Index 3 of the reply's wallet is the premium, logged as empty text when it was left out.
void ServerApi::detail::OnAllProductionFinished(ProductionSkipAllRequest& message) {
  if (auto returned = ParseReturned(message.wallet.data(), message.command)) {
    ApplyWallet(WalletRule::Set, {0, 0, 0, 0}, *returned);
    DebugLog::Info("ServerApi: all production finished, premium now " + message.wallet[3].value_or(""));
  }
}

void ServerApi::RemoveCountedEntry(int32_t entryId) {
  ServerCall<"RemoveCountedEntry", EntryClearRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) { m.entryId = entryId; });
}

void ServerApi::SetMemberBoardFlag(bool on, int64_t playerId) {
  // -1 stands for the player's own account and is replaced by the session's user id; any other
  // number is sent as decimal text, so 42 becomes "42". The reply function later passes this same
  // text to the clan model, so it must name the member in the form the model looks up.
  const std::string userId = playerId == -1 ? AccountSession::Instance().GetUserId() : std::to_string(playerId);
  ServerCall<"SetMemberBoardFlag", MemberBoardFlagRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnMemberBoardFlag>>>::Send([&](auto& m) {
    m.userId = userId;
    m.value = on ? MemberBoardFlagRequest::kValueOn : MemberBoardFlagRequest::kValueOff;
  });
}

// Turns a refusal status into the text id of a message box. Zero in the local variable means no
// box: status -2 picks 3235, shows it under title 3221 and returns with the clan model untouched.
// A status without a case, positive or negative, goes on as accepted, so a new refusal status
// needs its own case here.
void ServerApi::detail::OnMemberBoardFlag(MemberBoardFlagRequest& message) {
  int32_t text = 0;
  switch (message.status) {
    case -1: text = 3234; break;
    case -2: text = 3235; break;
    case -3: text = 3237; break;
    case -4: text = 3238; break;
    case -99: text = 3232; break;
    default: break;
  }
  if (text != 0) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3221, text);
    return;
  }
  // The steps run before the clan model is changed below, so a step that reads the model still
  // finds the old flag; the new value is in the message.
  RunScreenSteps("SetMemberBoardFlag", message);
  // The sent user id and value: the member's flag as the server took it.
  ClanModel::Instance().ApplyMemberBoardFlag(message.userId, message.value == MemberBoardFlagRequest::kValueOn);
}

// ---- bonus values ----

void ServerApi::RequestExchangeLists() {
  ServerCall<"RequestExchangeLists", InventoryCountsRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnInventoryCounts>, call::ScreenSteps<"RequestExchangeLists">>>::Send(
      [](auto&) {});
}

// Another player's lists are stored through ApplyOpponent, apart from the player's own, so looking
// at someone else does not replace the counts RequestExchangeLists fetched.
void ServerApi::RequestPlayerExchangeLists(const std::string& playerId) {
  ServerCall<"RequestPlayerExchangeLists", UserInventoryCountsRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnUserInventoryCounts>>>::Send([&](auto& m) { m.playerId = playerId; });
}

namespace {

// A list the reply left out is handed over as an empty one.
BonusSourceRecord WithEveryList(BonusSourceRecord record) {
  // The loop variable must be a reference, because emplace has to fill the record's own optional
  // and not a copy. A list that was sent stays as it is, even when it holds no entries.
  for (auto& list : record.lists) {
    if (!list) list.emplace();
  }
  return record;
}

}  // namespace

void ServerApi::detail::OnInventoryCounts(InventoryCountsRequest& message) {
  // The record is moved out of the message, so whatever handles the same message afterwards has to
  // read InventoryCounts and not message.record.
  InventoryCounts::Instance().ApplyOwn(WithEveryList(std::move(message.record)));
}

void ServerApi::detail::OnUserInventoryCounts(InventoryCountsRequest& message) {
  InventoryCounts::Instance().ApplyOpponent(WithEveryList(std::move(message.record)));
}

// ---- payment offers and the store bonus ----

void ServerApi::RequestStoreBonusStatus() {
  ServerCall<"RequestStoreBonusStatus", StoreBonusStateRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnStoreBonusStatus>>>::Send([](auto& m) { m.requestKind = 1; });
}

// Stores the whole reply first and only then decides whether the bonus is live, so a bonus that is
// over still updates the model's state, value and package.
void ServerApi::detail::OnStoreBonusStatus(StoreBonusStateRequest& message) {
  StoreBonusModel& model = StoreBonusModel::Instance();
  model.endTime = message.bonusEndTime;
  model.state = static_cast<StoreBonusState>(message.bonusState);
  model.value = message.bonusValue;
  model.packageId = message.packageId;
  // GetRemainingSeconds works on the model, so the fields above have to be filled before it is
  // asked. A bonus still marked Running but with less than one second left is treated as over, and
  // the purchase listener's product ids are not set.
  if (model.state != StoreBonusState::Running || model.GetRemainingSeconds() < 1) return;
  // A running bonus hands the store products of the package table to the purchase listener.
  PurchaseListener::SetProductIds(PurchaseListener::PackageProductIds());
  RefreshStoreBonusModel();
}

// ---- friend battles ----

namespace {
// Only the loaded flag is dropped; the old entries stay in place until ApplyLists handles the next
// reply. Readers have to test listsLoaded before they trust the lists.
void ClearFriendBattleLists() { FriendBattleList::Instance().listsLoaded = false; }
}  // namespace

void ServerApi::RequestFriendBattles() {
  // The last two template arguments are the guard and the step taken when the request goes out. A
  // null guard lets each request through, even while an earlier one is unanswered, and the step
  // marks the lists as not loaded for the time in between.
  ServerCall<"RequestFriendBattles", FriendBattleListRequest, kPlainCall, call::Reply<call::Apply<&detail::OnFriendBattles>>,
             nullptr, &ClearFriendBattleLists>::Send();
}

void ServerApi::detail::OnFriendBattles(FriendBattleListRequest& message) {
  FriendBattleList& list = FriendBattleList::Instance();
  list.ApplyLists(message);
  // Set after ApplyLists, so the flag does not turn true while the lists still hold the previous
  // reply.
  list.listsLoaded = true;
}

// ---- production storage, batch finishing and the text entry ----

void ServerApi::RequestStorageAmounts() {
  ServerCall<"RequestStorageAmounts", StorageAmountsRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnStorageAmounts>>>::Send([](auto&) {});
}

// Refills both the retrain cost and the retrain orders from one reply, so the two always belong
// together, and then runs the screen steps, which can read the finished model.
void ServerApi::detail::OnStorageAmounts(StorageAmountsRequest& message) {
  UnitProductionModel& model = UnitProductionModel::Instance();
  model.retrainCost.SetAll(message.amount1, message.amount2, message.amount3, message.premium);
  // Without the clear, each reply would add to the last: two replies of three rows would leave six
  // orders.
  model.retrainOrders.clear();
  // The reply names unit ids while the orders hold troop types, so each id is converted on the way
  // in. Rows are not merged: two ids of the same troop type give two orders.
  for (const UnitCountRecord& entry : message.unitCounts) model.retrainOrders.push_back({TroopTypeOf(entry.unitId), entry.count});
  RunScreenSteps("RequestStorageAmounts", message);
}

// What comes back is the table of saved army compositions, whatever the method's name suggests;
// ask for it when the presets have to be loaded again.
void ServerApi::RequestResetNotice() {
  ServerCall<"RequestResetNotice", ProductionTextTableRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&detail::OnResetNotice>>>::Send([](auto&) {});
}

void ServerApi::detail::OnResetNotice(ProductionTextTableRequest& message) {
  // The whole table is replaced, so a preset the reply does not hold is gone afterwards. The texts
  // are moved, which means the screen steps below must read the model and not message.texts.
  UnitProductionModel::Instance().savedCompositions = std::move(message.texts);
  // The army window shows the presets just refilled.
  RunScreenSteps("RequestResetNotice", message);
}

// Both choices are sent as non-zero numbers, 1 to join and 2 to stay out, so do not pass the bool
// straight through: false would become 0.
void ServerApi::SetClanWarAutoJoin(bool join) {
  // The reply is not read; the room is asked for again.
  ServerCall<"SetClanWarAutoJoin", ClanWarEntrySetRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanWarEntrySet>>>::Send([&](auto& m) { m.entryState = join ? 1 : 2; });
}

// The empty Reply names no applier, so neither answer changes a model here; a screen that shows
// the member's flag has to get the new value some other way. The member id travels in promptText
// and the choice in answerText as the protocol's yes or no text.
void ServerApi::SetMemberWarFlag(const std::string& memberId, bool yes) {
  ServerCall<"SetMemberWarFlag", ClanWarAnswerRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.promptText = memberId;
    m.answerText = std::string(yes ? ProtocolKeys::kYesText : ProtocolKeys::kNoText);
  });
}
// ---- the player's start-up commands (PlayerData) ----

namespace {

// One start-up command: sent at once, its bit set until its reply is
// applied or the transport drops it (a reply that does not read among the
// drops), so the start-up never waits forever.
template <class Call, class Fill>
void SendStartup(int32_t bit, Fill&& fill) {
  // The message is used without a null test because StartupCall passes no guard that could turn
  // the request away; adding a guard there would require a test here, as in RequestExchange.
  auto message = Call::Send(std::forward<Fill>(fill));
  // The bit is captured by value since this step can run long after SendStartup has returned. It
  // clears just this command's bit, so the other pending commands keep holding the start-up.
  ServerApi::AddFailureStep(*message, [bit](ServerRequest&) { PlayerData::ClearPending(bit); });
  // Marking comes after Send, which relies on the reply or drop being handled later and not inside
  // Send. If it were handled there, the bit would be cleared first and then set with nothing left
  // to clear it.
  PlayerData::MarkPending(bit);
}

// A start-up command and its reply applier.
template <CallName Name, class M, auto Applier>
using StartupCall = ServerCall<Name, M, CallTraits{.urgent = true}, call::Reply<call::Apply<Applier>>>;

// Takes the base request type, so this one lambda serves each start-up message that has nothing to
// fill in.
constexpr auto NoParameters = [](ServerRequest&) {};

}  // namespace

void ServerApi::RequestServerTime() {
  using Call = StartupCall<"PlayerData.RequestServerTime", ServerTimeRequest, &PlayerData::OnServerTime>;
  // The applier and the bit have to belong to the same command. A mismatched pair would mark one
  // command as pending while another one's reply is applied, and the start-up could wait on a bit
  // that nobody clears.
  SendStartup<Call>(PlayerData::kPendingServerTime, NoParameters);
}

void ServerApi::RequestPeriodStart() {
  using Call = StartupCall<"PlayerData.RequestPeriodStart", ResetTimeRequest, &PlayerData::OnPeriodStart>;
  SendStartup<Call>(PlayerData::kPendingPeriodStart, NoParameters);
}

void ServerApi::RequestPlayerData() {
  using Call = StartupCall<"PlayerData.RequestData", PlayerDataRequest, &PlayerData::OnPlayerData>;
  SendStartup<Call>(PlayerData::kPendingPlayerData, NoParameters);
}

void ServerApi::RequestPlayerInfo() {
  using Call = StartupCall<"PlayerData.RequestPlayerInfo", LoginSettingsRequest, &PlayerData::OnPlayerInfo>;
  SendStartup<Call>(PlayerData::kPendingPlayerInfo, [](auto& m) {
    const ServiceLink& account = ServiceLink::Get();
    m.nickname = account.GetNickname();
    m.avatarId = account.GetAvatarId();
    m.pushToken = PlayerData::GetPushToken();
    m.fixedText1 = BuildConfig::platformText;
    // An index outside the list (a settings file from another build) sends
    // the first language rather than failing the whole start-up.
    const int32_t index = ServiceLink::Get().GetLanguageIndex();
    const auto& codes = LocalizedStringTable::kLanguageCodes;
    // The test for a negative index comes before the cast, which would turn -1 into a huge
    // unsigned number. With five codes, index 4 sends the last one, while 5 and -1 both send
    // codes[0]; the list itself must therefore never be empty.
    m.languageCode = std::string(index >= 0 && static_cast<size_t>(index) < codes.size()
                                     ? codes[static_cast<size_t>(index)]
                                     : codes[0]);
    m.advertisingId = ServerCallParams::Instance().GetAdvertisingId();
    m.fixedText2 = BuildConfig::platformText;
  });
}

void ServerApi::RequestTimedStates() {
  using Call = StartupCall<"PlayerData.RequestTimedStates", TimedEffectStateRequest, &PlayerData::OnTimedStates>;
  SendStartup<Call>(PlayerData::kPendingTimedStates, [](auto& m) {
    m.userId = SessionCredentials::UserId();
    m.clientText = std::string(AnalyticsBridge::kCategoryText);
  });
}

void ServerApi::RequestTutorialStep() {
  using Call = StartupCall<"PlayerData.RequestTutorialStep", TutorialProgressRequest, &PlayerData::OnTutorialStep>;
  SendStartup<Call>(PlayerData::kPendingTutorialStep, NoParameters);
}

// Sends the same message type as RequestTimedRewardState, but as an urgent call tied to a start-up
// bit. Use the other one after start-up, so that a later refresh does not mark the start-up as
// pending again.
void ServerApi::RequestStartupTimedReward() {
  using Call = StartupCall<"PlayerData.RequestTimedReward", TimedRewardStateRequest, &PlayerData::OnTimedReward>;
  SendStartup<Call>(PlayerData::kPendingTimedReward, NoParameters);
}

// RequestRankStatus is the counterpart for later use: same message type, no start-up bit, and it
// runs screen steps after a reply.
void ServerApi::RequestStartupRankState() {
  using Call = StartupCall<"PlayerData.RequestRankState", RankStatusRequest, &PlayerData::OnRankState>;
  SendStartup<Call>(PlayerData::kPendingRankState, NoParameters);
}

// ---- the workshop's exchange (ExchangeModel) ----

namespace {

// Applies the state without opening anything. Besides the quiet refresh it serves refused replies
// of both request forms, so a refusal can update the model but does not bring up the window.
void OnExchangeState(ExchangeStateRequest& m) { ExchangeModel::Instance().ApplyState(m); }
// The requested state opens the workshop window on it.
void OnExchangeStateShown(ExchangeStateRequest& m) {
  ExchangeModel::Instance().ApplyState(m);
  // The window opens after ApplyState, so it is built from the new state. The step is a plain hook
  // that may be unset, and then the state is just stored.
  if (ExchangeModel::openWindowStep != nullptr) ExchangeModel::openWindowStep();
}
// These small functions exist because call::Apply takes its applier as a template argument and
// needs a free function to name. Each looks the model up when the reply arrives, so nothing has to
// be captured at sending time.
void OnExchangeWaitSkip(ExchangePremiumActionRequest& m) { ExchangeModel::Instance().OnWaitSkipReply(m); }
void OnExchangeItem(ExchangeItemRequest& m) { ExchangeModel::Instance().OnExchangeReply(m); }
void OnExchangeEntryTrade(ExchangeTradeRequest& m) { ExchangeModel::Instance().OnTradeReply(m); }
void OnExchangeMaterialTrade(ExchangeJobStartRequest& m) { ExchangeModel::Instance().OnMaterialTradeReply(m); }
void OnExchangePurchase(ExchangeBuyRequest& m) { ExchangeModel::Instance().OnPurchaseReply(m); }
void OnExchangePaidRefresh(ExchangeLevelRequest& m) { ExchangeModel::Instance().OnPaidRefreshReply(m); }
void OnExchangeEntryFlag(ExchangeEntryFlagRequest& m) { ExchangeModel::Instance().OnSetEntryFlagReply(m); }

// One exchange at a time: the request clears the flag, its reply or its
// drop sets it again.
bool ExchangeAllowed() { return ExchangeModel::Instance().CanExchange; }
void HoldExchanges() { ExchangeModel::Instance().CanExchange = false; }
// A trade goes only once the window has started an exchange.
bool TradeStarted() { return !ExchangeModel::Instance().ExchangeIdle; }

}  // namespace

// The two forms differ in more than the window: opening shows the wait indicator and asks for the
// job section too, while the refresh runs without an indicator and skips that section.
void ServerApi::RequestExchangeState(bool openWindow) {
  if (openWindow) {
    auto message = ServerCall<"ExchangeModel.RequestState", ExchangeStateRequest, CallTraits{.waiting = true},
                              call::Reply<call::Apply<&OnExchangeStateShown>>>::Send(
        [](auto& m) { m.skipJobSection = false; });
    ApplyWhenRefused(*message, &OnExchangeState);
    return;
  }
  auto message = ServerCall<"ExchangeModel.RefreshState", ExchangeStateRequest, CallTraits{},
                            call::Reply<call::Apply<&OnExchangeState>>>::Send([](auto& m) { m.skipJobSection = true; });
  ApplyWhenRefused(*message, &OnExchangeState);
}

void ServerApi::RequestExchange(int32_t itemRowId) {
  auto message = ServerCall<"ExchangeModel.RequestExchange", ExchangeItemRequest, CallTraits{.waiting = true},
                            call::Reply<call::Apply<&OnExchangeItem>>, &ExchangeAllowed, &HoldExchanges>::Send(
      [&](auto& m) { m.itemRowId = itemRowId; });
  // A null message means ExchangeAllowed said no and nothing was sent. The cleared flag then
  // belongs to the exchange already under way, so this call must not add a step that would set it
  // again.
  if (!message) return;
  // A dropped request lets the player try again.
  AddFailureStep(*message, [](ServerRequest&) { ExchangeModel::Instance().CanExchange = true; });
}

void ServerApi::RequestExchangeTrade(int32_t entryId) {
  auto message = ServerCall<"ExchangeModel.RequestTrade", ExchangeTradeRequest, CallTraits{.waiting = true},
                            call::Reply<call::Apply<&OnExchangeEntryTrade>>, &TradeStarted>::Send([&](auto& m) {
    // Noted inside the fill, which needs a message to work on, so a trade that TradeStarted turns
    // away does not replace the target of the one in progress.
    ExchangeModel::Instance().NoteTradeTarget(entryId);
    m.tradeEntryId = entryId;
  });
  if (!message) return;
  // Setting the idle flag makes TradeStarted fail again: after a dropped trade, the window has to
  // start an exchange anew before another trade can go out.
  AddFailureStep(*message, [](ServerRequest&) { ExchangeModel::Instance().ExchangeIdle = true; });
}

// Sent without a guard, so CanExchange and ExchangeIdle neither block it nor are changed by
// sending it.
void ServerApi::RequestMaterialTrade(int32_t rowId, int32_t materialKey, int32_t secondValue) {
  ServerCall<"ExchangeModel.RequestMaterialTrade", ExchangeJobStartRequest, CallTraits{},
             call::Reply<call::Apply<&OnExchangeMaterialTrade>>>::Send([&](auto& m) {
    m.rowId = rowId;
    m.materialKey = materialKey;
    m.secondValue = secondValue;
  });
}

void ServerApi::RequestExchangePaidRefresh(int32_t payKind) {
  ServerCall<"ExchangeModel.RequestPaidRefresh", ExchangeLevelRequest, CallTraits{},
             call::Reply<call::Apply<&OnExchangePaidRefresh>>>::Send([&](auto& m) { m.payKind = payKind; });
}

void ServerApi::RequestExchangeWaitSkip() {
  ServerCall<"ExchangeModel.RequestWaitSkip", ExchangePremiumActionRequest, CallTraits{},
             call::Reply<call::Apply<&OnExchangeWaitSkip>>>::Send();
}

void ServerApi::RequestExchangeEntryFlag(int32_t entryId, int32_t flag) {
  ServerCall<"ExchangeModel.RequestSetEntryFlag", ExchangeEntryFlagRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&OnExchangeEntryFlag>>>::Send([&](auto& m) {
    m.flagEntryId = entryId;
    m.flagOn = flag;
  });
}

// The request carries nothing from the caller, neither an item nor a price, so there is no
// argument here by which to choose what is bought.
void ServerApi::RequestExchangePurchase() {
  ServerCall<"ExchangeModel.RequestPurchase", ExchangeBuyRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&OnExchangePurchase>>>::Send();
}

// ---- the timed boosts (TimedBoostList) ----

namespace {
// Kept apart from OnBoostList so that a refused reply can still hand over its list; this part
// applies the entries and does not touch the waiting state.
void TakeBoostList(TimedBoostListRequest& reply) { TimedBoostList::Instance().ApplyList(reply); }
void OnBoostList(TimedBoostListRequest& reply) {
  TakeBoostList(reply);
  TimedBoostList::Instance().ClearWaiting();
}
// Both flags are static members of the list class, so this works without captures and can be
// passed as a plain function pointer. The request parameter is there to match the failure step's
// signature.
void ClearBoostScreenFlags(ServerRequest&) { TimedBoostList::PurchasePending = TimedBoostList::RequestPending = false; }
}  // namespace

void ServerApi::RequestTimedBoostList() {
  auto message = ServerCall<"TimedBoostList.RequestList", TimedBoostListRequest, CallTraits{.urgent = true},
                            call::Reply<call::Apply<&OnBoostList>>>::Send();
  // A refused reply goes through TakeBoostList instead of OnBoostList, so what it carried is still
  // applied to the list.
  ApplyWhenRefused(*message, &TakeBoostList);
  // A reload that is never answered must not leave the screens waiting.
  AddFailureStep(*message, [](ServerRequest&) { TimedBoostList::Instance().ClearWaiting(); });
}

// The price is sent along as boostPremium and is not taken from the wallet here. The target
// travels in the field named boostValue, so keep the first two integers in order: swapping them
// would compile and send the wrong boost.
void ServerApi::SendTimedBoostUse(int32_t target, int32_t boostId, int32_t price) {
  auto message = ServerCall<"TimedBoostList.SendUse", TimedBoostBuyRequest, CallTraits{.urgent = true},
                            call::Reply<call::Apply<&TimedBoostList::OnUseReply>>>::Send([&](TimedBoostBuyRequest& m) {
    m.boostValue = target;
    m.boostId = boostId;
    m.boostPremium = price;
  });
  // A use the transport drops, or whose reply does not read, is never
  // answered: the screens must not wait for it for ever.
  AddFailureStep(*message, &ClearBoostScreenFlags);
}

}  // namespace game
