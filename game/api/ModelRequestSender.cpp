/*
 * Lets models send server requests through the ModelRequests interface without including the
 * ServerApi headers themselves. One object, handed out by ModelRequestSender, passes each call
 * straight on to ServerApi; apart from the confirmation flag and the wallet check, the function it
 * calls has the same name and takes the same arguments in the same order. It holds no state and
 * checks nothing, so conditions such as a model's guard flags must be tested before the call.
 * Replies do not come back through here: the request methods return nothing.
 */
#include "game/api/ModelRequestSender.h"

#include <utility>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/models/DataItem.h"
#include "game/models/UnitEntry.h"

namespace game {
namespace {

// Stays in the unnamed namespace, so other files can reach it only as a ModelRequests. The
// override on each method makes the compiler refuse one whose signature no longer matches the
// interface. It cannot notice two arguments of the same type changing places, which is the thing
// to watch when editing the long lists of integers below.
class Sender final : public ModelRequests {
 public:
  // Sends nothing. It clears a flag in the state that ServerApi shares among the commander calls,
  // so the effect is seen by whatever reads that state next.
  void AllowConfirmationsRequest() override { ServerApi::CommanderCalls().confirmationsPending = false; }
  // The only method with a result. It works on a reply that is already in hand, applies it under
  // the Check rule and gives the caller the answer at once.
  bool CheckWallet(const WalletCheckRequest& reply) override { return ServerApi::ApplyWallet(WalletRule::Check, reply); }

  void SaveEntries() override { ServerApi::SaveEntries(); }
  // Both lists are taken by value and moved on, so a caller that is finished with its lists can
  // move them in and nothing is copied on the way. They have the same type: raised must stay
  // before lowered, as a swap would compile and reverse the change.
  void SendEntryChange(int32_t entryId, std::vector<UnitEntry> raised, std::vector<UnitEntry> lowered) override { ServerApi::SendEntryChange(entryId, std::move(raised), std::move(lowered)); }
  void ReportItemCount(const std::string& itemKey, int32_t count) override { ServerApi::ReportItemCount(itemKey, count); }
  // Takes the item itself, where the count report above takes only its key.
  void ReportItemUse(const DataItem& item, int32_t amount) override { ServerApi::ReportItemUse(item, amount); }
  void OpenRewardItem(const std::string& itemKey) override { ServerApi::OpenRewardItem(itemKey); }
  void ReportGrantedItem(const std::string& rewardId) override { ServerApi::ReportGrantedItem(rewardId); }
  void RemoveCountedEntry(int32_t entryId) override { ServerApi::RemoveCountedEntry(entryId); }
  void RequestExchangeLists() override { ServerApi::RequestExchangeLists(); }
  void RequestPlayerExchangeLists(const std::string& playerId) override { ServerApi::RequestPlayerExchangeLists(playerId); }
  void RequestLayoutSlotStates(bool openWindow) override { ServerApi::RequestLayoutSlotStates(openWindow); }
  void UnlockLayoutSlot(int32_t slot, int32_t cost) override { ServerApi::UnlockLayoutSlot(slot, cost); }
  void RequestSlotEntries() override { ServerApi::RequestSlotEntries(); }
  void RequestSlotCounters() override { ServerApi::RequestSlotCounters(); }
  void UnlockSlotEntry(int32_t slotId) override { ServerApi::UnlockSlotEntry(slotId); }
  void SelectSlotEntry(LayoutPage mode, int32_t slotId) override { ServerApi::SelectSlotEntry(mode, slotId); }
  void ReportPlacedUnitWallet() override { ServerApi::ReportPlacedUnitWallet(); }

  void StartUnitLevel(TroopType unitType) override { ServerApi::StartUnitLevel(unitType); }
  void ReportUnitLevelDone(TroopType unitType) override { ServerApi::ReportUnitLevelDone(unitType); }
  // The premium amount is the caller's figure and goes on unchanged; it is not compared with the
  // wallet here.
  void FinishUnitLevelNow(TroopType unitType, int32_t premiumAmount) override { ServerApi::FinishUnitLevelNow(unitType, premiumAmount); }
  void FinishUnitLevelFree(TroopType unitType) override { ServerApi::FinishUnitLevelFree(unitType); }
  void BuyUnitLevelNow(TroopType unitType, int32_t premiumAmount) override { ServerApi::BuyUnitLevelNow(unitType, premiumAmount); }
  // The cost comes first and the pairs are moved, as in SendEntryChange.
  void FinishAllProductionNow(int32_t premiumCost, std::vector<std::pair<int32_t, int32_t>> unitCounts) override { ServerApi::FinishAllProductionNow(premiumCost, std::move(unitCounts)); }
  // Takes the unit type as a plain number, unlike the level calls above, so a caller holding a
  // TroopType has to convert it.
  void GrantUnits(int32_t unitType, int32_t count) override { ServerApi::GrantUnits(unitType, count); }

  void ReportCommanderAdded(int32_t commanderId) override { ServerApi::ReportCommanderAdded(commanderId); }
  // Five integers in a row: the commander, the three slots in order, then the previous holder.
  void UpdateCommanderSlots(int32_t commanderId, int32_t slot1, int32_t slot2, int32_t slot3, int32_t previousHolder) override { ServerApi::UpdateCommanderSlots(commanderId, slot1, slot2, slot3, previousHolder); }
  // The battle id is 64 bits wide and must stay so along the whole path, or a large id would be
  // cut short.
  void ReportCommanderPoints(int64_t battleId, int32_t commanderId, int32_t slotValue, int32_t useKind, int32_t useCount, int32_t pointsSpent, int32_t campaignFlag) override { ServerApi::ReportCommanderPoints(battleId, commanderId, slotValue, useKind, useCount, pointsSpent, campaignFlag); }
  // The same report without a battle id and a campaign flag; the five values they share keep their
  // order.
  void ReportLobbyCommanderPoints(int32_t commanderId, int32_t slotValue, int32_t useKind, int32_t useCount, int32_t pointsSpent) override { ServerApi::ReportLobbyCommanderPoints(commanderId, slotValue, useKind, useCount, pointsSpent); }

  void RequestRankStatus() override { ServerApi::RequestRankStatus(); }
  // The array type fixes the number of amounts at five, so a list of another length does not
  // compile.
  void ClaimRankReward(const std::array<int32_t, 5>& amounts) override { ServerApi::ClaimRankReward(amounts); }
  void SelectCategoryTrack(RankingCategory category) override { ServerApi::SelectCategoryTrack(category); }
  void SetCategoryTrackMode(int32_t mode) override { ServerApi::SetCategoryTrackMode(mode); }
  void ConfirmTrackTier(int32_t tier) override { ServerApi::ConfirmTrackTier(tier); }
  void RequestStoreBonusStatus() override { ServerApi::RequestStoreBonusStatus(); }
  void RequestPremiumClaimEntries() override { ServerApi::RequestPremiumClaimEntries(); }
  void RequestPremiumClaimState() override { ServerApi::RequestPremiumClaimState(); }
  void RequestTimedReward() override { ServerApi::RequestTimedReward(); }
  void RequestDailyUsage() override { ServerApi::RequestDailyUsage(); }
  void RequestFreeUse() override { ServerApi::RequestFreeUse(); }
  void RequestStateFlowStatus() override { ServerApi::RequestStateFlowStatus(); }
  void SendStateFlowClaim(int32_t value) override { ServerApi::SendStateFlowClaim(value); }
  void SendStateFlowDefaultClaim() override { ServerApi::SendStateFlowDefaultClaim(); }
  void PollStateFlow() override { ServerApi::PollStateFlow(); }

  void RequestOwnClan() override { ServerApi::RequestOwnClan(); }
  void RequestClanDetails() override { ServerApi::RequestClanDetails(); }
  void RequestClanSquads(bool refresh) override { ServerApi::RequestClanSquads(refresh); }
  void RequestSquadStatus(const std::string& userId) override { ServerApi::RequestSquadStatus(userId); }
  void RequestOwnSquadStatus() override { ServerApi::RequestOwnSquadStatus(); }
  void RenameClan(const std::string& name) override { ServerApi::RenameClan(name); }
  void InviteToClan(int32_t clanId, const std::string& userId) override { ServerApi::InviteToClan(clanId, userId); }
  // Two texts of the same type: the entry's key first, then the kind.
  void SendSquadEntryAction(const std::string& entryKey, const std::string& kindText) override { ServerApi::SendSquadEntryAction(entryKey, kindText); }
  void SendClanMemberData(const std::string& key) override { ServerApi::SendClanMemberData(key); }
  void RefreshClanWarOverview() override { ServerApi::RefreshClanWarOverview(); }
  void RequestClanWarReward(int32_t value) override { ServerApi::RequestClanWarReward(value); }
  void RequestLobbyJoinState() override { ServerApi::RequestLobbyJoinState(); }
  void RequestClanWarStatus() override { ServerApi::RequestClanWarStatus(); }
  void RequestClanWarUpdate() override { ServerApi::RequestClanWarUpdate(); }
  void SetClanWarEntry(int32_t tier, int32_t option) override { ServerApi::SetClanWarEntry(tier, option); }
  void RefreshClanWar() override { ServerApi::RefreshClanWar(); }
  void RequestClanWarRoom() override { ServerApi::RequestClanWarRoom(); }
  void SetClanWarAutoJoin(bool join) override { ServerApi::SetClanWarAutoJoin(join); }
  void SetMemberWarFlag(const std::string& memberId, bool yes) override { ServerApi::SetMemberWarFlag(memberId, yes); }
  void RequestClanWarAvailability() override { ServerApi::RequestClanWarAvailability(); }
  void RequestWarLineups(bool ownSide) override { ServerApi::RequestWarLineups(ownSide); }
  void RequestAttackList(bool ownSide) override { ServerApi::RequestAttackList(ownSide); }
  void RequestWarSummaryLists() override { ServerApi::RequestWarSummaryLists(); }

  void RequestServerTime() override { ServerApi::RequestServerTime(); }
  void RequestPeriodStart() override { ServerApi::RequestPeriodStart(); }
  void RequestPlayerInfo() override { ServerApi::RequestPlayerInfo(); }
  void RequestPlayerData() override { ServerApi::RequestPlayerData(); }
  void RequestTimedStates() override { ServerApi::RequestTimedStates(); }
  void RequestTutorialStep() override { ServerApi::RequestTutorialStep(); }
  void RequestStartupTimedReward() override { ServerApi::RequestStartupTimedReward(); }
  void RequestStartupRankState() override { ServerApi::RequestStartupRankState(); }

  void RequestExchangeState(bool openWindow) override { ServerApi::RequestExchangeState(openWindow); }
  void RequestExchange(int32_t itemRowId) override { ServerApi::RequestExchange(itemRowId); }
  void RequestExchangeTrade(int32_t entryId) override { ServerApi::RequestExchangeTrade(entryId); }
  // The material key comes before the second value here, although the struct given to
  // ExchangeModel names them the other way round. With row 4, second value 9 and key 212 the
  // message has to read id 4, material_key 212, trade_value 9.
  void RequestMaterialTrade(int32_t rowId, int32_t materialKey, int32_t secondValue) override { ServerApi::RequestMaterialTrade(rowId, materialKey, secondValue); }
  void RequestExchangePaidRefresh(int32_t payKind) override { ServerApi::RequestExchangePaidRefresh(payKind); }
  void RequestExchangeWaitSkip() override { ServerApi::RequestExchangeWaitSkip(); }
  void RequestExchangeEntryFlag(int32_t entryId, int32_t flag) override { ServerApi::RequestExchangeEntryFlag(entryId, flag); }
  void RequestExchangePurchase() override { ServerApi::RequestExchangePurchase(); }

  void RequestTimedBoostList() override { ServerApi::RequestTimedBoostList(); }
  // The price is a number by this point, while TimedBoostList::SendUse is given a text: its "50"
  // goes out as 50. The target comes before the boost id.
  void SendTimedBoostUse(int32_t target, int32_t boostId, int32_t price) override { ServerApi::SendTimedBoostUse(target, boostId, price); }

  void RequestExtraBattlePrice() override { ServerApi::RequestExtraBattlePrice(); }
  void RequestBattleSetup(int32_t level) override { ServerApi::RequestBattleSetup(level); }
  // The numbering skips 4: the last argument is value5, and the id lists below go from ids2 to
  // ids4 in the same way. Keep the names in step with the interface rather than closing the gap.
  void ReportBattleResult(int32_t resultFlag, int32_t value1, int32_t value2, int32_t value3, int32_t value5) override { ServerApi::ReportBattleResult(resultFlag, value1, value2, value3, value5); }
  // The lists are passed by reference and not moved, so the caller still has them afterwards.
  void ReportBattleIds(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2, const std::vector<int32_t>& ids4) override { ServerApi::ReportBattleIds(ids1, ids2, ids4); }
  void ReportBattleClosed() override { ServerApi::ReportBattleClosed(); }
};

}  // namespace

// The sender is built on the first call, and C++ guarantees that this happens once even if several
// threads arrive together. Every call returns the same object, which lives until the program ends,
// so a caller may keep the reference and must not delete it.
ModelRequests& ServerApi::ModelRequestSender() {
  static Sender sender;
  return sender;
}

}  // namespace game
