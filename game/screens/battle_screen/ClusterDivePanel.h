#pragma once
// The cluster dive's panel while the camera dives: a fire button (the dive
// needs no launch, so it only hands the tap on), a cancel button that asks
// before it ends the ability, and two elements of the aiming look.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {

class MessageBoxPopup;

class ClusterDivePanel : public AbilityPanel {
 public:
  static constexpr int32_t kCancelTitleTextId = 1994;
  static constexpr int32_t kCancelMessageTextId = 857;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> fireButton;    // first
  engine::Ref<Button2D> cancelButton;  // second
  engine::Ref<Label2D> sight;          // third
  engine::Ref<Label2D> hint;           // fourth


  // The prefab binds the buttons to OnFire and OnCancel.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterPrefab();

  using AbilityPanel::Open;
  // Opens with Refresh.
  void Open(bool flag) override;

  // Hides the first, third and fourth elements.
  void Refresh();
  void HideSecond();
  void OnFire(const UiEvent& event);
  void OnCancel(const UiEvent& event);
  void OnCancelConfirmed(const UiEvent& event);
};

}  // namespace game
