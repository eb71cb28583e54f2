#include "game/battle/demo/DemoBattleGenerator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "game/battle/core/BattleReport.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

// splitmix64: the same numbers from the same seed on every machine.
class SeededNumbers {
 public:
  explicit SeededNumbers(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // In [low, high]; the small bias of the modulo does not matter here.
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Next() % static_cast<uint64_t>(high - low + 1));
  }

 private:
  uint64_t state_;
};

// Occupancy of the map's cells while the base is laid out.
class Layout {
 public:
  bool Free(int32_t x, int32_t y, int32_t w, int32_t h, int32_t margin) const {
    for (int32_t cy = y - margin; cy < y + h + margin; ++cy) {
      for (int32_t cx = x - margin; cx < x + w + margin; ++cx) {
        if (cx < 0 || cy < 0 || cx >= DemoBattleGenerator::kMapSide || cy >= DemoBattleGenerator::kMapSide) continue;
        if (taken_[static_cast<size_t>(cy * DemoBattleGenerator::kMapSide + cx)]) return false;
      }
    }
    return true;
  }
  void Take(int32_t x, int32_t y, int32_t w, int32_t h) {
    for (int32_t cy = y; cy < y + h; ++cy) {
      for (int32_t cx = x; cx < x + w; ++cx) taken_[static_cast<size_t>(cy * DemoBattleGenerator::kMapSide + cx)] = true;
    }
  }

 private:
  std::vector<bool> taken_ = std::vector<bool>(static_cast<size_t>(DemoBattleGenerator::kMapSide) *
                                               DemoBattleGenerator::kMapSide);
};

// A quarter-cell point of the map.
Fixed Quarter(int32_t quarters) { return Fixed::FromRaw(static_cast<int64_t>(quarters) * Fixed::kOneRaw / 4); }

}  // namespace

int32_t DemoBattleGenerator::BattleSeed(uint32_t seed) {
  SeededNumbers n(~static_cast<uint64_t>(seed));
  return static_cast<int32_t>(n.Next() % 100000u);
}

namespace {

// Up to `count` structures of the templates, each of a random template tried
// at a few random cells until one is free with `margin` cells around it.
void PlaceSome(SeededNumbers& n, Layout& layout, const std::vector<const DemoDefence*>& kinds, int32_t count,
               int32_t margin, DemoScenario& s) {
  if (kinds.empty()) return;
  for (int32_t i = 0; i < count; ++i) {
    DemoDefence d = *kinds[static_cast<size_t>(n.Between(0, static_cast<int32_t>(kinds.size()) - 1))];
    for (int attempt = 0; attempt < 20; ++attempt) {
      const int32_t x = n.Between(DemoBattleGenerator::kBaseLow, DemoBattleGenerator::kBaseHigh - d.width);
      const int32_t y = n.Between(DemoBattleGenerator::kBaseLow, DemoBattleGenerator::kBaseHigh - d.height);
      if (!layout.Free(x, y, d.width, d.height, margin)) continue;
      layout.Take(x, y, d.width, d.height);
      d.cellX = x;
      d.cellY = y;
      s.base.push_back(d);
      break;
    }
  }
}

// Up to 4 straight runs of 2 to 8 wall cells; a taken cell is left out.
void PlaceWalls(SeededNumbers& n, Layout& layout, const std::vector<const DemoDefence*>& walls, DemoScenario& s) {
  if (walls.empty()) return;
  using G = DemoBattleGenerator;
  const int32_t runs = n.Between(0, 4);
  for (int32_t r = 0; r < runs; ++r) {
    const bool across = n.Between(0, 1) == 0;
    const int32_t length = n.Between(2, 8);
    const int32_t x0 = n.Between(G::kBaseLow, G::kBaseHigh - (across ? length : 1));
    const int32_t y0 = n.Between(G::kBaseLow, G::kBaseHigh - (across ? 1 : length));
    for (int32_t k = 0; k < length; ++k) {
      DemoDefence w = *walls[static_cast<size_t>(n.Between(0, static_cast<int32_t>(walls.size()) - 1))];
      w.cellX = across ? x0 + k : x0;
      w.cellY = across ? y0 : y0 + k;
      if (!layout.Free(w.cellX, w.cellY, 1, 1, 0)) continue;
      layout.Take(w.cellX, w.cellY, 1, 1);
      s.base.push_back(w);
    }
  }
}

// The attack: `count` troops of the types on the edge band (1.5 to 6 cells
// in from an edge), in the order of their frames.
void DeployOnEdges(SeededNumbers& n, const std::vector<int32_t>& types, int32_t count, DemoScenario& s) {
  using G = DemoBattleGenerator;
  for (int32_t i = 0; i < count; ++i) {
    DemoDeploy d;
    d.frame = n.Between(0, G::kDeployFrames - 1);
    d.troopType = types[static_cast<size_t>(n.Between(0, static_cast<int32_t>(types.size()) - 1))];
    const int32_t along = n.Between(2 * 4, (G::kMapSide - 2) * 4);
    const int32_t in = n.Between(6, 24);  // quarters: 1.5 to 6 cells
    switch (n.Between(0, 3)) {
      case 0: d.point = {Quarter(along), Quarter(in)}; break;
      case 1: d.point = {Quarter(along), Quarter(G::kMapSide * 4 - in)}; break;
      case 2: d.point = {Quarter(in), Quarter(along)}; break;
      default: d.point = {Quarter(G::kMapSide * 4 - in), Quarter(along)}; break;
    }
    s.plan.push_back(d);
  }
  // Ties keep their order of making.
  std::stable_sort(s.plan.begin(), s.plan.end(),
                   [](const DemoDeploy& a, const DemoDeploy& b) { return a.frame < b.frame; });
}

// The defence templates of the content by what they are.
struct Templates {
  std::vector<const DemoDefence*> towers, stations, walls, waiting, traps;
};

Templates TemplatesOf(const DemoBattleContent& content) {
  Templates t;
  for (const DemoDefence& d : content.defences()) {
    const DemoPrefab* prefab = content.FindPrefab(d.prefab);
    if (prefab == nullptr) continue;
    if (IsArmedClass(prefab->kind)) t.towers.push_back(&d);
    if (prefab->kind == DemoPrefabClass::Repair) t.stations.push_back(&d);
    if (prefab->kind == DemoPrefabClass::Wall) t.walls.push_back(&d);
    if (IsMapStructureClass(prefab->kind)) t.waiting.push_back(&d);
    if (IsTrapClass(prefab->kind)) t.traps.push_back(&d);
  }
  return t;
}

DemoScenario GenerateClassic(const DemoBattleContent& content, uint32_t seed) {
  SeededNumbers n(seed);
  DemoScenario s;
  s.mapSide = DemoBattleGenerator::kMapSide;
  const Templates t = TemplatesOf(content);
  Layout layout;
  // Structures: 2 to 6 towers and up to 2 repair stations.
  PlaceSome(n, layout, t.towers, n.Between(2, 6), 1, s);
  PlaceSome(n, layout, t.stations, n.Between(0, 2), 1, s);
  PlaceWalls(n, layout, t.walls, s);
  if (content.troops().empty()) return s;
  std::vector<int32_t> types;
  for (const TroopRow& row : content.troops()) types.push_back(TroopIndex(row.id));
  DeployOnEdges(n, types, n.Between(4, 30), s);
  return s;
}

// The proving pool's troops: the attackers it deploys (the grunt twice as
// often; the burrower) and the converter that defends; the others (the payload, the
// risen, the converted) only the battle spawns.
constexpr int32_t kProvingGrunt = 1;   // an ordinary type: it leaves a grave
constexpr int32_t kProvingFlyer = 24;  // the strafing flyer
constexpr int32_t kProvingConverter = 26;
constexpr int32_t kProvingAttackers[] = {kProvingGrunt, kProvingGrunt, kProvingFlyer, TroopIndex(TroopType::DropIn),
                                         TroopIndex(TroopType::GraveRaiser), TroopIndex(TroopType::Burrower)};

DemoScenario GenerateProving(const DemoBattleContent& content, uint32_t seed) {
  SeededNumbers n(seed);
  DemoScenario s;
  s.mapSide = DemoBattleGenerator::kMapSide;
  const Templates t = TemplatesOf(content);
  Layout layout;
  // 2 to 5 armed structures (plain, cone, lingering cone and fixed damage), 1 to
  // 3 map structures, 1 to 4 traps and the walls.
  PlaceSome(n, layout, t.towers, n.Between(2, 5), 1, s);
  PlaceSome(n, layout, t.stations, n.Between(0, 1), 1, s);
  PlaceSome(n, layout, t.waiting, n.Between(1, 3), 1, s);
  PlaceSome(n, layout, t.traps, n.Between(1, 4), 1, s);
  PlaceWalls(n, layout, t.walls, s);
  // 0 to 2 converters on free cells of the base.
  if (content.FindTroop(kProvingConverter) != nullptr) {
    const int32_t converters = n.Between(0, 2);
    for (int32_t i = 0; i < converters; ++i) {
      const int32_t x = n.Between(DemoBattleGenerator::kBaseLow, DemoBattleGenerator::kBaseHigh - 1);
      const int32_t y = n.Between(DemoBattleGenerator::kBaseLow, DemoBattleGenerator::kBaseHigh - 1);
      if (!layout.Free(x, y, 1, 1, 0)) continue;
      s.defenders.push_back({0, kProvingConverter, {Quarter(4 * x + 2), Quarter(4 * y + 2)}});
    }
  }
  std::vector<int32_t> types;
  for (int32_t type : kProvingAttackers) {
    if (content.FindTroop(type) != nullptr) types.push_back(type);
  }
  if (types.empty()) return s;
  DeployOnEdges(n, types, n.Between(6, 30), s);
  return s;
}

}  // namespace

DemoScenario DemoBattleGenerator::Generate(const DemoBattleContent& content, uint32_t seed, DemoPool pool) {
  return pool == DemoPool::Proving ? GenerateProving(content, seed) : GenerateClassic(content, seed);
}

DemoBattleCheck DemoBattleGenerator::Check(const DemoBattleContent& content, uint32_t seed, DemoPool pool) {
  DemoBattleCheck check;
  check.seed = seed;
  const DemoScenario scenario = Generate(content, seed, pool);
  const DemoPlay live = DemoBattle::Play(content, scenario, nullptr, BattleSeed(seed));
  check.frames = live.result.frames;
  check.finalHash = live.result.finalHash;
  const std::optional<BattleReport> report = BattleReport::Parse(live.report);
  check.reportRead = report.has_value() && report->deltas.size() == live.hashes.size() &&
                     report->seed == BattleSeed(seed);
  if (!check.reportRead) return check;
  const DemoPlay replay = DemoBattle::Play(content, scenario, &live.report);
  while (check.ticksMatched < live.hashes.size() && check.ticksMatched < replay.hashes.size() &&
         live.hashes[check.ticksMatched] == replay.hashes[check.ticksMatched]) {
    ++check.ticksMatched;
  }
  check.matched = !replay.refused && check.ticksMatched == live.hashes.size() &&
                  replay.hashes.size() == live.hashes.size() && replay.result == live.result;
  return check;
}

}  // namespace game
