#include "game/battle/core/BattleCommandLog.h"

#include <limits>

#include "engine/assets/Resources.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"

namespace game {

namespace {
constexpr Fixed kMinRecordedDelta = Fixed::FromRaw(std::numeric_limits<int16_t>::min());
constexpr Fixed kMaxRecordedDelta = Fixed::FromRaw(std::numeric_limits<int16_t>::max());
}  // namespace

BattleCommandLog& BattleCommandLog::Instance() {
  static BattleCommandLog log;
  return log;
}

void BattleCommandLog::ResetForTesting() { Instance() = BattleCommandLog(); }

void BattleCommandLog::SetReplayUnavailable(bool value) {
  if (value) State = CommandLogState::ReplayUnavailable;
}

void BattleCommandLog::SetReplayReady(bool value) {
  if (value) State = CommandLogState::ReplayReady;
}

// ---- recording ----

void BattleCommandLog::StartRecording() {
  State = CommandLogState::Recording;
  RecordedDeltas.emplace();
  RecordedDeltas->reserve(kInitialFrameCapacity);
  RecordedCameraFlags.emplace();
  RecordedCameraFlags->reserve(kInitialFrameCapacity);
  BattleEntity::simulationRunning = true;
  Records.emplace();
  Seed = BattleRandom::SeedFromFrameCount(engine::Time::frameCount());
  BattleRandom::Seed(Seed);
  PlacementSnapshot = BattleServices::Instance().placedUnits ? BattleServices::Instance().placedUnits()
                                                             : std::vector<PlacedUnitSnapshot>{};
  CommittedFrames = 0;
}

void BattleCommandLog::FrameStep() {
  const int32_t frame = engine::Time::frameCount();
  if (LastStepFrame == frame) return;
  LastStepFrame = frame;
  // The replay side of a frame belongs to the replay; every stepped frame
  // counts toward its frame index.
  ReplayFrame += 1;

  if (RecordedDeltas) {
    // A delta the 16-bit record cannot hold is capped here, before anything
    // of the frame reads the clock, so the replay steps with the same value.
    const Fixed delta = BattleClock::LimitDelta(kMinRecordedDelta, kMaxRecordedDelta);
    RecordedDeltas->push_back(static_cast<int16_t>(delta.Raw()));
  }
  if (RecordedCameraFlags) RecordedCameraFlags->push_back(BattleSettings::CameraOrientationFlag ? 1 : 0);
}

void BattleCommandLog::Step() {
  if (BattleWorld::Instance().stopped) {
    // Frames that some record operation stepped while the world stood still
    // are dropped again: the stored frames are those in which it ran.
    const size_t keep = CommittedFrames < 0 ? 0 : static_cast<size_t>(CommittedFrames);
    if (RecordedDeltas && RecordedDeltas->size() > keep) RecordedDeltas->resize(keep);
    if (RecordedCameraFlags && RecordedCameraFlags->size() > keep) RecordedCameraFlags->resize(keep);
    return;
  }
  FrameStep();
  if (RecordedDeltas) CommittedFrames = static_cast<int32_t>(RecordedDeltas->size());
}

void BattleCommandLog::Reset() {
  Paused = false;
  State = CommandLogState::Idle;
  ReplayCursor = 0;
  PlacementSnapshot.reset();
  Records.reset();
  ReplayFrame = -1;
  ReplayDeltas.reset();
  RecordedDeltas.reset();
  ReplayCameraFlags.reset();
  RecordedCameraFlags.reset();
  LastStepFrame = 0;
  BattleEntity::simulationRunning = false;
  SetSpeedMode(0);
  ReportText.clear();
  ReplayMarkerPivot.Reset();
  if (ArmedStructure* marker = ReplayMarker.Get()) engine::Object::Destroy(marker->gameObject());
  ReplayMarker.Reset();
  Ability117Caster.Reset();
  DeployMarkerCount = 0;
  MarkNextUnit = true;
  MarkNextCommander = true;
  ReplaySource = 0;
  engine::Resources::UnloadUnusedAssets();
  ReplayUnits.clear();
  ReplaySpawns.clear();
  ReplayObjects.clear();
  ReplayCommanders.clear();
}

void BattleCommandLog::SetSpeedMode(int32_t mode) {
  SpeedMode = mode;
  if (mode == 0) engine::Time::SetTimeScale(1.0f);
  if (mode == 1) engine::Time::SetTimeScale(2.0f);
  if (mode == 2) engine::Time::SetTimeScale(4.0f);
  if (Paused) engine::Time::SetTimeScale(0.0f);
}

void BattleCommandLog::Append(CommandRecord record) {
  if (!IsRecording()) return;
  FrameStep();
  record[0] = GetTick();
  if (!Records) Records.emplace();
  Records->push_back(std::move(record));
}

void BattleCommandLog::Append(CommandCode code, std::initializer_list<int64_t> arguments) {
  if (!IsRecording()) return;
  CommandRecord record;
  record.reserve(2 + arguments.size());
  record.push_back(0);
  record.push_back(static_cast<int64_t>(code));
  record.insert(record.end(), arguments.begin(), arguments.end());
  Append(std::move(record));
}

// ---- record operations ----

void BattleCommandLog::RecordKillStructure(int32_t entityId) { Append(CommandCode::KillStructure, {entityId}); }
void BattleCommandLog::RecordKillEntity(int32_t entityId) { Append(CommandCode::KillEntity, {entityId}); }
void BattleCommandLog::RecordKillCommander(int32_t commanderSlot) {
  Append(CommandCode::KillCommander, {commanderSlot});
}

// ---- timers ----

namespace {
// Whole seconds: the value as float, truncated toward zero.
int32_t WholeSeconds(Fixed t) { return engine::SaturateToInt32(t.ToFloat()); }
}  // namespace

int32_t BattleCommandLog::GetRemainingSeconds() const {
  const BattleServices& services = BattleServices::Instance();
  const int32_t preparation = services.GetPreparationSeconds();
  if (PreparationElapsed.ToFloat() <= static_cast<float>(preparation)) {
    return preparation - WholeSeconds(PreparationElapsed);
  }
  return services.GetBattleSeconds() - WholeSeconds(BattleElapsed);
}

int32_t BattleCommandLog::GetRemainingBattleSeconds() const {
  return BattleServices::Instance().GetBattleSeconds() - WholeSeconds(BattleElapsed);
}

}  // namespace game
