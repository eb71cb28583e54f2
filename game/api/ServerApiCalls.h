#pragma once
// The base building, model, clan, squad, roster and clan war calls of
// ServerApi; game/api/ServerApi.h says how every call is made.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/net/messages/board/BoardSyncMode.h"
#include "game/data/rows/TroopType.h"
#include "game/net/messages/clan/ClanJoinMode.h"
#include "game/models/LayoutPage.h"
#include "game/models/RankingCategory.h"

namespace game {

class BoardOptionsRequest;
class BoardStateRequest;
class BuildingTimeBoostRequest;
class ClanChatPostRequest;
class ClanCreateRequest;
class ClanEditRequest;
class ClanInfoRequest;
class ClanJoinRequest;
class ClanMemberActionRequest;
class ClanMemberValuesRequest;
class ClanNamedNoteAltRequest;
class ClanNamedNoteRequest;
class ClanPaidActionRequest;
class ClanPendingAnswerRequest;
class ClanPendingListRequest;
class ClanPlayerEntryAnswerRequest;
class ClanPlayerEntryListRequest;
class ClanSearchRequest;
class ClanSquadListRequest;
class ClanTextPostRequest;
class ClanWarLineupRequest;
class CodeRedeemRequest;
class CommanderCounterPaymentRequest;
class CommanderPaidActionRequest;
class CommanderPaidUpdateRequest;
class CommanderPointsRequest;
class DailyActionRequest;
class DailyUsageRequest;
class DailyUsageSpendRequest;
class DataItem;
class FriendBattleListRequest;
class HomeBattleRunPriceRequest;
class InventoryCountsRequest;
class LobbyCommanderPointsRequest;
class MemberBoardFlagRequest;
class NamedValuesRequest;
class PlayerClanValueRequest;
struct PlayerSummary;
class ProductionSkipAllRequest;
class ProductionTextTableRequest;
class PublicProfilesRequest;
class RankStatusRequest;
class RankSyncRequest;
class ResourceBundle;
class ServerRequest;
class SquadContributionRequest;
class SquadDataRequest;
class SquadStateRequest;
class StartupSignalRequest;
class StartupValueRequest;
class StateFlowPollRequest;
class StateFlowRewardRequest;
class StateFlowStatusRequest;
class StorageAmountsRequest;
class StoreBonusStateRequest;
class TimedEntryCreateRequest;
class TimedRewardClaimRequest;
class TimedRewardStartRequest;
class TimedRewardStateRequest;
class TimedStoreRequest;
struct UnitEntry;
class UnitLaneActionRequest;

namespace ServerApi {

// ---- base building calls (those on a placed building or object are in
// game/base/BuildingCalls.h) ----
// The building id is the building's placement id. None of them tests
// anything: their callers do. Every one is queued without urgency.

void UpgradeGroupWithPremium(const std::vector<int32_t>& buildingIds, int32_t premiumAmount);
void UpgradeGroup(const std::vector<int32_t>& buildingIds);
// The reply's garrisons become CurrentEntryManager's own.
void RequestEntries();
void SendEntryChange(int32_t entryId, std::vector<UnitEntry> raised, std::vector<UnitEntry> lowered);
void SaveEntries();
void SendEntryValues(int32_t entryId, int32_t value1, int32_t value2);
// 340005: an owned entry was used (its item key and the amount).
void ReportItemCount(const std::string& itemKey, int32_t count);
void RequestBuildingBoost(int32_t buildingId);

// ---- client model calls: rank ----
// Command 300001, urgent: the reply goes to RankModel, then the rank
// period's and the timed pass's end times (truncated) to PlayerData.
void RequestRankStatus();
// Command 300002, urgent, with the five reward amounts in order: the reply
// sets the wallet's three resources (premium kept) and the two point
// counters where they differ, then RankModel::OnRewardsClaimed.
void ClaimRankReward(const std::array<int32_t, 5>& amounts);

// ---- start-up ----
// Command 120018, carrying the status callback, which gets the reply's
// status (0 when the reply has none): non-zero means the player has
// accepted the terms.
void RequestStartupCheck(std::function<void(int32_t)> onStatus);
void OnStartupCheck(StartupValueRequest& message);
// Command 250010, urgent, silent: the timed offer into TimedList.
void RequestTimedList();
void OnTimedList(TimedStoreRequest& message);
// Command 120019, carrying the completion, which runs with its reply.
void ConfirmStartupCheck(std::function<void()> onComplete);
// Its reply handler: the stored completion, when there is one.
void InvokeStoredCallback(StartupSignalRequest& message);

// ---- client model calls: ranking lists ----
// Command 310001 with the category; the reply fills the model's lists for
// the category and view the model asked for.
void SelectCategoryTrack(RankingCategory category);
// Command 310002 with the claim value; the reply goes to the model, its
// switches to the player data.
void SetCategoryTrackMode(int32_t mode);

// ---- client model calls: the visitor reward cycle ----
// Command 230001, not while one is in flight (ModelCallState).
// The reply gives StateFlowMachine the next visit time and the paid calls
// left, and the free calls left: the day's allowance minus those used.
void RequestStateFlowStatus();
// Command 230002 with the premium price paid (0 for a normal visit).
void SendStateFlowClaim(int32_t value);
// Command 440001: the call through rewarded content; its reply first uses
// up a free call. Both rewards: -1 shows a box (title 3, text 3394) and
// counts as a refused reply; otherwise the set goes to the machine.
void SendStateFlowDefaultClaim();
// Command 230003, only while the poll is allowed (ModelCallState), which it
// clears; any reply allows it again (result 1 also hands over the next visit
// time).
void PollStateFlow();

// What the client model calls keep between a request and its reply.
struct ModelCallState {
  // A 230001 request is out: no second one until its reply or its drop.
  bool stateFlowStatusPending = false;
  // A 230003 poll may go; cleared when one is sent.
  bool visitorDismissAllowed = true;
};
ModelCallState& ModelCalls();

// Command 150010 with the premium cost and the queued units; the reply
// sets the wallet.
void FinishAllProductionNow(int32_t premiumCost, std::vector<std::pair<int32_t, int32_t>> unitCounts);

// Command 290006 with a typed code (trimmed by the caller, who shows the
// wait indicator); the reply goes to an open gift code popup and, when
// accepted, sets the wallet and the capped and counter points.
void RedeemCouponCode(const std::string& code);

// Command 190002 with the entry id and the wallet recorded; the reply's
// wallet is checked.
void RemoveCountedEntry(int32_t entryId);

// Command 430011: a player's board flag, on (1) or off (2); playerId -1 is
// the signed-in player. Refusals -1 to -4 and -99 show a box.
void SetMemberBoardFlag(bool on, int64_t playerId);
// ---- daily-limited offers ----
// Command 330001, urgent: the model is not loaded until the reply's limit,
// remaining uses and third counter reach it.
void RequestDailyUsage();
// Command 440002, urgent: doubles the last battle's loot; a reply with
// result 1 applies the doubling to the daily usage model.
void RequestFreeUse();
// Command 330002, urgent, the indicator shown by the caller: uses one
// daily-limited offer. The reply hides the indicator, sets the
// wallet's premium (when it carries one) and lowers the remaining uses by
// one (not below 0); a third counter above 0 is reported to analytics.
void UseDailyAction();

// ---- timed reward ----
// Command 290001: the state (lowered to 3 when above) and end time go to
// the timed reward model.
// The friend battle lists (210010, batched); clears the lists' loaded
// flag, which the reply sets once they are applied.
void RequestFriendBattles();
void RequestTimedRewardState();
// Command 290000: starts the offer; the reply's end time, state 1.
void RequestTimedReward();
// Command 290002: the reply sets the wallet's premium and the capped
// points; the offer is claimed (state 3).
void ClaimTimedReward();
// ---- bonus values ----
// Command 370004: the player's own exchange lists (bonus sources), into
// InventoryCounts; a list the reply left out goes there empty.
void RequestExchangeLists();
// Command 370005: another player's, the same way.
void RequestPlayerExchangeLists(const std::string& playerId);
// Command 290007 with the kind 1, urgent: the reply goes to
// StoreBonusModel (end time, state, further value, package row).
void RequestStoreBonusStatus();
// ---- the player's start-up commands (PlayerData) ----
// Each urgent, sent at once with its pending bit set (110001, 110002,
// 120001, 130001, 210005, 120008, 290001, 300001); the reply's applier in
// PlayerData clears the bit, so does the transport's drop of the command.
void RequestServerTime();
void RequestPeriodStart();
void RequestPlayerInfo();
void RequestPlayerData();
void RequestTimedStates();
void RequestTutorialStep();
void RequestStartupTimedReward();
void RequestStartupRankState();
// ---- the workshop's exchange (ExchangeModel) ----
// 370001 with the job section behind the wait indicator, its reply opening
// the workshop window (openWindow), or without it silently; a refused reply
// is applied as far as it was read.
void RequestExchangeState(bool openWindow);
// 370002, one at a time: the model's CanExchange, cleared until the reply
// or the drop.
void RequestExchange(int32_t itemRowId);
// 370003, only once the window started an exchange; the drop makes the
// model idle again.
void RequestExchangeTrade(int32_t entryId);
void RequestMaterialTrade(int32_t rowId, int32_t materialKey, int32_t secondValue);
void RequestExchangePaidRefresh(int32_t payKind);
void RequestExchangeWaitSkip();
void RequestExchangeEntryFlag(int32_t entryId, int32_t flag);
void RequestExchangePurchase();
// ---- the timed boosts (TimedBoostList) ----
// 360015 and 360014, urgent; a drop clears the boost screens' waiting.
void RequestTimedBoostList();
void SendTimedBoostUse(int32_t target, int32_t boostId, int32_t price);
// ---- production storage, batch finishing and the text entry ----
// Command 150008: the reply's four amounts become the production model's
// retrain cost and its unit counts the retrain orders.
void RequestStorageAmounts();
// Command 150011, behind the wait indicator: the reply's table becomes the
// production model's saved compositions.
void RequestResetNotice();
// Command 320005: the player's clan war entry, 1 to register, 2 to
// withdraw. The reply is not read: the war room is asked for again.
void SetClanWarAutoJoin(bool join);
// Command 410019: a member's user id with the yes or the no text. The
// reply is not read.
void SetMemberWarFlag(const std::string& memberId, bool yes);

// ---- clan membership and administration ----
// None records the wallet or shows the wait indicator itself: the clan
// screens begin a clan request (ClanModel::BeginRequest) before calling,
// and the handlers that settle it end it. A command the transport drops
// abandons that request (its failure callback runs), so the screens never
// wait for a reply that will not come.
void CreateClan(const std::string& name, int32_t emblemId, const std::string& description, ClanJoinMode joinMode,
                       int32_t option1, int32_t option2);
// onSuccess runs when the server accepted the settings. The caller shows
// the wait indicator; the reply (or the drop) hides it.
void EditClan(int32_t clanId, ClanJoinMode joinMode, int32_t option1, int32_t option2, int32_t emblemId,
                     const std::string& description, std::function<void()> onSuccess);
void LeaveClan(int32_t clanId);
void DisbandClan(int32_t clanId);
// ClanModel::RequestRename keeps the name until the reply.
void RenameClan(const std::string& name);
void JoinClan(int32_t clanId);
void ApplyToClan(int32_t clanId);
void AcceptClanApplication(int32_t applicationId);
void RejectClanApplication(int32_t applicationId);
void InviteToClan(int32_t clanId, const std::string& userId);
void AnswerClanInvitation(int32_t invitationId, const std::string& nickname);
void DeclineClanInvitation(int32_t invitationId);
void SendClanMemberAction(const std::string& memberUserId);
void SendClanMemberFlag(const std::string& memberUserId);
void SendClanMemberUpdate(const std::string& memberUserId);
void SendClanMemberRank(const std::string& memberUserId);
void RequestClanJoinCooldown();

// ---- clan information ----
void RequestOwnClan();
void RequestClanById(int32_t clanId);
void RequestClanOfPlayer(const std::string& playerKey);
void RequestClanDetailsOf(int32_t clanId);
// The own clan's; nothing outside a clan.
void RequestClanDetails();
void SearchClans(const std::string& search);
void RequestClanApplications();
void RequestClanInvitations();
void SendClanPageSeen();

// ---- clan squads and donations ----
// The clan's timed action: the premium cost is taken off the wallet before
// sending (0 for the free use); refusals 2 and 3 give it back.
void SendClanPaidRequest(int32_t premiumCost, int32_t unitId, int32_t commanderId);
// A member's squad status (the chat waits meanwhile) and the player's own.
void RequestSquadStatus(const std::string& userId);
void RequestOwnSquadStatus();
// id: the commander id when byCommander, else the unit type.
void DonateToSquad(const std::string& memberUserId, bool byCommander, int32_t id);
// Nothing outside a clan.
void RequestClanSquads(bool refresh);
void SendSquadEntryAction(const std::string& entryKey, const std::string& kindText);

// ---- timed entries ----
// Command 200002: a new timed entry for a level (y, 1 to 10) and a kind
// (x, 1 to 6; out-of-range values are clamped). The reply's entry goes to
// the timed entry registry.
void CreateTimedEntry(int32_t x, int32_t y);

// ---- unit production, unit levels and the commander roster ----
// None waits but the unlock; the wallet calls have their reply checked.
// Commands 160002 to 160006: a unit type's next level started, its time
// run out (no wallet), finished now or bought at once for premium.
void StartUnitLevel(TroopType unitType);
void ReportUnitLevelDone(TroopType unitType);
void FinishUnitLevelNow(TroopType unitType, int32_t premiumAmount);
void BuyUnitLevelNow(TroopType unitType, int32_t premiumAmount);
// Command 180002: a commander joined the roster; the reply is not used.
void ReportCommanderAdded(int32_t commanderId);
// Command 180003, recording resources 1, 2 and premium only: the reply's
// third amount is neither compared nor taken.
void CommanderPaidAction(int32_t commanderId, int32_t value);
// Command 150014: the count-up panel's premium payment.
void SendCountUpPanelPayment(int32_t amount);
// Command 180020, behind the wait indicator: kind 1 pays with counter
// points, 2 with premium (the caller pays locally after calling). The
// reply corrects the counter points and the premium it carries and makes
// the commander's record available.
void UnlockCommander(int32_t commanderId, int32_t kind);
// Command 180005: the record's three slot values and the slot's previous
// holder (0 for none), with the wallet; the reply's differing amounts are
// taken.
void UpdateCommanderSlots(int32_t commanderId, int32_t slot1, int32_t slot2, int32_t slot3,
                                 int32_t previousHolder);

// ---- commander points in battle ----
// Command 180007, not while the game flow blocks reports; both mark the
// commander skill as used. Their replies set the capped points.
void ReportCommanderPoints(int64_t battleId, int32_t commanderId, int32_t slotValue, int32_t useKind,
                                  int32_t useCount, int32_t pointsSpent, int32_t campaignFlag);
// Command 410010: the same in a lobby battle.
void ReportLobbyCommanderPoints(int32_t commanderId, int32_t slotValue, int32_t useKind, int32_t useCount,
                                       int32_t pointsSpent);
// Command 180006, the wallet recorded; the reply is checked except in a
// campaign or an attack, where the battle holds the wallet.
void SendCommanderPaidUpdate(int32_t commanderId, int32_t value1, int32_t premiumAmount, int32_t value2);

// ---- named values and the battle log ----
// Command 120004 for the battles fought and won: the battle statistics'
// first-attack mark (none fought), win mark (some won) and ready mark.
void RequestBattleStatFlags();
// Command 120004 for the player's clan id, which becomes the clan model's.
void RequestClanIdValue();
// Command 210023: a battle posted to the battle log with the two players'
// names and a kind. A reply's result above 0 goes to `shown` (the battle
// list's challenge notice), which the sending screen gives.
void SendBattleLogEntry(int64_t battleId, const std::string& name1, const std::string& name2, int32_t kind,
                        std::function<void(int32_t result)> shown = nullptr);

// ---- squad data (220017) ----
// A player's squad into the own squad, the viewed one, or the own and the
// third; the squad's ready mark is clear until the reply.
void RequestSquadData(const std::string& userId);
void RequestViewedSquadData(const std::string& userId);
void RequestSquadDataWithCopy(const std::string& userId);
// A player's clan-war lineup (320011) into the second squad, whose
// loaded mark is set by the reply.
void RequestWarSquads(const std::string& userId);
// A lineup reply into the member's participant entry and the clan model's
// last lineup commander, as far as it was read: every lineup request runs
// it first, also when its reply is refused.
void ApplyWarLineup(ClanWarLineupRequest& message);

// ---- reward grants ----
// 340006: a granted reward was applied (its reference text); nothing is
// sent while item reports are suppressed.
void ReportGrantedItem(const std::string& rewardId);

// ---- clan war status, updates and side lists ----
// None is urgent or waits. Their replies go to ClanWarState, ClanWarModel,
// ClanWarPoller and ClanWarRequests.
// 320001: the war's timing.
void RequestClanWarStatus();
// 320002: a search at a tier; the reply's answer, then the timing.
void SetClanWarEntry(int32_t tier, int32_t option);
// 320003: the search is cancelled; the timing, then the state reset.
void RefreshClanWar();
// 320004: the war room.
void RequestClanWarRoom();
// 320006: the war's participants, summaries and record, no window opened.
void RefreshClanWarOverview();
// 320022 with one value; the reply only feeds the war result window.
void RequestClanWarReward(int32_t value);
// 320023: the live update.
void RequestClanWarUpdate();
// 320016, 320018: one side's details or battle list (side 1 or 2).
void RequestWarLineups(bool ownSide);
void RequestAttackList(bool ownSide);
// 320017: the war statistics.
void RequestWarSummaryLists();
// 120013: whether the clan war is open to the player.
void RequestClanWarAvailability();

// ---- account web service ----
// 340007 at once with the two link flags after the account web service
// linked an identity (fire and forget), then the keyed lists again.
void ReportAccountLink(bool first, bool second);

// ---- the social network's friends ----
// Command 120006 with the user id of every friend, in order; the reply's
// players complete the bridge's friend list. A missing or empty list sends
// nothing and marks the list complete at once.
void RequestFriendGameData(const std::vector<PlayerSummary>* friends);

// ---- main scene frame loop ----
// 430018 at once: the board flags (a first value of 2 asks for fast
// refreshes; a second of 1 is the board's notice switch).
void RequestBoardFlags();
// 280013 at once: the premium price of a home battle run without
// attempts; the price is unknown until the reply.
void RequestExtraBattlePrice();

// ---- item use ----
// 340002: the client applied an item; the amount (a building id, or -1
// for none) goes along when above 0 (the message leaves out 0 too), the
// row's target types when the item is not usable. Not sent while item
// reports are suppressed. The reply asks for the effect end times again
// when the item is a timed effect, then is reported to analytics.
void ReportItemUse(const DataItem& item, int32_t amount);
// 340004: opens a reward bundle by its item key, under the wait indicator
// (shown even while item reports are suppressed; it then closes itself).
// The reply's gains and totals go to the reward presentation.
void OpenRewardItem(const std::string& itemKey);

// ---- garrisons of the own base (140041 to 140043) ----
// None is urgent or waits.
// The garrison presets' request and save are the base's
// (base/BuildingCalls.h).
// 140043: a battle entity (a fallen garrison building) of the player.
void ReportBattleEntity(int32_t entityId, const std::string& userId);
// ---- placed-unit marks ----
// 140024 at once with the wallet as it stands after a collection; the
// reply (or the command's drop) ends UnitPlacementModel's report.
void ReportPlacedUnitWallet();

// ---- unit levels and the army (unit stats models) ----
// 360013 behind the wait indicator: a lane's upgrade finished free of
// charge; the type and its lane.
void FinishUnitLevelFree(TroopType unitType);

// ---- environment preset slots (SlotEntryModel) ----
// 360001 for the signed-in user; the reply's list goes to
// SlotEntryModel::ApplyEntries.
void RequestSlotEntries();
// 360003 for the signed-in user; the reply sets the model's two presets.
void RequestSlotCounters();
// 360002: buys a slot. A reply of result 1 asks for the list again and
// sets the premium amount; any other result changes nothing.
void UnlockSlotEntry(int32_t slotId);
// 360004: the slot for a layout mode; the reply asks for the presets.
void SelectSlotEntry(LayoutPage mode, int32_t slotId);

// ---- base layout slots (ModeSlotModel) ----
// All urgent. 140031 behind the wait indicator: one slot's layout; the
// refresh kind rides in the message, and the reply rebuilds the slot and
// refreshes the layout window by it.
void LoadLayoutSlot(int32_t slot, int32_t refreshKind);
// 140032: buys a slot; the cost leaves the premium at once. The reply sets
// the premium to the server's when it sent one that differs, and opens
// the slot.
void UnlockLayoutSlot(int32_t slot, int32_t cost);
// 140033: the slot states; the flag rides in the message (not sent).
void RequestLayoutSlotStates(bool openWindow);
// ---- game flow: friendly-battle states and the board value ----
// 210015, batched: the states of the friendly-battle list's first list;
// statesLoaded clears now and is set once the reply is applied.
void RequestFriendBattleStates();
// 120014 at once: the player's board value (the flag travels with the
// message for the heads-up display, which shows it when it is not 0).
void RequestBoardValue(int32_t flag);
// 120011 for the signed-in player: loaded clears now; the reply's
// statistics are merged into the held ones and loaded is set, and for the
// statistics button's request opens the statistics window from an open
// heads-up display. The refresh (the HUD's own) opens nothing.
void RequestBattleStats();
void RefreshBattleStats();
// 120011 for the player whose profile is selected: the other statistics.
void RequestProfileBattleStats();

// ---- the tutorial ----
// 120007 (urgent): a completed tutorial step. Its reply confirms the step
// and sets resources 1 and 2 and premium, resource 3 kept; an amount the
// reply left out keeps the wallet's value.
void ReportTutorialStep(int32_t step);
// ---- entry board (PlayerStateModel), all urgent ----
// 430001, three callers: the board itself; the launcher and the HUD (the
// reply's alert sets replyFlag); the server wait (restoreView becomes 1 in
// states 3 and 4, else 0).
void RequestBoardState();
void RequestBoardStateForLauncher();
std::shared_ptr<ServerRequest> RequestBoardStateForWait();
// Copies a state reply into PlayerStateModel; every 430001 reply runs it first.
void ApplyBoardState(const BoardStateRequest& reply);
// 430003 behind the wait indicator: reason 1 the board header (then
// reason 3 at once), 2 which slot owns which entry, 3 the entries' owners
// and occupants with the commanders' board assignments.
std::shared_ptr<ServerRequest> SyncEntryBoard(BoardSyncMode reason);
// 430009 behind the wait indicator: a count above 0 asks for reason 3.
void RequestMarkedEntries();
// 430010: the board's two log lists.
void RequestBoardLists();
// 430012: the board switch (stateFlags[2]) on or off.
void SetBoardSwitch(bool on);
// 430013, the wait indicator shown by the caller: a reply above 0 loads
// CommanderGrowthModel with the commanders' growth and stores the summed
// bonuses in the board model. A failure from the board window also drops
// the battle choice; the hub keeps it.
void RequestEntryGrowth(int32_t entryId);
void RequestEntryGrowthForHub(int32_t entryId);

// What only the calls themselves and their declarations name.
namespace detail {

void OnUnitLevelFreeFinished(UnitLaneActionRequest& message);
void OnPlayerState(BoardOptionsRequest& message);
void OnExtraBattlePrice(HomeBattleRunPriceRequest& message);
// ---- reply handlers of the base building calls ----
void EmptyReply(ServerRequest& message);
void OnBuildingBoost(BuildingTimeBoostRequest& message);

// ---- reply handlers of the bonus value calls ----
void OnInventoryCounts(InventoryCountsRequest& message);
void OnUserInventoryCounts(InventoryCountsRequest& message);

// ---- reply handlers of the friend battles ----
void OnFriendBattles(FriendBattleListRequest& message);

// ---- reply handlers of production storage and the text entry ----
void OnStorageAmounts(StorageAmountsRequest& message);
void OnResetNotice(ProductionTextTableRequest& message);

// ---- reply handlers of the client model calls ----
void OnRankStatus(RankStatusRequest& message);
void OnRankRewardClaimed(RankSyncRequest& message);
void OnStateFlowStatus(StateFlowStatusRequest& message);
void OnStateFlowClaim(StateFlowRewardRequest& message);
void OnStateFlowPoll(StateFlowPollRequest& message);
void OnAllProductionFinished(ProductionSkipAllRequest& message);
void OnMemberBoardFlag(MemberBoardFlagRequest& message);
void OnCouponRedeemed(CodeRedeemRequest& message);

// ---- reply handlers of the daily-limited offers ----
void OnDailyUsage(DailyUsageRequest& message);
void OnDailyUseSpent(DailyUsageSpendRequest& message);
void OnFreeUse(DailyActionRequest& message);
void OnTimedRewardState(TimedRewardStateRequest& message);
void OnTimedRewardStarted(TimedRewardStartRequest& message);
void OnTimedRewardClaimed(TimedRewardClaimRequest& message);

// ---- reply handlers of the payment offers and the store bonus ----
void OnStoreBonusStatus(StoreBonusStateRequest& message);

void OnTimedEntryCreated(TimedEntryCreateRequest& message);

// ---- reply handlers of the clan calls ----
void OnClanCreated(ClanCreateRequest& message);
void OnClanEdited(ClanEditRequest& message);
void OnClanDisbanded(ClanNamedNoteAltRequest& message);
void OnClanRenamed(ClanTextPostRequest& message);
void OnClanJoined(ClanJoinRequest& message);
void SettleClanRequest(ServerRequest& message);
void OnClanApplicationAccepted(ClanPlayerEntryAnswerRequest& message);
void OnClanInviteSent(ClanNamedNoteRequest& message);
void OnClanInvitationAnswered(ClanPendingAnswerRequest& message);
void OnClanMemberAction(ClanMemberActionRequest& message);
void OnClanMemberRank(ClanMemberActionRequest& message);
void OnClanMemberFlag(ClanMemberActionRequest& message);
void OnClanJoinCooldown(PlayerClanValueRequest& message);
void OnOwnClan(ClanInfoRequest& message);
void OnViewedClan(ClanInfoRequest& message);
void OnClanDetailsOf(ClanMemberValuesRequest& message);
void OnClanDetails(ClanMemberValuesRequest& message);
void OnClanSearch(ClanSearchRequest& message);
void OnClanApplications(ClanPlayerEntryListRequest& message);
void OnClanInvitations(ClanPendingListRequest& message);
void OnClanPaidRequest(ClanPaidActionRequest& message);
void OnSquadStatus(SquadStateRequest& message);
void OnOwnSquadStatus(SquadStateRequest& message);
void OnSquadDonation(SquadContributionRequest& message);
void OnClanSquads(ClanSquadListRequest& message);
void OnSquadEntryAction(ClanChatPostRequest& message);
// The clan model's post mark, cleared by a chat post's reply or drop.
void ClearClanPostMark(ServerRequest& message);

// ---- reply handlers of the roster, named value and squad data calls ----
void OnCommanderPaidAction(CommanderPaidActionRequest& message);
void OnCommanderUnlocked(CommanderCounterPaymentRequest& message);
void OnCommanderPoints(CommanderPointsRequest& message);
void OnLobbyCommanderPoints(LobbyCommanderPointsRequest& message);
void OnCommanderPaidUpdate(CommanderPaidUpdateRequest& message);
void OnBattleStatFlags(NamedValuesRequest& message);
void OnClanIdValue(NamedValuesRequest& message);
void OnOwnSquadData(SquadDataRequest& message);
void OnViewedSquadData(SquadDataRequest& message);
void OnSquadDataWithCopy(SquadDataRequest& message);
void OnWarSquads(ClanWarLineupRequest& message);
void OnClanWarEntrySet(ServerRequest& message);

void OnFriendGameData(PublicProfilesRequest& message);

}  // namespace detail
}  // namespace ServerApi

}  // namespace game
