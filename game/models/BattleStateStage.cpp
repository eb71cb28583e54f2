// The fight of a wave-defence stage: the paced deployments, the report of
// collected amounts, the timed drops, the enemy's waves on the wave clock
// and the tests that end the stage.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/math/Convert.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/models/ModelRequests.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/presentation/CameraMover.h"
#include "game/json/JsonData.h"
#include "game/models/BattleScreenLink.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/DebugLog.h"
#include "game/models/PickupRegistry.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/ReplyReader.h"

namespace game {

namespace {

// What a stage can hold: the battle table may come in a downloaded bundle,
// and its counts are refused past these before anything is spawned.
constexpr int32_t kMaxGroupUnits = 500;
constexpr int32_t kMaxStageUnits = 2000;
// The stage's army and commander lists are read within this budget.
constexpr size_t kMaxStageGroupValues = 16384;
constexpr size_t kMaxStageGroupBytes = 256 * 1024;

// Built from raw units, so the interval is exactly three on the battle clock, with no rounding
// from a float.
constexpr Fixed kReportInterval = Fixed::FromRaw(3 * Fixed::kOneRaw);

// A whole number of the group object, as a number or as the decimal text
// the battle table writes; the fallback when absent or not an integer. A
// reader of its own per key: a failed read stops a reader.
int32_t IntOf(const JsonObject& object, std::string_view key, int32_t fallback) {
  int32_t value = fallback;
  ReplyReader().Int(object, key, value, KeyUse::Optional);
  return value;
}

}  // namespace

// Runs the phases around the fight. The fight phase falls to the default case here, because
// StepFight drives it. In a replay the phase steps do not run at all, and the only work is to
// release a held world.
void BattleState::Tick() {
  if (replayingStage) {
    // The hold is cleared together with the world's stopped flag. StepStage returns at once while
    // that flag is set, so a replay makes no progress in its stage until this release.
    if (replayHeld) {
      replayHeld = false;
      BattleWorld::Instance().stopped = false;
    }
    return;
  }
  switch (phase) {
    case kLoadingPhase:
      StepLoading();
      break;
    case kWonPhase:
      StepWon();
      break;
    case kLostPhase:
      StepLost();
      break;
    case kLeavingPhase:
      StepLeaving();
      break;
    default:
      break;
  }
}

// Settles when the fight begins before stepping it. A replay enters the fight phase from the
// recorded tick, while a recorded battle notes its own tick on the first step in that phase.
void BattleState::StepFight() {
  const BattleCommandLog& log = BattleCommandLog::Instance();
  if (replayingStage) {
    // The replay's fight begins at the tick the recorded one began at.
    if (!replayFightBegun && phase != kFightPhase && replayStart && replayStart->fightTick >= 0 &&
        log.ReplayFrame - 1 >= replayStart->fightTick) {
      // With a recorded fightTick of 120, this happens once ReplayFrame reaches 121. A negative
      // fightTick means no start was recorded, and the replay is then not moved into the fight
      // here.
      phase = kFightPhase;
    }
    // Once set, this stops the test above from forcing the fight phase again after StepStage has
    // moved on to the won or lost phase.
    if (phase == kFightPhase) replayFightBegun = true;
  } else if (phase == kFightPhase && recordedStart && recordedStart->fightTick < 0 && log.IsRecording()) {
    // Written once: the guard needs a negative fightTick, so later steps of the same fight cannot
    // move the recorded start.
    recordedStart->fightTick = log.GetTick();
  }
  if (phase == kFightPhase) StepStage(BattleClock::GetDeltaTime());
}

// One step of the fight. The order matters: the wave clock advances before the waves are tested,
// and the end of the stage is judged after deployments, drops and new waves have had their turn.
void BattleState::StepStage(Fixed delta) {
  // A stopped world freezes the timers as well as the units, so no report, drop or wave falls due
  // during the stop.
  if (BattleWorld::Instance().stopped) return;
  StepDeployments(delta.ToFloat());
  reportTimer = reportTimer + delta;
  if (reportTimer > kReportInterval) {
    // The timer restarts from zero, not from what is left over, so the reports are a little more
    // than the interval apart.
    reportTimer = Fixed::Zero;
    FlushCollectedAmounts();
  }
  dropTimer = dropTimer - delta;
  // ResetStageValues sets the timer to zero, so the first running step already places drops.
  // Without a battle row the timer is not restarted and the row is looked up again on the next
  // step.
  if (dropTimer <= Fixed::Zero) {
    if (const auto row = GameDataRegistry::Instance().GetBattleRow(stage)) PlaceTimedDrops(*row);
  }
  waveClock = waveClock + delta;
  StepWaves();
  // Victory is tested first: if both sides are defeated in the same step, the stage is won.
  if (AreEnemiesDefeated()) {
    SetPhase(kWonPhase);
  } else if (AreDefendersDefeated()) {
    SetPhase(kLostPhase);
  }
}

// Finds the square that the player is looking at, in map coordinates. The centre is where a ray
// through the middle of the screen meets the ground, and the half size comes from the height of
// the camera, so zooming out spreads the drops wider.
void BattleState::GetDropArea(int32_t& cx, int32_t& cz, int32_t& halfSize) {
  // Without a camera, a ground under it or a camera mover (a scene still
  // being built) the drops fall anywhere on the map.
  cx = kMapWidth / 2;
  cz = kMapHeight / 2;
  // Half the side is a whole map length, so the square reaches past every edge. PlaceTimedDrops
  // cuts it back to the playable area.
  halfSize = std::max(kMapWidth, kMapHeight);
  const engine::Camera* camera = SceneRefs::mainCamera.Get();
  if (camera == nullptr) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(
      static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f));
  engine::RaycastHit hit;
  // When the ray misses the ground, the centre stays at the middle of the map, but the half size
  // below can still come from the camera.
  if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity,
                               SceneRefs::LayerMask(SceneRefs::kGroundLayer))) {
    // The hit is in world space and drops are placed in map cells, so it is converted into the
    // battle root's space. Without a root the world point is used as it is.
    engine::Vector3 local = hit.point;
    if (const engine::GameObject* root = SceneRefs::battleRoot.Get())
      local = root->transform()->InverseTransformPoint(local);
    cx = engine::SaturateToInt32(std::trunc(local.x));
    cz = engine::SaturateToInt32(std::trunc(local.z));
  }
  const CameraMover* mover = SceneRefs::InputCameraMover();
  if (mover == nullptr) return;
  // The height of the view: the mover's camera, which rises above the rig
  // (on the ground) to zoom; the rig's own when it has no camera.
  const engine::Transform* eye = mover->camera ? mover->camera.Get() : mover->transform();
  // A camera at height 30.7 gives a half size of 30, a square 60 cells wide before it is cut to
  // the map.
  halfSize = engine::SaturateToInt32(std::trunc(eye->position().y));
}

// Gives the square for one placement. A live battle records each square it uses and a replay takes
// one back per placement, so this must be called exactly once for each round of drops in both.
void BattleState::TakeStageDropArea(int32_t& cx, int32_t& cz, int32_t& halfSize) {
  if (replayingStage) {
    // A replay's square is the one its battle's camera gave at this
    // placement, never the replay camera's.
    if (BattleCommandLog::Instance().TakeReplayDropArea(cx, cz, halfSize)) return;
    // A file an earlier client saved kept one square for the whole stage.
    if (replayStart && replayStart->dropAreaTaken) {
      cx = replayStart->dropCentreX;
      cz = replayStart->dropCentreZ;
      halfSize = replayStart->dropHalfSize;
      return;
    }
    // With no square recorded, a replay uses the whole map, as a live battle does without a
    // camera.
    cx = kMapWidth / 2;
    cz = kMapHeight / 2;
    halfSize = std::max(kMapWidth, kMapHeight);
    return;
  }
  GetDropArea(cx, cz, halfSize);
  // The square is recorded as measured, before it is cut to the map, so a replay goes through the
  // same clamping in PlaceTimedDrops.
  BattleCommandLog::Instance().RecordDropArea(cx, cz, halfSize);
}

// Restarts the drop timer and scatters one round of drops over the square. Positions come from
// BattleRandom in a fixed order, x, z and then the sign of the double. Another order, or an extra
// draw, would change every later draw of the same sequence.
void BattleState::PlaceTimedDrops(const BattleRow& row) {
  // The timer is set, not added to, so time overshot is not carried over. The interval is widened
  // to 64 bits before the multiplication so that it cannot overflow 32.
  dropTimer = Fixed::FromRaw(static_cast<int64_t>(row.DropInterval()) * Fixed::kOneRaw);
  int32_t cx = 0;
  int32_t cz = 0;
  int32_t h = 0;
  TakeStageDropArea(cx, cz, h);
  constexpr int32_t xLimit = kMapWidth - kMapMargin - 1;
  constexpr int32_t zLimit = kMapHeight - kMapMargin - 1;
  // On a map 100 wide with a margin of 5, the limit is 94. A centre of 10 with a half size of 30
  // then runs from 5 to 40 instead of from -20.
  const int32_t xFirst = std::max(cx - h, kMapMargin);
  const int32_t xEnd = std::min(cx + h, xLimit);
  const int32_t zFirst = std::max(cz - h, kMapMargin);
  const int32_t zEnd = std::min(cz + h, zLimit);
  PickupRegistry& drops = PickupRegistry::Instance();
  for (int32_t n = 0; n < row.DropsPerInterval(); ++n) {
    const int32_t x = BattleRandom::RangeInt(xFirst, xEnd);
    const int32_t z = BattleRandom::RangeInt(zFirst, zEnd);
    // The counter is the drop's number. It goes up for every drop, doubles included, and restarts
    // only in ResetStageValues, so numbers do not repeat within a stage.
    drops.SpawnDrop(dropCounter++, engine::Vector3(static_cast<float>(x), kDropHeight, static_cast<float>(z)));
    if (doubleDrops <= 0) continue;
    // One sign serves both axes, so the double lands diagonally beside the first: a drop at 40, 60
    // gets its double at 39, 59 or 41, 61.
    const int32_t sign = BattleRandom::RangeInt(0, 2) == 0 ? -1 : 1;
    // At the border the shift is clamped away, so a double can share a row or column with the
    // first drop, or in a corner its very cell.
    const int32_t x2 = std::max(std::min(x + sign, xLimit), kMapMargin);
    const int32_t z2 = std::max(std::min(z + sign, zLimit), kMapMargin);
    drops.SpawnDrop(dropCounter++, engine::Vector3(static_cast<float>(x2), kDropHeight, static_cast<float>(z2)));
  }
}

void BattleState::FlushCollectedAmounts() {
  if (collectedAmounts1.empty() && collectedAmounts2.empty() && collectedAmounts3.empty() &&
      collectedAmounts4.empty()) {
    return;
  }
  // A replay posts nothing: the battle it shows was reported when fought.
  if (!replayingStage) ModelRequests::Get().ReportBattleIds(collectedAmounts1, collectedAmounts2, collectedAmounts4);
  // Cleared after each report so that no amount is reported twice. A replay clears them too, which
  // keeps the lists from growing over the stage.
  collectedAmounts1.clear();
  collectedAmounts2.clear();
  collectedAmounts3.clear();
  collectedAmounts4.clear();
}

void BattleState::ResetStageState() {
  ResetStageValues();
  PickupRegistry::Instance().Reset();
}

// Resets the counters, timers and results but leaves the drops on the map and the wave schedule
// alone. ResetStageState also empties the pickups, and LoadStageGroups rebuilds the schedule.
void BattleState::ResetStageValues() {
  stageDataReceived = false;
  resultReceived = false;
  newEntryIds.clear();
  resultAmounts[0] = resultAmounts[1] = resultAmounts[2] = 0;
  battlePoints = 0;
  dropCounter = 0;
  collectedAmounts1.clear();
  collectedAmounts2.clear();
  collectedAmounts3.clear();
  collectedAmounts4.clear();
  waveClock = Fixed::Zero;
  dropTimer = Fixed::Zero;
  wavesStarted = 0;
  enemiesLeft = 0;
}

// Prepares the enemy for the current stage: clears the old schedule, spawns the commanders, then
// spawns or schedules the army, and last refreshes the health bars of damaged buildings.
void BattleState::LoadStageForces() {
  waveSchedule.clear();
  waveStartTimes.clear();
  wavesStarted = 0;
  enemiesLeft = 0;
  firstEnemy.Reset();
  const std::shared_ptr<const BattleRow> row = GameDataRegistry::Instance().GetBattleRow(stage);
  if (row) {
    // The cursor needs a place on an edge before the first spawn, since both loaders below spawn
    // at its position.
    ResetSpawnCursor();
    if (row->HasCommanders() && !row->commanderJson.empty()) LoadStageCommanders(row->commanderJson);
    // Called even for a stage without an army: the empty text leaves an empty schedule and sets
    // the total of enemies to zero.
    LoadStageGroups(row->HasArmy() ? std::string_view(row->armyJson) : std::string_view());
  } else {
    enemiesTotal = 0;
  }
  // Buildings whose health at the stage's start differs from their maxima
  // show it.
  if (buildingHealthSnapshot.empty()) return;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr) continue;
    CombatEntity* entity = building->GetBattleEntity();
    if (!BattleEntity::Present(entity)) continue;
    const BuildingHealthRecord* snapshot = buildingHealthSnapshot.find(building->GetDataId());
    if (snapshot == nullptr) continue;
    if (HealthBarDiffers(*entity, *snapshot)) entity->RefreshHealthBar();
  }
}

bool BattleState::HealthBarDiffers(CombatEntity& entity, const BuildingHealthRecord& snapshot) {
  const auto hundredths = [](Fixed value) { return engine::SaturateToInt32(std::trunc(value.ToFloat() * 100.0f)); };
  return hundredths(entity.GetMaxHealth()) != hundredths(snapshot.health) ||
         hundredths(entity.GetMaxShield()) != hundredths(snapshot.shield);
}

// Spawns one commander per object in the list, spaced along the map's edge by the cursor. Text
// that does not parse is logged and skipped, and the caller still goes on to load the army.
void BattleState::LoadStageCommanders(std::string_view json) {
  JsonData parsed;
  try {
    parsed = JsonCodec::Deserialize(
        json, JsonReadOptions{.maxValues = kMaxStageGroupValues, .maxBytes = kMaxStageGroupBytes});
  } catch (const std::exception& error) {
    DebugLog::Warning(std::string("stage commanders do not read: ") + error.what());
    return;
  }
  const JsonList* commanders = parsed.If<JsonList>();
  if (commanders == nullptr) return;
  for (const JsonData& element : *commanders) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    ProgressRecord record(IntOf(*object, kGroupIdKey, 0));
    record.level = IntOf(*object, kGroupLevelKey, 1);
    engine::GameObject* commander = SpawnEnemyCommander(record, spawnCursorX, spawnCursorZ);
    if (!firstEnemy && commander != nullptr) firstEnemy = commander;
    AdvanceSpawnCursor();
  }
}

// Returns the spawned object even if it carries no BattleUnit; in that case the flags below are
// not set.
engine::GameObject* BattleState::SpawnEnemyUnit(const UnitEntry& entry, float x, float z) {
  // Outside the army's count, at the entry's level.
  const TroopType type = entry.unitId;
  engine::GameObject* object = UnitStatsModel::Instance().SpawnScriptedUnit(type, 0, entry.level, 0, 0, true, x, z);
  BattleUnit* unit = object != nullptr ? object->GetComponent<BattleUnit>() : nullptr;
  if (unit == nullptr) return object;
  // It takes no army space, but its death counts: the stage's count of the
  // enemies left started with it.
  unit->notCounted = false;
  unit->giantFlag = GetWave() == kGiantWave || (entry.level >= kGiantFromLevel && type == TroopType::ConvertedOnUnitScreen) ||
                    type == TroopType::Type201;
  return object;
}

engine::GameObject* BattleState::SpawnEnemyCommander(ProgressRecord& record, float x, float z) {
  BattleUnit* unit = ProgressRecordManager::SpawnCommanderUnit(record.GetPrefabName());
  if (unit == nullptr) return nullptr;
  unit->movementLayer = 0;
  unit->giantFlag = GetWave() == kGiantWave;
  const FixedVector point = FixedVector::FromFloats(x, z);
  // With a commander row, SetupBattleEntity receives both the row and the position. Without one,
  // the position, health, shield and attack are set here from the record's own totals.
  if (const auto row = GameDataRegistry::Instance().GetCommanderRow(record.commanderId)) {
    ProgressRecordManager::SetupBattleEntity(*unit, *row, record, point, true, nullptr);
  } else {
    unit->SetPosition(point);
    unit->SetMaxHealth(Fixed::FromFloat(record.GetTotalHealth()));
    unit->SetMaxShield(Fixed::FromFloat(record.GetTotalShield()));
    unit->SetAttackDamage(Fixed::FromFloat(record.GetTotalAttack()));
  }
  return unit->gameObject();
}

// Reads the army, spawns the groups without a time at once and schedules the others. Returns false
// when the text does not parse or the counts are too large, with nothing scheduled or spawned;
// empty text is a valid, empty army.
bool BattleState::LoadStageGroups(std::string_view json) {
  waveSchedule.clear();
  waveStartTimes.clear();
  wavesStarted = 0;
  enemiesLeft = 0;
  firstEnemy.Reset();
  std::vector<UnitEntry> immediate;
  if (!json.empty()) {
    JsonData parsed;
    try {
      // The battle table can come in a downloaded bundle: read within a budget.
      parsed = JsonCodec::Deserialize(json, JsonReadOptions{.maxValues = kMaxStageGroupValues,
                                                            .maxBytes = kMaxStageGroupBytes});
    } catch (const std::exception& error) {
      DebugLog::Warning(std::string("stage groups do not read: ") + error.what());
      enemiesTotal = 0;
      return false;
    }
    // Every count is checked before anything is scheduled or spawned: a
    // stage past what it can hold is refused whole.
    if (const JsonList* groups = parsed.If<JsonList>()) {
      // Held in 64 bits, because the count read last is added before it is tested and could be
      // close to the 32-bit maximum.
      int64_t total = 0;
      for (const JsonData& element : *groups) {
        const JsonObject* group = element.If<JsonObject>();
        if (group == nullptr) continue;
        const int32_t count = IntOf(*group, kGroupCountKey, 0);
        // A negative count adds nothing, so it cannot make room for a later group. Four groups of
        // 500 reach 2000 and pass; one more unit makes 2001 and refuses the stage.
        total += std::max(count, 0);
        if (count > kMaxGroupUnits || total > kMaxStageUnits) {
          DebugLog::Warning("stage groups refused: a group of " + std::to_string(count) + " units (at most " +
                            std::to_string(kMaxGroupUnits) + "), " + std::to_string(total) +
                            " units in all so far (at most " + std::to_string(kMaxStageUnits) + ")");
          enemiesTotal = 0;
          return false;
        }
      }
    }
    if (const JsonList* groups = parsed.If<JsonList>()) {
      for (const JsonData& element : *groups) {
        const JsonObject* group = element.If<JsonObject>();
        if (group == nullptr) continue;
        UnitEntry entry;
        entry.Set(TroopTypeOf(IntOf(*group, kGroupIdKey, 0)), IntOf(*group, kGroupCountKey, 0), IntOf(*group, kGroupLevelKey, 1));
        if (entry.level == 0) entry.level = 1;
        // A negative count would spawn nothing and lower the tally.
        if (entry.count < 0) entry.count = 0;
        // Scheduled units are counted now, not when they spawn, so the number left already
        // includes waves still to come.
        enemiesLeft += entry.count;
        // A missing time and a time of zero differ: the first spawns during loading, the second
        // waits in the schedule for the first StepWaves.
        if (!group->contains(kGroupTimeKey)) {
          immediate.push_back(entry);
          continue;
        }
        const int32_t time = IntOf(*group, kGroupTimeKey, 0);
        const int32_t wave = IntOf(*group, kGroupWaveKey, 0);
        // The first group listed for a wave fixes its start. Groups at 10 and 15 for wave 1 and at
        // 40 for wave 2 give starts of 10 and 40, but three entries in the schedule. Wave 0 marks
        // a group that announces no wave.
        if (wave != 0 && !waveStartTimes.contains(wave)) waveStartTimes.emplace(wave, time);
        waveSchedule[time].push_back(entry);
      }
    }
  }
  SpawnUnitGroups(immediate);
  enemiesTotal = enemiesLeft;
  return true;
}

// Spawns every unit of the groups, starting from wherever the cursor stands. Returns the number of
// units asked for, whether or not each spawn succeeded.
int32_t BattleState::SpawnUnitGroups(const std::vector<UnitEntry>& groups) {
  int32_t side = BattleRandom::RangeInt(0, 3);
  int32_t total = 0;
  for (const UnitEntry& entry : groups) {
    total += entry.count;
    for (int32_t n = 0; n < entry.count; ++n) {
      engine::GameObject* unit = SpawnEnemyUnit(entry, spawnCursorX, spawnCursorZ);
      if (!firstEnemy && unit != nullptr) firstEnemy = unit;
      // From stage 1 on, the cursor jumps to a new random point for each following unit. Starting
      // at side 0, the sides used are 0, 1, 0, 1 and so on. Below stage 1, units line up along the
      // edge instead.
      if (stage >= 1) {
        PlaceSpawnCursor(side);
        // Units alternate between two opposite edges.
        side = side == 0 ? 1 : side == 1 ? 0 : side == 2 ? 3 : 2;
      }
      AdvanceSpawnCursor();
    }
  }
  return total;
}

// Releases at most one schedule entry per call. If a long step passes two times at once, the
// second is spawned on the next call.
void BattleState::StepWaves() {
  if (waveSchedule.empty()) return;
  const auto due = waveSchedule.begin();
  const int32_t time = due->first;
  // The clock must have reached the entry's time; equality is enough, so an entry at 10 is
  // released at exactly 10.
  if (Fixed::FromRaw(static_cast<int64_t>(time) * Fixed::kOneRaw) > waveClock) return;
  for (const auto& [wave, start] : waveStartTimes) {
    // An entry whose time starts no wave, such as a later group of the same wave, matches nothing
    // here and is simply spawned.
    if (start != time) continue;
    ++wavesStarted;
    BattleScreenLink* screen = BattleScreenLink::Made();
    if (screen != nullptr && waveStartTimes.contains(wavesStarted)) {
      // The last wave has no countdown, only its banner.
      const auto next = waveStartTimes.find(wavesStarted + 1);
      if (wavesStarted == kLastWave) {
        screen->ShowWaveCountdown(0.0f);
      } else if (next != waveStartTimes.end()) {
        // The countdown runs from the clock, not from this wave's planned time: with the clock at
        // 10.2 and the next wave at 40, it shows 29.8.
        screen->ShowWaveCountdown(static_cast<float>(next->second) - waveClock.ToFloat());
      }
    }
    // Erasing changes the map this loop walks over, so the loop must end right after it.
    waveStartTimes.erase(wavesStarted);
    break;
  }
  // The groups are moved out before the entry is erased, since erasing destroys the vector it
  // holds.
  const std::vector<UnitEntry> groups = std::move(due->second);
  waveSchedule.erase(due);
  SpawnUnitGroups(groups);
  FocusFirstEnemy();
}

// Turns the camera to the first enemy once per stage. The stage is marked before the mover is
// looked up, so a missing mover is not tried again later.
void BattleState::FocusFirstEnemy() {
  if (!firstEnemy || focusedStage == stage) return;
  focusedStage = stage;
  if (CameraMover* mover = SceneRefs::InputCameraMover()) {
    mover->FocusOnObject(firstEnemy.Get(), true);
  }
}

void BattleState::ResetSpawnCursor() { PlaceSpawnCursor(BattleRandom::RangeInt(0, 3)); }

// Puts the cursor at a random point of one edge: 0 and 1 fix z at its low and high end, 2 and the
// default do the same for x. The high positions lie one past the limit AdvanceSpawnCursor tests,
// which is how it knows the axis to walk along.
void BattleState::PlaceSpawnCursor(int32_t edge) {
  constexpr int32_t w = kMapWidth;
  constexpr int32_t h = kMapHeight;
  constexpr int32_t m = kMapMargin;
  switch (edge) {
    case 0:
      spawnCursorX = static_cast<float>(BattleRandom::RangeInt(m, w - m - 1));
      spawnCursorZ = 1.0f;
      cursorDirX = true;
      cursorDirZ = true;
      break;
    case 1:
      spawnCursorX = static_cast<float>(BattleRandom::RangeInt(m, w - m - 1));
      spawnCursorZ = static_cast<float>(h - m);
      cursorDirX = true;
      cursorDirZ = false;
      break;
    case 2:
      spawnCursorX = 1.0f;
      spawnCursorZ = static_cast<float>(BattleRandom::RangeInt(m, h - m - 1));
      cursorDirX = true;
      cursorDirZ = true;
      break;
    default:
      spawnCursorX = static_cast<float>(w - m);
      spawnCursorZ = static_cast<float>(BattleRandom::RangeInt(m, h - m - 1));
      cursorDirX = false;
      cursorDirZ = true;
      break;
  }
}

// Moves the cursor one step along its edge, so that units spawned in a row do not stand on one
// another. At most one axis is stepped per call, x being tried first.
void BattleState::AdvanceSpawnCursor() {
  constexpr float m = static_cast<float>(kMapMargin);
  constexpr float limitX = static_cast<float>(kMapWidth - 1 - kMapMargin);
  constexpr float limitZ = static_cast<float>(kMapHeight - 1 - kMapMargin);
  if (spawnCursorX >= m && spawnCursorX <= limitX) {
    spawnCursorX += cursorDirX ? kCursorStep : -kCursorStep;
    // Past the end of the edge, the cursor turns the corner. On a map 100 wide with a margin of 5,
    // going past 94 puts x at 95, outside the walking range, so the next call steps z.
    if (spawnCursorX > limitX) {
      spawnCursorX = static_cast<float>(kMapWidth - kMapMargin);
      cursorDirX = false;
      // Coming from the low edge, z starts at the margin and climbs; coming from the high edge, it
      // starts at the limit and goes down.
      if (spawnCursorZ == 1.0f) {
        spawnCursorZ = m;
        cursorDirZ = true;
      } else {
        spawnCursorZ = limitZ;
        cursorDirZ = false;
      }
    }
    return;
  }
  if (spawnCursorZ >= m && spawnCursorZ <= limitZ) {
    spawnCursorZ += cursorDirZ ? kCursorStep : -kCursorStep;
    if (spawnCursorZ > limitZ) {
      spawnCursorZ = static_cast<float>(kMapHeight - kMapMargin);
      cursorDirZ = false;
      // From the low x edge the walk continues along the high z edge, from the margin upwards.
      if (spawnCursorX == 1.0f) {
        spawnCursorX = m;
        cursorDirX = true;
      } else {
        spawnCursorX = limitX;
        cursorDirZ = false;
      }
    }
  }
}

}  // namespace game
