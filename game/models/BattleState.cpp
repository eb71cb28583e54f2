/*
 * Keeps the wave battle mode's lobby values, pays out tapped drops and clears the mode's state.
 * The lobby reply enters through ApplyFeatureState; from then on ConsumeEntry and UpdateEntries
 * work on the same entry count and regeneration start. CollectDrop moves a pickup's value to the
 * wallet or into battlePoints, which SpendBattlePoints draws from. ResetFeatureState,
 * ClearRunState and ClearStage each clear a different part, and a new login runs all three. The
 * battle screen may be absent, so it is tested before use.
 */
#include "game/models/BattleState.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/models/ModelRequests.h"
#include "game/models/BaseLink.h"
#include "game/models/BuildingLevels.h"
#include "game/models/BattleScreenLink.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/units/BattleUnit.h"
#include "game/models/PickupRegistry.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/models/ServiceLink.h"
#include "game/models/FlowLink.h"

namespace game {

namespace {

// Before the tutorial is done the mode opens only past this step.
constexpr int32_t kUnlockTutorialStep = 3001;

// Looks the constants up on each call, so the defaults give way as soon as the registry has the
// real ones.
const GameConstants& Constants() {
  static const GameConstants defaults;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? *constants : defaults;
}

}  // namespace

void BattleState::RequestDailyReset() { RequestEntryPrice(); }

int32_t BattleState::GetMaxEntries() { return Constants().BattleStateRegenMaximum; }
int32_t BattleState::GetEntryRegenSeconds() { return Constants().BattleStateRegenPeriodSeconds; }
int32_t BattleState::GetUnlockLevel() { return Constants().BattleStateMainLevel; }
int32_t BattleState::GetCheckpointDamageLimit() { return Constants().BattleStateCounterLimit; }

void BattleState::RequestFeatureState() { BaseLink::Get().RequestBattleValues(); }

void BattleState::ApplyFeatureState(int32_t entryCount, int32_t best, int32_t checkpoint, int32_t value,
                                    int64_t regenStart) {
  entries = entryCount;
  bestStage = best;
  checkpointStage = checkpoint;
  featureValue = value;
  entryRegenStart = regenStart;
  // The tier of the last threshold row the checkpoint stage reaches.
  tier = GameDataRegistry::Instance().GetBattleStepValue(checkpointStage);
}

void BattleState::RequestEntryPrice() { ModelRequests::Get().RequestExtraBattlePrice(); }

// The full-stock test has to come before the subtraction. With an entry already missing, the
// running period keeps its start, so the time waited so far is not lost.
void BattleState::ConsumeEntry() {
  // A regeneration period begins only when a full stock is broken.
  if (entries == GetMaxEntries()) entryRegenStart = GameClock::NowSeconds();
  entries = std::max(entries - 1, 0);
}

// Regenerated entries are credited only when this is called. With a period of 600, a start of 1000
// and the time at 2500, two periods are credited, the start moves to 2200 and 300 seconds remain.
// Moving by whole periods keeps the part already waited. At the maximum the count stops but the
// start still moves on.
int32_t BattleState::UpdateEntries() {
  const int64_t now = GameClock::NowSeconds();
  const int64_t period = GetEntryRegenSeconds();
  if (now >= entryRegenStart + period && period != 0) {
    const int64_t periods = (now - entryRegenStart) / period;
    entryRegenStart += periods * period;
    // In 64 bits: a clock long stale must not wrap the count before the cap.
    entries = static_cast<int32_t>(std::min<int64_t>(int64_t{entries} + periods, GetMaxEntries()));
  }
  return static_cast<int32_t>(period) - GameClock::SecondsSince(entryRegenStart * 1000);
}

void BattleState::ReportStageAchievements() {
  if (!achievementCheckPending) return;
  std::array<int32_t, kStageAchievementRows.size()> targets{};
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (size_t n = 0; n < targets.size(); ++n) {
    const auto row = registry.GetAchievementRow(kStageAchievementRows[n]);
    targets[n] = row ? row->targetCount : 0;
  }
  // Cleared before the search, so a call that finds no target reached also uses up the one report.
  achievementCheckPending = false;
  // The highest kind reached, then every kind up to it from the lowest.
  size_t reached = targets.size();
  // Counts down with the test before the decrement, so the unsigned index stops at 0 without
  // wrapping. If the targets began 5, 10, 20 and the rest were higher, a best stage of 12 would
  // stop at index 1, and kinds 10 and 11 would be reported.
  for (size_t n = targets.size(); n-- > 0;) {
    if (bestStage >= targets[n]) {
      reached = n;
      break;
    }
  }
  if (reached == targets.size()) return;
  for (size_t n = 0; n <= reached; ++n) {
    ServiceLink::Get().ReportEvent(kFirstStageAchievementKind + static_cast<int32_t>(n), 0, targets[n]);
  }
}

std::string BattleState::GetLoadoutRemainingText() const {
  const int64_t left = int64_t{loadoutEndTime} - GameClock::NowSeconds();
  // The end second itself already counts as expired.
  if (left <= 0) return std::string(kLoadoutExpiredText);
  return DurationFormatter::Format(static_cast<int32_t>(left));
}

void BattleState::ResetFeatureState() {
  tier = 0;
  entries = 0;
  entryRegenStart = 0;
  checkpointStage = 0;
  bestStage = 0;
  featureStateReceived = false;
  entryPriceReceived = false;
  runStartReceived = false;
  stageDataReceived = false;
  resultReceived = false;
  resultAmounts[0] = resultAmounts[1] = resultAmounts[2] = 0;
  battlePoints = 0;
  timedRun.reset();
  waveStartTimes.clear();
  waveSchedule.clear();
  garrisonUnits.clear();
  restorePending = false;
  dropTimer = Fixed::Zero;
  waveClock = Fixed::Zero;
  doubleDrops = 0;
  wavesStarted = 0;
  enemiesLeft = 0;
}

void BattleState::CollectDrop(int32_t dropId, bool replayed) {
  // A finger on a replay's drop collects nothing: its record does.
  if (replayed != replayingStage) return;
  PickupEntry* pickup = PickupRegistry::Instance().Find(dropId);
  // A drop pays once: a second tap finds it collected.
  if (pickup == nullptr || pickup->state == PickupEntry::kStateCollected) return;
  // Recorded only past the collected test, so a second tap on the same drop adds no record.
  BattleCommandLog::Instance().RecordDropCollected(dropId);
  const PickupType type = pickup->type;
  const int32_t amount = pickup->values[0];
  BattleScreenLink* screen = BattleScreenLink::Made();
  if (PickupEntry::IsCurrency(type)) {
    // What a replayed tap paid was paid when the battle was fought.
    if (!replayed && PickupRegistry::Grant(*pickup)) {
      if (screen != nullptr) {
        screen->RefreshResourceBar();
        if (type == PickupType::Premium) screen->ShowBattleControls();
      }
      // The list is picked by the type's code less one, so the currency types must keep codes 1 to
      // 4 in the order of these lists.
      std::vector<int32_t>* lists[] = {&collectedAmounts1, &collectedAmounts2, &collectedAmounts3, &collectedAmounts4};
      lists[Code(type) - 1]->push_back(amount);
    }
    // Shown in a replay too, and also when the grant was refused; only the wallet and the lists
    // depend on those.
    BaseLink::Get().ShowFloatingText(PickupEntry::CurrencyTextKind(type), std::to_string(amount),
                                     pickup->object.Get(), 0.0f);
  } else if (type == PickupType::Item) {
    BaseLink::Get().ShowFloatingText(9, "", pickup->object.Get(), 0.0f);
  } else if (type == PickupType::BattlePoints) {
    const auto row = GameDataRegistry::Instance().GetBattleRow(stage);
    const int32_t points = row ? row->DropPoints() : 0;
    // A drop whose object is already gone still pays, without its text.
    if (pickup->object) BaseLink::Get().ShowFloatingText(13, std::to_string(points), pickup->object.Get(), 0.0f);
    // Added in a replay as well, because the points belong to the run and not to the wallet. With
    // a maximum of 100, 95 points and a drop of 10 give 100, and the surplus is lost.
    battlePoints += points;
    battlePoints = std::min(battlePoints, GetPointsMaximum());
    if (screen != nullptr) {
      screen->RefreshPoints();
      screen->PlayPointsGainEffect();
    }
  }
  pickup->state = PickupEntry::kStateCollected;
  BattleItemRegistry::Take(dropId);
  // A recorded tap takes the drop off the map, as the finger did.
  if (replayed && pickup->object) engine::Object::Destroy(pickup->object.Get());
  // Let go last, since the texts and the destruction above still need the object.
  pickup->object.Reset();
}

int32_t BattleState::GetPointsMaximum() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->BattleCountLimit : kDefaultPointsMaximum;
}

// A main building exactly at the unlock level is enough, but the tutorial step must be past 3001:
// step 3001 itself stays locked and 3002 opens the mode.
bool BattleState::IsLevelFeatureUnlocked() {
  const FlowLink& tutorial = FlowLink::Get();
  return BuildingLevels::Instance().GetValue(1) >= GetUnlockLevel() &&
         (tutorial.IsTutorialDone() || tutorial.TutorialStep() > kUnlockTutorialStep);
}

}  // namespace game

namespace game {

// A cost above the balance changes nothing and the caller is not told, so it has to compare with
// GetPoints first. With 30 points, a cost of 30 leaves 0 and a cost of 40 leaves 30.
void BattleState::SpendBattlePoints(int32_t points) {
  if (battlePoints - points < 0) return;
  battlePoints -= points;
  if (BattleScreenLink* screen = BattleScreenLink::Made()) screen->RefreshPoints();
}

void BattleState::ClearRunState() {
  // Written directly, so no phase entry action runs; from here IsInBattle is false.
  phase = 0;
  damageByBuilding.clear();
  stageStartDamageByBuilding.clear();
  destroyedHealth = Fixed::Zero;
  stageStartDamage = Fixed::Zero;
  destructionPercent = 0;
  squadDeployStarted = false;
  squadDeployRepeating = false;
  squadDeployTimer = 0.0f;
  // The points stay listed and only their progress is cleared. With started false again, a
  // building can begin its deployment anew in the next run.
  for (auto& [id, point] : deployPoints) {
    point.timer = Fixed::Zero;
    point.started = false;
    point.active = false;
  }
  for (auto& [id, preset] : presetDeploys) {
    preset.timer = Fixed::Zero;
    preset.active = false;
  }
  commanderFirst = true;
  runStartReceived = false;
  stageDataReceived = false;
  resultReceived = false;
  destroyedIdsOfType69.clear();
  destroyedBuildingIds.clear();
  buildingHealthSnapshot.clear();
  commanderPostRecords.clear();
  pendingCommanderSpawns.clear();
  pendingUnitSpawns.clear();
  battleAmounts = {};
  restorePending = false;
}

// The wave clock, the drop timer and the counts of waves started and enemies left are not touched
// here; ResetFeatureState clears them, so a full reset needs both.
void BattleState::ClearStage() {
  waveSchedule.clear();
  waveStartTimes.clear();
  enemiesTotal = 0;
  stage = 0;
  reportTimer = Fixed::Zero;
  dropCounter = 0;
  doubleDrops = 0;
  focusedStage = 0;
  spawnCursorX = 0.0f;
  spawnCursorZ = 0.0f;
  cursorDirX = true;
  cursorDirZ = true;
  firstEnemy.Reset();
}

// Must be called while the phase is not 0; outside a run the unit keeps the side it had.
void BattleState::TakeForPlayer(BattleUnit& unit) {
  if (IsInBattle()) unit.playerSide = true;
}

}  // namespace game
