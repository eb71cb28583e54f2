/*
 * Begin hides the caster and registers for reveals, Step runs two clocks, and OnDestroy undoes the
 * changes, so an end by time and an end by the caster's fall share one restoration path. The
 * remaining time counts down to the end while fadeTimer climbs to fadeDelay and triggers the
 * see-through look; a reveal restarts the fade clock but not the duration. parked_ and messageBus
 * record what this ability really took, and the undo steps consult them. The model's look and its
 * messages go through modelView, which Begin must fill before it calls Hide.
 */
#include "game/battle/abilities/VanishAbility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MaterialSwap.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {

// Looks at direct children only, and takes two names so that an effect placed under either
// variant's name is found.
bool HasChildNamed(const engine::GameObject& object, const std::string& a, const std::string& b) {
  engine::Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const std::string& name = t->GetChild(i)->gameObject()->name();
    if (name == a || name == b) return true;
  }
  return false;
}

}  // namespace

CommanderUnit* VanishAbility::Commander() const {
  auto* c = dynamic_cast<CommanderUnit*>(caster.Get());
  return BattleEntity::Present(c) ? c : nullptr;
}

void VanishAbility::ChooseEffectNames() {
  const int32_t id = CasterCommanderId();
  // Commander 8 in its default variant falls to the second branch, which sets the plain names
  // again if the alternative ones were chosen before. Other commanders keep the names they have.
  if (id == kAltCommander && CasterInOtherVariant(kAltCommander)) {
    stealthEffectName = kAltStealthEffectName;
    revealEffectName = kAltRevealEffectName;
  } else if (id == kAltCommander || id == kPlainCommander) {
    stealthEffectName = kStealthEffectName;
    revealEffectName = kRevealEffectName;
  }
}

void VanishAbility::RefreshNames() { ChooseEffectNames(); }

void VanishAbility::LoadLevel() {
  // Without a level row the member's default of 10 s stands.
  if (const CombatDataLevel* row = LevelRow()) remaining = row->Duration;
}

void VanishAbility::Begin() {
  BattleAbility::Begin();
  if (CombatEntity* c = caster.Get(); BattleEntity::Present(c) && c->GetModel() != nullptr) {
    modelView = c->GetModel()->GetComponent<MaterialSwap>();
    if (MaterialSwap* view = modelView.Get()) view->Apply(MaterialSwap::kNormal);
  }
  LoadLevel();
  Hide();
  StartCoroutine(PlaySoundAfter(kSoundName, kSoundDelay));
  ListenForReveal();
}

void VanishAbility::Hide() {
  // The messages are sent through the look switch, so a model without a MaterialSwap hears neither
  // this one nor its counterpart in Unhide.
  if (MaterialSwap* view = modelView.Get()) {
    view->gameObject()->SendMessage(kHideMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
  CommanderUnit* c = Commander();
  if (c == nullptr) return;
  CombatEntity* ordered = c->GetOrderedTarget();
  if (BattleEntity::Present(ordered) && ordered->GetState() != CombatEntity::kStateDead) orderedTarget = ordered;
  // The order is renewed before the state changes to hidden. A dead target was never stored above,
  // so it gets no new order.
  if (CombatEntity* target = orderedTarget.Get(); BattleEntity::Present(target)) c->OrderAttack(target, true);
  c->ChangeState(kStateHidden);
  // An air commander stops here: enemy sensors keep aiming at it and its registration stays
  // listed.
  if (c->movementLayer != 0) return;
  DropSensorsTargeting();
  ParkRegistration();
}

void VanishAbility::DropSensorsTargeting() {
  // Hide has already found the commander present. A null here would match every seeker that has no
  // target.
  CombatEntity* c = caster.Get();
  BattleWorld& world = BattleWorld::Instance();
  for (BattleWorld::SensorList* list :
       {&world.GetCategory2Sensors(), &world.GetSide2Sensors(), &world.GetSide3Sensors()}) {
    for (size_t i = 0; i < list->size(); ++i) {
      TargetSensor* sensor = (*list)[i].get();
      if (sensor != nullptr && sensor->seeker && sensor->GetTarget() == c) sensor->Reset();
    }
  }
  // Then the battle set-up's own (a garrison's units'), which the client keeps.
  for (const std::shared_ptr<TargetSensor>& sensor : BattleHost::Current().SetupSensors()) {
    if (sensor != nullptr && sensor->seeker && sensor->GetTarget() == c) sensor->Reset();
  }
}

void VanishAbility::ParkRegistration() {
  CommanderUnit* c = Commander();
  if (c == nullptr || !c->GetPrimarySensor()) return;
  BattleWorld& world = BattleWorld::Instance();
  const TargetSensor* sensor = c->GetPrimarySensor().get();
  // Set only if this call removed the entry. If another vanish has already parked the same
  // commander, nothing is found, parked_ stays false and this ability's Unhide leaves the lists
  // alone.
  if (RemoveFirst(world.GetSide2Targets(), sensor)) parked_ = true;
  if (parked_ && !ListHolds(world.GetWithdrawnTargets(), sensor)) {
    world.GetWithdrawnTargets().push_back(c->GetPrimarySensor());
  }
}

void VanishAbility::Unhide() {
  if (MaterialSwap* view = modelView.Get()) {
    view->gameObject()->SendMessage(kUnhideMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
  CommanderUnit* c = Commander();
  // Only a registration this ability took out goes back: an air commander's
  // never left, and a fallen one left the world anyway.
  if (!parked_ || c == nullptr || c->GetHealth() <= Fixed::Zero || !c->GetPrimarySensor()) return;
  // Cleared before the lists change, so a second call would return early. The ListHolds check
  // below keeps the registration from being listed twice.
  parked_ = false;
  BattleWorld& world = BattleWorld::Instance();
  const TargetSensor* sensor = c->GetPrimarySensor().get();
  if (!ListHolds(world.GetSide2Targets(), sensor)) world.GetSide2Targets().push_back(c->GetPrimarySensor());
  RemoveFirst(world.GetWithdrawnTargets(), sensor);
}

void VanishAbility::Fade() {
  faded = true;
  if (MaterialSwap* view = modelView.Get()) view->Apply(MaterialSwap::kSeeThrough);
  ShowStealthEffect();
}

void VanishAbility::ShowStealthEffect() {
  ChooseEffectNames();
  CombatEntity* c = caster.Get();
  if (!BattleEntity::Present(c) || c->GetModel() == nullptr) return;
  // One stealth effect at a time, whatever the reveals in between.
  if (HasChildNamed(*c->GetModel(), kStealthEffectName, kAltStealthEffectName)) return;
  if (engine::GameObject* effect = PlaceEffect(stealthEffectName, GroundPosition(c->GetPosition()), c->GetModel())) {
    stealthEffect = effect;
  }
}

void VanishAbility::ShowRevealEffect() {
  ChooseEffectNames();
  CombatEntity* c = caster.Get();
  const bool live = BattleEntity::Present(c);
  engine::GameObject* model = live ? c->GetModel() : nullptr;
  // Unlike the stealth effect, this one is placed anew on each reveal, and the reference keeps
  // just the latest. Without a live caster it is placed at the zero vector's ground point with no
  // parent and is not remembered.
  engine::GameObject* effect =
      PlaceEffect(revealEffectName, GroundPosition(live ? c->GetPosition() : FixedVector{}), model);
  if (effect != nullptr && model != nullptr) revealEffect = effect;
}

void VanishAbility::ResetVisual(bool removal) {
  faded = false;
  if (MaterialSwap* view = modelView.Get()) view->Apply(MaterialSwap::kNormal);
  fadeTimer = Fixed::Zero;
  // From the first reset on, the fade takes 0.3 s instead of the initial 1 s. At 64 steps a
  // second, 19 steps make 0.297 s and 20 make 0.3125 s, so the look turns on the 20th.
  fadeDelay = Fixed::FromFloat(0.3f);
  // A reveal stops here and leaves the stealth effect on the model, where ShowStealthEffect finds
  // it at the next fade.
  if (!removal) return;
  ChooseEffectNames();
  if (engine::GameObject* effect = stealthEffect.Get()) engine::Object::DestroyImmediate(effect);
  stealthEffect.Reset();
}

void VanishAbility::ListenForReveal() {
  messageBus = &NotifierRegistry::Instance();
  messageBus->Register(kChannelKey, this);
}

void VanishAbility::HandOverKey() {
  NotifierRegistry& bus = NotifierRegistry::Instance();
  // A later vanish that took the key over keeps it.
  if (!bus.IsRegistered(kChannelKey, this)) return;
  bus.Unregister(kChannelKey, this);
  // The key goes back to the latest vanish still running, so a reveal
  // still reaches a hidden commander.
  const auto& active = AbilityRegistry::Instance().GetActive();
  // Searched from the back because new abilities are appended. A set messageBus marks a vanish
  // that has begun listening and is not being destroyed.
  for (size_t i = active.size(); i-- > 0;) {
    auto* other = dynamic_cast<VanishAbility*>(active[i].Get());
    if (other != nullptr && other != this && other->messageBus != nullptr) {
      bus.Register(kChannelKey, other);
      return;
    }
  }
}

void VanishAbility::OnNotify(const std::string& message) {
  if (message != kRevealMessage) return;
  ShowRevealEffect();
  // The registration stays parked, so a reveal changes the look but not what the enemies search.
  // One at 0.5 s, before the first fade, brings that fade forward from 1.0 s to 0.8 s.
  ResetVisual(false);
}

void VanishAbility::Step() {
  if (CasterLost() || CasterDown()) {
    orderedTarget.Reset();
    AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
    return;
  }
  const Fixed dt = BattleClock::GetDeltaTime();
  remaining = remaining - dt;
  if (fadeTimer < fadeDelay) fadeTimer = fadeTimer + dt;
  // Strictly below zero: a 2 s vanish stands at exactly 0 after 128 steps and ends on the 129th.
  // The return also keeps a fade from starting in the ending step.
  if (remaining < Fixed::Zero) {
    orderedTarget.Reset();
    AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (fadeTimer >= fadeDelay && !faded) Fade();
}

void VanishAbility::OnDestroy() {
  // Unhide and ResetVisual both need modelView, so it is released after them, and the base class's
  // clean-up comes last.
  Unhide();
  ResetVisual(true);
  modelView.Reset();
  if (messageBus != nullptr) {
    messageBus = nullptr;
    HandOverKey();
  }
  BattleAbility::OnDestroy();
}

}  // namespace game
