#include "game/flow/GameFlowController.h"

#include "engine/object/GameObject.h"

#include <memory>

#include "engine/media/ParticleSystem.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/base/Building.h"
#include "game/base/CampaignProgressModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/SquadSet.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/DropRegistry.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/TutorialDialogService.h"
#include "game/data/EnvironmentPreset.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/BattleStatsModel.h"
#include "game/flow/FriendBattleList.h"
#include "game/models/FriendListService.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/BoardBattleReportRequest.h"
#include "game/net/messages/ClanWarAttackResultRequest.h"
#include "game/net/messages/ClanWarAttackStartRequest.h"
#include "game/net/messages/LobbyBattleReportRequest.h"
#include "game/net/messages/OpponentSearchRequest.h"
#include "game/net/messages/PlayerBattleRequests.h"
#include "game/scene/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

GameFlowController& GameFlowController::Instance() { return InstanceOf<GameFlowController>(); }

void GameFlowController::StartMode(int32_t newMode) {
  isChallenge = false;
  mode = newMode;
  if (IsRecordedBattleMode(mode)) {
    GameDataRegistry::Instance().PreloadBattleTables();
    battleRecord = BattleRecord();
  }
  if (mode == 1) {
    state = firstTutorialBattle ? 2 : 3;
  } else if (mode == 6 || mode == 8) {
    state = 3;
  }
  SyncBattleModeFlag();
}

void GameFlowController::StartPlayerBattle(const std::string& opponentId, int32_t value1, int32_t value2,
                                           int32_t value3) {
  mode = kModeAttack;
  battleRecord.isFriendly = false;
  isChallenge = true;
  challengeValue1 = value1;
  challengeValue2 = value2;
  challengeValue3 = value3;
  SetOpponentAndSearch(opponentId);
}

void GameFlowController::SetOpponentAndSearch(const std::string& opponentId) {
  battleRecord.opponentId = opponentId;
  if (state != kStateOpponentSearch) {
    previousState = state;
    state = kStateOpponentSearch;
  }
  SyncBattleModeFlag();
}

void GameFlowController::Reset() {
  battleRecord = BattleRecord();
  isChallenge = false;
  challengeValue1 = challengeValue2 = challengeValue3 = -1;
  dailyRun.reset();
  replyReceived = true;
  opponentFound = false;
  battleId = 0;
  statsValue = 0;
  mode = kModeNone;
  state = kStateIdle;
  previousState = kStateIdle;
  recordedTimeLimit = 210;
  battleTimeLimit = 0;
  opponentMarker = 0;
  environmentKind = environmentVariant = environmentIndex = 1;
  endedEarly = false;
  tutorialDialogShown = false;
  friendEntryId = 0;
  grantedEntryIds.clear();
  grantedCommanderIds.clear();
  deployedBattleIds.clear();
  deployedCommanderIds.clear();
  skillUseCounts.clear();
  battleReference = 0;
  lobbyBattleKind = 0;
  historyValueA = historyValueB = historyValueC = 0;
  reportBlocked = false;
  commanderSkillUsed = false;
  eventEnd1 = eventEnd2 = eventEnd3 = 0;
  collectedPickupIds.clear();
  battleModifierId = 1;
  firstTutorialBattle = false;
  lobbySpaceInUse = 0;
  lobbySpaceCapacity = 0;
  deployedUnits.clear();
  resultDelayActive = false;
  ownBaseBattleEnded = false;
}

bool GameFlowController::IsRecordedBattleMode(int32_t gameMode) { return UnitSlotTable::BattleFlagForMode(gameMode) != 0; }

void GameFlowController::SyncBattleModeFlag() const {
  UnitSlotTable::Instance().SetBattleFlag(UnitSlotTable::BattleFlagForMode(mode));
}

bool GameFlowController::HasTroops() {
  if (UnitStatsModel::Instance().GetArmySize() > 0) return true;
  if (!ProgressRecordManager::Instance().GetAvailableRecords().empty()) return true;
  const SquadSet& squads = SquadSet::Instance();
  return squads.CountOwnUnits() + squads.CountOwnCommanders() > 0;
}

void GameFlowController::OnUnitDeployed(int32_t type, engine::GameObject* object) {
  deployedUnits.emplace_back(type, object);
}

void GameFlowController::OnCommanderDeployed(int32_t battleId, engine::GameObject* object) {
  if (object == nullptr) return;
  deployedBattleIds.push_back(battleId);
  const auto* unit = object->GetComponent<BattleUnit>();
  if (unit != nullptr && unit->GetCategory() == kCategoryCommander && !unit->notCounted) {
    deployedCommanderIds.push_back(unit->commanderId);
  }
}

void GameFlowController::RequestOpponent() {
  replyReceived = false;
  opponentFound = false;
  auto message = ServerApi::Send<OpponentSearchRequest>(
      searchSlot_, &OnSearchReply, {}, [this](OpponentSearchRequest& m) {
        m.targetUserId = battleRecord.opponentId;
        // The later rule wins.
        m.searchKind = 1;
        if (battleRecord.isMarked) m.searchKind = 2;
        if (!BattleStatsModel::Instance().hasWon) m.searchKind = 3;
        if (isChallenge) m.searchKind = 4;
      });
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { GameFlowController::Instance().replyReceived = true; });
}

void GameFlowController::OnSearchReply(OpponentSearchRequest& search) { Instance().OnOpponentFound(search); }

namespace {

// The reply's resources 1, 2 and premium, one at a time, each difference
// logged; resource 3 is the battle's to settle.
void SyncWalletPartly(int32_t resource1, int32_t resource2, int32_t premium) {
  ResourceBundle& wallet = MainSceneController::GetWallet();
  if (wallet.GetResource1() != resource1) {
    DebugLog::Info("wallet resource 1: server " + std::to_string(resource1) + ", client " +
                   std::to_string(wallet.GetResource1()));
    wallet.SetResource1(resource1);
  }
  if (wallet.GetResource2() != resource2) {
    DebugLog::Info("wallet resource 2: server " + std::to_string(resource2) + ", client " +
                   std::to_string(wallet.GetResource2()));
    wallet.SetResource2(resource2);
  }
  if (wallet.GetPremium() != premium) {
    DebugLog::Info("wallet premium: server " + std::to_string(premium) + ", client " +
                   std::to_string(wallet.GetPremium()));
    wallet.SetPremium(premium);
  }
}

// All four amounts become the server's when any differs; equal amounts
// rewrite nothing.
void SyncWallet(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium, bool logged) {
  ResourceBundle& wallet = MainSceneController::GetWallet();
  if (wallet.GetResource1() == resource1 && wallet.GetResource2() == resource2 &&
      wallet.GetResource3() == resource3 && wallet.GetPremium() == premium) {
    return;
  }
  if (logged) {
    DebugLog::Info("wallet: server " + std::to_string(resource1) + "/" + std::to_string(resource2) + "/" +
                   std::to_string(resource3) + "/" + std::to_string(premium) + ", client " +
                   std::to_string(wallet.GetResource1()) + "/" + std::to_string(wallet.GetResource2()) + "/" +
                   std::to_string(wallet.GetResource3()) + "/" + std::to_string(wallet.GetPremium()));
  }
  wallet.SetAll(resource1, resource2, resource3, premium);
}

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
      if (!record || record->battleId != battleId) continue;
      if (!record->IsForeign()) apply(*record);
      break;
    }
  }
}

constexpr std::string_view kAttackLabel = "attack";
constexpr std::string_view kClanWarLabel = "clan_war";
constexpr std::array<std::string_view, 3> kResourceCategories = {"resource1", "resource2", "resource3"};

void TrackResources(const std::array<int32_t, 3>& amounts, std::string_view label) {
  for (size_t n = 0; n < amounts.size(); ++n) {
    if (amounts[n] > 0) AnalyticsBridge::TrackEvent("battle_resource", label, kResourceCategories[n], amounts[n], "");
  }
}

}  // namespace

// Opponent data both searches share.
template <class Reply>
static void StoreOpponent(GameFlowController& flow, const Reply& reply) {
  flow.battleId = reply.battleId;
  PlayerSummary profile;
  profile.userId = reply.opponentUserId;
  profile.nickname = reply.opponentName;
  profile.avatar = reply.opponentAvatar;
  profile.noteText = reply.opponentNote;
  profile.level = reply.opponentLevel;
  profile.clanName = reply.opponentClanName;
  profile.clanBadge = reply.opponentClanBadge;
  profile.inClan = !reply.opponentClanName.empty();
  FriendListService::Instance().selectedPlayer = std::move(profile);
  flow.recordedTimeLimit = reply.flowValue;
  flow.battleTimeLimit = reply.flowValue;
  auto& counters = flow.battleRecord.counters;
  counters[BattleRecord::kLootAvailable1] = reply.recordValue1;
  counters[BattleRecord::kLootAvailable2] = reply.recordValue2;
  counters[BattleRecord::kLootAvailable3] = reply.recordValue3;
  counters[BattleRecord::kHudPoints1] = reply.recordValue4;
  counters[BattleRecord::kHudPoints2] = reply.recordValue5;
}

void GameFlowController::OnOpponentFound(OpponentSearchRequest& search) {
  opponentFound = search.found;
  if (!opponentFound) {
    replyReceived = true;
    return;
  }
  StoreOpponent(*this, search);
  opponentMarker = search.opponentValue;
  environmentKind = search.opponentType;
  environmentVariant = search.opponentVariant;
  environmentIndex = EnvironmentPreset::IndexFor(environmentKind, environmentVariant);
  // A friendly battle never touches the wallet.
  if (!battleRecord.isFriendly) SyncWalletPartly(search.wallet1, search.wallet2, search.walletPremium);
  replyReceived = true;
}

void GameFlowController::OnClanWarOpponentFound(ClanWarAttackStartRequest& reply) {
  opponentFound = reply.found;
  if (!opponentFound) {
    PopupManager::Instance().ShowMessageBox(1, LocalizedStringTable::Instance().GetText(4517), ChosenOpponentText(4678),
                                            [](const UiEvent&) { GameFlowController::Instance().EndBattleEarly(); });
    replyReceived = true;
    return;
  }
  StoreOpponent(*this, reply);
  environmentIndex = EnvironmentPreset::IndexFor(environmentKind, environmentVariant);
  SyncWalletPartly(reply.wallet1, reply.wallet2, reply.walletPremium);
  PlayerDataLoader::ApplyStockRecords(reply.stockRecords);
  replyReceived = true;
}

std::string GameFlowController::ChosenOpponentText(int32_t textId) {
  std::string text = LocalizedStringTable::Instance().GetText(textId);
  const PlayerSummary* chosen = FriendListService::Instance().GetTargetProfile();
  const std::string nickname = chosen != nullptr ? chosen->nickname : std::string();
  if (const size_t at = text.find(kNamePlaceholder); at != std::string::npos) {
    text.replace(at, kNamePlaceholder.size(), nickname);
  }
  return text;
}

void GameFlowController::StartClanWarBattle() {
  StartMode(kModeClanWar);
  // The target, not the preset opponent the mode start stored.
  const PlayerSummary* chosen = FriendListService::Instance().GetTargetProfile();
  SetOpponentId(chosen != nullptr ? chosen->userId : std::string());
  if (state != kStateBattleLoading) {
    previousState = state;
    state = kStateBattleLoading;
  }
}

void GameFlowController::EndBattleEarly() {
  endedEarly = true;
  // The battle's end (OnBattleFinished) joins with the state machine.
}

void GameFlowController::HideTutorialDialog() {
  if (!BuildConfig::switches[77] && !BuildConfig::switches[79]) return;
  if (!tutorialDialogShown) return;
  TutorialDialogService::Instance().Hide();
  tutorialDialogShown = false;
}

void GameFlowController::StopNamedEffects() {
  engine::GameObject* root = engine::GameObject::Find(std::string(kNamedEffectObject));
  if (root == nullptr) return;
  for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
  }
}

int32_t GameFlowController::MarkEffectsStop(const std::vector<Building*>* buildings) {
  if (buildings == nullptr) return 0;
  for (Building* building : *buildings) {
    if (building != nullptr && building->alive()) building->RequestStopVisuals();
  }
  return static_cast<int32_t>(buildings->size());
}

int32_t GameFlowController::MarkHidden(const std::vector<Building*>* buildings) {
  if (buildings == nullptr) return 0;
  for (Building* building : *buildings) {
    if (building != nullptr && building->alive()) building->RequestHideView();
  }
  return static_cast<int32_t>(buildings->size());
}

// ---- battle report replies ----

int32_t GameFlowController::BoardRefusalText(int32_t status) {
  // Text 3245 is not used; -8 repeats -3's.
  static constexpr std::array<int32_t, 8> kTexts = {3241, 3242, 3243, 3244, 3246, 3247, 3248, 3243};
  if (status < -8 || status > -1) return 0;
  return kTexts[static_cast<size_t>(-status - 1)];
}

void GameFlowController::OnBoardBattleReport(BoardBattleReportRequest& reply) {
  if (const int32_t text = BoardRefusalText(reply.status); text != 0) {
    const LocalizedStringTable& texts = LocalizedStringTable::Instance();
    PopupManager::Instance().ShowMessageBox(1, texts.GetText(3221), texts.GetText(text), [](const UiEvent&) {
      GameFlowController::Instance().OnBoardReportRefusedClosed();
    });
    return;
  }
  if (reply.phase != 3) return;
  auto& counters = battleRecord.counters;
  counters[BattleRecord::kResultAmount1] = reply.amount1;
  counters[BattleRecord::kResultAmount2] = reply.amount2;
  counters[BattleRecord::kResultAmount3] = reply.amount3;
  counters[BattleRecord::kFourthAmount] = reply.amount4;
  const int32_t gain = reply.commanderValue;
  ForEachBattleCommander(deployedBattleIds, [gain](ProgressRecord& r) { r.battleGainB = gain; });
  PlayerData::RequestData();
  replyReceived = true;
}

void GameFlowController::OnBoardReportRefusedClosed() {
  // The way home (ReturnHome) joins with the state machine.
  if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->BeginReturnHome();
}

void GameFlowController::OnLobbyBattleReport(LobbyBattleReportRequest& reply) {
  if (reply.resultStatus != 3) return;
  auto& counters = battleRecord.counters;
  counters[BattleRecord::kResultAmount1] = reply.rewardValue1;
  counters[BattleRecord::kResultAmount2] = reply.rewardValue2;
  counters[BattleRecord::kResultAmount3] = reply.rewardValue3;
  counters[BattleRecord::kLootTaken1] = reply.extraAmount1;
  counters[BattleRecord::kLootTaken2] = reply.extraAmount2;
  counters[BattleRecord::kLootTaken3] = reply.extraAmount3;
  MainSceneController::AddResources(reply.extraAmount1, reply.extraAmount2, reply.extraAmount3);
  SyncWallet(reply.wallet1, reply.wallet2, reply.wallet3, reply.walletPremium, false);
  AddGrantedEntries(reply.kindResults, grantedEntryIds);
  if (reply.resultIds) {
    for (int32_t id : *reply.resultIds) {
      ProgressRecordManager::Instance().UnlockCommander(id);
      grantedCommanderIds.push_back(id);
    }
  }
  CampaignProgressModel::Instance().SetStageValues(reply.resultValue1, reply.resultValue2, reply.resultValue3);
  counters[BattleRecord::kResultCounters[0]] = reply.rewardValue4;
  counters[BattleRecord::kResultCounters[1]] = reply.rewardValue5;
  counters[BattleRecord::kResultCounters[2]] = reply.rewardValue6;
  replyReceived = true;
}

void GameFlowController::OnPlayerBattleReport(PlayerBattlePhaseRequest& reply) {
  PlayerData::SetCappedPoints(reply.cappedPoints);
  if (reply.resultStatus != 3) return;
  auto& counters = battleRecord.counters;
  // Rewards are group A, loot group B, bonus group C.
  const std::array<int32_t, 3> rewards = {reply.amountsA1, reply.amountsA2, reply.amountsA3};
  const std::array<int32_t, 3> loot = {reply.amountsB1, reply.amountsB2, reply.amountsB3};
  const std::array<int32_t, 3> bonus = {reply.amountsC1, reply.amountsC2, reply.amountsC3};
  counters[BattleRecord::kResultAmount1] = rewards[0];
  counters[BattleRecord::kResultAmount2] = rewards[1];
  counters[BattleRecord::kResultAmount3] = rewards[2];
  counters[BattleRecord::kLootTaken1] = loot[0];
  counters[BattleRecord::kLootTaken2] = loot[1];
  counters[BattleRecord::kLootTaken3] = loot[2];
  counters[BattleRecord::kBonusLoot1] = bonus[0];
  counters[BattleRecord::kBonusLoot2] = bonus[1];
  counters[BattleRecord::kBonusLoot3] = bonus[2];
  const std::array<int32_t, 5> values = {reply.resultValueA, reply.resultValueB, reply.entryValue, reply.singleValue,
                                         reply.groupValue1};
  for (size_t i = 0; i < values.size(); ++i) counters[BattleRecord::kResultValues[i]] = values[i];
  auto sum = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  };
  MainSceneController::AddResources(sum(loot[0], bonus[0]), sum(loot[1], bonus[1]), sum(loot[2], bonus[2]));
  SyncWallet(reply.wallet1, reply.wallet2, reply.wallet3, reply.walletPremium, true);
  counters[BattleRecord::kPointsChange] = reply.subValue2;
  if (counters[BattleRecord::kPointsChange] > 0) {
    AnalyticsBridge::TrackEvent("battle_points", kAttackLabel, "points", counters[BattleRecord::kPointsChange], "");
  }
  TrackResources({sum(rewards[0], loot[0]), sum(rewards[1], loot[1]), sum(rewards[2], loot[2])}, kAttackLabel);
  if (battleRecord.eventValue > 0) {
    AnalyticsBridge::TrackEvent("battle_event", kAttackLabel, "event", battleRecord.eventValue, "");
  }
  AddGrantedEntries(reply.kindResults, grantedEntryIds);
  if (reply.battleEntry) {
    historyValueA = reply.battleEntry->resultValue1;
    historyValueB = reply.battleEntry->resultValue2;
    historyValueC = reply.battleEntry->resultValue3;
    FriendBattleList::Instance().RecordBattle(*reply.battleEntry);
  }
  if (reply.valuesByCommander) {
    const IntMap& gains = *reply.valuesByCommander;
    ForEachBattleCommander(deployedBattleIds, [&gains](ProgressRecord& r) {
      if (const int32_t* gain = gains.find(r.commanderId)) r.battleGainA = *gain;
    });
  }
  if (reply.valuesByIdB) {
    const IntMap& gains = *reply.valuesByIdB;
    ForEachBattleCommander(deployedBattleIds, [&gains](ProgressRecord& r) {
      if (const int32_t* gain = gains.find(r.commanderId)) r.battleGainB = *gain;
    });
  }
  const std::array<int32_t, 5> resultCounters = {reply.groupValue2, reply.groupValue3, reply.groupValue4,
                                                 reply.groupValue5, reply.groupValue6};
  SetResultCounters(resultCounters);
  replyReceived = true;
  ServerApi::RequestBoardValue(0);
}

void GameFlowController::SetResultCounters(const std::array<int32_t, 5>& values) {
  for (size_t i = 0; i < BattleRecord::kResultCounters.size(); ++i) {
    battleRecord.counters[BattleRecord::kResultCounters[i]] = values[i];
  }
  battleRecord.counters2[BattleRecord::kResultFigure] = values[4];
}

void GameFlowController::OnMarkedBattleReport(MarkedBattleResultRequest& reply) {
  if (reply.battleEntry) FriendBattleList::Instance().RecordBattle(*reply.battleEntry);
  replyReceived = true;
}

void GameFlowController::OnClanWarBattleReport(ClanWarAttackResultRequest& reply) {
  PlayerData::SetCappedPoints(reply.cappedPoints);
  if (reply.resultStatus != 3) return;
  auto& counters = battleRecord.counters;
  counters[BattleRecord::kResultAmount1] = reply.lootAmount1;
  counters[BattleRecord::kResultAmount2] = reply.lootAmount2;
  counters[BattleRecord::kResultAmount3] = reply.lootAmount3;
  // The loot the battle itself left in the record.
  MainSceneController::AddResources(counters[BattleRecord::kLootTaken1], counters[BattleRecord::kLootTaken2],
                                    counters[BattleRecord::kLootTaken3]);
  SyncWallet(reply.wallet1, reply.wallet2, reply.wallet3, reply.walletPremium, true);
  TrackResources({reply.lootAmount1, reply.lootAmount2, reply.lootAmount3}, kClanWarLabel);
  if (reply.battleEntry) FriendBattleList::Instance().RecordBattle(*reply.battleEntry);
  replyReceived = true;
}

namespace {

// Counters wrap as the original's 32-bit sums did.
void AddWrapped(int32_t& counter, int32_t amount) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

}  // namespace

DropRecord* GameFlowController::CollectDrop(int32_t dropId) {
  DropRecord* drop = DropRegistry::Instance().Find(dropId);
  if (drop == nullptr) return nullptr;
  if (DropRegistry::GrantCurrency(*drop)) {
    AddWrapped(battleRecord.counters[BattleRecord::kPickedUp1 + static_cast<size_t>(drop->kind - 1)], drop->amount);
  } else if (drop->kind >= 5 && drop->kind <= 8) {
    // Text kind 9 for an empty drop, 8 for a pickup the battle counts.
    WorldLabelManager::ShowFloatingTextAt(drop->kind == 5 ? 9 : 8, "", drop->object.Get(), 0.0f);
    collectedPickupIds.push_back(dropId);
  }
  drop->state = DropRecord::kStateCollected;
  drop->object.Reset();
  return drop;
}

}  // namespace game

namespace game {

// The battle's damage, loot, score and loss tallies are not kept yet: these
// handlers are subscribed already and take nothing from the event so far.
void GameFlowController::OnBuildingDamaged(CombatEntity& /*entity*/) {}
void GameFlowController::OnBuildingDestroyed(CombatEntity& /*entity*/) {}
void GameFlowController::OnGarrisonFired(CombatEntity& /*entity*/) {}
void GameFlowController::OnDropBuildingFired(CombatEntity& /*entity*/) {}
void GameFlowController::OnUnitLost(CombatEntity& /*entity*/) {}
void GameFlowController::OnUnitTargetChanged(CombatEntity& /*entity*/) {}

}  // namespace game
