#pragma once
// The diving strike (ability type 157). The view switches to the ability's
// own camera high above the map centre; after an opening of 1.2 s the
// camera is carried forward with growing speed while the player steers it
// by dragging, and the ground point under the view's centre becomes the
// target. When the approach is complete the ability strikes that point
// (the artillery strike's area damage, full damage everywhere in the
// radius), shows the impact and ends. The strike is recorded (command 37)
// and replayed on the type's prefab; command 8 is not replayed for it.
//
// The opening and the approach run on the battle clock: the approach
// ticks every 0.03 s of battle time, so the strike falls on the same step
// whatever the frame rate. The steering only moves the view; its point is
// the one recorded.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class DivingStrikeAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 157;
  static constexpr const char* kImpactEffectName = "divingstrikeimpact";
  static constexpr float kApproachEnd = 110.0f;
  static constexpr float kApproachGrowth = 0.015f;
  static constexpr Fixed kApproachTick = Fixed::FromRaw(61);  // 0.03 s
  static constexpr Fixed kOpeningSeconds = Fixed::FromRaw(2457);  // 1.2 s
  // Into the opening, the flight holder turns on its side.
  static constexpr Fixed kTurnSeconds = Fixed::FromRaw(614);  // 0.3 s

  enum class Phase : int32_t {
    Started = -1,
    Complete = 3,
    Done = 4,
    Approach = 5,
    Opening = 6,
  };

  // ---- prefab settings ----
  engine::Ref<engine::Transform> rig;
  engine::Ref<engine::Transform> flightHolder;
  std::string impactSound;
  std::string strikeSound;
  std::string startSound;

  // ---- state ----
  float verticalOffset = 0.0f;
  float horizontalOffset = 0.0f;
  Phase state = Phase::Started;
  float approachStep = 0.0f;
  engine::Vector3 target;
  float sensitivity = 0.5f;
  float verticalLimit = 45.0f;
  float horizontalLimit = 45.0f;
  Fixed phaseTimer;
  int32_t approachTicks = 0;
  bool holderTurned = false;
  // Run once when the approach starts: the panel shows every steering hint
  // (the panel sets it while it is open).
  std::function<void()> onApproachStarted;

  void Begin() override;
  // The opening, the approach ticks and, once complete, the strike.
  void Step() override;
  void LateUpdate() override;
  // The target converted to the ground, struck.
  void ApplyPathStep() override;
  void PlayPathStepEffect() override;

  // One frame's steering by the drag; an axis whose offset would leave its
  // limits keeps still.
  void Steer(float dragX, float dragY, float frameSeconds);
  // Sound, command 37 and the area damage; also the replay's entry.
  void ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y);
  void ShowStrike(const engine::Vector3& worldPoint);
  // One approach tick: the holder moves on, or the approach is complete.
  void ApproachTick();

  // The replay of one record [tick, 37, level, x raw, y raw, extra] on the
  // component of the type's prefab; a record of another shape is refused.
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability: the row's mounts are the flight holder its
  // camera rides in, then the rig that carries the holder.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  void StartView();
};

}  // namespace game
