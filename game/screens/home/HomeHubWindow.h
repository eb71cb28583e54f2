#pragma once
// The hub window over the home base and the battles. So far what the
// tutorial uses: its three panels (units, commanders, a third), their entry
// animations, and the elements whose visibility the tutorial's progression
// rules set (any of them may be left empty by the prefab and is then
// skipped).

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Element2D;

class HomeHubWindow : public Screen2DHandler {
 public:
  // The hub registered and open; null otherwise.
  static HomeHubWindow* GetOpen();

  // Each panel shown or hidden; the panel toggle shows when one is turned on.
  void ShowPanels(bool units, bool commanders, bool third);
  // Shows the flagged panels and restarts their entry animation.
  void AnimatePanels(bool units, bool commanders, bool third);
  // The selected unit card by index; -1 for none.
  void SelectUnitCard(int32_t index) { selectedUnitCard = index; }

  int32_t selectedUnitCard = -1;

  engine::Ref<Element2D> unitPanel;
  engine::Ref<Element2D> commanderPanel;
  engine::Ref<Element2D> thirdPanel;

  // ---- elements the tutorial shows and hides ----
  engine::Ref<Element2D> stageHint;
  engine::Ref<Element2D> firstStageArrow;
  engine::Ref<Element2D> resultButtonA;
  engine::Ref<Element2D> resultButtonB;
  engine::Ref<Element2D> cardSelector;
  engine::Ref<Element2D> skillLock;
  engine::Ref<Element2D> panelToggle;
  engine::Ref<Element2D> commanderHint;
  engine::Ref<Element2D> bonusPanel;
  engine::Ref<Element2D> bonusTextA;
  engine::Ref<Element2D> bonusTextB;
  engine::Ref<Element2D> earlyBadge;
  engine::Ref<Element2D> lateButton;
  engine::Ref<Element2D> lateFrame;
  engine::Ref<Element2D> lateIcon;
};

}  // namespace game
