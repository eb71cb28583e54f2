#pragma once
// The battle screen laid over every attack, campaign, clan war, lobby and
// board-entry battle: the wallet against the storage limits, the loot
// counters, stars and clock, the deployment bar with its unit, commander
// and squad tabs, the deployed commanders' slots and skills, the army size,
// boost icons and the board-entry panel. One instance is kept for the
// process; opening it (Open) redraws everything for the current game mode.
// Any element the prefab leaves empty is skipped where it is used; the
// elements the redraw needs are checked and their step is logged and
// skipped when missing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/OrderedMap.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/TutorialGuide.h"
#include "game/models/Squad.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"
#include "game/models/UnitCountEntry.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class ProgressBar2D;
class ProgressRecord;
class PrefabBuilder;
class Toggle2D;
struct MainBuildingLevelRow;
struct UiEvent;

class HomeHubWindow : public Screen2DHandler, public DeployBarLink {
 public:
  static constexpr size_t kMaxCommanderButtons = static_cast<size_t>(DeployBarModel::kMaxCommanderSlots);
  // Per-frame calls that do nothing after the window object was created.
  static constexpr int32_t kIdleFrames = 11;
  // Texts of the screen.
  static constexpr int32_t kStageTitleText = 591;
  static constexpr int32_t kLevelText = 8;
  static constexpr int32_t kCaptionTextA = 2307;
  static constexpr int32_t kCaptionTextB = 2308;
  static constexpr int32_t kArmyCaptionText = 2293;
  static constexpr int32_t kBoardValueText = 2614;
  static constexpr int32_t kBoardHoursText = 2617;
  static constexpr int32_t kPrepareEndText = 1310;
  static constexpr int32_t kBattleEndText = 1312;
  static constexpr int32_t kLootPercentText = 1415;
  static constexpr int32_t kLobbyLootText = 2292;
  static constexpr int32_t kInfoCountText = 4331;
  static constexpr int32_t kPercentText = 4319;
  static constexpr int32_t kStarNoticeText = 580;
  // The search for another opponent costs this much resource 2 per level.
  static constexpr int32_t kSearchCostPerLevel = 10;
  // The end button's data value: 1 before the battle phase, 0 during it.
  static constexpr const char* kEndButtonPhaseKey = "phase";
  static constexpr const char* kClockWarningClip = "ClockWarning";
  static constexpr const char* kPercentSuffix = "%";
  static constexpr const char* kArmySeparator = "/";
  static constexpr const char* kScorePrefixA = "+";
  static constexpr const char* kScorePrefixB = "-";

  static HomeHubWindow* GetOpen();

  // ---- the window ----
  void Awake() override;
  void OnDestroy() override;
  void Show() override;
  // Opens the window and redraws it for the current game mode.
  void Open() override;
  void Resume() override;
  void Update() override;
  void Refresh();

  // ---- resource bars and search cost ----
  void RefreshResourceBars() override;
  void RefreshNextOpponentCost();

  // ---- army size, attack mark, boost icons ----
  void RefreshArmySize();
  void RefreshAttackMarks();
  void RefreshBoostIcons();

  // ---- board-entry panel ----
  void ShowBoardPanelActive();
  void ShowBoardPanelInactive();
  // The entry's shown value: the four factors multiplied as 32-bit floats,
  // cut toward zero.
  static int32_t BoardEntryValue(float rate, float entryValue, float stageMultiplier, float entryMultiplier);
  static float BoardEntryHours(int32_t seconds);

  // ---- clock, loot counters and stars ----
  void SetBattleTimeLimit(int32_t seconds);
  void ShowBattlePhase(bool battleStarted);
  void UpdateClock(int32_t seconds);
  void HidePreparationPanel();
  void HidePreparationGroup();
  void HideLootPanels();
  void SetOptionalButtons(bool a, bool b, bool c, bool force) override;
  static void FinishBattle();
  void SetInfoCount(int32_t value);
  void SetLoot1(int32_t amount);
  void SetLoot2(int32_t amount);
  void SetLoot3(int32_t amount);
  void SetLoot3Text(int32_t amount);
  void SetLootProgress(float fraction);
  void SetAttackScore(int32_t first, int32_t second);
  void ShowPercent(int32_t percent);
  void SetStarPopupsSuppressed(bool value) { starPopupsSuppressed = value; }
  void ReachStars(int32_t n);
  void ShowStars(int32_t n);

  // ---- unit and squad lists ----
  static constexpr const char* kUnitCellPrefabPath = "UI/Cells/HomeHubUnit";
  static constexpr const char* kSquadCellPrefabPath = "UI/Cells/HomeHubSquad";
  static constexpr const char* kCommanderCellPrefabPath = "UI/Cells/HomeHubCommander";
  static constexpr engine::Vector2 kListCellSize{100.0f, 70.0f};
  // The deployable commanders (the lobby's in lobby battles); true when
  // any is listed.
  bool FillCommanderList();
  bool FillLobbyCommanderList();
  // While commander deployment is armed: the available rows' time left,
  // skip cost, bonus and ready mark.
  void UpdateCommanderRowTimers();
  // The owned unit types 1 to 19 with a count, in ascending type order.
  void FillUnitList();
  // The lobby run's troops, their usage counts back at 0.
  void FillLobbyUnitList();
  // The first busy squad commander, then the squad's unit entries.
  void FillSquadList();

  // ---- deployment tabs ----
  void SetTabsOffered(bool units, bool commanders, bool squad);
  void SelectTab(Element2D* button);
  void ShowUnitsTab();
  void ShowCommandersTab();
  void SetCommanderHintVisible(bool show);

  // ---- elements, in the prefab's order ----
  int32_t battleDurationSeconds = 60;
  engine::Ref<Label2D> resource1AmountLabel;
  engine::Ref<ProgressBar2D> resource1Bar;
  engine::Ref<Label2D> resource2AmountLabel;
  engine::Ref<ProgressBar2D> resource2Bar;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Label2D> resource3AmountLabel;
  engine::Ref<ProgressBar2D> resource3Bar;
  engine::Ref<Label2D> pointsAmountLabel;
  engine::Ref<ProgressBar2D> pointsBar;
  engine::Ref<Element2D> standardElement1;
  engine::Ref<Element2D> standardElement2;
  engine::Ref<Element2D> loot1Panel;
  engine::Ref<Element2D> loot2Panel;
  engine::Ref<Element2D> standardElement3;
  engine::Ref<Element2D> standardElement4;
  engine::Ref<Label2D> battleTitleLabel;
  engine::Ref<Label2D> loot1Label;
  engine::Ref<Label2D> loot2Label;
  engine::Ref<Element2D> loot3Panel;
  engine::Ref<Label2D> loot3Label;
  engine::Ref<Label2D> lootPercentLabel;
  engine::Ref<ProgressBar2D> lootProgressBar;
  engine::Ref<Button2D> endBattleButton;
  engine::Ref<Button2D> boardButton;
  engine::Ref<Label2D> battleTimerLabel;
  engine::Ref<Label2D> counterLabelA;
  engine::Ref<Label2D> counterLabelB;
  std::array<engine::Ref<Element2D>, 3> starIcons;
  engine::Ref<Label2D> infoCountLabel;
  engine::Ref<Element2D> attackScorePanel;
  engine::Ref<Label2D> attackScoreLabelA;
  engine::Ref<Label2D> attackScoreLabelB;
  engine::Ref<Element2D> preparationPanel;
  engine::Ref<Button2D> nextOpponentButton;
  engine::Ref<Label2D> nextOpponentCostLabel;
  engine::Ref<Toggle2D> unitsTabButton;
  engine::Ref<Toggle2D> commandersTabButton;
  engine::Ref<Toggle2D> squadTabButton;
  engine::Ref<Element2D> commandersTabPanel;
  engine::Ref<Button2D> auxButton;
  engine::Ref<Element2D> skillAimPanel;
  engine::Ref<ListView2D> commanderList;
  engine::Ref<Element2D> unitsTabPanel;
  engine::Ref<Element2D> commanderListButton;
  engine::Ref<Element2D> hiddenElementA;
  engine::Ref<ListView2D> unitList;
  engine::Ref<Element2D> squadTabPanel;
  engine::Ref<ListView2D> squadList;
  engine::Ref<Element2D> commanderSlotsPanel;
  std::vector<engine::Ref<Element2D>> commanderSlots;
  engine::Ref<Element2D> deployPanel;
  engine::Ref<Element2D> skillPanel;
  std::vector<engine::Ref<Element2D>> skillButtons;
  std::vector<engine::Ref<Element2D>> skillCooldownMarks;
  std::array<engine::Ref<Element2D>, 3> skillSelectMarks;
  engine::Ref<Element2D> postSkillElement;
  engine::Ref<Element2D> commanderHintPanel;
  engine::Ref<Toggle2D> commanderButton;
  engine::Ref<Element2D> tutorialShownElement;
  engine::Ref<Element2D> preparationExtraA;
  engine::Ref<Element2D> preparationExtraB;
  engine::Ref<Element2D> tutorialHiddenElementA;
  engine::Ref<Element2D> tutorialHiddenElementB;
  engine::Ref<Element2D> tutorialHiddenElementC;
  engine::Ref<Element2D> hudToggleElement;
  engine::Ref<Element2D> guideObject;
  engine::Ref<Element2D> guideButton;
  engine::Ref<Element2D> guideElementA;
  engine::Ref<Element2D> guideElementB;
  engine::Ref<Label2D> guideLabel;
  engine::Ref<Label2D> guideLabelB;
  engine::Ref<Element2D> boardPartA;
  engine::Ref<Element2D> optionalButtonsFrame;
  engine::Ref<Element2D> boardPartC;
  engine::Ref<Element2D> optionalButtonA;
  engine::Ref<Element2D> optionalButtonB;
  engine::Ref<Element2D> optionalButtonC;
  engine::Ref<Element2D> optionalButtonD;
  engine::Ref<Element2D> lobbyOnlyElement;
  engine::Ref<Label2D> armyCaptionLabel;
  engine::Ref<Label2D> armySizeLabel;
  std::vector<engine::Ref<Label2D>> boostIcons;
  engine::Ref<Label2D> captionLabelA;
  engine::Ref<Label2D> captionLabelB;
  engine::Ref<Element2D> attackMark;
  engine::Ref<Element2D> boostPanel;
  engine::Ref<Element2D> boardPartD;
  engine::Ref<Element2D> boardPartE;
  engine::Ref<Label2D> boardNameLabel;
  engine::Ref<Label2D> boardValueLabel;
  engine::Ref<Label2D> boardHoursLabel;
  engine::Ref<Element2D> hiddenElementB;
  engine::Ref<Element2D> versusPanel;
  engine::Ref<Label2D> ownPictureLabel;
  engine::Ref<Label2D> ownNameLabel;
  engine::Ref<Label2D> ownAvatarLabel;
  engine::Ref<Label2D> ownLevelLabel;
  engine::Ref<Label2D> ownLevelIconLabel;
  engine::Ref<Label2D> otherPictureLabel;
  engine::Ref<Label2D> otherNameLabel;
  engine::Ref<Label2D> otherAvatarLabel;
  engine::Ref<Label2D> otherLevelLabel;
  engine::Ref<Label2D> otherLevelIconLabel;
  // counterLabelA or counterLabelB: the destruction percent of this mode.
  engine::Ref<Label2D> activeCounterLabel;

  // ---- state ----
  bool timerHidden = false;
  int32_t frameCounter = 0;
  bool timerWarningPlayed = false;
  // What the bar has armed, its commanders and its aim live in
  // DeployBarModel, which the battle input reads.
  int32_t selectedUnitType = -1;
  std::vector<int32_t> commanderIds;
  std::array<int32_t, 3> deployedCommanderIds{};
  bool deployPanelOpen = false;
  bool unitsTabCurrent = false;
  bool commandersTabCurrent = false;
  bool squadTabCurrent = false;
  bool deployPanelAnimating = false;
  bool starPopupsSuppressed = false;
  std::shared_ptr<const MainBuildingLevelRow> currentBaseLevelRow;
  std::shared_ptr<const MainBuildingLevelRow> mainBuildingRow;
  std::array<bool, 3> starFlags{};
  int32_t pointsCap = 0;
  std::vector<int32_t> skippedCommanderIds;
  std::vector<SquadCommander> busySquadMembers;
  std::vector<SquadUnitEntry> squadUnits;
  std::vector<UnitCountEntry> ownedUnitEntries;
  // The unit list's row buttons by unit type.
  engine::OrderedMap<int32_t, engine::Ref<Element2D>> unitButtonsByType;
  // Frames, past the idle ones, in which the per-frame steps ran.
  int32_t frameUpdates = 0;

  // ---- what the tutorial, the deploy points and the steering use ----
  // Shows the flagged tab contents and restarts their entry animation.
  void AnimatePanels(bool units, bool commanders, bool squad);
  engine::Ref<Element2D> skillLock;
  // While the tutorial panel shows, the deployment countdown starts again.
  engine::Ref<Element2D> tutorialPanel;
  bool IsTutorialPanelShown() const;
  static constexpr int32_t kBoardBattleWaitText = 1754;
  // The deploy points shown on the field.
  int32_t GetDeployedCount() const { return deployedCount; }
  void AddDeployPoint() { ++deployedCount; }
  int32_t deployedCount = 0;
  // The first hint the tutorial's first deployment shows (empty hints are
  // skipped).
  void ShowFirstTutorialHint() override;
  // The server time (milliseconds) at which the application lost the focus,
  // as the main scene hands it over when the focus returns: the skills'
  // cooldowns do not run while the player is away.
  void SetFocusLostTime(int64_t timeMs) {
    focusLostTime = timeMs;
    ShiftSkillTimers(timeMs);
  }
  int64_t focusLostTime = 0;
  std::vector<engine::Ref<Element2D>> tutorialHints;

  // ==== deployment by touch: commander slots, skills, unit and squad
  // choice, commander deployment and the battle's end actions ====
  // Child names under a commander slot and a skill button.
  static constexpr const char* kSlotPortrait = "Portrait";
  static constexpr const char* kSlotFlagMark = "FlagMark";
  static constexpr const char* kSlotButton = "Button";
  static constexpr const char* kSlotHealthBar = "Health";
  static constexpr const char* kSlotEmptyMark = "Empty";
  static constexpr const char* kSlotImage = "SlotImage";
  static constexpr const char* kSlotExtraMark = "Extra";
  static constexpr const char* kSkillIcon = "Icon";
  static constexpr const char* kSkillCost = "Cost";
  // The clips of a unit row and of the deploy panel.
  static constexpr const char* kUnitRowClip = "RowSelected";
  static constexpr const char* kDeployOpenClip = "DeployOpen";
  static constexpr const char* kDeployOpenClipB = "DeployOpenB";
  static constexpr const char* kDeployCloseClip = "DeployClose";
  static constexpr const char* kDeployCloseClipGen39 = "DeployCloseGen39";
  // The device generation with its own close clip.
  static constexpr int32_t kOwnCloseClipGeneration = 39;
  // What a used squad row shows, and the box of a rest skipped twice.
  static constexpr const char* kUsedRowMark = "-";
  static constexpr const char* kSkippedTwiceText = "Already freed in this battle";
  // Texts.
  static constexpr int32_t kNoFreeSlotText = 562;
  static constexpr int32_t kResource2ShortText = 3921;
  static constexpr int32_t kSquadCommanderUsedText = 2444;
  static constexpr int32_t kRefusalTitleText = 2;
  static constexpr int32_t kSkipTitleText = 570;
  static constexpr int32_t kSkipConfirmText = 4118;
  static constexpr int32_t kPremiumShortText = 592;
  static constexpr int32_t kPointsShortText = 4326;
  static constexpr int32_t kDeployNoticeText = 4336;
  static constexpr int32_t kLeaveLobbyTitleText = 3;
  static constexpr int32_t kLeaveLobbyText = 1736;
  static constexpr int32_t kBoardCommandersTitleText = 2714;
  static constexpr int32_t kBoardCommandersText = 2715;
  static constexpr int32_t kBoardWarningTitleText = 3326;
  static constexpr int32_t kBoardNoArmyText = 3327;
  static constexpr int32_t kBoardNoCommanderText = 3328;
  // A rest this short (seconds) is skipped without asking.
  static constexpr int32_t kQuickSkipSeconds = 11;
  static constexpr int32_t kTutorialDoneStep = 140;
  static constexpr int32_t kSkillPanelTutorialStep = 130;
  static constexpr int32_t kGuideTutorialStep = 100;
  // Tutorial action codes: the commanders tab, the guide, and the skill
  // clicks (taken from 112; at 112 the guide's pointer follows).
  static constexpr int32_t kCommandersTabAction = 120;
  static constexpr int32_t kGuideAction = 1002;
  static constexpr int32_t kSkillClickAction = 112;
  // The skill cast on the commander itself.
  static constexpr int32_t kSelfCastKind = 6;
  // The special cast: this skill of this commander in this variant.
  static constexpr int32_t kSpecialCastSkill = 111;
  static constexpr int32_t kSpecialCastCommander = 5;
  static constexpr int32_t kSpecialCastVariant = 24;
  // The clan squad commander's route (SquadSet::squadKind): not used,
  // used from the commander list, used from the squad list.
  static constexpr int32_t kRouteUnused = 0;
  static constexpr int32_t kRouteCommanderList = 1;
  static constexpr int32_t kRouteSquadList = 2;
  static constexpr float kDeadSlotAlpha = 0.5f;

  // Commander slots and skill buttons (every frame after the idle ones).
  void UpdateCommanderSlots();
  void UpdateSkillButtons();
  void UpdateEndBattleButton();

  // Unit selection.
  void SelectUnitType(int32_t type);
  void OnUnitRowClicked(const UiEvent& event);
  void PlayUnitRowEffect(int32_t type);
  void StopUnitRowEffect(int32_t type);
  void SetUnitCount(int32_t type, int32_t count) override;
  // The count a unit row shows; 0 without its row.
  int32_t GetUnitCount(int32_t type) const;
  void ShowDeployNotice();

  // Deploy panel tabs and squad choice.
  void OnUnitsTabClicked();
  void OnCommandersTabClicked();
  void OnSquadTabClicked();
  void ShowSquadTab();
  void OnDeployPanelClipFinished(const UiEvent& event);
  void SetTabsEnabled(bool units, bool commanders, bool squad) override;
  void OnSquadRowSelected(const UiEvent& event);
  void OnSquadRowTapped(const UiEvent&) {}
  void RefreshSquadRows() override;

  // Commander deployment and slots.
  void SetCommanderSlotLimit(int32_t limit);
  void ArmCommander(int32_t row);
  void OnCommanderDeployed(int32_t entityId, int32_t commanderId, bool paid) override;
  void SelectCommanderSlot(int32_t slot);
  void SelectCommanderByEntity(int32_t entityId) override;
  void OnCommanderSlotClicked(const UiEvent& event);
  void OnCommanderDied(int32_t entityId) override;
  void OnCommanderRowSelected(const UiEvent& event);
  void OnCommanderRowTapped(const UiEvent& event);
  void SkipCommanderWait();
  void MarkCommanderRowUsed(int32_t commanderId);

  // Commander skills.
  // The toggle a player taps to cast the skill of that slot.
  Element2D* SkillToggle(size_t slot) const;
  void OnSkillClicked(const UiEvent& event);
  void OnSkillPressed(const UiEvent& event);
  void OnSkillReleased(const UiEvent& event);
  void CancelSkillTargeting();
  void BeginSkillAim(AimingStep aimKind, int32_t slot);
  void EndSkillAim(int32_t slot) override;
  void UpdateSkillCooldowns();
  void ShiftSkillTimers(int64_t momentMs);

  // The battle's end, the next opponent, the lobby, the board and the guide.
  void OnEndBattleClicked(const UiEvent& event);
  void OnNextOpponentClicked(const UiEvent& event);
  void ConfirmLeaveLobbyBattle(const UiEvent& event);
  void LeaveLobbyBattle(const UiEvent& event);
  void RequestBoardBattleStart(const UiEvent& event);
  void ConfirmBoardBattleStart(const UiEvent& event);
  void OnBoardBattleStarted();
  // One second after the board battle's start: the active board panel,
  // and the server wait ends.
  engine::IEnumerator WaitThenShowBoardPanel(float seconds);
  void CreateGuideObject();
  void OnGuideButtonClicked(const UiEvent& event);
  void CloseWindow(const UiEvent& event);
  void IgnoreClick(const UiEvent&) {}
  static constexpr const char* kGuidePrefabPath = "UI/Guides/BattleGuide";
  static constexpr const char* kGuideObjectName = "BattleGuide";
  static constexpr const char* kGuideButtonChild = "GuideButton";
  static constexpr const char* kGuideChildA = "GuideA";
  static constexpr const char* kGuideChildB = "GuideB";
  static constexpr const char* kGuideLabelChild = "Label";

  int32_t lastVoiceUnitType = 0;
  std::shared_ptr<ProgressRecord> skipCandidate;

  // The screen's element tree.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // The screen's row in the window table (kept for the process) and its prefab.
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();
  // The flow's and the tutorial's steps on the hub, given when the hub
  // registers, and one of the hub's elements the tutorial's rules show or
  // hide.
  static void GiveFlowSteps();
  static void GiveTutorialSteps();
  // One of the flow's orders to the hub.
  void TakeFlowOrder(const FlowScreens::HubOrder& order);
  void ShowTutorialElement(TutorialGuide::HubElement element, bool shown);
  void LabelTutorialElement(TutorialGuide::HubElement element, const std::string& text);

 private:
  // The bar's state the battle input reads.
  static DeployBarModel& Bar() { return DeployBarModel::Instance(); }
  bool IsBarOpen() const override { return IsOpen(); }
  bool IsBarMade() const override;
  // A required element missing: logged, and the caller skips its step.
  bool Require(bool present, const char* what) const;
  template <class T>
  bool Require(const engine::Ref<T>& element, const char* what) const {
    return Require(static_cast<bool>(element), what);
  }
  void ShowVersusPanel();
  static void RegisterCellPrefabs();
  void ShowBoardTexts();
  bool HasBoardElements() const;
  // The loot frames and labels and the battle toggle mark; with the two
  // standard parts of the lower row too.
  void HideLootCounters(bool withStandardParts);
  void OnTabClicked(const UiEvent& event);
  // ---- deployment by touch ----
  // Listeners of the deployment actions, wired once in Show.
  void WireDeployListeners();
  // The children of the slots and skill buttons and the deploy panel clips.
  static void BuildDeployParts(PrefabBuilder& b, HomeHubWindow& w);
  void PlayDeployClip(const char* clip);
  void DeployTabClicked(bool current, bool tutorialException, void (HomeHubWindow::*show)());
  Element2D* UnitRow(int32_t type) const;
  Label2D* UnitRowCount(int32_t type) const;
  int32_t SelectedCommanderRow() const;
  void StartBoardBattleRequest();
  // The prefab's groups of parts, in the order it builds them.
  // The wallet along the top.
  static void AddWalletBand(PrefabBuilder& b, HomeHubWindow* w);
  // The loot on offer, the stars, the clock, the score and the preparation.
  static void AddLootAndClock(PrefabBuilder& b, HomeHubWindow* w);
  // The deployment bar: three tabs, their contents and lists.
  static void AddDeploymentBar(PrefabBuilder& b, HomeHubWindow* w);
  // The deployed commanders and the active commander's skills.
  static void AddCommanderSlots(PrefabBuilder& b, HomeHubWindow* w);
  // The army size, captions and boosts.
  static void AddArmyAndBoosts(PrefabBuilder& b, HomeHubWindow* w);
  // The board-entry panel.
  static void AddBoardEntryPanel(PrefabBuilder& b, HomeHubWindow* w);
  // Both players before an attack.
  static void AddVersusPanel(PrefabBuilder& b, HomeHubWindow* w);
};

}  // namespace game
