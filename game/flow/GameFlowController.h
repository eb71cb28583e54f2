#pragma once
// The top-level controller of game modes and battle states. What stands here
// is its opponent search: the request, the battle id its reply gives, and the
// flags the search state waits on.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/base/ModelBase.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Building;
class BoardBattleReportRequest;
class ClanWarAttackResultRequest;
class ClanWarAttackStartRequest;
class CombatEntity;
struct DropRecord;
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
};

// The daily run's status, replaced by each status reply and finished by the
// finish reply; the timed showcase window shows it.
struct DailyRunRecord {
  int32_t state = 0;  // 0 none, 1 running, 2 finished
  int32_t count = 0;
  int32_t seconds = 0;
  float receivedAt = 0.0f;  // real time since start-up of the last write
};

class GameFlowController : public ModelBase {
 public:
  // The game modes the controller runs (held in gameMode).
  enum GameMode : int32_t {
    kModeNone = 0,
    kModeCampaign = 1,
    kModeAttack = 2,
    kModeReplay = 3,
    kModeOwnBase = 4,
    kModeClanWar = 5,
    kModeLobby = 6,
    kModeUnitScreen = 7,
    kModeBoard = 8,
  };

  // The states of a mode (held in state).
  enum FlowState : int32_t {
    kStateIdle = 0,
    kStateOpponentSearch = 1,
    kStateTutorialBattleWait = 2,
    kStateBattleLoading = 3,
    kStateDeployment = 4,
    kStateCampaignBattle = 5,
    kStateBoardBattle = 6,
    kStateLobbyBattle = 7,
    kStateAttackBattle = 8,
    kStateClanWarBattle = 9,
    kStateOwnBaseLoading = 10,
    kStateOwnBaseBattle = 11,
    kStateCampaignResult = 12,
    kStateBoardResult = 13,
    kStateLobbyResult = 14,
    kStateAttackResult = 15,
    kStateClanWarResult = 16,
  };

  static GameFlowController& Instance();
  void Reset() override;
  static void ResetForTesting() { Instance().Reset(); }

  // Queues the opponent search (not urgent) for the record's opponent:
  // replyReceived and opponentFound become false until its reply.
  void RequestOpponent();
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
  // The clan war attack the server allowed: mode 5 against the chosen
  // opponent (the friend service's target), entering battle loading at once.
  void StartClanWarBattle();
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

  // ---- battle report replies ----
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

  // ---- modes and states ----
  int32_t GetState() const { return state; }
  int32_t GetMode() const { return gameMode; }
  bool IsReplayMode() const { return gameMode == kModeReplay; }
  bool IsClanWarMode() const { return gameMode == kModeClanWar; }
  bool IsLobbyBattleMode() const { return gameMode == kModeLobby; }
  bool IsBoardBattleMode() const { return gameMode == kModeBoard; }
  bool IsCampaignOrAttackResult() const { return state == kStateCampaignResult || state == kStateAttackResult; }
  // Modes 1, 2, 3, 5, 6 and 8 renew the battle record.
  static bool IsRecordedBattleMode(int32_t mode);
  // The unit-slot table's battle flag follows the mode.
  void SyncBattleModeFlag() const;
  // Whether the player has anything to fight with: an army, an available
  // commander or a unit in the squads.
  static bool HasTroops();

  // ---- the current battle record, field by field ----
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

  // Handlers the base layout registers on a battle base's buildings: event
  // 0 (damaged) and 1 (destroyed) of each counted building, event 2 (fired)
  // of kinds 10 (a garrison) and 17 (a drop building). The battle's damage,
  // loot and score tallies they feed are not kept by the client yet, so
  // they take nothing from the event so far.
  void OnBuildingDamaged(CombatEntity& /*entity*/) {}
  void OnBuildingDestroyed(CombatEntity& /*entity*/) {}
  void OnGarrisonFired(CombatEntity& /*entity*/) {}
  void OnDropBuildingFired(CombatEntity& /*entity*/) {}

  BattleRecord battleRecord;
  bool isChallenge = false;
  // The three values of the accepted challenge; -1 after the reset.
  int32_t challengeValue1 = -1;
  int32_t challengeValue2 = -1;
  int32_t challengeValue3 = -1;
  // An attack on the challenger of an accepted chat challenge: mode 2 on
  // the battle record as it stands, then the opponent search.
  void StartPlayerBattle(const std::string& opponentId, int32_t value1, int32_t value2, int32_t value3);
  // The record's opponent, then the opponent search state.
  void SetOpponentAndSearch(const std::string& opponentId);
  // None until the first daily run status reply; null after the reset.
  std::shared_ptr<DailyRunRecord> dailyRun;
  bool replyReceived = true;
  bool opponentFound = false;
  int64_t battleId = 0;  // the server's id of the current battle, from the search
  // A value the player statistics reply carries for the game flow.
  int32_t statsValue = 0;
  int32_t gameMode = 0;  // the current GameMode; 1 to 8 while a mode runs
  int32_t state = kStateIdle;  // the current FlowState
  int32_t previousState = kStateIdle;
  // The battle's time limit as the report carries it, and the running
  // battle's countdown (0: none); the search reply sets both.
  int32_t recordedTimeLimit = 210;
  int32_t battleTimeLimit = 0;
  // A value of the opponent the attack screens test for 1.
  int32_t opponentMarker = 0;
  int32_t environmentKind = 1;
  int32_t environmentVariant = 1;
  int32_t environmentIndex = 1;
  bool endedEarly = false;
  bool tutorialDialogShown = false;
  // The entry of the friendly-battle list the battle is against.
  int64_t friendEntryId = 0;
  // Granted by the result reply: timed entries and commanders.
  std::vector<int32_t> grantedEntryIds;
  std::vector<int32_t> grantedCommanderIds;
  int32_t lobbyBattleKind = 0;  // 1 selects the first lobby analytics event
  // The three values of the attack's battle-history entry.
  int32_t historyValueA = 0;
  int32_t historyValueB = 0;
  int32_t historyValueC = 0;
  // Starts a game mode. The recorded battle modes (1, 2, 3, 5, 6, 8) get a
  // new battle record and preload the battle tables; mode 1 enters state 2
  // for the tutorial's first battle, else 3; modes 6 and 8 enter 3. The
  // unit-slot table's battle flag follows the mode.
  void StartMode(int32_t mode);
  bool IsCampaignMode() const { return gameMode == 1; }
  bool IsAttackMode() const { return gameMode == 2; }
  // While set, a commander's skill use in battle is not reported.
  bool reportBlocked = false;
  // A commander's skill was used in this battle (and reported).
  bool commanderSkillUsed = false;
  // A drop tapped outside a battle: granted by its kind (resources 1 to 3,
  // premium) with a floating text at its object and counted in the battle
  // record, or listed (kinds 5 to 8); then marked collected, its object
  // left to the caller. Null, and nothing done, for an id without a drop.
  DropRecord* CollectDrop(int32_t dropId);
  // The drops of kinds 5 to 8 collected in this battle.
  std::vector<int32_t> collectedPickupIds;
  // End times (Unix seconds, past 2038 too) of the timed item effects of
  // types 50, 51 and 52, as the server last sent them.
  int64_t effectEndTime1 = 0;
  int64_t effectEndTime2 = 0;
  int64_t effectEndTime3 = 0;

  // ---- battle units deployed through the unit models ----
  // Game mode 7 shows the unit screen's battle.
  bool IsUnitScreenMode() const { return gameMode == 7; }
  // The battle modifier row the unit set-up reads; 1 by default.
  int32_t BattleModifierId = 1;
  // Army space deployed in this battle, and its limit.
  int32_t DeployedSpace = 0;
  int32_t DeployLimit = 0;
  // The deployed units of this battle, in deploy order (type, object).
  std::vector<std::pair<int32_t, engine::Ref<engine::GameObject>>> deployedUnits;
  void NoteDeployedUnit(int32_t type, engine::GameObject* object);
  // The handlers every spawned unit gets: event 3 (engaged) and event 1
  // (destroyed). The battle's unit tallies they would feed are not kept by
  // the client yet.
  void OnUnitEngaged(CombatEntity& /*entity*/) {}
  void OnUnitDied(CombatEntity& /*entity*/) {}

  // ---- what the commanders of a battle need of the flow ----
  // Set during the tutorial's first battle: every skill costs the same and
  // no skill use is reported.
  bool firstTutorialBattle = false;
  bool IsFirstTutorialBattle() const { return firstTutorialBattle; }
  // The current battle's reference, sent first with each skill use.
  int64_t battleReference = 0;
  int64_t GetBattleReference() const { return battleReference; }
  // Skill uses of this battle by hub button index x 3 + skill index; grows
  // as it is written.
  std::vector<int32_t> skillUseCounts;
  std::vector<int32_t>& GetSkillUseCounts() { return skillUseCounts; }
  // The battle ids the player deployed in this battle, and the commander
  // ids among them.
  std::vector<int32_t> deployedBattleIds;
  std::vector<int32_t> deployedCommanderIds;
  // Nothing for a missing object; a commander unit that is not counted adds
  // only its battle id.
  void RegisterDeployedUnit(int32_t battleId, engine::GameObject* object);
  // ---- read by the tutorial's step conditions ----
  // A result state waits its delay before the result step.
  bool resultDelayActive = false;
  // A battle on the own base ended; cleared when such a battle begins.
  bool ownBaseBattleEnded = false;

 private:
  friend class ModelBase;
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
