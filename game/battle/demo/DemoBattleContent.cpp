/*
 * Reads a folder of CSV tables into typed rows and turns those rows into prefab builders for the
 * engine. Load takes the tables in a fixed order, because later checks look names up among rows
 * already accepted; a bad row is logged, counted and left out while the others still load.
 * RegisterPrefabs comes after it and hands the engine builders that own copies of their values.
 * Along the way it collects names in static sets shared by the whole process, and these sets
 * decide what the effect bundle lists. RegisterProjectile and AddEffectPrefab may add to the list
 * later, each writing the whole bundle again.
 */
#include "game/battle/demo/DemoBattleContent.h"

#include "game/battle/abilities/AirdropAbility.h"
#include "game/battle/core/FocusTargetPicker.h"
#include "engine/io/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/log/Debug.h"
#include "game/battle/units/CombatEntity.h"
#include "engine/media/Camera.h"
#include "engine/text/NumberText.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/battle/demo/TargetDummy.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/FixedDamageStructure.h"
#include "game/battle/units/StrafingFlyer.h"
#include "game/battle/units/Wall.h"
#include "game/core/PoolReturnTimer.h"
#include "game/core/PooledItem.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableColumn.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

// The slot of the scene's commander layer among BattleScene::layers.
constexpr size_t kCommanderLayerSlot = 3;

// The projectile names packed into the effect bundle, in byte order.
std::set<std::string>& projectileNames() {
  // Shared by the whole process and not tied to one content object: names from an earlier content
  // stay listed until ResetProjectilesForTesting clears them. Being a set, it lets the same prefab
  // be registered again without a second entry.
  static std::set<std::string> names;
  return names;
}

// The unit prefabs the effect bundle also lists, as the client's unit
// spawners find them there by the troop row's prefab name.
std::set<std::string>& unitBundleNames() {
  // Walkers, flyers, commanders, figures and showcases all land here, as the bundle writes each of
  // these names with its UnitPrefabPath. A name put here must therefore be registered under that
  // path.
  static std::set<std::string> names;
  return names;
}

// The map structure prefabs the effect bundle lists, as the base view spawns
// a structure by its level row's model name.
std::set<std::string>& structureBundleNames() {
  // The bundle writes each of these names with its StructurePrefabPath, so whatever is listed here
  // has to be registered there. Crates are listed too, although they carry no entity.
  static std::set<std::string> names;
  return names;
}

// Cell readers that note the first cell they could not read.
class Cells {
 public:
  // Holds a reference to the line's cells and copies nothing, so it must not outlive that line.
  explicit Cells(const std::vector<std::string>& cells) : cells_(cells) {}
  // An empty cell reads as 0 and is no error. Text that is not a number is noted, and ReadRows
  // then drops the row, so the value returned in that case is not kept. The index is not checked
  // here: ReadRows compares the cell count first.
  int32_t Int(size_t i) {
    int32_t v = 0;
    if (!cells_[i].empty() && !engine::TryParseInt32(cells_[i], v)) Fail(i);
    return v;
  }
  // The same rule as for integers: a blank health or range cell gives 0.0 and the row stays.
  float Float(size_t i) {
    float v = 0.0f;
    if (!cells_[i].empty() && !engine::TryParseFloat(cells_[i], v)) Fail(i);
    return v;
  }
  const std::string& Text(size_t i) const { return cells_[i]; }
  const std::optional<std::string>& error() const { return error_; }

 private:
  void Fail(size_t i) {
    // Keeps the first failure and ignores later ones, so the message names the leftmost bad cell
    // as long as the columns stand in cell order. The number shown counts from 1: index 5 holding
    // abc is reported as cell 6.
    if (!error_) error_ = "cell " + std::to_string(i + 1) + " \"" + cells_[i] + "\" is not a number";
  }
  const std::vector<std::string>& cells_;
  std::optional<std::string> error_;
};

// One column of a content table: the cell it reads and how it fills the
// row. A script column names a script file; it is read only once the row
// has passed its checks, as reading it logs of its own.
template <class Row>
struct Column {
  // Counts from 0. The helpers below fill either the reader or the script member, and ReadRows
  // tells the two sorts of column apart by which pointer is null.
  size_t cell = 0;
  void (*read)(Row& row, Cells& cells, size_t cell) = nullptr;
  std::string Row::*script = nullptr;
};

// A table file, the cells each of its rows has and its columns in cell
// order (the first cell that does not read is the one a skip names).
template <class Row>
struct ColumnTable {
  const char* file;
  // An exact count, not a minimum: a row with more or fewer cells is skipped even if the surplus
  // or lacking cell is one that no column reads.
  size_t cells;
  std::span<const Column<Row>> columns;
};

// Derives the row type from the member pointer, so that a table entry needs to name just the field
// and its cell.
template <auto Member>
using RowOf = typename TableMember<decltype(Member)>::Row;

// The column of a field, read as its type says: a number, an enum's code, a
// text, or a flag that is set by any integer but 0.
template <auto Member>
constexpr Column<RowOf<Member>> Col(size_t cell) {
  using Field = typename TableMember<decltype(Member)>::Field;
  // The lambda captures nothing, since the member is a template argument. That lets it convert to
  // a plain function pointer and keeps the column arrays constexpr.
  return {cell, [](RowOf<Member>& row, Cells& c, size_t i) {
            if constexpr (std::is_same_v<Field, int32_t>) row.*Member = c.Int(i);
            else if constexpr (std::is_enum_v<Field>) row.*Member = static_cast<Field>(c.Int(i));
            else if constexpr (std::is_same_v<Field, float>) row.*Member = c.Float(i);
            else if constexpr (std::is_same_v<Field, bool>) row.*Member = c.Int(i) != 0;
            else {
              // A field of another type, such as a Fixed, stops the build here instead of being
              // left unfilled at run time.
              static_assert(std::is_same_v<Field, std::string>, "a column field is a number, a flag or a text");
              row.*Member = c.Text(i);
            }
          }};
}

template <auto Member>
constexpr Column<RowOf<Member>> ScriptCol(size_t cell) {
  // With a null reader the column is passed over while the cells are read. ReadRows comes back to
  // it after the row's check and stores the script's text in the member, not the path that stands
  // in the cell.
  return {cell, nullptr, Member};
}

// The skill id (first) or state (second) of a commander's skill slot.
template <size_t Slot, bool Id>
constexpr Column<DemoCommanderPrefab> SkillCol(size_t cell) {
  // Slot and half are chosen at compile time. In the commander table cells 3 to 8 run in pairs:
  // cell 3 is the first value of slot 0, cell 4 its second, and cell 7 the first value of slot 2.
  return {cell, [](DemoCommanderPrefab& p, Cells& c, size_t i) {
            auto& slot = std::get<Slot>(p.skillSlots);
            (Id ? slot.first : slot.second) = c.Int(i);
          }};
}

// The numbers are cell indices. Cells that no column names, such as 1, 6 and 8 to 13, are not
// read, but they must be present because they count towards the row's length.
constexpr Column<TroopRow> kTroopColumns[] = {
    Col<&TroopRow::id>(0),           Col<&TroopRow::nameKey>(2),           Col<&TroopRow::iconName>(3),
    Col<&TroopRow::portraitName>(4), Col<&TroopRow::plainName>(5),         Col<&TroopRow::armySpace>(7),
    Col<&TroopRow::trainingSeconds>(14), Col<&TroopRow::typeFlag>(15),     Col<&TroopRow::grade>(16),
    Col<&TroopRow::column18>(18),    Col<&TroopRow::baseSecondaryStat>(21), Col<&TroopRow::column22>(22),
    Col<&TroopRow::column23>(23),    Col<&TroopRow::column24>(24),         Col<&TroopRow::column25>(25),
    Col<&TroopRow::column26>(26),    Col<&TroopRow::column27>(27),         Col<&TroopRow::stageValue1>(28),
    Col<&TroopRow::stageValue2>(29), Col<&TroopRow::stageScaledValue>(30), Col<&TroopRow::column32>(32),
    Col<&TroopRow::column33>(33),
};
// The last cell read is 33, yet a row needs all 38: one cut off after cell 33 has 34 cells and is
// skipped.
constexpr ColumnTable<TroopRow> kTroops{"troops.csv", 38, kTroopColumns};

constexpr Column<DemoUnitPrefab> kUnitPrefabColumns[] = {
    Col<&DemoUnitPrefab::name>(0),          Col<&DemoUnitPrefab::sensorKind>(1),
    Col<&DemoUnitPrefab::pathAgentMode>(2), Col<&DemoUnitPrefab::useAlternateAttack>(3),
    Col<&DemoUnitPrefab::shotMotion>(4),    ScriptCol<&DemoUnitPrefab::script>(5),
};
constexpr ColumnTable<DemoUnitPrefab> kUnitPrefabs{"unit_prefabs.csv", 6, kUnitPrefabColumns};
// The flyers' prefabs take the units' columns.
constexpr ColumnTable<DemoUnitPrefab> kFlyerPrefabs{"flyer_prefabs.csv", 6, kUnitPrefabColumns};

constexpr Column<DemoCommanderPrefab> kCommanderPrefabColumns[] = {
    Col<&DemoCommanderPrefab::name>(0),
    Col<&DemoCommanderPrefab::sensorKind>(1),
    Col<&DemoCommanderPrefab::pathAgentMode>(2),
    SkillCol<0, true>(3), SkillCol<0, false>(4), SkillCol<1, true>(5), SkillCol<1, false>(6),
    SkillCol<2, true>(7), SkillCol<2, false>(8),
    ScriptCol<&DemoCommanderPrefab::script>(9),
};
constexpr ColumnTable<DemoCommanderPrefab> kCommanderPrefabs{"commander_prefabs.csv", 10, kCommanderPrefabColumns};

// Cell 1, the class, is read by the table's check: its own message comes
// after a bad number's.
constexpr size_t kPrefabClassCell = 1;
constexpr Column<DemoPrefab> kPrefabColumns[] = {
    Col<&DemoPrefab::name>(0),
    Col<&DemoPrefab::health>(2),
    ScriptCol<&DemoPrefab::script>(3),
};
constexpr ColumnTable<DemoPrefab> kPrefabs{"prefabs.csv", 4, kPrefabColumns};

constexpr Column<DemoDefence> kDefenceColumns[] = {
    Col<&DemoDefence::prefab>(0),       Col<&DemoDefence::cellX>(1),       Col<&DemoDefence::cellY>(2),
    Col<&DemoDefence::width>(3),        Col<&DemoDefence::height>(4),      Col<&DemoDefence::health>(5),
    Col<&DemoDefence::damage>(6),       Col<&DemoDefence::range>(7),       Col<&DemoDefence::minimumRange>(8),
    Col<&DemoDefence::targetLayers>(9), Col<&DemoDefence::sensorKind>(10), ScriptCol<&DemoDefence::script>(11),
};
constexpr ColumnTable<DemoDefence> kDefences{"defences.csv", 12, kDefenceColumns};

constexpr Column<AbilityPrefabRow> kAbilityPrefabColumns[] = {
    Col<&AbilityPrefabRow::typeId>(0),        Col<&AbilityPrefabRow::className>(1),
    Col<&AbilityPrefabRow::panel>(2),         Col<&AbilityPrefabRow::usesOwnCamera>(3),
    Col<&AbilityPrefabRow::suspendsHubWindow>(4), Col<&AbilityPrefabRow::suspendsBattleWindow>(5),
    Col<&AbilityPrefabRow::capturesTouch>(6), Col<&AbilityPrefabRow::camera>(7),
    Col<&AbilityPrefabRow::mounts>(8),        Col<&AbilityPrefabRow::effect>(9),
    Col<&AbilityPrefabRow::sound>(10),        Col<&AbilityPrefabRow::cameraPose>(11),
};
constexpr ColumnTable<AbilityPrefabRow> kAbilityPrefabs{"ability_prefabs.csv", 12, kAbilityPrefabColumns};

// Compares every column but the type id. A column added to AbilityPrefabRow has to be compared
// here as well, or two types sharing one prefab could differ in it unnoticed.
bool SamePrefab(const AbilityPrefabRow& a, const AbilityPrefabRow& b) {
  return a.className == b.className && a.panel == b.panel && a.usesOwnCamera == b.usesOwnCamera &&
         a.suspendsHubWindow == b.suspendsHubWindow && a.suspendsBattleWindow == b.suspendsBattleWindow &&
         a.capturesTouch == b.capturesTouch && a.camera == b.camera && a.mounts == b.mounts &&
         a.effect == b.effect && a.sound == b.sound && a.cameraPose == b.cameraPose;
}

// Removes line breaks at the end only; breaks inside the text and spaces at its end stay.
std::string TrimLineBreaks(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The match is exact, so "Armed" or a word with a space behind it gives null and the row is
// skipped. A new class needs its word here and a case in RegisterPrefabs or RegisterEntityPrefab,
// because the default of the latter registers nothing and logs nothing. If it cannot be placed in
// a base, it also belongs in the list the defence check refuses.
std::optional<DemoPrefabClass> ClassOf(const std::string& text) {
  if (text == "armed") return DemoPrefabClass::Armed;
  if (text == "repair") return DemoPrefabClass::Repair;
  if (text == "wall") return DemoPrefabClass::Wall;
  if (text == "dummy") return DemoPrefabClass::Dummy;
  if (text == "projectile") return DemoPrefabClass::Projectile;
  if (text == "structure") return DemoPrefabClass::Structure;
  if (text == "figure") return DemoPrefabClass::Figure;
  if (text == "effect") return DemoPrefabClass::Effect;
  if (text == "flash") return DemoPrefabClass::Flash;
  if (text == "pickup") return DemoPrefabClass::Pickup;
  if (text == "showcase") return DemoPrefabClass::Showcase;
  if (text == "rig") return DemoPrefabClass::Rig;
  if (text == "reveal") return DemoPrefabClass::Reveal;
  if (text == "trap") return DemoPrefabClass::Trap;
  if (text == "producer") return DemoPrefabClass::Producer;
  if (text == "hidden_trap") return DemoPrefabClass::HiddenTrap;
  if (text == "field_trap") return DemoPrefabClass::FieldTrap;
  if (text == "cone") return DemoPrefabClass::Cone;
  if (text == "lingering_cone") return DemoPrefabClass::LingeringCone;
  if (text == "fixed_damage") return DemoPrefabClass::FixedDamage;
  if (text == "armed_weapon") return DemoPrefabClass::ArmedWeapon;
  if (text == "crate") return DemoPrefabClass::Crate;
  return std::nullopt;
}

// A prefab root named after the prefab with the component T, whose prefab
// fields `setup` writes before anything wakes, and the anchor its health bar
// shows at (the bar itself comes from the model bundle where it is present).
constexpr float kHealthBarHeight = 2.5f;

// The look a prefab of the component T gets in the world; none for a
// hidden trap, which the attacker must not see.
template <class T>
std::optional<DemoBodyKind> BodyKindFor() {
  // The first test that holds returns, so a class has to be asked about before its base: with
  // BattleUnit first, a commander that is one would get the plain unit's look. A type matching
  // none of the tests falls through to Structure.
  if constexpr (std::is_base_of_v<CommanderUnit, T>) return DemoBodyKind::Commander;
  if constexpr (std::is_base_of_v<BattleUnit, T>) return DemoBodyKind::Unit;
  if constexpr (std::is_base_of_v<ArmedStructure, T>) return DemoBodyKind::Tower;
  if constexpr (std::is_base_of_v<RepairStation, T>) return DemoBodyKind::Repair;
  if constexpr (std::is_base_of_v<Wall, T>) return DemoBodyKind::Wall;
  if constexpr (std::is_base_of_v<TargetDummy, T>) return DemoBodyKind::Target;
  // Without a kind the builder attaches neither a body nor a view; the health bar anchor is still
  // made.
  if constexpr (std::is_base_of_v<HiddenTrap, T>) return std::nullopt;
  return DemoBodyKind::Structure;
}

// Gives back a function that builds a new object under the given parent each time it is called.
// Name and setup are stored in it by value, so the table rows may be cleared or loaded anew after
// the registration without touching a registered builder.
template <class T, class Setup>
engine::Prefabs::Builder Builder(std::string name, Setup setup) {
  return [name = std::move(name), setup](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    setup(*root->AddComponent<T>());
    engine::GameObject::Create(CombatEntity::kHealthBarAnchorName, root->transform())
        ->transform()
        ->SetLocalPosition({0.0f, kHealthBarHeight, 0.0f});
    if (const std::optional<DemoBodyKind> kind = BodyKindFor<T>()) {
      DemoBody::Attach(*root, *kind);
      DemoModelPrefabs::AttachView(*root, *kind);
    }
    return root;
  };
}

// Registers the prefab under its folder's path; a name that holds a folder
// of its own ("Units/summon_drop") is the path an ability loads it from, so
// it is registered there too.
void RegisterNamed(const std::string& path, const std::string& name, const engine::Prefabs::Builder& build) {
  engine::Prefabs::Register(path, build);
  if (name.find('/') != std::string::npos) engine::Prefabs::Register(name, build);
}

// What every prefab of the row writes on its entity: its script and its
// maximum health.
auto EntitySetup(const DemoPrefab& p) {
  // Captures copies of the script and the health, as the closure outlives the call and is run at
  // each spawn. The health is converted to Fixed once, here, so every entity built from the row
  // gets the same raw value. A blank script leaves the component's own script in place.
  return [script = p.script, health = Fixed::FromFloat(p.health)](CombatEntity& e) {
    if (!script.empty()) e.scriptText = script;
    e.SetMaxHealth(health);
  };
}

}  // namespace

std::string DemoBattleContent::SourceDirectory() {
  return engine::SourceTreePath("content/battle");
}

std::string DemoBattleContent::ProvingDirectory() {
  return engine::SourceTreePath("content/battle/proving");
}

// Counts and logs, nothing more: the caller must leave the row out itself by continuing or
// returning null. Load sets the count back to 0, so it covers the last load.
void DemoBattleContent::Skip(const std::string& where, const std::string& reason) {
  ++skipped_;
  engine::Debug::LogError("Battle content " + where + " skipped: " + reason);
}

// Null means the file could not be read. A file holding just comments and blank lines gives an
// empty vector, which counts as a table without rows and not as a failure.
std::optional<std::vector<DemoBattleContent::Line>> DemoBattleContent::ReadTable(const std::string& file) {
  const std::optional<std::string> content = engine::FileIO::ReadAllText(engine::PathCombine(directory_, file));
  if (!content) {
    engine::Debug::LogError("Battle content without " + file + " in " + directory_);
    return std::nullopt;
  }
  std::vector<Line> lines;
  std::istringstream in(*content);
  std::string text;
  int32_t number = 0;
  while (std::getline(in, text)) {
    ++number;
    // getline cuts at the line feed only, so a file with Windows line ends leaves a carriage
    // return behind. Kept, it would stick to the last cell and make a blank line look filled.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A comment needs its # as the very first character; with a space before it the line is parsed
    // as a row.
    if (text.empty() || text[0] == '#') continue;
    const std::string where = file + " line " + std::to_string(number);
    // Each line goes to the parser by itself, so a row cannot run on over the next line, and a
    // parse error costs this one line while the loop goes on.
    try {
      TableGrid grid = TablePacker::ReadCsv(text, where);
      // Just the first row of the grid is kept below, so a line has to yield exactly one.
      if (grid.size() != 1) {
        Skip(where, "not one row");
        continue;
      }
      lines.push_back({number, std::move(grid[0])});
    } catch (const TablePackError& e) {
      Skip(where, e.what());
    }
  }
  return lines;
}

// A file that is not there is an empty table and logs nothing. One that is there but cannot be
// read still gives null and an error line; Load treats both as no rows.
std::optional<std::vector<DemoBattleContent::Line>> DemoBattleContent::ReadOptionalTable(const std::string& file) {
  if (!std::filesystem::exists(std::filesystem::path(directory_) / file)) return std::vector<Line>{};
  return ReadTable(file);
}

// Returns the script's text, or null once Skip has counted the row, so the caller must not count
// it again. The path is checked before the disk is touched.
std::optional<std::string> DemoBattleContent::ReadScript(const std::string& relative, const std::string& where) {
  // Scripts live below the content directory: every part of the path must
  // be a plain name.
  bool safe = !relative.empty();
  // Walks the path part by part. For "a/b.txt", 7 characters long, the parts are 0 to 1 and 2 to
  // 7, then start becomes 8 and the loop ends. The test is <= so that the empty part behind a
  // trailing slash is checked too: in "a/" start reaches 2, which equals the size.
  for (size_t start = 0; safe && start <= relative.size();) {
    // When no slash is left, find returns npos, the largest size_t, and min turns it into the end
    // of the path.
    const size_t end = std::min(relative.find('/', start), relative.size());
    safe = engine::IsSafePathComponent(std::string_view(relative).substr(start, end - start));
    start = end + 1;
  }
  if (!safe) {
    Skip(where, "script path \"" + relative + "\" leaves the content folder");
    return std::nullopt;
  }
  const std::optional<std::string> text = engine::FileIO::ReadAllText(engine::PathCombine(directory_, relative));
  if (!text) {
    Skip(where, "no script " + relative);
    return std::nullopt;
  }
  // The file's closing line break would otherwise become part of the entity's script text.
  std::string script = TrimLineBreaks(*text);
  try {
    // Run for its exception alone; the parsed result is dropped and the text is what gets stored.
    // A script with an error thus shows up at loading and not when a unit first wakes.
    StateScriptParser::Parse(script);
  } catch (const StateScriptError& e) {
    Skip(where, "script " + relative + ": " + e.what());
    return std::nullopt;
  }
  return script;
}

// Takes each line through the cell count, the numbers, the table's own check and last the scripts,
// and the first step that fails names the reason. Accepted rows are appended one by one, so a
// check that searches the same list sees the rows before it and can refuse a duplicate. The target
// list is not cleared, which lets the flyers follow the walkers in one list.
template <class Table, class Check, class Row>
void DemoBattleContent::ReadRows(const std::vector<Line>& lines, const Table& table, Check check,
                                 std::vector<Row>& into) {
  for (const Line& line : lines) {
    const std::string at = std::string(table.file) + " line " + std::to_string(line.number);
    // Has to come first: the columns index the cells without a bounds check.
    if (line.cells.size() != table.cells) {
      Skip(at, std::to_string(line.cells.size()) + " cells where " + std::to_string(table.cells) + " belong");
      continue;
    }
    Cells c(line.cells);
    Row row;
    for (const Column<Row>& column : table.columns) {
      if (column.read != nullptr) column.read(row, c, column.cell);
    }
    if (c.error()) {
      Skip(at, *c.error());
      continue;
    }
    // The check gets the row itself and may fill it in: the prefab table's check sets the kind
    // there.
    if (const std::optional<std::string> reason = check(row, c)) {
      Skip(at, *reason);
      continue;
    }
    bool scriptsRead = true;
    for (const Column<Row>& column : table.columns) {
      // A blank script cell is allowed. The field stays empty, and the setup then leaves the
      // component's own script alone.
      if (column.script == nullptr || c.Text(column.cell).empty()) continue;
      std::optional<std::string> script = ReadScript(c.Text(column.cell), at);
      // One unreadable script drops the whole row. Stopping at the first keeps a row with several
      // script columns from being counted as skipped more than once.
      if (!script) {
        scriptsRead = false;
        break;
      }
      row.*column.script = std::move(*script);
    }
    if (scriptsRead) into.push_back(std::move(row));
  }
}

// False means one of the four required tables could not be read; skipped rows still give true, so
// a caller who cares looks at the count. The old rows are gone in either case, and pointers handed
// out by the Find methods before this call no longer hold.
bool DemoBattleContent::Load(const std::string& directory) {
  directory_ = directory;
  troops_.clear();
  unitPrefabs_.clear();
  commanderPrefabs_.clear();
  prefabs_.clear();
  defences_.clear();
  abilityPrefabs_.clear();
  skipped_ = 0;
  // All four are read before the test, so every required file that cannot be read gets its error
  // line in one run.
  const auto troops = ReadTable(kTroops.file);
  const auto units = ReadTable(kUnitPrefabs.file);
  const auto prefabs = ReadTable(kPrefabs.file);
  const auto defences = ReadTable(kDefences.file);
  if (!troops || !units || !prefabs || !defences) return false;
  // The commanders' and the flyers' tables are the ones a folder may leave out.
  const auto commanders = ReadOptionalTable(kCommanderPrefabs.file);
  const auto flyers = ReadOptionalTable(kFlyerPrefabs.file);
  const auto commanderNamed = [this](const std::string& name) {
    return std::any_of(commanderPrefabs_.begin(), commanderPrefabs_.end(),
                       [&](const DemoCommanderPrefab& q) { return q.name == name; });
  };
  using Reason = std::optional<std::string>;
  // Gives one shared message for an empty name and a repeated one. The caller does the search,
  // since the lists a name must be unique in differ from table to table.
  const auto taken = [](const char* kind, const std::string& name, bool found) -> Reason {
    if (name.empty() || found) return std::string(kind) + " \"" + name + "\" empty or given twice";
    return std::nullopt;
  };

  // The search runs over the troops accepted so far, so of two rows with the same id the first
  // stays and the second is skipped.
  ReadRows(*troops, kTroops, [this](const TroopRow& row, const Cells&) -> Reason {
    if (FindTroop(TroopIndex(row.id)) != nullptr) return "troop " + std::to_string(TroopIndex(row.id)) + " given twice";
    return std::nullopt;
  }, troops_);

  ReadRows(*units, kUnitPrefabs, [&](const DemoUnitPrefab& p, const Cells&) {
    return taken("unit prefab", p.name, FindUnitPrefab(p.name) != nullptr);
  }, unitPrefabs_);

  // Remembers where the walkers end. The flyers are appended to the same list, which also makes
  // their names clash with a walker's.
  const size_t walkers = unitPrefabs_.size();
  ReadRows(flyers ? *flyers : std::vector<Line>{}, kFlyerPrefabs, [&](const DemoUnitPrefab& p, const Cells&) {
    return taken("flyer prefab", p.name, FindUnitPrefab(p.name) != nullptr);
  }, unitPrefabs_);
  // Skipped rows were not appended, so this reaches exactly the accepted flyers: with 5 walkers
  // and 2 flyers, indices 5 and 6.
  for (size_t i = walkers; i < unitPrefabs_.size(); ++i) unitPrefabs_[i].flyer = true;

  // Checked against units and commanders alike, because both register under UnitPrefabPath, where
  // one name can stand for one prefab only.
  ReadRows(commanders ? *commanders : std::vector<Line>{}, kCommanderPrefabs,
           [&](const DemoCommanderPrefab& p, const Cells&) {
             return taken("commander prefab", p.name, FindUnitPrefab(p.name) != nullptr || commanderNamed(p.name));
           },
           commanderPrefabs_);

  // Must follow the units and commanders, whose names a figure or showcase may not take. The class
  // is checked before the name, so a row wrong in both is reported for its class.
  ReadRows(*prefabs, kPrefabs, [&](DemoPrefab& p, const Cells& c) -> Reason {
    const std::optional<DemoPrefabClass> kind = ClassOf(c.Text(kPrefabClassCell));
    if (!kind) return "unknown class \"" + c.Text(kPrefabClassCell) + "\"";
    if (Reason reason = taken("prefab", p.name, FindPrefab(p.name) != nullptr)) return reason;
    // Figures share the units' prefab folder and bundle list.
    if ((*kind == DemoPrefabClass::Figure || *kind == DemoPrefabClass::Showcase) &&
        (FindUnitPrefab(p.name) != nullptr || commanderNamed(p.name))) {
      return "figure \"" + p.name + "\" named as a unit";
    }
    p.kind = *kind;
    return std::nullopt;
  }, prefabs_);

  // Must follow the prefabs, as each row names one of them. The test lists the classes it refuses,
  // so any class not named here may be placed in a base.
  ReadRows(*defences, kDefences, [this](const DemoDefence& d, const Cells&) -> Reason {
    const DemoPrefab* prefab = FindPrefab(d.prefab);
    if (prefab == nullptr || prefab->kind == DemoPrefabClass::Dummy || prefab->kind == DemoPrefabClass::Projectile ||
        prefab->kind == DemoPrefabClass::Figure || prefab->kind == DemoPrefabClass::Effect ||
        prefab->kind == DemoPrefabClass::Flash ||
        prefab->kind == DemoPrefabClass::Pickup || prefab->kind == DemoPrefabClass::Showcase ||
        prefab->kind == DemoPrefabClass::Rig || prefab->kind == DemoPrefabClass::Crate) {
      return "\"" + d.prefab + "\" is no structure or wall prefab";
    }
    // Both sides may run from 1 to 255. A blank cell reads as 0 and is therefore refused here, not
    // as a bad number.
    if (d.width <= 0 || d.height <= 0 || d.width > 255 || d.height > 255) {
      return "footprint " + std::to_string(d.width) + " x " + std::to_string(d.height);
    }
    return std::nullopt;
  }, defences_);
  // Does not affect the result: the ability table is optional, and the rest of the content stands
  // without it.
  LoadAbilityPrefabs();
  return true;
}

// Returns without a word when the folder has no such table; Load has already emptied the list, so
// there are then no ability prefabs.
void DemoBattleContent::LoadAbilityPrefabs() {
  if (!std::filesystem::exists(std::filesystem::path(directory_) / kAbilityPrefabs.file)) return;
  const auto lines = ReadTable(kAbilityPrefabs.file);
  if (!lines) return;
  ReadRows(*lines, kAbilityPrefabs, [this](const AbilityPrefabRow& row, const Cells&) -> std::optional<std::string> {
    if (std::optional<std::string> reason = AbilityPrefabFactory::Check(row)) return reason;
    // Looks at the rows accepted before this one. Two types may share one asset name as long as
    // all their other values agree; the same type twice is refused even if the rows are equal.
    for (const AbilityPrefabRow& other : abilityPrefabs_) {
      if (other.typeId == row.typeId) return "type " + std::to_string(row.typeId) + " given twice";
      // One prefab serves both types: the rows must agree on it.
      if (AbilityRegistry::GetAssetName(other.typeId) == AbilityRegistry::GetAssetName(row.typeId) &&
          !SamePrefab(other, row)) {
        return "type " + std::to_string(row.typeId) + " shares its prefab with type " +
               std::to_string(other.typeId) + " but not its values";
      }
    }
    return std::nullopt;
  }, abilityPrefabs_);
}

// Compares through TroopTypeOf, so the argument is the plain number and not the enum. The pointer
// leads into the list and holds until the next Load; null means there is no such row.
const TroopRow* DemoBattleContent::FindTroop(int32_t type) const {
  for (const TroopRow& row : troops_) {
    if (row.id == TroopTypeOf(type)) return &row;
  }
  return nullptr;
}

// Finds walkers and flyers but not commanders, which have a list of their own; Load therefore asks
// for both where a name must be free.
const DemoUnitPrefab* DemoBattleContent::FindUnitPrefab(const std::string& name) const {
  for (const DemoUnitPrefab& p : unitPrefabs_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const DemoPrefab* DemoBattleContent::FindPrefab(const std::string& name) const {
  for (const DemoPrefab& p : prefabs_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Types that share an asset name register the same prefab more than once. Load has made sure their
// rows agree, so the order does not matter.
void DemoBattleContent::RegisterAbilityPrefabs() const {
  for (const AbilityPrefabRow& row : abilityPrefabs_) AbilityPrefabFactory::Register(row);
}

// Call it after Load. The result tells only whether the effect bundle was written: the prefabs are
// registered by then even if it is false.
bool DemoBattleContent::RegisterPrefabs() const {
  RegisterAbilityPrefabs();
  for (const DemoUnitPrefab& p : unitPrefabs_) {
    unitBundleNames().insert(p.name);
    // The wall-climbing troop's prefab carries the client's climber.
    const bool climbs = std::any_of(troops_.begin(), troops_.end(), [&](const TroopRow& row) {
      // Troop and prefab are tied by the troop row's plain name being the prefab's name. A prefab
      // that no such row names gets no climber.
      return row.id == TroopType::Decoy && row.plainName == p.name;
    });
    // The chain shooter's prefab carries its focus picker.
    const bool focuses = std::any_of(troops_.begin(), troops_.end(), [&](const TroopRow& row) {
      return row.id == TroopType::ChainShooter && row.plainName == p.name;
    });
    // Everything is settled now and copied in, so later changes to the rows do not reach the
    // builder. That includes wallClimberPart: it has to be set before this call, and while it is
    // empty the prefab is built without a climber.
    auto unit = [p, climbs, focuses, climber = wallClimberPart](BattleUnit& u) {
      if (focuses && u.GetComponent<FocusTargetPicker>() == nullptr) u.gameObject()->AddComponent<FocusTargetPicker>();
      if (!p.script.empty()) u.scriptText = p.script;
      u.kind = p.sensorKind;
      u.pathAgentMode = p.pathAgentMode;
      u.useAlternateAttack = p.useAlternateAttack;
      u.projectileParamC = p.shotMotion;
      if (climbs && climber) climber(*u.gameObject());
    };
    // Both ways run the same setup, which takes a BattleUnit, so a flyer gets its script and its
    // sensor and path values just as a walker does.
    if (p.flyer) {
      RegisterFlyerPrefab(p.name, unit);
    } else {
      RegisterNamed(UnitPrefabPath(p.name), p.name, Builder<BattleUnit>(p.name, unit));
    }
  }
  for (const DemoCommanderPrefab& p : commanderPrefabs_) {
    unitBundleNames().insert(p.name);
    // Registered under the unit path alone, also for a name with a folder in it, unlike the
    // walkers, which go through RegisterNamed.
    engine::Prefabs::Register(UnitPrefabPath(p.name), Builder<CommanderUnit>(p.name, [p](CommanderUnit& u) {
                                if (!p.script.empty()) u.scriptText = p.script;
                                u.kind = p.sensorKind;
                                u.pathAgentMode = p.pathAgentMode;
                                for (size_t i = 0; i < p.skillSlots.size(); ++i) {
                                  u.skillSlots[i] = {p.skillSlots[i].first, p.skillSlots[i].second};
                                }
                                // A finger on the commander picks it up to steer it: it
                                // stands on the scene's commander layer with a body the
                                // touch's ray can hit.
                                const int32_t layer = BattleHost::Current().Scene().layers[kCommanderLayerSlot];
                                // The layer is asked of the current battle host when a commander
                                // is built, not at registration. A value of 0 or less leaves the
                                // object on the layer it was created with.
                                if (layer > 0) u.gameObject()->SetLayer(layer);
                                auto* body = u.gameObject()->AddComponent<engine::SphereCollider>();
                                // With its centre 1 above the root and a radius of 1, the sphere
                                // reaches from the root's own height to 2 above it.
                                body->SetCenter({0.0f, 1.0f, 0.0f});
                                body->SetRadius(1.0f);
                              }));
  }
  // The stations' worker comes from no table. It is registered under the fixed path RepairStation
  // names, takes the component's own values and is not listed in the bundle.
  engine::Prefabs::Register(RepairStation::kWorkerPrefab, Builder<BattleUnit>("repairworker", [](BattleUnit&) {}));
  for (const DemoPrefab& p : prefabs_) {
    const auto entity = EntitySetup(p);
    const std::string path = StructurePrefabPath(p.name);
    // A campaign map spawns its armed structures, map structures and traps
    // from the effect bundle by their level rows' models.
    if (IsArmedClass(p.kind) || IsMapStructureClass(p.kind) || IsTrapClass(p.kind)) {
      structureBundleNames().insert(p.name);
    }
    switch (p.kind) {
      case DemoPrefabClass::Armed:
        RegisterNamed(path, p.name, Builder<ArmedStructure>(p.name, entity));
        break;
      case DemoPrefabClass::Repair:
        engine::Prefabs::Register(path, Builder<RepairStation>(p.name, entity));
        break;
      case DemoPrefabClass::Wall:
        engine::Prefabs::Register(path, Builder<Wall>(p.name, entity));
        break;
      case DemoPrefabClass::Dummy:
        engine::Prefabs::Register(path, Builder<TargetDummy>(p.name, entity));
        break;
      case DemoPrefabClass::Projectile:
        // Goes under the projectile path and not the structure path, and the row's health is not
        // used. The bundle is left alone here, so that it is written once after the loop and not
        // once for each projectile.
        AddProjectile(p.name, p.script, {});
        break;
      case DemoPrefabClass::Structure:
        engine::Prefabs::Register(path, Builder<MapStructure>(p.name, entity));
        structureBundleNames().insert(p.name);
        break;
      case DemoPrefabClass::Figure:
      case DemoPrefabClass::Showcase:
        unitBundleNames().insert(p.name);
        // Neither health nor script of the row is applied: a figure is a unit component with an
        // empty child set as its model. A showcase gets one more child, named like the prefab
        // itself.
        engine::Prefabs::Register(UnitPrefabPath(p.name), [name = p.name, kind = p.kind](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create(name, parent);
          root->AddComponent<BattleUnit>()->SetModel(engine::GameObject::Create("model", root->transform()));
          if (kind == DemoPrefabClass::Showcase) engine::GameObject::Create(name, root->transform());
          DemoBody::Attach(*root, DemoBodyKind::Figure);
          return root;
        });
        break;
      case DemoPrefabClass::Rig:
        // Its camera clears nothing: the world camera's picture stays under it.
        engine::Prefabs::Register(p.name, [name = p.name](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create(name, parent);
          auto* camera = engine::GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
          camera->SetClearFlags(engine::CameraClearFlags::Nothing);
          return root;
        });
        break;
      case DemoPrefabClass::Effect:
        // Taken from the object pool by its name, which loads it as a resource.
        engine::Prefabs::Register(p.name, [name = p.name](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create(name, parent);
          root->AddComponent<PooledItem>();
          return root;
        });
        break;
      case DemoPrefabClass::Flash:
        // Nothing that shows it takes it down: its timer hands it back.
        engine::Prefabs::Register(p.name, [name = p.name](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create(name, parent);
          root->AddComponent<PooledItem>();
          root->AddComponent<PoolReturnTimer>();
          return root;
        });
        break;
      case DemoPrefabClass::Crate:
        // A crate has no combat component, so the row's health and script have no effect on it.
        engine::Prefabs::Register(path, [name = p.name](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create(name, parent);
          DemoBody::Attach(*root, DemoBodyKind::Pickup);
          engine::GameObject::Create(AirdropAbility::kCrateSeatChild, root->transform());
          return root;
        });
        structureBundleNames().insert(p.name);
        break;
      case DemoPrefabClass::Pickup:
        // Registered under its bare name and not added to the bundle's lists.
        engine::Prefabs::Register(p.name, [name = p.name](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create(name, parent);
          root->AddComponent<engine::SphereCollider>()->SetRadius(kPickupRadius);
          DemoBody::Attach(*root, DemoBodyKind::Pickup);
          return root;
        });
        break;
      // Classes that need values of their own on the component are handled there. A class known to
      // neither switch would pass without a prefab and without a message.
      default:
        RegisterEntityPrefab(p);
        break;
    }
  }
  // Has to stay last: the loops above fill the name lists from which the bundle is built.
  return WriteProjectileBundle();
}

// Takes the classes RegisterPrefabs does not handle itself, all under the structure path. Where a
// class adds fields, the shared setup runs first and the class's values follow, so these win if
// both write the same field.
void DemoBattleContent::RegisterEntityPrefab(const DemoPrefab& p) {
  const auto entity = EntitySetup(p);
  const std::string path = StructurePrefabPath(p.name);
  switch (p.kind) {
    case DemoPrefabClass::Reveal:
    case DemoPrefabClass::Trap:
    case DemoPrefabClass::Producer:
      engine::Prefabs::Register(path, Builder<MapStructure>(p.name, [entity, kind = p.kind](MapStructure& m) {
                                  entity(m);
                                  // One component serves three classes, told apart by these flags.
                                  // A producer has revealing and trap off and both remaining flags
                                  // on; a revealing structure has the first on and the other three
                                  // off.
                                  m.revealsHidden = kind == DemoPrefabClass::Reveal;
                                  m.SetTrap(kind == DemoPrefabClass::Trap);
                                  m.SetWallFlag(kind == DemoPrefabClass::Producer);
                                  m.SetSecondFlag(kind == DemoPrefabClass::Producer);
                                }));
      break;
    case DemoPrefabClass::HiddenTrap:
      engine::Prefabs::Register(path, Builder<HiddenTrap>(p.name, entity));
      break;
    case DemoPrefabClass::FieldTrap:
      // The field its shot leaves lasts four seconds.
      engine::Prefabs::Register(path, Builder<HiddenTrap>(p.name, [entity](HiddenTrap& h) {
                                  entity(h);
                                  // Built from the raw value, which is exact and needs no
                                  // conversion from a float.
                                  h.effectTime = Fixed::FromRaw(4 * Fixed::kOneRaw);
                                }));
      break;
    case DemoPrefabClass::Cone:
    case DemoPrefabClass::LingeringCone:
      // The hit mode is read as the structure wakes.
      engine::Prefabs::Register(path, Builder<ArmedStructure>(p.name, [entity, kind = p.kind](ArmedStructure& a) {
                                  entity(a);
                                  a.hitMode = kind == DemoPrefabClass::Cone ? ArmedStructure::kHitModeCone
                                                                            : ArmedStructure::kHitModeLingeringCone;
                                }));
      break;
    case DemoPrefabClass::FixedDamage:
      engine::Prefabs::Register(path, Builder<FixedDamageStructure>(p.name, entity));
      break;
    case DemoPrefabClass::ArmedWeapon:
      engine::Prefabs::Register(path, Builder<ArmedStructure>(p.name, [entity](ArmedStructure& a) {
                                  entity(a);
                                  a.weaponPrefab = kRebuiltWeaponModel;
                                }));
      break;
    default:
      break;
  }
}

// Does not go through the common builder: a flyer gets muzzle children and no health bar anchor.
// The setup is stored by value and runs before the muzzles are made, so it cannot count on finding
// them.
void DemoBattleContent::RegisterFlyerPrefab(const std::string& name, const std::function<void(BattleUnit&)>& setup) {
  engine::Prefabs::Register(UnitPrefabPath(name), [name, setup](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* flyer = root->AddComponent<StrafingFlyer>();
    setup(*flyer);
    // The muzzles its bursts alternate between, either side of its nose.
    for (size_t i = 0; i < std::size(StrafingFlyer::kMuzzles); ++i) {
      // The first muzzle sits at x = -1 and any later one at x = 1, so a third would fall on the
      // second. The names come from StrafingFlyer and must stay the ones it declares.
      engine::GameObject* muzzle = engine::GameObject::Create(StrafingFlyer::kMuzzles[i], root->transform());
      muzzle->transform()->SetLocalPosition(engine::Vector3{i == 0 ? -1.0f : 1.0f, 0.0f, 0.0f});
    }
    DemoBody::Attach(*root, DemoBodyKind::Flyer);
    DemoModelPrefabs::AttachView(*root, DemoBodyKind::Flyer);
    return root;
  });
}

// Registers the builder and notes the name but does not write the bundle; the caller does that
// once its last projectile is added.
void DemoBattleContent::AddProjectile(const std::string& name, const std::string& script,
                                      ConfigureProjectile configure) {
  engine::Prefabs::Register(ProjectilePrefabPath(name), [name, script, configure](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* p = root->AddComponent<BattleProjectile>();
    if (!script.empty()) p->scriptText = script;
    // Runs for every projectile built, after the script is set, so it may replace the script. An
    // empty function is passed over.
    if (configure) configure(*p);
    DemoBody::Attach(*root, DemoBodyKind::Shot);
    return root;
  });
  projectileNames().insert(name);
}

// The client's own prefabs the effect bundle lists, by name.
static std::map<std::string, std::string>& extraBundlePrefabs() {
  static std::map<std::string, std::string> prefabs;
  return prefabs;
}

// Lists a prefab without registering a builder for it; that has to happen under the given path
// elsewhere. Adding a known name again replaces its path, and a name that is also a projectile,
// unit or structure keeps the path of that list.
bool DemoBattleContent::AddEffectPrefab(const std::string& name, const std::string& path) {
  extraBundlePrefabs().insert_or_assign(name, path);
  return WriteProjectileBundle();
}

// Writes each name once, even if several lists hold it. Projectiles go before units, units before
// structures, and the extra prefabs come last: a name that is both projectile and unit gets the
// projectile path only. The lists are sorted, so the same names give the same sequence whatever
// the order of registration.
bool DemoBattleContent::WriteProjectileBundle() {
  engine::AssetBundleWriter writer;
  for (const auto& [n, path] : extraBundlePrefabs()) {
    if (!projectileNames().contains(n) && !unitBundleNames().contains(n) && !structureBundleNames().contains(n)) {
      writer.AddPrefab(n, path);
    }
  }
  for (const std::string& n : projectileNames()) writer.AddPrefab(n, ProjectilePrefabPath(n));
  for (const std::string& n : unitBundleNames()) {
    if (!projectileNames().contains(n)) writer.AddPrefab(n, UnitPrefabPath(n));
  }
  for (const std::string& n : structureBundleNames()) {
    if (!projectileNames().contains(n) && !unitBundleNames().contains(n)) writer.AddPrefab(n, StructurePrefabPath(n));
  }
  return WriteBuiltInBundle(ProjectileFactory::kEffectBundle, writer.ToBytes(), "projectile");
}

// The code is the bundle's index in kBundleFileNames and must lie within it. The last argument
// serves only the wording of the error line.
bool DemoBattleContent::WriteBuiltInBundle(int32_t code, const std::string& bytes, const std::string& what) {
  // A bundle opened before would keep serving the old list.
  AssetBundleManager::Instance().UnloadBundle(code, false);
  const std::string file = AssetBundleManager::GetBuiltInBundlePath(
      ResourceNames::kBundleFileNames[static_cast<size_t>(code)]);
  // The file is tried only once its folder exists. On a failure the bundle has already been
  // unloaded, so the next use opens whatever is then on disk.
  if (!engine::FileIO::CreateDirectories(std::filesystem::path(file).parent_path().string()) ||
      !engine::FileIO::WriteAllBytes(file, bytes)) {
    engine::Debug::LogError("Could not write the " + what + " bundle " + file);
    return false;
  }
  return true;
}

// For a projectile added by itself: the name is usable from the bundle as soon as this returns
// true. Each call writes the whole bundle again.
bool DemoBattleContent::RegisterProjectile(const std::string& name, const std::string& script,
                                           ConfigureProjectile configure) {
  AddProjectile(name, script, std::move(configure));
  return WriteProjectileBundle();
}

// Empties the name lists only. Prefabs already registered stay with the engine, and the bundle on
// disk keeps its old list until it is written again.
void DemoBattleContent::ResetProjectilesForTesting() {
  extraBundlePrefabs().clear();
  projectileNames().clear();
  unitBundleNames().clear();
  structureBundleNames().clear();
}

}  // namespace game
