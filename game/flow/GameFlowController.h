#pragma once
// The top-level controller of game modes and battle states. What stands here
// is its opponent search: the request, the battle id its reply gives, and the
// flags the search state waits on.

#include <array>
#include <cstdint>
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

class CombatEntity;
struct DropRecord;
class OpponentSearchRequest;

// The figures of one battle.
struct BattleRecord {
  // Indices of the battle's counters.
  static constexpr size_t kLootAvailable1 = 0;  // 0 to 2: resources 1 to 3 on offer
  static constexpr size_t kHudPoints1 = 35;     // 35, 36: the search's two point figures
  static constexpr size_t kHudPoints2 = 36;
  static constexpr size_t kPickedUp1 = 8;  // 8 to 11: resources 1 to 3 and premium picked up

  std::array<int32_t, 38> counters{};
  std::string opponentId;  // sent with the search; empty: any opponent
  bool isMarked = false;   // a battle against a marked player
  // The last value of the target base's battle data.
  int32_t baseExtraValue = 0;
};

class GameFlowController : public ModelBase {
 public:
  static GameFlowController& Instance();
  void Reset() override;
  static void ResetForTesting() { Instance().Reset(); }

  // Queues the opponent search (not urgent) for the record's opponent:
  // replyReceived and opponentFound become false until its reply.
  void RequestOpponent();
  // The search's reply: opponentFound, and when found the battle id, the
  // opponent's profile (to the friends service), the loot on offer and the
  // two point figures; replyReceived in every case. A search the transport drops counts as
  // answered without an opponent, so the search state does not wait forever.
  void OnOpponentSearchReply(OpponentSearchRequest& search);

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
  bool replyReceived = true;
  bool opponentFound = false;
  int64_t battleId = 0;  // the server's id of the current battle, from the search
  // A value the player statistics reply carries for the game flow.
  int32_t statsValue = 0;
  int32_t gameMode = 0;  // 1 to 8 while a mode runs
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

  // ---- read by the tutorial's step conditions ----
  // The flow state, 0 to 16 (1: opponent search, 10: battle on the own base).
  int32_t state = 0;
  // A result state waits its delay before the result step.
  bool resultDelayActive = false;
  // A battle on the own base ended; cleared when such a battle begins.
  bool ownBaseBattleEnded = false;

 private:
  friend class ModelBase;
  GameFlowController() = default;
  static void OnSearchReply(OpponentSearchRequest& search);

  CallbackSlot searchSlot_;
};

}  // namespace game
