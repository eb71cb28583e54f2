/*
 * Keeps the battle's map, its registries of sensors and records, and the order of one simulation
 * step. A footprint is written three ways: its id into the occupancy grid, its cells into
 * navigation grids of twice the resolution, and a placement entry that ties the id back to the
 * entity. Registering a sensor stamps it with a code and puts it in the lists that fit its
 * category and layer; unregistering reads that code to know which lists to search, so code and
 * lists have to agree. Grids come first, since placing without an occupancy grid does nothing.
 */
#include "game/battle/core/BattleWorld.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/runtime/Time.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/FirstInRangeSensor.h"
#include "game/battle/core/HealerSensor.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/PassiveSensor.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/SelectionSensor.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/core/TriggerSensor.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/MovementLayer.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/data/rows/TroopType.h"

namespace game {

// The world is looked up through the current battle on each call; there is no separate static
// instance here.
BattleWorld& BattleWorld::Instance() { return Battle::Current().world(); }

// Assigns a fresh world over the current one in place, so its address stays the same. Unlike
// Clear, this also puts the switches and stopped back to their initial values.
void BattleWorld::ResetForTesting() { Instance() = BattleWorld(); }

// Switch 0 is the stopped flag that Tick reads. The others are stored one place lower, so switch 1
// is switches_[0] and kSwitchCount counts switch 0 as well. An index outside the range throws.
bool BattleWorld::GetSwitch(int32_t index) const {
  if (index == 0) return stopped;
  if (index < 0 || index >= kSwitchCount) throw std::out_of_range("BattleWorld: no switch " + std::to_string(index));
  return switches_[static_cast<size_t>(index - 1)] != 0;
}

void BattleWorld::SetSwitch(int32_t index, bool on) {
  if (index == 0) {
    stopped = on;
    return;
  }
  if (index < 0 || index >= kSwitchCount) throw std::out_of_range("BattleWorld: no switch " + std::to_string(index));
  switches_[static_cast<size_t>(index - 1)] = on ? 1 : 0;
}

// Leaves stopped, the switches and the map size as they are. With grid_ gone, placing, moving and
// lookups by cell or id do nothing until SetGrid supplies a new grid.
void BattleWorld::Clear() {
  tickedFrame = -1;
  ticks = 0;
  ticking = false;
  grid_.reset();
  placements_.clear();
  navGrid_.reset();
  wallFreeNavGrid_.reset();
  category2Seekers_.clear();
  groundTargets_.clear();
  airTargets_.clear();
  withdrawnTargets_.clear();
  buildingRecords_.clear();
  wallRecords_.clear();
  engaged_.clear();
  detectors_.clear();
  triggers_.clear();
  hiddenTargets_.clear();
  hiddenSeekers_.clear();
  firstInRangeSensors_.clear();
  claimed_.clear();
}

// ---- map ----

void BattleWorld::SetGrid(std::shared_ptr<OccupancyGrid> grid) {
  grid_ = std::move(grid);
  // A null grid keeps the old width and height. The wall grid is sized along with the map because
  // walls are registered there under the same map coordinates.
  if (grid_) {
    width_ = grid_->width();
    height_ = grid_->height();
    WallGrid::Instance().SetSize(width_, height_);
  }
}

// The first grid stays shared with the caller, while the wall-free one is a copy taken now; from
// here on walls are marked only in the first. Call it before placing footprints, as marks made
// while there is no grid are simply dropped.
void BattleWorld::SetNavigationGrids(std::shared_ptr<NavigationGrid> grid) {
  navGrid_ = grid;
  wallFreeNavGrid_ = grid ? std::make_shared<NavigationGrid>(*grid) : nullptr;
}

// Does no bounds check and needs grid_ to be set; PlaceFootprint and MoveFootprint run FitsGrid
// before they come here.
void BattleWorld::FillOccupancy(int32_t x, int32_t y, int32_t width, int32_t height, int32_t value) {
  for (int32_t i = x; i < x + width; ++i) {
    for (int32_t j = y; j < y + height; ++j) (*grid_)(i, j) = value;
  }
}

// One map cell covers 2 x 2 navigation cells. A 3 x 3 footprint at (4, 5) covers navigation cells
// 8 to 13 by 10 to 15: the outermost 20 get the ring value and the 4 x 4 block within gets the
// inside value. A 1 x 1 footprint is all ring, so its inside value is never used.
void BattleWorld::MarkNavigation(NavigationGrid* grid, int32_t x, int32_t y, int32_t width, int32_t height,
                                 uint8_t ring, uint8_t inside) {
  if (grid == nullptr) return;
  const int32_t X = 2 * x, Y = 2 * y, W = 2 * width, H = 2 * height;
  for (int32_t i = X; i < X + W; ++i) {
    for (int32_t j = Y; j < Y + H; ++j) {
      if (!grid->Contains(i, j)) continue;
      const bool onRing = i == X || i == X + W - 1 || j == Y || j == Y + H - 1;
      // Only a cell whose value changes is written: a write counts as a
      // change and makes the routes kept over the cell stale.
      const uint8_t value = onRing ? ring : inside;
      if (std::as_const(*grid)(i, j) != value) (*grid)(i, j) = value;
    }
  }
}

namespace {
// Fits [x, x + width) x [y, y + height) inside a width x height grid; computed
// wide so that no sum overflows.
bool FitsGrid(int32_t x, int32_t y, int32_t width, int32_t height, int32_t gridWidth, int32_t gridHeight) {
  return x >= 0 && y >= 0 && int64_t{x} + width <= gridWidth && int64_t{y} + height <= gridHeight;
}
}  // namespace

// A refused placement is silent: no grid, an absent entity, a rectangle off the map or an id
// already placed all return before the entity's id is touched. Overlap with other footprints is
// not checked here; a later one overwrites the cells of an earlier one. IsFootprintFree answers
// that question.
void BattleWorld::PlaceFootprint(CombatEntity* entity, int32_t id, int32_t x, int32_t y, int32_t width,
                                 int32_t height) {
  if (!grid_ || !BattleEntity::Present(entity)) return;
  if (!FitsGrid(x, y, width, height, width_, height_)) return;
  // The occupancy cells hold nothing but the id, so two footprints under one id could not be told
  // apart.
  if (placements_.contains(id)) return;

  entity->SetId(id);
  Placement p;
  p.id = id;
  p.entity = entity;
  // The rectangle is kept in 16 bits. FitsGrid has bounded it by the map's size, so the values
  // survive as long as neither side of the map exceeds 32767.
  p.x = static_cast<int16_t>(x);
  p.y = static_cast<int16_t>(y);
  p.width = static_cast<int16_t>(width);
  p.height = static_cast<int16_t>(height);
  placements_.insert_or_assign(id, std::move(p));
  // Zero is the mark of an empty cell, so an id must be nonzero for its cells to count as taken.
  FillOccupancy(x, y, width, height, id);

  const int32_t category = entity->GetCategory();
  if (category == kCategoryTrap) return;  // triggers leave the navigation grids alone
  // A wall is marked only in the grid with walls, and with the same value for ring and inside, so
  // that all its navigation cells read as wall. The wall-free grid keeps what it had there.
  if (category == kCategoryWall) {
    if (auto* wall = dynamic_cast<Wall*>(entity)) WallGrid::Instance().Register(wall, x, y);
    MarkNavigation(navGrid_.get(), x, y, width, height, PathFinder::WallCell, PathFinder::WallCell);
    return;
  }
  // Units stand on the ring to attack a building; its inside blocks.
  MarkNavigation(navGrid_.get(), x, y, width, height, PathFinder::OpenGroundCell, PathFinder::BlockedCell);
  MarkNavigation(wallFreeNavGrid_.get(), x, y, width, height, PathFinder::OpenGroundCell, PathFinder::BlockedCell);
}

// Finds the placement by the entity's current id alone and does not check that it belongs to this
// entity. A caller that changes the placement has to compare the holder itself, as RemoveFootprint
// does.
const BattleWorld::Placement* BattleWorld::PlacementOf(const CombatEntity* entity) const {
  if (entity == nullptr) return nullptr;
  return placements_.find(entity->GetId());
}

void BattleWorld::RemoveFootprint(CombatEntity* entity) {
  const Placement* found = PlacementOf(entity);
  if (found == nullptr) return;
  // The id may be another live entity's by now: an entity of the last
  // battle that goes at the end of the frame the next battle was laid out
  // in leaves that placement alone.
  if (const CombatEntity* holder = found->entity.Get(); holder != nullptr && holder != entity) return;
  // A copy, so that the id handed to erase does not live inside the entry being erased.
  const Placement p = *found;
  if (grid_) FillOccupancy(p.x, p.y, p.width, p.height, 0);
  const uint8_t open = PathFinder::OpenGroundCell;
  MarkNavigation(navGrid_.get(), p.x, p.y, p.width, p.height, open, open);
  MarkNavigation(wallFreeNavGrid_.get(), p.x, p.y, p.width, p.height, open, open);
  placements_.erase(p.id);
  if (entity->GetCategory() == kCategoryWall) {
    if (auto* wall = dynamic_cast<Wall*>(entity)) WallGrid::Instance().Unregister(wall, false);
  }
}

// Keeps the id and the size and changes only the origin. Whether the new cells are free is not
// checked, so the caller has to ask IsFootprintFree first.
void BattleWorld::MoveFootprint(CombatEntity* entity, int32_t x, int32_t y) {
  Placement* p = entity == nullptr ? nullptr : placements_.find(entity->GetId());
  if (p == nullptr || !grid_) return;
  // The old cells are already cleared when the new rectangle turns out not
  // to fit, so the check comes first.
  if (!FitsGrid(x, y, p->width, p->height, width_, height_)) return;
  // p points into placements_, so the old origin is saved before the new one overwrites it.
  const int32_t oldX = p->x, oldY = p->y, w = p->width, h = p->height;
  p->x = static_cast<int16_t>(x);
  p->y = static_cast<int16_t>(y);

  const uint8_t open = PathFinder::OpenGroundCell;
  // Clearing comes before filling because the two rectangles may overlap. Moving a 3-wide
  // footprint from x 4 to x 5 clears columns 4 to 6 and then fills 5 to 7; the other way round,
  // columns 5 and 6 would end up empty.
  FillOccupancy(oldX, oldY, w, h, 0);
  MarkNavigation(navGrid_.get(), oldX, oldY, w, h, open, open);
  FillOccupancy(x, y, w, h, p->id);

  const int32_t category = entity->GetCategory();
  if (category == kCategoryTrap) return;
  if (category == kCategoryWall) {
    if (auto* wall = dynamic_cast<Wall*>(entity)) WallGrid::Instance().Move(wall, x, y);
    MarkNavigation(navGrid_.get(), x, y, w, h, PathFinder::WallCell, PathFinder::WallCell);
    return;
  }
  MarkNavigation(navGrid_.get(), x, y, w, h, open, PathFinder::BlockedCell);
}

// Gives null for a cell off the map, a cell whose value has no placement, and a placement whose
// entity is gone.
CombatEntity* BattleWorld::EntityAtCell(int32_t x, int32_t y) const {
  if (!grid_ || !grid_->Contains(x, y)) return nullptr;
  const Placement* p = placements_.find((*grid_)(x, y));
  return p == nullptr ? nullptr : p->entity.Get();
}

CombatEntity* BattleWorld::EntityAtNavCell(int32_t nx, int32_t ny) const {
  if (nx < 0 || ny < 0) return nullptr;
  // Halving undoes the doubling of MarkNavigation: navigation cells (8, 10) to (9, 11) all lead to
  // map cell (4, 5).
  return EntityAtCell(nx >> 1, ny >> 1);
}

CombatEntity* BattleWorld::EntityById(int32_t id) const {
  if (!grid_) return nullptr;
  const Placement* p = placements_.find(id);
  return p == nullptr ? nullptr : p->entity.Get();
}

std::optional<GridCell> BattleWorld::GetFootprintOrigin(const CombatEntity* entity) const {
  const Placement* p = PlacementOf(entity);
  if (p == nullptr) return std::nullopt;
  return GridCell(p->x, p->y);
}

// Turns the four navigation cells of the footprint's origin cell from wall to opened wall. It acts
// only while the first of them still reads as wall, so a second call on the same wall writes
// nothing and keeps the routes. The wall-free grid is not touched.
void BattleWorld::OpenTargetCells(CombatEntity* entity) {
  if (entity == nullptr || !entity->alive() || !navGrid_) return;
  const Placement* p = PlacementOf(entity);
  if (p == nullptr) return;
  const int32_t X = 2 * p->x, Y = 2 * p->y;
  // Read through a const view: a write access would count as a change of
  // the grid and drop the routes kept for it.
  if (!navGrid_->Contains(X, Y) || std::as_const(*navGrid_)(X, Y) != PathFinder::WallCell) return;
  for (int32_t i = X; i < X + 2; ++i) {
    for (int32_t j = Y; j < Y + 2; ++j) {
      if (navGrid_->Contains(i, j) && std::as_const(*navGrid_)(i, j) != PathFinder::OpenedWallCell) {
        (*navGrid_)(i, j) = PathFinder::OpenedWallCell;
      }
    }
  }
}

// With a map 40 wide and a border of 2, x may run from 2 to 37 and the right edge may reach 38:
// width 3 fits at x 35 but not at x 36. The sums are 64-bit so that a huge size cannot wrap round
// and pass.
bool BattleWorld::IsOutsideBorder(int32_t x, int32_t y, int32_t width, int32_t height) const {
  const int64_t b = borderWidth;
  return x < b || y < b || x > width_ - 1 - b || width < 0 || height < 0 || y > height_ - 1 - b ||
         int64_t{x} + width > width_ - b || int64_t{y} + height > height_ - b;
}

// Cells that hold the given id count as free, so an entity may be shifted onto part of its own
// footprint. Pass an id that no cell holds to accept only empty cells.
bool BattleWorld::IsFootprintFree(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id) const {
  if (IsOutsideBorder(x, y, width, height)) return false;
  if (!grid_) return false;
  for (int32_t i = x; i < x + width; ++i) {
    for (int32_t j = y; j < y + height; ++j) {
      if (!grid_->Contains(i, j)) return false;
      const int32_t v = (*grid_)(i, j);
      if (v != 0 && v != id) return false;
    }
  }
  return true;
}

// Walks a square spiral out from (x, y) and returns the first free origin. The legs go +x, +y, -x,
// -y with lengths 1, 1, 2, 2, 3, 3 and so on; with step 1 the offsets tried are (0,0), (1,0),
// (1,1), (0,1), (-1,1), (-1,0), (-1,-1). The 99 legs make 2500 tries, after which the answer is
// empty.
std::optional<GridCell> BattleWorld::FindFreeSpot(int32_t x, int32_t y, int32_t width, int32_t height,
                                                  const CombatEntity* entity) const {
  if (!grid_) return std::nullopt;
  // Stays -1 for an entity that has no placement, which leaves it no cells of its own to stand on.
  int32_t own = -1;
  for (const auto& [id, p] : placements_) {
    if (BattleEntity::Equal(p.entity.Get(), entity)) {
      own = id;
      break;
    }
  }
  // Steps are half the footprint, so a width of 5 moves by 2. A width of 1 keeps its full step,
  // since halving it would give 0 and the walk would never leave its column.
  const int32_t stepX = width > 1 ? width / 2 : width;
  const int32_t stepY = height > 1 ? height / 2 : height;
  static constexpr int32_t kDx[4] = {1, 0, -1, 0};
  static constexpr int32_t kDy[4] = {0, 1, 0, -1};
  int32_t px = x, py = y;
  int32_t legLength = 1;
  for (int32_t leg = 0; leg < 99; ++leg) {
    const int32_t d = leg % 4;
    for (int32_t s = 0; s < legLength; ++s) {
      if (IsFootprintFree(px, py, width, height, own)) return GridCell(px, py);
      px += kDx[d] * stepX;
      py += kDy[d] * stepY;
    }
    // The leg grows after every second turn, which is what makes the path a spiral instead of a
    // closed square.
    if (leg % 2 == 1) ++legLength;
  }
  return std::nullopt;
}

// ---- sensor registrations ----

namespace {

void Detach(BattleWorld::SensorList& list, const TargetSensor* s) { RemoveFirst(list, s); }

}  // namespace

// Makes the sensor under which others can find this entity. Null comes back for a null entity, for
// a category that cannot be a target here, and for an entity whose class does not match its
// category. The extra value matters only to structures.
std::shared_ptr<TargetSensor> BattleWorld::RegisterTarget(CombatEntity* entity, int32_t targetLayers, SensorKind kind,
                                                          Fixed range, Fixed extra) {
  if (entity == nullptr) return nullptr;
  const int32_t category = entity->GetCategory();
  if (category == kCategoryArmedStructure) return RegisterStructure(entity, targetLayers, kind, range, extra, false);
  if (category != kCategoryUnit && category != kCategoryCommander) return nullptr;
  auto* unit = dynamic_cast<BattleUnit*>(entity);
  if (unit == nullptr) return nullptr;

  std::shared_ptr<TargetSensor> s;
  if (category == kCategoryCommander) {
    s = std::make_shared<CommanderSensor>(entity, targetLayers, kind, range);
  } else {
    if (kind == SensorKind::Healer) {
      s = std::make_shared<HealerSensor>(entity, range);
    } else {
      s = std::make_shared<UnitSensor>(entity, targetLayers, kind, range);
    }
    s->mapObjectTargeting = kind == SensorKind::MapObjects;
  }
  s->seeker = false;
  if (unit->movementLayer == kLayerAir) {
    s->code = WorldRegistration::kCodeAir;
    airTargets_.push_back(s);
  } else if (unit->movementLayer == kLayerGround) {
    s->code = WorldRegistration::kCodeGround;
    // A DropIn ground unit gets its sensor and the ground code but is left out of groundTargets_,
    // so a search of that list does not meet it. Commanders are listed whatever their troop type.
    if (category == kCategoryCommander || unit->GetTroopType() != TroopType::DropIn) groundTargets_.push_back(s);
  }
  if (unit->stealth) {
    s->hidden = true;
    hiddenTargets_.push_back(s);
  }
  return s;
}

// The counterpart of RegisterTarget for the searching side. Traps register only here, and a unit
// may land in up to three lists: its layer's, the hidden seekers and the detectors.
// UnregisterSeeker has to take it out of each of them.
std::shared_ptr<TargetSensor> BattleWorld::RegisterSeeker(CombatEntity* entity, int32_t targetLayers, SensorKind kind,
                                                          Fixed range, Fixed extra) {
  if (entity == nullptr) return nullptr;
  const int32_t category = entity->GetCategory();
  if (category == kCategoryArmedStructure) return RegisterStructure(entity, targetLayers, kind, range, extra, true);
  if (category == kCategoryTrap) {
    auto s = std::make_shared<TriggerSensor>(entity, targetLayers, kind, range);
    // The filter is read once at registration; changing the trap's triggerFilter afterwards does
    // not go through this code.
    if (const auto* trap = dynamic_cast<const HiddenTrap*>(entity)) s->SetClassFilter(trap->triggerFilter);
    s->code = WorldRegistration::kCodeTrigger;
    triggers_.push_back(s);
    return s;
  }
  if (category != kCategoryUnit && category != kCategoryCommander) return nullptr;
  auto* unit = dynamic_cast<BattleUnit*>(entity);
  if (unit == nullptr) return nullptr;

  std::shared_ptr<TargetSensor> s;
  if (category == kCategoryCommander) {
    s = std::make_shared<CommanderSensor>(entity, targetLayers, kind, range);
  } else if (kind == SensorKind::Healer) {
    s = std::make_shared<HealerSensor>(entity, range);
  } else {
    s = std::make_shared<UnitSensor>(entity, targetLayers, kind, range);
  }
  if (unit->movementLayer == kLayerAir) {
    s->code = WorldRegistration::kCodeAir;
    airSeekers_.push_back(s);
  } else if (unit->movementLayer == kLayerGround) {
    s->code = WorldRegistration::kCodeGround;
    groundSeekers_.push_back(s);
  }
  if (unit->stealth) {
    s->hidden = true;
    hiddenSeekers_.push_back(s);
  }
  if (unit->detector) {
    s->detector = true;
    detectors_.push_back(s);
  }
  return s;
}

// Serves both sides. A structure registered as a target goes to groundTargets_ whatever its layer
// is; the layer only picks the code. One with the detector flag is entered in detectors_ by each
// registration, so registering both ways gives two entries, and each unregistering removes its own
// sensor.
std::shared_ptr<TargetSensor> BattleWorld::RegisterStructure(CombatEntity* entity, int32_t targetLayers,
                                                             SensorKind kind, Fixed range, Fixed extra, bool asSeeker) {
  auto* structure = dynamic_cast<ArmedStructure*>(entity);
  if (structure == nullptr) return nullptr;
  std::shared_ptr<TargetSensor> s;
  // Only a healing structure that seeks gets the repair sensor; as a target it takes the ordinary
  // selection sensor, whatever the kind.
  if (asSeeker && kind == SensorKind::Healer) {
    s = std::make_shared<RepairSensor>(entity, range);
  } else {
    s = std::make_shared<SelectionSensor>(entity, targetLayers, kind, range, extra);
  }
  if (!asSeeker) s->seeker = false;
  s->code = structure->layer == 0 ? WorldRegistration::kCodeStructureGround : WorldRegistration::kCodeStructureOther;
  (asSeeker ? category2Seekers_ : groundTargets_).push_back(s);
  if (structure->detectorFlag) {
    s->detector = true;
    detectors_.push_back(s);
  }
  return s;
}

// Pass a pointer of your own, not a reference to an element of one of these lists: Detach changes
// the list while r is still needed afterwards.
void BattleWorld::UnregisterTarget(const std::shared_ptr<TargetSensor>& registration) {
  if (!registration) return;
  TargetSensor* r = registration.get();
  switch (r->code) {
    case WorldRegistration::kCodeStructureGround:
    case WorldRegistration::kCodeStructureOther:
      Detach(groundTargets_, r);
      // Seekers still aimed at the structure let go of it now. The unit cases below do no such
      // reset.
      ResetSensorsOnTarget(*r);
      RemoveFirst(engaged_, r);
      if (r->detector) Detach(detectors_, r);
      break;
    case WorldRegistration::kCodeGround:
      Detach(groundTargets_, r);
      // A ground target may be in either list, so both are searched.
      Detach(withdrawnTargets_, r);
      if (r->hidden) Detach(hiddenTargets_, r);
      break;
    case WorldRegistration::kCodeAir:
      Detach(airTargets_, r);
      if (r->hidden) Detach(hiddenTargets_, r);
      break;
    default:
      break;
  }
}

void BattleWorld::UnregisterSeeker(const std::shared_ptr<TargetSensor>& registration) {
  if (!registration) return;
  TargetSensor* r = registration.get();
  switch (r->code) {
    case WorldRegistration::kCodeStructureGround:
    case WorldRegistration::kCodeStructureOther:
      Detach(category2Seekers_, r);
      if (r->detector) Detach(detectors_, r);
      RemoveFirst(engaged_, r);
      // Only a structure with the ground code makes the target-side sensors that hold it let go;
      // one with the other code leaves them alone.
      if (r->code == WorldRegistration::kCodeStructureGround) ResetSensorsOnSeeker(*r);
      break;
    case WorldRegistration::kCodeGround:
    case WorldRegistration::kCodeAir:
      Detach(r->code == WorldRegistration::kCodeGround ? groundSeekers_ : airSeekers_, r);
      if (r->hidden) Detach(hiddenSeekers_, r);
      if (r->detector) Detach(detectors_, r);
      break;
    case WorldRegistration::kCodeTrigger:
      Detach(triggers_, r);
      break;
    default:
      break;
  }
}

// Accepts buildings only. The sensor enters no target or seeker list; its one use in this world is
// as a detector, which PeriodicPass asks to reveal hidden units.
std::shared_ptr<PassiveSensor> BattleWorld::RegisterPassive(CombatEntity* entity, float range) {
  if (entity == nullptr || entity->GetCategory() != kCategoryBuilding) return nullptr;
  auto s = std::make_shared<PassiveSensor>(entity, range);
  s->code = WorldRegistration::kCodeBuilding;
  s->detector = true;
  detectors_.push_back(s);
  return s;
}

void BattleWorld::UnregisterPassive(const std::shared_ptr<TargetSensor>& registration) {
  if (registration && registration->code == WorldRegistration::kCodeBuilding) Detach(detectors_, registration.get());
}

// Takes an entity of any category. It carries the same code as a passive sensor but sits in its
// own list, so it has to be given back through UnregisterFirstInRange; UnregisterPassive would
// search detectors_ and leave it registered.
std::shared_ptr<FirstInRangeSensor> BattleWorld::RegisterFirstInRange(CombatEntity* entity, float range) {
  auto s = std::make_shared<FirstInRangeSensor>(entity, range);
  s->code = WorldRegistration::kCodeBuilding;
  firstInRangeSensors_.push_back(s);
  return s;
}

void BattleWorld::UnregisterFirstInRange(const std::shared_ptr<TargetSensor>& registration) {
  if (registration) Detach(firstInRangeSensors_, registration.get());
}

namespace {
// A sensor holding the entity as its target or sighted entity (a destroyed
// entity matches a sensor holding none, as the battle's equality has it).
void ResetHolders(BattleWorld::SensorList& list, const CombatEntity* entity) {
  for (size_t i = 0; i < list.size(); ++i) {
    TargetSensor& s = *list[i];
    if (BattleEntity::Equal(s.GetTarget(), entity) || BattleEntity::Equal(s.GetSightedTarget(), entity)) s.Reset();
  }
}
}  // namespace

// Goes over the seeking side, detectors included. Trigger and first-in-range sensors are not
// visited and keep what they hold.
void BattleWorld::ResetSensorsOnTarget(const WorldRegistration& registration) {
  const CombatEntity* e = registration.Entity();
  for (SensorList* list : {&category2Seekers_, &detectors_, &airSeekers_, &hiddenSeekers_, &groundSeekers_}) ResetHolders(*list, e);
}

// The mirror of ResetSensorsOnTarget: it goes over the target-side lists.
void BattleWorld::ResetSensorsOnSeeker(const WorldRegistration& registration) {
  const CombatEntity* e = registration.Entity();
  for (SensorList* list : {&groundTargets_, &airTargets_, &withdrawnTargets_}) ResetHolders(*list, e);
}

// ---- records and plain list entries ----

std::shared_ptr<EntityRecord> BattleWorld::RegisterRecord(CombatEntity* entity) {
  // The caller gets a record even for a null entity or another category, but only those of walls
  // and buildings are listed and can be found by RecordOf.
  auto record = std::make_shared<EntityRecord>(entity);
  const int32_t category = entity == nullptr ? 0 : entity->GetCategory();
  if (category == kCategoryWall) {
    record->code = WorldRegistration::kCodeWall;
    wallRecords_.push_back(record);
  } else if (category == kCategoryBuilding) {
    record->code = WorldRegistration::kCodeBuilding;
    buildingRecords_.push_back(record);
  }
  return record;
}

void BattleWorld::UnregisterRecord(const std::shared_ptr<WorldRegistration>& record) {
  if (!record) return;
  if (record->code == WorldRegistration::kCodeWall) {
    RemoveFirst(wallRecords_, record.get());
  } else if (record->code == WorldRegistration::kCodeBuilding) {
    RemoveFirst(buildingRecords_, record.get());
  } else {
    return;
  }
  // A listed record may also have been engaged through AddEngaged, so it leaves that list too.
  RemoveFirst(engaged_, record.get());
}

// Answers from a map built over both lists instead of scanning them on each call. The pointer
// returned owns nothing and is good only while the record stays registered.
WorldRegistration* BattleWorld::RecordOf(const CombatEntity* entity) {
  const auto scan = [&]() -> WorldRegistration* {
    for (const RegistrationList* list : {&wallRecords_, &buildingRecords_}) {
      for (const auto& record : *list) {
        if (record->Entity() == entity) return record.get();
      }
    }
    return nullptr;
  };
  // A record's entity is set when it is made; an absent entity is only
  // found by the scan.
  if (entity == nullptr || !entity->alive()) return scan();
  RecordIndex& index = recordIndex_;
  // The lists' version numbers tell whether a record came or went since the map was built; if
  // either differs, the whole map is built again.
  if (index.walls != wallRecords_.version() || index.buildings != buildingRecords_.version()) {
    index.first.clear();
    for (const RegistrationList* list : {&wallRecords_, &buildingRecords_}) {
      for (const auto& record : *list) {
        // try_emplace keeps the first record of an entity, and walls are entered before buildings,
        // so the map gives the same record as the scan.
        if (const CombatEntity* e = record->Entity()) index.first.try_emplace(e, record.get());
      }
    }
    index.walls = wallRecords_.version();
    index.buildings = buildingRecords_.version();
  }
  const auto found = index.first.find(entity);
  if (found == index.first.end()) return nullptr;
  // Another entity at the address of one gone since: look again.
  return found->second->Entity() == entity ? found->second : scan();
}

// Keeps each registration at most once, because unregistering takes out a single entry and a
// duplicate would stay behind.
void BattleWorld::AddEngaged(const std::shared_ptr<WorldRegistration>& registration) {
  if (!registration || ListHolds(engaged_, registration.get())) return;
  engaged_.push_back(registration);
}

// Claiming twice has the effect of claiming once, so one Unclaim is enough to release the entity.
void BattleWorld::Claim(CombatEntity* entity) {
  if (!BattleEntity::Present(entity) || IsClaimed(entity)) return;
  claimed_.emplace_back(entity);
}

void BattleWorld::Unclaim(CombatEntity* entity) {
  if (!BattleEntity::Present(entity)) return;
  for (size_t i = 0; i < claimed_.size(); ++i) {
    if (claimed_[i].Get() == entity) {
      claimed_.erase(claimed_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool BattleWorld::IsClaimed(const CombatEntity* entity) const {
  for (const auto& e : claimed_) {
    // The null check matters because the handle of a claimed entity that is gone also yields null,
    // and a null query would otherwise match it.
    if (e.Get() == entity && entity != nullptr) return true;
  }
  return false;
}

// ---- path agents ----

std::shared_ptr<PathAgent> BattleWorld::CreatePathAgent(CombatEntity* owner, int32_t mode, Fixed speed,
                                                        bool straightLine, bool sideFlag, TroopType unitType) {
  // The agent is not entered in any list of the world; the caller holds the only reference made
  // here.
  return std::make_shared<PathAgent>(owner, mode, speed, straightLine, sideFlag, unitType);
}

void BattleWorld::ReleasePathAgent(const std::shared_ptr<PathAgent>& agent) {
  if (agent) agent->ReleasePath();
}

// ---- entities ----

CombatEntity* BattleWorld::FindCombatEntity(int32_t category, int32_t id) const {
  // Searches all battle entities instead of the placements, so it also finds those without a
  // footprint and works with no grid set. The cost grows with the number of entities, unlike
  // EntityById.
  for (BattleEntity* e : BattleEntity::AllEntities()) {
    auto* c = dynamic_cast<CombatEntity*>(e);
    if (c != nullptr && c->GetCategory() == category && c->GetId() == id) return c;
  }
  return nullptr;
}

// ---- tick ----

void BattleWorld::Tick() {
  // A stopped world skips the whole step, including the tick count, the observer and the battle
  // mode's step.
  if (stopped) return;
  ++ticks;
  ticking = true;
  BattleEntity::StepAllGroups();
  WallGrid::Instance().Rebuild();
  if (effectsUpdate_) effectsUpdate_();
  // The timer is held at zero while nothing is hidden, so the first pass comes a full interval
  // after a hidden target appears, not at some chance moment. Whatever the timer runs over the
  // interval is dropped, not carried into the next.
  if (hiddenTargets_.empty()) {
    periodicTimer = Fixed::Zero;
  } else {
    periodicTimer = periodicTimer + BattleClock::GetDeltaTime();
    if (periodicTimer >= StealthPassInterval) {
      periodicTimer = Fixed::Zero;
      PeriodicPass();
    }
  }
  tickedFrame = engine::Time::frameCount();
  // A replay's deaths of this frame that no hit of the tick brought about.
  BattleCommandLog::Instance().FinishReplayTick();
  // Cleared before the observer and the mode's step run, so both see the world as being between
  // ticks.
  ticking = false;
  if (tickObserver) tickObserver();
  // After the tick's state is taken: what the mode's step puts down first
  // moves in the next tick, in the battle as in its replay.
  BattleHost::Current().StepBattleMode();
}

void BattleWorld::PeriodicPass() {
  // Every hidden target is made untargetable first and the detectors run after that. In the
  // reverse order this loop would undo what they had just revealed. Burrowers are passed over and
  // keep the state they have.
  for (size_t i = 0; i < hiddenTargets_.size(); ++i) {
    CombatEntity* e = hiddenTargets_[i]->Entity();
    if (e == nullptr || !e->alive() || e->GetTroopType() == TroopType::Burrower) continue;
    e->SetTargetable(false);
  }
  for (size_t i = 0; i < detectors_.size(); ++i) detectors_[i]->RevealHidden();
}

}  // namespace game
