#include "game/battle/demo/DemoBattleContent.h"
#include "engine/io/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberText.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/demo/TargetDummy.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/StructureEntity.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/Wall.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"

namespace game {

namespace {

constexpr size_t kTroopCells = 38;
constexpr size_t kUnitPrefabCells = 6;
constexpr size_t kCommanderPrefabCells = 10;
constexpr size_t kPrefabCells = 4;
constexpr size_t kDefenceCells = 12;

// The projectile names packed into the effect bundle, in byte order.
std::set<std::string>& projectileNames() {
  static std::set<std::string> names;
  return names;
}

// The unit prefabs the effect bundle also lists, as the client's unit
// spawners find them there by the troop row's prefab name.
std::set<std::string>& unitBundleNames() {
  static std::set<std::string> names;
  return names;
}

// The map structure prefabs the effect bundle lists, as the base view spawns
// a structure by its level row's model name.
std::set<std::string>& structureBundleNames() {
  static std::set<std::string> names;
  return names;
}

// Cell readers that note the first cell they could not read.
class Cells {
 public:
  explicit Cells(const std::vector<std::string>& cells) : cells_(cells) {}
  int32_t Int(size_t i) {
    int32_t v = 0;
    if (!cells_[i].empty() && !engine::TryParseInt32(cells_[i], v)) Fail(i);
    return v;
  }
  float Float(size_t i) {
    float v = 0.0f;
    if (!cells_[i].empty() && !engine::TryParseFloat(cells_[i], v)) Fail(i);
    return v;
  }
  const std::string& Text(size_t i) const { return cells_[i]; }
  const std::optional<std::string>& error() const { return error_; }

 private:
  void Fail(size_t i) {
    if (!error_) error_ = "cell " + std::to_string(i + 1) + " \"" + cells_[i] + "\" is not a number";
  }
  const std::vector<std::string>& cells_;
  std::optional<std::string> error_;
};

std::string TrimLineBreaks(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::optional<DemoPrefabClass> ClassOf(const std::string& text) {
  if (text == "armed") return DemoPrefabClass::Armed;
  if (text == "repair") return DemoPrefabClass::Repair;
  if (text == "wall") return DemoPrefabClass::Wall;
  if (text == "dummy") return DemoPrefabClass::Dummy;
  if (text == "projectile") return DemoPrefabClass::Projectile;
  if (text == "structure") return DemoPrefabClass::Structure;
  return std::nullopt;
}

// A prefab root named after the prefab with the component T, whose prefab
// fields `setup` writes before anything wakes.
template <class T, class Setup>
engine::Prefabs::Builder Builder(std::string name, Setup setup) {
  return [name = std::move(name), setup](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    setup(*root->AddComponent<T>());
    return root;
  };
}

}  // namespace

std::string DemoBattleContent::SourceDirectory() {
  return engine::SourceTreePath("content/battle");
}

void DemoBattleContent::Skip(const std::string& where, const std::string& reason) {
  ++skipped_;
  engine::Debug::LogError("Battle content " + where + " skipped: " + reason);
}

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
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    const std::string where = file + " line " + std::to_string(number);
    try {
      TableGrid grid = TablePacker::ReadCsv(text, where);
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

std::optional<std::string> DemoBattleContent::ReadScript(const std::string& relative, const std::string& where) {
  // Scripts live below the content directory: every part of the path must
  // be a plain name.
  bool safe = !relative.empty();
  for (size_t start = 0; safe && start <= relative.size();) {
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
  std::string script = TrimLineBreaks(*text);
  try {
    StateScriptParser::Parse(script);
  } catch (const StateScriptError& e) {
    Skip(where, "script " + relative + ": " + e.what());
    return std::nullopt;
  }
  return script;
}

bool DemoBattleContent::Load(const std::string& directory) {
  directory_ = directory;
  troops_.clear();
  unitPrefabs_.clear();
  commanderPrefabs_.clear();
  prefabs_.clear();
  defences_.clear();
  skipped_ = 0;
  const auto troops = ReadTable("troops.csv");
  const auto units = ReadTable("unit_prefabs.csv");
  const auto prefabs = ReadTable("prefabs.csv");
  const auto defences = ReadTable("defences.csv");
  if (!troops || !units || !prefabs || !defences) return false;
  // The commanders' table is the one a folder may leave out.
  std::optional<std::vector<Line>> commanders;
  if (std::filesystem::exists(std::filesystem::path(directory_) / "commander_prefabs.csv")) {
    commanders = ReadTable("commander_prefabs.csv");
  }

  auto cellCount = [this](const std::string& where, const Line& line, size_t expected) {
    if (line.cells.size() == expected) return true;
    Skip(where, std::to_string(line.cells.size()) + " cells where " + std::to_string(expected) + " belong");
    return false;
  };
  auto where = [](const char* file, const Line& line) {
    return std::string(file) + " line " + std::to_string(line.number);
  };

  // The checks a prefab row ends with: its cells read, its name new and its
  // script (when it names one) read; false when the row is skipped.
  auto acceptPrefab = [this](const Cells& c, const std::string& at, const char* kind, bool taken, size_t scriptCell,
                             std::string& script) {
    if (c.error()) {
      Skip(at, *c.error());
      return false;
    }
    if (taken) {
      Skip(at, std::string(kind) + " \"" + c.Text(0) + "\" empty or given twice");
      return false;
    }
    if (c.Text(scriptCell).empty()) return true;
    std::optional<std::string> read = ReadScript(c.Text(scriptCell), at);
    if (!read) return false;
    script = std::move(*read);
    return true;
  };

  for (const Line& line : *troops) {
    const std::string at = where("troops.csv", line);
    if (!cellCount(at, line, kTroopCells)) continue;
    Cells c(line.cells);
    TroopRow row;
    row.id = c.Int(0);
    row.nameKey = c.Text(2);
    row.iconName = c.Text(3);
    row.portraitName = c.Text(4);
    row.plainName = c.Text(5);
    row.armySpace = c.Int(7);
    row.trainingSeconds = c.Int(14);
    row.typeFlag = c.Int(15);
    row.grade = c.Int(16);
    row.column18 = c.Int(18);
    row.baseSecondaryStat = c.Float(21);
    row.column22 = c.Float(22);
    row.column23 = c.Float(23);
    row.column24 = c.Int(24);
    row.column25 = c.Int(25);
    row.column26 = c.Int(26);
    row.column27 = c.Int(27);
    row.stageValue1 = c.Float(28);
    row.stageValue2 = c.Float(29);
    row.stageScaledValue = c.Float(30);
    row.column32 = c.Float(32);
    row.column33 = c.Float(33);
    if (c.error()) {
      Skip(at, *c.error());
    } else if (FindTroop(row.id) != nullptr) {
      Skip(at, "troop " + std::to_string(row.id) + " given twice");
    } else {
      troops_.push_back(std::move(row));
    }
  }

  for (const Line& line : *units) {
    const std::string at = where("unit_prefabs.csv", line);
    if (!cellCount(at, line, kUnitPrefabCells)) continue;
    Cells c(line.cells);
    DemoUnitPrefab p;
    p.name = c.Text(0);
    p.sensorKind = c.Int(1);
    p.pathAgentMode = c.Int(2);
    p.useAlternateAttack = c.Int(3) != 0;
    p.shotMotion = c.Int(4);
    const bool taken = p.name.empty() || FindUnitPrefab(p.name) != nullptr;
    if (!acceptPrefab(c, at, "unit prefab", taken, 5, p.script)) continue;
    unitPrefabs_.push_back(std::move(p));
  }

  for (const Line& line : commanders ? *commanders : std::vector<Line>{}) {
    const std::string at = where("commander_prefabs.csv", line);
    if (!cellCount(at, line, kCommanderPrefabCells)) continue;
    Cells c(line.cells);
    DemoCommanderPrefab p;
    p.name = c.Text(0);
    p.sensorKind = c.Int(1);
    p.pathAgentMode = c.Int(2);
    for (size_t i = 0; i < p.skillSlots.size(); ++i) p.skillSlots[i] = {c.Int(3 + 2 * i), c.Int(4 + 2 * i)};
    const bool taken = p.name.empty() || FindUnitPrefab(p.name) != nullptr ||
                       std::any_of(commanderPrefabs_.begin(), commanderPrefabs_.end(),
                                   [&](const DemoCommanderPrefab& q) { return q.name == p.name; });
    if (!acceptPrefab(c, at, "commander prefab", taken, 9, p.script)) continue;
    commanderPrefabs_.push_back(std::move(p));
  }

  for (const Line& line : *prefabs) {
    const std::string at = where("prefabs.csv", line);
    if (!cellCount(at, line, kPrefabCells)) continue;
    Cells c(line.cells);
    DemoPrefab p;
    p.name = c.Text(0);
    const std::optional<DemoPrefabClass> kind = ClassOf(c.Text(1));
    p.health = c.Float(2);
    if (c.error()) {
      Skip(at, *c.error());
      continue;
    }
    if (!kind) {
      Skip(at, "unknown class \"" + c.Text(1) + "\"");
      continue;
    }
    if (p.name.empty() || FindPrefab(p.name) != nullptr) {
      Skip(at, "prefab \"" + p.name + "\" empty or given twice");
      continue;
    }
    p.kind = *kind;
    if (!c.Text(3).empty()) {
      std::optional<std::string> script = ReadScript(c.Text(3), at);
      if (!script) continue;
      p.script = std::move(*script);
    }
    prefabs_.push_back(std::move(p));
  }

  for (const Line& line : *defences) {
    const std::string at = where("defences.csv", line);
    if (!cellCount(at, line, kDefenceCells)) continue;
    Cells c(line.cells);
    DemoDefence d;
    d.prefab = c.Text(0);
    d.cellX = c.Int(1);
    d.cellY = c.Int(2);
    d.width = c.Int(3);
    d.height = c.Int(4);
    d.health = c.Float(5);
    d.damage = c.Float(6);
    d.range = c.Float(7);
    d.minimumRange = c.Float(8);
    d.targetLayers = c.Int(9);
    d.sensorKind = c.Int(10);
    if (c.error()) {
      Skip(at, *c.error());
      continue;
    }
    const DemoPrefab* prefab = FindPrefab(d.prefab);
    if (prefab == nullptr || prefab->kind == DemoPrefabClass::Dummy || prefab->kind == DemoPrefabClass::Projectile) {
      Skip(at, "\"" + d.prefab + "\" is no structure or wall prefab");
      continue;
    }
    if (d.width <= 0 || d.height <= 0 || d.width > 255 || d.height > 255) {
      Skip(at, "footprint " + std::to_string(d.width) + " x " + std::to_string(d.height));
      continue;
    }
    if (!c.Text(11).empty()) {
      std::optional<std::string> script = ReadScript(c.Text(11), at);
      if (!script) continue;
      d.script = std::move(*script);
    }
    defences_.push_back(std::move(d));
  }
  return true;
}

const TroopRow* DemoBattleContent::FindTroop(int32_t type) const {
  for (const TroopRow& row : troops_) {
    if (row.id == type) return &row;
  }
  return nullptr;
}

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

bool DemoBattleContent::RegisterPrefabs() const {
  for (const DemoUnitPrefab& p : unitPrefabs_) {
    unitBundleNames().insert(p.name);
    engine::Prefabs::Register(UnitPrefabPath(p.name), Builder<BattleUnit>(p.name, [p](BattleUnit& u) {
                                if (!p.script.empty()) u.scriptText = p.script;
                                u.kind = p.sensorKind;
                                u.pathAgentMode = p.pathAgentMode;
                                u.useAlternateAttack = p.useAlternateAttack;
                                u.projectileParamC = p.shotMotion;
                              }));
  }
  for (const DemoCommanderPrefab& p : commanderPrefabs_) {
    unitBundleNames().insert(p.name);
    engine::Prefabs::Register(UnitPrefabPath(p.name), Builder<CommanderUnit>(p.name, [p](CommanderUnit& u) {
                                if (!p.script.empty()) u.scriptText = p.script;
                                u.kind = p.sensorKind;
                                u.pathAgentMode = p.pathAgentMode;
                                for (size_t i = 0; i < p.skillSlots.size(); ++i) {
                                  u.skillSlots[i] = {p.skillSlots[i].first, p.skillSlots[i].second};
                                }
                              }));
  }
  engine::Prefabs::Register(RepairStation::kWorkerPrefab, Builder<BattleUnit>("repairworker", [](BattleUnit&) {}));
  for (const DemoPrefab& p : prefabs_) {
    const Fixed health = Fixed::FromFloat(p.health);
    auto entity = [p, health](CombatEntity& e) {
      if (!p.script.empty()) e.scriptText = p.script;
      e.SetMaxHealth(health);
    };
    const std::string path = StructurePrefabPath(p.name);
    switch (p.kind) {
      case DemoPrefabClass::Armed:
        engine::Prefabs::Register(path, Builder<ArmedStructure>(p.name, entity));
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
        AddProjectile(p.name, p.script, {});
        break;
      case DemoPrefabClass::Structure:
        engine::Prefabs::Register(path, Builder<StructureEntity>(p.name, entity));
        structureBundleNames().insert(p.name);
        break;
    }
  }
  return WriteProjectileBundle();
}

void DemoBattleContent::AddProjectile(const std::string& name, const std::string& script,
                                      ConfigureProjectile configure) {
  engine::Prefabs::Register(ProjectilePrefabPath(name), [name, script, configure](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* p = root->AddComponent<BattleProjectile>();
    if (!script.empty()) p->scriptText = script;
    if (configure) configure(*p);
    return root;
  });
  projectileNames().insert(name);
}

bool DemoBattleContent::WriteProjectileBundle() {
  engine::AssetBundleWriter writer;
  for (const std::string& n : projectileNames()) writer.AddPrefab(n, ProjectilePrefabPath(n));
  for (const std::string& n : unitBundleNames()) {
    if (!projectileNames().contains(n)) writer.AddPrefab(n, UnitPrefabPath(n));
  }
  for (const std::string& n : structureBundleNames()) {
    if (!projectileNames().contains(n) && !unitBundleNames().contains(n)) writer.AddPrefab(n, StructurePrefabPath(n));
  }
  // A bundle opened before would keep serving the old list.
  AssetBundleManager::Instance().UnloadBundle(ProjectileFactory::kEffectBundle, false);
  const std::string file = AssetBundleManager::GetBuiltInBundlePath(
      ResourceNames::kBundleFileNames[static_cast<size_t>(ProjectileFactory::kEffectBundle)]);
  if (!engine::FileIO::CreateDirectories(std::filesystem::path(file).parent_path().string()) ||
      !engine::FileIO::WriteAllBytes(file, writer.ToBytes())) {
    engine::Debug::LogError("Could not write the projectile bundle " + file);
    return false;
  }
  return true;
}

bool DemoBattleContent::RegisterProjectile(const std::string& name, const std::string& script,
                                           ConfigureProjectile configure) {
  AddProjectile(name, script, std::move(configure));
  return WriteProjectileBundle();
}

void DemoBattleContent::ResetProjectilesForTesting() {
  projectileNames().clear();
  unitBundleNames().clear();
  structureBundleNames().clear();
}

}  // namespace game
