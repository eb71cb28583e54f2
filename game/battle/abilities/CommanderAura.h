#pragma once
// The passive skill of a commander: about once a second it gives a buff to
// every unit of one side inside a radius around the commander and takes it
// back when the unit leaves the radius or the commander falls. Kinds 15 and
// 18 go to the opposing side, every other kind to the commander's own. The
// buff comes from one of the two descriptions of the commander's slot
// entry, chosen by its variant row; a ring under the model shows the
// radius.
//
// A component on the commander's object, driven by CommanderUnit alone
// (Bind at set-up, Setup once, Tick, Detach at its removal); not an ability
// of the registry. A unit carries the commander as a linked entity while it
// holds the buff, so it is buffed once however many ticks it stays.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/core/AuraBuff.h"
#include "game/battle/core/FixedVector.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
class CommanderUnit;
class UnitRing;
class TargetSensor;

class CommanderAura : public engine::MonoBehaviour {
 public:
  // Kinds that go to the opposing side.
  static constexpr int32_t kOpposingKindA = 15;
  static constexpr int32_t kOpposingKindB = 18;
  // The battle counter of the tutorial's fallback to the default variant
  // (also the commander's own passive counter).
  static constexpr const char* kShownCounter = "commander_passive_shown";
  static constexpr int32_t kTutorialEarlyEnd = 20;     // steps below it
  static constexpr int32_t kTutorialLateFirst = 130;   // and 130 up to 149
  static constexpr int32_t kTutorialLateEnd = 150;

  // The rule a tick applies (see Tick).
  enum class Rule { None, A, B, C, D };

  std::shared_ptr<const AuraSlotEntry> slotEntry;
  engine::Ref<CommanderUnit> host;
  FixedVector hostPosition;
  // None after Detach.
  std::optional<std::vector<std::shared_ptr<AuraBuff>>> entries;
  // 1 the first description, 2 the second; any other value: no entries.
  int32_t descriptionIndex = 0;
  Fixed radiusBonus;
  engine::Ref<UnitRing> ring;

  // Unlinks the commander of that battle id from every unit of the four
  // unit lists; buffs are not touched.
  void Bind(int32_t hostId);
  // Once, on one of the commander's first steps; the view is its model.
  void Setup(engine::GameObject* view, std::shared_ptr<const AuraSlotEntry> entry, Fixed bonus);
  void Tick();
  void Detach() { entries.reset(); }
  const std::optional<std::vector<std::shared_ptr<AuraBuff>>>& GetEntries() const { return entries; }

  // R + R x bonus of the chosen description; 0 without one.
  Fixed EffectiveRadius() const;
  // The rule for the battle phase, the host's side and the kind.
  Rule ChooseRule(int32_t kind) const;

  void OnDestroy() override;

 private:
  const AuraSlotEntry::Description* Chosen() const;
  // One registration of a rule's lists.
  void Visit(Rule rule, TargetSensor* registration, Fixed r, Fixed r2, bool extraHolds);
  int32_t ResolveDescriptionIndex() const;
  void ShowRing(Fixed radius, engine::GameObject* view);
};

}  // namespace game
