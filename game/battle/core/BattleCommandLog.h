#pragma once
// The one place where a battle is made reproducible. While a live battle is
// recorded it stores, every rendered frame, the frame's Fixed time step and
// the camera-orientation flag, and every player action as a CommandRecord: a
// list of signed 64-bit integers that begins with the tick (the index of the
// frame the action happened in) and a CommandCode. It also chooses the seed
// of the battle's random generator. After the battle the recording is
// packed into the battle report; a replay loads the report and feeds the same
// frames and records back into the simulation: frame by frame the recorded
// time step and camera flag, and each record in the frame it was recorded in
// (BattleReplay runs the records).
//
// Record operations are called unconditionally by the acting code; they do
// nothing unless the log records. All actions of one rendered frame get the
// same tick, and ticks never decrease.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/core/BattleReport.h"
#include "game/core/EnumCode.h"
#include "game/core/Fixed.h"
#include "game/core/ItemStatType.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
class MonoBehaviour;
class Transform;
}  // namespace engine

namespace game {

class ArmedStructure;
class BattleReport;
class CombatEntity;

enum class CommandLogState : int32_t {
  Idle = 0,
  ReplayUnavailable = 1,
  ReplayReady = 2,
  Replaying = 3,
  Recording = 4,
};

// The speed a replay plays at (`BattleCommandLog::GetSpeedMode`).
enum class ReplaySpeed : int32_t {
  Normal = 0,
  Double = 1,     // two battle steps a frame
  Quadruple = 2,  // four battle steps a frame
};

enum class CommandCode : int32_t {
  Deploy = 0,
  DeployCommander = 1,
  SkillSelect = 2,
  SkillCancel = 3,
  SkillTargetEntity = 4,
  SkillTargetPoint = 5,
  CommanderMove = 6,
  CommanderAttack = 7,
  Ability = 8,
  Ability104Started = 9,
  Ability104Cast = 10,
  Ability103Spawned = 11,
  Ability103Moved = 13,
  Ability103Stopped = 14,
  Ability103Ended = 15,
  Ability117Started = 16,
  Ability117Cast = 17,
  GroupActivate = 18,
  MarkedStrikeStart = 19,
  MarkedStrike = 20,
  MarkEffect = 21,
  FocusTarget = 22,
  Ability145Started = 23,
  Ability145Cast = 24,
  Ability145Unit = 25,
  TapStrikeStart = 26,
  TapStrikeFire = 27,
  TapStrike = 28,
  Ability153Started = 29,
  Ability153Cast = 30,
  Ability153Path = 31,
  Ability154Started = 32,
  Ability154Cast = 33,
  Ability157Started = 35,
  Ability157Effect = 36,
  Ability157Cast = 37,
  Ability122Started = 38,
  Ability122Cast = 39,
  Ability122Ended = 40,
  KillStructure = 41,
  KillEntity = 42,
  KillCommander = 43,
  Ability161Started = 44,
  Ability161Cast = 45,
  // The line strike's units taken off before its sweep's last damage.
  Ability145Ended = 46,
  // A wave-defence drop the player tapped (its drop id).
  DropCollected = 47,
  // The square a wave-defence stage's timed drops fell in, taken from the
  // camera as they were placed: centre x, centre z, half size.
  DropArea = 48,
  // A wave-defence run's stage turns, which one recording of the whole run
  // holds so that its replay computes what each stage starts from: the
  // next stage asked for (its number), a set-up reply's pickup (key, kind,
  // type, four values), the stage's data in and its forces loaded (its
  // number), the stage bought back (its number). Each ends with the flag
  // "early": the turn came after its frame's world tick, or while the
  // world stood still, so what it destroys is gone before the record's
  // tick.
  StageAdvance = 49,
  StagePickup = 50,
  StageLoaded = 51,
  StageRetry = 52,
};

// Tick, code, arguments: integers sign-extended, Fixed values as their raw
// value, bools as 0 or 1.
using CommandRecord = std::vector<int64_t>;

class BattleCommandLog {
 public:
  static constexpr int64_t kClientVersion = 20100;
  // Frames reserved up front: three minutes at 30 frames per second.
  static constexpr size_t kInitialFrameCapacity = 5400;

  static BattleCommandLog& Instance();

  // ---- state ----
  bool IsRecording() const { return State == CommandLogState::Recording; }
  bool IsReplaying() const { return State == CommandLogState::Replaying; }
  bool IsReplayUnavailable() const { return State == CommandLogState::ReplayUnavailable; }
  bool IsReplayReady() const { return State == CommandLogState::ReplayReady; }
  // Given true, the state becomes 1 or 2; given false nothing changes.
  void SetReplayUnavailable(bool value);
  void SetReplayReady(bool value);
  void SetIdle() { State = CommandLogState::Idle; }
  // True: idle; false: recording (the state alone, nothing is reserved).
  void SetRecordingOff(bool off) { State = off ? CommandLogState::Idle : CommandLogState::Recording; }
  static int64_t GetClientVersion() { return kClientVersion; }

  // ---- recording ----
  void StartRecording();
  // The per-frame work, at most once per rendered frame.
  void FrameStep();
  // The main scene's per-frame entry while recording or replaying: the
  // frame step, or, while the battle world is stopped, dropping the frames
  // stepped since the last running frame.
  void Step();
  // The index of the current frame's stored delta.
  int32_t GetTick() const { return RecordedDeltas ? static_cast<int32_t>(RecordedDeltas->size()) - 1 : -1; }
  // Ends recording or replaying.
  void Reset();
  // Time scale 1, 2 or 4 (0 while paused).
  void SetSpeedMode(ReplaySpeed mode);
  ReplaySpeed GetSpeedMode() const { return SpeedMode; }

  // ---- record operations, one per code (points as x raw, y raw) ----
  void RecordDeploy(int32_t unitId, TroopType troopType, FixedVector point, int32_t level, bool sideFlag, bool markFlag,
                    bool grouped, Fixed extra, int32_t groupId, int32_t second);
  // The six commander stat values, 0 for a type the table lacks.
  void RecordDeployCommander(int32_t entityId, int32_t commanderId, int32_t level, int32_t variant, FixedVector point,
                             bool sideFlag, bool markFlag, bool guest, const std::map<ItemStatType, Fixed>& stats);
  void RecordSkillSelect(int32_t skillId, int32_t skillLevel, int32_t commanderId, bool immediate);
  void RecordSkillCancel();
  // The target's category and battle id; -1 and -1 for an object that is no
  // combat entity.
  void RecordSkillTargetEntity(const engine::GameObject* target);
  void RecordSkillTargetPoint(FixedVector point);
  void RecordCommanderMove(int32_t commanderId, FixedVector point);
  void RecordCommanderAttack(int32_t commanderId, int32_t targetCategory, int32_t targetId);
  // The target's battle id, -1 without a present target.
  void RecordAbility(int32_t abilityType, int32_t level, FixedVector point, const CombatEntity* target);
  void RecordGuidedStrikeStart();
  void RecordGuidedStrike(int32_t level, FixedVector point, int32_t value);
  void RecordAbility103Spawned(int32_t level);
  // The turret's aim point, and the ground point and height it fires from.
  void RecordAbility103Moved(FixedVector aim, FixedVector muzzle, Fixed muzzleHeight);
  void RecordAbility103Stopped();
  void RecordAbility103Ended();
  void RecordAbility117Started();
  void RecordAbility117Cast(int32_t level, FixedVector point, int32_t value);
  void RecordGroupActivate(int32_t entityId);
  void RecordMarkedStrikeStart();
  void RecordMarkedStrike(int32_t level, FixedVector point, int32_t value);
  void RecordMarkEffect(int32_t value);
  void RecordFocusTarget(int32_t unitId, int32_t targetCategory, int32_t targetId);
  void RecordAbility145Started();
  void RecordAbility145Cast(int32_t level, FixedVector point, int32_t value);
  void RecordAbility145Unit(FixedVector start, FixedVector destination);
  void RecordAbility145Ended();
  void RecordTapStrikeStart();
  void RecordTapStrikeFire();
  void RecordTapStrike(int32_t level, FixedVector point, int32_t value);
  // The bombing run: its run starts, one strike, and its path.
  void RecordBombingRunStart();
  void RecordBombingRunShot(int32_t level, FixedVector point, int32_t casterVariant, int32_t shotIndex);
  // x and z of each position, truncated toward zero to whole numbers.
  void RecordBombingRunPath(const std::vector<engine::Vector3>& positions);
  void RecordAbility154Started();
  void RecordAbility154Cast(int32_t level, FixedVector point, int32_t value);
  void RecordAbility157Started();
  void RecordAbility157Cast(int32_t level, FixedVector point, int32_t value);
  void RecordAbility122Started();
  void RecordAbility122Cast(int32_t level, FixedVector point);
  void RecordAbility122Ended();
  void RecordKillStructure(int32_t entityId);
  void RecordKillEntity(int32_t entityId);
  void RecordKillCommander(int32_t commanderSlot);
  void RecordAbility161Started();
  void RecordAbility161Cast(int32_t level, FixedVector point, int32_t value);
  void RecordDropCollected(int32_t dropId);
  void RecordDropArea(int32_t centreX, int32_t centreZ, int32_t halfSize);
  void RecordStageAdvance(int32_t stage);
  void RecordStagePickup(int32_t key, int32_t kind, int32_t type, const std::array<int32_t, 4>& values);
  void RecordStageLoaded(int32_t stage);
  void RecordStageRetry(int32_t stage);
  static bool IsStageTurn(const CommandRecord& record);

  // ---- timers ----
  int32_t GetRemainingSeconds() const;
  int32_t GetRemainingBattleSeconds() const;

  // ---- battle report ----
  // The report of the battle just recorded (its text is Serialize), with
  // the host's values; the log is not changed. The client sends it.
  BattleReport BuildReport() const;
  // Applies a report: header values, names, frames and records into the log
  // and the battle settings, the rest to the host (into the models it was
  // taken from). A text that is not a whole, valid report is refused with
  // an error line and nothing of it is applied.
  bool LoadReport(const std::string& text);
  // The entry of the replay-fetch replies.
  bool LoadReplay(const std::string& text) { return LoadReport(text); }
  // Pairs of run length and flag; an empty list gives [0, 0]. Runs are
  // counted in 32 bits.
  static std::vector<int32_t> EncodeRuns(const std::vector<uint8_t>& flags);
  // Each pair (n, v) gives n times the low byte of v (nothing for n <= 0),
  // at most `limit` flags in all.
  static std::vector<uint8_t> DecodeRuns(const std::vector<int32_t>& runs,
                                         size_t limit = std::numeric_limits<size_t>::max());
  // Installs the stored frames; lists of different lengths are noted and
  // installed all the same (the replay reads each as far as it goes).
  void SetReplayFrames(std::vector<int16_t> deltas, std::vector<uint8_t> flags);

  // ---- replay ----
  void StartReplay();
  // Stops the world at the end of the stored frames; Reset follows when the
  // replay mode is left.
  void EndReplay();
  // The next Step in this rendered frame consumes the next stored frame (the
  // extra ticks of a fast replay).
  void ForgetFrame();
  void TogglePause();
  // A lethal hit while replaying: whether the entity's death is recorded for
  // the frame just stepped or the one about to be stepped (a death before the
  // log's step of a frame carries that frame's tick). The record is then used
  // up and the entity dies of the hit, at the point of the tick where it died
  // live; otherwise deaths of a replay come from their records alone.
  bool TakeReplayDeath(const CombatEntity& entity);
  // The next drop square of the recording (code 48), in recording order:
  // each placement live wrote one, and the replay's placements come in the
  // same order, whichever tick their records carry. False when none is left.
  bool TakeReplayDropArea(int32_t& centreX, int32_t& centreZ, int32_t& halfSize);
  // After the world tick of a replayed frame: the deaths recorded in that
  // frame that no hit of the tick brought about.
  void FinishReplayTick();
  // After a replayed tick and the mode's step: the early stage turns of the
  // next tick, where the recorded ones happened (their objects destroyed
  // at this frame's end, before that tick, as they were).
  void RunEarlyStageTurns();
  // The entities abilities spawn (replayed commands naming the id find them
  // through FindReplayUnit) and the objects register only while replaying
  // and keep the first entity of an id; commanders are added or replaced
  // under their slot.
  void RegisterReplayEntity(CombatEntity* entity, int32_t id);
  void RegisterReplayObject(CombatEntity* entity, int32_t id);
  void RegisterReplayCommander(int32_t commanderSlot, CombatEntity* commander);
  // The unit or commander a replay deployed under the id, else an entity an
  // ability spawned under it; null when none is live.
  CombatEntity* FindReplayUnit(int32_t id) const;
  // A replayed battle's own mode step puts a unit down under the id: the
  // unit its record already put down in this tick (a building that fired
  // inside the tick), which the step takes over; else null, and the
  // record, due later, is passed over.
  CombatEntity* TakeOwnReplaySpawn(int32_t id);
  CombatEntity* FindReplayObject(int32_t id) const;
  CombatEntity* FindReplayCommander(int32_t commanderSlot) const;
  // The deploy marker at a ground point, below the map root.
  void PlaceDeployMarker(FixedVector point);
  // The effect bundle's prefab of the marker a replay puts where a unit was deployed.
  static constexpr const char* kDeployMarkerPrefab = "deploy_marker";
  // The replay turret to state 4 and destroyed at once, and forgotten.
  void DestroyReplayTurret();

  static void ResetToStart();

  // ---- fields ----
  int64_t RequestedBattleId = 0;
  CommandLogState State = CommandLogState::Idle;
  std::optional<std::vector<PlacedUnitSnapshot>> PlacementSnapshot;
  std::optional<std::vector<CommandRecord>> Records;
  int32_t ReplayCursor = 0;
  // Which fetch filled the log: 1 the challenge's (the replay bar hides its
  // playback extras), 0 the others.
  uint8_t ReplaySource = 0;
  int32_t ReplayFrame = -1;
  int32_t CommittedFrames = -1;
  std::optional<std::vector<int16_t>> ReplayDeltas;
  std::optional<std::vector<int16_t>> RecordedDeltas;
  std::optional<std::vector<uint8_t>> ReplayCameraFlags;
  std::optional<std::vector<uint8_t>> RecordedCameraFlags;
  int32_t LastStepFrame = 0;
  bool Paused = false;
  ReplaySpeed SpeedMode = ReplaySpeed::Normal;
  std::string ReportText;
  Fixed PreparationElapsed;
  Fixed BattleElapsed;
  std::optional<std::string> PlayerName;
  std::optional<std::string> OpponentName;
  std::optional<std::string> PlayerUserId;
  std::optional<std::string> OpponentUserId;
  // The turret a replay fires with the recorded aims, and its muzzle.
  engine::Ref<ArmedStructure> ReplayTurret;
  engine::Ref<engine::Transform> ReplayTurretMuzzle;
  int32_t Seed = 0;
  int32_t DeployMarkerCount = 0;
  bool MarkNextUnit = false;
  bool MarkNextCommander = false;
  std::map<int32_t, engine::Ref<CombatEntity>> ReplayCommanders;
  std::map<int32_t, engine::Ref<CombatEntity>> ReplayUnits;
  std::map<int32_t, engine::Ref<CombatEntity>> ReplaySpawns;
  std::map<int32_t, engine::Ref<CombatEntity>> ReplayObjects;
  // Units a replayed battle's own mode step put down again (a wave-defence
  // stage's): their deploy records are passed over.
  std::set<int32_t> OwnSpawnIds;
  engine::Ref<engine::MonoBehaviour> Ability117Caster;
  // Death records of the frame just stepped, held until its world tick has
  // run, and the records a lethal hit used up (by record index).
  std::vector<size_t> HeldDeaths;
  std::vector<uint8_t> UsedRecords;
  // The index of the record after the drop square last taken.
  size_t DropAreaCursor = 0;

  // The report last loaded, as read.
  std::shared_ptr<const BattleReport> LoadedReport;

 private:
  friend class Battle;
  BattleCommandLog() = default;
  // The replay side of a frame step: the stored delta to the clock, or the
  // end test once the stored frames are used up, and the phase timers.
  void ReplayFrameStep();
  // Appends tick, code and the arguments while recording.
  void Append(CommandCode code, std::initializer_list<int64_t> arguments);
  void Append(CommandRecord record);
  // A turn that stops the world as it is taken is early whatever the frame.
  void AppendStageTurn(CommandCode code, std::vector<int64_t> arguments, bool stopsWorld = false);
  static bool IsDeathRecord(const CommandRecord& record);
  // The graves and conversions of a battle fought before in this world.
  static void ForgetEarlierBattle();
  bool IsUsed(size_t index) const { return index < UsedRecords.size() && UsedRecords[index] != 0; }
  void MarkUsed(size_t index);
};

}  // namespace game
