// The battle's phase reports (1 when it begins, 2 a few seconds after
// something reportable happened, 3 once it is over) and their replies. Each
// report carries the tallies gathered since the previous one and empties
// them, so that every gain and every deployment reaches the server once.

#include "game/data/rows/TroopType.h"
#include "game/flow/GameFlowController.h"

#include <optional>
#include <string>

#include "engine/math/Convert.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BattleReportVersion.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/rows/BuildingPointsRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/TutorialManager.h"
#include "game/models/EntryCountModel.h"
#include "game/models/FriendListService.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/PickupRegistry.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitPlacementModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/BattleRecords.h"
#include "game/net/messages/board/BoardBattleReportRequest.h"
#include "game/net/messages/campaign/CampaignBattlePhaseRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackResultRequest.h"
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"
#include "game/net/messages/battles/MarkedBattleResultRequest.h"
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

// The battle records the replies read for a battle of this client carry the
// version of the reports its command log writes.
static_assert(BattleReportVersion::kCurrent == BattleCommandLog::kClientVersion);

namespace {

// ---- the report calls ----

constexpr CallTraits kReportTraits{.urgent = true};

// These small forwarders exist because call::Apply takes the address of a function as a template
// argument. Each one looks up the controller at the moment the reply arrives, so a call in flight
// holds no pointer to it.
void CampaignReplied(CampaignBattlePhaseRequest& m) { GameFlowController::Instance().OnCampaignResultReply(m); }
void LobbyReplied(LobbyBattleReportRequest& m) { GameFlowController::Instance().OnLobbyBattleReport(m); }
void BoardReplied(BoardBattleReportRequest& m) { GameFlowController::Instance().OnBoardBattleReport(m); }

using CampaignReportCall = ServerCall<"ReportCampaignPhase", CampaignBattlePhaseRequest, kReportTraits,
                                      call::Reply<call::Apply<&CampaignReplied>>>;
using LobbyReportCall =
    ServerCall<"ReportLobbyPhase", LobbyBattleReportRequest, kReportTraits, call::Reply<call::Apply<&LobbyReplied>>>;
void AttackReplied(PlayerBattlePhaseRequest& m) { GameFlowController::Instance().OnPlayerBattleReport(m); }
// What an attack reply marks, also when it is refused part-way: the battle
// statistics are asked for again once the capped points moved, and the
// result bonus is kept (0 unless the reply gave one).
void TakeAttackReplyMarks(PlayerBattlePhaseRequest& reply) {
  // The comparison is against the value the client still holds, so this has to run before
  // SetCappedPoints stores the new one. A reply whose points were not read is passed over here.
  // Clearing loaded also makes Recording() return false, so no tallies are added to the statistics
  // until they are loaded again.
  if (reply.cappedPointsRead && reply.cappedPoints != PlayerData::GetCappedPoints()) {
    BattleStatsModel::Instance().loaded = false;
  }
  // Guarded by its own mark, so a reply refused before its bonus was reached leaves the bonus kept
  // from earlier untouched.
  if (reply.resultBonusReached) PlayerData::SetResultBonus(reply.resultBonus);
}
void ClanWarReplied(ClanWarAttackResultRequest& m) { GameFlowController::Instance().OnClanWarBattleReport(m); }

using AttackReportCall = ServerCall<"ReportAttackPhase", PlayerBattlePhaseRequest, kReportTraits,
                                    call::Reply<call::Apply<&AttackReplied>>>;
using ClanWarReportCall = ServerCall<"ReportClanWarPhase", ClanWarAttackResultRequest, kReportTraits,
                                     call::Reply<call::Apply<&ClanWarReplied>>>;
using BoardReportCall =
    ServerCall<"ReportBoardPhase", BoardBattleReportRequest, kReportTraits, call::Reply<call::Apply<&BoardReplied>>>;

// A final report the transport drops counts as answered, so the result state
// goes on with the figures it holds instead of waiting for ever.
template <class M>
void AnswerWhenDropped(const std::shared_ptr<M>& message, int32_t phase) {
  // Only the final phase has something waiting on its reply. A dropped phase 1 or 2 report is left
  // alone, since marking it answered would end a wait that has not begun.
  if (message == nullptr || phase != 3) return;
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { GameFlowController::Instance().NoteReplyReceived(); });
}

// ---- the statistics families ----

struct StatsFamily {
  // The keys under which the statistics model adds up one kind of battle. The position in
  // resources matches the loot and pickup counters, so index 0 is resource 1.
  std::array<std::string_view, 3> resources;
  std::string_view units;
  std::string_view commanders;
};
// Shared by the campaign, lobby and board reports; the attack and clan-war reports use the family
// below.
constexpr StatsFamily kCampaignFamily{{"campaign_resource1", "campaign_resource2", "campaign_resource3"},
                                      "campaign_units",
                                      "campaign_commanders"};
constexpr StatsFamily kAttackFamily{{"attack_resource1", "attack_resource2", "attack_resource3"},
                                    "attack_units",
                                    "attack_commanders"};

// Asked before each addition to the statistics. The tallies are emptied whatever the answer, so
// what is taken while the statistics are not loaded still goes out in the report but is missing
// from the statistics.
bool Recording() { return BattleStatsModel::Instance().loaded; }

// ---- the shared steps ----

// Loot since the last report, resources 1 to 3.
std::array<int32_t, 3> TakeLoot(BattleRecord& record, const StatsFamily& family) {
  std::array<int32_t, 3> loot{};
  for (size_t n = 0; n < loot.size(); ++n) {
    // A reference, so that the reset below reaches the record itself. The index arithmetic relies
    // on the three since-report counters lying next to each other in the counter array.
    int32_t& counter = record.counters[BattleRecord::kLootSinceReport1 + n];
    loot[n] = counter;
    if (Recording()) BattleStatsModel::Instance().Add(family.resources[n], counter);
    // Zeroed once read, so the next report carries only newer loot. With 300 in the counter now
    // and 120 gained later, the two reports carry 300 and 120, not 300 and 420.
    counter = 0;
  }
  return loot;
}

// A deployment tally, handed over and emptied; the statistics hear of a
// non-empty one only.
// The report carries troop types as their numbers.
int32_t KeyNumber(int32_t key) { return key; }
// The overload for typed keys lets the one TakeTally template below serve maps keyed by TroopType
// as well as by plain number.
int32_t KeyNumber(TroopType key) { return TroopIndex(key); }

// With the tally {3: 10, 5: 4} the report receives both entries, the statistics gain 14 under the
// family's unit key, and the tally is left empty. The types are kept apart in the report and
// merged in the statistics.
template <class Key>
IntMap TakeTally(std::map<Key, int32_t>& tally, const StatsFamily& family) {
  IntMap copy;
  // Summed in 64 bits because several 32-bit counts together may exceed the range of one.
  int64_t sum = 0;
  for (const auto& [type, count] : tally) {
    copy.insert_or_assign(KeyNumber(type), count);
    sum += count;
  }
  if (Recording() && !tally.empty()) BattleStatsModel::Instance().Add(family.units, sum);
  tally.clear();
  return copy;
}

// The commander version: the statistics receive the number of ids, not their sum, so {4, 9} adds
// 2. The order of the ids and any repeats reach the report unchanged.
std::vector<int32_t> TakeTally(std::vector<int32_t>& ids, const StatsFamily& family) {
  std::vector<int32_t> copy = ids;
  if (Recording() && !ids.empty()) {
    BattleStatsModel::Instance().Add(family.commanders, static_cast<int64_t>(ids.size()));
  }
  // Cleared after both the copy and the statistics have read it; emptied any earlier, the
  // deployments would be lost to one of them.
  ids.clear();
  return copy;
}

// The pickup amounts since the last report (resources 1 to 3 and premium);
// the statistics count the first `counted` of them.
std::array<int32_t, 4> TakePickups(BattleRecord& record, const StatsFamily& family, size_t counted) {
  // All four amounts are handed over and reset, whatever the value of counted. With counted at 2,
  // resource 3 and premium still reach the caller but are left out of the statistics.
  std::array<int32_t, 4> amounts{};
  for (size_t n = 0; n < amounts.size(); ++n) {
    int32_t& counter = record.counters[BattleRecord::kPickedUp1 + n];
    amounts[n] = counter;
    // The test on n comes before the family lookup because the family names three resources while
    // there are four amounts, so counted must not exceed 3.
    if (n < counted && Recording()) BattleStatsModel::Instance().Add(family.resources[n], counter);
    counter = 0;
  }
  return amounts;
}

// Every report in this file turns its battle time into milliseconds through the campaign request's
// conversion, so the same elapsed time gives the same number in each of them.
int64_t ElapsedMillis(Fixed elapsed) { return CampaignBattlePhaseRequest::MillisOf(elapsed.ToFloat()); }

// The item records of the battle's collected item pickups; with the
// player's item store full none is reported and the player told once.
std::vector<KindTextRecord> FinalPickupRecords(const std::vector<int32_t>& pickupIds) {
  std::vector<KindTextRecord> records;
  bool full = false;
  for (int32_t id : pickupIds) {
    const PickupEntry* pickup = PickupRegistry::Instance().Find(id);
    // Ids the registry does not hold and pickups of other types are skipped without a trace in the
    // records; they do not set off the full-store message either.
    if (pickup == nullptr || pickup->type != PickupType::Item) continue;
    // The store is asked again for each item, but nothing in this loop adds to it. The flag
    // collects the outcome so that several refused items lead to a single message box after the
    // loop.
    if (EntryCountModel::Instance().IsFull()) {
      full = true;
      continue;
    }
    // The first value of the pickup is turned into its kind text; the other three are passed on as
    // they are, in their stored order.
    records.push_back({KindTextOf(pickup->values[0]), pickup->values[1], pickup->values[2], pickup->values[3]});
  }
  if (full) PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 149, 150);
  return records;
}

// Where a stage report (campaign or lobby) takes its tallies.
template <class M>
struct StageFields {
  // Loot and pickups go through functions because the campaign message holds each as one array
  // while the lobby message spreads it over separate fields. The deployment tallies have the same
  // type in both messages, so pointers to members are enough for them.
  void (*setLoot)(M&, const std::array<int32_t, 3>&);
  IntMap M::*units;
  std::vector<int32_t> M::*commanders;
  IntMap M::*squadUnits;
  std::vector<int32_t> M::*squadCommanders;
  void (*setPickups)(M&, const std::array<int32_t, 4>&);
};
using C = CampaignBattlePhaseRequest;
using L = LobbyBattleReportRequest;
// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// StageFields and be part of a constant.
constexpr StageFields<C> kCampaignFields{[](C& m, const std::array<int32_t, 3>& loot) { m.lootTaken = loot; },
                                         &C::unitsUsed,
                                         &C::commanderIds,
                                         &C::squadCounts,
                                         &C::squadIds,
                                         [](C& m, const std::array<int32_t, 4>& pickups) { m.pickedUp = pickups; }};
// Here countTableA and commanderIds receive the hand deployments, countTableB and otherIds those
// of the squads. The initializers follow the order of StageFields, so two fields of the same type
// swapped here would still compile and mix up the report.
constexpr StageFields<L> kLobbyFields{[](L& m, const std::array<int32_t, 3>& loot) {
                                        m.battleValue1 = loot[0];
                                        m.battleValue2 = loot[1];
                                        m.battleValue3 = loot[2];
                                      },
                                      &L::countTableA,
                                      &L::commanderIds,
                                      &L::countTableB,
                                      &L::otherIds,
                                      [](L& m, const std::array<int32_t, 4>& pickups) {
                                        m.battleCounter1 = pickups[0];
                                        m.battleCounter2 = pickups[1];
                                        m.battleCounter3 = pickups[2];
                                        m.battleCounter4 = pickups[3];
                                      }};

// The loot, the four deployment tallies and the pickups since the last
// report (the campaign family counts them), the battle time, and in the
// final report the collected items, the reply then awaited.
template <class M>
void FillStageTallies(GameFlowController& flow, BattleRecord& record, DeployBookkeeping& deploy,
                      const BattleTally& tally, M& m, const StageFields<M>& f, int32_t phase) {
  // Every take from here on empties its source, so this function may run once per report only; a
  // second run would fill the message with empty tallies.
  f.setLoot(m, TakeLoot(record, kCampaignFamily));
  m.*f.units = TakeTally(deploy.deployedSinceReport, kCampaignFamily);
  m.*f.commanders = TakeTally(deploy.commandersSinceReport, kCampaignFamily);
  m.*f.squadUnits = TakeTally(deploy.squadUnitsSinceReport, kCampaignFamily);
  m.*f.squadCommanders = TakeTally(deploy.squadCommandersSinceReport, kCampaignFamily);
  // Three of the four pickup amounts count towards the statistics; premium is carried in the
  // message alone.
  f.setPickups(m, TakePickups(record, kCampaignFamily, 3));
  // Emptied for every phase, so that the collected items travel in the final report and in no
  // earlier one.
  m.kindTexts.clear();
  m.battleMillis = ElapsedMillis(flow.GetTimers().countdownElapsed);
  if (phase == 3) {
    // The wait begins while the message is still being filled. Started after the send, it could
    // wipe out the mark of an answer or a drop that had already come in.
    flow.AwaitReply();
    m.kindTexts = FinalPickupRecords(tally.collectedPickupIds);
  }
}

// The result block of an attack's or a clan war's phase, in the order the
// statistics hear of it: the loot, the squads' and the hand deployments,
// the destroyed ids and the producers' loot, each handed over and emptied,
// then the pickups (counted for resources 1 and 2).
void FillResultBlock(BattleRecord& record, DeployBookkeeping& deploy, BattleTally& tally, BattleResultBlock& block) {
  // From here to the pickups each source is read and then emptied, so the block holds what
  // happened since the previous report. Attack and clan-war battles both go through this and count
  // in the attack family.
  block.lootTaken = TakeLoot(record, kAttackFamily);
  block.squadUnits = TakeTally(deploy.squadUnitsSinceReport, kAttackFamily);
  block.squadCommanders = TakeTally(deploy.squadCommandersSinceReport, kAttackFamily);
  block.unitsUsed = TakeTally(deploy.deployedSinceReport, kAttackFamily);
  block.commandersUsed = TakeTally(deploy.commandersSinceReport, kAttackFamily);
  block.destroyedIds = tally.destroyedKind11Ids;
  // The ids are copied just above, so the same destroyed building is not listed again by the next
  // report.
  tally.destroyedKind11Ids.clear();
  // Started from an empty map, so that it holds only the producers that gave loot since the last
  // report.
  block.producerLoot = IntMap();
  for (const auto& [building, amount] : tally.producerLootByBuilding) block.producerLoot.insert_or_assign(building, amount);
  tally.producerLootByBuilding.clear();
  // The third resource and premium are put in the block as well; the limit of 2 concerns the
  // statistics alone.
  block.pickedUp = TakePickups(record, kAttackFamily, 2);
}

// The campaign, lobby and board reports are off in builds that report
// nothing and while the battle data requests are skipped.
bool StageReportsOff() { return BuildConfig::SuppressItemReports || BuildConfig::NoNetwork; }

// ---- analytics ----

constexpr std::string_view kBattleCategory = "battle";
constexpr std::string_view kCampaignAction = "campaign";
constexpr std::string_view kStartLabel = "start";
constexpr std::string_view kWinLabel = "win";
constexpr std::string_view kLossLabel = "loss";
constexpr std::string_view kLevelKey = "level";
constexpr std::string_view kStarsKey = "stars";
constexpr std::string_view kOutcomeKey = "outcome";
constexpr std::string_view kDestructionKey = "destruction";
constexpr std::string_view kEndedByPlayerText = "ended_by_player";
constexpr std::string_view kDefeatText = "defeated";
constexpr std::string_view kLevelSeparator = "-";
constexpr std::string_view kCustomLevelPrefix = "stage_";
constexpr std::string_view kCustomPrefix = "campaign_";

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Used for battles that ended without a star, to tell a battle broken off by the player from one
// that was lost.
std::string_view OutcomeText(bool endedEarly) { return endedEarly ? kEndedByPlayerText : kDefeatText; }

// Any phase other than 1 is labelled by its result, so a phase 2 would already read as a win or a
// loss. The callers keep this right by tracking phases 1 and 3 alone.
std::string_view PhaseLabel(int32_t phase, int32_t stars) {
  if (phase == 1) return kStartLabel;
  return stars >= 1 ? kWinLabel : kLossLabel;
}

// Sends one battle moment as two events. Chapter 2, stage 5 won with 3 stars at 100 percent gives
// the level "2-5" in the design event and "stage_2-5" in the custom one, which is named
// "campaign_win"; both carry the stars, and the custom one lists the destruction too.
void TrackCampaignPhase(int32_t phase, int32_t stars, int32_t destruction, bool endedEarly, int32_t chapter,
                        int32_t stage) {
  const std::string level = std::to_string(chapter) + std::string(kLevelSeparator) + std::to_string(stage);
  const std::string prefixed = std::string(kCustomLevelPrefix) + level;
  const std::string_view label = PhaseLabel(phase, stars);
  Pairs design = {{std::string(kLevelKey), level}};
  Pairs custom = {{std::string(kLevelKey), prefixed}};
  if (phase == 3) {
    if (stars >= 1) {
      design.emplace_back(kStarsKey, std::to_string(stars));
      custom.emplace_back(kStarsKey, std::to_string(stars));
    } else {
      // A battle without a star carries the outcome text in place of a star count, so the two keys
      // do not appear together.
      design.emplace_back(kOutcomeKey, OutcomeText(endedEarly));
      custom.emplace_back(kOutcomeKey, OutcomeText(endedEarly));
    }
    custom.emplace_back(kDestructionKey, std::to_string(destruction));
  }
  // The start event always has the value 0. The final one passes the destruction as the event's
  // value, which is why the design pairs do not list it.
  AnalyticsBridge::TrackDesignEvent(kBattleCategory, kCampaignAction, label, phase == 1 ? 0 : destruction, design);
  AnalyticsBridge::TrackCustomEvent(std::string(kCustomPrefix) + std::string(label), custom);
}

constexpr std::string_view kAttackAction = "attack";
constexpr std::string_view kClanWarAction = "clan_war";
constexpr std::string_view kOpponentKey = "opponent";
constexpr std::string_view kDeploymentKey = "deployment";
constexpr std::string_view kCommandersKey = "commanders";
constexpr std::string_view kClanNameKey = "clan_name";
constexpr std::string_view kClanIdKey = "clan_id";
constexpr std::string_view kOpponentTextKey = "opponent_name";
constexpr std::string_view kOpponentValueKey = "opponent_level";
constexpr std::string_view kMatchKey = "match";
constexpr std::string_view kClanWarLossText = "lost";
constexpr std::string_view kPairSeparator = ":";
constexpr std::string_view kEntrySeparator = ",";
constexpr std::string_view kMatchSeparator = "-";

// "type:count," per entry, the last character cut.
std::string DeploymentText(const std::map<int32_t, int32_t>& deployed) {
  std::string text;
  for (const auto& [type, count] : deployed) {
    text += std::to_string(type) + std::string(kPairSeparator) + std::to_string(count) + std::string(kEntrySeparator);
  }
  // The map {1: 10, 4: 2} builds "1:10,4:2," and loses its last comma here. One character is cut,
  // so the entry separator must stay one character long; the test is needed because pop_back on an
  // empty string is undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string CommanderText(const std::vector<int32_t>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The separator goes before each id but the first, so nothing has to be cut at the end and an
    // empty list gives an empty text.
    if (i > 0) text += kEntrySeparator;
    text += std::to_string(ids[i]);
  }
  return text;
}

// The lower of the two clan ids, the separator and the higher.
std::string MatchText() {
  const int32_t own = ClanModel::Instance().GetClanId();
  const auto& opponent = ClanWarModel::Instance().GetOpponentSummary();
  // Without an opponent summary the other id counts as 0, so clan 70 alone gives "0-70".
  const int32_t other = opponent ? opponent->clanId : 0;
  // Ordering the ids makes the text the same from either side: clans 70 and 42 both arrive at
  // "42-70", so the events of the two clans can be matched.
  return std::to_string(std::min(own, other)) + std::string(kMatchSeparator) + std::to_string(std::max(own, other));
}

// Gives an empty id when no target profile is set, so the reports and events are still sent
// without one.
std::string TargetUserId() {
  const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
  return target != nullptr ? target->userId : std::string();
}

// ---- reply helpers ----

// A result's gains are booked first; then all four amounts become the
// server's when any differs from the wallet after them (equal amounts
// rewrite nothing).
void SyncWallet(const std::array<int32_t, 3>& gains, int32_t resource1, int32_t resource2, int32_t resource3,
                int32_t premium, bool logged) {
  // The gains must not have been added to the wallet by the caller, as this call books them. The
  // result is empty when the server's four amounts match the wallet afterwards.
  const auto correction = MainSceneController::ReconcileAfterGains(gains[0], gains[1], gains[2],
                                                                   {resource1, resource2, resource3, premium});
  // The logged flag decides about the log line alone; the correction itself has been made by now
  // in either case.
  if (correction && logged) {
    DebugLog::Info("wallet: server " + AmountsText(correction->server) + ", client " + AmountsText(correction->client));
  }
}

// Registers the entries a reply grants and notes their ids in the caller's list. An absent list
// means nothing was granted, and repeated calls append to the ids already there.
void AddGrantedEntries(const std::optional<std::vector<KindResultRecord>>& entries, std::vector<int32_t>& ids) {
  if (!entries) return;
  for (const KindResultRecord& e : *entries) {
    TimedEntryRegistry::Instance().AddEntry(e.kind, e.id, e.value1, e.value2, e.value3, e.extra1);
    ids.push_back(e.id);
  }
}

// The own commanders that took part in the battle, by their battle ids;
// a battle id without a record, and another player's commander, are passed
// over.
template <class Apply>
void ForEachBattleCommander(const std::vector<int32_t>& battleIds, Apply apply) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  for (int32_t battleId : battleIds) {
    for (auto& [id, record] : roster.records) {
      // The map is keyed by another id, so each record's battle id has to be compared. Empty slots
      // are tested first because the comparison reads through the pointer.
      if (!record || record->battleId != battleId) continue;
      if (!record->IsForeign()) apply(*record);
      // The search ends at the first record with this battle id, whether or not it was applied, so
      // a foreign commander's match does not lead on to a later record.
      break;
    }
  }
}

constexpr std::string_view kAttackLabel = "attack";
constexpr std::string_view kClanWarLabel = "clan_war";
constexpr std::string_view kCampaignLabel = "campaign";
constexpr std::array<std::string_view, 3> kResourceCategories = {"resource1", "resource2", "resource3"};

// Sends one event per resource with a positive amount, so zero and negative amounts leave no event
// behind.
void TrackResources(const std::array<int32_t, 3>& amounts, std::string_view label) {
  for (size_t n = 0; n < amounts.size(); ++n) {
    if (amounts[n] > 0) AnalyticsBridge::TrackEvent("battle_resource", label, kResourceCategories[n], amounts[n], "");
  }
}

// Adds through unsigned numbers because signed overflow is undefined in C++. 2147483647 plus 1
// becomes -2147483648 here instead of leaving the compiler free to assume it cannot happen.
int32_t WrappedSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

using Triple = std::array<int32_t, 3>;
// The counter positions for resources 1 to 3, listed one by one, so that SetCounters does not
// depend on them being neighbours. The two tables below work the same way for the bonus and for
// the result amounts.
constexpr std::array<size_t, 3> kTakenAt = {BattleRecord::kLootTaken1, BattleRecord::kLootTaken2,
                                            BattleRecord::kLootTaken3};
constexpr std::array<size_t, 3> kBonusAt = {BattleRecord::kBonusLoot1, BattleRecord::kBonusLoot2,
                                            BattleRecord::kBonusLoot3};
constexpr std::array<size_t, 3> kResultAt = {BattleRecord::kResultAmount1, BattleRecord::kResultAmount2,
                                             BattleRecord::kResultAmount3};

// Replaces the old values rather than adding to them, so a reply's figures take the place of what
// the battle had counted itself.
void SetCounters(BattleRecord& record, const std::array<size_t, 3>& at, const Triple& values) {
  for (size_t n = 0; n < at.size(); ++n) record.counters[at[n]] = values[n];
}

// Adds resource by resource with the wrapping sum, so an overflow in one resource leaves the
// others unaffected.
Triple Sums(const Triple& a, const Triple& b) {
  return {WrappedSum(a[0], b[0]), WrappedSum(a[1], b[1]), WrappedSum(a[2], b[2])};
}

}  // namespace

// ---- the campaign and lobby reports ----

bool GameFlowController::StageReportBlocked() const { return StageReportsOff() || skills_.firstTutorialBattle; }

// Finishes the tutorial step that asks for winning a certain stage. It acts only when a star is
// already earned, the tutorial is still running and the current step names exactly this chapter
// and stage, so calling it for each phase is harmless.
void GameFlowController::CompleteCampaignTutorialStep() const {
  if (GetStarCount() < 1) return;
  TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.IsDone()) return;
  const int32_t step = tutorial.GetStep();
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  if (tutorial.GetCompletionCondition(step) != kWinStageCondition) return;
  if (tutorial.GetConditionParamA(step) != campaign.currentChapter) return;
  if (tutorial.GetConditionParamB(step) != campaign.currentStage) return;
  tutorial.CompleteStep();
}

// Sends one campaign phase. When reports are blocked it returns before touching anything, so the
// tutorial step is not completed and the tallies keep growing.
void GameFlowController::CampaignPhase(int32_t phase) {
  if (StageReportBlocked()) return;
  CompleteCampaignTutorialStep();
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  // Read once, so that the message and the analytics event state the same number of stars.
  const int32_t stars = GetStarCount();
  auto message = CampaignReportCall::Send([&](CampaignBattlePhaseRequest& m) {
    m.locationId = campaign.currentChapter;
    m.missionId = campaign.currentStage;
    m.phase = phase;
    m.stars = stars;
    // The tallies are emptied while the message is filled. From here on the message holds the only
    // copy of them.
    FillStageTallies(*this, battleRecord, deploy_, tally_, m, kCampaignFields, phase);
  });
  AnswerWhenDropped(message, phase);
  // Phase 2 may occur many times in one battle, so only the start and the end become analytics
  // events.
  if (phase == 1 || phase == 3) {
    TrackCampaignPhase(phase, stars, battleRecord.counters[BattleRecord::kDestructionPercent], home_.endedEarly,
                       campaign.currentChapter, campaign.currentStage);
  }
}

// The lobby counterpart of CampaignPhase. It shares the blocking rule, the tutorial step and the
// stage tallies, but sends an outcome flag instead of stars and tracks no analytics event.
void GameFlowController::LobbyBattlePhase(int32_t phase) {
  if (StageReportBlocked()) return;
  CompleteCampaignTutorialStep();
  auto message = LobbyReportCall::Send([&](LobbyBattleReportRequest& m) {
    const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
    m.stageNumber = lobby.SelectedStage;
    m.phase = phase;
    m.outcomeFlag = lobbyBoard_.lobbyOutcome;
    FillStageTallies(*this, battleRecord, deploy_, tally_, m, kLobbyFields, phase);
    // Has to follow the tallies: it looks up values for the ids just placed in the message, and by
    // now the deployment list they came from is empty.
    m.commanderValues = lobby.GetCommanderValues(m.commanderIds);
  });
  AnswerWhenDropped(message, phase);
}

// Handles two separate statuses. With 2 the reply may grant commanders, which are unlocked and
// remembered; with 3 it settles the battle and ends the wait. Any other status changes nothing.
void GameFlowController::OnCampaignResultReply(CampaignBattlePhaseRequest& reply) {
  if (reply.resultStatus == 2 && reply.resultIds) {
    for (int32_t id : *reply.resultIds) {
      ProgressRecordManager::Instance().UnlockCommander(id);
      tally_.grantedCommanderIds.push_back(id);
    }
  }
  // Everything below belongs to the settled result, including the end of the wait, so a status 2
  // reply leaves the result state waiting.
  if (reply.resultStatus != 3) return;
  const Triple taken = {reply.resultValue1, reply.resultValue2, reply.resultValue3};
  const Triple bonus = {reply.rewardValue1, reply.rewardValue2, reply.rewardValue3};
  SetCounters(battleRecord, kTakenAt, taken);
  SetCounters(battleRecord, kBonusAt, bonus);
  // Only the bonus is booked as a gain, while the analytics below receive loot and bonus together.
  // With 500 taken and a bonus of 50, the wallet step books 50 and the event reports 550.
  SyncWallet(bonus, reply.serverWallet1, reply.serverWallet2, reply.serverWallet3, reply.serverWallet4, true);
  TrackResources(Sums(taken, bonus), kCampaignLabel);
  AddGrantedEntries(reply.kindResults, tally_.grantedEntryIds);
  CampaignProgressModel::Instance().SetStageValues(reply.extraAmount1, reply.extraAmount2, reply.extraAmount3);
  SetCounters(battleRecord, kResultAt, {reply.rewardValue4, reply.rewardValue5, reply.rewardValue6});
  // Set as the last step, so that whoever waits for this mark finds the counters, the wallet and
  // the granted ids already in place.
  report_.replyReceived = true;
}

// ---- the board battle report and its challenge ----

bool GameFlowController::ApplyBoardChallenge(int32_t code, int32_t phase, const std::map<int32_t, int32_t>& units,
                                             const std::vector<int32_t>& commanders, int32_t deployTotal,
                                             bool flag) {
  // Codes from 101 on stand for the same conditions as those 100 lower: 112 is judged as 12.
  // Exactly 100 is not reduced and falls out at the range test below.
  if (code > 100) code -= 100;
  // Codes outside 1 to 33, and 30, have no condition here, so the flag is handed back as it came.
  if (code < 1 || code > 33 || code == 30) return flag;
  // Codes 31 to 33 ask for something to be done once, so they start the battle as not met. The
  // other codes forbid something; their flag comes in from the caller and can only be lost.
  if (phase < 2 && code >= 31) flag = false;
  auto anyUnit = [&units](auto broken) {
    // The presence of a type in the tally is enough; its count plays no part.
    for (const auto& [type, count] : units) {
      if (broken(type)) return true;
    }
    return false;
  };
  auto anyCommander = [&commanders](auto broken) {
    for (int32_t id : commanders) {
      if (broken(id)) return true;
    }
    return false;
  };
  auto noType = [&](int32_t banned) { return !anyUnit([banned](int32_t type) { return type == banned; }); };
  auto noCommander = [&](int32_t banned) { return !anyCommander([banned](int32_t id) { return id == banned; }); };
  auto lane = [](int32_t type) { return UnitStatsModel::GetLaneOfType(TroopTypeOf(type)); };
  bool keeps = true;
  switch (code) {
    case 1:
    case 2:
    case 3:
      // The code doubles as the lane number: code 2 allows units of lane 2 alone and no commander
      // at all. A phase in which nothing was deployed passes.
      keeps = commanders.empty() && !anyUnit([&](int32_t type) { return lane(type) != code; });
      break;
    // Commanders only. A missing commander is held against the player in the final phase alone,
    // since one may still be deployed before that; this needs the total over the whole battle, not
    // just the ids since the last report.
    case 4: keeps = units.empty() && !(phase == 3 && deployTotal <= 0); break;
    case 5:
      keeps = !anyUnit([](int32_t type) { return IsHeavy(TroopTypeOf(type)); });
      break;
    // Codes 6 to 17 each forbid one troop type. The banned numbers follow no pattern in the codes,
    // so they cannot be computed from them.
    case 6: keeps = noType(15); break;
    case 7: keeps = commanders.empty(); break;
    case 8: keeps = noType(14); break;
    case 9: keeps = noType(13); break;
    case 10: keeps = noType(12); break;
    case 11: keeps = noType(16); break;
    case 12: keeps = noType(18); break;
    case 13: keeps = noType(10); break;
    case 14: keeps = noType(9); break;
    case 15: keeps = noType(8); break;
    case 16: keeps = noType(7); break;
    case 17: keeps = noType(6); break;
    case 18: keeps = !anyUnit([&](int32_t type) { return lane(type) == 1; }); break;
    // Codes 19 to 24 each forbid one commander id; the units are not looked at.
    case 19: keeps = noCommander(1); break;
    case 20: keeps = noCommander(6); break;
    case 21: keeps = noCommander(11); break;
    case 22: keeps = noCommander(12); break;
    case 23: keeps = noCommander(14); break;
    case 24: keeps = noCommander(15); break;
    // Codes 25 to 27 require each deployed commander to belong to one group. A phase without
    // commanders passes.
    case 25: keeps = !anyCommander([](int32_t id) { return !ProgressRecordManager::IsCommanderGroupA(id); }); break;
    case 26: keeps = !anyCommander([](int32_t id) { return !ProgressRecordManager::IsCommanderGroupB(id); }); break;
    case 27: keeps = !anyCommander([](int32_t id) { return !ProgressRecordManager::IsCommanderGroupC(id); }); break;
    case 28: keeps = !anyUnit([&](int32_t type) { return lane(type) == 2; }); break;
    case 29: keeps = !anyUnit([&](int32_t type) { return lane(type) == 3; }); break;
    case 31:
    case 32:
    case 33: {
      const ProgressRecordManager& roster = ProgressRecordManager::Instance();
      const bool met = anyCommander([&](int32_t id) {
        // Code 33 asks about an item of the commander and needs no battle record, so it is decided
        // before the record lookup that 31 and 32 depend on.
        if (code == 33) return ItemCollectionModel::Instance().HasReservedItem(id, 4);
        // A deployed commander without a record meets nothing.
        const auto record = roster.FindBattleRecordByCommander(id);
        if (!record) return false;
        return code == 31 ? record->level >= 5 : record->GetCounterB() >= 5;
      });
      // Once met, the condition stays met: a level 5 commander deployed in phase 1 still counts in
      // phase 3, although the later tallies no longer list it. The final return below works the
      // other way round, where a single broken phase loses the flag.
      return flag || met;
    }
    default: break;
  }
  return flag && keeps;
}

// Judges the board entry's challenge on the deployments since the last report, marks the entry and
// then sends the report. The order matters, because sending empties the very tallies the challenge
// is judged on.
void GameFlowController::BoardBattlePhase(int32_t phase) {
  if (StageReportsOff()) return;
  if (!deploy_.commandersSinceReport.empty()) {
    // Added up before the challenge is judged, so commanders deployed since the last report
    // already count in the total that code 4 checks in the final phase.
    lobbyBoard_.boardDeployTotal =
        WrappedSum(lobbyBoard_.boardDeployTotal, static_cast<int32_t>(deploy_.commandersSinceReport.size()));
  }
  const int32_t stars = GetStarCount();
  PlayerStateModel& board = PlayerStateModel::Instance();
  const int32_t entryId = board.battleEntryId;
  const int32_t code = board.GetEntryKind(entryId);
  // The flag goes in and comes back out, which carries the verdict from phase to phase while each
  // call sees only the newest deployments.
  lobbyBoard_.boardFlag = ApplyBoardChallenge(code, phase, deploy_.deployedSinceReport, deploy_.commandersSinceReport,
                                              lobbyBoard_.boardDeployTotal, lobbyBoard_.boardFlag);
  // A battle entry the board no longer holds gets no mark; the report goes
  // out all the same.
  BoardEntry* entry = board.FindEntry(entryId);
  if (lobbyBoard_.boardFlag) {
    if (entry != nullptr) entry->flag = true;
  } else if (stars > 2 && entry != nullptr) {
    // The mark is taken away only with three stars. With fewer stars and the challenge not kept, a
    // mark the entry already has stays as it is.
    entry->flag = false;
  }
  auto message = BoardReportCall::Send([&](BoardBattleReportRequest& m) {
    m.entryId = entryId;
    m.fullMarks = stars > 2 ? 1 : 0;
    // Sends the code as the entry holds it, so a code of 112 goes out as 112 even though it was
    // judged as 12. Zero says the challenge is not met.
    m.conditionCode = lobbyBoard_.boardFlag ? code : 0;
    m.phase = phase;
    m.battleCounts = TakeTally(deploy_.deployedSinceReport, kCampaignFamily);
    // Copied and cleared by hand instead of through TakeTally, so the board's commanders do not
    // enter the statistics, while its units do.
    m.battleIds = deploy_.commandersSinceReport;
    deploy_.commandersSinceReport.clear();
    // Cleared while the message is being filled, so that the answer to this report, or its drop,
    // is what sets it again.
    if (phase == 3) report_.replyReceived = false;
  });
  AnswerWhenDropped(message, phase);
}

// ---- the attack and clan-war reports ----

int32_t GameFlowController::AttackPoints(int32_t perBuilding, int32_t multiplier, int32_t destroyed,
                                         int32_t percent) {
  // In 64 bits (an overflow wraps there, never in 32), truncated toward zero;
  // the counter it adds to keeps its 32 bits.
  const auto product = static_cast<int64_t>(static_cast<uint64_t>(perBuilding) *
                                            (static_cast<uint64_t>(multiplier) * static_cast<uint64_t>(destroyed)) *
                                            static_cast<uint64_t>(percent));
  // With 5 points per building, multiplier 2, 3 buildings and 150 percent the product is 4500 and
  // the result 45. The division is done on the signed number, so -150 gives -1. The result then
  // keeps its low 32 bits.
  return static_cast<int32_t>(static_cast<uint64_t>(product / 100));
}

// Counts the buildings of the battle's bonus type that have no health left. A type below 1 means
// none is set and gives 0.
int32_t GameFlowController::CountDestroyedTargets() {
  const int32_t type = BattleSettings::BonusStructureType;
  if (type < 1) return 0;
  int32_t count = 0;
  for (Building* building : BaseView::Instance().GetBuildingsOfType(type)) {
    // A building without a battle entity has no health to ask for and is not counted as destroyed.
    CombatEntity* entity = building != nullptr ? building->GetBattleEntity() : nullptr;
    if (entity != nullptr && Fixed::LessOrEqualFloat(entity->GetHealth(), 0.0f)) ++count;
  }
  return count;
}

// Sends the design and the custom event for the start or end of an attack or a clan-war attack.
// The two events receive different details in a clan war, so a pair added to one does not appear
// in the other by itself.
void GameFlowController::TrackAttackPhase(int32_t phase, int32_t stars, bool clanWar) const {
  const std::string opponent = TargetUserId();
  const int32_t destruction = battleRecord.counters[BattleRecord::kDestructionPercent];
  const std::string_view label = PhaseLabel(phase, stars);
  Pairs design = {{std::string(kOpponentKey), opponent}};
  Pairs custom = {{std::string(kOpponentKey), opponent}};
  if (clanWar) {
    // The target may be missing; its name is then sent empty and its level as 0.
    const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
    const std::string match = MatchText();
    design.emplace_back(kClanNameKey, ClanModel::Instance().ownClan.name);
    design.emplace_back(kOpponentTextKey, target != nullptr ? target->nickname : std::string());
    design.emplace_back(kMatchKey, match);
    custom.emplace_back(kClanIdKey, std::to_string(ClanModel::Instance().GetClanId()));
    custom.emplace_back(kOpponentValueKey, std::to_string(target != nullptr ? target->level : 0));
    custom.emplace_back(kMatchKey, match);
  }
  if (phase == 3) {
    // Read from deployedByType and the entity id list, not from the since-report tallies: the
    // report has been filled before this runs and has emptied those.
    design.emplace_back(kDeploymentKey, DeploymentText(deploy_.deployedByType));
    design.emplace_back(kCommandersKey, CommanderText(deploy_.deployedCommanderEntityIds));
    if (stars >= 1) {
      design.emplace_back(kStarsKey, std::to_string(stars));
    } else {
      design.emplace_back(kOutcomeKey, OutcomeText(home_.endedEarly));
    }
    if (clanWar) {
      // The custom event uses a single key for both endings, with the star count after a win and
      // the loss text otherwise, whereas the design event changes the key.
      custom.emplace_back(kStarsKey, stars >= 1 ? std::to_string(stars) : std::string(kClanWarLossText));
      custom.emplace_back(kDestructionKey, std::to_string(destruction));
    }
  }
  const std::string_view action = clanWar ? kClanWarAction : kAttackAction;
  // As in the campaign, the start carries 0 and the end the destruction percentage. The custom
  // event's name joins action and label, as in "attack_win" or "clan_war_start".
  AnalyticsBridge::TrackDesignEvent(kBattleCategory, action, label, phase == 1 ? 0 : destruction, design);
  AnalyticsBridge::TrackCustomEvent(std::string(action) + "_" + std::string(label), custom);
}

// Sends one phase of an attack on a player. A challenge battle returns at once, before the home
// prompt is set and before any tally is taken.
void GameFlowController::PlayerBattlePhase(int32_t phase) {
  if (opponent_.isChallenge) return;
  home_.homePromptPending = true;
  const int32_t stars = GetStarCount();
  auto message = AttackReportCall::Send([&](PlayerBattlePhaseRequest& m) {
    m.battleId = opponent_.battleId;
    m.opponentUserId = TargetUserId();
    m.battleKind = battleRecord.isFriendly ? 2 : 1;
    m.relatedBattleId = battleRecord.isFriendly ? opponent_.friendEntryId : 0;
    // Comes after the friendly test and overrides it: until the statistics say the player has won,
    // the kind is 3 even for a friendly battle. The related battle id is not changed by this.
    if (!BattleStatsModel::Instance().hasWon) m.battleKind = 3;
    m.phase = phase;
    m.stars = stars;
    m.resultPercent = battleRecord.counters[BattleRecord::kDestructionPercent];
    FillResultBlock(battleRecord, deploy_, tally_, m.result);
    // A reference to the live counter. It is read for the message and again for the points and
    // zeroed only then, so a destroyed building earns its points in exactly one report.
    int32_t& destroyed = battleRecord.counters[BattleRecord::kBuildingsDestroyed];
    m.buildingsDestroyed = destroyed;
    const int32_t perBuilding = BuildingPointsTable::GetPointsForLevel(PlayerDataLoader::Instance().targetMainLevel);
    const int32_t points = AttackPoints(perBuilding, GetPointsMultiplier(), destroyed,
                                        battleRecord.counters2[BattleRecord::kPointsPercent]);
    int32_t& total = battleRecord.counters[BattleRecord::kFourthAmount];
    // Added to the amounts from earlier phases: reports worth 45 and 30 points leave 75 in the
    // counter.
    total = WrappedSum(total, points);
    destroyed = 0;
    // The state is copied into the message before the bookkeeping is told that the drop was
    // reported, so the message shows it as it was up to this report.
    m.flowCounter = deploy_.squadDropState;
    deploy_.NoteDropReported();
    m.phaseCount = 0;
    // The lost units are held back until the final report, so their number covers the whole
    // battle. The list is emptied once counted.
    if (phase == 3 && !tally_.lostUnitCodes.empty()) {
      m.phaseCount = static_cast<int32_t>(tally_.lostUnitCodes.size());
      tally_.lostUnitCodes.clear();
    }
    m.kindTexts.clear();
    m.battleMillis = ElapsedMillis(timers_.countdownElapsed);
    m.destroyedCount = 0;
    if (phase == 3) {
      m.destroyedCount = CountDestroyedTargets();
      // Together with AnswerWhenDropped below this frames the wait: cleared here, set again by a
      // status 3 reply or by a dropped report.
      report_.replyReceived = false;
      m.kindTexts = FinalPickupRecords(tally_.collectedPickupIds);
    }
    m.placements.clear();
    // Unlike the tallies, these records are not emptied here, so each phase sends the full list as
    // it stands and not merely what was added since the last report.
    for (const PlacedUnitRecord& fallen : UnitPlacementModel::Instance().visitedRecords) {
      m.placements.push_back({fallen.unitType, fallen.battleId, fallen.x, fallen.y});
    }
    m.clientVersion = BattleCommandLog::GetClientVersion();
  });
  // An accepted reply applies the same marks at the start of OnPlayerBattleReport, so both ways a
  // reply can end keep the capped points check and the result bonus.
  ServerApi::ApplyWhenRefused(*message, &TakeAttackReplyMarks);
  AnswerWhenDropped(message, phase);
  if (phase == 1 || phase == 3) TrackAttackPhase(phase, stars, false);
}

// Sends one phase of a clan-war attack. It shares the result block with the player attack but adds
// no points, and it neither checks for a challenge nor sets the home prompt.
void GameFlowController::ClanWarPhase(int32_t phase) {
  const int32_t stars = GetStarCount();
  auto message = ClanWarReportCall::Send([&](ClanWarAttackResultRequest& m) {
    m.battleId = opponent_.battleId;
    m.targetUserId = TargetUserId();
    m.phase = phase;
    m.stars = stars;
    m.resultPercent = battleRecord.counters[BattleRecord::kDestructionPercent];
    // The pickups are counted, not carried.
    FillResultBlock(battleRecord, deploy_, tally_, m.result);
    // Clan-war battles earn no points.
    battleRecord.counters[BattleRecord::kBuildingsDestroyed] = 0;
    // The number of lost units goes into the final report alone; unlike in the player attack, the
    // list itself is not cleared.
    m.phaseCount = phase == 3 ? static_cast<int32_t>(tally_.lostUnitCodes.size()) : 0;
    // The drop counts as reported here too, although this message does not carry the drop state.
    deploy_.NoteDropReported();
    m.battleMillis = ElapsedMillis(timers_.countdownElapsed);
    m.clientVersion = BattleCommandLog::GetClientVersion();
  });
  // The clan war's result waits on the attack start's reply, which cleared
  // replyReceived; a dropped final report must not leave it waiting.
  AnswerWhenDropped(message, phase);
  if (phase == 1 || phase == 3) TrackAttackPhase(phase, stars, true);
}

// ---- the replies ----

int32_t GameFlowController::BoardRefusalText(int32_t status) {
  // Text 3245 is not used; -8 repeats -3's.
  static constexpr std::array<int32_t, 8> kTexts = {3241, 3242, 3243, 3244, 3246, 3247, 3248, 3243};
  // The bounds protect the table lookup below. Returning 0 tells the caller that the status is no
  // refusal.
  if (status < -8 || status > -1) return 0;
  // Status -1 takes the first entry, 3241, and -5 the fifth, 3246, so the order of the table is
  // the order of the status codes.
  return kTexts[static_cast<size_t>(-status - 1)];
}

// A refused report, in any phase, shows its reason and leads home when the box is closed.
// Otherwise only the final phase's reply carries results to store.
void GameFlowController::OnBoardBattleReport(BoardBattleReportRequest& reply) {
  if (const int32_t text = BoardRefusalText(reply.status); text != 0) {
    const LocalizedStringTable& texts = LocalizedStringTable::Instance();
    PopupManager::Instance().ShowMessageBox(
        MessageBoxStyle::OneButton, texts.GetText(3221), texts.GetText(text),
        [](const UiEvent&) { GameFlowController::Instance().OnBoardReportRefusedClosed(); });
    // Leaves without marking the reply as received, so a refused report does not let the result
    // state go on; the way out is the message box.
    return;
  }
  if (reply.phase != 3) return;
  auto& counters = battleRecord.counters;
  counters[BattleRecord::kResultAmount1] = reply.amount1;
  counters[BattleRecord::kResultAmount2] = reply.amount2;
  counters[BattleRecord::kResultAmount3] = reply.amount3;
  counters[BattleRecord::kFourthAmount] = reply.amount4;
  const int32_t gain = reply.commanderValue;
  // Every own commander that took part receives the same gain, as the reply holds a single value
  // and not one per commander.
  ForEachBattleCommander(deploy_.deployedCommanderEntityIds, [gain](ProgressRecord& r) { r.battleGainB = gain; });
  // The player data is asked for anew instead of being corrected through SyncWallet, as this
  // handler books no gains itself.
  PlayerData::RequestData();
  report_.replyReceived = true;
}

// Runs when the player closes the refusal box. The scene may be gone by then, in which case
// nothing is done.
void GameFlowController::OnBoardReportRefusedClosed() {
  // The way home (ReturnHome) joins with the state machine.
  if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->BeginReturnHome();
}

// Settles a lobby battle on a status 3 reply. The steps match the campaign's, but commanders are
// granted within this same status and the reply's fields feed different counters.
void GameFlowController::OnLobbyBattleReport(LobbyBattleReportRequest& reply) {
  if (reply.resultStatus != 3) return;
  auto& counters = battleRecord.counters;
  counters[BattleRecord::kResultAmount1] = reply.rewardValue1;
  counters[BattleRecord::kResultAmount2] = reply.rewardValue2;
  counters[BattleRecord::kResultAmount3] = reply.rewardValue3;
  counters[BattleRecord::kLootTaken1] = reply.extraAmount1;
  counters[BattleRecord::kLootTaken2] = reply.extraAmount2;
  counters[BattleRecord::kLootTaken3] = reply.extraAmount3;
  // The amounts just stored as loot taken are also the ones booked to the wallet, unlike in the
  // campaign, where the bonus is booked. A correction is not logged here.
  SyncWallet({reply.extraAmount1, reply.extraAmount2, reply.extraAmount3}, reply.wallet1, reply.wallet2, reply.wallet3,
             reply.walletPremium, false);
  AddGrantedEntries(reply.kindResults, tally_.grantedEntryIds);
  if (reply.resultIds) {
    for (int32_t id : *reply.resultIds) {
      ProgressRecordManager::Instance().UnlockCommander(id);
      // Besides being unlocked, the commander is noted in the tally, which keeps track of what
      // this battle granted.
      tally_.grantedCommanderIds.push_back(id);
    }
  }
  CampaignProgressModel::Instance().SetStageValues(reply.resultValue1, reply.resultValue2, reply.resultValue3);
  // Reward values 1 to 3 went into the result amounts above; 4 to 6 go into the first three result
  // counters, which SetResultCounters fills after a player attack.
  counters[BattleRecord::kResultCounters[0]] = reply.rewardValue4;
  counters[BattleRecord::kResultCounters[1]] = reply.rewardValue5;
  counters[BattleRecord::kResultCounters[2]] = reply.rewardValue6;
  report_.replyReceived = true;
}

namespace {

// The levels a phase reply's battle entry records: each unit used at the
// player's level of its type; a commander at its roster level (0 when the
// roster does not hold it); a squad id at the own squad's first commander's
// level when it is that commander, else 1.
void RecordEntryLevels(PlayerBattleData& entry) {
  for (const auto& [id, count] : entry.unitsUsed) {
    // The level is looked up by type and does not depend on how many were used. An entry already
    // present for the type is overwritten.
    entry.unitLevels.insert_or_assign(id, UnitLevelIndex::Instance().GetLevel(TroopTypeOf(id)));
  }
  for (int32_t id : entry.commanderIds) {
    const std::shared_ptr<ProgressRecord> record = ProgressRecordManager::Instance().FindRecord(id);
    // The level 0 marks a commander missing from the roster; skipping it would leave an id in the
    // entry without any level.
    entry.commanderLevels.insert_or_assign(id, record != nullptr ? record->level : 0);
  }
  const SquadCommander* first = SquadSet::Instance().GetFirstOwnCommander();
  for (int32_t id : entry.squadIds) {
    // If the first own squad commander is id 7 at level 12, a squad id 7 records 12 and a squad id
    // 9 records 1. Without a first commander all of them record 1.
    entry.squadLevels.insert_or_assign(id, first != nullptr && first->commanderId == id ? first->level : 1);
  }
}

}  // namespace

// Settles a player attack. Marks, entry levels and capped points are taken from any accepted
// reply; the rest needs status 3. The counters are written before the wallet and analytics steps,
// and the end of the wait comes after all of them.
void GameFlowController::OnPlayerBattleReport(PlayerBattlePhaseRequest& reply) {
  // Must come before SetCappedPoints below: it compares the reply's points with the stored ones,
  // and after the store they would be equal and the statistics would not be asked for again.
  TakeAttackReplyMarks(reply);
  // The levels are written into the reply's own entry, ahead of the RecordBattle call further
  // down, so the battle list receives them with the battle.
  if (reply.battleEntry) RecordEntryLevels(*reply.battleEntry);
  PlayerData::SetCappedPoints(reply.cappedPoints);
  if (reply.resultStatus != 3) return;
  auto& counters = battleRecord.counters;
  // Rewards are group A, loot group B, bonus group C.
  const Triple rewards = {reply.amountsA1, reply.amountsA2, reply.amountsA3};
  const Triple loot = {reply.amountsB1, reply.amountsB2, reply.amountsB3};
  const Triple bonus = {reply.amountsC1, reply.amountsC2, reply.amountsC3};
  SetCounters(battleRecord, kResultAt, rewards);
  SetCounters(battleRecord, kTakenAt, loot);
  SetCounters(battleRecord, kBonusAt, bonus);
  const std::array<int32_t, 5> values = {reply.resultValueA, reply.resultValueB, reply.entryValue, reply.singleValue,
                                         reply.groupValue1};
  // Each value goes to the position listed in kResultValues, so the order in which the five are
  // gathered above has to match that list.
  for (size_t i = 0; i < values.size(); ++i) counters[BattleRecord::kResultValues[i]] = values[i];
  // Loot and bonus are what the wallet is credited with; the rewards are stored in the counters
  // but not booked. Loot 300 with a bonus of 50 books 350.
  const Triple credited = Sums(loot, bonus);
  SyncWallet(credited, reply.wallet1, reply.wallet2, reply.wallet3, reply.walletPremium, true);
  // Two figures arrive: subValue2 is the change shown for this battle, subValue1 becomes the
  // player's rank points outright and is not added to them.
  counters[BattleRecord::kPointsChange] = reply.subValue2;
  PlayerData::SetRankPoints(reply.subValue1);
  // A loss of points or no change sends no event.
  if (counters[BattleRecord::kPointsChange] > 0) {
    AnalyticsBridge::TrackEvent("battle_points", kAttackLabel, "points", counters[BattleRecord::kPointsChange], "");
  }
  TrackResources(Sums(rewards, loot), kAttackLabel);
  if (battleRecord.eventValue > 0) {
    AnalyticsBridge::TrackEvent("battle_event", kAttackLabel, "event", battleRecord.eventValue, "");
  }
  AddGrantedEntries(reply.kindResults, tally_.grantedEntryIds);
  if (reply.battleEntry) {
    // Copied out of the entry, so these three values can be read from the controller without
    // searching the battle list.
    skills_.historyResultValue1 = reply.battleEntry->resultValue1;
    skills_.historyResultValue2 = reply.battleEntry->resultValue2;
    skills_.historyResultValue3 = reply.battleEntry->resultValue3;
    FriendBattleList::Instance().RecordBattle(*reply.battleEntry);
  }
  if (reply.valuesByCommander) {
    const IntMap& gains = *reply.valuesByCommander;
    ForEachBattleCommander(deploy_.deployedCommanderEntityIds, [&gains](ProgressRecord& r) {
      // The reply is keyed by commander id, while the deployment list holds battle ids, so the
      // lookup goes through the record. A commander the reply does not mention keeps its earlier
      // value.
      if (const int32_t* gain = gains.find(r.commanderId)) r.battleGainA = *gain;
    });
  }
  if (reply.valuesByIdB) {
    const IntMap& gains = *reply.valuesByIdB;
    ForEachBattleCommander(deploy_.deployedCommanderEntityIds, [&gains](ProgressRecord& r) {
      if (const int32_t* gain = gains.find(r.commanderId)) r.battleGainB = *gain;
    });
  }
  const std::array<int32_t, 5> resultCounters = {reply.groupValue2, reply.groupValue3, reply.groupValue4,
                                                 reply.groupValue5, reply.groupValue6};
  SetResultCounters(resultCounters);
  report_.replyReceived = true;
  ServerApi::RequestBoardValue(0);
}

// Spreads the five figures over two arrays: those named by kResultCounters go into counters, the
// fifth into counters2. kResultCounters must not list more positions than there are values, as its
// size drives the loop.
void GameFlowController::SetResultCounters(const std::array<int32_t, 5>& values) {
  for (size_t i = 0; i < BattleRecord::kResultCounters.size(); ++i) {
    battleRecord.counters[BattleRecord::kResultCounters[i]] = values[i];
  }
  battleRecord.counters2[BattleRecord::kResultFigure] = values[4];
}

// Has no status to check: any reply handled here ends the wait, and the battle is added to the
// list when the reply brings one.
void GameFlowController::OnMarkedBattleReport(MarkedBattleResultRequest& reply) {
  if (reply.battleEntry) FriendBattleList::Instance().RecordBattle(*reply.battleEntry);
  report_.replyReceived = true;
}

// Settles a clan-war attack. The capped points are taken from every reply handled here, the
// results from a status 3 reply alone.
void GameFlowController::OnClanWarBattleReport(ClanWarAttackResultRequest& reply) {
  PlayerData::SetCappedPoints(reply.cappedPoints);
  if (reply.resultStatus != 3) return;
  auto& counters = battleRecord.counters;
  // The reply's loot goes into the result amounts. The loot-taken counters are left as the battle
  // filled them, because the wallet step below books from those.
  counters[BattleRecord::kResultAmount1] = reply.lootAmount1;
  counters[BattleRecord::kResultAmount2] = reply.lootAmount2;
  counters[BattleRecord::kResultAmount3] = reply.lootAmount3;
  // The loot the battle itself left in the record.
  SyncWallet({counters[BattleRecord::kLootTaken1], counters[BattleRecord::kLootTaken2],
              counters[BattleRecord::kLootTaken3]},
             reply.wallet1, reply.wallet2, reply.wallet3, reply.walletPremium, true);
  // The events report the server's loot amounts, which need not equal the loot booked to the
  // wallet just above.
  TrackResources({reply.lootAmount1, reply.lootAmount2, reply.lootAmount3}, kClanWarLabel);
  if (reply.battleEntry) FriendBattleList::Instance().RecordBattle(*reply.battleEntry);
  // Set last, as in the other handlers, so the result state starts from complete figures.
  report_.replyReceived = true;
}

}  // namespace game
