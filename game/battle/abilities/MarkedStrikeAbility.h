#pragma once
// The marked strike (ability type 127). On the ability's own camera the
// player touches up to three ground points, each at least `minimumSpacing`
// from the others; each becomes a mark. Then the view goes back to the
// battle, three numbered mark effects show one after another and the marks
// are struck in placement order, one every 0.7 s of battle time: each
// strike sends the level's damage to every entity within the level's
// radius of its mark. The strikes are recorded (commands 19 to 21), so a
// replay applies them from the log on the type's prefab (command 8 is not
// replayed for this type).
//
// Its phases run in the order of `Phase`. Timers run on BattleClock; the
// strike camera and effects only touch the view.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/MarkingStrikeAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

enum class MarkedStrikePhase : int32_t {
  Marking = 0,      // marks may be placed once armed
  Pause = 1,        // the marks stay on the aiming view a moment
  MarkEffects = 2,  // one numbered effect per mark
  Strikes = 3,      // one strike per mark
  Cleanup = 4,      // the mark effects go after a last wait
};

class MarkedStrikeAbility : public MarkingStrikeAbility<MarkedStrikePhase> {
 public:
  using Phase = MarkedStrikePhase;
  static constexpr int32_t kTypeId = 127;
  static constexpr int32_t kMaxMarks = 3;
  static constexpr Fixed kArmingDelay = Fixed::FromRaw(614);        // 0.3 s
  static constexpr Fixed kStrikeInterval = Fixed::FromRaw(1433);    // 0.7 s
  static constexpr Fixed kMarkEffectInterval = Fixed::FromRaw(409); // 0.2 s
  static constexpr Fixed kPauseBeforeEffects = Fixed::FromRaw(1433);// 0.7 s
  // The commander whose default variant wears the first strike effect.
  static constexpr int32_t kDefaultEffectCommander = 9;
  static constexpr const char* kPanelPrefab = "markedstrike";
  static constexpr const char* kDefaultMarkerEffect = "Effects/marked_strike_marker";
  static constexpr const char* kDefaultMarkEffect = "Effects/marked_strike_mark";
  // A replayed mark effect is this prefix followed by its index + 1.
  static constexpr const char* kReplayMarkEffectPrefix = "Effects/marked_strike_mark_";
  static constexpr const char* kDefaultVariantStrikeEffect = "Effects/marked_strike_blast_default";
  static constexpr const char* kStrikeEffects[2] = {"Effects/marked_strike_blast", "Effects/marked_strike_smoke"};

  MarkedStrikeAbility() : MarkingStrikeAbility(kArmingDelay, kMaxMarks, kDefaultMarkerEffect) {}

  // ---- prefab settings ----
  std::string strikeEffectSound;
  std::string markEffectSound;
  std::string firstStrikeEffect;
  std::string secondStrikeEffect;
  std::string markEffectNames[kMaxMarks] = {kDefaultMarkEffect, kDefaultMarkEffect, kDefaultMarkEffect};
  // World units between a new mark and every earlier one.
  int32_t minimumSpacing = 5;

  // ---- state ----
  int32_t strikeIndex = 0;
  int32_t markEffectIndex = 0;
  engine::Ref<engine::GameObject> lastMarkEffect;
  std::vector<std::string> markEffectList;
  std::vector<engine::Ref<engine::GameObject>> markEffects;
  bool fractionZoom = false;

  // ---- ability hooks ----
  void Begin() override;
  void OnDestroy() override { EndStrike(markEffects); }
  // Strikes the mark of the strike index.
  void ApplyPathStep() override;
  // Shows that strike.
  void PlayPathStepEffect() override;

  // ---- operations ----
  void BeginMarkEffects() { EndMarking(Phase::MarkEffects); }
  void ShowMarkEffect(int32_t index);
  void BeginStrikes();
  // The area strike around a ground point, recorded as command 20. Also
  // the replay's entry (called on the prefab's component).
  void ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant);
  // The strike's effects at a world point; the camera (none in a replay)
  // shakes.
  void ShowStrikeEffect(engine::Camera* camera, int32_t casterVariant, const engine::Vector3& position);
  void CenterCamera() override;
  // The zoom to a fraction in place of the rise; nothing calls it yet.
  void UseFractionZoom();

  // The caster's commander variant; -1 without a caster.
  int32_t CasterVariant() const;

  // The replay of one record of code 20 or 21 on the component of the
  // type's prefab, which is loaded, not instantiated. A record of another
  // code or shape is refused (false, with an error line). Code 19 only
  // marks the start and has nothing to apply.
  static bool ReplayRecord(const CommandRecord& record);

 protected:
  bool StepPhase(Fixed dt) override;
  // Also away from every earlier mark, and off both axes.
  bool AcceptsMark(const engine::Vector3& p) const override;
  // The fraction zoom's time runs before the rise's.
  void StepCamera() override;
};

}  // namespace game
