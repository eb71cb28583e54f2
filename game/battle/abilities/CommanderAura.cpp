/*
 * Hands a commander's buff to units around it and takes it back, with the linked entity on each
 * unit as the memory of who holds it. Setup finds the host, picks one of two descriptions and
 * builds the buff from it. Tick then turns the battle phase, the host's side and the kind into a
 * rule, which decides the lists to walk and the kinds to give or remove. Visit settles one
 * registration at a time, measuring from the host position Tick has just stored. Setup must
 * therefore come before Tick, which does nothing without a slot entry.
 */
#include "game/battle/abilities/CommanderAura.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/UnitRing.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CommanderVariantRow.h"

namespace game {

namespace {

bool IsOpposingKind(int32_t kind) {
  return kind == CommanderAura::kOpposingKindA || kind == CommanderAura::kOpposingKindB;
}

// The kinds a rule hands out. B excludes kind 15 alone, but ChooseRule picks B just for kinds
// other than 15 and 18, so kind 18 does not come here with B from a tick.
bool Applies(CommanderAura::Rule rule, int32_t kind) {
  switch (rule) {
    case CommanderAura::Rule::A:
    case CommanderAura::Rule::C:
      return IsOpposingKind(kind);
    case CommanderAura::Rule::B:
      return kind != CommanderAura::kOpposingKindA;
    case CommanderAura::Rule::D:
      return !IsOpposingKind(kind);
    case CommanderAura::Rule::None:
      return false;
  }
  return false;
}

// The kinds a rule takes back. A and B remove whatever kind the entry has, while C and D remove
// the same kinds they give.
bool Removes(CommanderAura::Rule rule, int32_t kind) {
  switch (rule) {
    case CommanderAura::Rule::A:
    case CommanderAura::Rule::B:
      return true;
    case CommanderAura::Rule::C:
      return IsOpposingKind(kind);
    case CommanderAura::Rule::D:
      return !IsOpposingKind(kind);
    case CommanderAura::Rule::None:
      return false;
  }
  return false;
}

// Rules A and B reach the attacking side (its primary registrations), C and
// D the defending side (its secondary ones).
bool ReachesDefenders(CommanderAura::Rule rule) {
  return rule == CommanderAura::Rule::C || rule == CommanderAura::Rule::D;
}

// Looks at the unit's own sensor for the side the rule reaches, not at the registration being
// visited: a defender needs a seeking secondary sensor, an attacker a primary one that does not
// seek. A unit without that sensor fails.
bool PassesSensorTest(CommanderAura::Rule rule, const BattleUnit& t) {
  if (ReachesDefenders(rule)) {
    const TargetSensor* s = t.GetSecondarySensor().get();
    return s != nullptr && s->seeker;
  }
  const TargetSensor* s = t.GetPrimarySensor().get();
  return s != nullptr && !s->seeker;
}

}  // namespace

// A link left under this id would make Visit take the unit for one that already holds the buff and
// pass it over.
void CommanderAura::Bind(int32_t hostId) {
  BattleWorld& world = BattleWorld::Instance();
  for (BattleWorld::SensorList* list :
       {&world.GetSide2Targets(), &world.GetSide3Targets(), &world.GetSide2Sensors(), &world.GetSide3Sensors()}) {
    for (size_t i = 0; i < list->size(); ++i) {
      auto* unit = (*list)[i] ? dynamic_cast<BattleUnit*>((*list)[i]->Entity()) : nullptr;
      if (!BattleEntity::Present(unit)) continue;
      // A link whose commander object is gone yields an empty Ref and is left where it is.
      const engine::Ref<CombatEntity>* linked = unit->linkedEntities.find(hostId);
      if (linked != nullptr && *linked) unit->RemoveLinkedEntity(linked->Get());
    }
  }
}

// Gives 1 or 2 from the variant row, or 0 when the host, the variants or the row is missing. A
// commander without a variant gets the default one only during the unfinished tutorial, while the
// counter is not above 0: step 140 falls back to it, steps 20 and 150 do not.
int32_t CommanderAura::ResolveDescriptionIndex() const {
  CommanderUnit* h = host.Get();
  if (h == nullptr) return 0;
  GameDataRegistry& data = GameDataRegistry::Instance();
  int32_t variant = h->commanderVariant;
  if (variant == 0) {
    const BattleHost& battle = BattleHost::Current();
    const int32_t step = battle.TutorialStep();
    if (!battle.TutorialDone() && battle.BattleStatsValue(kShownCounter) <= 0 &&
        (step < kTutorialEarlyEnd || (step >= kTutorialLateFirst && step < kTutorialLateEnd))) {
      variant = data.GetCommanderDefaultVariant(h->commanderId);
    }
  }
  const auto variants = data.GetCommanderVariants(h->commanderId);
  if (!variants) return 0;
  const auto* row = variants->find(variant);
  if (row == nullptr || !*row) return 0;
  // The variant row's description selector (1 or 2).
  return (*row)->column8;
}

void CommanderAura::Setup(engine::GameObject* view, std::shared_ptr<const AuraSlotEntry> entry, Fixed bonus) {
  radiusBonus = bonus;
  host = gameObject()->GetComponent<CommanderUnit>();
  const int32_t n = CombatDataRegistry::Instance().GetLastEffectId();
  slotEntry = std::move(entry);
  // Reads the host, and Chosen below reads both the slot entry and this index, so the three must
  // be set in this order.
  descriptionIndex = ResolveDescriptionIndex();
  // Engaged even when no description is chosen: an empty list means nothing to give, while no list
  // at all is the state after Detach.
  entries.emplace();
  if (const AuraSlotEntry::Description* d = Chosen()) {
    entries->push_back(std::make_shared<AuraBuff>(n + 1, d->kind, d->buffData));
  }
  CommanderUnit* h = host.Get();
  // The buff is ready by now; a missing view costs just the ring.
  if (!slotEntry || view == nullptr || entries->empty() || h == nullptr) return;
  const BattleHost& battle = BattleHost::Current();
  const GameMode mode = battle.GameMode();
  const bool fightingMode = mode == GameMode::Attack || mode == GameMode::Replay || mode == GameMode::ClanWar;
  // Outside the battle phase and the three fighting modes, a commander that seeks or is a guest
  // gets no ring.
  if (!battle.InBattlePhase() && !fightingMode && (h->seeker || h->IsGuest())) return;
  ShowRing(EffectiveRadius(), view);
}

void CommanderAura::ShowRing(Fixed radius, engine::GameObject* view) {
  // The model view opens the ring its variant row names.
  CommanderUnit* h = host.Get();
  EntityModelView* modelView = view->GetComponent<EntityModelView>();
  if (radius <= Fixed::Zero || h == nullptr || modelView == nullptr) return;
  modelView->ShowRangeRing(true, radius, *h, h->commanderVariant);
  engine::GameObject* shown = modelView->GetRangeRing();
  UnitRing* shownRing = shown != nullptr ? shown->GetComponent<UnitRing>() : nullptr;
  // Kept so that OnDestroy can hide it; null when the view opened no ring.
  ring = shownRing;
}

// Index 1 is descriptions[0] and 2 is descriptions[1]. Any other index gives null, from which
// follow an empty buff list in Setup and a radius of 0.
const AuraSlotEntry::Description* CommanderAura::Chosen() const {
  if (!slotEntry || (descriptionIndex != 1 && descriptionIndex != 2)) return nullptr;
  return &slotEntry->descriptions[static_cast<size_t>(descriptionIndex - 1)];
}

// The bonus is a share of the radius, not a length: radius 4 with bonus 0.25 gives 4 + 1 = 5.
Fixed CommanderAura::EffectiveRadius() const {
  const AuraSlotEntry::Description* d = Chosen();
  if (d == nullptr) return Fixed::Zero;
  return d->radius + Fixed::Multiply(d->radius, radiusBonus);
}

// In the battle phase only a seeking host acts, with A for the opposing kinds and D for the
// others. Outside it a host that does not seek uses C or B, and a seeking one just A, for opposing
// kinds and when it is no guest. The guest flag counts in that last case alone.
CommanderAura::Rule CommanderAura::ChooseRule(int32_t kind) const {
  const CommanderUnit* h = host.Get();
  if (h == nullptr) return Rule::None;
  const bool opposing = IsOpposingKind(kind);
  if (BattleHost::Current().InBattlePhase()) {
    if (!h->seeker) return Rule::None;
    return opposing ? Rule::A : Rule::D;
  }
  if (!h->seeker) return opposing ? Rule::C : Rule::B;
  return opposing && !h->IsGuest() ? Rule::A : Rule::None;
}

void CommanderAura::Tick() {
  CommanderUnit* h = host.Get();
  if (!BattleEntity::Present(h) || !slotEntry) return;
  hostPosition = h->GetPosition();
  // An index other than 1 reads the second description. With index 0 a rule may still be chosen
  // here, but Setup left the list empty, so Visit gives nothing.
  const int32_t kind = slotEntry->descriptions[descriptionIndex == 1 ? 0 : 1].kind;
  const Rule rule = ChooseRule(kind);
  if (rule == Rule::None) return;

  Fixed r = EffectiveRadius();
  bool extraHolds = true;
  // The radius shrinks to 0 instead of ending the tick, so units standing off the host's exact
  // point are still visited and lose a buff they hold.
  if (rule == Rule::C && !BattleHost::Current().HasCommanderRecord(h->commanderId)) r = Fixed::Zero;
  if (rule == Rule::D) {
    engine::Transform* root = BattleHost::Current().Scene().worldRoot;
    // Rule D works only while the commander hangs directly under the world root. When it does not,
    // Visit treats each unit as out of reach and takes the buff back.
    extraHolds = root != nullptr && h->transform()->parent() == root;
  }
  const Fixed r2 = Fixed::Multiply(r, r);

  BattleWorld& world = BattleWorld::Instance();
  const bool defenders = ReachesDefenders(rule);
  for (BattleWorld::SensorList* list : {defenders ? &world.GetSide2Sensors() : &world.GetSide2Targets(),
                                        defenders ? &world.GetSide3Sensors() : &world.GetSide3Targets()}) {
    for (size_t i = 0; i < list->size(); ++i) Visit(rule, (*list)[i].get(), r, r2, extraHolds);
  }
}

// Gives the buff when the unit is in range, the host is not dead and the extra condition holds; if
// one of these fails, it goes on to the taking back below.
void CommanderAura::Visit(Rule rule, TargetSensor* registration, Fixed r, Fixed r2, bool extraHolds) {
  CommanderUnit* h = host.Get();
  auto* t = registration != nullptr ? dynamic_cast<BattleUnit*>(registration->Entity()) : nullptr;
  if (t == nullptr || h == nullptr) return;
  const FixedVector at = t->GetPosition();
  const bool inRange = FixedMath::Instance().WithinRange(hostPosition.x, hostPosition.y, at.x, at.y, r, r2);
  // Stands in for the list after Detach. Visits then hand out nothing, and a linked unit that
  // leaves the radius loses just its link.
  const std::vector<std::shared_ptr<AuraBuff>> none;
  const std::vector<std::shared_ptr<AuraBuff>>& list = entries ? *entries : none;

  if (inRange && h->GetState() != CombatEntity::kStateDead && extraHolds) {
    const TargetSensor* own = (ReachesDefenders(rule) ? h->GetSecondarySensor() : h->GetPrimarySensor()).get();
    // The commander is registered in the lists like other units and must not buff itself.
    if (registration == own) return;
    if (!BattleEntity::Present(t) || !PassesSensorTest(rule, *t)) return;
    if (t->HasLinkedEntity(h->GetId())) return;
    for (const std::shared_ptr<AuraBuff>& entry : list) {
      if (!Applies(rule, entry->GetKind())) continue;
      entry->SetApplied(true);
      // Units in reach share this one buff object, stored under its kind, the same key RemoveBuff
      // uses later.
      t->SetBuff(entry->GetKind(), entry);
    }
    // The link is set only if a buff was handed over, judged by the last entry; Setup adds one at
    // most. An unlinked unit is tried again on the next tick.
    if (!list.empty() && Applies(rule, list.back()->GetKind())) t->AddLinkedEntity(h);
    return;
  }
  if (!BattleEntity::Present(t) || !PassesSensorTest(rule, *t)) return;
  // RemoveBuff below is told only the kind, so this test keeps the pass from stripping units this
  // commander has not buffed.
  if (!t->HasLinkedEntity(h->GetId())) return;
  for (const std::shared_ptr<AuraBuff>& entry : list) {
    if (!Removes(rule, entry->GetKind())) continue;
    entry->SetApplied(false);
    t->RemoveBuff(entry->GetKind());
  }
  // Without this the unit would count as still holding the buff and get nothing when it comes back
  // into the radius.
  t->RemoveLinkedEntity(h);
}

void CommanderAura::OnDestroy() {
  if (UnitRing* r = ring.Get()) r->Hide();
  ring.Reset();
}

}  // namespace game
