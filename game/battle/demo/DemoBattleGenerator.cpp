#include "game/battle/demo/DemoBattleGenerator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "game/battle/core/BattleReport.h"
#include "game/battle/demo/DemoBattleContent.h"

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

DemoScenario DemoBattleGenerator::Generate(const DemoBattleContent& content, uint32_t seed) {
  SeededNumbers n(seed);
  DemoScenario s;
  s.mapSide = kMapSide;
  std::vector<const DemoDefence*> towers, stations, walls;
  for (const DemoDefence& d : content.defences()) {
    const DemoPrefab* prefab = content.FindPrefab(d.prefab);
    if (prefab == nullptr) continue;
    if (prefab->kind == DemoPrefabClass::Armed) towers.push_back(&d);
    if (prefab->kind == DemoPrefabClass::Repair) stations.push_back(&d);
    if (prefab->kind == DemoPrefabClass::Wall) walls.push_back(&d);
  }

  Layout layout;
  // Structures: 2 to 6 towers and up to 2 repair stations, each tried at a
  // few random cells until one is free with a cell around it.
  auto place = [&](const std::vector<const DemoDefence*>& kinds, int32_t count) {
    if (kinds.empty()) return;
    for (int32_t i = 0; i < count; ++i) {
      DemoDefence d = *kinds[static_cast<size_t>(n.Between(0, static_cast<int32_t>(kinds.size()) - 1))];
      for (int attempt = 0; attempt < 20; ++attempt) {
        const int32_t x = n.Between(kBaseLow, kBaseHigh - d.width);
        const int32_t y = n.Between(kBaseLow, kBaseHigh - d.height);
        if (!layout.Free(x, y, d.width, d.height, 1)) continue;
        layout.Take(x, y, d.width, d.height);
        d.cellX = x;
        d.cellY = y;
        s.base.push_back(d);
        break;
      }
    }
  };
  place(towers, n.Between(2, 6));
  place(stations, n.Between(0, 2));
  // Walls: up to 4 straight runs of 2 to 8 cells; a taken cell is left out.
  if (!walls.empty()) {
    const int32_t runs = n.Between(0, 4);
    for (int32_t r = 0; r < runs; ++r) {
      const bool across = n.Between(0, 1) == 0;
      const int32_t length = n.Between(2, 8);
      const int32_t x0 = n.Between(kBaseLow, kBaseHigh - (across ? length : 1));
      const int32_t y0 = n.Between(kBaseLow, kBaseHigh - (across ? 1 : length));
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

  // The attack: 4 to 30 troops on the edge band (1.5 to 6 cells in from an
  // edge), in the order of their frames.
  const std::vector<TroopRow>& troops = content.troops();
  if (troops.empty()) return s;
  const int32_t units = n.Between(4, 30);
  for (int32_t i = 0; i < units; ++i) {
    DemoDeploy d;
    d.frame = n.Between(0, kDeployFrames - 1);
    d.troopType = troops[static_cast<size_t>(n.Between(0, static_cast<int32_t>(troops.size()) - 1))].id;
    const int32_t along = n.Between(2 * 4, (kMapSide - 2) * 4);
    const int32_t in = n.Between(6, 24);  // quarters: 1.5 to 6 cells
    switch (n.Between(0, 3)) {
      case 0: d.point = {Quarter(along), Quarter(in)}; break;
      case 1: d.point = {Quarter(along), Quarter(kMapSide * 4 - in)}; break;
      case 2: d.point = {Quarter(in), Quarter(along)}; break;
      default: d.point = {Quarter(kMapSide * 4 - in), Quarter(along)}; break;
    }
    s.plan.push_back(d);
  }
  // Ties keep their order of making.
  std::stable_sort(s.plan.begin(), s.plan.end(),
                   [](const DemoDeploy& a, const DemoDeploy& b) { return a.frame < b.frame; });
  return s;
}

DemoBattleCheck DemoBattleGenerator::Check(const DemoBattleContent& content, uint32_t seed) {
  DemoBattleCheck check;
  check.seed = seed;
  const DemoScenario scenario = Generate(content, seed);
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
