/*
 * Reports battle rules in plain lines the first time they are seen at work. Look is meant to be
 * called repeatedly on a running battle: it goes through the live combat effects first, then the
 * units in the target lists of sides 2 and 3. What has been told is kept in the object's sets and
 * flag, so one watch should last for the whole battle; a fresh one would tell everything again.
 */
#include "app/BattleRuleWatch.h"

#include <cstdio>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/AuraSkillData.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/StatSkillData.h"
#include "game/battle/units/ZoneSkillData.h"

namespace {

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s: ", s);
  return text;
}

std::string Point(game::FixedVector p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x.ToFloat()),
                static_cast<double>(p.y.ToFloat()));
  return text;
}

std::string Named(const game::CombatEntity& e) {
  return e.gameObject()->name() + " (category " + std::to_string(e.GetCategory()) + ")";
}

// A kind without a text gives nullptr, and LookAtUnit then says nothing about it and does not mark
// it as told.
const char* KindText(int32_t kind) {
  switch (kind) {
    case 2: return "units only";
    case 3: return "units, then armed structures";
    case 4: return "walls";
    case 5: return "wall-flagged buildings";
    case 6: return "traps";
    case 7: return "second-flagged buildings";
    case 10: return "commanders";
    default: return nullptr;
  }
}

}  // namespace

std::vector<std::string> BattleRuleWatch::Look(double seconds) {
  std::vector<std::string> lines;
  const std::string when = Seconds(seconds);
  LookAtEffects(when, lines);
  game::BattleWorld& world = game::BattleWorld::Instance();
  for (game::BattleWorld::SensorList* list : {&world.GetSide2Targets(), &world.GetSide3Targets()}) {
    for (size_t i = 0; i < list->size(); ++i) {
      // The cast passes over entities in the list that are not battle units.
      if (const auto* unit = dynamic_cast<const game::BattleUnit*>((*list)[i]->Entity())) LookAtUnit(*unit, when, lines);
    }
  }
  return lines;
}

void BattleRuleWatch::LookAtEffects(const std::string& when, std::vector<std::string>& lines) {
  for (const auto& [id, effect] : game::CombatDataRegistry::Instance().GetEffects()) {
    const game::CombatDataEntry* data = effect->GetData();
    // Auras and zones have a centre to report; a stat effect is given to its holders and has none
    // in the line.
    const bool placed = dynamic_cast<const game::AuraSkillData*>(data) != nullptr ||
                        dynamic_cast<const game::ZoneSkillData*>(data) != nullptr;
    const char* what = dynamic_cast<const game::AuraSkillData*>(data) != nullptr   ? "an aura (AuraSkillData)"
                       : dynamic_cast<const game::ZoneSkillData*>(data) != nullptr  ? "a zone (ZoneSkillData)"
                       : dynamic_cast<const game::StatSkillData*>(data) != nullptr ? "a stat effect (StatSkillData)"
                                                                                     : nullptr;
    // The key is the live effect's id, not the id of its combat data, so two effects from the same
    // data get a line each.
    if (what == nullptr || effectsTold_.contains(id)) continue;
    // Whom it reaches now: the entities holding it under its key.
    std::vector<std::string> touched;
    game::BattleWorld& world = game::BattleWorld::Instance();
    // Generic because it is used on target, sensor and record lists alike; empty slots and sensors
    // without an entity are skipped.
    auto collect = [&](auto& list) {
      for (size_t i = 0; i < list.size(); ++i) {
        const game::CombatEntity* e = list[i] ? list[i]->Entity() : nullptr;
        // Comparing the pointer matters: an entity may hold another effect under the same StatKey,
        // and that one must not count as touched by this effect.
        if (e != nullptr && e->GetBuff(data->StatKey) == effect.get()) touched.push_back(e->gameObject()->name());
      }
    };
    collect(world.GetSide2Targets());
    collect(world.GetSide3Targets());
    collect(world.GetSide2Sensors());
    collect(world.GetSide3Sensors());
    collect(world.GetCategory2Sensors());
    collect(world.GetCategory6Records());
    // An effect that has reached nobody yet is not marked as told, so a later look can still
    // report it. Marking it before this check would lose its line.
    if (touched.empty()) continue;
    effectsTold_.insert(id);
    std::string names;
    for (const std::string& n : touched) names += (names.empty() ? "" : ", ") + n;
    const std::string where = placed ? " placed at " + Point(effect->GetCenter()) : std::string(" given");
    lines.push_back(when + what + " of combat data " + std::to_string(data->Id) + where + " by its data class touched " +
                    std::to_string(touched.size()) + " units: " + names);
  }
}

void BattleRuleWatch::LookAtUnit(const game::BattleUnit& unit, const std::string& when,
                                 std::vector<std::string>& lines) {
  const game::TargetSensor* sensor = unit.GetPrimarySensor().get();
  // Units without a primary sensor or with seeker set are left out of both reports below.
  if (sensor == nullptr || unit.seeker) return;
  const int32_t kind = unit.attackMode;
  const game::CombatEntity* sighted = sensor->GetSightedTarget();
  // The kind is marked once a target is present, so a unit still searching does not use up the
  // line for its kind. A second unit of the same kind adds nothing.
  if (const char* text = KindText(kind); text != nullptr && game::BattleEntity::Present(sighted) &&
                                         !kindsTold_.contains(kind)) {
    kindsTold_.insert(kind);
    lines.push_back(when + "unit " + unit.gameObject()->name() + " (type " + std::to_string(unit.GetTypeId()) +
                    ") of targeting kind " + std::to_string(kind) + " (" + text + ") chose " + Named(*sighted));
  }
  const game::CombatEntity* chained = unit.chainTarget.Get();
  // One flag serves the whole watch, so the first chained shot seen is the only one told,
  // whichever unit fired it.
  if (!chainTold_ && unit.chainShot && game::BattleEntity::Present(chained)) {
    chainTold_ = true;
    // The first target can be gone by the time of the look, so it is tested before Named reads its
    // object.
    const game::CombatEntity* first = sensor->GetTarget();
    lines.push_back(when + "unit " + unit.gameObject()->name() + " (type " + std::to_string(unit.GetTypeId()) +
                    ") fired a chained second shot at " + Named(*chained) + ", its first at " +
                    (game::BattleEntity::Present(first) ? Named(*first) : std::string("a target since gone")));
  }
}
