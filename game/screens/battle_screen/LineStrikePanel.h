#pragma once
// The panel of the line strike while it is aimed: the aiming instruction
// with a hint that fades out, a cancel button that asks before it ends the
// ability, and the direction arrow the ability draws on the map as the
// finger drags. When the strikes start it hides itself and gives the battle
// view back. While it shows it holds the ability view (ExclusivePanelShowing).

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/core/FixedVector.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MessageBoxPopup;

class LineStrikePanel : public AbilityPanel {
 public:
  static constexpr const char* kPrefabName = LineStrikeAbility::kPanelPrefab;
  static constexpr int32_t kInstructionTextId = 1027;
  static constexpr int32_t kCancelTitleTextId = 1994;
  static constexpr int32_t kCancelMessageTextId = 1028;
  static constexpr float kHintFadeSeconds = 0.5f;
  // The arrow floats this high over the map.
  static constexpr float kArrowHeight = 6.0f;
  // The map root's child that shows while the player aims.
  static constexpr const char* kAimGuideName = "line_strike_guide";

  static bool ExclusivePanelShowing;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> cancelButton;
  // Disabled whenever the panel shows; nothing enables it.
  engine::Ref<Button2D> secondButton;
  engine::Ref<Label2D> instructionLabel;
  engine::Ref<Label2D> hintElement;

  // ---- state ----
  float fadeTime = 0.0f;
  bool hintFading = false;
  // Set once a cancel was confirmed: the arrow stays away for good.
  bool removingArrow = false;
  engine::Ref<engine::GameObject> directionArrow;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability base's panel folder.
  static void RegisterPrefab();

  void Show() override;
  using AbilityPanel::Open;
  // The refresh: holds the view, restarts the hint, shows the instruction.
  void Open(bool flag) override;
  // The hint fades over its first half second of kit time.
  void Update() override;

  void OfferCancel(const UiEvent& event);
  void OnCancelConfirmed(const UiEvent& event);

  // ---- the ability's calls ----
  // A fresh arrow at the drag start point, from there towards `to`.
  void ShowArrow(FixedVector to, FixedVector from);
  void DestroyArrow();
  // The arrow turns red.
  void MarkArrowConfirmed();
  // The panel hidden, the battle input and the main camera back.
  void OnStrikesLaunched();
  // The path's end: the panel's ability removed and destroyed.
  void EndAbility();

 private:
  static void ShowAimGuide();
};

}  // namespace game
