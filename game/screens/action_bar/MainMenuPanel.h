#pragma once
// The base action bar: one row of one to seven action buttons for what the
// player holds on the base map (one selected building or map object, a
// selected group, or a visit to another player's base). Each button carries
// an action code 1 to 32; a press dispatches it, paid actions price, check
// and confirm first. Created once and kept for the process.
//
// The content: ShowContextButtons, ShowGroupButtons and
// ShowVisitedBaseButtons fill actionCodes and buttonCount, BuildSlots binds
// the panel of that count; every twelfth frame the countdowns, enabled
// states, tutorial pointers and tutorial locks are refreshed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Transform;
}

namespace game {

class Button2D;
class ClientSettings;
class Element2D;
class InteractiveElement2D;
class Label2D;
class UiEvent;

class MainMenuPanel : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ActionBar";
  static constexpr int32_t kMaxButtons = 7;

  // Action codes.
  static constexpr int32_t kActionNone = 0;
  static constexpr int32_t kActionInfo = 1;
  static constexpr int32_t kActionUpgrade = 2;
  static constexpr int32_t kActionFinishNow = 3;
  static constexpr int32_t kActionCancelWork = 4;
  static constexpr int32_t kActionProduction = 5;
  static constexpr int32_t kActionUnitUpgrade = 6;
  static constexpr int32_t kActionBuyWorkSlot = 7;
  static constexpr int32_t kActionCollectFirst = 8;   // collect, the resource of type 9
  static constexpr int32_t kActionCollectSecond = 9;  // collect, the resource of type 10
  static constexpr int32_t kActionCollectLast = 10;   // collect, any other resource building
  static constexpr int32_t kActionRemove = 11;
  static constexpr int32_t kActionReturnHome = 12;
  static constexpr int32_t kActionAddFriend = 13;
  static constexpr int32_t kActionInviteToClan = 14;
  static constexpr int32_t kActionPaidClan = 15;
  static constexpr int32_t kActionClanTimed = 16;
  static constexpr int32_t kActionClanWindow = 17;
  static constexpr int32_t kActionFlow = 18;
  static constexpr int32_t kActionStartWork = 19;
  static constexpr int32_t kActionRotateGroup = 20;
  static constexpr int32_t kActionRepair = 21;
  static constexpr int32_t kActionRepairAll = 22;
  static constexpr int32_t kActionCommanderSlots = 23;
  static constexpr int32_t kActionPlaceObjects = 24;
  static constexpr int32_t kActionBoost = 25;
  static constexpr int32_t kActionBoostAll = 26;
  static constexpr int32_t kActionKind17Window = 27;
  static constexpr int32_t kActionItemSlots = 28;
  static constexpr int32_t kActionTimedBoost = 29;
  static constexpr int32_t kActionFlowDay = 30;
  static constexpr int32_t kActionClanCooldown = 31;
  static constexpr int32_t kActionShowcase = 32;
  static constexpr int32_t kActionCodeCount = 33;

  // Show modes.
  static constexpr int32_t kShowNothing = 0;
  static constexpr int32_t kShowContext = 1;
  static constexpr int32_t kShowGroup = 2;

  // Type ids the buttons treat apart.
  static constexpr int32_t kCollectSecondType = 10;  // collect code 9
  static constexpr int32_t kCollectFirstType = 9;    // collect code 8
  static constexpr int32_t kShowcaseType = 752;
  static constexpr int32_t kClanHallType = 8;  // the invite needs one on the visited base
  // The flow machine's state in which its building offers its actions.
  static constexpr int32_t kFlowReadyState = 5;
  // Seconds before the server day's end from which the day's free calls
  // are asked for anew.
  static constexpr int32_t kFlowDayEndSeconds = 2;
  // Tutorial steps.
  static constexpr int32_t kTutorialSecondTrackStep = 3001;
  static constexpr int32_t kFinishNowCaptionLastStep = 129;
  static constexpr int32_t kStartWorkFirstStep = 130;

  // Texts.
  static constexpr int32_t kNoStorageRoomText = 95;
  static constexpr int32_t kKind8Text = 535;
  static constexpr int32_t kFinishNowCaptionText = 4741;
  static constexpr int32_t kDiscountText = 4492;
  static constexpr int32_t kBoostRunningText = 2087;
  static constexpr int32_t kBoostText = 2085;
  static constexpr int32_t kBoostAllText = 2086;
  static constexpr int32_t kBoostStatusText = 2083;
  static constexpr int32_t kBoostStatusResourceText = 2084;
  static constexpr int32_t kClanActionReadyText = 1494;
  static constexpr int32_t kRequestSentText = 1232;
  static constexpr int32_t kJoinClanTitle = 2;
  static constexpr int32_t kJoinClanText = 154;
  static constexpr int32_t kFinishNowTitle = 570;
  static constexpr int32_t kFinishNowText = 155;
  static constexpr int32_t kCancelWorkTitle = 1330;
  static constexpr int32_t kCancelWorkText = 156;
  static constexpr int32_t kBuyWorkSlotTitle = 1304;
  static constexpr int32_t kBuyWorkSlotText = 153;
  static constexpr int32_t kWorkSlotsFullText = 152;
  static constexpr int32_t kRemoveTitle = 1903;
  static constexpr int32_t kRemoveText = 1904;
  static constexpr int32_t kStartWorkTitleText = 4348;
  static constexpr int32_t kBoostProductionTitle = 2119;
  static constexpr int32_t kBoostProductionText = 578;
  static constexpr int32_t kBoostProductionAllText = 579;
  static constexpr int32_t kBoostResourceTitle = 575;
  static constexpr int32_t kBoostResourceText = 576;
  static constexpr int32_t kBoostResourceAllText = 577;
  static constexpr int32_t kBoostSound = 200;

  // Seconds the actions stay blocked after a default action (plus the
  // caller's delay), on game time.
  static constexpr float kActionBlockSeconds = 1.5f;
  // The key of the tutorial action that lets a second tap run the default
  // action while the tutorial is under way (the action row's first text).
  static constexpr const char* kDefaultActionTutorialKey = BaseView::kDefaultActionTutorialKey;
  // Names of the panels' children: slot n is "Slot<n>", its parts
  // "Slot<n>/<part>".
  static constexpr std::string_view kPanelPrefix = "Panel";
  static constexpr std::string_view kSlotPrefix = "Slot";
  static constexpr std::string_view kPartSeparator = "/";
  static constexpr std::string_view kHighResolutionSuffix = "@2x";
  static constexpr std::string_view kEventPrefix = "action_bar_";

  // The parts found under one slot of the shown panel; each may be missing.
  struct ActionButtonSlot {
    engine::Ref<InteractiveElement2D> root;
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> icon;
    engine::Ref<Label2D> badge;
    engine::Ref<Label2D> caption;
    engine::Ref<Label2D> statusLabel;
    engine::Ref<InteractiveElement2D> tutorialHighlight;
    engine::Ref<Label2D> costFrame;
    engine::Ref<Label2D> costText;
    engine::Ref<Label2D> amountFrame;
    engine::Ref<Label2D> amountText;
    engine::Ref<Label2D> priceFrame;
    engine::Ref<Label2D> priceText;
    engine::Ref<Label2D> counterLabel;
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers.
  static void GiveSceneSteps();
  // The base's steps of the action bar, given as the program loads.
  static void GiveBaseSteps();
  // The static fields back to their start values.
  static void InitStatics();

  // ---- the bar (lifecycle, panels, markers) ----
  // Panel n holds n slots; only the one for the button count shows.
  std::array<engine::Ref<Element2D>, kMaxButtons> panels;
  bool boostPercentKnown = false;
  bool flowPercentKnown = false;
  engine::Ref<Label2D> kind8Label;
  engine::Ref<Building> selected;
  // The scene object whose buttons are shown (the selected building's).
  engine::Ref<engine::GameObject> contextObject;
  std::array<int32_t, kMaxButtons> actionCodes{};
  int32_t buttonCount = 0;
  int32_t frameCounter = 0;
  bool upgradeMarkersOn = false;
  int32_t showMode = kShowNothing;
  std::array<std::unique_ptr<ActionButtonSlot>, kMaxButtons> slots;

  static inline bool skipStartWorkConfirm = false;
  static std::array<std::string, kActionCodeCount> iconNames;
  // Off for 1.5 s after a default action; the production window ignores its
  // close while it is off.
  static inline bool actionsReady = true;

  void Update() override;
  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  // The open entry: the panels hidden, the bar's screen shown.
  void Open() override;
  void Close() override;
  void Suspend() override;
  void Resume() override;
  void HideAllPanels();
  Element2D* GetPanelForCount() const;
  void Reshow();
  void ReshowLastMode();
  void ClearSelection();
  void SetUpgradeMarkers(bool on);
  void BlockActionsBriefly(float delay);
  void SetGroupUpgradeEnabled(bool enable);
  void FinishRepair();
  void OnButtonPressed(const UiEvent& event);
  std::string GetIconName(int32_t position) const;
  // Whether the bar shows the context buttons of this building.
  bool Shows(const Building* building) const { return building != nullptr && selected.Get() == building; }

  // ---- slots ----
  void BuildSlots();
  void RefreshSlotStates();
  void RefreshHighlights(bool apply);
  void ApplyTutorialLocks();
  void SetButtonEnabled(Button2D* button, bool enable);

  // ---- producers ----
  void ShowContextButtons(Building* building);
  // The object's Building is the selection; an object without one clears it.
  void ShowContextButtons(engine::GameObject* object, Building* building);
  void ShowGroupButtons();
  void ShowVisitedBaseButtons();
  // The main action of the selected building without a button.
  void RunDefaultAction();
  // The action code a second tap runs for a building kind and level: 0 for
  // a clan building at level 0.
  static int32_t DefaultActionCode(BuildingKind kind, int32_t level);

  // ---- dispatch ----
  void OnButtonClick(const UiEvent& event);
  void OpenBuildingInfo();
  void OnUpgrade();
  void OpenProduction();
  void OpenUnitUpgrade();
  void OnCollect();
  void OnReturnHome();
  void OnAddFriend();
  void OnInviteToClan();
  void OnClanTimedAction();
  void OpenClanWindow();
  void OnFlowAction(bool dayCounter);
  void OnRotateGroup();
  void OnRepairAll();
  void OpenCommanderSlots();
  void OnPlaceObjects();
  void OpenKind17Window();
  void OpenItemSlots();
  void OnTimedBoostAction();
  void OnClanWindowAction();
  void OnShowcase();
  // The confirm of the join-a-clan box (codes 15 and 16 without a clan):
  // the clan window, where a clan is found.
  void OnJoinClanConfirmed(const UiEvent&);

  // ---- paid and confirmed actions ----
  void OnFinishNow();
  void FinishNowPaid();
  void FinishNowFree();
  void OnCancelWork();
  void OnBuyWorkSlot();
  void OnRemove();
  void OnPaidClanAction();
  void OpenPaidClanGrid();
  void OnStartWork();
  void ShowStartWorkConfirm();
  void StartWork();
  void OnRepair();
  void OnBoost();
  void OnBoostAll();
  // Confirmation callbacks of the boxes above.
  void ConfirmFinishNow(const UiEvent&) { FinishNowPaid(); }
  void ConfirmCancelWork(const UiEvent&);
  void ConfirmBuyWorkSlot(const UiEvent&);
  void ConfirmRemove(const UiEvent&);
  void ConfirmStartWork(const UiEvent&);
  void ConfirmBoost(const UiEvent&);
  void ConfirmBoostAll(const UiEvent&);
  // The seconds of work the selected building has left.
  int32_t RemainingWorkSeconds() const;

  int32_t lastDispatchedCode = 0;  // the code the last slot button ran
  int32_t lastDefaultAction = 0;   // the code the last default action ran
  uint32_t actionsReadyRun() const { return blockRun_; }

 private:
  // An item used on the selected building shows its ready output again.
  void OnDestroy() override;
  int64_t itemListener_ = 0;
  void RunAction(int32_t code);
  // Binds one slot position to its code.
  void BindSlot(int32_t position, int32_t code);
  ActionButtonSlot* SlotAt(int32_t position) const;
  // The part of a slot of the shown panel by its name, or null.
  template <class T>
  T* FindPart(int32_t position, std::string_view part) const;
  // Whether the tutorial gate of a code holds for the selection (the
  // highlights' pass adds its window checks).
  bool TutorialGateHolds(int32_t code, bool periodic) const;
  // The discount label of the slot shows 100 minus the percent when the
  // percent is 99 or less.
  void ShowDiscount(int32_t position, int32_t percent);
  void HideDiscount(int32_t position);
  uint32_t blockRun_ = 0;  // the running block; a newer one supersedes it
  // BindSlot's steps, part by part of the slot, in its order.
  void BindSlotButton(int32_t position, ActionButtonSlot& slot);
  void BindSlotIcon(int32_t position, int32_t code, ActionButtonSlot& slot, Building* building);
  void BindSlotHighlight(int32_t position, int32_t code, ActionButtonSlot& slot);
  void BindSlotCaption(int32_t position, int32_t code, ActionButtonSlot& slot, bool timerRunning,
                       const ClientSettings& settings);
  void BindSlotStatus(int32_t position, int32_t code, ActionButtonSlot& slot, Building* building, bool timerRunning);
  // The cost, amount and price frames.
  void BindSlotPrices(int32_t position, int32_t code, ActionButtonSlot& slot, Building* building, bool timerRunning,
                      const ClientSettings& settings);
};

}  // namespace game
