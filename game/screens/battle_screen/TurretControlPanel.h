#pragma once
// The panel of the turret control while it runs (and of the diving strike,
// which shares it): a stop button and four hint elements. The stop button
// asks first for the gunship and the diving strike; the turret control ends
// at once.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {

class MessageBoxPopup;

class TurretControlPanel : public AbilityPanel {
 public:
  static constexpr int32_t kStopTitleTextId = 1994;
  static constexpr int32_t kStopMessageTextId = 859;
  // Up to this tutorial step the stop button stays hidden.
  static constexpr int32_t kLastStepWithoutStop = 10;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> stopButton;
  engine::Ref<Label2D> firstHint;
  engine::Ref<Label2D> secondHint;
  engine::Ref<Label2D> thirdHint;
  engine::Ref<Label2D> fourthHint;


  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the turret control's panel name in the ability base's panel folder.
  static void RegisterPrefab();

  void Show() override;
  using AbilityPanel::Open;
  // The base open, then the elements the tutorial and the diving strike
  // leave out.
  void Open(bool flag) override;

  // The first two hints shown and the fourth hidden; all three first ones
  // for the diving strike.
  void ShowHints();
  void ShowAllHints();
  void OnStopPressed(const UiEvent& event);
  void OnStopConfirmed(const UiEvent& event);
};

}  // namespace game
