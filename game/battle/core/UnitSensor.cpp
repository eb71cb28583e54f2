/*
 * Chooses and keeps the target of a unit or a commander. Search clears the old choice, runs a
 * seeker walk or a search picked by the owner's attackMode, and derives the state; sighted_ holds
 * the entity settled on, and target_ is set when one is in reach. Between searches the Validate
 * and InRange methods recheck that choice, adding targetRadius_ to the range. Entities in the way
 * come in through OfferBlockingTarget and SwitchToPending, which keep the former goal in
 * previousTarget_. CommanderSensor has a search of its own, and recorded ids can set the choice
 * directly.
 */
#include "game/battle/core/UnitSensor.h"

#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/PathFinder.h"
#include "game/core/EnumCode.h"

namespace game {

namespace {

constexpr Fixed kHalf = Fixed::FromRaw(Fixed::kOneRaw / 2);
// The largest squared distance of a wall the grid scan takes.
constexpr Fixed kWallSearchLimit = Fixed::FromRaw(100 * Fixed::kOneRaw);

// A present entity can still fail here, by being untargetable or dead; PreviousTargetLost relies
// on that difference.
bool Targetable(const CombatEntity* e) {
  return BattleEntity::Present(e) && e->IsTargetable() &&
         e->GetState() != CombatEntity::kStateDead;
}

// An entity without a registration record gets its cells opened but no engaged mark.
void OpenAndEngage(CombatEntity* e) {
  BattleWorld& world = BattleWorld::Instance();
  world.OpenTargetCells(e);
  if (WorldRegistration* record = world.RecordOf(e)) record->engaged = true;
}

}  // namespace

UnitSensor::UnitSensor(CombatEntity* owner, int32_t targetLayers_, SensorKind kind_, Fixed range)
    : TargetSensor(owner, range) {
  targetLayers = targetLayers_;
  kind = kind_;
  fixedRadius_ = kind_ == SensorKind::FixedRadius;
  const Fixed bases[5] = {BandBase1, BandBase2, BandBase3, BandBase4, BandBase5};
  // With weighting off the limits are not filled in; both weight functions test the same switch
  // before reading them.
  if (!WeightingEnabled) return;
  // Below the threshold all five limits are scaled by one common factor, the range times
  // BandScaleFactor; from the threshold up the bases apply as they are.
  if (range < BandScaleThreshold) {
    const Fixed c = Fixed::Multiply(range, BandScaleFactor);
    for (int i = 0; i < 5; ++i) bandLimits_[i] = Fixed::Multiply(c, bases[i]);
  } else {
    for (int i = 0; i < 5; ++i) bandLimits_[i] = bases[i];
  }
}

// ---- weights and tests ----

Fixed UnitSensor::EngagedWeight(Fixed d2) const {
  // The limits are compared with squared distances from the outermost inward, so they must rise
  // with the index. With limits 4, 9 and 16, a d2 of 20 stays as it is, 12 takes the far factor
  // and 9 the mid one.
  if (!WeightingEnabled || d2 > bandLimits_[2]) return d2;
  if (d2 > bandLimits_[1]) return Fixed::Multiply(d2, EngagedWeightFar);
  if (d2 > bandLimits_[0]) return Fixed::Multiply(d2, EngagedWeightMid);
  return Fixed::Multiply(d2, EngagedWeightNear);
}

// Works like EngagedWeight with limits 3 and 4; beyond the outer one a building competes with its
// plain squared distance.
Fixed UnitSensor::BuildingWeight(Fixed d2) const {
  if (!WeightingEnabled || d2 > bandLimits_[4]) return d2;
  if (d2 > bandLimits_[3]) return Fixed::Multiply(d2, BuildingWeightMid);
  return Fixed::Multiply(d2, BuildingWeightNear);
}

// Half the footprint width lets a range be measured to the target's edge: width 3 gives 1.5. A
// fixed-radius sensor keeps the value it has, which Reset makes zero.
void UnitSensor::DeriveRadius(const CombatEntity* entity) {
  if (fixedRadius_ || entity == nullptr) return;
  targetRadius_ = Fixed::FromFloat(static_cast<float>(entity->GetFootprintWidth()) * 0.5f);
}

bool UnitSensor::InCircle(const BattleEntity* entity, Fixed radius) const {
  const CombatEntity* owner = Owner();
  if (owner == nullptr || entity == nullptr) return false;
  return FixedMath::Instance().InCircle(owner->position.x, owner->position.y, entity->position.x, entity->position.y,
                                        radius);
}

// Without a present, living guard each point passes, so the guard narrows the search only while it
// lives. The circle is centred on the guard, not on the owner.
bool UnitSensor::IsWithinGuard(Fixed x, Fixed y) const {
  const CombatEntity* guard = guardEntity_.Get();
  if (!BattleEntity::Present(guard) || guard->GetState() == CombatEntity::kStateDead) return true;
  return FixedMath::Instance().InCircle(guard->position.x, guard->position.y, x, y, range_ + guardRadius_);
}

bool UnitSensor::IsSightedWithinGuard() const {
  const CombatEntity* s = sighted_.Get();
  if (s == nullptr) return true;
  return IsWithinGuard(s->position.x, s->position.y);
}

// ---- overrides ----

void UnitSensor::Reset() {
  TargetSensor::Reset();
  item_.reset();
  pendingTarget_.Reset();
  previousTarget_.Reset();
  targetRadius_ = Fixed::Zero;
}

// previousTarget_ is the goal set aside for something in the way. Once that goal is dead or
// untargetable, the whole choice is reset and both Validate methods fail, so the unit does not go
// on striking an obstacle for nothing.
bool UnitSensor::PreviousTargetLost() {
  CombatEntity* previous = previousTarget_.Get();
  if (BattleEntity::Present(previous) && !Targetable(previous)) {
    Reset();
    return true;
  }
  return false;
}

bool UnitSensor::ValidateSighted() {
  if (PreviousTargetLost()) return false;
  if (Targetable(sighted_.Get())) return true;
  Reset();
  return false;
}

bool UnitSensor::SightedInRange() {
  CombatEntity* s = sighted_.Get();
  if (!BattleEntity::Present(s)) return false;
  // Has to run before the test, which adds targetRadius_. It also replaces the radius of one half
  // that OfferBlockingTarget may have left.
  DeriveRadius(s);
  if (!InCircle(s, range_ + targetRadius_)) return false;
  target_ = s;
  pendingTarget_.Reset();
  return true;
}

bool UnitSensor::ValidateTarget() {
  if (PreviousTargetLost()) return false;
  if (Targetable(target_.Get())) return true;
  Reset();
  return false;
}

// Relies on the targetRadius_ stored earlier and does not derive it again. A target out of range
// is dropped, but sighted_ survives, so the entity can still be followed.
bool UnitSensor::TargetInRange() {
  CombatEntity* t = target_.Get();
  if (BattleEntity::Present(t) && InCircle(t, range_ + targetRadius_)) return true;
  target_.Reset();
  return false;
}

// ---- choosing ----

bool UnitSensor::SetTarget(CombatEntity* entity) {
  // Any earlier choice is gone even when the new entity is null or not alive. The result is true
  // only if the entity is in range at once; otherwise it is merely sighted.
  Reset();
  if (entity == nullptr || !entity->alive()) return false;
  sighted_ = entity;
  DeriveRadius(entity);
  if (InCircle(entity, range_ + targetRadius_)) {
    target_ = entity;
    state = kStateInRange;
    return true;
  }
  state = kStateSighted;
  return false;
}

// A sensor at or above LongRangeLimit only notes the entity as pending and reports false, leaving
// its current choice alone. Others turn to it at once and report true, even if the entity is not
// present.
bool UnitSensor::OfferBlockingTarget(CombatEntity* entity) {
  if (range_ >= LongRangeLimit) {
    pendingTarget_ = entity;
    return false;
  }
  // Has to be stored before sighted_ is overwritten, or the former goal would be lost and
  // PreviousTargetLost could not watch it.
  previousTarget_ = sighted_.Get();
  sighted_ = entity;
  if (!fixedRadius_) targetRadius_ = kHalf;
  target_.Reset();
  pendingTarget_.Reset();
  if (!BattleEntity::Present(entity)) return true;
  if (InCircle(entity, range_ + targetRadius_)) {
    target_ = entity;
    state = kStateInRange;
  } else {
    state = kStateSighted;
  }
  OpenAndEngage(entity);
  return true;
}

// Takes the noted entity only within the range plus one half, or the plain range for a
// fixed-radius sensor. If it is farther away, Reset drops the current choice as well, not just the
// pending entity.
bool UnitSensor::SwitchToPending() {
  CombatEntity* pending = pendingTarget_.Get();
  if (!BattleEntity::Present(pending)) return false;
  const Fixed r = fixedRadius_ ? range_ : range_ + kHalf;
  if (!InCircle(pending, r)) {
    Reset();
    return false;
  }
  previousTarget_ = sighted_.Get();
  sighted_ = pending;
  target_ = pending;
  pendingTarget_.Reset();
  // Matches the allowance in r above, because TargetInRange adds targetRadius_ to the range and
  // would otherwise drop a target taken near the limit.
  targetRadius_ = fixedRadius_ ? Fixed::Zero : kHalf;
  OpenAndEngage(pending);
  return true;
}

// Layers 1 and 3 begin with side 3, other values with side 2. A seeker reads the target lists,
// other sensors the sensor lists.
BattleWorld::SensorList* UnitSensor::FirstList() const {
  BattleWorld& world = BattleWorld::Instance();
  const bool air = targetLayers == 1 || targetLayers == 3;
  if (seeker) return air ? &world.GetSide3Targets() : &world.GetSide2Targets();
  return air ? &world.GetSide3Sensors() : &world.GetSide2Sensors();
}

// Gives the opposite side for layers 2 and 3 and null for the rest, so callers have to test the
// result before walking it.
BattleWorld::SensorList* UnitSensor::SecondList() const {
  BattleWorld& world = BattleWorld::Instance();
  if (targetLayers == 2) return seeker ? &world.GetSide3Targets() : &world.GetSide3Sensors();
  if (targetLayers == 3) return seeker ? &world.GetSide2Targets() : &world.GetSide2Sensors();
  return nullptr;
}

void UnitSensor::Search() {
  Reset();
  if (seeker) {
    SearchAsSeeker();
  } else {
    SearchByKind();
  }
  SetStateFromResult();
  // Items come last because a found item overwrites the state just set, even when an entity was
  // sighted; sighted_ and target_ stay as they are.
  if (itemSearch_) SearchItems();
}

void UnitSensor::SearchItems() {
  CombatEntity* owner = Owner();
  if (owner == nullptr) return;
  Fixed best = kNoCandidate;
  bool inRange = false;
  // The walk ends at the first item that is both nearer than those before it and in range, which
  // need not be the nearest of the list. With a squared range of 25, squared distances of 30, 16
  // and 9 stop at 16.
  for (const std::shared_ptr<BattleMapItem>& item : BattleItemRegistry::Instance().GetItems()) {
    if (!item->Alive() || item->claimed) continue;
    const Fixed d2 = SquaredDistance(owner->position, item->position);
    if (!(d2 < best)) continue;
    best = d2;
    item_ = item;
    if (d2 < rangeSquared_) {
      inRange = true;
      break;
    }
  }
  if (item_) state = inRange ? kStateMapObjectInRange : kStateMapObjectOutOfRange;
}

// The comparison is strict, so a tie keeps the current item.
bool UnitSensor::IsItemBetter(FixedVector own, const BattleMapItem& current, const BattleMapItem& offered) {
  return SquaredDistance(own, offered.position) < SquaredDistance(own, current.position);
}

void UnitSensor::SearchAsSeeker() {
  Fixed best = kNoCandidate;
  auto walk = [&](BattleWorld::SensorList* list) {
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (e == nullptr || !e->IsTargetable()) continue;
      const Fixed d2 = SquaredDistanceTo(e);
      if (!(d2 < best)) continue;
      // Units with attackMode 6 are passed over before best is touched, so they cannot hide a
      // farther candidate. The cast is left until after the cheaper distance test.
      if (const auto* unit = dynamic_cast<const BattleUnit*>(e); unit != nullptr && unit->attackMode == 6) continue;
      if (!BattleEntity::Present(e) || !IsWithinGuard(e->position.x, e->position.y)) continue;
      sighted_ = e;
      best = d2;
      if (d2 < rangeSquared_) {
        target_ = e;
        return;
      }
    }
  };
  walk(FirstList());
  // Best carries over from the first list, so the second one has to offer something nearer to
  // replace the sighted entity.
  if (!BattleEntity::Present(target_.Get())) walk(SecondList());
}

void UnitSensor::SearchDefault() {
  auto found = [this] { return BattleEntity::Present(target_.Get()); };
  // Passes 1 and 2: the nearest targetable candidate, ending at the first
  // that is in range; the later passes go on from its best.
  Fixed best = SearchUnitsOnly();
  // Passes 3 to 5: weighted, through the whole list; the sighted entity
  // follows the best weight while a target once found stays.
  std::shared_ptr<WorldRegistration> last;
  auto weighted = [&](auto& list, auto weigh, bool remember) {
    for (size_t i = 0; i < list.size(); ++i) {
      CombatEntity* e = list[i]->Entity();
      if (e == nullptr) continue;
      const Fixed d2 = SquaredDistanceTo(e);
      // The weight, not the distance, competes with best, so a weighted entity can beat a nearer
      // unit. With a factor of 0.5, a d2 of 36 weighs 18 and wins over a unit sighted at 25.
      const Fixed w = weigh(d2);
      if (!(w < best) || !BattleEntity::Present(e)) continue;
      sighted_ = e;
      const Fixed h = fixedRadius_ ? targetRadius_ : Fixed::FromFloat(static_cast<float>(e->GetFootprintWidth()) * 0.5f);
      const Fixed reach = range_ + h;
      // Reach is judged by the true squared distance, as the weight only ranks. Range 1 and
      // footprint width 3 give a reach of 2.5, so d2 must be below 6.25.
      if (d2 < Fixed::Multiply(reach, reach)) {
        target_ = e;
        // The later in-range tests measure to the edge of this target too;
        // with a radius of 0 a target taken here would be dropped on the
        // next step and the unit would never strike.
        targetRadius_ = h;
      }
      best = w;
      if (remember) last = list[i];
    }
  };
  BattleWorld& world = BattleWorld::Instance();
  // This pass does not remember its pick, because the record comes from the engaged list already.
  if (!found()) weighted(world.GetEngaged(), [this](Fixed d2) { return EngagedWeight(d2); }, false);
  if (!found()) weighted(world.GetCategory2Sensors(), [](Fixed d2) { return d2; }, true);
  if (!found() && targetLayers != 1) {
    weighted(world.GetCategory1Records(), [this](Fixed d2) { return BuildingWeight(d2); }, true);
  }
  // Marking waits until the passes are over, so only the final pick becomes engaged and not each
  // entity that led for a while.
  if (last) {
    last->engaged = true;
    world.AddEngaged(last);
  }
}

// Leaves the sensor's own choice untouched. The radius is inclusive for the first candidate, after
// which only strictly nearer ones win: with radius 5, a first entity at squared distance 25 is
// taken and a second at 25 is not.
CombatEntity* UnitSensor::NearestCandidate(Fixed radius) const {
  const Fixed r2 = Fixed::Multiply(radius, radius);
  CombatEntity* nearest = nullptr;
  Fixed best = r2;
  for (BattleWorld::SensorList* list : {FirstList(), SecondList()}) {
    if (list == nullptr) continue;
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (!Targetable(e)) continue;
      const Fixed d2 = SquaredDistanceTo(e);
      if (d2 > best || (nearest != nullptr && !(d2 < best))) continue;
      nearest = e;
      best = d2;
    }
  }
  return nearest;
}

// ---- preferred targets ----

void UnitSensor::SearchByKind() {
  // An owner that is not a BattleUnit gets mode 0 and so goes to SearchDefault; the case that
  // dereferences owner is reached only after the cast succeeded.
  auto* owner = dynamic_cast<BattleUnit*>(Owner());
  const int32_t k = owner != nullptr ? owner->attackMode : 0;
  switch (k) {
    case 2: SearchUnitsOnly(); break;
    case 3: SearchUnitsThenArmedStructures(); break;
    case 4:
      if (owner->GetCategory() == kCategoryUnit) SearchWalls();
      break;
    case 5: SearchWallFlaggedBuildings(); break;
    case 6:
      SearchTriggers();
      // Returning skips the fallback below, so a unit of mode 6 that finds no trigger sights
      // nothing. The other modes go on with SearchDefault when their own search sighted no one.
      return;
    case 7: SearchSecondFlaggedBuildings(); break;
    case 10: SearchCommanders(); break;
    default: break;
  }
  if (!BattleEntity::Present(sighted_.Get())) SearchDefault();
}

// Callers that rank by weight must still pass the true squared distance, since the reach test
// depends on it. An entity exactly at the reach is sighted but not targeted.
void UnitSensor::TakeWithRadius(CombatEntity* e, Fixed d2) {
  sighted_ = e;
  DeriveRadius(e);
  const Fixed reach = range_ + targetRadius_;
  if (d2 < Fixed::Multiply(reach, reach)) target_ = e;
}

// The returned squared distance is the bar that a caller's later passes must beat, or kNoCandidate
// when no entity qualified. In range here means the plain range, with no target radius added.
Fixed UnitSensor::SearchUnitsOnly() {
  // The nearest targetable candidate of the two lists; the first nearer
  // than all before it and inside the range is the target and ends it.
  Fixed best = kNoCandidate;
  auto nearest = [&](BattleWorld::SensorList* list) {
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (e == nullptr || !e->IsTargetable()) continue;
      const Fixed d2 = SquaredDistanceTo(e);
      if (!(d2 < best) || !BattleEntity::Present(e)) continue;
      sighted_ = e;
      best = d2;
      if (d2 < rangeSquared_) {
        target_ = e;
        return;
      }
    }
  };
  nearest(FirstList());
  if (!BattleEntity::Present(target_.Get())) nearest(SecondList());
  return best;
}

void UnitSensor::SearchUnitsThenArmedStructures() {
  // A structure must be nearer than the best unit.
  Fixed best = SearchUnitsOnly();
  if (BattleEntity::Present(target_.Get())) return;
  std::shared_ptr<WorldRegistration> last;
  BattleWorld::SensorList& structures = BattleWorld::Instance().GetCategory2Sensors();
  for (size_t i = 0; i < structures.size(); ++i) {
    CombatEntity* e = structures[i]->Entity();
    if (e == nullptr) continue;
    const Fixed d2 = SquaredDistanceTo(e);
    // An engaged structure competes by its weight. Best then holds that weight, so the next
    // structure has to beat it rather than the distance.
    const Fixed w = structures[i]->engaged ? EngagedWeight(d2) : d2;
    if (!(w < best) || !BattleEntity::Present(e)) continue;
    last = structures[i];
    TakeWithRadius(e, d2);
    best = w;
  }
  if (last) {
    last->engaged = true;
    BattleWorld::Instance().AddEngaged(last);
  }
}

// Looks for a wall on the navigation grid first and then through the wall records. If neither
// gives one, sighted_ stays empty and SearchByKind goes on with SearchDefault.
void UnitSensor::SearchWalls() {
  if (locked_ || targetLayers == 1) return;
  // The unchecked cast relies on SearchByKind, which gets here only with an owner already known to
  // be a BattleUnit.
  auto* owner = static_cast<BattleUnit*>(Owner());
  BattleWorld& world = BattleWorld::Instance();
  const int32_t gx = std::max(0, PathAgent::CellCoordinate(owner->position.x));
  const int32_t gy = std::max(0, PathAgent::CellCoordinate(owner->position.y));
  // The scan runs along one axis, at even offsets, the lower cell first.
  const bool alongX = BattleSettings::CameraOrientationFlag;
  const BattleWorld::NavigationGrid* grid = world.GetNavigationGrid1().get();
  std::optional<std::pair<int32_t, int32_t>> hit;
  if (grid != nullptr) {
    const int32_t start = alongX ? gx : gy;
    const int32_t size = alongX ? grid->width() : grid->height();
    auto cellAt = [&](int32_t v) { return alongX ? std::pair{v, gy} : std::pair{gx, v}; };
    auto isWall = [&](std::pair<int32_t, int32_t> c) {
      // gx and gy are clamped at 0 but not at the upper side, so the coordinate that stays fixed
      // during the scan may lie beyond the grid.
      if (!grid->Contains(c.first, c.second)) return false;
      const uint8_t code = (*grid)(c.first, c.second);
      return code == PathFinder::WallCell || code == PathFinder::OpenedWallCell;
    };
    // Starts at the owner's own cell and widens in steps of two: from 7 the order is 7, 5, 9, 3,
    // 11. It ends at the first wall or once both sides have left the grid.
    for (int32_t k = 0;; ++k) {
      const int32_t below = start - 2 * k;
      const int32_t above = start + 2 * k;
      if (below < 0 && above >= size) break;
      if (below >= 0 && isWall(cellAt(below))) {
        hit = cellAt(below);
        break;
      }
      if (above < size && isWall(cellAt(above))) {
        hit = cellAt(above);
        break;
      }
    }
  }
  if (hit) {
    CombatEntity* wall = world.EntityAtNavCell(hit->first, hit->second);
    if (BattleEntity::Present(wall) && wall->GetCategory() == kCategoryWall) {
      const Fixed d2 = SquaredDistanceTo(wall);
      // The limit is a squared distance of 100, so a wall 10 or more away is refused. Clearing
      // sighted_ then hands the choice to the walk over the records.
      if (d2 < kWallSearchLimit) {
        TakeWithRadius(wall, d2);
      } else {
        sighted_.Reset();
      }
    }
  }
  if (!BattleEntity::Present(sighted_.Get())) {
    Fixed best = kNoCandidate;
    BattleWorld::RegistrationList& walls = world.GetCategory6Records();
    for (size_t i = 0; i < walls.size(); ++i) {
      CombatEntity* e = walls[i]->Entity();
      if (e == nullptr) continue;
      const Fixed d2 = SquaredDistanceTo(e);
      if (!(d2 < best) || !BattleEntity::Present(e)) continue;
      TakeWithRadius(e, d2);
      // The first wall in reach ends the walk; until then each nearer wall replaces the sighted
      // one.
      if (BattleEntity::Present(target_.Get())) break;
      best = d2;
    }
  }
  if (BattleEntity::Present(sighted_.Get())) {
    // The range changes only after the wall is chosen, so the reach tests above still used the old
    // one.
    Lock();
    SetRangeAndSquare(owner->GetAttackRange());
  }
}

// The result tells whether a matching building was found, which lets SearchSecondFlaggedBuildings
// fall back. The predicate runs before the distance test, so a building that fails it neither
// changes best nor gets the engaged mark.
template <class Flagged>
bool UnitSensor::SearchFlaggedBuildings(Flagged flagged) {
  Fixed best = kNoCandidate;
  std::shared_ptr<WorldRegistration> last;
  BattleWorld::RegistrationList& buildings = BattleWorld::Instance().GetCategory1Records();
  for (size_t i = 0; i < buildings.size(); ++i) {
    CombatEntity* e = buildings[i]->Entity();
    if (!BattleEntity::Present(e)) continue;
    const auto* structure = dynamic_cast<const MapStructure*>(e);
    if (structure == nullptr || !flagged(*structure)) continue;
    const Fixed d2 = SquaredDistanceTo(e);
    const Fixed w = buildings[i]->engaged ? EngagedWeight(d2) : d2;
    if (!(w < best)) continue;
    last = buildings[i];
    TakeWithRadius(e, d2);
    best = w;
  }
  if (!last) return false;
  last->engaged = true;
  BattleWorld::Instance().AddEngaged(last);
  return true;
}

// The result is not needed here: with no match sighted_ stays empty, and SearchByKind turns to
// SearchDefault.
void UnitSensor::SearchWallFlaggedBuildings() {
  if (targetLayers == 1) return;
  SearchFlaggedBuildings([](const MapStructure& s) { return s.IsWall(); });
}

void UnitSensor::SearchSecondFlaggedBuildings() {
  if (targetLayers == 1) return;
  if (!SearchFlaggedBuildings([](const MapStructure& s) { return s.HasSecondFlag(); })) SearchWallFlaggedBuildings();
}

// Unlike the building searches, this one requires the targetable flag and ends at the first
// trigger in reach that is nearer than those before it.
void UnitSensor::SearchTriggers() {
  if (targetLayers == 1) return;
  Fixed best = kNoCandidate;
  BattleWorld::SensorList& triggers = BattleWorld::Instance().GetCategory7Sensors();
  for (size_t i = 0; i < triggers.size(); ++i) {
    CombatEntity* e = triggers[i]->Entity();
    if (e == nullptr || !e->IsTargetable()) continue;
    const Fixed d2 = SquaredDistanceTo(e);
    if (!(d2 < best) || !BattleEntity::Present(e)) continue;
    TakeWithRadius(e, d2);
    if (BattleEntity::Present(target_.Get())) return;
    best = d2;
  }
}

void UnitSensor::SearchCommanders() {
  Fixed best = kNoCandidate;
  std::shared_ptr<WorldRegistration> last;
  BattleWorld::SensorList& units = BattleWorld::Instance().GetSide2Sensors();
  for (size_t i = 0; i < units.size(); ++i) {
    // The type of the registered sensor tells a commander, not the type of the entity.
    if (dynamic_cast<const CommanderSensor*>(units[i].get()) == nullptr) continue;
    CombatEntity* e = units[i]->Entity();
    if (e == nullptr) continue;
    const Fixed d2 = SquaredDistanceTo(e);
    if (!(d2 < best) || !BattleEntity::Present(e)) continue;
    sighted_ = e;
    last = units[i];
    best = d2;
    if (d2 < rangeSquared_) {
      target_ = e;
      break;
    }
  }
  if (last) {
    last->engaged = true;
    BattleWorld::Instance().AddEngaged(last);
  }
}

// ---- the commanders' sensor ----

bool CommanderSensor::SetTarget(CombatEntity* entity) {
  // A null or dead entity leaves the current choice as it is, and the result is still true. Unlike
  // UnitSensor::SetTarget, a living one becomes the target without a range test.
  if (entity == nullptr || !entity->alive()) return true;
  sighted_ = entity;
  target_ = entity;
  pendingTarget_.Reset();
  previousTarget_.Reset();
  DeriveRadius(entity);
  return true;
}

// Candidates must be in reach before they are even sighted, except at the melee stop below. The
// first two walks run to the end of their list instead of stopping at the first entity in range,
// so the nearest one wins.
void CommanderSensor::Search() {
  UnitSensor::Reset();
  const CombatEntity* owner = Owner();
  if (owner == nullptr) return;
  const FixedVector o = owner->position;
  // The box encloses the circle of the same radius, so it refuses far entities with two
  // comparisons and loses none that the circle would accept.
  auto boxed = [&](const CombatEntity* e, Fixed limit) {
    const Fixed dx = Fixed::Abs(e->position.x - o.x);
    const Fixed dy = Fixed::Abs(e->position.y - o.y);
    return !(dx > limit) && !(dy > limit);
  };
  auto found = [this] { return BattleEntity::Present(target_.Get()); };
  // Passes 1 and 2: the nearest targetable candidate inside the range.
  Fixed bestD = rangeSquared_;
  auto nearest = [&](BattleWorld::SensorList* list) {
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (e == nullptr || !e->IsTargetable() || !boxed(e, range_)) continue;
      const Fixed d2 = SquaredDistanceTo(e);
      if (!(d2 < bestD) || !BattleEntity::Present(e)) continue;
      sighted_ = e;
      target_ = e;
      bestD = d2;
    }
  };
  nearest(FirstList());
  if (!found()) nearest(SecondList());
  // Passes 3 to 5: what the commander reaches with its edge.
  Fixed h = Fixed::Zero;
  // Starts afresh rather than from bestD, because an entity beyond the plain range may still be
  // reached at its edge.
  Fixed best = kNoCandidate;
  bool ended = false;
  auto reached = [&](auto& list, bool weighted, bool meleeStop) {
    for (size_t i = 0; i < list.size() && !ended; ++i) {
      CombatEntity* e = list[i]->Entity();
      if (e == nullptr) continue;
      if (!fixedRadius_) h = Fixed::FromFloat(static_cast<float>(e->GetFootprintWidth()) * 0.5f);
      const Fixed reach = h + range_;
      const Fixed d2 = SquaredDistanceTo(e);
      const Fixed w = weighted ? EngagedWeight(d2) : d2;
      const bool takes = boxed(e, reach) && w < best && d2 < Fixed::Multiply(reach, reach) && BattleEntity::Present(e);
      // A melee commander stops at the first engaged commander it meets.
      if (meleeStop && range_ == Fixed::FromRaw(Fixed::kOneRaw) &&
          dynamic_cast<const CommanderSensor*>(list[i].get()) != nullptr) {
        // This commander replaces what earlier entries gave, even when it is out of reach and
        // becomes only the sighted entity. Setting ended then keeps the later passes from
        // overriding it.
        sighted_ = e;
        target_.Reset();
        if (takes) {
          target_ = e;
          targetRadius_ = h;
        }
        ended = true;
        return;
      }
      if (!takes) continue;
      sighted_ = e;
      target_ = e;
      targetRadius_ = h;
      best = w;
    }
  };
  BattleWorld& world = BattleWorld::Instance();
  if (!found()) reached(world.GetEngaged(), true, true);
  if (!found() && !ended) reached(world.GetCategory2Sensors(), false, false);
  if (!found() && !ended && targetLayers != 1) reached(world.GetCategory1Records(), false, false);
  SetStateFromResult();
  if (itemSearch_) SearchItems();
}

// ---- recorded targets ----

bool UnitSensor::TakeRecordedTargets(const std::vector<int32_t>* ids, int32_t index) {
  // A null list or an index outside it reports false with the sensor already reset. True means
  // only that an entry was read, not that an entity was found.
  Reset();
  if (ids == nullptr || index < 0 || static_cast<size_t>(index) >= ids->size()) return false;
  const auto at = [&](int64_t i) { return (*ids)[static_cast<size_t>(i)]; };
  const int64_t n = static_cast<int64_t>(ids->size());
  const int32_t v = at(index);
  if (v == kPairMarker) {
    // The first id after the marker gives the sighted entity, the second the previous target. Read
    // at index 0, {kPairMarker, 12, -5} looks up 12 by id and searches the side lists for 5.
    if (index + 1 < n) TakeRecordedTarget(at(index + 1), true);
    if (index + 2 < n) TakeRecordedTarget(at(index + 2), false);
    // A pair counts only with its second half: if that id is missing or its entity is not present,
    // the first entity is dropped too.
    if (!BattleEntity::Present(previousTarget_.Get())) {
      targetRadius_ = Fixed::Zero;
      sighted_.Reset();
      target_.Reset();
    }
  } else {
    TakeRecordedTarget(v, true);
  }
  SetStateFromResult();
  return true;
}

void UnitSensor::TakeRecordedTarget(int32_t id, bool primary) {
  if (id < 0) {
    // Widened before the negation, because the lowest int32_t has no positive 32-bit counterpart.
    const int64_t wanted = -int64_t{id};
    auto walk = [&](BattleWorld::SensorList* list) {
      if (list == nullptr) return;
      for (size_t i = 0; i < list->size(); ++i) {
        CombatEntity* e = (*list)[i]->Entity();
        if (!BattleEntity::Present(e) || e->GetId() != wanted) continue;
        if (primary) {
          sighted_ = e;
          if (WithinRangeOf(e)) target_ = e;
        } else {
          previousTarget_ = e;
        }
        return;
      }
    };
    BattleWorld::SensorList* first = FirstList();
    walk(first);
    if (!(BattleEntity::Present(sighted_.Get()) && (first == nullptr || first->empty()))) walk(SecondList());
    return;
  }
  CombatEntity* e = BattleWorld::Instance().EntityById(id);
  // An id whose entity is not present changes nothing, so the sensor keeps what Reset or the other
  // half of a pair left.
  if (!BattleEntity::Present(e)) return;
  if (!primary) {
    previousTarget_ = e;
    return;
  }
  sighted_ = e;
  DeriveRadius(e);
  if (InCircle(e, range_ + targetRadius_)) target_ = e;
}

}  // namespace game
