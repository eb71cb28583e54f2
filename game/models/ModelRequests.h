#pragma once
// The requests the models send to the server, and the little of the api's
// call state they touch. The api gives the step that finds its sender as
// the program loads, so a model holds this small door instead of the api's
// calls; each member does what the api's call of the same name does
// (game/api/ServerApiCalls.h and its neighbours say what each sends).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "game/data/rows/TroopType.h"
#include "game/models/LayoutPage.h"
#include "game/models/RankingCategory.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class DataItem;
struct UnitEntry;

class ModelRequests {
 public:
  // The api's sender; a program without the api has none, and a request
  // then is a programming fault of the caller.
  static ModelRequests& Get() {
    if (getStep == nullptr) throw engine::MissingReference("the api gave no request sender");
    return getStep();
  }
  // The sender when the program has one: what a model resets in the api's
  // call state needs no resetting where no call was ever made.
  static ModelRequests* Given() { return getStep == nullptr ? nullptr : &getStep(); }
  using GetStep = ModelRequests& (*)();
  static inline GetStep getStep = nullptr;

  // The commanders' confirmation state request may go again.
  virtual void AllowConfirmationsRequest() = 0;
  // A wallet reply checked against the wallet the request recorded.
  virtual bool CheckWallet(const WalletCheckRequest& reply) = 0;

  // The base and its entries.
  virtual void SaveEntries() = 0;
  virtual void SendEntryChange(int32_t entryId, std::vector<UnitEntry> raised, std::vector<UnitEntry> lowered) = 0;
  virtual void ReportItemCount(const std::string& itemKey, int32_t count) = 0;
  virtual void ReportItemUse(const DataItem& item, int32_t amount) = 0;
  virtual void OpenRewardItem(const std::string& itemKey) = 0;
  virtual void ReportGrantedItem(const std::string& rewardId) = 0;
  virtual void RemoveCountedEntry(int32_t entryId) = 0;
  virtual void RequestExchangeLists() = 0;
  virtual void RequestPlayerExchangeLists(const std::string& playerId) = 0;
  virtual void RequestLayoutSlotStates(bool openWindow) = 0;
  virtual void UnlockLayoutSlot(int32_t slot, int32_t cost) = 0;
  virtual void RequestSlotEntries() = 0;
  virtual void RequestSlotCounters() = 0;
  virtual void UnlockSlotEntry(int32_t slotId) = 0;
  virtual void SelectSlotEntry(LayoutPage mode, int32_t slotId) = 0;
  virtual void ReportPlacedUnitWallet() = 0;

  // The units and their levels, the production.
  virtual void StartUnitLevel(TroopType unitType) = 0;
  virtual void ReportUnitLevelDone(TroopType unitType) = 0;
  virtual void FinishUnitLevelNow(TroopType unitType, int32_t premiumAmount) = 0;
  virtual void FinishUnitLevelFree(TroopType unitType) = 0;
  virtual void BuyUnitLevelNow(TroopType unitType, int32_t premiumAmount) = 0;
  virtual void FinishAllProductionNow(int32_t premiumCost, std::vector<std::pair<int32_t, int32_t>> unitCounts) = 0;
  virtual void GrantUnits(int32_t unitType, int32_t count) = 0;

  // The commanders.
  virtual void ReportCommanderAdded(int32_t commanderId) = 0;
  virtual void UpdateCommanderSlots(int32_t commanderId, int32_t slot1, int32_t slot2, int32_t slot3, int32_t previousHolder) = 0;
  virtual void ReportCommanderPoints(int64_t battleId, int32_t commanderId, int32_t slotValue, int32_t useKind, int32_t useCount, int32_t pointsSpent, int32_t campaignFlag) = 0;
  virtual void ReportLobbyCommanderPoints(int32_t commanderId, int32_t slotValue, int32_t useKind, int32_t useCount, int32_t pointsSpent) = 0;

  // Rank, ranking lists, timed and daily offers, the visitor cycle.
  virtual void RequestRankStatus() = 0;
  virtual void ClaimRankReward(const std::array<int32_t, 5>& amounts) = 0;
  virtual void SelectCategoryTrack(RankingCategory category) = 0;
  virtual void SetCategoryTrackMode(int32_t mode) = 0;
  virtual void ConfirmTrackTier(int32_t tier) = 0;
  virtual void RequestStoreBonusStatus() = 0;
  virtual void RequestPremiumClaimEntries() = 0;
  virtual void RequestPremiumClaimState() = 0;
  virtual void RequestTimedReward() = 0;
  virtual void RequestDailyUsage() = 0;
  virtual void RequestFreeUse() = 0;
  virtual void RequestStateFlowStatus() = 0;
  virtual void SendStateFlowClaim(int32_t value) = 0;
  virtual void SendStateFlowDefaultClaim() = 0;
  virtual void PollStateFlow() = 0;

  // The clan, its squads and its war, the lobby.
  virtual void RequestOwnClan() = 0;
  virtual void RequestClanDetails() = 0;
  virtual void RequestClanSquads(bool refresh) = 0;
  virtual void RequestSquadStatus(const std::string& userId) = 0;
  virtual void RequestOwnSquadStatus() = 0;
  virtual void RenameClan(const std::string& name) = 0;
  virtual void InviteToClan(int32_t clanId, const std::string& userId) = 0;
  virtual void SendSquadEntryAction(const std::string& entryKey, const std::string& kindText) = 0;
  virtual void SendClanMemberData(const std::string& key) = 0;
  virtual void RefreshClanWarOverview() = 0;
  virtual void RequestClanWarReward(int32_t value) = 0;
  virtual void RequestLobbyJoinState() = 0;
  virtual void RequestClanWarStatus() = 0;
  virtual void RequestClanWarUpdate() = 0;
  virtual void SetClanWarEntry(int32_t tier, int32_t option) = 0;
  virtual void RefreshClanWar() = 0;
  virtual void RequestClanWarRoom() = 0;
  virtual void SetClanWarAutoJoin(bool join) = 0;
  virtual void SetMemberWarFlag(const std::string& memberId, bool yes) = 0;
  virtual void RequestClanWarAvailability() = 0;
  virtual void RequestWarLineups(bool ownSide) = 0;
  virtual void RequestAttackList(bool ownSide) = 0;
  virtual void RequestWarSummaryLists() = 0;

  // The start-up commands of the player's core values (PlayerData): each
  // sets its pending bit as it goes, its reply or its drop clears it.
  virtual void RequestServerTime() = 0;
  virtual void RequestPeriodStart() = 0;
  virtual void RequestPlayerInfo() = 0;
  virtual void RequestPlayerData() = 0;
  virtual void RequestTimedStates() = 0;
  virtual void RequestTutorialStep() = 0;
  virtual void RequestStartupTimedReward() = 0;
  virtual void RequestStartupRankState() = 0;

  // The workshop's exchange (ExchangeModel); the state request with the
  // window opens the workshop window on its reply.
  virtual void RequestExchangeState(bool openWindow) = 0;
  virtual void RequestExchange(int32_t itemRowId) = 0;
  virtual void RequestExchangeTrade(int32_t entryId) = 0;
  virtual void RequestMaterialTrade(int32_t rowId, int32_t materialKey, int32_t secondValue) = 0;
  virtual void RequestExchangePaidRefresh(int32_t payKind) = 0;
  virtual void RequestExchangeWaitSkip() = 0;
  virtual void RequestExchangeEntryFlag(int32_t entryId, int32_t flag) = 0;
  virtual void RequestExchangePurchase() = 0;

  // The timed boosts (TimedBoostList): the list, and a boost's use.
  virtual void RequestTimedBoostList() = 0;
  virtual void SendTimedBoostUse(int32_t target, int32_t boostId, int32_t price) = 0;

  // The battle.
  virtual void RequestExtraBattlePrice() = 0;
  virtual void RequestBattleSetup(int32_t level) = 0;
  virtual void ReportBattleResult(int32_t resultFlag, int32_t value1, int32_t value2, int32_t value3, int32_t value5) = 0;
  virtual void ReportBattleIds(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2, const std::vector<int32_t>& ids4) = 0;
  virtual void ReportBattleClosed() = 0;

 protected:
  ~ModelRequests() = default;
};

}  // namespace game
