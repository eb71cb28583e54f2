/*
 * Turns the caster's attacks into chains of delayed bolts. OnCasterAttack spends one chain, has
 * BuildChain pick the entities at once and queues a bolt for each, with a matching DrawBolt
 * coroutine. OnPhaseStep then counts the queue down in battle time and sends the damage, so the
 * drawing on engine time does not affect a hit. The inherited remaining time doubles as the clock
 * for the wait between chains, and it is cut to zero once the last chain has had time to land.
 */
#include "game/battle/abilities/ChainLightningAbility.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/CombatDataLevel.h"
#include "game/core/ObjectPool.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

const Fixed kChainWait = Fixed::FromFloat(0.8f);
const Fixed kBoltStep = Fixed::FromFloat(0.2f);
// Used on both clocks: endTimer counts it in battle time, and DrawBolt derives its last engine
// wait from it. It must stay above the longest bolt delay, 0.4 s for a chain of three, or the
// phase could end with bolts still queued.
const Fixed kEndWait = Fixed::FromFloat(0.7f);

}  // namespace

bool ChainLightningAbility::IsTall(const CombatEntity& entity) {
  return IsHeavy(entity.GetTroopType());
}

int32_t& ChainLightningAbility::Counter() {
  // The turned counter belongs to a caster whose turn flag is set; the units
  // keep no turn flag (their rotation step does not set one).
  return chainsLeftUnturned;
}

void ChainLightningAbility::Begin() {
  EmpoweredAttackAbility::Begin();
  if (CasterUnit() == nullptr) return;
  if (const CombatDataLevel* row = LevelRow()) radius = row->Radius;
}

void ChainLightningAbility::OnPhaseStep(Fixed dt) {
  // By index against the live size: a damage message may kill an entity
  // whose death does not touch this list, but keep the walk safe anyway.
  DamageMessage hit(power, std::string(), 1000, 2);
  for (size_t i = 0; i < bolts.size();) {
    bolts[i].delay = bolts[i].delay - dt;
    if (bolts[i].delay > Fixed::Zero) {
      ++i;
      continue;
    }
    // The target is copied out and the bolt removed before the message goes out, so nothing
    // reached from the message finds this bolt still queued. The index stays put, since the next
    // bolt has moved into it. A target that is gone by now takes its bolt with it.
    engine::Ref<CombatEntity> to = bolts[i].to;
    bolts.erase(bolts.begin() + static_cast<std::ptrdiff_t>(i));
    if (CombatEntity* target = to.Get()) {
      target->gameObject()->SendMessage(CombatEntity::kDamageMessage, hit,
                                        engine::SendMessageOptions::DontRequireReceiver);
    }
  }
  // The bolts come first, so in one long step the hits still land before the phase is ended. With
  // chains left, the timer only goes back to none pending.
  if (endTimer >= Fixed::Zero) {
    endTimer = endTimer - dt;
    if (endTimer < Fixed::Zero) {
      endTimer = Fixed::FromRaw(-Fixed::kOneRaw);
      if (Counter() == 0) remaining = Fixed::Zero;
    }
  }
}

std::vector<CombatEntity*> ChainLightningAbility::BuildChain(CombatEntity& first) const {
  std::vector<CombatEntity*> chain{&first};
  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  const Fixed r2 = Fixed::Multiply(radius, radius);
  // Each pass starts from the newest link and adds the nearest entity in range, so a length of 3
  // gives at most two passes. A pass that finds nothing leaves the chain short, and the size test
  // then ends the loop.
  for (size_t i = 0; static_cast<int32_t>(i) < chainLength - 1 && i < chain.size(); ++i) {
    const CombatEntity& from = *chain[i];
    const FixedVector a = from.GetPosition();
    CombatEntity* best = nullptr;
    // Compared with squared distances, so a candidate has to be within about 100 units as well as
    // inside the radius.
    float bestDistance = 9999.0f;
    auto consider = [&](CombatEntity& e) {
      if (!BattleEntity::Present(&e) || e.GetState() == CombatEntity::kStateDead) return;
      for (const CombatEntity* in : chain) {
        if (in->GetId() == e.GetId()) return;
      }
      const FixedVector b = e.GetPosition();
      if (!math.WithinRange(a.x, a.y, b.x, b.y, radius, r2)) return;
      const float dx = b.x.ToFloat() - a.x.ToFloat();
      const float dy = b.y.ToFloat() - a.y.ToFloat();
      const float d = dx * dx + dy * dy;
      // Ties go to the later candidate.
      if (bestDistance >= d) {
        bestDistance = d;
        best = &e;
      }
    };
    auto walk = [&](auto& list) {
      for (const auto& registration : list) {
        if (CombatEntity* e = registration ? registration->Entity() : nullptr) consider(*e);
      }
    };
    // The order of the lists decides ties: at equal distance a side 3 sensor wins over a category
    // 2 one. Changing it can change who is hit in a replay.
    walk(world.GetCategory2Sensors());
    walk(world.GetCategory1Records());
    walk(world.GetSide2Sensors());
    walk(world.GetSide3Sensors());
    if (best != nullptr) chain.push_back(best);
  }
  return chain;
}

void ChainLightningAbility::OnCasterAttack(const std::string& attachName) {
  BattleUnit* unit = CasterUnit();
  if (unit == nullptr) return;
  CombatEntity* first = unit->GetSensorTarget();
  if (!BattleEntity::Present(first)) return;
  int32_t& counter = Counter();
  // A counter still at 3 skips the wait, so the first chain goes at once. After a chain at 6.0 s
  // remaining, an attack at 5.5 is refused because 5.2 < 5.5, and one at 5.0 passes.
  if (counter <= 2) {
    // Less than 0.8 s of battle time since the last chain, or none left.
    if (lastChainTime - kChainWait < remaining) return;
    if (counter == 0) return;
  }
  --counter;
  lastChainTime = remaining;
  const std::vector<CombatEntity*> chain = BuildChain(*first);
  engine::Transform* attach = unit->transform()->Find(attachName);
  PlaySound(kSoundName);
  for (size_t i = 0; i < chain.size(); ++i) {
    // Delays 0.2, 0.2, 0.4 s.
    const Fixed delay = i == 0 ? kBoltStep : Fixed::Multiply(kBoltStep, Fixed::FromRaw(static_cast<int64_t>(i) * Fixed::kOneRaw));
    bolts.push_back(Bolt{engine::Ref<CombatEntity>(chain[i]), static_cast<int32_t>(i), delay});
    const bool toTall = IsTall(*chain[i]);
    if (i == 0) {
      StartCoroutine(DrawBolt(attach != nullptr ? attach->gameObject() : nullptr, chain[i]->gameObject(), 0, false,
                              toTall, delay.ToFloat()));
    } else {
      StartCoroutine(DrawBolt(chain[i - 1]->gameObject(), chain[i]->gameObject(), static_cast<int32_t>(i),
                              IsTall(*chain[i - 1]), toTall, delay.ToFloat()));
    }
  }
  endTimer = kEndWait;
}

engine::IEnumerator ChainLightningAbility::DrawBolt(engine::Ref<engine::GameObject> from,
                                                    engine::Ref<engine::GameObject> to, int32_t index, bool fromTall,
                                                    bool toTall, float delay) {
  // The references are tested again after the waits, because either end may have been destroyed
  // meanwhile.
  co_await engine::WaitForSeconds{delay};
  const engine::Ref<engine::GameObject> bolt = ObjectPool::Instance().Get(kBoltEffectName);
  if (bolt) boltVisuals.push_back(bolt);
  if (bolt && from && to) {
    engine::Transform* t = bolt->transform();
    t->SetParent(from->transform());
    t->SetRotation(engine::Quaternion::identity);
    if (auto* line = bolt->GetComponent<engine::LineRenderer>()) {
      const engine::Vector3 a = from->transform()->position();
      const engine::Vector3 b = to->transform()->position();
      const engine::Vector3 start =
          index == 0 ? a : engine::Vector3{a.x, fromTall ? kTallBoltHeight : kBoltHeight, a.z};
      line->SetPositionCount(2);
      line->SetPosition(0, start);
      line->SetPosition(1, {b.x, toTall ? kTallBoltHeight : kBoltHeight, b.z});
      line->SetWidth(kBoltWidth, kBoltWidth);
    }
  }
  co_await engine::WaitForSeconds{0.05f};
  const engine::Ref<engine::GameObject> hit = ObjectPool::Instance().Get(kHitEffectName);
  if (hit) boltVisuals.push_back(hit);
  if (hit && to) {
    engine::Transform* t = hit->transform();
    t->SetParent(to->transform());
    t->SetLocalPosition({0.0f, kBoltHeight, 0.0f});
    t->SetRotation(engine::Quaternion::identity);
  }
  co_await engine::WaitForSeconds{kEndWait.ToFloat() - delay};
  if (bolt) engine::Object::DestroyImmediate(bolt.Get());
  if (hit) engine::Object::DestroyImmediate(hit.Get());
  // Drops each reference that no longer resolves, not just the two destroyed here.
  std::erase_if(boltVisuals, [](const engine::Ref<engine::GameObject>& v) { return !v; });
}

void ChainLightningAbility::OnDestroy() {
  // The drawing stops with the ability: what it drew goes too.
  for (const auto& visual : boltVisuals) {
    if (engine::GameObject* go = visual.Get()) engine::Object::DestroyImmediate(go);
  }
  boltVisuals.clear();
  EmpoweredAttackAbility::OnDestroy();
}

}  // namespace game
