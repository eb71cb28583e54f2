#pragma once
// The panel of the bombing run while its line is drawn: a flash that fades
// out, the counter's text, a cancel button that asks before it ends the
// ability, and the line the ability draws on the map from the finger back
// to where the drag started. When the run is launched it hides itself and
// gives the battle view back; while it shows it holds the ability view
// (Busy).

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BombingRunAbility.h"
#include "game/battle/core/FixedVector.h"
#include "game/screens/battle_screen/AimLinePanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BombingRunPanel : public AimLinePanel {
 public:
  static constexpr const char* kPrefabName = BombingRunAbility::kPanelPrefab;
  static constexpr int32_t kCounterTextId = 1030;
  static constexpr int32_t kCancelMessageTextId = 1029;
  // The line floats this high over the map.
  static constexpr float kLineHeight = 6.0f;
  // The map root's child that shows while no line is drawn.
  static constexpr const char* kGuideName = "bombing_run_guide";
  static constexpr const char* kLinePrefab = "Effects/bombing_run_line";

  static bool Busy;

  BombingRunPanel() : AimLinePanel({&Busy, kCounterTextId, kCancelMessageTextId, kGuideName}) {}

  // ---- prefab elements (any may be missing) ----
  // Inactive and disabled whenever the panel shows; nothing enables it.
  engine::Ref<Button2D> confirmElement;
  engine::Ref<Label2D> counterLabel;
  engine::Ref<Label2D> flashElement;

  // ---- state ----
  engine::Ref<engine::GameObject> line;
  int32_t lineKind = 0;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability base's panel folder.
  static void RegisterPrefab();

  using AimLinePanel::Open;
  // Also the flash at full strength and the confirm element greyed.
  void Open(bool flag) override;

  void OnCancel(const UiEvent& event) { AskToCancel(event); }

  // ---- the ability's calls ----
  // A fresh line at the finger's point, back to the drag start.
  void DrawLine(FixedVector start, FixedVector end, int32_t kind);
  void DestroyLine() { DestroyAimLine(); }
  // The line turns red.
  void ConfirmLine() { MarkLineConfirmed(line.Get()); }
  // The panel hidden, the battle input and the main camera back.
  void RestoreView();
  // The reverse of RestoreView.
  void TakeView();
  // The run's end: the panel's ability out of the registry and destroyed.
  void DiscardAbility() { RemoveOwnAbility(); }

 protected:
  Label2D* TextLabel() const override { return counterLabel.Get(); }
  Label2D* Hint() const override { return flashElement.Get(); }
  engine::Ref<engine::GameObject>& Line() override { return line; }
  void ClearAbilityMarks(BattleAbility* owner) override;
};

}  // namespace game
