#pragma once
// What the game flow keeps of one battle's deployments: the timed deploy
// steps, slot marks and garrison triggers, the squad drop, the deploy
// capacity and its slots, and the tallies of what was deployed (in the
// whole battle, since the last phase report, and per attack side).

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/battle/core/FixedVector.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace game {

// A pending squad deployment of one deploy key (0 the commander, otherwise a
// unit type id), stepped every 0.2 s while active.
struct DeployStepEntry {
  bool active = false;
  Fixed timer;
  FixedVector point;
  bool placed = false;  // the next step is the first one of this placement
};

// A fired defence building whose garrison is released once a second.
struct GarrisonTrigger {
  int32_t buildingId = 0;
  Fixed timer = Fixed::FromRaw(2048);  // 1 s
  bool active = true;
  FixedVector releasePoint;  // the building's grid cell
};

// A squad slot whose unit is being deployed, tried on every frame.
struct DeployMark {
  int32_t key = 0;
  Fixed timer;
  bool active = true;
};

struct DeployBookkeeping {
  std::map<int32_t, DeployStepEntry> deploySteps;
  std::map<int32_t, GarrisonTrigger> garrisonTriggers;
  std::map<int32_t, DeployMark> deployMarks;
  // The squad drop: stepped on its timer at its point while pending.
  Fixed dropTimer;
  bool dropPending = false;
  FixedVector dropPoint;
  bool commanderPending = false;
  int32_t squadDropState = 1;
  // Three zero entries per unit of deployCapacity, built by the battle set-up.
  std::vector<int32_t> deploySlotStates;
  int32_t deployCapacity = 0;
  int32_t commanderCount = 0;
  // Deployments in the whole battle and since the last report. Keyed by
  // troop type number, except in a lobby battle: there every deployment
  // counts under the hub's selected lobby entry key (hubSelectedUnit), which
  // is no troop type, so the two maps stay numbers.
  std::map<int32_t, int32_t> deployedByType;
  std::map<int32_t, int32_t> deployedSinceReport;
  std::vector<int32_t> commandersSinceReport;
  // What the squads deployed since the last report (the first pair above
  // counts the units and commanders deployed by hand).
  std::map<TroopType, int32_t> squadUnitsSinceReport;
  std::vector<int32_t> squadCommandersSinceReport;
  std::map<TroopType, int32_t> attackDeployCounts;
  std::map<TroopType, int32_t> attackDeployCounts2;
  int32_t deploySide = 0;  // 0 or 2: which attack count a deployment goes to
  std::vector<int32_t> deployedCommanderEntityIds;
  // A unit of that movement layer was deployed in this battle.
  bool deployedGround = false;
  bool deployedAir = false;
  bool commanderSelected = false;
  bool unitSelected = false;
  // The squad member chosen for the next placement, as a deploy key (see
  // DeployStepEntry): a unit type's number, 0 along with the commander.
  int32_t selectedUnitKey = 0;
  // The hub's selected unit row (-1 none). In a lobby battle, the only time
  // it is read, that is the lobby troop list's entry key, not a troop type.
  int32_t hubSelectedUnit = 0;
  int32_t currentDeployTab = 0;  // the battle screen's: kept from battle to battle

  // Back at a battle's start: one resting step per unit type of the own
  // squad and the commander's (key 0), no mark, trigger or drop, nothing
  // deployed or selected, the commander still to drop; the commanders
  // available, and the capacity (kept when the mode gives none) with its
  // slots when they follow it.
  void ResetForBattle(const std::vector<int32_t>& squadUnitTypes, int32_t availableCommanders,
                      std::optional<int32_t> capacity, bool slotsFollow) {
    garrisonTriggers.clear();
    deployMarks.clear();
    deploySteps.clear();
    for (int32_t type : squadUnitTypes) deploySteps.insert_or_assign(type, DeployStepEntry{});
    deploySteps.insert_or_assign(0, DeployStepEntry{});
    dropPending = false;
    commanderCount = availableCommanders;
    commanderPending = true;
    commanderSelected = false;
    unitSelected = false;
    deployedByType.clear();
    deployedCommanderEntityIds.clear();
    deployedGround = false;
    deployedAir = false;
    squadDropState = 1;
    deployedSinceReport.clear();
    commandersSinceReport.clear();
    squadUnitsSinceReport.clear();
    squadCommandersSinceReport.clear();
    if (capacity) deployCapacity = *capacity;
    if (slotsFollow) deploySlotStates.assign(static_cast<size_t>(std::max(0, deployCapacity)) * 3, 0);
  }
  // A new opponent: the attack sides count again.
  void ClearAttackCounts() {
    attackDeployCounts.clear();
    attackDeployCounts2.clear();
  }
  // How many may be deployed: the commanders and squad members, at most the
  // capacity.
  int32_t DeployLimit(int32_t squadMembers) const { return std::min(commanderCount + squadMembers, deployCapacity); }
  // One trigger per building for the whole battle: a further firing keeps it.
  void AddGarrisonTrigger(const FixedVector& point, int32_t buildingId) {
    if (garrisonTriggers.find(buildingId) != garrisonTriggers.end()) return;
    GarrisonTrigger trigger;
    trigger.buildingId = buildingId;
    trigger.releasePoint = point;
    garrisonTriggers.emplace(buildingId, trigger);
  }
  // One mark per slot for the whole battle, active or not.
  void AddDeployMark(int32_t key) {
    if (deployMarks.find(key) != deployMarks.end()) return;
    DeployMark mark;
    mark.key = key;
    deployMarks.emplace(key, mark);
  }
  // The garrison or slot has no unit left: its trigger or mark rests.
  void StopGarrison(int32_t buildingId) {
    const auto trigger = garrisonTriggers.find(buildingId);
    if (trigger != garrisonTriggers.end()) trigger->second.active = false;
  }
  void StopMark(int32_t slot) {
    const auto mark = deployMarks.find(slot);
    if (mark != deployMarks.end()) mark->second.active = false;
  }
  // The squad drop at that point. Started at the step length: the first
  // drop comes on the next frame.
  void StartSquadDrop(const FixedVector& at) {
    squadDropState = 2;
    dropTimer = Fixed::FromFloat(0.2f);
    dropPending = true;
    dropPoint = at;
  }
  // A squad drop's state goes back to idle once a report has carried it.
  void NoteDropReported() {
    if (squadDropState == 2) squadDropState = 1;
  }
  void NoteMovementLayer(bool air, bool ground) {
    if (air) deployedAir = true;
    if (ground) deployedGround = true;
  }
  bool DeployedOnlyGround() const { return deployedGround && !deployedAir; }
  bool DeployedOnlyAir() const { return deployedAir && !deployedGround; }
};

}  // namespace game
