#pragma once
// The window in which the player trains units in the base's production
// buildings. It is opened on one slot of the nine building slots of
// BaseView::GetDisplayOrder (tabs 0-3, 4-6 and 7-8 form three groups) and
// shows, for the selected building, one troop cell per grade of the
// building's troop category, the production queue with the head unit's
// timer, the army space against the capacity and the price of finishing the
// queue at once, and the wallet.
//
// Training and cancelling change the wallet and the queue on the client at
// once; the building's queue and the wallet reach the server with one
// command 150001 after a second without changes (or at once on a tab switch,
// the close button and every other way the window closes). The window is
// kept for the process: Show wires the listeners once.

#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/OrderedMap.h"
#include "game/base/Building.h"
#include "game/data/ResourceBundle.h"
#include "game/models/UnitCountEntry.h"
#include "game/screens/training/ResourceInfoWindow.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ProgressBar2D;
class TimescaleIndependentAnimation;
class UiEvent;
struct TroopRow;

class UnitProductionWindow : public ResourceInfoWindow {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/UnitProduction";
  static constexpr int32_t kSlotCount = 9;
  static constexpr int32_t kTroopCellCount = 6;
  static constexpr int32_t kQueueCellCount = 5;
  // Texts: the level after the building's name, the lock requirement of a
  // troop (by the building's troop category), the unit level prefix, the
  // held queue's timer, the finish-now price during the first tutorial steps.
  static constexpr int32_t kLevelTextId = 7;
  static constexpr int32_t kRequirementTextId = 17;
  static constexpr int32_t kRequirementTextIdCategory2 = 18;
  static constexpr int32_t kRequirementTextIdCategory3 = 19;
  static constexpr int32_t kHeldQueueTextId = 20;
  static constexpr int32_t kArmyFullTextId = 4336;
  static constexpr int32_t kFinishArmyFullTextId = 569;
  static constexpr int32_t kUnitLevelTextId = 1302;
  static constexpr int32_t kTutorialFinishTextId = 4741;
  // Building types whose troops are of category 2 and 3; every other type
  // trains category 1.
  static constexpr int32_t kCategory2BuildingType = 3;
  static constexpr int32_t kCategory3BuildingType = 62;
  // Resource type codes of a cost part (ResourceBundle::SetByType).
  static constexpr int32_t kPremiumCode = 5;
  // Played when the queue is finished for premium.
  static constexpr int32_t kFinishNowSound = 67;
  // The hold repeats whenever more than this much engine time has passed.
  static constexpr float kHoldRepeatSeconds = 0.35f;
  // A change waits this long (ms) without further changes before it is sent,
  // and no two sends are closer.
  static constexpr int64_t kSyncQuietMs = 1000;
  // Frames between two full redraws of the per-frame step.
  static constexpr int32_t kFullRedrawFrames = 11;
  static constexpr float kPaymentRetrySeconds = 2.5f;
  static constexpr float kRearmLockSeconds = 1.5f;
  // The tutorial steps in which the first troop cell is blocked, and those in
  // which the finish-now price shows a hint instead.
  static constexpr int32_t kBlockedFirstStep = 101;
  static constexpr int32_t kBlockedLastStep = 130;
  static constexpr int32_t kTutorialPriceLastStep = 129;
  // Army space (with queued units) from which the tutorial's arrows change.
  static constexpr int32_t kTutorialArmySpace = 15;
  // The rearm button: main building level and the battle counter it needs.
  static constexpr int32_t kRearmMainLevel = 4;
  static constexpr std::string_view kRearmCounterKey = "battles";
  static constexpr float kTabSpacing = 100.0f;
  // The tabs' row: the first tab's centre, and the marker's line under them.
  static constexpr float kFirstTabX = -400.0f;
  static constexpr float kTabMarkerY = 172.0f;
  static constexpr float TabX(int32_t index) { return kFirstTabX + kTabSpacing * static_cast<float>(index); }
  static constexpr std::string_view kForwardClip = "tab_forward";
  static constexpr std::string_view kBackwardClip = "tab_backward";
  static constexpr float kTabHighlightSeconds = 0.25f;
  static constexpr std::string_view kLevelSeparator = " - ";
  static constexpr std::string_view kArmySeparator = "/";
  static constexpr std::string_view kHighlightPrefix = "[ff0000]";
  static constexpr std::string_view kHighlightSuffix = "[-]";
  // The data key under which a cell's buttons and a tab carry their index.
  static constexpr std::string_view kIndexKey = "cell";

  // The elements of one troop cell; a missing element is skipped.
  struct TroopCell {
    engine::Ref<Element2D> root;
    engine::Ref<Button2D> trainButton;
    engine::Ref<Label2D> iconElement;
    engine::Ref<Label2D> levelLabel;
    engine::Ref<Element2D> lockOverlay;
    std::array<engine::Ref<Element2D>, 3> firstCostIcons;
    std::array<engine::Ref<Element2D>, 3> secondCostIcons;
    engine::Ref<Label2D> firstCostLabel;
    engine::Ref<Label2D> secondCostLabel;
    engine::Ref<Element2D> unlockedFrame;
    engine::Ref<Element2D> secondCostFrame;
    engine::Ref<Button2D> infoButton;
    engine::Ref<Label2D> nameElement;
    std::array<engine::Ref<Element2D>, 2> decorations;
    engine::Ref<Label2D> ownedLabel;
    engine::Ref<Label2D> requirementLabel;
  };
  struct QueueCell {
    engine::Ref<Element2D> root;
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> iconLabel;
    engine::Ref<Label2D> countLabel;
  };

  UnitProductionWindow();

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();

  // Registered and open.
  static bool IsShowing();
  // Class-wide: false from a press of the rearm button until 1.5 s later
  // (the base action bar waits for it).
  static inline bool IsReady = true;

  // ---- opening and tabs ----
  // Shows the building of the slot (callers pass the nine-slot display order).
  void ShowBuilding(const std::vector<Building*>& list, int32_t index);
  void SelectTab(int32_t index);
  void ClearPaymentPending() { paymentPending = false; }
  // Clears the hold and sync state without sending.
  void ResetInputState();

  void Show() override;
  using ResourceInfoWindow::Open;
  void Open(bool flag) override;
  void Close() override;
  // Every way out of the window ends here: a pending queue sync is sent (the
  // wallet already changed on the client), the server is asked for the
  // production amounts, a payment retry stops, the main camera comes back.
  void Close(bool flag) override;
  void Update() override;

  // The troop of a cell for a building type: grade cell + 1 of the type's
  // category (grades above 6 offer grade 6 again); null when none.
  static std::shared_ptr<const TroopRow> TroopForCell(int32_t buildingType, int32_t cellIndex);

  // ---- handlers ----
  void OnCloseClicked(const UiEvent& event);
  void OnTabClicked(const UiEvent& event);
  void OnCatalogueClicked(const UiEvent& event);
  void OnRearmClicked(const UiEvent& event);
  void OnTroopTapped(const UiEvent& event);
  void OnTroopHeld(const UiEvent& event);
  void OnTroopReleased(const UiEvent& event);
  void OnTroopInfoClicked(const UiEvent& event);
  void OnQueueCellTapped(const UiEvent& event);
  void OnQueueCellHeld(const UiEvent& event);
  void OnQueueCellReleased(const UiEvent& event);
  void OnFinishNowClicked(const UiEvent& event);
  void OnPaymentCovered();

  // ---- redraws ----
  void Refresh();
  void DrawTabs();
  void DrawTabBadges();
  void MoveTabHighlight(int32_t index);
  void DrawWorkState();
  void DrawWallet();
  void ApplyTutorialHints();
  void DrawTroopList();
  void RefreshTroopCounts();
  void DrawQueue();
  void DrawQueueStatus();

  // ---- training and the queue ----
  bool TrainAtIndex(int32_t cellIndex);
  bool TrainOne();
  void CancelQueuedUnit(int32_t cellIndex);
  void CompleteQueueNow();
  void SendQueue();
  void FlushAndResetInput();
  void LockRearmButton(float delay);
  void UpdateRearmButton();

  // ---- elements ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> armyLabel;
  engine::Ref<Element2D> headItemPanel;
  engine::Ref<Label2D> headTimeLabel;
  engine::Ref<ProgressBar2D> headProgressBar;
  std::vector<QueueCell> queueCells;
  engine::Ref<Button2D> finishNowButton;
  engine::Ref<Label2D> finishNowCostLabel;
  engine::Ref<Label2D> queueTimeLabel;
  engine::Ref<Element2D> auxPanelA;
  engine::Ref<Element2D> productionPanel;
  std::vector<TroopCell> troopCells;
  engine::Ref<Element2D> hintArrowA;
  engine::Ref<Element2D> hintArrowB;
  engine::Ref<Element2D> hintArrowC;
  engine::Ref<Element2D> emptyQueueElement;
  engine::Ref<Label2D> resource1Label;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<Label2D> resource3Label;
  engine::Ref<Label2D> cappedPointsLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Button2D> catalogueButton;
  std::array<engine::Ref<Element2D>, kSlotCount> tabBadgeBackgrounds;
  std::array<engine::Ref<Label2D>, kSlotCount> tabBadgeLabels;
  std::array<engine::Ref<Button2D>, kSlotCount> tabButtons;
  engine::Ref<engine::GameObject> tabMarker;
  engine::Ref<Element2D> tabHighlight;
  engine::Ref<TimescaleIndependentAnimation> tabHighlightAnimation;
  std::array<engine::Ref<Element2D>, kSlotCount> tabTimerMarkers;
  std::array<engine::Ref<Element2D>, kSlotCount> tabWorkMarkers;
  engine::Ref<Element2D> underWorkNotice;
  engine::Ref<Element2D> hintArrowD;
  engine::Ref<Element2D> queuePlaceholder;
  engine::Ref<Element2D> auxPanelB;
  engine::Ref<Element2D> auxPanelC;
  // Takes the window manager's backdrop material on every refresh.
  engine::Ref<engine::MeshRenderer> backdropRenderer;
  engine::Ref<Button2D> rearmButton;
  // The wallet bar's counters that open the resource info panel.
  std::array<engine::Ref<Button2D>, 5> infoCounters;

  // ---- state ----
  int32_t frameCounter = 0;
  engine::Ref<Building> building;
  int32_t selectedTab = 0;
  std::vector<engine::Ref<Building>> buildings;
  int32_t armyCapacity = 0;
  // The queue's head as last drawn (by its unit type; the queue's items are
  // values) and its count.
  std::optional<TroopType> shownHeadItem;
  int32_t shownHeadCount = 0;
  int32_t troopHoldIndex = -1;
  int32_t queueHoldIndex = -1;
  bool troopHoldEnded = false;
  bool queueHoldEnded = false;
  bool queueChanged = false;
  int64_t lastChangeMs = 0;
  int64_t lastSendMs = 0;
  float lastRepeatTime = 0.0f;
  int32_t trainGradeIndex = 0;
  bool buildingUnderWork = false;
  engine::OrderedMap<TroopType, int32_t> trainedCounts;
  ResourceBundle pendingCost;
  bool paymentPending = false;

 private:
  // The unit model starts the open window's input over.
  void OnDestroy() override;
  int64_t unitStatsListener_ = 0;
  engine::IEnumerator PaymentRetryRoutine(float delay);
  engine::IEnumerator RearmUnlockRoutine(float delay);
  std::shared_ptr<const TroopRow> TroopOfCell(int32_t cellIndex) const;
  bool IsLocked(const TroopRow& troop) const;
  bool InWorkList() const;
  std::string RequirementText(const TroopRow& troop) const;
  // The cost of one unit at its current level: both cost parts.
  static ResourceBundle UnitCost(TroopType unitType);
  void MarkChanged();
  bool SyncPending() const { return queueChanged || troopHoldEnded || queueHoldEnded; }
  void SyncStep();

  engine::Coroutine retry_;
  // What each unit queued while the window was shown was charged, by
  // building id and unit type, last first: a cancel refunds that, never more.
  std::map<std::pair<int32_t, TroopType>, std::vector<ResourceBundle>> charged_;
};

}  // namespace game
