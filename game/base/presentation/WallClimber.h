#pragma once
// The wall climber of the wall-climbing troop type: a ground height follower
// that its own unit's events step. In a battle the unit's state script sends
// kUnitEventName with each step of its walk (and the engine may send
// kAnimationStepName); outside a battle it follows every frame, as every
// follower does. It shares the followers' table of wall levels by cell and
// moves only the unit's scene object, never its battle state.

#include <array>
#include <cstdint>

#include "game/battle/units/GroundHeightFollower.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class WallClimber : public GroundHeightFollower {
 public:
  static constexpr const char* kUnitEventName = "OnWallClimbStep";
  static constexpr const char* kAnimationStepName = "OnAnimationStep";
  // The climber's height by wall level 0 to 14.
  static constexpr std::array<float, kLevelCount> kHeights{0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f, 3.6f, 4.2f,
                                                           4.8f, 5.4f, 6.0f, 6.6f, 7.2f, 7.8f, 8.4f};

  WallClimber() { levelHeights = kHeights; }
  // Gives a unit's object its climber, once.
  static void Attach(engine::GameObject& unitObject);

  void Awake() override;
  bool StepsOnItsOwn() const override { return true; }

  // One follow step; nothing without its unit.
  void Step() { Follow(); }
  void OnUnitEvent() { Step(); }
  void OnAnimationStep() { Step(); }

  static int16_t CellKey(Fixed x, Fixed y) { return GroundHeightFollower::CellKey(x, y); }

 protected:
  // A level outside the table is brought into it first.
  float HeightOfLevel(int32_t level) const override;
};

}  // namespace game
