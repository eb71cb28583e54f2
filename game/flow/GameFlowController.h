#pragma once
// The top-level controller of game modes and battle states: it leads every
// battle from the opponent search and loading through the deployment
// countdown and the running battle to the result and the return home, and
// turns the battle's events into score, loot, stars and losses.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/ModelBase.h"
#include "engine/math/Vector3.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/core/EnumCode.h"
#include "game/flow/BattleTally.h"
#include "game/flow/BattleTimers.h"
#include "game/flow/BattleOpponent.h"
#include "game/flow/DeployBookkeeping.h"
#include "game/flow/FlowState.h"
#include "game/net/messages/RunState.h"
#include "game/battle/core/GameMode.h"
#include "game/data/rows/BuildingKind.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class BattleWorld;
class Building;
struct BuildingLevelRow;
class CampaignBattlePhaseRequest;
class BattleMap;
struct MapObjectData;
struct PickupEntry;
class BoardBattleReportRequest;
class ClanWarAttackResultRequest;
class ClanWarAttackStartRequest;
class CombatEntity;
class LobbyBattleReportRequest;
class MarkedBattleResultRequest;
class OpponentSearchRequest;
class PlayerBattlePhaseRequest;

// The figures of one battle.
struct BattleRecord {
  static constexpr size_t kCounterCount = 38;
  // Indices of the battle's counters.
  static constexpr size_t kLootAvailable1 = 0;  // 0 to 2: resources 1 to 3 on offer
  static constexpr size_t kLootAvailable2 = 1;
  static constexpr size_t kLootAvailable3 = 2;
  static constexpr size_t kTotalBuildingHealth = 3;
  static constexpr size_t kLootSinceReport1 = 4;  // 4 to 6
  static constexpr size_t kBuildingsDestroyed = 7;
  static constexpr size_t kPickedUp1 = 8;  // 8 to 11: resources 1 to 3 and premium picked up
  static constexpr size_t kDestructionPercent = 12;
  static constexpr size_t kDamageTotal = 13;
  static constexpr size_t kLootTaken1 = 14;  // 14 to 16: loot of the whole battle
  static constexpr size_t kLootTaken2 = 15;
  static constexpr size_t kLootTaken3 = 16;
  // The fourth figure beside the loot: the attack's phase-report points, the
  // board battle's fourth reward.
  static constexpr size_t kFourthAmount = 17;
  static constexpr size_t kSquadMemberCount = 18;
  static constexpr size_t kPlacementDeploys = 19;
  static constexpr size_t kBonusLoot1 = 20;
  static constexpr size_t kBonusLoot2 = 21;
  static constexpr size_t kBonusLoot3 = 24;
  static constexpr size_t kResultAmount1 = 30;  // 30 to 32: the result reply's rewards
  static constexpr size_t kResultAmount2 = 31;
  static constexpr size_t kResultAmount3 = 32;
  static constexpr size_t kHudPoints1 = 35;  // 35, 36: the search's two point figures
  static constexpr size_t kHudPoints2 = 36;
  static constexpr size_t kPointsChange = 37;
  // The result reply's further figures: five values, then five counters
  // of which the fifth is counters2's result figure.
  static constexpr std::array<size_t, 5> kResultValues = {34, 25, 26, 27, 28};
  static constexpr std::array<size_t, 4> kResultCounters = {22, 23, 29, 33};
  // counters2
  static constexpr size_t kPoints = 0;
  static constexpr size_t kResultFigure = 1;
  static constexpr size_t kPointsPercent = 2;

  std::array<int32_t, kCounterCount> counters{};
  std::string opponentId;  // sent with the search; empty: any opponent
  bool isFriendly = false;  // against an entry of the friendly-battle list
  bool isMarked = false;    // a battle against a marked player
  int32_t unitTally = 0;    // army space lost in a lobby battle
  std::array<int32_t, 3> counters2{0, 0, 1};
  // Set during an attack; reported to analytics with its result.
  int32_t eventValue = 0;
  // The last value of the target base's battle data.
  int32_t baseExtraValue = 0;

  // A battle's start: the per-battle counters back at zero (the loot on
  // offer, the search's points and counters2's percent stay), the squad's
  // busy members counted.
  void ResetForBattle(int32_t squadMembers) {
    counters[kPlacementDeploys] = 0;
    counters[kSquadMemberCount] = squadMembers;
    for (size_t index : {13, 3, 14, 15, 16, 37, 29, 24, 21, 20, 28, 27, 26, 25, 34, 33, 32, 31, 30}) counters[index] = 0;
    counters[kDestructionPercent] = 0;
    for (size_t index = kLootSinceReport1; index <= 11; ++index) counters[index] = 0;
    counters2[kPoints] = 0;
    counters2[kResultFigure] = 0;
  }
};

// The daily run's status, replaced by each status reply and finished by the
// finish reply; the timed showcase window shows it.
struct DailyRunRecord {
  RunState state = RunState::None;
  int32_t count = 0;
  int32_t seconds = 0;
  float receivedAt = 0.0f;  // real time since start-up of the last write
  // Its end passed and the record was asked for again: asked once until a
  // reply writes it (a slow answer must not bring a request every refresh).
  bool askedAgain = false;
};

// Where the battle's outcome and its reports to the server stand: the
// reply the flow waits for, the phase report due, and the result's delay.
struct BattleReportState {
  bool won = false;
  // A phase report goes out once the report delay has passed.
  bool reportPending = false;
  // The awaited reply came, or its wait was given up.
  bool replyReceived = true;
  // A result state waits its delay before the result step.
  bool delayActive = false;
  int32_t delayMs = 0;
  int64_t delayStart = 0;  // server-corrected milliseconds
  // The value the marked battle's result report sends.
  int32_t markedValue = 1;
  // The battle of the clan war's log whose member B the player visits or
  // attacks.
  int64_t markedBattleId = 0;

  void StartDelay(int32_t ms) {
    delayMs = ms;
    delayActive = true;
  }
  // A battle's start: not won, no delay, the marked report's first value.
  void ResetForBattle() {
    won = false;
    delayActive = false;
    markedValue = 1;
  }
};

// Values the replies of other areas keep for the flow and the screens: the
// statistics reply's value, the timed event periods, the daily run, the
// opponent's environment, the cooldown's end; and what the HUD leaves for
// its next refresh and its debug overlay.
struct KeptServerValues {
  // A value the player statistics reply carries for the game flow.
  int32_t statsValue = 0;
  // None until the first daily run status reply; null after the reset.
  std::shared_ptr<DailyRunRecord> dailyRun;
  // Ends (Unix seconds, past 2038 too) of three timed event periods, as the
  // server last sent them. The first doubles an attack's points; the roles
  // of the other two (items 51 and 52 test them) do not show.
  int64_t pointsEventEnd = 0;
  int64_t eventEnd2 = 0;
  int64_t eventEnd3 = 0;
  // A value of the opponent the attack screens test for 1.
  int32_t opponentMarker = 0;
  int32_t environmentKind = 1;
  int32_t environmentVariant = 1;
  int32_t environmentIndex = 1;
  // The stored cooldown end; 0 (no cooldown) while no reply carries one.
  int64_t cooldownEndSeconds = 0;
  // The HUD's next full refresh asks for the player's rank (and clears it).
  bool rankRequestPending = false;
  // What the HUD's second debug input took; the debug overlay shows it.
  std::string debugText;
};

// The lobby battle's outcome and army space, and the board battle's
// challenge verdict and deploy total.
struct LobbyBoardState {
  // 1 once the lobby battle's main building fell (the battle is won); the
  // report sends it as its outcome.
  int32_t lobbyOutcome = 0;
  // Set with the outcome; nothing reads it, its role does not show.
  int32_t lobbyResultB = 0;
  // Army space of the attacker's units on the field and its limit.
  int32_t lobbySpaceInUse = 0;
  int32_t lobbySpaceCapacity = 0;
  int32_t lobbyBattleKind = 0;  // 1 selects the first lobby analytics event
  bool boardFlag = true;
  int32_t boardDeployTotal = 0;

  void NoteMainBuildingFallen() { lobbyOutcome = lobbyResultB = 1; }
  void ResetOutcome() { lobbyOutcome = lobbyResultB = 0; }
  // A board battle starts with its challenge kept and nothing deployed.
  void ResetBoard() {
    boardFlag = true;
    boardDeployTotal = 0;
  }
  // Space freed by a fallen unit, when that much is in use.
  void FreeSpace(int32_t space) {
    if (lobbySpaceInUse >= space) lobbySpaceInUse -= space;
  }
};

// The tutorial's first battle and what the commanders' skill uses and the
// attack report's reply leave for other areas.
struct SkillReportFlags {
  // Set during the tutorial's first battle: every skill costs the same and
  // no skill use is reported.
  bool firstTutorialBattle = false;
  // While set, a commander's skill use in battle is not reported.
  bool reportBlocked = false;
  // A commander's skill was used in this battle (and reported).
  bool commanderSkillUsed = false;
  // Skill uses of this battle by hub button index x 3 + skill index; grows
  // as it is written.
  std::vector<int32_t> skillUseCounts;
  bool progressRequestSent = false;
  bool tutorialDialogShown = false;
  bool attackHintShown = false;
  // The three result values of the attack's battle-history entry, as the
  // report's reply reads them.
  int32_t historyResultValue1 = 0;
  int32_t historyResultValue2 = 0;
  int32_t historyResultValue3 = 0;

  // One more use at that position; the count it reached.
  int32_t CountSkillUse(size_t position) {
    if (skillUseCounts.size() <= position) skillUseCounts.resize(position + 1, 0);
    return ++skillUseCounts[position];
  }
};

// The battle scene the flow set up: the world root, the map loader and
// what the set-up read for the hub, the entities in view, and the map a
// replay lays out again.
struct BattleSceneSetup {
  bool battleSceneReady = false;
  engine::Ref<engine::Transform> worldRoot;
  std::shared_ptr<BattleMap> mapLoader;
  bool resource3Enabled = false;
  int32_t hudInfoValue = 0;
  std::set<int32_t> viewEntityIdSet;
  std::vector<int32_t> viewEntityIdList;
  // The map of the last map battle set up; its replay lays the same map out
  // once (a battle on another player's base clears it).
  std::string replayMapName;
  // The report last replayed on a map, and that map: the same report
  // watched again (the replay bar's replay again) is laid out on it again.
  std::string watchedReport;
  std::string watchedMapName;

  // A battle's start reads the battle toggle again.
  void ResetForBattle(bool resource3) { resource3Enabled = resource3; }
  void ClearView() {
    viewEntityIdSet.clear();
    viewEntityIdList.clear();
  }
};

// How a battle's result leads home: the result step's progress, the early
// end, the preset values, and the home prompt and windows held back.
struct ResultAndHomeFlags {
  bool homePromptPending = true;
  // The battle was started with preset result values; the result window
  // hides one of its actions then.
  bool presetValues = false;
  bool endedEarly = false;
  bool stateStepDone = false;
  bool returnHomeAfterResult = false;
  // A battle on the own base ended; cleared when such a battle begins.
  bool ownBaseBattleEnded = false;
  bool homeWindowSuppressed = false;  // touch control: while set, the home popup sequence opens no window

  // A battle's start: not ended early, no return home once the result ran.
  void ResetForBattle() {
    endedEarly = false;
    returnHomeAfterResult = false;
  }
};

class GameFlowController : public ModelBase {
 public:
  static GameFlowController& Instance();
  void Reset() override;
  static void ResetToStart();

  // ==== modes and states (GameFlowController.cpp) ====
  // Starts a game mode. The recorded battle modes (1, 2, 3, 5, 6, 8) get a
  // new battle record and preload the battle tables; mode 1 enters state 2
  // for the tutorial's first battle, else 3; modes 6 and 8 enter 3. The
  // unit-slot table's battle flag follows the mode.
  void StartMode(GameMode newMode);
  // The wave-defence lobby's start, after BattleState::EnterMode.
  void StartMode7() { StartMode(GameMode::UnitScreen); }
  // The record's opponent (the preset one while set), then the opponent
  // search state.
  void SetOpponentAndSearch(const std::string& opponentId);
  // Changes the state and runs the new state's entry actions; the current
  // state again changes nothing.
  void SetState(FlowState newState);
  // From the deployment state, the mode's battle state.
  void StartBattle();
  FlowState GetState() const { return state_; }
  GameMode GetMode() const { return mode_; }
  FlowState GetPreviousState() const { return previousState_; }
  // The mode of a battle the client's driver plays outside the flow's
  // states (the main job's ability battles): the mode alone, no state
  // changes, and the ability units' ids from their start.
  void EnterDriverBattleMode(GameMode value);
  // Tests place the flow in a mode or state without the entry actions.
  void SetModeForTesting(GameMode value) { mode_ = value; }
  void SetStateForTesting(FlowState value) { state_ = value; }
  void SetPreviousStateForTesting(FlowState value) { previousState_ = value; }
  bool IsCampaignMode() const { return mode_ == GameMode::Campaign; }
  bool IsAttackMode() const { return mode_ == GameMode::Attack; }
  bool IsReplayMode() const { return mode_ == GameMode::Replay; }
  bool IsClanWarMode() const { return mode_ == GameMode::ClanWar; }
  bool IsLobbyBattleMode() const { return mode_ == GameMode::Lobby; }
  bool IsUnitScreenMode() const { return mode_ == GameMode::UnitScreen; }
  bool IsBoardBattleMode() const { return mode_ == GameMode::Board; }
  bool IsCampaignOrAttackResult() const { return state_ == FlowState::CampaignResult || state_ == FlowState::AttackResult; }
  // Modes 1, 2, 3, 5, 6 and 8 renew the battle record.
  static bool IsRecordedBattleMode(GameMode gameMode);
  // The unit-slot table's battle flag follows the mode.
  void SyncBattleModeFlag() const;
  // Whether the player has anything to fight with: an army, an available
  // commander or a unit in the squads.
  static bool HasTroops();
  // Seconds from now to the stored cooldown end, never below 0. The end
  // stays 0 (no cooldown) while no reply carries one.
  int32_t GetCooldownRemaining() const;
  // The battle and the result state of a mode; Idle for a mode without them.
  static FlowState BattleStateOf(GameMode gameMode);
  static FlowState ResultStateOf(GameMode gameMode);
  // Each result state sits this far after its mode's battle state.
  static constexpr int32_t kResultAfterBattle = Code(FlowState::CampaignResult) - Code(FlowState::CampaignBattle);

  // ==== the per-frame step and the states' entry actions (GameFlowState.cpp) ====
  void Update();
  void OnEnterState(FlowState previous);
  // The clan war's result step (state 16).
  void ClanWarResultStep();
  // The steps of the states that wait, count down or run a battle.
  void UpdateOpponentSearch();
  void UpdateBattleLoading();
  void UpdateDeployment();
  void UpdateBattle();
  void UpdateResult();
  // The mode's phase handler of a battle or result state.
  void RunPhase(FlowState battleState, int32_t phase);
  void EnterBattleLoading();
  void EnterBattle();
  void EnterResult(FlowState previous);
  // No wait for the server outlasts this much real time.
  static constexpr float kWaitLimitSeconds = 60.0f;
  bool IsWaitOver() const;
  // A wait that cannot go on: a notice, then home.
  void AbandonWait(int32_t textId);
  static constexpr int32_t kNoOpponentText = 4032;
  static constexpr int32_t kLoadFailedText = 1;  // the server cannot be reached
  static constexpr int32_t kBoardLoadText = 1754;

  // ==== battle starts, scene set-up, battle reset (GameFlowSetup.cpp) ====
  void StartFriendBattle();
  // An attack on the challenger of an accepted chat challenge: mode 2 on
  // the battle record as it stands, then the opponent search.
  void StartPlayerBattle(const std::string& opponentId, int32_t value1, int32_t value2, int32_t value3);
  void RequestRematch();
  // The clan war attack the server allowed: mode 5 against the chosen
  // opponent (the friend service's target), entering battle loading at once.
  void StartClanWarBattle();
  void StartMarkedPlayerBattle();
  void StartAttack();
  void StartLobbyBattle();
  void StartUnitScreenMode();
  // The battle scene's data are ready: the mode's set-up, then the base's
  // buildings marked.
  void OnSceneLoaded();
  void SetupCampaignBattle();
  void SetupBoardBattle();
  void SetupLobbyBattle();
  void SetupAttackBattle();
  static void MarkBaseBuildings();
  // The flow's own figures of one battle back at their start, as a map's
  // set-up ends: the roster's battle state, then each record through its
  // own reset: the outcome and report state, the clocks, the battle
  // record's per-battle counters, the lobby result, the early end and the
  // return home, the battle toggle, the opponent's and the own main level
  // rows, the deploy bookkeeping (one resting step per unit type of the
  // own squad and the commander's, the mode's capacity and slots), the
  // tally (the mode's loot-star percent) and the fallen commanders; and the
  // tutorial's battle-ended flag. The battle itself (its world, command log
  // and registries) is made anew by the free game::ResetBattleState when
  // the main scene leaves a battle, not here: the set-up has filled it.
  void ResetBattleState();
  bool DeployedOnlyGround() const { return deploy_.DeployedOnlyGround(); }
  bool DeployedOnlyAir() const { return deploy_.DeployedOnlyAir(); }
  // The three map set-ups' common beginning (the world root, the map grid
  // and a new map loader; false when the scene lacks one of them) and end
  // (battle entities, spawned objects, markers, pickups, the per-battle
  // reset and the hub).
  bool BeginMapSetup();
  void EndMapSetup(bool markerPass);
  // The mode's set-up cannot go on: a notice, then home.
  void AbandonSetup(const std::string& reason);
  // A defending commander of a board entry at the main building.
  void PlaceBoardCommander(int32_t commanderId, int32_t level, int32_t variant);
  static constexpr std::string_view kWorldRootName = "world_root";
  static constexpr std::string_view kMapGridName = "battle_root";
  static constexpr size_t kCommanderSlotLength = 5;
  static constexpr size_t kClaimLength = 6;
  // The mode's battle map built with the record's loot and laid out; false,
  // and the set-up abandoned, when the map does not read.
  bool BuildBattleMap(const std::string& mapName);
  // The built map's structures laid out and activated.
  void LayOutBattleMap();
  // A beginner's campaign or lobby stage deploys one unit for the player.
  void RunSetupTutorialStep();
  static constexpr int32_t kSetupTutorialStep = 130;
  static constexpr int32_t kSetupTutorialStage = 2;
  static constexpr int32_t kSetupTutorialAction = 1302;
  static constexpr engine::Vector3 kSetupTutorialPoint{34.0f, 0.0f, 22.0f};
  // The board entry's defending commanders and its claimant's.
  void PlaceBoardCommanders();
  // A replay's control window, opened when it is not, begins its display.
  void StartReplayDisplay();

  // ==== data requests, deployment and battle bookkeeping (GameFlowDeploy.cpp) ====
  // Queues the opponent search (not urgent) for the record's opponent:
  // replyReceived and opponentFound become false until its reply.
  void RequestOpponent();
  void RequestClanWarAttack();
  void ReportMarkedBattle();
  void ShowBattleStart();
  void EarnLootStarWhenNothingToLoot();
  void QueueSlotDeploy(int32_t slot);
  void TryDeploySlot(int32_t slot);
  int32_t GetStarCount() const { return tally_.GetStarCount(); }
  void OnUnitDeployed(TroopType unitType, engine::GameObject* unit);
  void NoteDeployedKind(engine::GameObject* unit);
  void OnCommanderDeployed(int32_t entityId, engine::GameObject* commander);
  // A pickup tapped outside a BattleState battle, or replayed: granted by its
  // type and counted; null, and nothing done, for a key without a pickup.
  PickupEntry* CollectPickup(int32_t pickupKey);
  void DeployStep(bool withKey, int32_t key);
  void ReleaseGarrison(const FixedVector& point, int32_t buildingId);
  void CheckBattleEnd();
  void OnGarrisonFired(CombatEntity& entity);
  void OnDropBuildingFired(CombatEntity& entity);
  void OnMapObjectFired(CombatEntity& entity);
  void AddGarrisonTrigger(const FixedVector& point, int32_t buildingId);
  void AddDeployMark(int32_t key);
  void PlaceDropPoint(float x, float y, bool fromTouch);
  static bool IsArmySpent();
  static bool AreAttackersDown();
  bool IsDeploymentOver() const;
  static bool HasNoAttackingCommander();
  void PrepareBattleHud();
  // Stops the battle world and hands it back for the result steps.
  BattleWorld* StopBattleWorld();

  // ==== damage, loot, stars, losses, battle end, results (GameFlowScore.cpp, GameFlowEnd.cpp) ====
  // Handlers of a battle base's buildings: event 0 (damaged) and 1
  // (destroyed) of each counted building.
  void OnBuildingDamaged(CombatEntity& entity);
  void OnBuildingDestroyed(CombatEntity& entity);
  void EnsureTotalBuildingHealth();
  static bool IsScoredBuildingKind(BuildingKind kind);
  int32_t GetPointsMultiplier() const;
  int64_t GetEventSecondsLeft1() const;
  int64_t GetEventSecondsLeft2() const;
  int64_t GetEventSecondsLeft3() const;
  // Handlers every spawned unit gets: event 1 (dead) and 3 (target changed).
  void OnUnitLost(CombatEntity& entity);
  void OnUnitTargetChanged(CombatEntity& entity);
  // A commander that fell at its post, listed once per battle; never in a
  // board battle.
  void NoteFallenCommander(int32_t commanderId);
  const std::vector<int32_t>& GetFallenCommanderIds() const { return fallenCommanderIds_; }
  GameFlowController& AddLostSpace(int32_t amount);
  void AddLostUnitCode(int32_t code);
  void OnBattleFinished();
  void ReturnHome();
  void CampaignResultStep();
  void BoardResultStep();
  void LobbyResultStep();
  void AttackResultStep();
  // Live scoring runs in the battle states 5 to 9; a replay scores in any state.
  bool IsScoringLive() const { return state_ >= FlowState::CampaignBattle && state_ <= FlowState::ClanWarBattle; }
  // damageTotal again from damageByBuilding, then the percentage (in 64
  // bits: hundreds of buildings pass 32 bits) and, at 100 %, all stars.
  void RecountDestruction(bool replaying);
  // The star count on the replay control window or on the hub, when open.
  void ShowStarCount(bool replaying) const;
  // The loot taken reaches lootStarPercent of the loot on offer.
  bool IsLootStarReached() const;
  // One resource's loot from a damaged building (0 to 2); false ends the
  // handler.
  bool TakeBuildingLoot(size_t resource, CombatEntity& entity, const MapObjectData& data, bool replaying);
  // The points of one destroyed building of an attack, by the opponent's
  // main level and pointsPercent, computed in 64 bits.
  static int32_t BuildingPoints(int32_t levelPoints, int32_t pointsPercent);
  static constexpr std::string_view kTutorialLabel = "+1";
  static constexpr std::string_view kPointsPrefix = "+";
  static constexpr std::string_view kPointsSeparator = " x";
  // The first part every result step shares (hub closed, win decided, the
  // battle world stopped, the map dropped); true when the flow is in the
  // step's result state, where the second part follows.
  bool BeginResultStep(GameMode resultMode, FlowState resultState);
  // The result step of a mode with one.
  void RunResultStep(GameMode resultMode);
  // The achievement event of an attack won with one unit type: 32 to 38
  // for types 1 to 7, 39 to 45 for 9 to 15; 0 for any other type.
  static int32_t SingleTypeWinEvent(int32_t unitType);
  // A lobby battle ends once every troop is spent and the commander losses
  // reached the stage's limit.
  void EndLobbyBattleWhenSpent();
  // What a looted building's object is told of each increment (resource 1;
  // resources 2 and 3) while the battle world's loot messages are on.
  static constexpr std::string_view kLootMessage1 = "OnLootTaken";
  static constexpr std::string_view kLootMessage2 = "OnSecondLootTaken";

  // ==== phase reports and their replies (GameFlowReports.cpp) ====
  void CampaignPhase(int32_t phase);
  void BoardBattlePhase(int32_t phase);
  void LobbyBattlePhase(int32_t phase);
  void PlayerBattlePhase(int32_t phase);
  void ClanWarPhase(int32_t phase);
  void OnCampaignResultReply(CampaignBattlePhaseRequest& reply);
  // A board battle's report (mode 8): a refusal code -1 to -8 shows its
  // message (its button leads home) and never sets replyReceived; otherwise
  // the answer to phase 3 sets the rewards and the commanders' gain and asks
  // for the player data again.
  void OnBoardBattleReport(BoardBattleReportRequest& reply);
  void OnBoardReportRefusedClosed();
  // The text of a board report refusal code; 0 for any other status.
  static int32_t BoardRefusalText(int32_t status);
  // Phase 3 of a lobby battle: rewards, loot credited, wallet, granted
  // entries, unlocked commanders, the stage result and the counters.
  void OnLobbyBattleReport(LobbyBattleReportRequest& reply);
  // Every phase of an attack sets the capped points; phase 3 the rewards,
  // loot and bonus credited, the wallet, points, entries, history and gains.
  void OnPlayerBattleReport(PlayerBattlePhaseRequest& reply);
  void OnMarkedBattleReport(MarkedBattleResultRequest& reply);
  void OnClanWarBattleReport(ClanWarAttackResultRequest& reply);
  // The verdict of the board challenge of that code (c and c + 100 alike) on
  // what was deployed since the last report: the flag a broken rule clears
  // and an achievement rule (31 to 33) sets; a code without a rule keeps it.
  static bool ApplyBoardChallenge(int32_t code, int32_t phase, const std::map<int32_t, int32_t>& units,
                                  const std::vector<int32_t>& commanders, int32_t deployTotal, bool flag);
  // The campaign, lobby and board reports are off (two build switches), and
  // the first tutorial battle reports nothing.
  bool StageReportBlocked() const;
  // With a star won, the tutorial's step that waits for this stage is done.
  void CompleteCampaignTutorialStep() const;
  static constexpr int32_t kWinStageCondition = 18;
  // An attack report's points: per building x (multiplier x buildings) x
  // percent / 100, in 64 bits, truncated.
  static int32_t AttackPoints(int32_t perBuilding, int32_t multiplier, int32_t destroyed, int32_t percent);
  // The destroyed buildings of the battle's target type (none below type 1).
  static int32_t CountDestroyedTargets();
  void TrackAttackPhase(int32_t phase, int32_t stars, bool clanWar) const;

  // ==== opponent replies and other calls (GameFlowController.cpp) ====
  // The search's reply (mode 2): opponentFound; when found the opponent's
  // data, its environment and, unless the battle is friendly, the wallet's
  // resources 1, 2 and premium brought to the server's. replyReceived in
  // every case; a search the transport drops counts as answered without an
  // opponent, so the search state does not wait forever.
  void OnOpponentFound(OpponentSearchRequest& search);
  // The clan war's opponent reply (mode 5): as the search's, the environment
  // kept, and the defender's storage stock into the base placements. No
  // opponent tells the player, whose confirmation ends the battle early.
  void OnClanWarOpponentFound(ClanWarAttackStartRequest& reply);
  void EndBattleEarly();
  // The text of that id with the chosen opponent's nickname in place of
  // kNamePlaceholder (empty without a chosen opponent).
  static std::string ChosenOpponentText(int32_t textId);
  // Hides the tutorial dialog the battle flow showed (build switches 77 or
  // 79 only).
  void HideTutorialDialog();
  // Stops the particle systems under the named effect object, if any.
  void StopNamedEffects();
  // Flag each live building of the list for its own step to stop its
  // effects, or to hide; the list's count.
  static int32_t MarkEffectsStop(const std::vector<Building*>* buildings);
  static int32_t MarkHidden(const std::vector<Building*>* buildings);
  static constexpr std::string_view kNamedEffectObject = "BattleEffects";
  // Replaced by the chosen opponent's nickname in text 4678.
  static constexpr std::string_view kNamePlaceholder = "{name}";

  // ==== the current battle record, field by field ====
  const BattleRecord& GetBattleRecord() const { return battleRecord; }
  // The target base's battle data ended with this value.
  void KeepBaseExtraValue(int32_t value) { battleRecord.baseExtraValue = value; }
  // Tests stage the record's counters and flags without a battle.
  BattleRecord& BattleRecordForTesting() { return battleRecord; }
  int32_t GetCounter(size_t index) const { return battleRecord.counters.at(index); }
  void SetCounter(size_t index, int32_t value) { battleRecord.counters.at(index) = value; }
  // The loot on offer (0 to 2), as the battle report writes and reads it.
  int32_t GetLootAvailable(size_t index) const { return battleRecord.counters.at(CheckLootIndex(index)); }
  void SetLootAvailable(size_t index, int32_t value) { battleRecord.counters.at(CheckLootIndex(index)) = value; }
  int32_t GetCounter2(size_t index) const { return battleRecord.counters2.at(index); }
  void SetCounter2(size_t index, int32_t value) { battleRecord.counters2.at(index) = value; }
  const std::string& GetOpponentId() const { return battleRecord.opponentId; }
  void SetOpponentId(std::string id) { battleRecord.opponentId = std::move(id); }
  bool IsFriendly() const { return battleRecord.isFriendly; }
  void SetFriendly(bool value) { battleRecord.isFriendly = value; }
  bool IsMarked() const { return battleRecord.isMarked; }
  void SetMarked(bool value) { battleRecord.isMarked = value; }
  int32_t GetUnitTally() const { return battleRecord.unitTally; }
  void SetUnitTally(int32_t value) { battleRecord.unitTally = value; }

  // ==== values other areas' replies keep ====
  int32_t GetStatsValue() const { return kept_.statsValue; }
  void KeepStatsValue(int32_t value) { kept_.statsValue = value; }
  const DailyRunRecord* GetDailyRun() const { return kept_.dailyRun.get(); }
  DailyRunRecord* GetDailyRun() { return kept_.dailyRun.get(); }
  // A status reply's run replaces the one before.
  void ReplaceDailyRun(std::shared_ptr<DailyRunRecord> run) { kept_.dailyRun = std::move(run); }
  // The finish reply ends the run, when there is one.
  void FinishDailyRun(int32_t seconds, float receivedAt);
  void ClearDailyRunForTesting() { kept_.dailyRun.reset(); }
  int64_t GetPointsEventEnd() const { return kept_.pointsEventEnd; }
  int64_t GetEventEnd2() const { return kept_.eventEnd2; }
  int64_t GetEventEnd3() const { return kept_.eventEnd3; }
  void SetPointsEventEnd(int64_t end) { kept_.pointsEventEnd = end; }
  void SetEventEnd2(int64_t end) { kept_.eventEnd2 = end; }
  void SetEventEnd3(int64_t end) { kept_.eventEnd3 = end; }
  int32_t GetOpponentMarker() const { return kept_.opponentMarker; }
  // The environment preset of the battle's base; a replay brings its own.
  int32_t GetEnvironmentIndex() const { return kept_.environmentIndex; }
  void SetEnvironmentIndex(int32_t index) { kept_.environmentIndex = index; }

  // ==== the battle's outcome and its reports ====
  bool HasWon() const { return report_.won; }
  bool IsReplyReceived() const { return report_.replyReceived; }
  // The next reply is awaited; the flow's waits hold until it comes.
  void AwaitReply() { report_.replyReceived = false; }
  void NoteReplyReceived() { report_.replyReceived = true; }
  bool IsReportPending() const { return report_.reportPending; }
  bool IsResultDelayActive() const { return report_.delayActive; }
  // Whether the HUD's next full refresh asks for the player's rank; the
  // asking clears it.
  bool TakeRankRequest() { return std::exchange(kept_.rankRequestPending, false); }
  // What the HUD's second debug input took; the debug overlay shows it.
  const std::string& GetDebugText() const { return kept_.debugText; }
  void SetDebugText(std::string text) { kept_.debugText = std::move(text); }
  int32_t GetResultDelayMs() const { return report_.delayMs; }
  int32_t GetMarkedReportValue() const { return report_.markedValue; }
  // Tests set up an outcome or a report's state without a battle.
  void SetWonForTesting(bool value) { report_.won = value; }
  void SetReportPendingForTesting(bool value) { report_.reportPending = value; }
  void SetResultDelayActiveForTesting(bool value) { report_.delayActive = value; }
  void SetResultDelayMsForTesting(int32_t value) { report_.delayMs = value; }
  void SetMarkedReportValueForTesting(int32_t value) { report_.markedValue = value; }

  // ==== the battle's deployments ====
  const DeployBookkeeping& GetDeployBookkeeping() const { return deploy_; }
  // Tests stage deploy steps, marks, tallies and selections without a battle.
  DeployBookkeeping& DeployBookkeepingForTesting() { return deploy_; }

  // ==== the battle's destruction and loot ====
  const BattleTally& GetTally() const { return tally_; }
  // Tests stage stars, damage, loot and losses without a battle.
  BattleTally& TallyForTesting() { return tally_; }

  // ==== the battle's opponent ====
  const BattleOpponent& GetOpponent() const { return opponent_; }
  int64_t GetBattleReference() const { return opponent_.battleReference; }
  // The player chose an entry of the friendly-battle list to fight.
  void ChooseFriendEntry(int64_t entryId) { opponent_.friendEntryId = entryId; }
  // Tests stage a search's answer, a challenge or a preset opponent.
  BattleOpponent& OpponentForTesting() { return opponent_; }

  // ==== the battle's clocks and limits ====
  const BattleTimers& GetTimers() const { return timers_; }
  // A replayed battle runs on its report's modifier and time limit.
  void AdoptRecordedFigures(int32_t modifierId, int32_t timeLimit) {
    timers_.AdoptRecordedFigures(modifierId, timeLimit);
  }
  // Tests stage the countdown, the limits and the phase timer.
  BattleTimers& TimersForTesting() { return timers_; }

  // ==== the lobby and board battles ====
  const LobbyBoardState& GetLobbyBoard() const { return lobbyBoard_; }
  // A lobby unit took its army space on the field.
  void TakeLobbySpace(int32_t space) { lobbyBoard_.lobbySpaceInUse += space; }
  // The battle screen starts each battle with no army space deployed.
  void ResetDeployedArmySpace() { lobbyBoard_.lobbySpaceInUse = 0; }
  // The battle screen's current deployment tab: 0 units, 1 commanders, 2 squad.
  int32_t GetDeployTab() const { return deploy_.currentDeployTab; }
  void SetDeployTab(int32_t tab) { deploy_.currentDeployTab = tab; }
  // The battle screen's squad choice: the squad's commander, or one of its
  // unit entries (by unit type), for the next squad deployment.
  void ChooseSquadMember(bool commander, bool unit, int32_t unitType) {
    deploy_.commanderSelected = commander;
    deploy_.unitSelected = unit;
    deploy_.selectedUnitKey = unitType;
  }
  // The unit row the battle screen selected (-1 none): in a lobby battle
  // the lobby troop list's entry key.
  void SetHubSelectedUnit(int32_t type) { deploy_.hubSelectedUnit = type; }
  // Tests stage a lobby outcome, its army space or a board verdict.
  LobbyBoardState& LobbyBoardForTesting() { return lobbyBoard_; }

  // ==== skill uses and report flags ====
  const SkillReportFlags& GetSkillReportFlags() const { return skills_; }
  bool IsFirstTutorialBattle() const { return skills_.firstTutorialBattle; }
  // The boot's tutorial start: its first battle comes next.
  void BeginFirstTutorialBattle() { skills_.firstTutorialBattle = true; }
  const std::vector<int32_t>& GetSkillUseCounts() const { return skills_.skillUseCounts; }
  int32_t CountSkillUse(size_t position) { return skills_.CountSkillUse(position); }
  // A commander's skill use was reported.
  void NoteCommanderSkillUsed() { skills_.commanderSkillUsed = true; }
  bool AreSkillReportsBlocked() const { return skills_.reportBlocked; }
  // Tests stage the tutorial's first battle or a blocked report.
  SkillReportFlags& SkillReportFlagsForTesting() { return skills_; }

  // ==== the battle scene ====
  const BattleSceneSetup& GetScene() const { return scene_; }
  bool IsBattleSceneReady() const { return scene_.battleSceneReady; }
  // The map the next map battle's replay lays out.
  void SetReplayMap(std::string mapName) { scene_.replayMapName = std::move(mapName); }
  // Tests stage a ready scene or the entities in view.
  BattleSceneSetup& SceneForTesting() { return scene_; }

  // ==== the result and the way home ====
  const ResultAndHomeFlags& GetResultAndHome() const { return home_; }
  // The profile went to the server again after a battle with preset values.
  void ClearPresetValues() { home_.presetValues = false; }
  // Tests stage the result step's progress or the early end.
  ResultAndHomeFlags& ResultAndHomeForTesting() { return home_; }

  // ==== the clan war summary ====
  // The battle of the war's log whose member B the player visits or attacks.
  int64_t GetMarkedBattleId() const { return report_.markedBattleId; }
  void SetMarkedBattleId(int64_t battleId) { report_.markedBattleId = battleId; }

 private:
  friend class ModelBase;
  // The state machine: the running mode, its state and the one before.
  GameMode mode_ = GameMode::None;
  FlowState state_ = FlowState::Idle;
  FlowState previousState_ = FlowState::Idle;
  BattleReportState report_;
  KeptServerValues kept_;
  std::vector<int32_t> fallenCommanderIds_;
  DeployBookkeeping deploy_;
  BattleTally tally_;
  ResultAndHomeFlags home_;
  BattleSceneSetup scene_;
  SkillReportFlags skills_;
  LobbyBoardState lobbyBoard_;
  BattleTimers timers_;
  BattleOpponent opponent_;
  BattleRecord battleRecord;
  GameFlowController() = default;
  static void OnSearchReply(OpponentSearchRequest& search);
  // The reply's five result counters; the fifth is counters2's figure.
  void SetResultCounters(const std::array<int32_t, 5>& values);
  static size_t CheckLootIndex(size_t index) {
    if (index > 2) throw std::out_of_range("loot index");
    return index;
  }

};

}  // namespace game
