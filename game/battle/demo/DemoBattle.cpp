#include "game/battle/demo/DemoBattle.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/PlainBattleHost.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/TargetDummy.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/TroopStats.h"
#include "game/battle/units/Wall.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"

namespace game {

namespace {

// The prefab's component T on a new object; `place` writes its fields
// before it wakes. Null when the prefab is missing or holds no T.
template <class T, class Place>
T* Build(const std::string& path, Place place) {
  T* made = nullptr;
  engine::Prefabs::Build(path, nullptr, true, [&](engine::GameObject& root) {
    made = root.GetComponent<T>();
    if (made != nullptr) place(*made);
  });
  if (made == nullptr) engine::Debug::LogError("Demo battle without the prefab " + path);
  return made;
}

bool Standing(const CombatEntity* e) { return BattleEntity::Present(e) && e->GetState() != CombatEntity::kStateDead; }

// The plain host with what a demo battle brings of its own: the battle's
// own spawns (a drop-in's payload, the risen, the converted) through the
// demo battle and the field traps' building type.
class DemoHost : public PlainBattleHost {
 public:
  DemoBattle* battle = nullptr;

  engine::GameObject* SpawnAbilityUnitAt(TroopType type, FixedVector position, int32_t prefabLevel) override {
    return Spawn(type, position, prefabLevel, false);
  }
  engine::GameObject* SpawnPayloadUnit(TroopType type, int32_t /*value*/, int32_t level, bool defendingSide,
                                       bool /*notCounted*/, bool /*flagged*/, FixedVector position) override {
    return Spawn(type, position, level, defendingSide);
  }
  int32_t BaseBuildingType(int32_t id) const override { return battle != nullptr ? battle->BaseBuildingType(id) : 0; }

 private:
  engine::GameObject* Spawn(TroopType type, FixedVector position, int32_t level, bool defending) {
    BattleUnit* unit =
        battle != nullptr ? battle->SpawnBattleUnit(TroopIndex(type), position, level, defending) : nullptr;
    return unit != nullptr ? unit->gameObject() : nullptr;
  }
};

// The host while it lives, the one before it afterwards.
class HostScope {
 public:
  explicit HostScope(BattleHost* host) : host_(host), previous_(&BattleHost::Current()) { BattleHost::Install(host); }
  ~HostScope() {
    if (&BattleHost::Current() == host_) BattleHost::Install(previous_);
  }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  BattleHost* host_;
  BattleHost* previous_;
};

}  // namespace

DemoBattle::~DemoBattle() {
  if (!hooksSet_) return;
  BattleReplay& replay = BattleReplay::Instance();
  replay.hasTroopRow = {};
  replay.deployTroop = {};
}

void DemoBattle::MakeMap(int32_t side) {
  BattleWorld& world = BattleWorld::Instance();
  world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(side, side));
  world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(2 * side, 2 * side, uint8_t{10}));
}

DemoBattle::Base DemoBattle::PlaceBase(const std::vector<DemoDefence>& rows, int32_t firstId) {
  BattleWorld& world = BattleWorld::Instance();
  Base base;
  int32_t id = firstId;
  for (const DemoDefence& row : rows) {
    const DemoPrefab* prefab = content_.FindPrefab(row.prefab);
    if (prefab == nullptr) {
      engine::Debug::LogError("Demo base row without the prefab " + row.prefab);
      continue;
    }
    const std::string path = DemoBattleContent::StructurePrefabPath(row.prefab);
    const Fixed health = Fixed::FromFloat(row.health);
    CombatEntity* placed = nullptr;
    if (prefab->kind == DemoPrefabClass::Wall) {
      Wall* wall = Build<Wall>(path, [&](Wall& w) { w.SetMaxHealth(health); });
      if (wall != nullptr) base.walls.push_back(wall);
      placed = wall;
    } else {
      auto setup = [&](ArmedStructure& a) {
        a.SetMaxHealth(health);
        a.SetAttackDamage(Fixed::FromFloat(row.damage));
        a.range = Fixed::FromFloat(row.range);
        a.outerRange = a.range;
        a.minimumRange = Fixed::FromFloat(row.minimumRange);
        a.targetLayers = row.targetLayers;
        a.kind = row.sensorKind;
        if (!row.script.empty()) a.scriptText = row.script;
      };
      if (prefab->kind == DemoPrefabClass::Repair) {
        RepairStation* s = Build<RepairStation>(path, setup);
        if (s != nullptr) base.stations.push_back(s);
        placed = s;
      } else if (IsArmedClass(prefab->kind)) {
        ArmedStructure* t = Build<ArmedStructure>(path, setup);
        if (t != nullptr) base.towers.push_back(t);
        placed = t;
      } else {
        placed = PlaceWaitingEntity(row, *prefab, base);
      }
    }
    if (placed == nullptr) continue;
    placed->SetFootprint(static_cast<uint8_t>(row.width), static_cast<uint8_t>(row.height));
    world.PlaceFootprint(placed, id++, row.cellX, row.cellY, row.width, row.height);
    placed->SetPosition(Fixed::FromFloat(static_cast<float>(row.cellX) + 0.5f * static_cast<float>(row.width)),
                        Fixed::FromFloat(static_cast<float>(row.cellY) + 0.5f * static_cast<float>(row.height)));
    if (prefab->kind == DemoPrefabClass::Wall) world.RegisterRecord(placed);
  }
  // The battle starts: every entity takes its start, then the defences arm.
  for (ArmedStructure* t : base.towers) t->Step();
  for (RepairStation* s : base.stations) s->Step();
  for (Wall* w : base.walls) w->Step();
  for (MapStructure* m : base.structures) {
    m->Step();
    m->Register();
  }
  for (HiddenTrap* t : base.traps) {
    t->Step();
    t->Register();
  }
  for (ArmedStructure* t : base.towers) t->StartAttacking();
  for (RepairStation* s : base.stations) {
    s->StartAttacking();
    s->CreateWorker(true, 1);
  }
  for (ArmedStructure* t : base.towers) defences_.emplace_back(t);
  for (RepairStation* s : base.stations) defences_.emplace_back(s);
  return base;
}

CombatEntity* DemoBattle::PlaceWaitingEntity(const DemoDefence& row, const DemoPrefab& prefab, Base& base) {
  const std::string path = DemoBattleContent::StructurePrefabPath(row.prefab);
  const Fixed health = Fixed::FromFloat(row.health);
  // A plain structure stands in a base as the building it is on a map.
  if (IsMapStructureClass(prefab.kind) || prefab.kind == DemoPrefabClass::Structure) {
    MapStructure* m = Build<MapStructure>(path, [&](MapStructure& s) {
      s.SetMaxHealth(health);
      s.range = row.range;
      if (!row.script.empty()) s.scriptText = row.script;
    });
    if (m != nullptr) base.structures.push_back(m);
    return m;
  }
  if (!IsTrapClass(prefab.kind)) return nullptr;
  HiddenTrap* t = Build<HiddenTrap>(path, [&](HiddenTrap& h) {
    h.SetMaxHealth(health);
    h.SetRange(Fixed::FromFloat(row.range));
    h.SetDamage(Fixed::FromFloat(row.damage));
    h.targetLayers = row.targetLayers;
    if (!row.script.empty()) h.scriptText = row.script;
  });
  if (t == nullptr) return nullptr;
  base.traps.push_back(t);
  if (prefab.kind == DemoPrefabClass::FieldTrap) fieldTraps_.emplace_back(t);
  return t;
}

int32_t DemoBattle::BaseBuildingType(int32_t id) const {
  for (const engine::Ref<HiddenTrap>& t : fieldTraps_) {
    if (t && t->GetId() == id) return ProjectileFactory::kFieldTrapBuildingType;
  }
  return 0;
}

BattleUnit* DemoBattle::SpawnUnit(int32_t type, FixedVector point, bool defending) {
  return SpawnUnit(type, point, nextUnitId_, kUnitLevel, defending);
}

BattleUnit* DemoBattle::SpawnUnit(int32_t type, FixedVector point, int32_t id, int32_t level, bool defending) {
  const TroopRow* row = content_.FindTroop(type);
  if (row == nullptr) {
    engine::Debug::LogError("Demo battle without troop " + std::to_string(type));
    return nullptr;
  }
  BattleUnit* unit = Build<BattleUnit>(DemoBattleContent::UnitPrefabPath(row->plainName),
                                       [&](BattleUnit& u) { u.seeker = defending; });
  if (unit == nullptr) return nullptr;
  // A replayed id keeps the ids handed out later in step with the record.
  nextUnitId_ = std::max(nextUnitId_, id + 1);
  // The troop as the client's unit model sets it up, without the bonuses a
  // player's side brings.
  TroopSpawn spawn;
  spawn.type = row->id;
  spawn.position = point;
  spawn.battleId = id;
  spawn.sideFlag = unit->seeker ? 1 : 0;
  spawn.statLevel = level;
  spawn.modifierId = BattleHost::Current().Figures().modifierId;
  TroopStats::ApplyRow(*unit, *row, spawn);
  TroopStats::FinishSetup(*unit, *row);
  unit->RegisterInWorld();
  return unit;
}

TargetDummy* DemoBattle::SpawnDummy(FixedVector point) {
  TargetDummy* dummy = Build<TargetDummy>(DemoBattleContent::StructurePrefabPath("dummy"), [](TargetDummy&) {});
  if (dummy == nullptr) return nullptr;
  const int32_t id = nextUnitId_++;
  dummy->SetId(id);
  dummy->SetPosition(point);
  dummy->primarySensor = BattleWorld::Instance().RegisterTarget(dummy, 0, SensorKind::Default, Fixed::FromRaw(Fixed::kOneRaw),
                                                                Fixed::FromRaw(Fixed::kOneRaw));
  return dummy;
}

BattleUnit* DemoBattle::SpawnBattleUnit(int32_t type, FixedVector point, int32_t level, bool defending) {
  // The simulation brings these spawns about alike live and in a replay, in
  // the same place of the tick: they need no record (a record would replay
  // the unit only from the next frame on).
  BattleUnit* unit = SpawnUnit(type, point, nextUnitId_, level, defending);
  if (unit != nullptr && !defending) Track(unit);
  return unit;
}

void DemoBattle::Setup(const DemoScenario& scenario) {
  BattleEntity::simulationRunning = true;
  MakeMap(scenario.mapSide);
  base_ = PlaceBase(scenario.base);
  for (const FixedVector& p : scenario.dummies) SpawnDummy(p);
  for (const DemoDeploy& d : scenario.defenders) SpawnUnit(d.troopType, d.point, true);
}

void DemoBattle::StartRecording(std::vector<DemoDeploy> plan, int32_t seed) {
  plan_ = std::move(plan);
  planCursor_ = 0;
  recording_ = true;
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  log.Seed = seed;  // the battle's seed, whatever frame it starts on
  BattleRandom::Seed(seed);
}

bool DemoBattle::StartReplay(const std::string& report, std::vector<DemoDeploy> plan) {
  plan_ = std::move(plan);
  planCursor_ = 0;
  recording_ = false;
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (!log.LoadReport(report)) return false;
  BattleReplay& replay = BattleReplay::Instance();
  // The demo's own troops come back from its content; a unit the host's
  // unit model spawned live (an ability's summon) comes back through it.
  replay.hasTroopRow = [this](TroopType type) {
    return content_.FindTroop(TroopIndex(type)) != nullptr || GameDataRegistry::Instance().GetTroopRow(type) != nullptr;
  };
  replay.deployTroop = [this](const ReplayDeploy& d) {
    const int32_t type = TroopIndex(d.troopType);
    if (content_.FindTroop(type) == nullptr) return BattleHost::Current().DeployReplayedTroop(d);
    BattleUnit* unit = SpawnUnit(type, d.point, d.unitId, d.level, false);
    Track(unit);
    return unit;
  };
  hooksSet_ = true;
  log.StartReplay();
  return true;
}

void DemoBattle::Track(BattleUnit* unit) {
  if (unit != nullptr) attackers_.emplace_back(unit);
}

void DemoBattle::Frame() {
  engine::Runtime::Current().Step(kFrameSeconds);
  DeployDue();
  BattleStep::Run(&battleTime_);
  // Nothing is shown: what the step queued for a view goes.
  BattleViewEvents::Instance().Clear();
  ++frame_;
}

void DemoBattle::ClientFrame(float seconds, int32_t steps, const std::function<void()>& commands,
                             const std::function<void()>& onTick) {
  BattleWorld& world = BattleWorld::Instance();
  // The client's scene ticks the world in its update; here the world ticks
  // once per battle step, so it stands still while the runtime steps.
  const bool stopped = world.stopped;
  world.stopped = true;
  engine::Runtime::Current().Step(seconds);
  world.stopped = stopped;
  DeployDue();
  if (commands) commands();
  // What the steps show is the client's: it takes it after each (onTick).
  BattleStep::Run(&battleTime_);
  if (onTick) onTick();
  // A fast replay's further steps in the same frame, as the scene runs them.
  for (int32_t i = 1; i < steps && !world.stopped; ++i) {
    BattleCommandLog::Instance().ForgetFrame();
    BattleStep::Run(&battleTime_);
    if (onTick) onTick();
  }
  ++frame_;
}

void DemoBattle::DeployDue() {
  BattleCommandLog& log = BattleCommandLog::Instance();
  while (planCursor_ < plan_.size() && plan_[planCursor_].frame <= frame_) {
    const DemoDeploy& d = plan_[planCursor_++];
    if (!recording_) continue;  // the replay deploys from the record
    const int32_t id = nextUnitId_;
    BattleUnit* unit = SpawnUnit(d.troopType, d.point, id, kUnitLevel, false);
    if (unit == nullptr) continue;
    Track(unit);
    log.RecordDeploy(id, TroopTypeOf(d.troopType), d.point, kUnitLevel, true, true, false, Fixed::Zero, 0, 0);
  }
}

int32_t DemoBattle::DefencesLeft() const {
  int32_t n = 0;
  for (const engine::Ref<ArmedStructure>& d : defences_) n += Standing(d.Get()) ? 1 : 0;
  return n;
}

int32_t DemoBattle::AttackersLeft() const {
  int32_t n = 0;
  for (const engine::Ref<BattleUnit>& u : attackers_) n += Standing(u.Get()) ? 1 : 0;
  return n;
}

namespace {

// Whether any of `list` stands, looked for from `from` on, around the list;
// `from` becomes the one found.
template <class T>
bool AnyStanding(const std::vector<engine::Ref<T>>& list, size_t& from) {
  const size_t n = list.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (from + k) % n;
    if (Standing(list[i].Get())) {
      from = i;
      return true;
    }
  }
  return false;
}

}  // namespace

bool DemoBattle::IsOver() const {
  if (frame_ == 0) return false;
  if (!AnyStanding(defences_, standingDefence_)) return true;
  if (planCursor_ >= plan_.size() && !AnyStanding(attackers_, standingAttacker_)) return true;
  const Fixed limit = Fixed::FromRaw(static_cast<int64_t>(BattleHost::Current().Figures().timeLimitSeconds) *
                                     Fixed::kOneRaw);
  return battleTime_ >= limit;
}

DemoBattleResult DemoBattle::Run(const std::function<void(uint64_t)>& onTick, int32_t maxFrames) {
  while (!IsOver() && frame_ < maxFrames) {
    Frame();
    if (onTick) onTick(BattleStep::StateHash());
  }
  return Result();
}

int32_t DemoBattle::DestructionPercent() const {
  int64_t whole = 0;
  int64_t lost = 0;
  for (const engine::Ref<ArmedStructure>& ref : defences_) {
    ArmedStructure* d = ref.Get();
    if (d == nullptr) continue;
    const int64_t max = d->GetMaxHealth().FloorToInt();
    whole += max;
    lost += Standing(d) ? std::clamp<int64_t>(max - d->GetHealth().FloorToInt(), 0, max) : max;
  }
  return whole > 0 ? static_cast<int32_t>(lost * 100 / whole) : 0;
}

int32_t DemoBattle::Stars(int32_t destructionPercent) {
  if (destructionPercent >= 100) return 3;
  return 1;  // the loot star only
}

DemoBattleResult DemoBattle::Result() const {
  DemoBattleResult r;
  r.frames = frame_;
  r.defencesLeft = DefencesLeft();
  r.attackersLeft = AttackersLeft();
  r.attackersWon = !defences_.empty() && r.defencesLeft == 0;
  r.finalHash = BattleStep::StateHash();
  r.destructionPercent = DestructionPercent();
  r.stars = Stars(r.destructionPercent);
  return r;
}

DemoPlay DemoBattle::Play(const DemoBattleContent& content, const DemoScenario& scenario, const std::string* report,
                          int32_t seed, const std::function<void(const DemoBattle&)>& onFrame, int32_t maxFrames) {
  DemoPlay play;
  // A battle in a world of its own asks no client; the battle of this
  // thread only: a battle on another thread plays on.
  DemoHost host;
  const HostScope hostScope(&host);
  Battle::Restart();
  // As under the client's hub: a removed attacker leaves a grave.
  Battle::Current().homeHubShown() = true;
  {
    engine::Runtime runtime;
    {
      DemoBattle battle(content);
      host.battle = &battle;
      battle.Setup(scenario);
      if (report == nullptr) {
        battle.StartRecording(scenario.plan, seed);
      } else if (!battle.StartReplay(*report, scenario.plan)) {
        play.refused = true;
      }
      if (!play.refused) {
        play.result = battle.Run([&](uint64_t hash) {
          play.hashes.push_back(hash);
          if (onFrame) onFrame(battle);
        }, maxFrames);
        if (report == nullptr) play.report = BattleCommandLog::Instance().BuildReport().Serialize();
      }
      BattleCommandLog::Instance().Reset();
      host.battle = nullptr;
    }
  }
  Battle::Restart();
  // Loaded bundles and resources hold templates of the runtime just gone.
  AssetBundleManager::ResetToStart();
  ResourceLoader::ResetToStart();
  engine::Resources::ResetToStart();
  return play;
}

// ---- scenarios ----

namespace {

constexpr int32_t kBrawler = 21;
constexpr int32_t kMarksman = 22;
constexpr int32_t kMedic = 23;

FixedVector Point(float x, float y) { return {Fixed::FromFloat(x), Fixed::FromFloat(y)}; }

DemoDefence Tower(int32_t x, int32_t y, SensorKind sensorKind) {
  DemoDefence d;
  d.prefab = "tower";
  d.cellX = x;
  d.cellY = y;
  d.width = 2;
  d.height = 2;
  d.health = 400.0f;
  d.damage = 40.0f;
  d.range = 6.0f;
  d.targetLayers = 2;
  d.sensorKind = sensorKind;
  return d;
}

}  // namespace

DemoScenario DemoBattle::DemoAttack(const DemoBattleContent& content) {
  DemoScenario s;
  s.mapSide = 64;
  s.base = content.defences();
  // Three waves: from the north (the side without walls), from the east,
  // then the north again; a medic behind the second and the third.
  struct Wave {
    int32_t frame;
    std::array<int32_t, 6> types;
    float x, y, dx, dy;
  };
  // One unit every 3 frames along the wave's line from (x, y).
  const std::array<Wave, 3> waves = {{
      {0, {kBrawler, kBrawler, kBrawler, kBrawler, kMarksman, kMarksman}, 15, 40, 2, 0},
      {60, {kBrawler, kBrawler, kBrawler, kBrawler, kMarksman, kMedic}, 40, 14, 0, 2},
      {150, {kBrawler, kBrawler, kMarksman, kMarksman, kMarksman, kMedic}, 16, 42, 2, 0},
  }};
  for (const Wave& w : waves) {
    for (size_t i = 0; i < w.types.size(); ++i) {
      const float n = static_cast<float>(i);
      s.plan.push_back({w.frame + static_cast<int32_t>(i) * 3, w.types[i], Point(w.x + w.dx * n, w.y + w.dy * n)});
    }
  }
  return s;
}

DemoScenario DemoBattle::LargeScenario(int32_t units, int32_t dummies, int32_t structures, int32_t walls) {
  // The block holds no more: further ones would share cells.
  structures = std::min(structures, 80);
  walls = std::min(walls, 7 * 43);
  DemoScenario s;
  s.mapSide = 64;
  // Structures in rows of ten, 5 cells apart, rows 6 cells apart from
  // (8, 10); every tenth a repair station.
  for (int32_t i = 0; i < structures; ++i) {
    const int32_t x = 8 + 5 * (i % 10);
    const int32_t y = 10 + 6 * ((i / 10) % 8);
    if (i % 10 == 9) {
      DemoDefence r = Tower(x, y, SensorKind::Healer);
      r.prefab = "repair";
      r.health = 300.0f;
      r.damage = 15.0f;
      r.range = 8.0f;
      r.targetLayers = 0;
      s.base.push_back(r);
    } else {
      s.base.push_back(Tower(x, y, i % 2 == 0 ? SensorKind::NearestInBox : SensorKind::HighestHealth));
    }
  }
  // Walls in rows between the structure rows, 43 to a row, open at both
  // ends.
  for (int32_t w = 0; w < walls; ++w) {
    DemoDefence d;
    d.prefab = "wall";
    d.cellX = 8 + w % 43;
    d.cellY = 13 + 6 * ((w / 43) % 7);
    d.health = 150.0f;
    s.base.push_back(d);
  }
  // Waves of ten every half second, from the four edges in turn.
  const std::array<int32_t, 5> mix = {kBrawler, kMarksman, kBrawler, kMedic, kMarksman};
  for (int32_t n = 0; n < units; ++n) {
    const int32_t wave = n / 10;
    const float along = 6.0f + 5.0f * static_cast<float>(n % 10) + static_cast<float>(wave / 4 % 3);
    FixedVector point;
    switch (wave % 4) {
      case 0: point = Point(along, 3.0f); break;
      case 1: point = Point(along, 60.0f); break;
      case 2: point = Point(3.0f, along); break;
      default: point = Point(60.0f, along); break;
    }
    s.plan.push_back({15 * wave, mix[static_cast<size_t>(n) % mix.size()], point});
  }
  for (int32_t d = 0; d < dummies; ++d) {
    s.dummies.push_back(Point(3.0f + static_cast<float>((d * 7) % 58), 2.0f + static_cast<float>((d * 13) % 60)));
  }
  return s;
}

}  // namespace game
