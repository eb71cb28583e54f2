#include "game/battle/core/SelectionSensor.h"

#include <algorithm>
#include <cmath>

#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetGrid.h"
#include "game/battle/units/ArmedStructure.h"

namespace game {

SelectionSensor::SelectionSensor(CombatEntity* owner, int32_t targetLayers_, SensorKind kind_, Fixed range,
                                 Fixed outerRange)
    : TargetSensor(owner, range) {
  targetLayers = targetLayers_;
  kind = kind_;
  boxHalfSize_ = outerRange >= range ? outerRange : range;
  const auto* structure = dynamic_cast<const ArmedStructure*>(owner);
  const Fixed m = structure != nullptr ? structure->GetMinimumRange() : Fixed::Zero;
  minRangeSquared_ = m > Fixed::Zero ? Fixed::Multiply(m, m) : m;
}

bool SelectionSensor::RingTest(const CombatEntity* e) const {
  const Fixed d = SquaredDistanceTo(e);
  return d <= rangeSquared_ && !(d < minRangeSquared_);
}

namespace {
template <class List>
void AppendAll(const List& list, std::vector<WorldRegistration*>& out) {
  const size_t at = out.size();
  out.resize(at + list.size());
  for (size_t i = 0; i < list.size(); ++i) out[at + i] = list[i].get();
}
}  // namespace

namespace {
constexpr size_t kGridFromEntries = TargetGrid::kWholeListBelow;

// The entries of the list that may pass a test within `half` of the owner
// (all of them without a grid), in the list's order.
template <class List>
void AppendNear(const List& list, const CombatEntity* owner, Fixed half, std::vector<WorldRegistration*>& out) {
  const TargetGrid* grid = list.grid();
  if (grid == nullptr || owner == nullptr || half < Fixed::Zero || list.size() < kGridFromEntries) {
    AppendAll(list, out);
    return;
  }
  const FixedVector o = owner->position;
  grid->Query(o.x - half, o.x + half, o.y - half, o.y + half, out);
}

// Whether AppendNear with the same owner and a half size whose box is the
// span would append anything.
template <class List>
bool AnyNear(const List& list, bool gridded, const TargetGrid::Span& span) {
  const TargetGrid* grid = list.grid();
  if (!gridded || grid == nullptr || list.size() < kGridFromEntries) return list.size() != 0;
  return grid->AnyIn(span);
}

// Calls visit with each list a pass of the sensor's search reads, in order
// (pass 1, else pass 2).
template <class Visit>
void ForEachList(BattleWorld& world, const SelectionSensor& sensor, bool firstPass, Visit&& visit) {
  const int32_t layers = sensor.targetLayers;
  if (firstPass) {
    if (sensor.seeker) {
      visit(layers == 1 || layers == 3 ? world.GetSide3Targets() : world.GetSide2Targets());
    } else {
      visit(world.GetSide2Sensors());
      visit(world.GetCategory2Sensors());
      visit(world.GetSide3Sensors());
    }
  } else if (sensor.seeker) {
    if (layers == 2) visit(world.GetSide3Targets());
    if (layers == 3) visit(world.GetSide2Targets());
  } else {
    visit(world.GetCategory1Records());
    visit(world.GetFirstInRangeSensors());
  }
}
}  // namespace

Fixed SelectionSensor::SearchReach() const {
  // The ring test passes only where Multiply(dx, dx) <= the squared range;
  // the product is at least dx * dx / kOneRaw - 1, so |dx| * |dx| stays at
  // most (squared range + 1) * kOneRaw. Past a sane map size: no bound.
  const int64_t squared = std::max<int64_t>(rangeSquared_.Raw(), 0);
  if (squared > (int64_t{1} << 40)) return kNoReach;
  // Every search of every tick asks; the range seldom changes.
  if (squared != ringForSquared_) {
    const int64_t limit = (squared + 1) * Fixed::kOneRaw;
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(limit)));
    while (root * root > limit) --root;
    while ((root + 1) * (root + 1) <= limit) ++root;
    ring_ = Fixed::FromRaw(root);
    ringForSquared_ = squared;
  }
  const Fixed ring = ring_;
  if (boxHalfSize_.Raw() < 0 || boxHalfSize_.Raw() > (int64_t{1} << 40)) return kNoReach;
  return boxHalfSize_ >= ring ? boxHalfSize_ : ring;
}

void SelectionSensor::GatherFirst(BattleWorld& world, std::vector<WorldRegistration*>& out) const {
  out.clear();
  const CombatEntity* owner = Owner();
  const Fixed reach = SearchReach();
  ForEachList(world, *this, true, [&](const auto& list) { AppendNear(list, owner, reach, out); });
}

void SelectionSensor::GatherSecond(BattleWorld& world, std::vector<WorldRegistration*>& out) const {
  out.clear();
  const CombatEntity* owner = Owner();
  const Fixed reach = SearchReach();
  ForEachList(world, *this, false, [&](const auto& list) { AppendNear(list, owner, reach, out); });
}

bool SelectionSensor::AnyInReach(BattleWorld& world) const {
  const CombatEntity* owner = Owner();
  const Fixed half = SearchReach();
  // AppendNear's own conditions for asking a list's grid.
  const bool gridded = owner != nullptr && !(half < Fixed::Zero);
  if (gridded) {
    const FixedVector o = owner->position;
    if (o.x != spanFor_.x || o.y != spanFor_.y || half != spanHalf_) {
      span_ = TargetGrid::SpanOf(o.x - half, o.x + half, o.y - half, o.y + half);
      spanFor_ = o;
      spanHalf_ = half;
    }
  }
  const TargetGrid::Span& span = span_;
  bool any = false;
  const auto near = [&](const auto& list) { any = any || AnyNear(list, gridded, span); };
  ForEachList(world, *this, true, near);
  ForEachList(world, *this, false, near);
  return any;
}

void SelectionSensor::Search() {
  // Searches run every tick for every structure: the candidate lists reuse
  // their storage (one pair per thread, for battles side by side).
  thread_local std::vector<WorldRegistration*> first;
  thread_local std::vector<WorldRegistration*> second;
  Choice choice;
  BattleWorld& world = BattleWorld::Instance();
  // With no candidate at all every kind chooses nothing; most searches of
  // a quiet battle end there, so that is asked before anything is gathered.
  const bool any = AnyInReach(world);
  // Nothing near, judged by the grids' cells: the owner may rest until an
  // entry comes into them (ReachWatch).
  quiet_ = !any && Owner() != nullptr && !(SearchReach() < Fixed::Zero);
  if (any) {
    GatherFirst(world, first);
    GatherSecond(world, second);
    switch (kind) {
      case SensorKind::HighestHealth:
        choice = SearchHighestHealth(first, second);
        break;
      case SensorKind::LowestHealth:
        choice = SearchLowestHealth(first, second);
        break;
      case SensorKind::NearestInBox:
        choice = SearchNearestInBox(first, second);
        break;
      default:
        choice = SearchFirstFound(first, second);
        break;
    }
  }
  // Most searches choose what they chose the tick before: the kept handles
  // are set only when the choice changed (each set counts a shared count).
  Keep(sighted_, choice.sighted);
  Keep(target_, choice.target);
  SetStateFromResult();
}

void SelectionSensor::Keep(engine::Ref<CombatEntity>& held, CombatEntity* chosen) {
  if (chosen == nullptr) {
    // Most searches of a quiet battle find nothing, and held nothing before.
    if (held.Get() != nullptr) held.Reset();
  } else if (held.Get() != chosen) {
    held = chosen;
  }
}

namespace {
// What a handle to the entity would hold: nothing once its object is gone.
CombatEntity* Held(CombatEntity* e) { return e->alive() ? e : nullptr; }

// The candidate's entity when it may be chosen at all (targetable).
CombatEntity* Candidate(WorldRegistration* r) {
  CombatEntity* e = r->Entity();
  return e != nullptr && e->IsTargetable() ? e : nullptr;
}
}  // namespace

SelectionSensor::Choice SelectionSensor::SearchHighestHealth(const std::vector<WorldRegistration*>& first,
                                          const std::vector<WorldRegistration*>& second) {
  Choice c;
  Fixed best;
  for (WorldRegistration* r : first) {
    CombatEntity* e = Candidate(r);
    if (e == nullptr) continue;
    const Fixed h = e->GetHealth();
    if (!(h > best)) continue;
    if (!BoxTest(e) || !BattleEntity::Present(e)) continue;
    c.sighted = Held(e);
    if (RingTest(e)) {
      c.target = Held(e);
      best = h;
    }
  }
  if (BattleEntity::Present(c.target)) return c;
  best = Fixed::Zero;
  for (WorldRegistration* r : second) {
    CombatEntity* e = Candidate(r);
    if (e == nullptr) continue;
    const Fixed h = e->GetHealth();
    if (h > best && RingTest(e) && BattleEntity::Present(e)) {
      c.sighted = Held(e);
      c.target = Held(e);
      best = h;
    }
  }
  return c;
}

SelectionSensor::Choice SelectionSensor::SearchLowestHealth(const std::vector<WorldRegistration*>& first,
                                         const std::vector<WorldRegistration*>& second) {
  Choice c;
  Fixed best = kNoCandidate;
  for (WorldRegistration* r : first) {
    CombatEntity* e = Candidate(r);
    if (e == nullptr) continue;
    const Fixed h = e->GetHealth();
    if (!(h < best)) continue;
    if (!BoxTest(e) || !BattleEntity::Present(e)) continue;
    c.sighted = Held(e);
    if (RingTest(e)) {
      c.target = Held(e);
      best = h;
    }
  }
  if (BattleEntity::Present(c.target)) return c;
  best = kNoCandidate;
  for (WorldRegistration* r : second) {
    CombatEntity* e = Candidate(r);
    if (e == nullptr) continue;
    const Fixed h = e->GetHealth();
    if (h < best && RingTest(e) && BattleEntity::Present(e)) {
      c.sighted = Held(e);
      c.target = Held(e);
      best = h;
    }
  }
  return c;
}

SelectionSensor::Choice SelectionSensor::SearchNearestInBox(const std::vector<WorldRegistration*>& first,
                                         const std::vector<WorldRegistration*>& second) {
  Choice c;
  Fixed best = Fixed::Multiply(boxHalfSize_, boxHalfSize_);
  for (WorldRegistration* r : first) {
    CombatEntity* e = Candidate(r);
    if (e == nullptr || !BoxTest(e)) continue;
    const Fixed d = SquaredDistanceTo(e);
    if (!(d < best)) continue;
    if (!BattleEntity::Present(e) || !RingTest(e)) continue;
    c.sighted = Held(e);
    c.target = Held(e);
    best = d;
  }
  if (BattleEntity::Present(c.target)) return c;
  // No comparison here: the last qualifying candidate stays.
  for (WorldRegistration* r : second) {
    CombatEntity* e = Candidate(r);
    if (e != nullptr && BoxTest(e) && RingTest(e) && BattleEntity::Present(e)) {
      c.sighted = Held(e);
      c.target = Held(e);
    }
  }
  return c;
}

SelectionSensor::Choice SelectionSensor::SearchFirstFound(const std::vector<WorldRegistration*>& first,
                                       const std::vector<WorldRegistration*>& second) {
  Choice c;
  for (WorldRegistration* r : first) {
    CombatEntity* e = Candidate(r);
    if (e == nullptr || !BoxTest(e) || !BattleEntity::Present(e)) continue;
    if (!BattleEntity::Present(c.sighted)) c.sighted = Held(e);
    if (RingTest(e)) {
      c.sighted = Held(e);
      c.target = Held(e);
      break;
    }
  }
  if (BattleEntity::Present(c.target)) return c;
  for (WorldRegistration* r : second) {
    CombatEntity* e = Candidate(r);
    if (e != nullptr && RingTest(e) && BattleEntity::Present(e)) {
      c.sighted = Held(e);
      c.target = Held(e);
      return c;
    }
  }
  return c;
}

bool SelectionSensor::Validate(engine::Ref<CombatEntity>& held) {
  CombatEntity* e = held.Get();
  if (BattleEntity::Present(e) && e->IsTargetable() && e->GetState() != CombatEntity::kStateDead) return true;
  sighted_.Reset();
  target_.Reset();
  return false;
}

bool SelectionSensor::ValidateSighted() { return Validate(sighted_); }
bool SelectionSensor::ValidateTarget() { return Validate(target_); }

bool SelectionSensor::SightedInRange() {
  CombatEntity* s = sighted_.Get();
  if (BattleEntity::Present(s) && RingTest(s)) {
    target_ = s;
    return true;
  }
  return false;
}

bool SelectionSensor::TargetInRange() {
  CombatEntity* t = target_.Get();
  if (BattleEntity::Present(t) && RingTest(t)) return true;
  target_.Reset();
  return false;
}

bool SelectionSensor::TryTake(CombatEntity* entity) {
  if (!BattleEntity::Present(entity) || !entity->IsTargetable() || entity->GetState() == CombatEntity::kStateDead) {
    return false;
  }
  const int32_t layer = MovementLayerOf(entity);
  if (targetLayers == 0 && layer == 1) return false;
  if (targetLayers == 1 && layer == 0) return false;
  if (!RingTest(entity)) return false;
  sighted_ = entity;
  target_ = entity;
  return true;
}

// ---- repair ----

RepairSensor::RepairSensor(CombatEntity* owner, Fixed range) : SelectionSensor(owner, 0, SensorKind::Healer, range, range) {}

void RepairSensor::Search() {
  Reset();
  BattleWorld& world = BattleWorld::Instance();
  // Every tick for every repair station: the storage is reused (one per
  // thread, for battles side by side).
  thread_local std::vector<WorldRegistration*> candidates;
  candidates.clear();
  AppendAll(world.GetCategory1Records(), candidates);
  AppendAll(world.GetCategory2Sensors(), candidates);
  Fixed best = kNoCandidate;
  for (WorldRegistration* r : candidates) {
    if (r == this) continue;
    CombatEntity* e = r->Entity();
    if (!BattleEntity::Present(e) || e->GetState() == CombatEntity::kStateDead) continue;
    if (e->GetCategory() == kCategoryArmedStructure) {
      const auto* structure = e->AsArmedStructure();
      if (structure != nullptr && structure->repairExempt) continue;
    }
    const Fixed health = e->GetHealth();
    if (!(health < e->GetMaxHealth())) continue;
    if (world.IsClaimed(e)) continue;
    candidateRadius_ = Fixed::FromFloat(static_cast<float>(e->GetFootprintWidth()) * 0.5f);
    const Fixed reach = range_ + candidateRadius_;
    if (!(SquaredDistanceTo(e) < Fixed::Multiply(reach, reach))) continue;
    if (!(health < best)) continue;
    target_ = e;
    best = health;
  }
}

bool RepairSensor::ValidateTarget() {
  CombatEntity* t = target_.Get();
  if (BattleEntity::Present(t) && t->GetState() != CombatEntity::kStateDead && t->GetHealth() < t->GetMaxHealth()) {
    return true;
  }
  Reset();
  return false;
}

}  // namespace game
