#pragma once
// The static facade through which screens and models send game commands.
// Every call is a pair: a builder, which creates the command's message with
// the call's cached completion callback, fills its fields and queues it, and
// a reply handler, which the message runs once its reply was read and which
// corrects or completes the client's models from it. The client keeps no
// authoritative state: callers have already applied the change locally (paid
// a cost, placed a building); handlers only settle it.
//
// The shape every builder follows is Send below, written once:
//   1. the builder's cached callback (created on its first run, then kept for
//      the process; one per builder, also where two builders share a handler);
//   2. a new message with that callback, its fields filled by the builder;
//   3. for a wallet call, the wallet as it stands now in its expected amounts
//      (never sent; callers that pay have paid already);
//   4. NetworkManager::Enqueue with the call's urgent flag;
//   5. for a waiting call, the wait indicator, which the reply hides.
// A mark that a call sets while its command is in flight (the wait
// indicator, a grid entity's pending mark) is also cleared by the message's
// failure hook, so a command the transport drops leaves no mark behind.
//
// Wallet replies. The comparison is made against the amounts recorded when
// the message was built, not against the wallet at reply time: spending or
// gains in between do not cause a correction by themselves, and a
// correction overwrites them. An amount the reply left out keeps the
// wallet's current value and is left out of the comparison; an amount
// whose text is not a number changes nothing at all and is logged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class Building;
class DataItem;
class CatalogueObjectPlaceRequest;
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
class PlayerClanValueRequest;
class SquadContributionRequest;
class SquadStateRequest;
class BoardOptionsRequest;
class BoardStateRequest;
class ClanMemberDirectoryRequest;
class HomeBattleRunPriceRequest;
class TimedEntryCreateRequest;
class CodeRedeemRequest;
class MemberBoardFlagRequest;
class ProductionSkipAllRequest;
class RankingListRequest;
class ServiceRewardClaimRequest;
class DailyUsageRequest;
class FriendBattleListRequest;
struct LayoutPlacement;
struct LayoutSlotEntry;
class TimedRewardClaimRequest;
class TimedRewardStartRequest;
class TimedRewardStateRequest;
class DailyUsageSpendRequest;
class DailyActionRequest;
class RankRewardClaimRequest;
class RankStatusRequest;
class RankSyncRequest;
class BuildingWorkCompleteRequest;
class StartupSignalRequest;
class StartupValueRequest;
class TimedStoreRequest;
class StateFlowPollRequest;
class StateFlowRewardRequest;
class StateFlowStatusRequest;
class BuildingRemoveRequest;
class BuildingTimeBoostRequest;
class BuildingWorkStartRequest;
class MapObject;
class ResourceBundle;
struct UnitEntry;
class InventoryCountsRequest;
class ResourcePurchaseRequest;
class StoreBonusStateRequest;
class PublicProfilesRequest;
struct PlayerSummary;
class StorageAmountsRequest;
class ProductionTextTableRequest;
class IdListSubmitRequest;
class InboxSendTextRequest;
class ClanWarEntrySetRequest;
class ClanWarEntryStatusRequest;
class ClanWarSidesRequest;
// The lobby, clan entry, clan offer and inbox calls.
class ClanResourceRequest;
class ClientSwitchRequest;
class InboxCountsRequest;
class InboxEntryClaimRequest;
class InboxListRequest;
class LobbyEntryCheckRequest;
class LobbyEntryDetailRequest;
class LobbyFlagRequest;
class LobbyFullStateRequest;
class LobbyKindEntriesRequest;
class LobbyKindListRequest;
class LobbyRewardClaimRequest;
class LobbySelectionRequest;
class LobbySelectionUpdateRequest;
class LobbyStateRequest;
class LobbySummaryRequest;
// Unit production, unit levels, the commander roster and named values.
class BattleLogEntryRequest;
class CommanderCounterPaymentRequest;
class CommanderPaidActionRequest;
class CommanderPaidUpdateRequest;
class CommanderPointsRequest;
class LobbyCommanderPointsRequest;
class NamedValuesRequest;
class SquadDataRequest;
class ClanWarLineupRequest;
class ClanDailyActionRequest;
struct UnitProductionOrder;

// What a call records of the wallet in its message's expected amounts.
enum class WalletRecord {
  None,
  All,           // resource 1, 2, 3 and premium
  WithoutThird,  // resources 1 and 2 and premium; the resource-3 field stays 0
};

// What a reply's wallet amounts do to the client's wallet.
enum class WalletRule {
  Check,           // any difference from the expected amounts: all four become the server's
  CheckKeepThird,  // the same, but resource 3 keeps the client's value
  CheckSilent,     // the same, set with ResourceBundle::SetAll: no window is redrawn
  Set,             // the server's amounts, whatever was expected
  SetKeepThird,    // the same, resource 3 kept
};

// The fixed traits of one call.
struct CallTraits {
  bool urgent = false;   // the next pump sends the batch at once
  bool waiting = false;  // the wait indicator covers the command until its reply
  WalletRecord wallet = WalletRecord::None;
};

// The pattern's own declaration of a call (game/api/ServerCall.h): the one
// way to send a game command, so that every call has its declaration.
template <size_t N>
struct CallName;
template <CallName Name, class M, CallTraits Traits, class ReplySteps, bool (*Guard)(), void (*Prepare)()>
struct ServerCall;

// The cached completion callback of one call: empty until the call's first
// run, then the same object for every later run (only the tests' reset
// clears it). The callback hides the wait indicator or not, so every call
// through one slot must agree on waiting: a call that does not is a
// programming fault. Only a call's declaration holds a slot.
class CallbackSlot {
 public:
  const ServerRequestCallbackPtr& get() const { return callback_; }
  // Forgets the callback (the tests' reset).
  void Reset() {
    callback_.reset();
    waiting_ = false;
  }

 private:
  template <CallName Name, class M, CallTraits Traits, class ReplySteps, bool (*Guard)(), void (*Prepare)()>
  friend struct ServerCall;
  friend class ServerApi;
  CallbackSlot() = default;

  template <class Make>
  const ServerRequestCallbackPtr& GetOrCreate(bool waiting, Make&& make) {
    if (!callback_) {
      callback_ = make();
      waiting_ = waiting;
    } else if (waiting != waiting_) {
      throw std::logic_error("ServerApi: calls through one callback slot must all wait or none");
    }
    return callback_;
  }

  ServerRequestCallbackPtr callback_;
  bool waiting_ = false;
};

class UnitGrantRequest;
class UnitLaneActionRequest;
struct UnitCountEntry;
// The battle calls' messages.
class BattleLogPostRequest;
class BattleResultChoiceRequest;
class ChallengePostRequest;
class ClanWarReplayRequest;
class DailyRewardClaimRequest;
class DailyRewardStateRequest;
class HomeBattleEntryRequest;
class HomeBattlePremiumCheckRequest;
class HomeBattleResultRequest;
class HomeBattleSelectRequest;
class HomeBattleSelectionRequest;
class HomeBattleStartRequest;
class HomeBattleWalletRequest;
class RevengeBattleRequest;
class TimedEventStateRequest;
class TimedEventTickRequest;

class ServerApi {
 public:
  // The four wallet amounts in their order: resource 1, 2, 3, premium.
  using WalletAmounts = std::array<int32_t, 4>;
  // The server's four amounts; none for one the reply left out.
  using ReturnedAmounts = std::array<std::optional<int32_t>, 4>;

  // ---- the network step ----
  // The transport's frame step (NetworkManager::NetworkUpdate) and, right
  // after it, what its traffic asked of the client: the player data again
  // after a batch's refresh code, fresh friends lists after a keepalive
  // marked them stale. The scene drivers run it once a frame.
  static void NetworkUpdate();

  // ---- base building calls ----
  // The building id is the building's placement id, grid x and y its cell.
  // None of them tests anything: their callers do. Every one is queued
  // without urgency. The two work starts mark the building pending until
  // their reply or their drop.

  // Construction of a new building (level 0) or the upgrade of a placed one.
  static void StartBuildingWork(Building& building);
  // Always an upgrade.
  static void StartBuildingUpgrade(Building& building);
  static void UpgradeGroupWithPremium(const std::vector<int32_t>& buildingIds, int32_t premiumAmount);
  static void UpgradeGroup(const std::vector<int32_t>& buildingIds);
  // The reply's garrisons become CurrentEntryManager's own.
  static void RequestEntries();
  static void SendEntryChange(int32_t entryId, std::vector<UnitEntry> raised, std::vector<UnitEntry> lowered);
  static void SaveEntries();
  static void SendEntryValues(int32_t entryId, int32_t value1, int32_t value2);
  // 340005: an owned entry was used (its item key and the amount).
  static void ReportItemCount(const std::string& itemKey, int32_t count);
  static void ReportBuildingWorkDone(Building& building);
  // seconds: the seconds skipped; 0 for the whole remaining time.
  static void SkipBuildingTime(Building& building, int32_t premiumAmount, int32_t seconds);
  static void RequestBuildingBoost(int32_t buildingId);
  static void UpgradeBuildingInstantly(Building& building, int32_t premiumAmount);
  static void CancelBuildingWork(Building& building);
  static void MoveBuilding(Building& building);
  static void MoveBuildings(const std::vector<Building*>& buildings);
  static void RemoveBuilding(Building& building);
  // bundle: the collected amounts; the times are server-corrected Unix
  // milliseconds; storedAmount is what the building held before collecting.
  static void CollectResources(Building& building, const ResourceBundle& bundle, int64_t previousTime,
                               int64_t collectTime, int32_t storedAmount, int32_t rowValue);

  // ---- the call pattern ----

 private:
  template <CallName Name, class M, CallTraits Traits, class ReplySteps, bool (*Guard)(), void (*Prepare)()>
  friend struct ServerCall;
  // Builds and queues one call's message (see the top of this file); only a
  // call's declaration sends. M is the message class; the handler takes M or
  // a base of it and runs for every reply that was read (none: a
  // fire-and-forget call, which has no callback). `fill` sets the message's
  // fields.
  template <class M, class H, class Fill>
  static std::shared_ptr<M> Send(CallbackSlot& slot, void (*handler)(H&), const CallTraits& traits, Fill&& fill);

 public:

  // A mark set while the message is in flight: the message's failure hook
  // clears it. The reply handler clears it on the success path.
  static void MarkPendingUntilSettled(ServerRequest& message, MapObject& entity);
  // The wait end of a Waiting call's reply (and of its drop).
  static void HideWaitIndicator();
  // Adds a step to the message's failure hook (run once when it is dropped).
  static void AddFailureStep(ServerRequest& message, ServerRequestCallback::Function step);
  // For a message whose reader keeps what it read before it stopped: a reply
  // refused part-way still changes the models as far as it was read, so the
  // step that applies a read reply also runs when the reply is refused.
  template <class M>
  static void ApplyWhenRefused(M& message, void (*apply)(M&)) {
    AddFailureStep(message, [apply](ServerRequest& refused) {
      if (refused.malformed) apply(static_cast<M&>(refused));
    });
  }
  // A clan reply's remaining time (220003, 220011) into the clan model,
  // stamped with its arrival: those replies run it first, also one refused
  // part-way.
  static void ApplyClanRemainingTime(const std::optional<int32_t>& seconds);
  template <class M>
  static void ApplyRemainingTimeOf(M& message) {
    ApplyClanRemainingTime(message.remainingTime);
  }

  // ---- the wallet ----

  // The wallet the builders record: the main scene controller's, held by the
  // scene references; outside the main scene the player data's (the same
  // object).
  static ResourceBundle& Wallet();
  static WalletAmounts CurrentWallet();
  static void RecordWallet(WalletCheckRequest& message, WalletRecord record);
  // The same into any message with the four expected-amount fields.
  template <class M>
  static void RecordExpected(M& message, WalletRecord record) {
    if (record == WalletRecord::None) return;
    const WalletAmounts wallet = CurrentWallet();
    message.sentWallet1 = wallet[0];
    message.sentWallet2 = wallet[1];
    message.sentWallet3 = record == WalletRecord::All ? wallet[2] : 0;
    message.sentWallet4 = wallet[3];
  }

  // The server's amounts from the reply's four texts (a missing text: none).
  // None at all, with a warning naming the command, when a present text is
  // not a signed 32-bit decimal number.
  static std::optional<ReturnedAmounts> ParseReturned(const std::optional<std::string>* texts, int32_t command);
  static std::optional<ReturnedAmounts> ParseReturned(const WalletCheckRequest& message);
  // A reply's four amounts, none for each one it left out.
  static ReturnedAmounts Returned(const WalletAmounts& amounts, const std::array<bool, 4>& present);
  static WalletAmounts Expected(const WalletCheckRequest& message);

  // Applies a rule; true when the wallet was set (a check found a difference,
  // or a set rule).
  static bool ApplyWallet(WalletRule rule, const WalletAmounts& expected, const ReturnedAmounts& returned);
  // Runs a rule on a wallet-check message's reply; true when the wallet was set.
  static bool ApplyWallet(WalletRule rule, const WalletCheckRequest& message);
  // Premium check: a message that keeps only the expected premium amount.
  // When the returned premium differs, the wallet's premium becomes it.
  static bool CheckPremium(int32_t expected, const std::optional<std::string>& returned, int32_t command);

  // The reply handler of the wallet calls: the wallet check, all four amounts.
  static void ReconcileWallet(WalletCheckRequest& message);

  // ---- client model calls: rank ----
  // Command 300001, urgent: the reply goes to RankModel, then the rank
  // period's and the timed pass's end times (truncated) to PlayerData.
  static void RequestRankStatus();
  // Command 300002, urgent, with the five reward amounts in order: the reply
  // sets the wallet's three resources (premium kept) and the two point
  // counters where they differ, then RankModel::OnRewardsClaimed.
  static void ClaimRankReward(const std::array<int32_t, 5>& amounts);

  // ---- start-up ----
  // Command 120018, carrying the status callback, which gets the reply's
  // status (0 when the reply has none): non-zero means the player has
  // accepted the terms.
  static void RequestStartupCheck(std::function<void(int32_t)> onStatus);
  static void OnStartupCheck(StartupValueRequest& message);
  // Command 250010, urgent, silent: the timed offer into TimedList.
  static void RequestTimedList();
  static void OnTimedList(TimedStoreRequest& message);
  // Command 120019, carrying the completion, which runs with its reply.
  static void ConfirmStartupCheck(std::function<void()> onComplete);
  // Its reply handler: the stored completion, when there is one.
  static void InvokeStoredCallback(StartupSignalRequest& message);

  // ---- client model calls: ranking lists ----
  // Command 310001 with the category; the reply fills the model's lists for
  // the category and view the model asked for.
  static void SelectCategoryTrack(int32_t category);
  // Command 310002 with the claim value; the reply goes to the model, its
  // switches to the player data.
  static void SetCategoryTrackMode(int32_t mode);

  // ---- client model calls: the visitor reward cycle ----
  // Command 230001, not while one is in flight (StateFlowStatusPending).
  // The reply gives StateFlowMachine the next visit time and the paid calls
  // left, and the free calls left: the day's allowance minus those used.
  static void RequestStateFlowStatus();
  // Command 230002 with the premium price paid (0 for a normal visit).
  static void SendStateFlowClaim(int32_t value);
  // Command 440001: the call through rewarded content; its reply first uses
  // up a free call. Both rewards: -1 shows a box (title 3, text 3394) and
  // counts as a refused reply; otherwise the set goes to the machine.
  static void SendStateFlowDefaultClaim();
  // Command 230003, only while VisitorDismissAllowed, which it clears; any
  // reply sets it again (result 1 also hands over the next visit time).
  static void PollStateFlow();
  static inline bool StateFlowStatusPending = false;
  static inline bool VisitorDismissAllowed = true;

  // ---- client model calls: timed removal of a placed object ----
  // Command 140015 with the object's id; wallet reply, checked.
  static void StartTimedRemoval(MapObject& object);
  // Command 140017: the removal's time ran out. Marks the object pending
  // (an obstacle also finishing) and records the wallet and the fifth amount.
  static void ReportTimedRemovalDone(MapObject& object);
  // Command 140018: finishes the removal now for the premium amount; false,
  // sending nothing, while the object is pending already.
  static bool FinishTimedRemovalNow(MapObject& object, int32_t premiumAmount);

  // ---- the timed gift chain and production ----
  // Command 240002 with the next step (claimed count + 1), urgent, behind the
  // wait indicator. The reply sets the wallet, adds the capped points, stores
  // the end time, the claim time (now), the step and the claim in
  // PlayerData, redraws an open daily gift popup at once and reports the
  // claim; an open gift cycle popup redraws at once too.
  static void ClaimDailyReward();
  // Command 150010 with the premium cost and the queued units; the reply
  // sets the wallet.
  static void FinishAllProductionNow(int32_t premiumCost, std::vector<std::pair<int32_t, int32_t>> unitCounts);

  // Command 290006 with a typed code (trimmed by the caller, who shows the
  // wait indicator); the reply goes to an open gift code popup and, when
  // accepted, sets the wallet and the capped and counter points.
  static void RedeemCouponCode(const std::string& code);

  // Command 190002 with the entry id and the wallet recorded; the reply's
  // wallet is checked.
  static void RemoveCountedEntry(int32_t entryId);

  // Command 430011: a player's board flag, on (1) or off (2); playerId -1 is
  // the signed-in player. Refusals -1 to -4 and -99 show a box.
  static void SetMemberBoardFlag(bool on, int64_t playerId);
  // ---- daily-limited offers ----
  // Command 330001, urgent: the model is not loaded until the reply's limit,
  // remaining uses and third counter reach it.
  static void RequestDailyUsage();
  // Command 440002, urgent: doubles the last battle's loot; a reply with
  // result 1 applies the doubling to the daily usage model.
  static void RequestFreeUse();
  // Command 330002, urgent, the indicator shown by the caller: uses one
  // daily-limited offer. The reply hides the indicator, sets the
  // wallet's premium (when it carries one) and lowers the remaining uses by
  // one (not below 0); a third counter above 0 is reported to analytics.
  static void UseDailyAction();

  // ---- timed reward ----
  // Command 290001: the state (lowered to 3 when above) and end time go to
  // the timed reward model.
  // The friend battle lists (210010, batched); clears the lists' loaded
  // flag, which the reply sets once they are applied.
  static void RequestFriendBattles();
  static void RequestTimedRewardState();
  // Command 290000: starts the offer; the reply's end time, state 1.
  static void RequestTimedReward();
  // Command 290002: the reply sets the wallet's premium and the capped
  // points; the offer is claimed (state 3).
  static void ClaimTimedReward();
  // ---- bonus values ----
  // Command 370004: the player's own exchange lists (bonus sources), into
  // InventoryCounts; a list the reply left out goes there empty.
  static void RequestExchangeLists();
  // Command 370005: another player's, the same way.
  static void RequestPlayerExchangeLists(const std::string& playerId);

  // ---- payment offers and the store bonus ----
  // Command 130004, waiting, the wallet recorded: buys missing amounts with
  // premium currency the caller has already taken off the wallet. Nothing
  // is sent when all four amounts are 0. The reply sets the wallet to the
  // server's amounts, then runs the completion (when there is one).
  static void BuyMissingAmounts(int32_t amount1, int32_t amount2, int32_t amount3, std::function<void()> completion,
                                int32_t cappedPoints);
  // Command 360012, waiting, with the object's data id: its running work is
  // finished at once on the client.
  static void RequestLinkedEntry(const MapObject& object);
  // Command 290007 with the kind 1, urgent: the reply goes to
  // StoreBonusModel (end time, state, further value, package row).
  static void RequestStoreBonusStatus();
  // ---- production storage, batch finishing and the text entry ----
  // Command 150008: the reply's four amounts become the production model's
  // retrain cost and its unit counts the retrain orders.
  static void RequestStorageAmounts();
  // Command 150011, behind the wait indicator: the reply's table becomes the
  // production model's saved compositions.
  static void RequestResetNotice();
  // Command 210018 with the buildings' data ids; nothing for an empty list.
  // The reply's wallet is checked against the wallet at sending.
  static void SubmitIdList(const std::vector<int32_t>& ids);
  // Command 320005: the player's clan war entry, 1 to register, 2 to
  // withdraw. The reply is not read: the war room is asked for again.
  static void SetClanWarAutoJoin(bool join);
  // Command 410019: a member's user id with the yes or the no text. The
  // reply is not read.
  static void SetMemberWarFlag(const std::string& memberId, bool yes);

  // ---- clan membership and administration ----
  // None records the wallet or shows the wait indicator itself: the clan
  // screens begin a clan request (ClanModel::BeginRequest) before calling,
  // and the handlers that settle it end it. A command the transport drops
  // abandons that request (its failure callback runs), so the screens never
  // wait for a reply that will not come.
  static void CreateClan(const std::string& name, int32_t emblemId, const std::string& description, int32_t joinMode,
                         int32_t option1, int32_t option2);
  // onSuccess runs when the server accepted the settings. The caller shows
  // the wait indicator; the reply (or the drop) hides it.
  static void EditClan(int32_t clanId, int32_t joinMode, int32_t option1, int32_t option2, int32_t emblemId,
                       const std::string& description, std::function<void()> onSuccess);
  static void LeaveClan(int32_t clanId);
  static void DisbandClan(int32_t clanId);
  // ClanModel::RequestRename keeps the name until the reply.
  static void RenameClan(const std::string& name);
  static void JoinClan(int32_t clanId);
  static void ApplyToClan(int32_t clanId);
  static void AcceptClanApplication(int32_t applicationId);
  static void RejectClanApplication(int32_t applicationId);
  static void InviteToClan(int32_t clanId, const std::string& userId);
  static void AnswerClanInvitation(int32_t invitationId, const std::string& nickname);
  static void DeclineClanInvitation(int32_t invitationId);
  static void SendClanMemberAction(const std::string& memberUserId);
  static void SendClanMemberFlag(const std::string& memberUserId);
  static void SendClanMemberUpdate(const std::string& memberUserId);
  static void SendClanMemberRank(const std::string& memberUserId);
  static void RequestClanJoinCooldown();

  // ---- clan information ----
  static void RequestOwnClan();
  static void RequestClanById(int32_t clanId);
  static void RequestClanOfPlayer(const std::string& playerKey);
  static void RequestClanDetailsOf(int32_t clanId);
  // The own clan's; nothing outside a clan.
  static void RequestClanDetails();
  static void SearchClans(const std::string& search);
  static void RequestClanApplications();
  static void RequestClanInvitations();
  static void SendClanPageSeen();

  // ---- clan squads and donations ----
  // The clan's timed action: the premium cost is taken off the wallet before
  // sending (0 for the free use); refusals 2 and 3 give it back.
  static void SendClanPaidRequest(int32_t premiumCost, int32_t unitId, int32_t commanderId);
  // A member's squad status (the chat waits meanwhile) and the player's own.
  static void RequestSquadStatus(const std::string& userId);
  static void RequestOwnSquadStatus();
  // id: the commander id when byCommander, else the unit type.
  static void DonateToSquad(const std::string& memberUserId, bool byCommander, int32_t id);
  // Nothing outside a clan.
  static void RequestClanSquads(bool refresh);
  static void SendSquadEntryAction(const std::string& entryKey, const std::string& kindText);

  // ---- timed entries ----
  // Command 200002: a new timed entry for a level (y, 1 to 10) and a kind
  // (x, 1 to 6; out-of-range values are clamped). The reply's entry goes to
  // the timed entry registry.
  static void CreateTimedEntry(int32_t x, int32_t y);

  // ---- unit production, unit levels and the commander roster ----
  // None waits but the unlock; the wallet calls have their reply checked.
  // Command 150001: a building's queue start (whole seconds) and the given
  // unit records in their order; nothing for a building that is gone.
  static void SendProductionQueue(const engine::Ref<Building>& building, int32_t value,
                                  const engine::OrderedMap<int32_t, UnitProductionOrder>& units);
  // Commands 160002 to 160006: a unit type's next level started, its time
  // run out (no wallet), finished now or bought at once for premium.
  static void StartUnitLevel(int32_t unitType);
  static void ReportUnitLevelDone(int32_t unitType);
  static void FinishUnitLevelNow(int32_t unitType, int32_t premiumAmount);
  static void BuyUnitLevelNow(int32_t unitType, int32_t premiumAmount);
  // Command 180002: a commander joined the roster; the reply is not used.
  static void ReportCommanderAdded(int32_t commanderId);
  // Command 180003, recording resources 1, 2 and premium only: the reply's
  // third amount is neither compared nor taken.
  static void CommanderPaidAction(int32_t commanderId, int32_t value);
  // Command 150014: the count-up panel's premium payment.
  static void SendCountUpPanelPayment(int32_t amount);
  // Command 180020, behind the wait indicator: kind 1 pays with counter
  // points, 2 with premium (the caller pays locally after calling). The
  // reply corrects the counter points and the premium it carries and makes
  // the commander's record available.
  static void UnlockCommander(int32_t commanderId, int32_t kind);
  // Command 180005: the record's three slot values and the slot's previous
  // holder (0 for none), with the wallet; the reply's differing amounts are
  // taken.
  static void UpdateCommanderSlots(int32_t commanderId, int32_t slot1, int32_t slot2, int32_t slot3,
                                   int32_t previousHolder);

  // ---- commander points in battle ----
  // Command 180007, not while the game flow blocks reports; both mark the
  // commander skill as used. Their replies set the capped points.
  static void ReportCommanderPoints(int64_t battleId, int32_t commanderId, int32_t slotValue, int32_t useKind,
                                    int32_t useCount, int32_t pointsSpent, int32_t campaignFlag);
  // Command 410010: the same in a lobby battle.
  static void ReportLobbyCommanderPoints(int32_t commanderId, int32_t slotValue, int32_t useKind, int32_t useCount,
                                         int32_t pointsSpent);
  // Command 180006, the wallet recorded; the reply is checked except in a
  // campaign or an attack, where the battle holds the wallet.
  static void SendCommanderPaidUpdate(int32_t commanderId, int32_t value1, int32_t premiumAmount, int32_t value2);

  // ---- named values and the battle log ----
  // Command 120004 for the battles fought and won: the battle statistics'
  // first-attack mark (none fought), win mark (some won) and ready mark.
  static void RequestBattleStatFlags();
  // Command 120004 for the player's clan id, which becomes the clan model's.
  static void RequestClanIdValue();
  // Command 210023: a battle posted to the battle log with the two players'
  // names and a kind.
  static void SendBattleLogEntry(int64_t battleId, const std::string& name1, const std::string& name2, int32_t kind);

  // ---- squad data (220017) ----
  // A player's squad into the own squad, the viewed one, or the own and the
  // third; the squad's ready mark is clear until the reply.
  static void RequestSquadData(const std::string& userId);
  static void RequestViewedSquadData(const std::string& userId);
  static void RequestSquadDataWithCopy(const std::string& userId);
  // A player's clan-war lineup (320011) into the second squad, whose
  // loaded mark is set by the reply.
  static void RequestWarSquads(const std::string& userId);
  // A lineup reply into the member's participant entry and the clan model's
  // last lineup commander, as far as it was read: every lineup request runs
  // it first, also when its reply is refused.
  static void ApplyWarLineup(ClanWarLineupRequest& message);

  // Test support only: empties every builder's callback slot.
  static void ResetForTesting();

  // ---- reward grants ----
  // 340006: a granted reward was applied (its reference text); nothing is
  // sent while item reports are suppressed.
  static void ReportGrantedItem(const std::string& rewardId);

  // ---- clan war status, updates and side lists ----
  // None is urgent or waits. Their replies go to ClanWarState, ClanWarModel,
  // ClanWarPoller and ClanWarRequests.
  // 320001: the war's timing.
  static void RequestClanWarStatus();
  // 320002: a search at a tier; the reply's answer, then the timing.
  static void SetClanWarEntry(int32_t tier, int32_t option);
  // 320003: the search is cancelled; the timing, then the state reset.
  static void RefreshClanWar();
  // 320004: the war room.
  static void RequestClanWarRoom();
  // 320006: the war's participants, summaries and record, no window opened.
  static void RefreshClanWarOverview();
  // 320022 with one value; the reply only feeds the war result window.
  static void RequestClanWarReward(int32_t value);
  // 320023: the live update.
  static void RequestClanWarUpdate();
  // 320016, 320018: one side's details or battle list (side 1 or 2).
  static void RequestWarLineups(bool ownSide);
  static void RequestAttackList(bool ownSide);
  // 320017: the war statistics.
  static void RequestWarSummaryLists();
  // 120013: whether the clan war is open to the player.
  static void RequestClanWarAvailability();

  // ---- account web service ----
  // 340007 at once with the two link flags after the account web service
  // linked an identity (fire and forget), then the keyed lists again.
  static void ReportAccountLink(bool first, bool second);

  // ---- the social network's invite candidates ----
  // Command 120006 with the user id of every entry, in order; the reply's
  // profiles are merged into the bridge's invite list. An empty list merges
  // nothing at once.
  static void SendInviteCandidates(const std::vector<PlayerSummary>* candidates);

  // ---- main scene frame loop ----
  // 430018 at once: the board flags (a first value of 2 asks for fast
  // refreshes; a second of 1 is the board's notice switch).
  static void RequestBoardFlags();
  // 280013 at once: the premium price of a home battle run without
  // attempts; the price is unknown until the reply.
  static void RequestExtraBattlePrice();

  // ---- item use ----
  // 340002: the client applied an item; the amount (a building id, or -1
  // for none) goes along when above 0 (the message leaves out 0 too), the
  // row's target types when the item is not usable. Not sent while item
  // reports are suppressed. The reply asks for the effect end times again
  // when the item is a timed effect, then is reported to analytics.
  static void ReportItemUse(const DataItem& item, int32_t amount);
  // 340004: opens a reward bundle by its item key, under the wait indicator
  // (shown even while item reports are suppressed; it then closes itself).
  // The reply's gains and totals go to the reward presentation.
  static void OpenRewardItem(const std::string& itemKey);
  // ---- base editing ----
  // 140028: a catalogue object (type 701 to 999) placed on the base: its id,
  // type, table code and index, cell, and whether an owned item paid for
  // it. The reply checks the wallet, resource 3 kept.
  static void PlaceBuilding(Building& building, bool paidWithItem);

  // ---- garrisons of the own base (140041 to 140043) ----
  // None is urgent or waits.
  // 140041 for the signed-in user with kind 0, after SquadPresets' reset;
  // the reply stores one composition per building (count 1 per unit, the
  // reply's level).
  static void RequestSquadPresets();
  // 140042: a building's units (their type ids); a reply of result 1 reloads
  // the garrisons, any other only logs.
  static void SaveSquadPreset(int32_t buildingId, const std::vector<UnitEntry>& units);
  // 140043: a battle entity (a fallen garrison building) of the player.
  static void ReportBattleEntity(int32_t entityId, const std::string& userId);
  // ---- placed-unit marks ----
  // 140024 at once with the wallet as it stands after a collection; the
  // reply (or the command's drop) ends UnitPlacementModel's report.
  static void ReportPlacedUnitWallet();

  // ---- unit levels and the army (unit stats models) ----
  // 360013 behind the wait indicator: a lane's upgrade finished free of
  // charge; the type and its lane.
  static void FinishUnitLevelFree(int32_t unitType);
  // 150004 with the wallet: a production building's queue finished for the
  // premium cost of its remaining time, with the queue as it was; nothing
  // for a building that is gone.
  static void FinishProductionForPremium(const engine::Ref<Building>& building);

  // ---- environment preset slots (SlotEntryModel) ----
  // 360001 for the signed-in user; the reply's list goes to
  // SlotEntryModel::ApplyEntries.
  static void RequestSlotEntries();
  // 360003 for the signed-in user; the reply sets the model's two presets.
  static void RequestSlotCounters();
  // 360002: buys a slot. A reply of result 1 asks for the list again and
  // sets the premium amount; any other result changes nothing.
  static void UnlockSlotEntry(int32_t slotId);
  // 360004: the slot for a layout mode; the reply asks for the presets.
  static void SelectSlotEntry(int32_t mode, int32_t slotId);

  // ---- base layout slots (ModeSlotModel) ----
  // All urgent. 140031 behind the wait indicator: one slot's layout; the
  // refresh kind rides in the message, and the reply rebuilds the slot and
  // refreshes the layout window by it.
  static void LoadLayoutSlot(int32_t slot, int32_t refreshKind);
  // 140032: buys a slot; the cost leaves the premium at once. The reply sets
  // the premium to the server's when it sent one that differs, and opens
  // the slot.
  static void UnlockLayoutSlot(int32_t slot, int32_t cost);
  // 140033: the slot states; the flag rides in the message (not sent).
  static void RequestLayoutSlotStates(bool openWindow);
  // ---- game flow: friendly-battle states and the board value ----
  // 210015, batched: the states of the friendly-battle list's first list;
  // statesLoaded clears now and is set once the reply is applied.
  static void RequestFriendBattleStates();
  // 120014 at once: the player's board value (the flag travels with the
  // message for the heads-up display, which shows it when it is not 0).
  static void RequestBoardValue(int32_t flag);
  // 120011 for the signed-in player: loaded clears now; the reply replaces
  // the statistics and sets it, and for the statistics button's request
  // opens the statistics window from an open heads-up display. The refresh
  // (the HUD's own) opens nothing.
  static void RequestBattleStats();
  static void RefreshBattleStats();
  // 120011 for the player whose profile is selected: the other statistics.
  static void RequestProfileBattleStats();

 private:
  static void OnUnitLevelFreeFinished(UnitLaneActionRequest& message);
  static void OnPlayerState(BoardOptionsRequest& message);
  static void OnExtraBattlePrice(HomeBattleRunPriceRequest& message);
  // ---- reply handlers of the base building calls ----
  static void EmptyReply(ServerRequest& message);
  static void OnBuildingWorkStarted(BuildingWorkStartRequest& message);
  static void OnBuildingRemoved(BuildingRemoveRequest& message);
  static void OnBuildingBoost(BuildingTimeBoostRequest& message);

  // ---- reply handlers of the bonus value calls ----
  static void OnInventoryCounts(InventoryCountsRequest& message);
  static void OnUserInventoryCounts(InventoryCountsRequest& message);

  // ---- reply handlers of the friend battles ----
  static void OnFriendBattles(FriendBattleListRequest& message);

  // ---- reply handlers of production storage and the text entry ----
  static void OnStorageAmounts(StorageAmountsRequest& message);
  static void OnResetNotice(ProductionTextTableRequest& message);

  // ---- reply handlers of the client model calls ----
  static void OnRankStatus(RankStatusRequest& message);
  static void OnRankRewardClaimed(RankSyncRequest& message);
  static void OnStateFlowStatus(StateFlowStatusRequest& message);
  static void OnStateFlowClaim(StateFlowRewardRequest& message);
  static void OnStateFlowPoll(StateFlowPollRequest& message);
  // Both removal replies: the gains shown at the object (which leaves the
  // base), then the premium and fifth amounts settled.
  static void OnTimedRemovalDone(BuildingWorkCompleteRequest& message);
  static void OnAllProductionFinished(ProductionSkipAllRequest& message);
  static void OnMemberBoardFlag(MemberBoardFlagRequest& message);
  static void OnCouponRedeemed(CodeRedeemRequest& message);

  // ---- reply handlers of the daily-limited offers ----
  static void OnDailyUsage(DailyUsageRequest& message);
  static void OnDailyUseSpent(DailyUsageSpendRequest& message);
  static void OnFreeUse(DailyActionRequest& message);
  static void OnTimedRewardState(TimedRewardStateRequest& message);
  static void OnTimedRewardStarted(TimedRewardStartRequest& message);
  static void OnTimedRewardClaimed(TimedRewardClaimRequest& message);

  // ---- reply handlers of the payment offers and the store bonus ----
  static void OnStoreBonusStatus(StoreBonusStateRequest& message);

  static void OnTimedEntryCreated(TimedEntryCreateRequest& message);

  // ---- reply handlers of the clan calls ----
  static void OnClanCreated(ClanCreateRequest& message);
  static void OnClanEdited(ClanEditRequest& message);
  static void OnClanDisbanded(ClanNamedNoteAltRequest& message);
  static void OnClanRenamed(ClanTextPostRequest& message);
  static void OnClanJoined(ClanJoinRequest& message);
  static void SettleClanRequest(ServerRequest& message);
  static void OnClanApplicationAccepted(ClanPlayerEntryAnswerRequest& message);
  static void OnClanInviteSent(ClanNamedNoteRequest& message);
  static void OnClanInvitationAnswered(ClanPendingAnswerRequest& message);
  static void OnClanMemberAction(ClanMemberActionRequest& message);
  static void OnClanMemberRank(ClanMemberActionRequest& message);
  static void OnClanMemberFlag(ClanMemberActionRequest& message);
  static void OnClanJoinCooldown(PlayerClanValueRequest& message);
  static void OnOwnClan(ClanInfoRequest& message);
  static void OnViewedClan(ClanInfoRequest& message);
  static void OnClanDetailsOf(ClanMemberValuesRequest& message);
  static void OnClanDetails(ClanMemberValuesRequest& message);
  static void OnClanSearch(ClanSearchRequest& message);
  static void OnClanApplications(ClanPlayerEntryListRequest& message);
  static void OnClanInvitations(ClanPendingListRequest& message);
  static void OnClanPaidRequest(ClanPaidActionRequest& message);
  static void OnSquadStatus(SquadStateRequest& message);
  static void OnOwnSquadStatus(SquadStateRequest& message);
  static void OnSquadDonation(SquadContributionRequest& message);
  static void OnClanSquads(ClanSquadListRequest& message);
  static void OnSquadEntryAction(ClanChatPostRequest& message);
  // The clan model's post mark, cleared by a chat post's reply or drop.
  static void ClearClanPostMark(ServerRequest& message);

  // ---- reply handlers of the roster, named value and squad data calls ----
  static void OnCommanderPaidAction(CommanderPaidActionRequest& message);
  static void OnCommanderUnlocked(CommanderCounterPaymentRequest& message);
  static void OnCommanderPoints(CommanderPointsRequest& message);
  static void OnLobbyCommanderPoints(LobbyCommanderPointsRequest& message);
  static void OnCommanderPaidUpdate(CommanderPaidUpdateRequest& message);
  static void OnBattleStatFlags(NamedValuesRequest& message);
  static void OnClanIdValue(NamedValuesRequest& message);
  static void OnOwnSquadData(SquadDataRequest& message);
  static void OnViewedSquadData(SquadDataRequest& message);
  static void OnSquadDataWithCopy(SquadDataRequest& message);
  static void OnWarSquads(ClanWarLineupRequest& message);
  static void OnClanWarEntrySet(ServerRequest& message);

  static void OnInviteCandidates(PublicProfilesRequest& message);

  template <class M, class H>
  static ServerRequestCallbackPtr MakeCallback(void (*handler)(H&), bool waiting);
  static void ShowWaitIndicator(ServerRequest& message);

 public:
  // ---- the tutorial ----
  // 120007 (urgent): a completed tutorial step. Its reply confirms the step
  // and sets resources 1 and 2 and premium, resource 3 kept; an amount the
  // reply left out keeps the wallet's value.
  static void ReportTutorialStep(int32_t step);
  // ---- entry board (PlayerStateModel), all urgent ----
  // 430001, three callers: the board itself; the launcher and the HUD (the
  // reply's alert sets replyFlag); the server wait (restoreView becomes 1 in
  // states 3 and 4, else 0).
  static void RequestBoardState();
  static void RequestBoardStateForLauncher();
  static void RequestBoardStateForWait();
  // Copies a state reply into PlayerStateModel; every 430001 reply runs it first.
  static void ApplyBoardState(const BoardStateRequest& reply);
  // 430003 behind the wait indicator: reason 1 the board header (then
  // reason 3 at once), 2 which slot owns which entry, 3 the entries' owners
  // and occupants with the commanders' board assignments.
  static void SyncEntryBoard(int32_t reason);
  // 430009 behind the wait indicator: a count above 0 asks for reason 3.
  static void RequestMarkedEntries();
  // 430010: the board's two log lists.
  static void RequestBoardLists();
  // 430012: the board switch (stateFlags[2]) on or off.
  static void SetBoardSwitch(bool on);
  // 430013, the wait indicator shown by the caller: a reply above 0 loads
  // CommanderGrowthModel with the commanders' growth and stores the summed
  // bonuses in the board model. A failure from the board window also drops
  // the battle choice; the hub keeps it.
  static void RequestEntryGrowth(int32_t entryId);
  static void RequestEntryGrowthForHub(int32_t entryId);

  // ==== battle start, result, replay, battle runs, challenges (ServerApiBattle.cpp) ====
 public:
  // ---- a battle run by the battle runner, all urgent ----
  // The three requests below clear their completion flag of BattleState,
  // which their reply sets; the server-wait window waits on it.
  // 280003: the start data: resources 1 and 2, the two point counters and
  // the battle's four amounts.
  static void RequestBattleStartData();
  // 280004 with the caller's level: the map's pickups and the battle token.
  static void RequestBattleSetup(int32_t level);
  // 280005 with the result flag, three result values and a fifth value, and
  // the battle token: the gains, then the server's wallet and counter points
  // where they differ, then BattleState's result.
  static void ReportBattleResult(int32_t resultFlag, int32_t value1, int32_t value2, int32_t value3, int32_t value5);
  // The battle start of kinds 1 to 3 (280006 to 280008) and the collected
  // ids (280011) record the wallet; their replies set it silently where it
  // differs. Kinds 1 to 3 send BattleState's battle level; kind 2 sets the
  // screen code 137 at once, and its reply shows it on an open battle
  // screen, then clears it.
  static void StartBattleOfKind1(int32_t value);
  static void StartBattleOfKind2(int32_t value);
  static void StartBattleOfKind3();
  static void ReportBattleIds(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2,
                              const std::vector<int32_t>& ids4);
  // 280018 behind the wait indicator: BattleState's selections.
  static void RequestBattleSelections();
  // 280019 behind the wait indicator: the reply spends the premium cost.
  static void BuySelection(int32_t selectionId, int32_t premiumCost);
  // 280020 (the caller shows the wait indicator; the reply hides it): the
  // selectable ids after the use; mode 2 shows the selection.
  static void UseSelection(int32_t selectionId, int32_t mode);
  // 280021 with the battle token; the reply hides the wait indicator.
  static void ReportBattleClosed();
  // ---- replays, batched ----
  // 210012 for the user id (the signed-in user's when empty) and 320019 for
  // a clan war replay key, each with the command log's battle id, after the
  // log's reset; their reply loads the recorded battle with the playback
  // controls shown, or marks the replay unavailable.
  static void LoadReplay(const std::string& userId = {});
  static void LoadClanWarReplay(const std::string& replayKey);
  // ---- the report of the battle just recorded, at once ----
  // The command log's report under the battle id, outside the command
  // queue (the reply is not read), then the log's reset: 210011 for an
  // attack on another player's base and 320015 for a clan-war battle, under
  // the battle id the opponent search gave; 450004 for a chat challenge's
  // battle.
  static void SendBattleReport(int64_t battleId);
  static void SendClanWarReport(int64_t battleId);
  static void SendChallengeReport(int64_t id);

  // ---- the two limited battle runs, batched ----
  // 210021: a new daily run record and the daily usage counters.
  static void RequestDailyRun();
  // 210022: the run finished; resources 1, 2 and premium are set.
  static void FinishDailyRun();
  // 280014: a new timed run record.
  static void RequestTimedRun();
  // 280015: the run finished; the capped points are set.
  static void FinishTimedRun();
  // 280012 at once: an extra battle was bought; the reply's premium is
  // taken where it differs from the wallet's.
  static void ReportExtraBattlePurchase();

  // ---- chat challenges, urgent but the replay ----
  // 450006: the reply reader fills ChatModel's challenge marks; the post
  // window opens.
  static void RequestChallengeMarks();
  // 450001: an accepted post starts the wait before the next.
  static void PostChallenge(const std::string& text, int32_t value);
  // 450002 with the challenger and the first value (the other two ride in
  // the message): an accepted challenge starts the attack on the challenger.
  static void AcceptChallenge(int32_t challengerId, int32_t value1, int32_t value2, int32_t value3);
  // 450007: the rematch notice; it sends nothing and its reply changes
  // nothing.
  static void RequestChallenge(int32_t opponentId, int32_t value);
  // 450003: the challenge battle's result (value2 rides in the message); a
  // recorded one removes the challenge's chat message and sends the battle's
  // report under value2.
  static void SendChallengeResult(int32_t messageId, int32_t score, int32_t battleCounter, int32_t value2,
                                  const engine::OrderedMap<int32_t, int32_t>& deployments,
                                  const std::vector<int32_t>& commanderIds);
  // 450005, batched, after the command log's reset, which takes the battle
  // id; the reply loads the recorded battle with the playback controls
  // hidden.
  static void LoadChallengeReplay(int32_t battleId);
 private:
  static void OnBattleStartData(HomeBattleEntryRequest& message);
  static void OnBattleSetup(HomeBattleStartRequest& message);
  static void OnBattleResult(HomeBattleResultRequest& message);
  static void CheckBattleWallet(HomeBattleWalletRequest& message);
  static void ShowBattleScreenCode(ServerRequest& message);
  static void OnBattleSelections(HomeBattleSelectionRequest& message);
  static void OnSelectionBought(BattleResultChoiceRequest& message);
  static void OnSelectionUsed(HomeBattleSelectRequest& message);
  // The replay replies; the challenge's hides the playback controls.
  static void ApplyReplay(const ClanWarReplayRequest& message, bool hidePlaybackControls);
  static void OnReplay(ClanWarReplayRequest& message);
  static void OnChallengeReplay(ClanWarReplayRequest& message);
  static void OnDailyRun(DailyRewardStateRequest& message);
  static void OnDailyRunFinished(DailyRewardClaimRequest& message);
  static void OnTimedRun(TimedEventStateRequest& message);
  static void OnTimedRunFinished(TimedEventTickRequest& message);
  static void OnExtraBattlePurchase(HomeBattlePremiumCheckRequest& message);
  static void OnChallengePosted(ChallengePostRequest& message);
  static void OnChallengeAccepted(RevengeBattleRequest& message);
  static void OnChallengeResult(BattleLogPostRequest& message);

  // ==== purchases, unit production and storage, store bonus, timed rewards and bonuses (ServerApiStore.cpp) ====
 public:
  // ---- purchases and wallet-settled calls ----
  // Their callers have already paid or gained on the client; the replies
  // settle the wallet with the server's amounts.
  // 120005: the new work-slot count; the reply checks the wallet (resource 3
  // kept), then a count of 2 to 5 reports achievement event 26 to 29.
  static void BuyWorkSlot(int32_t count);
  // 130005, urgent: free resources, a cheat path of the options window. Sent
  // only while BuildConfig::ResourceGrantSwitch is on (off, as built, it is
  // logged and nothing goes out); the amount is capped at 1,000,000.
  static void RequestResourceGrant(int32_t amount);
  // 130006, urgent, keeping the premium as it stands: a lower server premium
  // is taken, a higher one adds its difference to the current premium.
  static void RequestPremiumRefresh(int32_t value);
  // 130008: a store offer; nothing for a second value of 0. The reply checks
  // the wallet and the capped points together.
  static void BuyStoreOffer(int32_t value1, int32_t value2, int32_t value3, int32_t value4, const std::string& key);
  // 210013: the reply checks the wallet (resource 3 kept) and sets the boost
  // expiry time.
  static void BuyTimedBoost(int32_t boostId);
  // 210016 with resources 1 and 2 and premium recorded; resource 3 is not
  // compared.
  static void SubmitPaidAction(int32_t value, int64_t id);
  // 280001, 280016, 280017, all urgent: the premium claim's entries, its
  // state, and the claim (the wallet's premium becomes the server's).
  static void RequestPremiumClaimEntries();
  static void RequestPremiumClaimState();
  static void ClaimPremium();

  // ---- unit production and storage ----
  // 150009 with the production model's cost and orders as they stand now;
  // the reply sets the wallet.
  static void RequestProductionState();
  // 150012: a reply of result 1 spends the next queue's price and adds an
  // empty queue.
  static void UnlockProductionQueue();
  // 150013: a reply of result 1 replaces the queue's entries with the sent
  // composition (when the model holds that queue).
  static void SaveProductionQueue(int32_t queue, const engine::OrderedMap<int32_t, int32_t>& composition);
  // 140035 for a building of kind 3, else 150006, with mode 1 (this
  // building's work) or 2 (all of it). The caller has spent the cost; the
  // reply sets the wallet and asks for the buildings and production again.
  static void FinishWithPremium(int32_t buildingId, int32_t premiumCost);
  static void FinishAllWithPremium(int32_t buildingId, int32_t premiumCost);
  // 150005, urgent: units of one type; the granted units join the army.
  static void GrantUnits(int32_t unitType, int32_t count);

  // ---- store bonus and timed rewards, all urgent ----
  // 250008: the store badges and markers from the percentages.
  static void RequestStoreBonuses();
  // 250008 for StoreBonusModel's percentages (a callback of its own).
  static void RefreshStoreBonusModel();
  // 290008: the premium becomes the server's; the bonus is claimed.
  static void ClaimStoreBonus();
  // 290003: the premium becomes the server's; the reward is claimed.
  static void ClaimOneTimeReward(int32_t value);

  // ---- timed bonus and reward track (BuffModel), all urgent ----
  // 350001 behind the wait indicator; BuffModel is reset before it goes and
  // takes the reply's buffs, tasks and track progress.
  static void RequestRewardTrack();
  // 350006 behind the wait indicator; the entry's index rides along.
  static void BuyTrackItem(int32_t entryId, int32_t index);
  // 350002: a reward entry's five values; the reply asks for the keyed lists.
  static void ClaimBuffEntry(int32_t entryId, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
  // 350000: the badge counters and the timed bonus; the reply asks for the
  // announcement.
  static void RequestBuffState(int64_t value, int32_t number);
  // 120016: the server announcement.
  static void RequestAnnouncement();
  // 350004 behind the wait indicator: a tier's rewards go to the reward summary.
  static void ClaimTrackTier(int32_t tier);
  // 350003: the reward summary of a claimed tier closed; the reply is empty.
  static void ConfirmTrackTier(int32_t tier);
 private:
  // Sends the finish for premium of the building, its command by the
  // building's kind.
  static void CreateFinishMessage(int32_t buildingId, int32_t premiumCost, int32_t mode);

  // ==== lobby, clan entries and event times, clan badge and offers, inbox (ServerApiLobby.cpp) ====
 public:
  // ---- the feature lobby (FeatureLobbyModel), all urgent ----
  // A kind is the lobby's kind text of the command: 410003 takes the yes
  // text for troops and the no text for commanders; 410004 and 410005 the
  // unit and commander kind texts.
  // 410001: the schedule.
  static void RequestLobbySchedule();
  // 410002 behind the wait indicator; detail 1 also asks for the pools, the
  // offer values and the status.
  static void RequestLobbyState(int32_t detail);
  // 410003 behind the wait indicator: a new pool of the kind for premium.
  static void RerollLobbyPool(std::string_view kind);
  // 410004 behind the wait indicator: picks the entry (its id as decimal text).
  static void PickLobbyEntry(std::string_view kind, int32_t entryId);
  // 410005 behind the wait indicator: changes an entry of the kind.
  static void UpdateLobbyEntry(std::string_view kind, const std::string& entryText);
  // 410006 behind the wait indicator: the lineup is final.
  static void ConfirmLobbyLineup();
  // 410008 behind the wait indicator; the rewards go to the reward grid.
  static void ClaimLobbyReward(int32_t rewardId);
  // 410011 behind the wait indicator: the run starts over.
  static void ResetLobby();
  // 410012: whether the player may take part now.
  static void RequestLobbyJoinState();
  // 410013 behind the wait indicator: the current stage's battle.
  static void StartLobbyStage();

  // ---- event times, clan entries, the server feature switch, placements ----
  // All urgent, none waits. 410014: the game flow's three effect end times.
  static void RequestEventTimes();
  // 410015: the clan entries into the clan model (a new one marked in the
  // preferences), shown by an open clan window.
  static void RequestClanEntries();
  // 410016: an answer to a clan entry (flag 0 or 1); the reply's reward is
  // the clan model's current reward.
  static void AnswerClanEntry(int32_t entryId, int32_t value, int32_t flag);
  // 410017: ClientSettings' server feature switch.
  static void RequestFeatureSwitch();
  // 410018: the battle state's placement values (its reader fills them).
  static void RequestPlacementValues();

  // ---- clan badge and member offers, all urgent, none waits ----
  // 220028: the badge chosen (its position from 1); an accepted one starts
  // the one-day wait.
  static void SetClanBadge(int32_t badge);
  // 220029: the clan members' rows (the reader refills the clan model's
  // member table). The key rides in the message: a member's key opens that
  // member's offer window, an empty one redraws an open clan window.
  static void SendClanMemberData(const std::string& key);
  // 220030: pays a member's offer in the resource the row names ("1" to "3").
  static void BuyClanOffer(const std::string& memberKey, const std::string& resourceKind);

  // ---- the inbox (InboxModel), all urgent ----
  // 420001: one opening of the inbox. A reply holding expired entries asks
  // for one purge first; the list shown after it is shown whatever it holds.
  static void RequestInbox();
  // 420007: the server drops expired entries; its reply asks for the list.
  static void PurgeExpiredInbox();
  // 420002: an entry was read.
  static void MarkInboxEntryRead(int32_t entryId);
  // 420005 behind the wait indicator: deletes an entry.
  static void DeleteInboxEntry(int32_t entryId);
  // 420006: the two counters of the inbox badge.
  static void RequestInboxCounts();
  // 420003 and 420004 behind the wait indicator: one entry's or every
  // entry's rewards; both ask for the player data again.
  static void ClaimInboxEntry(int32_t entryId);
  static void ClaimAllInbox();
  // 420008 behind the wait indicator: a typed text and what it is about.
  // Results -1, -2, -4 and -5 show a box.
  static void SubmitCode(const JsonData& target, const std::string& text);
  // Set by an inbox reply that asked for the purge, cleared by the next
  // opening: one purge per opening, whatever the clocks say.
  static inline bool InboxPurgeSent = false;

 private:
  static void OnLobbySchedule(LobbySummaryRequest& message);
  static void OnLobbyState(LobbyFullStateRequest& message);
  static void OnLobbyRerolled(LobbyKindListRequest& message);
  static void OnLobbyPicked(LobbyKindEntriesRequest& message);
  static void OnLobbyUpdated(LobbySelectionUpdateRequest& message);
  static void OnLobbyLineupConfirmed(LobbyFlagRequest& message);
  static void OnLobbyRewardClaimed(LobbyEntryDetailRequest& message);
  static void OnLobbyReset(LobbyStateRequest& message);
  static void OnLobbyJoinState(LobbyEntryCheckRequest& message);
  static void OnLobbyStageStarted(LobbySelectionRequest& message);
  static void OnClanEntryAnswered(LobbyRewardClaimRequest& message);
  static void OnFeatureSwitch(ClientSwitchRequest& message);
  static void OnClanBadgeSet(ClanDailyActionRequest& message);
  // The member table from the reply, as far as it was read (also refused).
  static void ApplyClanMemberDirectory(ClanMemberDirectoryRequest& message);
  static void OnClanMemberData(ClanMemberDirectoryRequest& message);
  static void OnClanOfferBought(ClanResourceRequest& message);
  static void SendInboxRequest();
  static void OnInbox(InboxListRequest& message);
  static void OnInboxCounts(InboxCountsRequest& message);
  static void OnInboxEntryDeleted(InboxEntryClaimRequest& message);

  // ==== commander roster, losses, progress, counters and items; confirmations (ServerApiCommander.cpp) ====
 public:
  // ---- the commander roster and loss reports; none is urgent ----
  // 180009 with the wallet's resources 1 and 2 and premium: the reply's
  // value becomes the record's kind, then the wallet check (resource 3
  // against 0).
  static void SetCommanderValue(int32_t commanderId, int32_t value);
  // 180011 with the wallet's premium kept: sets ProgressRecordManager's
  // purchase-pending flag and clears its purchase result; the reply settles
  // the premium, redraws the unit detail window, stores the result and asks
  // for the variant data.
  static void BuyCommanderVariant(int32_t commanderId, int32_t variantId);
  // 180022: the reply stores the variant data in the roster.
  static void RequestVariantData();
  // 180012: sets the selection-pending flag.
  static void SelectCommanderVariant(int32_t commanderId, int32_t variantId);
  // 180013, not in a challenge battle: value 1 the commander left alive, 0
  // it fell. A refusal is logged.
  static void ReportCommanderOutcome(int32_t commanderRecordId, int32_t value);
  // 410009 with the lobby model's value for the record (0 without one).
  static void ReportLobbyUnitLost(int32_t lobbyRecordId);

  // ---- commander progress: the screens changed the record and paid first ----
  // 180010, urgent; sets rankUpSent and clears rankUpAnswered.
  static void ReportCommanderRankUp(int32_t commanderId, int32_t newRank);
  // 180014: a differing rank in the reply corrects the record.
  static void RequestCommanderRank(int32_t commanderId);
  // 180016; sets premiumActionSent and clears premiumActionAnswered.
  static void SendCommanderPremiumAction(int32_t first, int32_t second);
  // 180017; `waiting` (not sent) sets skipWaiting; skipAnswered is cleared.
  static void FinishCommanderWait(int32_t commanderId, int32_t premiumPrice, bool waiting);
  // 180018: slot 1 to 3, payment 1 capped points or 2 premium; the
  // commander panel's action buttons look disabled until the reply.
  static void UpgradeCommanderSkill(int32_t commanderId, int32_t slot, int32_t paymentKind);
  // 180019 behind the wait indicator: payment 1 resources or 2 premium; the
  // reply raises the record one level and settles resource 3 and premium.
  static void LevelUpCommander(int32_t commanderId, int32_t paymentKind);

  // ---- confirmation requests; every one is urgent ----
  // A 431001 request is out: no second one is sent until its reply or its
  // drop (or the confirmation model's reset) clears this.
  static inline bool ConfirmationsPending = false;
  // 431001 unless one is out; `refreshScreens` (not sent) lets the reply
  // redraw the confirmation window and the timed list's timer.
  static void RequestEntryBoardOnce(bool refreshScreens);
  // 431002 behind the wait indicator with the model's price kept: the reply
  // takes that price off the wallet's premium.
  static void PayConfirmationPrice();
  // 431004 (kind 1 or 2) and 431003 behind the wait indicator; the model is
  // busy until the reply or the drop.
  static void RunConfirmationAction(int32_t kind);
  static void RunConfirmationEntryAction(int32_t entryValue, int32_t entryId);

  // ---- commander counters and items; every one is urgent ----
  // 180023 behind the wait indicator: payment 1 resource 3, other premium.
  static void RaiseCommanderCounterA(int32_t commanderId, int32_t paymentKind);
  // 180024 behind the wait indicator; the price (kind-23 amount) is kept.
  static void RaiseCommanderCounterB(int32_t commanderId, int32_t price);
  static void RequestCommanderCounterA(int32_t commanderId);
  static void ReportCommanderTabSeen();
  static void MarkItemSeen(int32_t itemId);
  static void ReportItemTabSeen();
  // 200007: a reply of result 1 sets the kind-22 amount; the unit detail
  // window drops the item.
  static void UseItem(int32_t itemId);

 private:
  static void OnCommanderValueSet(class CommanderRewardRequest& message);
  static void OnVariantBought(class CommanderActionStatusRequest& message);
  static void OnCommanderOutcome(class CommanderFlagRequest& message);
  static void OnLobbyUnitLost(class LobbyCommanderStateRequest& message);
  static void OnCommanderRankUp(class CommanderValueRequest& message);
  static void OnCommanderRank(class CommanderStateRequest& message);
  static void OnCommanderPremiumAction(class CommanderPremiumActionRequest& message);
  static void OnCommanderWaitFinished(class CommanderTimeSkipRequest& message);
  static void OnCommanderSkillUpgraded(class CommanderExchangeRequest& message);
  static void OnCommanderLevelUp(class CommanderKindActionRequest& message);
  static void OnEntryBoardState(class ConfirmationStateRequest& message);
  static void OnConfirmationPricePaid(class ConfirmationPaidRequest& message);
  static void OnConfirmationAction(class ConfirmationKindRequest& message);
  static void OnConfirmationEntryAction(class ConfirmationEntryRequest& message);
  static void OnCounterARaised(class CommanderRecordPaymentRequest& message);
  static void OnCounterBRaised(class CommanderRecordCostRequest& message);
  static void OnCounterA(class CommanderRecordValueRequest& message);
  static void OnItemUsed(class ItemExchangeRequest& message);

  // ==== entry board state and actions, clan war, rank (ServerApiBoard.cpp) ====
 public:
  // The entry board (PlayerStateModel), all urgent.
  // 430014 behind the wait indicator: the board battle ends early.
  static void EndBoardBattle(int32_t entryId);
  // 430006 with the commanders and the board's current entry; the caller
  // shows the wait indicator. A refusal's box, when closed outside the
  // battle phase, drops the current entry.
  static void CommitEntryCommanders(const std::vector<int32_t>& commanderIds);
  // 430016 behind the wait indicator: the entry becomes the single entry;
  // unless opened free (status 2) its level row's premium price is spent.
  static void OpenSingleEntry(int32_t entryId);
  // 430017, the caller showing the wait indicator.
  static void CommitSingleCommander(int32_t entryId, int32_t commanderId);
  // 430007 and 430019 behind the wait indicator; the show flag rides in the
  // message (not sent).
  static void RequestBoardStandings(bool show);
  static void RequestBoardResults(bool show);

  // The clan war, none urgent or waiting unless said.
  // 320004 as RequestClanWarRoom, a call of its own; the caller shows the
  // wait indicator, the reply hides it.
  static void OpenClanWarRoom();
  // 320006 as RefreshClanWarOverview, a call of its own.
  static void RequestClanWarOverview();
  // 320007: the result window's scores.
  static void RequestClanWarScores();
  // 320008 sends b, a (1 the first offer, 2 the second) and c; a granted
  // claim sets the counter points and the premium.
  static void ClaimClanWarReward(int32_t a, int32_t b, int32_t c);
  // 320021: the wallet and both point counts set to the server's.
  static void RequestClanWarWallet();
  // 320009: a commander (kind not 0) or unit type added to a member's lineup.
  static void SetWarLineupEntry(const std::string& userId, int32_t kind, const std::string& itemId);
  // 320010: every participant's lineup values.
  static void RequestWarLineup();
  // 320011: one member's lineup for the unit selection window.
  static void RequestWarLineupDetail(const std::string& userId);
  // 320012: a kind with a lineup entry text.
  static void ClearWarLineupEntry(int32_t kind, const std::string& entryText);
  // 320020, the caller showing the wait indicator: an attack allowed starts
  // the clan war battle; refused, the player is told.
  static void RequestWarAttack(const std::string& opponentId);

  // 300003, urgent: a bought timed pass; the reply checks the wallet as it
  // stands (resource 3 kept) and stores the pass's end.
  static void ReportTimedPassPurchase(int32_t passRowId);
 private:
  // A call whose caller shows the wait indicator: its drop hides it too.
  static void HideWaitOnDrop(ServerRequest& message);
  // The room and overview replies of the calls that share them.
  static void ApplyClanWarRoom(ClanWarEntryStatusRequest& message);
  static void ApplyClanWarOverview(ClanWarSidesRequest& message);

  // ==== statistics, tutorial, social, layout slots, presets, item reports, player values (ServerApiAccount.cpp) ====
 public:
  // 170001: the campaign's chapters and stages into CampaignProgressModel.
  static void RequestCampaignProgress();
  // 120010 at once, fire and forget: a value of the client (as decimal text).
  static void SendClientValue(int64_t value);
  // 120012: the current language's code and the caller's reference text.
  static void SendLanguage(const std::string& reference);
  // 260001, fire and forget: the player's typed feedback.
  static void SendFeedback(const std::string& text);
  // 210006 at once, for the selected public profile: the open player rows
  // window keeps the reply's value.
  static void RequestAttackValue();
  // 210017: a message to the opponent of the last battle.
  static void SendBattleMessage(const std::string& text);
  // 170006: no parameters, nothing read.
  static void SendClientState();

  // Base layout slots, all urgent. A refusal comes back as a negative
  // result and shows its box; the slot model is left as it was.
  // 140047: the current base's placements into a slot.
  static void SaveBaseLayoutToSlot(int32_t slot, const std::vector<LayoutSlotEntry>& placements);
  // 140048: an edited slot's placements and its two further lists.
  static void SaveSlotLayout(int32_t slot, const std::vector<LayoutSlotEntry>& placements,
                             const std::vector<LayoutPlacement>& second, const std::vector<LayoutPlacement>& third);
  // 140049: activates a slot (group 1 below slot 6, else 2); the own base's
  // placements go along when given. Accepted: one analytics event.
  static void ActivateLayoutSlot(int32_t slot, const std::vector<LayoutPlacement>* placements);
  // 140044: copies a layout slot; the placements go along only when given.
  // A reply without a refusal completes the copy in the open layout window.
  static void CopyBaseLayout(int32_t sourceSlot, int32_t targetSlot, const std::vector<LayoutPlacement>* placements);
  // 140045 and 230004: the cost percent and the flow amount percent into
  // ClientSettings; the action bar marks them fetched for its selection.
  static void RequestCostPercent();
  static void RequestFlowAmountPercent();

  // 340008, not while item reports are suppressed: a placement's id and kind.
  static void ReportPlacement(int32_t id, int32_t kind);
  // 130007 with the wallet: counter points bought; the reply checks the
  // wallet, then sets the counter points.
  static void ReportCounterPointsPurchase(const std::string& offerKey);
  // 270004 at once: the notice of a chat channel in the player's language.
  static void RequestChannelNotice(int32_t channel);
  // 140002: swaps two slot assignments; slotB only when above 0. The reply
  // must repeat what was sent; SlotAssignmentModel then takes the values.
  static void SwapSlotAssignments(int32_t slotA, int32_t valueB, int32_t valueA, int32_t slotB);

  // 120015 at once with the wallet: a new nickname. Result 1 renames and
  // checks the wallet, -1 shows the name-taken box, others change nothing.
  static void ChangeNickname(const std::string& nickname);
  // 200004 at once behind the wait indicator: an item used on a target; a
  // reply of result 1 reloads the items.
  static void UseItemOnTarget(int32_t targetId, int32_t itemId, int32_t mode);
  // 210024: the friendly-battle rewards were collected (already added).
  static void CollectFriendBattleRewards();
 private:

  // ==== slot entries, daily reward, exchange lists, timed list, meta event, avatar (ServerApiTimed.cpp) ====
 public:
  // ---- daily reward and timed boost; all urgent but the boost ----
  // 360006 behind the wait indicator: the seven-day reward. A day of 1 to 7
  // whose reward is not claimed yet opens the daily reward window; a day
  // outside them ends the rewards; a follow-up value of 1 or more asks for
  // the follow-up offer.
  static void RequestDailyRewards();
  // The follow-up offer: nothing is sent.
  static void RequestFollowUpOffer(int32_t value);
  // 360008: the day claimed; the reply asks for the keyed lists again.
  static void ClaimDailyRewardDay(int32_t day);
  // 360009: an owned-item entry's reward (mode 0 free, 1 paid, which the
  // caller has paid already); the reply asks for the keyed lists again.
  static void ClaimOwnedItemReward(int32_t mode, int32_t entryId);
  // 360011 behind the wait indicator: the timed boost the caller has paid
  // for. The reply's value and seconds go to PlayerData with the real time.
  static void ActivatePremiumBoost();

  // ---- the timed offer (250010, 250011), urgent, behind the wait indicator ----
  // The offer into TimedList, then the hub's store tab (forHub) or the timed
  // list window, opened when it is not.
  static void RequestStoreEntries(bool forHub);
  // Claims the offer; result 1 marks it claimed and reloads the player's
  // data and keyed lists, any other shows a box.
  static void ClaimTimedList(bool forHub);

  // ---- the meta event (460001 to 460003) and track entries (350005) ----
  // All urgent, behind the wait indicator. Refusals show a box each.
  static void RequestMetaEvent();
  static void SendMetaEventChoice(int32_t choice);
  static void ClaimMetaEventReward();
  // The entry's value is sent; its index in BuffModel's entry list rides in
  // the message, and the reply marks that entry claimed.
  static void ClaimTrackEntry(int32_t entryValue, int32_t entryIndex);

  // ---- the avatar ----
  // 120017, urgent: a reply of result 1 keeps the avatar sent.
  static void SetAvatar(int32_t avatarId);
 private:

  // ==== clan membership, information and squads, timed entries, paid actions (ServerApi.cpp) ====
 public:
 private:
};

// ---- template members ----

template <class M, class H>
ServerRequestCallbackPtr ServerApi::MakeCallback(void (*handler)(H&), bool waiting) {
  static_assert(std::is_base_of_v<H, M>, "the handler takes the call's message class or a base of it");
  return std::make_shared<const ServerRequestCallback>([handler, waiting](ServerRequest& completed) {
    // The indicator goes before the handler runs, whatever the handler does
    // with the reply; a waiting call the handler sends next keeps its own.
    if (waiting) ServerApi::HideWaitIndicator();
    // Any other message class is a programming fault (std::bad_cast).
    handler(dynamic_cast<M&>(completed));
  });
}

template <class M, class H, class Fill>
std::shared_ptr<M> ServerApi::Send(CallbackSlot& slot, void (*handler)(H&), const CallTraits& traits, Fill&& fill) {
  ServerRequestCallbackPtr callback;
  if (handler != nullptr) {
    callback = slot.GetOrCreate(traits.waiting, [&] { return MakeCallback<M>(handler, traits.waiting); });
  }
  auto message = std::make_shared<M>(callback);
  fill(*message);
  if (traits.wallet != WalletRecord::None) {
    if constexpr (requires(M& m) { m.sentWallet1 = m.sentWallet2 = m.sentWallet3 = m.sentWallet4 = 0; }) {
      // A wallet-check message, or one of its own shape with the four
      // expected-amount fields.
      RecordExpected(*message, traits.wallet);
    } else {
      // Messages of another shape keep their expected amounts in fields of
      // their own, which the builder's fill sets.
      throw std::logic_error("ServerApi: this message keeps no expected wallet amounts");
    }
  }
  NetworkManager::Instance().Enqueue(message, traits.urgent);
  if (traits.waiting) ShowWaitIndicator(*message);
  return message;
}

}  // namespace game
