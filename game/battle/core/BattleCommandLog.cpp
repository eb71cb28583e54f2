/*
 * Records a battle as frame deltas, camera flags and integer command records, and plays such a
 * recording back through BattleReplay. Step runs once per frame: while recording it stores the
 * delta, and while replaying it feeds the stored delta to BattleClock before it runs the commands
 * due. Commands go through Append, which stamps them with a tick, so both modes depend on the
 * frame being stepped first. BuildReport and LoadReport carry the seed, frames and records between
 * the two. Deaths and stage turns have their own paths, because their place within a frame
 * matters.
 */
#include "game/battle/core/BattleCommandLog.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

namespace {
// The limits are those of the int16_t in which a delta is stored. At raw 2048 per second the upper
// one, 32767, is just under 16 seconds.
constexpr Fixed kMinRecordedDelta = Fixed::FromRaw(std::numeric_limits<int16_t>::min());
constexpr Fixed kMaxRecordedDelta = Fixed::FromRaw(std::numeric_limits<int16_t>::max());
}  // namespace

// The log belongs to the current Battle, so it is looked up on each call rather than kept in a
// static of its own.
BattleCommandLog& BattleCommandLog::Instance() { return Battle::Current().commandLog(); }

// Assigns a fresh log over the old one, so the members return to their initial values. Unlike
// Reset, this does not touch the engine's time scale or destroy the replay turret's object.
void BattleCommandLog::ResetToStart() {
  Instance() = BattleCommandLog();
  BattleReplay::ResetToStart();
}

// Passing false changes nothing; it does not take the state back. SetReplayReady works the same
// way.
void BattleCommandLog::SetReplayUnavailable(bool value) {
  if (value) State = CommandLogState::ReplayUnavailable;
}

void BattleCommandLog::SetReplayReady(bool value) {
  if (value) State = CommandLogState::ReplayReady;
}

// ---- recording ----

void BattleCommandLog::StartRecording() {
  // Appending depends on the recording state, while frame storage depends on RecordedDeltas being
  // present. Both are set up here, before the first Step.
  State = CommandLogState::Recording;
  RecordedDeltas.emplace();
  RecordedDeltas->reserve(kInitialFrameCapacity);
  RecordedCameraFlags.emplace();
  RecordedCameraFlags->reserve(kInitialFrameCapacity);
  BattleEntity::simulationRunning = true;
  Records.emplace();
  DropAreaCursor = 0;
  // The seed is kept as well as used: BuildReport writes it out and StartReplay seeds the
  // generator with it again, so both runs start from the same random state.
  Seed = BattleRandom::SeedFromFrameCount(engine::Time::frameCount());
  BattleRandom::Seed(Seed);
  ForgetEarlierBattle();
  // The battlefield's marks as the battle starts.
  PlacementSnapshot = BattleHost::Current().PlacementMarks();
  CommittedFrames = 0;
}

// Called by Step and also by the append functions, whichever comes first in a frame. The
// frame-count guard makes later calls in that frame do nothing, so a frame with several commands
// still stores one delta.
void BattleCommandLog::FrameStep() {
  const int32_t frame = engine::Time::frameCount();
  if (LastStepFrame == frame) return;
  LastStepFrame = frame;

  // Must come before ReplayFrame is raised below, since it uses ReplayFrame as the index of the
  // frame now starting. When the replay ends in there, ReplayFrame is -1 and the test for at least
  // 1 skips the camera flag.
  if (ReplayDeltas) ReplayFrameStep();
  // Every stepped frame counts toward the replay's frame index; the flag of
  // frame 0 is never applied.
  if (ReplayCameraFlags && ReplayFrame >= 1 && static_cast<size_t>(ReplayFrame) < ReplayCameraFlags->size()) {
    BattleSettings::CameraOrientationFlag = (*ReplayCameraFlags)[static_cast<size_t>(ReplayFrame)] == 1;
  }
  ReplayFrame += 1;

  if (RecordedDeltas) {
    // A delta the 16-bit record cannot hold is capped here, before anything
    // of the frame reads the clock, so the replay steps with the same value.
    const Fixed delta = BattleClock::LimitDelta(kMinRecordedDelta, kMaxRecordedDelta);
    // The cast loses nothing, because LimitDelta has just brought the value into the 16-bit range.
    RecordedDeltas->push_back(static_cast<int16_t>(delta.Raw()));
  }
  // Pushed in the same call as the delta, so index n in both lists means the same frame.
  if (RecordedCameraFlags) RecordedCameraFlags->push_back(BattleSettings::CameraOrientationFlag ? 1 : 0);
}

// Chooses the frame's delta and adds it to one of the two replay timers. With three stored deltas,
// frames 0 to 2 use them; frame 3 either ends the replay or runs on engine time, as the host
// decides.
void BattleCommandLog::ReplayFrameStep() {
  if (ReplayFrame < 0 || static_cast<size_t>(ReplayFrame) >= ReplayDeltas->size()) {
    // The stored frames are used up: the replay ends when the host's
    // replay bar says so (at its end, or the battle's time up); before that
    // it runs on with live frame times.
    if (BattleHost::Current().ReplayEnds(GetRemainingBattleSeconds() <= 0)) {
      // Dropping ReplayDeltas is the signal to Step, which finds it missing after FrameStep and
      // calls EndReplay. The timers keep their last values because of the return.
      ReplayFrame = -1;
      ReplayDeltas.reset();
      return;
    }
  } else {
    // Before anything of the frame reads the clock; a stored 0 lets the
    // clock take the engine's frame time.
    BattleClock::Advance(Fixed::FromRaw((*ReplayDeltas)[static_cast<size_t>(ReplayFrame)]));
  }
  const Fixed delta = BattleClock::GetDeltaTime();
  // The comparison uses the time before this frame, and a frame is never split. With 30 deploy
  // seconds and 29.9 elapsed, a 0.25 s frame brings preparation to 30.15 as a whole, and the next
  // frame is the first to count as battle time.
  if (PreparationElapsed.ToFloat() <= static_cast<float>(BattleHost::Current().Figures().deploySeconds)) {
    PreparationElapsed = PreparationElapsed + delta;
  } else {
    BattleElapsed = BattleElapsed + delta;
  }
}

// The per-frame entry point. Its order matters: leftover deaths of the last tick, then the new
// frame's delta, then the commands due in that frame.
void BattleCommandLog::Step() {
  if (BattleWorld::Instance().stopped) {
    // Frames that some record operation stepped while the world stood still
    // are dropped again: the stored frames are those in which it ran.
    const size_t keep = CommittedFrames < 0 ? 0 : static_cast<size_t>(CommittedFrames);
    if (RecordedDeltas && RecordedDeltas->size() > keep) RecordedDeltas->resize(keep);
    if (RecordedCameraFlags && RecordedCameraFlags->size() > keep) RecordedCameraFlags->resize(keep);
    return;
  }
  // Deaths held for a world tick that never came run before the next frame.
  FinishReplayTick();
  FrameStep();
  // Frames up to here belong to a running world and survive the cut above.
  if (RecordedDeltas) CommittedFrames = static_cast<int32_t>(RecordedDeltas->size());
  if (!IsReplaying()) return;
  // A replay without deltas has nothing left to step. EndReplay stops the world, so the next Step
  // leaves through the stopped branch and does not end the replay twice.
  if (!ReplayDeltas) {
    EndReplay();
    return;
  }
  // The records due up to the frame just consumed, in recording order; one
  // whose tick has passed (after a pause) runs now, none runs early. A death
  // of this very frame happened live inside its world tick: it is held for
  // the tick, where the lethal hit uses it up, or for the tick's end.
  const int64_t frame = static_cast<int64_t>(ReplayFrame) - 1;
  // FrameStep has already raised ReplayFrame, so the frame in progress is one below it: with
  // ReplayFrame at 42, records stamped 41 or less are due.
  BattleReplay& replay = BattleReplay::Instance();
  // The loop stops at the first record that is not yet due, so it relies on the records being
  // ordered by tick. Records is tested again on each pass because a command runs in between.
  while (Records && static_cast<size_t>(ReplayCursor) < Records->size() &&
         (*Records)[static_cast<size_t>(ReplayCursor)][0] <= frame) {
    const size_t index = static_cast<size_t>(ReplayCursor);
    // Moved on before the record runs, so a search from the cursor made during Run, such as the
    // one in TakeReplayDeath, begins behind the current record.
    ReplayCursor += 1;
    // Already carried out, by RunEarlyStageTurns or by a lethal hit that claimed it through
    // TakeReplayDeath.
    if (IsUsed(index)) continue;
    // Copied, so Run does not depend on the list keeping its storage.
    const CommandRecord record = (*Records)[index];
    if (record[0] == frame && IsDeathRecord(record)) {
      HeldDeaths.push_back(index);
      continue;
    }
    replay.Run(record);
  }
}

// A death is exactly three values: tick, code and id. The length test comes first, so that reading
// record[1] is valid.
bool BattleCommandLog::IsDeathRecord(const CommandRecord& record) {
  if (record.size() != 3) return false;
  const int64_t code = record[1];
  return code == static_cast<int64_t>(CommandCode::KillStructure) ||
         code == static_cast<int64_t>(CommandCode::KillEntity) ||
         code == static_cast<int64_t>(CommandCode::KillCommander);
}

// UsedRecords runs parallel to Records but grows on demand: marking index 5 in an empty list makes
// six entries, of which the last is 1.
void BattleCommandLog::MarkUsed(size_t index) {
  if (UsedRecords.size() <= index) UsedRecords.resize(index + 1, 0);
  UsedRecords[index] = 1;
}

// Looks for the recorded death that matches this entity's code and id, and claims it. True means a
// record was found and marked used, so it will not be run a second time; false means there was no
// match, or no replay is running.
bool BattleCommandLog::TakeReplayDeath(const CombatEntity& entity) {
  if (!IsReplaying() || !Records) return false;
  const int64_t code = entity.DeathRecordCode();
  const int64_t id = entity.GetId();
  auto matches = [&](size_t index) {
    const CommandRecord& r = (*Records)[index];
    return !IsUsed(index) && r.size() == 3 && r[1] == code && r[2] == id;
  };
  for (size_t index : HeldDeaths) {
    if (!matches(index)) continue;
    // The index stays in HeldDeaths. The mark is enough, since FinishReplayTick passes over used
    // records.
    MarkUsed(index);
    return true;
  }
  // Records not reached yet, up to the frame about to be stepped.
  for (size_t index = static_cast<size_t>(std::max(ReplayCursor, 0));
       index < Records->size() && (*Records)[index][0] <= static_cast<int64_t>(ReplayFrame); ++index) {
    if (!matches(index)) continue;
    MarkUsed(index);
    return true;
  }
  return false;
}

// Returns the drop areas one after another in recorded order, whatever their tick, using a cursor
// separate from ReplayCursor. On false the three outputs are left untouched.
bool BattleCommandLog::TakeReplayDropArea(int32_t& centreX, int32_t& centreZ, int32_t& halfSize) {
  if (!Records) return false;
  for (size_t index = DropAreaCursor; index < Records->size(); ++index) {
    const CommandRecord& r = (*Records)[index];
    // Five values are tick, code and three arguments. Other commands can have that length too, a
    // cast of ability 122 for one, so the code is compared as well.
    if (r.size() != 5 || r[1] != static_cast<int64_t>(CommandCode::DropArea)) continue;
    DropAreaCursor = index + 1;
    // The report reader took each argument as a 32-bit integer.
    centreX = static_cast<int32_t>(r[2]);
    centreZ = static_cast<int32_t>(r[3]);
    halfSize = static_cast<int32_t>(r[4]);
    return true;
  }
  // Parks the cursor at the end, so later calls return without searching the list again.
  DropAreaCursor = Records->size();
  return false;
}

// Runs the held deaths that no lethal hit claimed during the tick, so a recorded death still takes
// place when the replayed hit did not produce it.
void BattleCommandLog::FinishReplayTick() {
  if (HeldDeaths.empty()) return;
  // Run may kill an entity whose death handlers record nothing in a replay,
  // but take the list first all the same: nothing may be added while walked.
  const std::vector<size_t> held = std::move(HeldDeaths);
  // A moved-from vector is valid, but its contents are unspecified; clearing makes it certainly
  // empty for the deaths held next.
  HeldDeaths.clear();
  if (!Records) return;
  BattleReplay& replay = BattleReplay::Instance();
  for (size_t index : held) {
    if (IsUsed(index) || index >= Records->size()) continue;
    // Marked before Run, so a death raised by the command itself cannot claim this same record in
    // TakeReplayDeath.
    MarkUsed(index);
    replay.Run((*Records)[index]);
  }
}

// Tests a range of codes, so the stage commands must stay next to each other in CommandCode, with
// StageAdvance first and StageRetry last. A new code placed between them would count as a stage
// turn.
bool BattleCommandLog::IsStageTurn(const CommandRecord& record) {
  if (record.size() < 3) return false;
  const int64_t code = record[1];
  return code >= static_cast<int64_t>(CommandCode::StageAdvance) &&
         code <= static_cast<int64_t>(CommandCode::StageRetry);
}

// Carries out stage turns that were recorded after their frame's world tick or with the world
// stopped. With ReplayFrame at 42, a record {42, StageAdvance, 2, 1} runs here, ahead of the Step
// for frame 42; the same record ending in 0 waits for that Step.
void BattleCommandLog::RunEarlyStageTurns() {
  if (!IsReplaying() || !Records) return;
  BattleReplay& replay = BattleReplay::Instance();
  // Only the turns of the next tick: the records before it have run.
  for (size_t index = static_cast<size_t>(std::max(ReplayCursor, 0));
       index < Records->size() && (*Records)[index][0] <= static_cast<int64_t>(ReplayFrame); ++index) {
    const CommandRecord& r = (*Records)[index];
    if (IsUsed(index) || r[0] != ReplayFrame || !IsStageTurn(r) || r.back() != 1) continue;
    MarkUsed(index);
    // A copy: nothing the turn does may reach the record through the list.
    const CommandRecord record = r;
    replay.Run(record);
  }
}

// Returns the log to idle and undoes its effects on the engine and the ability registry. The two
// elapsed timers are not cleared here; StartReplay zeroes them.
void BattleCommandLog::Reset() {
  // Cleared before SetSpeedMode below, which would otherwise set the time scale to 0 instead of 1.
  Paused = false;
  State = CommandLogState::Idle;
  ReplayCursor = 0;
  // Held and used entries are indices into Records, so they have to go when the records do.
  HeldDeaths.clear();
  UsedRecords.clear();
  DropAreaCursor = 0;
  PlacementSnapshot.reset();
  Records.reset();
  ReplayFrame = -1;
  ReplayDeltas.reset();
  RecordedDeltas.reset();
  ReplayCameraFlags.reset();
  RecordedCameraFlags.reset();
  LastStepFrame = 0;
  BattleEntity::simulationRunning = false;
  SetSpeedMode(ReplaySpeed::Normal);
  ReportText.clear();
  ReplayTurretMuzzle.Reset();
  // The object is destroyed while the reference still leads to it; the reference is emptied
  // afterwards.
  if (ArmedStructure* turret = ReplayTurret.Get()) engine::Object::Destroy(turret->gameObject());
  ReplayTurret.Reset();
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
  AbilityRegistry::Instance().Reset();
}

// Remembers the mode even during a pause, when the scale is forced to 0 as the last step. Choosing
// Quadruple while paused leaves time standing, and TogglePause then resumes at 4.
void BattleCommandLog::SetSpeedMode(ReplaySpeed mode) {
  SpeedMode = mode;
  if (mode == ReplaySpeed::Normal) engine::Time::SetTimeScale(1.0f);
  if (mode == ReplaySpeed::Double) engine::Time::SetTimeScale(2.0f);
  if (mode == ReplaySpeed::Quadruple) engine::Time::SetTimeScale(4.0f);
  if (Paused) engine::Time::SetTimeScale(0.0f);
}

// Stamps and stores a finished record. The caller passes at least one value, as record[0] is a
// placeholder that is overwritten here. Outside recording the call does nothing, so commands run
// by a replay are not logged again.
void BattleCommandLog::Append(CommandRecord record) {
  if (!IsRecording()) return;
  // Stepping first gives the current frame its stored delta and brings LastStepFrame up to date,
  // which the tick comparison below needs. After a world tick in frame 41, the stamp becomes 42.
  FrameStep();
  // A command given after this frame's world tick (input handled after the
  // deferred scene step) first acts in the next tick, which is where the
  // replay runs it: before that tick.
  record[0] = GetTick() + (BattleWorld::Instance().tickedFrame == LastStepFrame ? 1 : 0);
  if (!Records) Records.emplace();
  Records->push_back(std::move(record));
}

// Builds a stage record as tick, code, arguments and a closing early flag. RunEarlyStageTurns
// reads that flag from the last position, so nothing may be added behind it.
void BattleCommandLog::AppendStageTurn(CommandCode code, std::vector<int64_t> arguments, bool stopsWorld) {
  if (!IsRecording()) return;
  // Needed before the early test, which compares the world's ticked frame with LastStepFrame. The
  // FrameStep inside Append then finds the frame already stepped.
  FrameStep();
  const BattleWorld& world = BattleWorld::Instance();
  const bool early = stopsWorld || world.stopped || world.tickedFrame == LastStepFrame;
  CommandRecord record;
  record.reserve(3 + arguments.size());
  record.push_back(0);
  record.push_back(static_cast<int64_t>(code));
  record.insert(record.end(), arguments.begin(), arguments.end());
  record.push_back(early ? 1 : 0);
  Append(std::move(record));
}

// Puts the placeholder tick and the code in front of the arguments, so the first argument is at
// index 2 in a record.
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

namespace {
int64_t B(bool v) { return v ? 1 : 0; }
}  // namespace

// Arguments are stored by position, so their order is part of the record format. Points and
// fixed-point numbers go in as raw integers, which keeps them exact; flags become 0 or 1.
void BattleCommandLog::RecordDeploy(int32_t unitId, TroopType troopType, FixedVector point, int32_t level,
                                    bool sideFlag, bool markFlag, bool grouped, Fixed extra, int32_t groupId,
                                    int32_t second) {
  Append(CommandCode::Deploy, {unitId, TroopIndex(troopType), point.x.Raw(), point.y.Raw(), level, B(sideFlag), B(markFlag),
                               B(grouped), extra.Raw(), groupId, second});
}

void BattleCommandLog::RecordDeployCommander(int32_t entityId, int32_t commanderId, int32_t level, int32_t variant,
                                             FixedVector point, bool sideFlag, bool markFlag, bool guest,
                                             const std::map<ItemStatType, Fixed>& stats) {
  // Tested here as well as in Append, to avoid building the record when it would be dropped.
  if (!IsRecording()) return;
  CommandRecord r = {0, static_cast<int64_t>(CommandCode::DeployCommander), entityId, commanderId, level, variant,
                     point.x.Raw(), point.y.Raw(), B(sideFlag), B(markFlag), B(guest)};
  // The stats follow eleven leading values in the fixed order of kCommanderStatTypes. A missing
  // stat is written as 0, so the length stays constant and stat n is found at index 11 + n.
  for (ItemStatType key : kCommanderStatTypes) {
    const auto it = stats.find(key);
    r.push_back(it == stats.end() ? 0 : it->second.Raw());
  }
  Append(std::move(r));
}

void BattleCommandLog::RecordSkillSelect(int32_t skillId, int32_t skillLevel, int32_t commanderId, bool immediate) {
  Append(CommandCode::SkillSelect, {skillId, skillLevel, commanderId, B(immediate)});
}

void BattleCommandLog::RecordSkillCancel() { Append(CommandCode::SkillCancel, {}); }

// A null target, or one without a CombatEntity, is stored as -1 for both category and id, so the
// record keeps its two arguments.
void BattleCommandLog::RecordSkillTargetEntity(const engine::GameObject* target) {
  const CombatEntity* e = target != nullptr ? target->GetComponent<CombatEntity>() : nullptr;
  Append(CommandCode::SkillTargetEntity, {e != nullptr ? e->GetCategory() : -1, e != nullptr ? e->GetId() : -1});
}

void BattleCommandLog::RecordSkillTargetPoint(FixedVector point) {
  Append(CommandCode::SkillTargetPoint, {point.x.Raw(), point.y.Raw()});
}

void BattleCommandLog::RecordCommanderMove(int32_t commanderId, FixedVector point) {
  Append(CommandCode::CommanderMove, {commanderId, point.x.Raw(), point.y.Raw()});
}

void BattleCommandLog::RecordCommanderAttack(int32_t commanderId, int32_t targetCategory, int32_t targetId) {
  Append(CommandCode::CommanderAttack, {commanderId, targetCategory, targetId});
}

void BattleCommandLog::RecordAbility(int32_t abilityType, int32_t level, FixedVector point,
                                     const CombatEntity* target) {
  // Here -1 stands for an ability without a present target; the point is stored in either case.
  Append(CommandCode::Ability,
         {abilityType, level, point.x.Raw(), point.y.Raw(), BattleEntity::Present(target) ? target->GetId() : -1});
}

// Guided strikes are stored under the codes of ability 104, as bombing runs further down are under
// those of ability 153. Commands without arguments produce a record of just tick and code.
void BattleCommandLog::RecordGuidedStrikeStart() { Append(CommandCode::Ability104Started, {}); }
void BattleCommandLog::RecordGuidedStrike(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::Ability104Cast, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordAbility103Spawned(int32_t level) { Append(CommandCode::Ability103Spawned, {level}); }
void BattleCommandLog::RecordAbility103Moved(FixedVector aim, FixedVector muzzle, Fixed muzzleHeight) {
  Append(CommandCode::Ability103Moved, {aim.x.Raw(), aim.y.Raw(), muzzle.x.Raw(), muzzle.y.Raw(), muzzleHeight.Raw()});
}
void BattleCommandLog::RecordAbility103Stopped() { Append(CommandCode::Ability103Stopped, {}); }
void BattleCommandLog::RecordAbility103Ended() { Append(CommandCode::Ability103Ended, {}); }
void BattleCommandLog::RecordAbility117Started() { Append(CommandCode::Ability117Started, {}); }
void BattleCommandLog::RecordAbility117Cast(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::Ability117Cast, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordGroupActivate(int32_t entityId) { Append(CommandCode::GroupActivate, {entityId}); }
void BattleCommandLog::RecordMarkedStrikeStart() { Append(CommandCode::MarkedStrikeStart, {}); }
void BattleCommandLog::RecordMarkedStrike(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::MarkedStrike, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordMarkEffect(int32_t value) { Append(CommandCode::MarkEffect, {value}); }
void BattleCommandLog::RecordFocusTarget(int32_t unitId, int32_t targetCategory, int32_t targetId) {
  Append(CommandCode::FocusTarget, {unitId, targetCategory, targetId});
}
void BattleCommandLog::RecordAbility145Started() { Append(CommandCode::Ability145Started, {}); }
void BattleCommandLog::RecordAbility145Cast(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::Ability145Cast, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordAbility145Unit(FixedVector start, FixedVector destination) {
  Append(CommandCode::Ability145Unit, {start.x.Raw(), start.y.Raw(), destination.x.Raw(), destination.y.Raw()});
}
void BattleCommandLog::RecordAbility145Ended() { Append(CommandCode::Ability145Ended, {}); }
void BattleCommandLog::RecordTapStrikeStart() { Append(CommandCode::TapStrikeStart, {}); }
void BattleCommandLog::RecordTapStrikeFire() { Append(CommandCode::TapStrikeFire, {}); }
void BattleCommandLog::RecordTapStrike(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::TapStrike, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordBombingRunStart() { Append(CommandCode::Ability153Started, {}); }
void BattleCommandLog::RecordBombingRunShot(int32_t level, FixedVector point, int32_t casterVariant,
                                            int32_t shotIndex) {
  Append(CommandCode::Ability153Cast, {level, point.x.Raw(), point.y.Raw(), casterVariant, shotIndex});
}
// Stores a path of any length as x and z pairs, leaving out the height. No count is written, since
// the length gives it: three positions make 2 + 2 * 3 = 8 values.
void BattleCommandLog::RecordBombingRunPath(const std::vector<engine::Vector3>& positions) {
  if (!IsRecording()) return;
  CommandRecord r = {0, static_cast<int64_t>(CommandCode::Ability153Path)};
  r.reserve(2 + 2 * positions.size());
  for (const engine::Vector3& p : positions) {
    // Coordinates become whole numbers, with the fraction dropped and values beyond the 32-bit
    // range clamped.
    r.push_back(engine::SaturateToInt32(p.x));
    r.push_back(engine::SaturateToInt32(p.z));
  }
  Append(std::move(r));
}
void BattleCommandLog::RecordAbility154Started() { Append(CommandCode::Ability154Started, {}); }
void BattleCommandLog::RecordAbility154Cast(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::Ability154Cast, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordAbility157Started() { Append(CommandCode::Ability157Started, {}); }
void BattleCommandLog::RecordAbility157Cast(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::Ability157Cast, {level, point.x.Raw(), point.y.Raw(), value});
}
void BattleCommandLog::RecordAbility122Started() { Append(CommandCode::Ability122Started, {}); }
void BattleCommandLog::RecordAbility122Cast(int32_t level, FixedVector point) {
  Append(CommandCode::Ability122Cast, {level, point.x.Raw(), point.y.Raw()});
}
void BattleCommandLog::RecordAbility122Ended() { Append(CommandCode::Ability122Ended, {}); }
void BattleCommandLog::RecordAbility161Started() { Append(CommandCode::Ability161Started, {}); }
void BattleCommandLog::RecordAbility161Cast(int32_t level, FixedVector point, int32_t value) {
  Append(CommandCode::Ability161Cast, {level, point.x.Raw(), point.y.Raw(), value});
}

void BattleCommandLog::RecordDropCollected(int32_t dropId) { Append(CommandCode::DropCollected, {dropId}); }
// Read back by TakeReplayDropArea, which expects exactly these three arguments in this order.
void BattleCommandLog::RecordDropArea(int32_t centreX, int32_t centreZ, int32_t halfSize) {
  Append(CommandCode::DropArea, {centreX, centreZ, halfSize});
}

void BattleCommandLog::RecordStageAdvance(int32_t stage) { AppendStageTurn(CommandCode::StageAdvance, {stage}); }

// Seven arguments plus tick, code and early flag give a record of ten values.
void BattleCommandLog::RecordStagePickup(int32_t key, int32_t kind, int32_t type,
                                         const std::array<int32_t, 4>& values) {
  AppendStageTurn(CommandCode::StagePickup, {key, kind, type, values[0], values[1], values[2], values[3]});
}

void BattleCommandLog::RecordStageLoaded(int32_t stage) { AppendStageTurn(CommandCode::StageLoaded, {stage}); }

// The restart stops the world at once: no tick of its frame comes after it.
void BattleCommandLog::RecordStageRetry(int32_t stage) { AppendStageTurn(CommandCode::StageRetry, {stage}, true); }

// The kill commands carry a single argument, which gives them the three-value shape that
// IsDeathRecord and TakeReplayDeath look for.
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

// Counts down preparation first and then the battle, switching on the same comparison as
// ReplayFrameStep. With 30 deploy seconds and 4.5 elapsed it gives 30 - 4 = 26; once preparation
// has passed 30, it starts from the time limit.
int32_t BattleCommandLog::GetRemainingSeconds() const {
  const BattleFigures figures = BattleHost::Current().Figures();
  const int32_t preparation = figures.deploySeconds;
  if (PreparationElapsed.ToFloat() <= static_cast<float>(preparation)) {
    return preparation - WholeSeconds(PreparationElapsed);
  }
  return figures.timeLimitSeconds - WholeSeconds(BattleElapsed);
}

// Ignores preparation and is not clamped, so it can drop below zero; ReplayFrameStep therefore
// tests for 0 or less. With a limit of 180, 179.9 elapsed seconds still give 1.
int32_t BattleCommandLog::GetRemainingBattleSeconds() const {
  return BattleHost::Current().Figures().timeLimitSeconds - WholeSeconds(BattleElapsed);
}

// ---- battle report ----

BattleReport BattleCommandLog::BuildReport() const {
  BattleReport report;
  const BattleHost& host = BattleHost::Current();
  const BattleFigures figures = host.Figures();
  report.battleKind = figures.modifierId;
  report.battleSeconds = figures.timeLimitSeconds;
  report.environmentPreset = figures.environmentPreset;
  // The host fills its share before the log's own fields are assigned, so for the fields set below
  // the log's values are the ones that stay.
  host.CollectReport(report);
  report.damageBonusPercent = BattleSettings::DamageBonusPercent;
  report.structureHealthBonusPercent = BattleSettings::StructureHealthBonusPercent;
  report.seed = Seed;
  // Turns a keyed table into ten values whose positions follow BattleReport::kCountKeys. A table
  // that is not set gives ten zeros.
  auto counts = [](const std::optional<BattleSettings::CountTable>& table) {
    std::array<int32_t, 10> values{};
    if (!table) return values;
    for (size_t k = 0; k < values.size(); ++k) {
      const int32_t* v = table->find(BattleReport::kCountKeys[k]);
      values[k] = v != nullptr ? *v : 0;  // the battle set-up fills every key; a gap writes 0
    }
    return values;
  };
  report.firstCounts = counts(BattleSettings::FirstCountTable);
  report.secondCounts = counts(BattleSettings::SecondCountTable);
  report.bonusStructurePercent = BattleSettings::BonusStructurePercent;
  report.bonusStructureType = BattleSettings::BonusStructureType;
  // Recorded parts are copied, not moved, so building a report leaves the recording intact. A part
  // that was never recorded leaves the report's field as it was.
  if (PlacementSnapshot) report.placedUnits = *PlacementSnapshot;
  if (RecordedDeltas) report.deltas = *RecordedDeltas;
  if (RecordedCameraFlags) report.cameraFlags = *RecordedCameraFlags;
  if (Records) report.records = *Records;
  return report;
}

// Parses the whole text before changing anything, so a refused report leaves the log and the
// settings as they were. On success it prepares what StartReplay uses: seed, frames, records and a
// cursor at the start.
bool BattleCommandLog::LoadReport(const std::string& text) {
  std::string error;
  std::optional<BattleReport> report = BattleReport::Parse(text, &error);
  if (!report) {
    engine::Debug::LogError("Battle report refused: " + error);
    return false;
  }
  ReportText = text;
  BattleSettings::DamageBonusPercent = report->damageBonusPercent;
  BattleSettings::StructureHealthBonusPercent = report->structureHealthBonusPercent;
  Seed = report->seed;
  BattleSettings::BonusStructurePercent = report->bonusStructurePercent;
  BattleSettings::BonusStructureType = report->bonusStructureType;
  PlayerName = report->playerName;
  PlayerUserId = report->playerUserId;
  OpponentName = report->opponentName;
  OpponentUserId = report->opponentUserId;
  SetReplayFrames(report->deltas, report->cameraFlags);
  ReplayCursor = 0;
  HeldDeaths.clear();
  // The marks belong to the previous record list; kept, they would make Step skip unrelated
  // commands in the new one.
  UsedRecords.clear();
  Records = report->records;
  // Moves the parsed report away, so fields read through report must be taken before this line.
  // From here on, LoadedReport holds them.
  LoadedReport = std::make_shared<const BattleReport>(std::move(*report));
  // The replayed battlefield shows the marks it had when it was recorded,
  // and the client's models what they held.
  BattleHost::Current().ApplyReport(*LoadedReport);
  return true;
}

// Writes pairs of run length and value: 0, 0, 1, 1, 1 becomes 2, 0, 3, 1. An empty input gives the
// pair 0, 0, which DecodeRuns turns back into an empty list.
std::vector<int32_t> BattleCommandLog::EncodeRuns(const std::vector<uint8_t>& flags) {
  std::vector<int32_t> runs;
  int32_t start = 0;
  int32_t i = 0;
  uint8_t current = 0;
  for (uint8_t d : flags) {
    // Takes the first flag as the current value, so a list starting with 1 does not open with a
    // run of length zero.
    if (i == 0) current = d;
    if (d != current) {
      runs.push_back(i - start);
      runs.push_back(current);
      start = i;
    }
    current = d;
    ++i;
  }
  // The loop writes a run when the value changes, so the last run is still open here.
  runs.push_back(i - start);
  runs.push_back(current);
  return runs;
}

// Expands length and value pairs to at most limit flags: the pair 5, 1 with a limit of 3 gives
// three ones. Runs with a length of zero or less are skipped, and a lone value at the end is
// ignored.
std::vector<uint8_t> BattleCommandLog::DecodeRuns(const std::vector<int32_t>& runs, size_t limit) {
  std::vector<uint8_t> flags;
  for (size_t p = 0; p + 1 < runs.size() && flags.size() < limit; p += 2) {
    if (runs[p] <= 0) continue;
    // Cut to the room left before inserting, so a very large stored length cannot grow the list
    // past the limit.
    const size_t n = std::min(static_cast<size_t>(runs[p]), limit - flags.size());
    flags.insert(flags.end(), n, static_cast<uint8_t>(runs[p + 1] & 0xFF));
  }
  return flags;
}

void BattleCommandLog::SetReplayFrames(std::vector<int16_t> deltas, std::vector<uint8_t> flags) {
  // Different lengths are reported but accepted, because FrameStep and ReplayFrameStep check the
  // index against their own list.
  if (deltas.size() != flags.size()) {
    engine::Debug::LogWarning("Replay frames: " + std::to_string(deltas.size()) + " deltas but " +
                              std::to_string(flags.size()) + " camera flags");
  }
  ReplayDeltas = std::move(deltas);
  ReplayCameraFlags = std::move(flags);
  ReplayFrame = 0;
}

// ---- replay ----

void BattleCommandLog::StartReplay() {
  // Expects LoadReport to have run, since the seed, the frames and the record cursor are taken as
  // they stand.
  State = CommandLogState::Replaying;
  BattleWorld::Instance().stopped = false;
  BattleEntity::simulationRunning = true;
  BattleRandom::Seed(Seed);
  PreparationElapsed = Fixed::Zero;
  BattleElapsed = Fixed::Zero;
  // Must precede SetSpeedMode, which keeps time at 0 as long as Paused is set.
  Paused = false;
  SetSpeedMode(ReplaySpeed::Normal);
  DeployMarkerCount = 0;
  MarkNextUnit = true;
  MarkNextCommander = true;
  if (ReplayDeltas && !ReplayDeltas->empty()) {
    // The recorded battle's average frame rate.
    int32_t sum = 0;
    // Added as unsigned because overflow there wraps, whereas signed overflow is undefined.
    // Negative deltas still add up correctly this way.
    for (int16_t d : *ReplayDeltas) sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(d));
    if (sum != 0) {
      // Frames divided by seconds: four deltas of raw 512 sum to 2048, which is one second, so the
      // rate is 4. The zero test above prevents a division by zero.
      const float rate = static_cast<float>(ReplayDeltas->size()) / Fixed::FromRaw(sum).ToFloat();
      engine::Application::SetTargetFrameRate(engine::SaturateToInt32(rate));
    }
  }
  ReplayUnits.clear();
  ReplaySpawns.clear();
  ReplayObjects.clear();
  ReplayCommanders.clear();
  OwnSpawnIds.clear();
  DropAreaCursor = 0;
  ForgetEarlierBattle();
}

void BattleCommandLog::ForgetEarlierBattle() {
  // A battle started over one that still stands (a replay watched again, a
  // stage begun from a replay) must not raise that battle's fallen.
  Battle::Current().graves().clear();
  Battle::Current().convertedUnitIds().clear();
}

// Leaves State unchanged, so IsReplaying does not turn false through this call; what halts the
// replay is the stopped world.
void BattleCommandLog::EndReplay() {
  DestroyReplayTurret();
  BattleWorld::Instance().stopped = true;
  engine::Time::SetTimeScale(1.0f);
  engine::Application::SetTargetFrameRate(30);
  AbilityRegistry::Instance().Reset();
}

// Lets the frame already stepped be stepped again. Log and clock are cleared together, because
// otherwise one would count the frame a second time and the other would not.
void BattleCommandLog::ForgetFrame() {
  LastStepFrame = -1;
  BattleClock::ForgetFrame();
}

// Stopping the world also makes Step return early, so no replay frames or commands are consumed
// during the pause.
void BattleCommandLog::TogglePause() {
  Paused = !Paused;
  BattleWorld::Instance().stopped = Paused;
  if (Paused) {
    engine::Time::SetTimeScale(0.0f);
    AbilityRegistry::Instance().PauseAllTweens();
  } else {
    AbilityRegistry::Instance().ResumeAllTweens();
    // Restores the scale of the remembered mode. This works because Paused has already been
    // flipped to false above.
    SetSpeedMode(SpeedMode);
  }
}

void BattleCommandLog::RegisterReplayEntity(CombatEntity* entity, int32_t id) {
  if (!IsReplaying()) return;
  // emplace does not overwrite, so a repeated id keeps the first entity and the warning reports
  // the second.
  if (!ReplaySpawns.emplace(id, engine::Ref<CombatEntity>(entity)).second) {
    engine::Debug::LogWarning("Replay spawn id " + std::to_string(id) + " given twice; the first keeps it");
  }
}

void BattleCommandLog::RegisterReplayObject(CombatEntity* entity, int32_t id) {
  if (!IsReplaying()) return;
  if (!ReplayObjects.emplace(id, engine::Ref<CombatEntity>(entity)).second) {
    engine::Debug::LogWarning("Replay object id " + std::to_string(id) + " given twice; the first keeps it");
  }
}

void BattleCommandLog::RegisterReplayCommander(int32_t commanderSlot, CombatEntity* commander) {
  // Unlike the two functions above, this replaces an earlier entry, so the latest commander
  // registered for a slot is the one found.
  ReplayCommanders.insert_or_assign(commanderSlot, engine::Ref<CombatEntity>(commander));
}

namespace {
// Gives null both for an unknown id and for an entry whose reference no longer yields an entity,
// so callers need one test.
CombatEntity* Lookup(const std::map<int32_t, engine::Ref<CombatEntity>>& map, int32_t id) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second.Get();
}
}  // namespace

// Deployed units take precedence over registered spawns when both maps hold the id.
CombatEntity* BattleCommandLog::FindReplayUnit(int32_t id) const {
  if (CombatEntity* unit = Lookup(ReplayUnits, id)) return unit;
  return Lookup(ReplaySpawns, id);
}

// Returns the entity if the id is already known. Otherwise it notes the id in OwnSpawnIds and
// returns null; asking again for the same id adds nothing, as the set holds it once.
CombatEntity* BattleCommandLog::TakeOwnReplaySpawn(int32_t id) {
  if (CombatEntity* unit = FindReplayUnit(id)) return unit;
  OwnSpawnIds.insert(id);
  return nullptr;
}

CombatEntity* BattleCommandLog::FindReplayObject(int32_t id) const { return Lookup(ReplayObjects, id); }

CombatEntity* BattleCommandLog::FindReplayCommander(int32_t commanderSlot) const {
  return Lookup(ReplayCommanders, commanderSlot);
}

void BattleCommandLog::PlaceDeployMarker(FixedVector point) {
  engine::GameObject* marker = BattleUnit::SpawnEffectWithValue(kDeployMarkerPrefab, 0);
  if (marker == nullptr) return;
  // The parent is set before the position, so SetPosition acts on the marker in its final place in
  // the hierarchy. Without a map root the marker stays unparented.
  if (engine::Transform* root = BattleSettings::MapRoot.Get()) marker->transform()->SetParent(root);
  if (auto* entity = marker->GetComponent<BattleEntity>()) entity->SetPosition(point);
}

void BattleCommandLog::DestroyReplayTurret() {
  // At once, as the live turret leaves with its ability's object: no tick
  // may see it after the end.
  if (ArmedStructure* turret = ReplayTurret.Get()) {
    // The turret enters its dead state while its object still exists, and only then is the object
    // removed.
    turret->ChangeState(CombatEntity::kStateDead);
    engine::Object::DestroyImmediate(turret->gameObject());
  }
  ReplayTurret.Reset();
  ReplayTurretMuzzle.Reset();
}

}  // namespace game
