#pragma once
// The three squads a battle can draw on: the player's own, which the player
// deploys unit by unit by touch, and two that the battle deploys by itself
// (an opponent's squad, or a copy of the own squad while a battle of the
// battle state runs). Each loaded mark is clear while its request is under
// way.

#include <cstdint>

#include "game/core/ModelBase.h"
#include "game/models/Squad.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ClanWarLineupRequest;
class SquadDataRequest;

class SquadSet : public ModelBase {
 public:
  static SquadSet& Instance() { return InstanceOf<SquadSet>(); }

  // Clears ownSquadLoaded (not secondSquadLoaded) and empties the lists of
  // the three squads.
  void Reset() override;

  int32_t CountOwnUnits() const;
  // The own commanders with deployments left.
  int32_t CountOwnCommandersReady() const;
  int32_t CountOwnCommanders() const { return static_cast<int32_t>(ownSquad.commanders.size()); }
  // The own squad's first commander, or null when it has none.
  const SquadCommander* GetFirstOwnCommander() const {
    return ownSquad.commanders.empty() ? nullptr : &ownSquad.commanders.front();
  }

  // Fills one squad from a squad reply: the third when `thirdFlag`, else the
  // own when `firstFlag`, else the second.
  void ApplySquadReply(const SquadDataRequest& reply, bool firstFlag, bool thirdFlag);
  // Fills the second squad from a clan-war lineup reply; its commanders
  // never run out.
  void ApplyClanWarSquad(const ClanWarLineupRequest& reply);

  // Deploys one squad unit at the battle position and records it in the
  // command log. Automatic: the first unit entry of the third squad (in a
  // battle of the battle state) or of the second, whatever its type; by
  // touch: the own squad's first entry of the type with an amount left.
  // The spawned unit's object, or null when there is nothing to deploy or
  // its prefab or row is missing.
  engine::GameObject* DeployUnit(Fixed x, Fixed y, bool automatic, int32_t deployKey);

  // Deploys the squad's first commander while it has deployments left; null
  // otherwise. The own squad's goes through the roster's deployment (which
  // tells the game flow); the battle squad's (fromBattleSquad: the third
  // squad in a battle of the battle state, else the second) is set up from
  // its own record, as a replay sets it up again, and recorded.
  engine::GameObject* DeployCommander(Fixed x, Fixed y, bool fromBattleSquad);
  // True while DeployCommander deploys: the flow counts that commander with
  // the squad's figures.
  bool IsDeployingCommander() const { return deployingCommander_; }

  bool ownSquadLoaded = false;
  bool secondSquadLoaded = true;
  Squad ownSquad;
  Squad secondSquad;
  Squad thirdSquad;

  // The clan-war squad's commander: its id, the squad's kind (kind 2 lets
  // the player deploy it once) and whether the touch deployment put it on
  // the field; cleared by Reset.
  int32_t squadCommanderId = 0;
  int32_t squadKind = 0;
  bool squadCommanderDeployed = false;

  // Back to the state of creation (both marks included).
  static void ResetToStart();

  // ---- the building level window ----
  // Set when a reply filled the own squad, cleared when its request is
  // sent; the level window clears it once it has drawn the squad.
  bool ownSquadChanged = false;

 private:
  friend class ModelBase;
  SquadSet() = default;
  static engine::GameObject* DeployBattleSquadCommander(SquadCommander& commander, FixedVector point);
  bool deployingCommander_ = false;
};

}  // namespace game
