#pragma once
// The singleton model of the wave-defence battle mode. It holds the lobby's
// values (entries that regenerate over time, the checkpoint and best stage,
// the tier, the entry price), the phase, through which the rest of the
// client asks whether the mode's battle is under way, and the factor table: per-id factors the server sends once
// (command 410018) and the battle looks up by id, with the run itself: its
// start, its stages with their snapshots and retries, its deployments,
// abilities and stage step, and its end.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <string>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/RunState.h"
#include "game/core/ModelBase.h"
#include "game/core/Fixed.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/FixedVector.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/UnitEntry.h"
#include "game/models/PickupType.h"
#include "game/net/messages/lobby/BattleFactorTableRequest.h"
#include "game/net/messages/KindResultRecord.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleUnit;
class CombatEntity;
struct BattleFlowRow;
struct BattleRow;
class ProgressRecord;

// The ability types the battle screen's slots cast, by what a cast does.
enum class SlotAbility : int32_t {
  // The game speed held at 1 while they run.
  HeldSpeedA = 103,
  HeldSpeedB = 104,
  HeldSpeedC = 127,
  // Runs at the game speed.
  FreeSpeed = 136,
  // Three variants of one composite ability, told apart by the registry's
  // mode value (0, 1, 2).
  CompositeFirst = 140,
  CompositeSecond = 141,
  CompositeThird = 142,
  Composite = 117,
  // Wait for the player to tap their target.
  TargetA = 105,
  TargetB = 107,
  TargetC = 108,
  TargetD = 109,
  TargetE = 112,
  TargetF = 125,
  TargetG = 129,
  TargetH = 133,
  TargetI = 134,
  TargetJ = 135,
  TargetK = 138,
  // Opens the battle item selector's pick mode.
  ItemPick = 137,
};

// A building's health and shield when the current stage began.
struct BuildingHealthRecord {
  Fixed health;
  Fixed shield;
};

// Four values per id that one of the mode's replies lists.
struct StageValueRecord {
  int32_t id = 0;
  std::array<float, 4> values{};
};

// A squad preset whose garrison comes out one unit every 0.1 s while active.
struct PresetDeployRecord {
  int32_t presetId = 0;
  Fixed timer;
  bool active = false;
};

// A building whose garrison comes out at its cell, one unit every 0.3 s
// while active.
struct DeployPointRecord {
  int32_t buildingBattleId = 0;
  Fixed timer;
  bool active = false;
  FixedVector point;
  bool started = false;  // activated once
};

// What the run keeps of a unit or commander the player's side deployed, as
// it was when deployed (a stage snapshot later overwrites health, shield
// and position).
struct PendingSpawn {
  int32_t battleId = 0;
  int32_t typeId = 0;  // the troop type, or the commander's id
  int32_t level = 0;
  std::string prefabName;
  Fixed maxHealth;
  Fixed maxShield;
  Fixed attackDamage;
  Fixed health;
  Fixed shield;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct PendingUnitSpawn : PendingSpawn {
  int32_t garrisonBuildingId = -1;  // -1: in no garrison
  Fixed rangeBonus;
  bool garrisoned = false;
};

struct PendingCommanderSpawn : PendingSpawn {
  Fixed moveSpeed;
};

// The commander that guards a commander post in a run, one per building:
// the run restores the post from it.
struct CommanderPostRecord {
  Fixed health;  // the commander's maximum health when recorded
  int32_t commanderBattleId = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  int32_t postState = 0;  // the post's state key
  int32_t buildingId = 0;
  int32_t postValue = 0;  // the post's mode
  bool restoreFlag = false;
};

// The timed run's status, replaced by each status reply and finished by the
// finish reply; the timed showcase window shows it.
struct TimedRunRecord {
  RunState state = RunState::None;
  int32_t count = 0;
  int32_t seconds = 0;
  float receivedAt = 0.0f;  // real time since start-up of the last write
  // Seconds from receipt to the run's end, taken at countdownStart (real
  // time since start-up); negative once the end has passed.
  float remainingSeconds = 0.0f;
  float countdownStart = 0.0f;
  // The reply's four flags, kept as read; nothing reads them yet, so no role
  // shows.
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  bool flag4 = false;
  // Its end passed and the record was asked for again: asked once until a
  // reply writes it.
  bool askedAgain = false;
};

// What the replay of a wave-defence stage needs beside its report, kept in
// the client's own recording (never in the report the server receives):
// the stage and the base it was fought on (the layout the stage read, in
// the report's building shape).
struct WaveStageStart {
  int32_t stage = 0;
  std::vector<ReportBuilding> layout;
  // Each placement's state (work running, idle, ...), in the layout's
  // order, which the report's building shape leaves out: a building's
  // battle entity is set up by it. Missing entries are idle.
  std::vector<int32_t> layoutStates;
  // One square for every timed drop of the stage, as a file an earlier
  // client saved holds it; the report's own records (code 48) carry the
  // square of each placement now.
  bool dropAreaTaken = false;
  int32_t dropCentreX = 0;
  int32_t dropCentreZ = 0;
  int32_t dropHalfSize = 0;
  // The frame index of the recording's first fight tick (-1: none): the
  // world may run before the loadout's start begins the fight.
  int32_t fightTick = -1;
  // The unit model's next battle id as the recording began: ids count on
  // from the battles before.
  int32_t firstUnitId = 1;
  // The stage began from what its run carried (a later stage or a retry:
  // forces, building health, fallen buildings, commander posts), which this
  // record does not hold, so its replay would not be the battle fought.
  bool carriedState = false;
  // The own garrisons as the stage began: the buildings release them in
  // the fight, and a later client's garrisons are what its player holds now.
  struct Garrison {
    int32_t buildingId = 0;
    int32_t usedSpace = 0;
    int32_t capacity = 0;
    std::vector<UnitEntry> units;  // each at its level then
  };
  std::vector<Garrison> garrisons;
  // The garrison presets the base's garrison buildings let out in the
  // fight (a preset's used space and capacity stay 0), and the buildings
  // queued to begin letting theirs out, in order.
  std::vector<Garrison> presets;
  std::vector<int32_t> queuedPresets;
  // The pickups the stage's set-up reply registered, which its drops show
  // by their ids: key, kind, type and the four values.
  struct Pickup {
    int32_t key = 0;
    PickupType kind{};
    PickupType type{};
    std::array<int32_t, 4> values{};
  };
  std::vector<Pickup> pickups;
};

class BattleState : public ModelBase {
 public:
  static BattleState& Instance() { return InstanceOf<BattleState>(); }
  // A new login: the lobby values, then the run, its deployments, abilities
  // and stage.
  void Reset() override {
    ResetFeatureState();
    ClearRunState();
    stageActive = false;
    checkpointStage = 0;
    bestStage = 0;
    // Computed again by every run's start; a new login's base is another.
    totalBuildingHealth = Fixed::Zero;
    modeEntered = false;
    timestampSlots = {};
    timerDeadline = 0;
    cooldownStart = 0;
    stageValues.clear();
    garrisonUnits.clear();
    abilityInProgress = false;
    FactorTable.clear();
    collectedAmounts1.clear();
    collectedAmounts2.clear();
    collectedAmounts3.clear();
    collectedAmounts4.clear();
    featureDataLoaded = false;
    battleAmounts = {};
    attemptId = 0;
    screenCode = 0;
    battleLevel = 0;
    ownedAbilities.clear();
    loadoutEndTime = 0;
    resultAmounts = {};
    newEntryIds.clear();
    // The achievement ladder is reported once a process: a new login does
    // not report it again.
    ResetDeployments();
    ResetAbilityValues();
    ClearStage();
    recordedStart.reset();
    keptGarrisons.reset();
    keptPresets.reset();
    replayStart.reset();
    replayingStage = false;
    replayFightBegun = false;
  }

  // ---- the mode's lobby: entries, checkpoint, best stage (BattleState.cpp) ----
  // The mode's limits, from the game constants (their defaults until the
  // constants are read).
  static int32_t GetMaxEntries();
  static int32_t GetEntryRegenSeconds();
  static int32_t GetUnlockLevel();
  // Asks for the lobby values (280002), clearing featureStateReceived.
  static void RequestFeatureState();
  // The lobby values reply (280002), in reply order; the tier follows the
  // checkpoint stage.
  void ApplyFeatureState(int32_t entryCount, int32_t best, int32_t checkpoint, int32_t value, int64_t regenStart);
  // Asks for the price of an entry when none is left (280013), clearing
  // entryPriceReceived.
  static void RequestEntryPrice();
  void SetEntryPrice(int32_t price) { entryPrice = price; }
  // Nothing to pay while an entry is left.
  int32_t GetEntryPrice() const { return entries > 0 ? 0 : entryPrice; }
  int32_t GetEntries() const { return entries; }
  bool AreEntriesFull() const { return entries == GetMaxEntries(); }
  // Takes one entry (never below 0); breaking a full stock starts the
  // regeneration clock.
  void ConsumeEntry();
  // Credits the entries regenerated since the clock started (up to the
  // maximum) and moves the clock by the whole periods credited; returns the
  // seconds until the next entry.
  int32_t UpdateEntries();
  // The HUD's battle counter: the entries are the mode's charges.
  int32_t GetChargeCount() const { return entries; }
  int32_t GetSecondsToNextCharge() { return UpdateEntries(); }
  int32_t GetTier() const { return tier; }
  int32_t GetCheckpointStage() const { return checkpointStage; }
  int32_t GetBestStage() const { return bestStage; }
  // Once per process: reports every stage achievement the best stage has
  // reached, each with its own target.
  void ReportStageAchievements();
  // The time left until the loadout expires, or the expired text.
  std::string GetLoadoutRemainingText() const;
  static constexpr std::string_view kLoadoutExpiredText = "expired";
  // The stage achievements: the achievement rows of event kinds 10 to 20.
  static constexpr int32_t kFirstStageAchievementKind = 10;
  static constexpr std::array<int32_t, 11> kStageAchievementRows = {24, 25, 26, 27, 28, 29, 91, 92, 93, 94, 95};
  // The lobby values, the five reply flags and what a stage counts.
  void ResetFeatureState();
  int32_t tier = 0;
  int32_t entries = 0;
  // Unix seconds at which the running regeneration period began.
  int64_t entryRegenStart = 0;
  // Premium price of one entry when none is left; kept across resets.
  int32_t entryPrice = 0;
  // The reply's optional value, read by one of the mode's list screens.
  int32_t featureValue = 0;
  bool featureStateReceived = false;
  bool entryPriceReceived = false;
  bool achievementCheckPending = true;

  // ---- the run's values the screens read ----
  bool IsStageActive() const { return stageActive; }
  bool HasStartCounters() const {
    return battleAmounts[0] != 0 || battleAmounts[1] != 0 || battleAmounts[2] != 0 || battleAmounts[3] != 0;
  }
  int32_t GetReward1() const { return resultAmounts[0]; }
  int32_t GetReward2() const { return resultAmounts[1]; }
  int32_t GetReward3() const { return resultAmounts[2]; }
  int32_t GetReward4() const { return resultAmounts[3]; }
  // The timed entries won in the last stage (the stage result's reply).
  const std::vector<int32_t>& GetDroppedEntryIds() const { return newEntryIds; }
  std::vector<int32_t> newEntryIds;
  void DecrementEnemiesLeft() {
    if (enemiesLeft > 0) --enemiesLeft;
  }

  // True whenever the phase is not 0.
  static bool IsInBattle() { return Instance().phase != 0; }
  // A unit or commander the player's side puts on the map, live or
  // replayed, fights for the base in a run: no enemy the stage waits for,
  // and it drops nothing when it falls (BattleState.cpp, as the models that
  // place units call it).
  static void TakeForPlayer(BattleUnit& unit);

  // A drop tapped in the battle: resources 1 to 3 and premium are granted
  // with a floating text at the drop's object and listed; an empty drop
  // shows its text only; a battle points drop adds the stage row's drop
  // points up to the points maximum. Then it is marked collected and its
  // object left to the caller. Nothing for an id without a drop or for a
  // drop collected before.
  // A tap is recorded (code 47); in a replay only its record collects, and
  // nothing reaches the wallet.
  void CollectDrop(int32_t dropId, bool replayed = false);
  // The amounts collected in this battle: resources 1 to 3, premium.
  std::vector<int32_t> collectedAmounts1;
  std::vector<int32_t> collectedAmounts2;
  std::vector<int32_t> collectedAmounts3;
  std::vector<int32_t> collectedAmounts4;

  // The daily rollover asks for the entry price again.
  static void RequestDailyReset();

  int32_t phase = 0;
  // The ability bought and waiting for the player to tap its place (0 for
  // none), and its level.
  int32_t targetedAbilityType = 0;
  int32_t abilityLevel = 1;
  // Set while an ability that holds the battle screen's slots runs.
  bool abilityInProgress = false;
  // The battle asks for the table while it is empty, so it is filled once.
  engine::OrderedMap<int32_t, BattleFactorEntry> FactorTable;

  // ---- the server's side of a battle run by the battle runner ----
  // Completion flags: each is cleared when its request goes out and set by
  // its reply; the server-wait window waits on them.
  bool runStartReceived = false;
  bool stageDataReceived = false;
  bool resultReceived = false;
  // The run's four start counters (resource 1, resource 2, counter points
  // and capped points), as the start data reply gave them.
  std::array<int32_t, 4> battleAmounts{};
  // From the setup reply until the next one; sent with the result and the
  // close report.
  int32_t attemptId = 0;
  // The message the battle screen shows (0 none; 137 after a kind-2 start).
  int32_t screenCode = 0;
  // The level of the running battle, which the battle start calls send.
  int32_t battleLevel = 0;
  // The ability types the player owns (280018's reply).
  std::vector<int32_t> ownedAbilities;
  // A bought ability joins them, once.
  void AddOwnedAbility(int32_t abilityType);
  // Unix seconds at which the loadout expires.
  int32_t loadoutEndTime = 0;
  // The gains of the last result (resource 1, resource 2, counter points,
  // capped points).
  std::array<int32_t, 4> resultAmounts{};
  // The stage result's reply, after the wallet took the gains: the four
  // amounts kept for the screen, the timed entries won registered and
  // their ids listed.
  void SetStageRewards(int32_t amount1, int32_t amount2, int32_t amount3, int32_t amount4,
                       const std::vector<KindResultRecord>* entries);
  // None until the first status reply.
  std::shared_ptr<TimedRunRecord> timedRun;

  // The main building has reached the feature's level and the tutorial is
  // done or past step 3001.
  static bool IsLevelFeatureUnlocked();
  // A feature screen has loaded the feature's data.
  bool featureDataLoaded = false;

  // ---- the run's deployments (BattleStateDeploy.cpp) ----
  // A garrison building (kind 10) that fired in a run: its garrison starts
  // coming out at the building.
  void OnGarrisonFired(CombatEntity& entity, int32_t battleId) { StartBuildingDeployment(entity, battleId); }
  // A drop building (kind 17) that fired in a run: the squad starts
  // dropping at the building.
  void OnDropBuildingFired(CombatEntity& entity);
  // Once per run: the squad deploys at the point, its commanders first,
  // then one unit group every 0.3 s until none is left.
  void StartSquadDeployment(FixedVector point);
  // Starts (or, once stopped, restarts) the building's deploy point; a
  // point that was started keeps going as it is.
  void StartBuildingDeployment(CombatEntity& entity, int32_t battleId);
  void DeploySquadStep();
  void DeployAtBuildingStep(FixedVector point, int32_t battleId);
  // The squad's and the buildings' timed deployment steps of a frame of
  // `delta` seconds of scaled time.
  void StepDeployments(float delta);
  // The stat floats become Fixed; health and shield start at the maxima.
  void AddPendingSpawn(int32_t battleId, int32_t typeId, const std::string& prefabName, Fixed rangeBonus,
                       bool garrisoned, int32_t garrisonBuildingId, int32_t level, float maxHealth, float maxShield,
                       float attackDamage, float x, float y, float z);
  void AddPendingCommanderSpawn(int32_t battleId, int32_t commanderTypeId, int32_t level,
                                const std::string& prefabName, float maxHealth, float maxShield, float attackDamage,
                                float moveSpeed, float x, float y, float z);
  // The post record of the building: the one listed (the other arguments
  // then ignored), else a new one made from the arguments.
  CommanderPostRecord& FindOrAddCommanderPost(int32_t commanderBattleId, int32_t buildingId, Fixed health,
                                              int32_t postState, int32_t postValue, float x, float y, float z);
  void ResetDeployments();
  // A preset taken from the squad presets' queue starts (or starts again)
  // deploying; each step deploys its next unit and a step that deploys
  // nothing stops it.
  void QueuePresetDeploy(int32_t presetId);
  void DeployPresetStep(int32_t presetId);
  // Each deploy step waits this long after the last.
  static constexpr float kDeployInterval = 0.3f;
  static constexpr float kPresetDeployInterval = 0.1f;
  engine::OrderedMap<int32_t, PresetDeployRecord> presetDeploys;
  engine::OrderedMap<int32_t, DeployPointRecord> deployPoints;
  float squadDeployTimer = 0.0f;
  bool squadDeployStarted = false;
  bool squadDeployRepeating = false;
  FixedVector squadDeployPoint;
  bool commanderFirst = true;
  std::vector<PendingUnitSpawn> pendingUnitSpawns;
  std::vector<PendingCommanderSpawn> pendingCommanderSpawns;
  std::vector<CommanderPostRecord> commanderPostRecords;

  // ---- abilities: game speed, battle points, the loadout in the slots ----
  // 1, 2 or 4, mirrored into the engine's time scale by the battle screen.
  float gameSpeed = 1.0f;
  // The speed before an ability held it at 1; the ability gives it back.
  float speedBeforeAbility = 1.0f;
  int32_t battlePoints = 0;
  // The most battle points a stage holds: the battle count limit of the game
  // constants, 100 before they are loaded.
  static int32_t GetPointsMaximum();
  static constexpr int32_t kDefaultPointsMaximum = 100;
  // The loadout: ability types by slot index, 0 an empty slot (280018's
  // and 280020's replies).
  std::vector<int32_t> selectedAbilities;
  int32_t GetPoints() const { return battlePoints; }
  // Takes the points and redraws them on the battle screen when it is open.
  void SpendBattlePoints(int32_t points);
  void ResetAbilityValues() {
    gameSpeed = speedBeforeAbility = 1.0f;
    battlePoints = 0;
    selectedAbilities.clear();
    targetedAbilityType = 0;
    abilityLevel = 1;
  }
  // ---- the run's course (BattleStateRun.cpp) and casting ----
  // The lobby's start: the battle tables preloaded, phase 1 entered.
  void EnterMode();
  // After a won stage: the next stage loads, or the run ends after the last.
  void AdvanceStage();
  // The stage starts again from the snapshot taken when it began.
  void RetryStage();
  // The leave and home buttons: reports a running stage lost, then ends.
  void LeaveRun();
  void EndRun();
  // Opens the server wait on the run's result being sent (a run start) or
  // on the board's sync (a run's end): the wait window registers them.
  using WaitStep = void (*)();
  static inline WaitStep openResultSubmitWaitStep = nullptr;
  static inline WaitStep openBoardSyncWaitStep = nullptr;
  // The battle screen casts a paid slot's ability: the use is reported
  // (280021), the row's level and power are taken, then the type's action.
  void CastAbility(SlotAbility abilityType);
  // The battle screen's aim ends: no battle item is chosen (their targets'
  // indicators go) and no bought ability waits for its place.
  void EndAbilityTargeting();
  // The speed before the cast is kept and the battle runs at 1 until the
  // ability gives it back.
  void HoldGameSpeed();
  // Set by EnterMode; the tutorial reads it.
  bool modeEntered = false;
  // The power of the ability last cast, from its row.
  Fixed abilityPower = Fixed::FromFloat(1.0f);

  // ---- the stage step (BattleStateStage.cpp) ----
  // Once per frame while a run is under way: the loading, result and leaving
  // phases, which wait for replies. A replay has none of them.
  void Tick();
  // Phase 4's step, run by the battle's own tick after the world's (the
  // battle host's mode step), so a stage plays the same on every run of it
  // and in its replay at every speed.
  void StepFight();
  static constexpr int32_t kFightPhase = 4;
  void StepStage(Fixed delta);
  // The stage row's unit groups: those with a time wait for the wave clock
  // (their wave numbers mark the waves' start times), the others spawn at
  // once. False, and no group loaded, for a list that does not read.
  bool LoadStageGroups(std::string_view json);
  // One enemy unit per count of each entry at the spawn cursor, recorded as
  // deployments; the number of units asked for.
  int32_t SpawnUnitGroups(const std::vector<UnitEntry>& groups);
  // The wave that is due at the clock spawns (one per frame); the battle
  // screen counts down to the next numbered wave.
  void StepWaves();
  // Once per stage the camera moves at once to the stage's first enemy.
  void FocusFirstEnemy();
  // The row's drops fall at random cells around the point of the ground the
  // camera looks at; each has the next drop id, and doubled drops a second
  // one beside it.
  void PlaceTimedDrops(const BattleRow& row);
  // The ground cell under the screen's centre and the camera's height, which
  // bound where the timed drops fall.
  static void GetDropArea(int32_t& cx, int32_t& cz, int32_t& halfSize);
  // The drop area of one placement: the camera's now, recorded (code 48)
  // while the stage is; a replay's the record of the same placement, never
  // the replay camera's.
  void TakeStageDropArea(int32_t& cx, int32_t& cz, int32_t& halfSize);
  static constexpr float kDropHeight = 10.0f;
  // Reports and clears the amounts collected from drops (the fourth list
  // is not reported).
  void FlushCollectedAmounts();
  // A stage's start: the reply flags of its data and result, its rewards,
  // points, drops, collected amounts and clocks back to 0, and the map's
  // drops cleared.
  void ResetStageState();
  // The same but the drops: a run's first stage keeps the drops its data
  // brought (the server-wait window cleared the old ones before asking).
  void ResetStageValues();
  // Everything a stage left (a new login): its number, tallies, drop ids
  // and cursor (BattleState.cpp, with Reset).
  void ClearStage();
  // The stage's row: its commanders at the spawn cursor, its unit groups
  // (LoadStageGroups), then the health bars of buildings whose snapshot
  // differs from their maxima redrawn.
  void LoadStageForces();
  // One enemy unit of the entry at (x, z); giant in the fifth wave, as type
  // 201, and as type 200 from level 6. Null without its prefab or row.
  engine::GameObject* SpawnEnemyUnit(const UnitEntry& entry, float x, float z);
  // One enemy commander of the record at (x, z): its totals, then its row's
  // values when the row exists. Null without its prefab.
  engine::GameObject* SpawnEnemyCommander(ProgressRecord& record, float x, float z);
  // A commander list of the stage row, spawned in list order.
  void LoadStageCommanders(std::string_view json);
  // The building's maxima and its snapshot differ in the hundredths the
  // health bar shows.
  static bool HealthBarDiffers(CombatEntity& entity, const BuildingHealthRecord& snapshot);
  static constexpr int32_t kGiantWave = 5;
  static constexpr int32_t kGiantFromLevel = 6;
  // The enemy's way in along the map's edges; draws on the battle's own
  // generator so that runs agree.
  void ResetSpawnCursor();
  void PlaceSpawnCursor(int32_t edge);
  void AdvanceSpawnCursor();
  static constexpr int32_t kMapWidth = 50;
  static constexpr int32_t kMapHeight = 50;
  static constexpr int32_t kMapMargin = 2;
  static constexpr float kCursorStep = 2.5f;
  static constexpr int32_t kLastWave = 5;
  // The keys of a stage row's unit group list.
  static constexpr std::string_view kGroupIdKey = "id";
  static constexpr std::string_view kGroupCountKey = "count";
  static constexpr std::string_view kGroupLevelKey = "level";
  static constexpr std::string_view kGroupTimeKey = "time";
  static constexpr std::string_view kGroupWaveKey = "wave";
  // By time in whole seconds, in time order.
  std::map<int32_t, std::vector<UnitEntry>> waveSchedule;
  // Wave number to its start time.
  std::map<int32_t, int32_t> waveStartTimes;
  int32_t wavesStarted = 0;
  int32_t enemiesLeft = 0;
  int32_t enemiesTotal = 0;
  int32_t stage = 0;
  Fixed waveClock;
  Fixed reportTimer;
  // Seconds of battle time to the next timed drop; 0 at a stage's start, so
  // the first drops fall on its first frame.
  Fixed dropTimer;
  // The id of the next drop placed.
  int32_t dropCounter = 0;
  // While above 0 each timed drop falls twice.
  int32_t doubleDrops = 0;
  // The stage the camera last moved to the first enemy for.
  int32_t focusedStage = 0;
  float spawnCursorX = 0.0f;
  float spawnCursorZ = 0.0f;
  bool cursorDirX = true;
  bool cursorDirZ = true;
  engine::Ref<engine::GameObject> firstEnemy;

  // ---- a stage's battle replayed (BattleStateRun.cpp) ----
  // The start of the stage recording last begun.
  std::optional<WaveStageStart> recordedStart;
  // Set before a replay of a stage's report begins: the replay's scene
  // builds the base from it and the stage steps again from its data.
  std::optional<WaveStageStart> replayStart;
  bool IsReplayingStage() const { return replayingStage; }
  // The replay scene's set-up before its base is laid out: the start's
  // layout as the placements the scene lays out, and the mode in its fight,
  // as it was when the fought base was built (its buildings take their
  // battle states from that).
  void EnterStageReplay();
  // The replay's set-up, once its log replays on the recorded seed: the
  // stage's forces loaded from its data and the stage fought again by the
  // battle's ticks. Nothing of a replay goes to the server.
  void BeginStageReplay();
  // The replay's scene left: the mode out of its battle again.
  void EndStageReplay();
  // A stage turn of the run's recording (codes 49 to 52) in its replay:
  // the next stage asked for, a pickup of its set-up reply, the stage
  // loaded, the stage bought back, each as the fought run turned it.
  void ReplayStageTurn(const std::vector<int64_t>& record);
  // The recording that began with the run's first stage records its later
  // stages and buy-backs too: the world runs on between them, and one
  // recording of it all replays what each stage starts from.
  bool RecordsWholeRun() const;
  bool replayingStage = false;
  // The replay's first fight began at its recorded tick; the later stages
  // begin theirs at their turns.
  bool replayFightBegun = false;
  // The replay's world stands still for the frame after its set-up, as the
  // fought stage's stood while its loadout was chosen: the objects the
  // set-up made have started before the first replayed tick, as they had.
  bool replayHeld = false;
  // The own garrisons while a replay runs on its record's: put back as the
  // replay's scene is left.
  std::optional<engine::OrderedMap<int32_t, GarrisonEntry>> keptGarrisons;
  struct KeptPresets {
    engine::OrderedMap<int32_t, std::shared_ptr<UnitComposition>> compositions;
    engine::OrderedMap<int32_t, std::vector<UnitEntry>> copies;
    std::optional<std::vector<int32_t>> queued;
  };
  std::optional<KeptPresets> keptPresets;

  // ---- the base's destruction, the stage's end and its result (BattleStateRun.cpp) ----
  static constexpr int32_t kWonPhase = 5;
  static constexpr int32_t kLostPhase = 6;
  // Runs the new phase's entry action (1 starts the mode, 2 asks for the
  // stage's data, 5 reports the victory, 6 and 7 the defeat; the others have
  // none), then stores it. The same phase again runs its action again.
  void SetPhase(int32_t value);
  // Stores the phase without its entry action.
  void SetPhaseValue(int32_t value) { phase = value; }
  int32_t GetPhase() const { return phase; }
  int32_t GetStage() const { return stage; }
  int32_t GetWave() const { return wavesStarted; }
  // The stage's drops and enemies leave the map, the collected amounts go
  // out, and the result is reported (280005) behind the wait indicator.
  void ReportVictory();
  void ReportDefeat();
  // Phases 5 and 6 wait for the result reply, then show the result; a won
  // stage may become the checkpoint and the best stage.
  void StepWon();
  void StepLost();
  // A stage opening a checkpoint cycle, past the checkpoint, won with no
  // more destruction than the limit.
  bool IsCheckpointStage() const;
  static int32_t GetCheckpointDamageLimit();
  // The forces a stage loads with: the carried ones respawned where a
  // restart took them off, then the stage's own.
  void LoadStage();
  // Phase 2 waits for the stage data, then loads the stage and fights it;
  // phase 7 waits for the result of the run left, then ends it.
  void StepLoading();
  void StepLeaving();
  // The stage-end tests on the spawned lists.
  bool AreEnemyUnitsCleared() const;
  static bool AreEnemyCommandersCleared();
  static bool AreBuildingsDestroyed();
  static bool AreDefencesDestroyed();
  bool AreEnemiesDefeated() const { return AreEnemyUnitsCleared() && AreEnemyCommandersCleared(); }
  static bool AreDefendersDefeated() { return AreBuildingsDestroyed() && AreDefencesDestroyed(); }
  // The spawned units that are not the player's are destroyed.
  static void RemoveEnemyUnits();
  // A repaired building's counted damage is taken off the destroyed health;
  // nothing for a building without counted damage.
  void ClearBuildingDamage(CombatEntity& entity);
  // destroyedHealth over totalBuildingHealth in whole percent, shown on the
  // battle screen; kept as it is while the total is 0.
  void RecomputeDestruction();
  // The run's values cleared: phase 0, the damage tallies, the paced
  // deployments, the reply flags of the run, the records of the forces and
  // the start counters (BattleState.cpp, with Reset).
  void ClearRunState();

  // ---- the run's course (BattleStateRun.cpp) ----
  static constexpr int32_t kEnteredPhase = 1;
  static constexpr int32_t kLoadingPhase = 2;
  static constexpr int32_t kLeavingPhase = 7;
  // The rebuilt main scene's set-up for the mode: the checkpoint stage (at
  // most the table's last) on the own base, the run begun, the snapshot
  // taken, the forces loaded and the battle screen opened.
  void SetupBattle();
  // Phase 1's entry: an entry used and the server-wait window carrying the
  // run's start.
  void OpenRunStart();
  void BeginRun();
  // The maximum health of the own base's counted buildings with the health
  // bonus, computed anew at each run's start.
  void ComputeTotalBuildingHealth();
  // health x (bonus + 100) / 100, saturated rather than wrapped.
  static Fixed WithHealthBonus(Fixed health, int32_t bonus);
  // The own inventory group of the building health bonus, in percent.
  static constexpr int32_t kHealthBonusGroup = 14;
  // Phase 2's entry: the next stage's data asked for behind the wait
  // indicator.
  void RequestStageData();
  // A retry: the destruction and the map back to the stage's start.
  void RestoreStageSnapshot();
  // The highest stage of the battle table (0 without the table).
  static int32_t GetLastStage();
  // The stage's start: the destruction, the buildings' health (their
  // maxima with the health bonus at a run's start) and the forces' health
  // and positions recorded.
  void CaptureStageSnapshot(bool useMaximumHealth);
  // After a retry: the recorded forces alive at the stage's start back on
  // the map.
  void RestoreCapturedForces();
  engine::GameObject* RespawnPendingUnit(const PendingUnitSpawn& record, float x, float z);
  engine::GameObject* RespawnPendingCommander(const PendingCommanderSpawn& record, float x, float z);
  static void PlaceRespawned(engine::GameObject& object, float x, float z);
  // The recorded id, health, shield and damage; the flow's handlers of a
  // unit's target change and fall.
  static void SetRecordedValues(BattleUnit& unit, const PendingSpawn& record);
  static void AddFlowHandlers(BattleUnit& unit);
  // The units and commanders on the map go; the coming stage load brings
  // the recorded ones back.
  void ClearLiveForces();
  // The buildings destroyed since the stage began are built again and
  // every building goes back to its snapshot health and shield.
  void RestoreBuildings();
  // The particle systems under the environment's root are switched off.
  static void HideEnvironmentParticles();
  // The flow's building-death handler in a run: the building is listed once
  // and its health counted once, however often it is reported.
  void OnBuildingDestroyed(CombatEntity& entity);
  // The live units garrisoned in the building leave it (their garrison
  // exit); a unit's error is logged and the others still leave.
  void ReleaseGarrison(int32_t buildingId);
  // A garrisoned unit spawned again: back into the garrison of its record,
  // with the garrison's range bonus, at the garrison point when one is
  // stored, and listed under the building in garrisonUnits.
  void EnterGarrison(BattleUnit& unit, const PendingUnitSpawn& record);
  // The move speed of a unit in a garrison: it does not walk.
  static constexpr float kGarrisonedMoveSpeed = 0.001f;
  // The set-up's side flag of the units that defend the base.
  static constexpr uint8_t kDefendingSide = 1;
  // The flow's building-damage handler in a run: the damage is counted
  // when the building falls.
  void OnEntityEvent(CombatEntity& /*entity*/) {}
  // The flow's unit-death handler in a run: a fallen enemy may leave a drop
  // by the stage row's chance; each fallen enemy costs a drop id.
  void OnUnitDied(CombatEntity& entity);
  // 12 in the first tutorial battle, else ceil(value x A x base^B) with the
  // combat data's level value and the two growth constants.
  static int32_t ComputeGrowthCost(int32_t combatDataId, int32_t level, int32_t base);
  // The first row of the battle ability table for the type, or null.
  static std::shared_ptr<const BattleFlowRow> FindAbilityRow(int32_t abilityType);
  static constexpr std::string_view kModeStartEvent = "battle_mode_start";
  static constexpr std::string_view kAbilityUseEvent = "battle_mode_ability";
  static constexpr std::string_view kAbilityKey = "ability";
  static constexpr std::string_view kFirstStatsKey = "battle_mode_played";
  // The second statistics key is the best stage's.
  bool restorePending = false;
  Fixed stageStartDamage;
  engine::OrderedMap<int32_t, Fixed> stageStartDamageByBuilding;
  engine::OrderedMap<int32_t, BuildingHealthRecord> buildingHealthSnapshot;
  std::vector<int32_t> destroyedBuildingIds;
  // Among them the type-69 buildings, whose weapon a retry rebuilds.
  std::vector<int32_t> destroyedIdsOfType69;
  static constexpr int32_t kRebuiltWeaponType = 69;
  // Units sitting in a garrison building, by the building's battle id.
  engine::OrderedMap<int32_t, std::vector<engine::Ref<BattleUnit>>> garrisonUnits;

  // ---- the timer operations (server milliseconds) ----
  void StampTime(int32_t slot);
  void StartTimer();
  bool IsTimerDone();
  int32_t GetTimerElapsed() const;
  // The share of the timer left and its length.
  std::pair<float, float> GetTimerFraction() const;
  // What is left of `total` seconds since cooldownStart, never below 0.
  int32_t GetSecondsLeft(int32_t total) const;
  std::array<int64_t, 3> timestampSlots{};
  int64_t timerDeadline = 0;
  int32_t timerDuration = 2000;
  int64_t cooldownStart = 0;
  engine::OrderedMap<int32_t, StageValueRecord> stageValues;

  static constexpr int32_t kResultWon = 1;
  static constexpr int32_t kResultLost = 0;
  static constexpr std::string_view kStageEndEvent = "battle_mode_stage_end";
  static constexpr std::string_view kStageKey = "stage";
  static constexpr std::string_view kDestructionKey = "destruction";
  static constexpr std::string_view kBestStageStatsKey = "battle_mode_best_stage";
  int32_t checkpointInterval = 5;
  int32_t checkpointStage = 0;
  int32_t bestStage = 0;
  bool stageActive = false;
  Fixed totalBuildingHealth;
  Fixed destroyedHealth;
  int32_t destructionPercent = 0;
  // Counted damage by the building's data id.
  engine::OrderedMap<int32_t, Fixed> damageByBuilding;

  // ---- the lobby window's requests ----
  // Set when the lobby values (280002) or the entry price (280013) got no
  // reply; the lobby window clears it when it asks again.
  bool ladderReplyDropped = false;

 private:
  friend class ModelBase;
  BattleState() = default;
};

}  // namespace game
