#pragma once
// The hub window over the home base and the battles. So far what the
// tutorial and the commanders of a battle use: its three panels (units,
// commanders, a third), their entry animations, the elements whose
// visibility the tutorial's progression rules set (any of them may be left
// empty by the prefab and is then skipped), one button per deployed
// commander (at most three, by battle id, in deploy order) and which of them
// is selected, the refresh after a skill fired and of the resource bars.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element2D;

class HomeHubWindow : public Screen2DHandler {
 public:
  static constexpr size_t kMaxCommanderButtons = 3;

  // A battle id already shown, or one past the limit, is not added again.
  void AddCommanderButton(int32_t battleId, int32_t commanderId, bool isNew);
  void RemoveCommanderButton(int32_t battleId);
  // The selected button's index; negative when none is.
  int32_t GetSelectedButtonIndex() const { return selectedButton; }
  void SelectCommanderButton(int32_t index);
  void OnSkillFired(int32_t skillIndex);
  void RefreshResourceBars() { ++resourceBarRefreshes; }

  std::vector<int32_t> commanderButtons;  // battle ids
  int32_t selectedButton = -1;
  // The skill whose highlight shows; -1 for none.
  int32_t highlightedSkill = -1;
  int32_t resourceBarRefreshes = 0;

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

  // ---- what the touch deployment and steering read ----
  int32_t GetSelectedUnitType() const { return selectedUnitType; }
  int32_t GetSelectedCommander() const { return selectedCommander; }
  bool IsDeployLocked() const { return deployLocked; }
  bool IsDropPointMode() const { return dropPointMode; }
  void ClearDropPointMode() { dropPointMode = false; }
  // What a tap aims at while a commander skill is chosen: the skill
  // aiming's state (2 or 4 a point, 3 a map object).
  int32_t GetTapMode() const;
  // The commander id of the selected commander button; 0 for none.
  int32_t GetSteeredCommanderId() const;
  // The unit card's count shown.
  void SetUnitCount(int32_t unitType, int32_t count);
  int32_t GetUnitCount(int32_t unitType) const;

  int32_t selectedUnitType = 0;
  int32_t selectedCommander = 0;
  bool deployLocked = false;
  bool dropPointMode = false;
  std::vector<int32_t> commanderButtonIds;  // commander ids, beside commanderButtons
  std::vector<std::pair<int32_t, int32_t>> unitCounts;  // unit type, count shown

  // A bare hub (its panels left empty) for the prefab table.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
};

}  // namespace game
