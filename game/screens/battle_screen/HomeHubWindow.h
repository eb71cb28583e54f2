#pragma once
// The hub window over the home base and the battles. What stands is what the
// tutorial and the commanders of a battle use: its three panels (units,
// commanders, a third), their entry animations, the elements whose visibility
// the tutorial's progression rules set (any of them may be left empty by the
// prefab and is then skipped), one button per deployed commander (at most
// three, by battle id, in deploy order) and which of them is selected, the
// refresh after a skill fired and of the resource bars. The panels' cards
// come with pending(HomeHubWindow::BuildUnitCards).

#include <array>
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
  engine::Ref<Element2D> tutorialBonusText;
  engine::Ref<Element2D> firstAttackBonusText;
  engine::Ref<Element2D> earlyBadge;
  engine::Ref<Element2D> lateButton;
  engine::Ref<Element2D> lateFrame;
  engine::Ref<Element2D> lateIcon;

  // ---- the battle countdown ----
  // The whole seconds left of the deployment or the battle countdown.
  void ShowCountdown(int32_t seconds) { shownCountdown = seconds; }
  int32_t shownCountdown = -1;
  // The panel the tutorial places on the hub; while it shows, the
  // deployment countdown starts again.
  engine::Ref<Element2D> tutorialPanel;
  bool IsTutorialPanelShown() const;
  // ---- the battle display the game flow drives ----
  void SetBattleRunning(bool running) { battleRunning = running; }
  // The player starts the board battle from the hub: the battle is marked
  // active, the server-wait window shows its board-battle text and the
  // flow's first board phase runs.
  void StartBoardBattle();
  static constexpr int32_t kBoardBattleWaitText = 1754;
  // The earned stars shown; the star display off shows none.
  void MarkStars(int32_t count);
  void SetDeployCapacity(int32_t count) { deployCapacity = count; }
  // 0 or less hides the countdown.
  void SetTimeLimit(int32_t seconds) { timeLimit = seconds; }
  void ShowFriendlyLayout() { layout = kLayoutFriendly; }
  void ShowMarkedLayout() { layout = kLayoutMarked; }
  // Hides the resource-3 panel among others; its amount stays unchanged.
  void ShowChallengeLayout();
  void SetPointsInfo(int32_t points1, int32_t points2) { pointsInfo = {points1, points2}; }
  void SetInfoValue(int32_t value) { infoValue = value; }
  void SetLootLeft1(int32_t amount) { lootLeft[0] = amount; }
  void SetLootLeft2(int32_t amount) { lootLeft[1] = amount; }
  void SetLootAvailable3(int32_t amount);
  void SetLootBar(int32_t index, float fraction) { lootBar = {index, fraction}; }
  void EnableStarDisplay() { starDisplay = true; }
  // The deploy points shown on the field.
  int32_t GetDeployedCount() const { return deployedCount; }
  void AddDeployPoint() { ++deployedCount; }
  // Fewer than three commanders out, and the commander limit (0 or less:
  // none) not reached.
  bool CanDeployCommander() const;
  void RefreshDeployButtons() { ++deployButtonRefreshes; }

  static constexpr int32_t kLayoutNormal = 0;
  static constexpr int32_t kLayoutFriendly = 1;
  static constexpr int32_t kLayoutMarked = 2;
  static constexpr int32_t kLayoutChallenge = 3;
  bool battleRunning = false;
  bool starDisplay = false;
  int32_t starsShown = 0;
  int32_t deployCapacity = 0;
  int32_t timeLimit = 0;
  int32_t layout = kLayoutNormal;
  std::pair<int32_t, int32_t> pointsInfo{};
  int32_t infoValue = 0;
  std::array<int32_t, 3> lootLeft{};
  bool resource3PanelShown = true;
  std::pair<int32_t, float> lootBar{};
  int32_t deployedCount = 0;
  int32_t commanderLimit = 0;
  int32_t deployButtonRefreshes = 0;
  // The destruction percentage; the lobby battle's army space on the field
  // and its limit, redrawn.
  void SetDestructionPercent(int32_t percent) { destructionPercent = percent; }
  void SetLootLeft3(int32_t amount) { lootLeft[2] = amount; }
  void RefreshLobbySpace() { ++lobbySpaceRefreshes; }
  int32_t destructionPercent = 0;
  int32_t lobbySpaceRefreshes = 0;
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
  // The steered commander's slot holding the chosen skill has time left.
  bool IsSelectedSkillCoolingDown() const;
  // The unit card's count shown.
  void SetUnitCount(int32_t unitType, int32_t count);
  int32_t GetUnitCount(int32_t unitType) const;

  int32_t selectedUnitType = 0;
  int32_t selectedCommander = 0;
  bool deployLocked = false;
  bool dropPointMode = false;
  std::vector<int32_t> commanderButtonIds;  // commander ids, beside commanderButtons
  std::vector<std::pair<int32_t, int32_t>> unitCounts;  // unit type, count shown

  // ---- what the touch deployment's clan-war and tutorial steps call ----
  void RefreshCommanderCards() { ++commanderCardRefreshes; }
  // Which of the three battle buttons show; force redraws them even when
  // the choice is unchanged.
  void ShowBattleButtons(bool first, bool second, bool third, bool force);
  // The first hint the tutorial's first deployment shows (empty hints are
  // skipped).
  void ShowFirstTutorialHint();
  // The server time (milliseconds) at which the application lost the focus,
  // as the main scene hands it over when the focus returns.
  void SetFocusLostTime(int64_t timeMs) { focusLostTime = timeMs; }
  int64_t focusLostTime = 0;
  int32_t commanderCardRefreshes = 0;
  std::array<bool, 3> battleButtonsShown{};
  int32_t battleButtonRefreshes = 0;
  std::vector<engine::Ref<Element2D>> tutorialHints;

  // A bare hub (its panels left empty) for the prefab table.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // The hub's row in the window table and its prefab.
  static void RegisterWindow();
};

}  // namespace game
