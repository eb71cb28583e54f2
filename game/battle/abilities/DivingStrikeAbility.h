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
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Animation;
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

  // The view's parts: the pooled sight under the camera, the model spawned
  // in front of it with its animated child and clip.
  static constexpr const char* kSightObjectName = "divingstrike_sight";
  static constexpr const char* kModelName = "divingstrike_model";
  static constexpr const char* kModelAnimationChild = "wings";
  static constexpr const char* kModelClip = "dive";
  // The prefab's overlay part: an object of its own under the root.
  static constexpr const char* kOverlayPartName = "DiveOverlay";
  static constexpr engine::Vector3 kSightMount{0.0f, 0.0f, 10.39f};
  static constexpr engine::Vector3 kModelMount{0.0f, 0.0f, 4.0f};

  // ---- prefab settings ----
  engine::Ref<engine::Transform> rig;
  engine::Ref<engine::Transform> flightHolder;
  // Shown during the opening, hidden at the approach.
  engine::Ref<engine::GameObject> overlayPart;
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
  // Taken at the start: the sight, the model, its animation and its part
  // hidden once the approach starts (the model's second renderer).
  engine::Ref<engine::GameObject> sightObject;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::Animation> modelAnimation;
  engine::Ref<engine::GameObject> modelPart;
  // Destroyed at the end: the model.
  std::vector<engine::Ref<engine::GameObject>> extraObjects;
  // Run once when the approach starts: the panel shows every steering hint
  // (the panel sets it while it is open).
  std::function<void()> onApproachStarted;

  void Begin() override;
  // The extra objects destroyed (the sight goes with the camera; its pool
  // takes a new one for the next cast).
  void OnDestroy() override;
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
  void TakeViewParts();
  // The opening's end: the model at its mount, its part and the overlay hidden.
  void EndOpening();
};

}  // namespace game
