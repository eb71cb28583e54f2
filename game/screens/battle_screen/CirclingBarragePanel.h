#pragma once
// The circling barrage's panel: the ammunition of the selected weapon, a
// button that cycles the weapons, a fire button for the single-shot
// weapons 1 and 2, and a leave button that asks first while ammunition is
// left. Holding a touch on the map fires weapon 0 at once and then every
// 0.25 s, with its looping sound and its tracer streaks; an empty weapon
// clicks once per hold. In the wave-defence mode only the preview's weapon
// is there: the weapon and cycle buttons are hidden.
//
// Leaving only sets the ability's finished flag: the ability ends itself
// once no shell is in flight, and its end closes this panel.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class AudioSource;
class Material;
class Mesh;
}  // namespace engine

namespace game {

class CirclingBarrageAbility;
class MessageBoxPopup;

class CirclingBarragePanel : public AbilityPanel {
 public:
  static constexpr int32_t kWeaponCount = 3;
  static constexpr int32_t kAmmoTextId = 2012;
  // Follows text 2012: the ammunition left and the weapon's starting count.
  static constexpr const char* kAmmoFormat = " {0}/{1}";
  static constexpr int32_t kLeaveTitleTextId = 1994;
  static constexpr int32_t kLeaveMessageTextId = 2115;
  static constexpr float kHoldFireSeconds = 0.25f;
  static constexpr float kTracerSeconds = 0.05f;
  static constexpr float kAmbientVolume = 0.78f;
  static constexpr float kPreviewSelectDelay = 0.1f;
  static constexpr engine::Color kEmptyColour{1.0f, 0.3882353f, 0.1607843f, 1.0f};
  static constexpr const char* kStreakName = "TracerStreak";
  static constexpr const char* kTracerMeshName = "TracerQuad";
  static constexpr const char* kTracerShaderName = "Particles/Additive";
  // Neither saved nor shown in the editor's lists.
  static constexpr int kTracerHideFlags = 52;
  static constexpr float kTracerLength = 10.0f;
  static constexpr float kTracerWidth = 0.028f;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> fireButton;
  engine::Ref<Button2D> leaveButton;
  engine::Ref<Button2D> cycleButton;
  std::array<engine::Ref<Element2D>, 3> weaponButtons;
  std::array<engine::Ref<Element2D>, 3> selectedWeaponButtons;
  engine::Ref<Label2D> ammoLabel;
  engine::Ref<Element2D> holdHint;
  std::array<engine::Ref<Element2D>, 3> weaponIndicators;

  // ---- prefab settings: clip names, empty for none ----
  std::array<std::string, 3> fireSounds;
  std::string emptyClickSound;
  // Handed to the ability: the impacts of weapons 1 and 2.
  std::array<std::string, 2> impactSounds;
  std::string ambientSound;
  std::string noAmmoSound;
  std::array<std::string, 3> selectSounds;

  // ---- state ----
  engine::Ref<CirclingBarrageAbility> barrage;
  float holdTimer = -1.0f;
  float tracerTimer = 0.0f;
  std::shared_ptr<engine::Mesh> tracerMesh;
  std::shared_ptr<engine::Material> tracerMaterial;
  engine::Ref<engine::AudioSource> ambientSource;
  engine::Color ammoColour{1.0f, 1.0f, 1.0f, 1.0f};
  bool hintPending = true;
  engine::Ref<engine::AudioSource> firingSource;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability's panel name in the ability base's panel folder.
  static void RegisterPrefab();

  void Show() override;
  using AbilityPanel::Open;
  // The ammunition, the weapon buttons, the tracer's mesh and the ambient
  // loop; the impact sounds go to the ability.
  void Open(bool flag) override;
  using AbilityPanel::Close;
  // The tracer's mesh and material go (the base closes the question).
  void Close(bool flag) override;
  // Holding a touch fires weapon 0.
  void Update() override;

  void SelectWeapon(int32_t weapon);
  void UpdateAmmoLabel();
  void UpdateIndicators();
  void UpdateWeaponButtons();
  void EmitTracer();

  void OnFireClicked(const UiEvent& event);
  void OnLeaveClicked(const UiEvent& event);
  void OnLeaveConfirmed(const UiEvent& event);
  void OnCycleClicked(const UiEvent& event);

  // The label's text for an ammunition count and starting count.
  static std::string AmmoText(int32_t ammo, int32_t maxAmmo);
  // The streak's quad: 10 long along -z, 0.028 wide, fading to its end.
  static std::shared_ptr<engine::Mesh> BuildTracerMesh();

 private:
  CirclingBarrageAbility* Barrage();
  engine::AudioSource* FiringSource();
  void PlayFiringSound();
  void PlayEmptyClick();
  void PlaySelectSound();
  void StopFiringSound();
  void ShowHint(bool shown);
  engine::IEnumerator SelectPreviewWeapon();
};

}  // namespace game
