#pragma once
// Our own demo battle content (content/battle), read from a directory given
// to it: the units' troop rows and prefab values, the other prefabs (armed
// structures, repair stations, walls, target dummies, projectiles, map
// structures and traps) with their state scripts, and the defended base of
// defences.csv.
//
// Every file is read line by line; blank lines and lines starting with '#'
// are comments. A row that cannot be used (a wrong number of cells, a cell
// that is not a number, an unknown class, a script file that is missing or
// does not parse) is skipped with an error line naming its file and line;
// the other rows load.
//
// The ability prefabs (ability_prefabs.csv, a table a folder may leave out)
// name per ability type id its class and prefab settings; a row whose class
// is unknown, whose type has no prefab name or that differs from the row of
// a type sharing its prefab is skipped like any other.
//
// RegisterPrefabs turns the rows into engine prefab builders: units and
// commanders under battle/units/<prefab>, structures, walls and dummies under
// battle/structures/<prefab>, projectiles under battle/projectiles/<name>,
// projectiles, units and commanders also packed into the effect bundle the projectile
// factory and the unit spawners load from (written under the application's
// data root).

#include <cstdint>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/abilities/AbilityPrefabFactory.h"
#include "game/battle/core/SensorKind.h"
#include "game/data/rows/TroopRow.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleProjectile;
class BattleUnit;

// What a unit's prefab sets before its troop row is applied.
struct DemoUnitPrefab {
  std::string name;
  SensorKind sensorKind = SensorKind::Default;
  int32_t pathAgentMode = 0;
  bool useAlternateAttack = false;
  int32_t shotMotion = 0;
  std::string script;  // empty: no script
  // Of flyer_prefabs.csv: the unit is a strafing flyer.
  bool flyer = false;
};

// What a commander's prefab sets: its sensor kind and path agent mode, the
// skill id and state of each of its three skill slots, and its script.
struct DemoCommanderPrefab {
  std::string name;
  SensorKind sensorKind = SensorKind::Default;
  int32_t pathAgentMode = 0;
  std::array<std::pair<int32_t, int32_t>, 3> skillSlots{};
  std::string script;  // empty: no script
};

// Structure: a battle map's structure or trigger zone, listed in the effect
// bundle under its name (a level row's model, or the trigger prefab). A figure
// is one of the home base's figures (army units at the camps, visitors,
// walkers, builders): a battle unit with a model child that takes no part in a
// battle.
//
// The classes of the other battle entities a base can hold: Reveal, Trap and
// Producer are map structures (one that reveals hidden units around it, one
// that waits for an intruder, one with both production flags); HiddenTrap
// and FieldTrap lie in wait (the field trap stands on a building of the
// field-trap type); Cone and LingeringCone are armed structures whose shots
// strike a cone (hit modes 3 and 4); FixedDamage is an armed structure that
// keeps its table damage. An Effect is a plain pooled object the abilities
// place by its name (a zone marker); a Flash is one that goes back to the
// pool by itself a moment after it showed (a skill's flash).
enum class DemoPrefabClass {
  Armed, Repair, Wall, Dummy, Projectile, Structure, Figure,
  Reveal, Trap, Producer, HiddenTrap, FieldTrap, Cone, LingeringCone, FixedDamage, Effect, Flash,
  // A drop's object on the battle map: a plain body a finger taps, which
  // the client's drop registry spawns by its name (its path).
  Pickup,
  // A home-base figure whose root also holds a child of the prefab's own
  // name, where a close-up view's camera rig hangs.
  Showcase,
  // A camera rig (a root with one camera child), loaded by its name (its
  // path) for a close-up view.
  Rig,
  // An armed structure whose weapon a restored stage builds back
  // (kRebuiltWeaponModel of the model bundle, at the structure's level).
  ArmedWeapon,
  // A crate an ability drops, spawned from the effect bundle by its name:
  // a low body with the seat its rider sits in.
  Crate,
};

// The weapon model an ArmedWeapon structure gets back, without its level.
inline constexpr const char* kRebuiltWeaponModel = "weapon_mount";

// The map structures, the traps and the armed structures among the classes.
constexpr bool IsMapStructureClass(DemoPrefabClass c) {
  return c == DemoPrefabClass::Reveal || c == DemoPrefabClass::Trap || c == DemoPrefabClass::Producer;
}
constexpr bool IsTrapClass(DemoPrefabClass c) {
  return c == DemoPrefabClass::HiddenTrap || c == DemoPrefabClass::FieldTrap;
}
constexpr bool IsArmedClass(DemoPrefabClass c) {
  return c == DemoPrefabClass::Armed || c == DemoPrefabClass::Cone || c == DemoPrefabClass::LingeringCone ||
         c == DemoPrefabClass::FixedDamage || c == DemoPrefabClass::ArmedWeapon;
}

// A prefab other than a unit.
struct DemoPrefab {
  std::string name;
  DemoPrefabClass kind = DemoPrefabClass::Armed;
  float health = 0.0f;
  std::string script;  // empty: no script
};

// One placed structure or wall of a base; cells are occupancy cells.
struct DemoDefence {
  std::string prefab;  // a prefab of class armed, repair or wall
  int32_t cellX = 0;
  int32_t cellY = 0;
  int32_t width = 1;
  int32_t height = 1;
  float health = 0.0f;
  float damage = 0.0f;
  float range = 0.0f;
  float minimumRange = 0.0f;
  int32_t targetLayers = 0;  // the sensor preference
  SensorKind sensorKind = SensorKind::Default;
  std::string script;  // replaces the prefab's when not empty
};

class DemoBattleContent {
 public:
  static constexpr const char* kUnitFolder = "battle/units/";
  static constexpr const char* kStructureFolder = "battle/structures/";
  static constexpr const char* kProjectileFolder = "battle/projectiles/";
  // The tappable body of a pickup, in world units: a finger near the drop
  // still takes it.
  static constexpr float kPickupRadius = 1.0f;

  // Reads the content directory; false (with an error line) when one of its
  // tables is missing. Bad rows are skipped and counted.
  bool Load(const std::string& directory);

  const std::vector<TroopRow>& troops() const { return troops_; }
  const std::vector<DemoUnitPrefab>& unitPrefabs() const { return unitPrefabs_; }
  // Of commander_prefabs.csv and flyer_prefabs.csv, tables a folder may
  // leave out; the flyers are among the unit prefabs.
  const std::vector<DemoCommanderPrefab>& commanderPrefabs() const { return commanderPrefabs_; }
  const std::vector<DemoPrefab>& prefabs() const { return prefabs_; }
  const std::vector<DemoDefence>& defences() const { return defences_; }
  const std::vector<AbilityPrefabRow>& abilityPrefabs() const { return abilityPrefabs_; }
  // Rows skipped by the last Load.
  size_t skippedRows() const { return skipped_; }

  const TroopRow* FindTroop(int32_t type) const;
  const DemoUnitPrefab* FindUnitPrefab(const std::string& name) const;
  const DemoPrefab* FindPrefab(const std::string& name) const;

  // The builders of every unit and prefab, the repair worker's, and the
  // effect bundle of the projectiles; false when the bundle could not be
  // written.
  bool RegisterPrefabs() const;
  // What the client adds to the wall-climbing troop's prefab as it is built
  // (its climber, which moves only the scene object); set before
  // RegisterPrefabs. Without a client the troop goes without.
  std::function<void(engine::GameObject&)> wallClimberPart;
  // The ability prefabs alone (RegisterPrefabs registers them too), each
  // under AbilityRegistry's prefab folder and its type's asset name.
  void RegisterAbilityPrefabs() const;

  static std::string UnitPrefabPath(const std::string& name) { return kUnitFolder + name; }
  static std::string StructurePrefabPath(const std::string& name) { return kStructureFolder + name; }
  static std::string ProjectilePrefabPath(const std::string& name) { return kProjectileFolder + name; }

  // A projectile prefab of that name (script text, none when empty; the
  // configure call runs on every new shot before it wakes), packed with
  // every projectile registered so far into the effect bundle. Tests add
  // shots of their own this way.
  using ConfigureProjectile = std::function<void(BattleProjectile&)>;
  static bool RegisterProjectile(const std::string& name, const std::string& script = "",
                                 ConfigureProjectile configure = {});
  // A prefab of the client's own (registered at `path`) listed in the effect
  // bundle under `name` beside the battle's, the bundle written again.
  static bool AddEffectPrefab(const std::string& name, const std::string& path);
  // Bytes of a bundle written as the built-in copy of bundle `code` (the
  // opened one unloaded first); false, with an error line naming `what`,
  // when it could not be written.
  static bool WriteBuiltInBundle(int32_t code, const std::string& bytes, const std::string& what);
  // Forgets the projectile names packed so far (with the engine's prefabs).
  static void ResetProjectilesForTesting();

  // The content directory of the source tree.
  static std::string SourceDirectory();
  // The proving content below it: the later entity classes, the flyers, the
  // drop-ins, the grave raisers and the converters.
  static std::string ProvingDirectory();

 private:
  // The rows of a table file: cells of each used line with its line number;
  // nullopt when the file cannot be read.
  struct Line {
    int32_t number = 0;
    std::vector<std::string> cells;
  };
  std::optional<std::vector<Line>> ReadTable(const std::string& file);
  // Every line of a table read through its column list into `into`: a line
  // with the wrong number of cells, a cell that does not read, a row that
  // `check` refuses (it returns why) or a script that does not read is
  // skipped.
  template <class Table, class Check, class Row>
  void ReadRows(const std::vector<Line>& lines, const Table& table, Check check, std::vector<Row>& into);
  // A script file's text without its trailing line breaks; nullopt (with an
  // error line) when it is missing or does not parse.
  // The prefab builder of a projectile and its name for the bundle; the
  // bundle of every name so far, written once under the data root.
  static void AddProjectile(const std::string& name, const std::string& script, ConfigureProjectile configure);
  static bool WriteProjectileBundle();
  void LoadAbilityPrefabs();
  std::optional<std::string> ReadScript(const std::string& relative, const std::string& where);
  void Skip(const std::string& where, const std::string& reason);
  // The table's lines when the folder holds it, none otherwise.
  std::optional<std::vector<Line>> ReadOptionalTable(const std::string& file);
  // The prefab builder of an entity of one of the later classes (map
  // structures, traps, cone and fixed-damage armed structures).
  static void RegisterEntityPrefab(const DemoPrefab& p);
  // A strafing flyer's prefab with its two muzzles; `setup` writes the
  // unit prefab's values.
  static void RegisterFlyerPrefab(const std::string& name, const std::function<void(BattleUnit&)>& setup);

  std::string directory_;
  std::vector<TroopRow> troops_;
  std::vector<DemoUnitPrefab> unitPrefabs_;
  std::vector<DemoCommanderPrefab> commanderPrefabs_;
  std::vector<DemoPrefab> prefabs_;
  std::vector<DemoDefence> defences_;
  std::vector<AbilityPrefabRow> abilityPrefabs_;
  size_t skipped_ = 0;
};

}  // namespace game
