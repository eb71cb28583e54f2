#pragma once
// The replay of one recorded command (codes 0 to 8, 18, 22 and 41 to 43,
// and the commands of the abilities that replay through their own), run by
// BattleCommandLog::Step in the frame the command was recorded in; every
// other code does nothing here.
//
// The commander's move and go-for orders (6 and 7) replay through the
// unit's own order operations, the ones the touch input calls; the log
// records nothing while it replays. Most other commands end in an
// operation of the client, through the battle host: a troop's set-up from
// its data row (the unit model), the army's groups, the base layout's
// buildings, a commander's deploy (the commander roster); a unit's focus
// goes to its FocusTargetPicker and the skill aiming steps to the combat
// data registry's aiming. The sequencing around them (the end of the
// preparation phase, the deploy marker, the registration of deployed
// units, the kills) is done here.
//
// A demo battle fights with troops of its own content rather than of the
// data tables; it sets the two troop slots below for its replays.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/core/Fixed.h"
#include "game/core/ItemStatType.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleEntity;
class BattleUnit;
class CombatEntity;

// The arguments of a recorded troop deployment (code 0).
struct ReplayDeploy {
  int32_t unitId = 0;
  TroopType troopType{};
  FixedVector point;
  int32_t level = 0;
  bool sideFlag = false;  // the unit's side flag
  bool markFlag = false;  // the unit's mark flag
  bool grouped = false;   // joins the group of groupId (a building's garrison, a board entry)
  Fixed extra;
  int32_t groupId = 0;
};

// The arguments of a recorded commander deployment (code 1), with its six
// commander stats by type.
struct ReplayDeployCommander {
  int32_t entityId = 0;
  int32_t commanderId = 0;
  int32_t level = 0;
  int32_t variant = 0;
  FixedVector point;
  bool sideFlag = false;
  bool markFlag = false;
  bool guest = false;  // a guest commander
  std::map<ItemStatType, Fixed> stats;
};

class BattleReplay {
 public:
  static BattleReplay& Instance();
  static void ResetToStart();

  // ---- deployments of a demo battle's own troops ----
  // Whether the troop type has a row; unset, the data registry decides.
  std::function<bool(TroopType troopType)> hasTroopRow;
  // Spawns the troop with its level and sets it up as a deployed unit of
  // the replay; the unit, or null. Unset, the host's unit model deploys it.
  std::function<BattleUnit*(const ReplayDeploy&)> deployTroop;

  // Runs the replay action of one record. A record whose shape does not fit
  // its code is refused with an error line.
  void Run(const std::vector<int64_t>& record);

  // The commander of a commander id (category 4), the troop of a unit id
  // (category 3, a BattleUnit) and the entity of a category and id; null
  // when it counts as absent.
  static CombatEntity* FindCommander(int64_t id);
  static BattleUnit* FindTroop(int64_t id);
  static CombatEntity* FindEntity(int64_t category, int64_t id);

 private:
  friend class Battle;
  BattleReplay() = default;
  void Deploy(const std::vector<int64_t>& r);
  void DeployCommanderFrom(const std::vector<int64_t>& r);
  void Kill(CombatEntity* entity);
  void Cancel();
};

}  // namespace game
