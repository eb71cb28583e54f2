#pragma once
// What the main job says of a live battle's rules as they happen: a stat
// effect a combat data entry gave, or an aura or zone it placed at a point,
// and the units it touched; a unit whose targeting kind chose its target; a
// chained second shot. It
// only reads the battle (the world's lists, the live combat effects, the
// units' fields); each rule gets one line, the first time it shows.

#include <set>
#include <string>
#include <vector>

namespace game {
class BattleUnit;
}  // namespace game

class BattleRuleWatch {
 public:
  // The lines of what showed since the last look, `seconds` into the field.
  std::vector<std::string> Look(double seconds);

 private:
  void LookAtEffects(const std::string& when, std::vector<std::string>& lines);
  void LookAtUnit(const game::BattleUnit& unit, const std::string& when, std::vector<std::string>& lines);

  std::set<int32_t> effectsTold_;  // live effect ids
  std::set<int32_t> kindsTold_;    // targeting kinds
  bool chainTold_ = false;
};
