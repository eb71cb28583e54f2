#pragma once
// A commander skill that makes its caster vanish for a duration: enemy
// sensors aiming at it let go, its ground registration leaves the list the
// enemies search, and its model turns see-through with a stealth effect. A
// reveal on the ability's message-bus key shows it for 0.3 s before it
// fades again. Everything is put back when the ability ends. The key has
// one listener, the latest vanish; one that ends while it holds the key
// hands it back to the latest other vanish still running.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CommanderUnit;
class MaterialSwap;

class VanishAbility : public BattleAbility, public NotificationReceiver {
 public:
  static constexpr int32_t kTypeId = 158;
  // The message-bus key the ability listens on and the message that
  // reveals its caster.
  static constexpr const char* kChannelKey = "vanish";
  static constexpr const char* kRevealMessage = "reveal";
  // Sent to the caster's model (no receiver required) as it hides and
  // comes back.
  static constexpr const char* kHideMessage = "OnVanishBegin";
  static constexpr const char* kUnhideMessage = "OnVanishEnd";
  static constexpr const char* kStealthEffectName = "Effects/vanish_stealth";
  static constexpr const char* kRevealEffectName = "Effects/vanish_reveal";
  // Commander 8 in a variant other than its default wears these.
  static constexpr const char* kAltStealthEffectName = "Effects/vanish_stealth_alt";
  static constexpr const char* kAltRevealEffectName = "Effects/vanish_reveal_alt";
  static constexpr int32_t kAltCommander = 8;
  static constexpr int32_t kPlainCommander = 7;
  // The state the caster takes while hidden.
  static constexpr int32_t kStateHidden = 8;
  static constexpr const char* kSoundName = "vanish";
  static constexpr float kSoundDelay = 1.0f;

  VanishAbility() { RunsByItself(); }

  std::string stealthEffectName = kStealthEffectName;
  std::string revealEffectName = kRevealEffectName;
  Fixed remaining = Fixed::FromRaw(10 * Fixed::kOneRaw);
  // The look switch of the caster's model, when it has one.
  engine::Ref<MaterialSwap> modelView;
  Fixed fadeTimer;
  engine::Ref<engine::GameObject> stealthEffect;
  engine::Ref<engine::GameObject> revealEffect;
  bool faded = false;
  Fixed fadeDelay = Fixed::FromRaw(Fixed::kOneRaw);
  engine::Ref<CombatEntity> orderedTarget;
  // Set once the ability listens on its key (it unregisters through the
  // battle's bus then).
  NotifierRegistry* messageBus = nullptr;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;
  void OnNotify(const std::string& message) override;
  void RefreshNames();

 private:
  void ChooseEffectNames();
  void LoadLevel();
  void Hide();
  void DropSensorsTargeting();
  void ParkRegistration();
  void Unhide();
  void Fade();
  void ShowStealthEffect();
  void ShowRevealEffect();
  void ResetVisual(bool removal);
  void ListenForReveal();
  // Gives the key up while this ability holds it.
  void HandOverKey();
  CommanderUnit* Commander() const;
  // The caster's ground registration was taken out by this ability.
  bool parked_ = false;
};

}  // namespace game
