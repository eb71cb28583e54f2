// The action bar's window: its prefab and row, its life cycle, the panels,
// the upgrade-available markers and the brief block after a default action.

#include "game/screens/action_bar/MainMenuPanel.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/api/ServerApi.h"
#include "game/net/messages/base/SettingValueRequest.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Coroutine.h"
#include "game/base/BaseView.h"
#include "game/scene/MainSceneScreens.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/KeyedListRegistry.h"

namespace game {

namespace {

// Builds the bar's prefab with a hidden panel for each button count, and hands the map, scene and
// server code small functions through which they drive the bar. Those functions look the window up
// in the window manager at the time of the call and hold no pointer to it. Control runs in two
// steps: Open hides the panels, then a Show call picks the actions and brings up the matching
// panel. The selection, show mode, codes and count outlive hiding and closing, which is what lets
// the reshow methods rebuild the buttons later.
constexpr int32_t kWindowRow = 263;
// Slot spacing and size on the bar, design units.
constexpr float kSlotStep = 112.0f;
constexpr float kSlotSize = 100.0f;
constexpr float kBarY = -250.0f;

// Waits, then lifts the block only if no newer one has started. With no extra delay, a block at 0
// s and another at 1 s wake at 1.5 s and 2.5 s: the first finds run 2 instead of its own 1 and
// leaves the flag off, the second turns it on. The Ref tests false if the bar was destroyed during
// the wait.
engine::IEnumerator ReadyAfter(engine::Ref<MainMenuPanel> bar, uint32_t run, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (bar && bar->actionsReadyRun() == run) MainMenuPanel::actionsReady = true;
}

// Slot numbers start at 1, so the slot at position 0 is "Slot1".
std::string SlotName(int32_t number) { return std::string(MainMenuPanel::kSlotPrefix) + std::to_string(number); }

// One slot of a panel: the root with its parts as children, each part at
// its place on the button.
void BuildSlot(PrefabBuilder& b, int32_t number, float x) {
  // x is relative to the panel. The child names matter: a slot's parts are looked up by them, and
  // a part that isn't found counts as missing.
  auto root = b.Element<InteractiveElement2D>(SlotName(number), {x, 0});
  b.Into(root.get());
  b.Button("Button", {0, 0}, {kSlotSize, kSlotSize});
  auto icon = b.Image("Icon", {0, 8}, {64, 64});
  icon->gameObject()->AddComponent<TimescaleIndependentAnimation>();
  b.Label("Badge", {0, 62}, {kSlotSize, 24}).Hidden();
  b.Label("Caption", {0, -38}, {kSlotSize, 22}).Hidden();
  b.Label("Status", {0, -60}, {kSlotSize, 22}).Hidden();
  b.Label("Discount", {36, 40}, {44, 22}).Hidden();
  b.Element<InteractiveElement2D>("Highlight", {0, 0}, {}).Hidden();
  // Cost, amount and price all stand at (0, -30), so two of them shown together would draw over
  // each other.
  b.Image("CostFrame", {0, -30}, {80, 24}).Hidden();
  b.Label("CostText", {0, -30}, {80, 24});
  b.Image("AmountFrame", {0, -30}, {80, 24}).Hidden();
  b.Label("AmountText", {0, -30}, {80, 24});
  b.Image("PriceFrame", {0, -30}, {80, 24}).Hidden();
  b.Label("PriceText", {0, -30}, {80, 24});
  b.Label("Counter", {36, -10}, {36, 22}).Hidden();
  b.Image("BuffMarker", {-36, 40}, {24, 24}).Hidden();
  b.Out();
}

}  // namespace

namespace {

// Codes 7 and 19, 14 and 17, 27 and 28 share their icons.
std::array<std::string, MainMenuPanel::kActionCodeCount> DefaultIconNames() {
  // The place in the table is the action code, so entry 2 is the upgrade's icon. Inserting a name
  // in the middle shifts the later codes, and a name too few still compiles, leaving the last code
  // with an empty one.
  static constexpr std::array<std::string_view, MainMenuPanel::kActionCodeCount> kNames = {
      "bar_none",       "bar_info",      "bar_upgrade",  "bar_finish",     "bar_cancel",    "bar_train",
      "bar_unit_up",    "bar_worker",    "bar_collect1", "bar_collect2",   "bar_collect3",  "bar_remove",
      "bar_home",       "bar_friend",    "bar_clan",     "bar_clan_paid",  "bar_clan_free", "bar_clan",
      "bar_flow",       "bar_worker",    "bar_rotate",   "bar_repair",     "bar_repair_all", "bar_commander",
      "bar_place",      "bar_boost",     "bar_boost_all", "bar_slots",     "bar_slots",     "bar_timed_boost",
      "bar_flow_day",   "bar_clan_badge", "bar_showcase",
  };
  std::array<std::string, MainMenuPanel::kActionCodeCount> names;
  for (size_t i = 0; i < kNames.size(); ++i) names[i] = std::string(kNames[i]);
  return names;
}

}  // namespace

std::array<std::string, MainMenuPanel::kActionCodeCount> MainMenuPanel::iconNames = DefaultIconNames();

// A ReadyAfter still waiting can't upset this reset: all it ever does is set actionsReady to true.
void MainMenuPanel::InitStatics() {
  skipStartWorkConfirm = false;
  actionsReady = true;
  iconNames = DefaultIconNames();
}

engine::GameObject* MainMenuPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ActionBar", parent);
  auto* bar = b.Window<MainMenuPanel>();
  b.Label("Kind8Label", {0, kBarY}, {420, 32}).Hidden().Bind(bar->kind8Label);
  for (int32_t count = 1; count <= kMaxButtons; ++count) {
    auto panel = b.Element<Element2D>(std::string(kPanelPrefix) + std::to_string(count), {0, kBarY});
    panel.Anchor(ScreenAnchor::Bottom);
    panel.Bind(bar->panels[static_cast<size_t>(count - 1)]);
    b.Into(panel.get());
    // Centres the row on the panel. Three slots start at -112 and stand at -112, 0 and 112; two
    // stand at -56 and 56.
    const float left = -kSlotStep * static_cast<float>(count - 1) / 2.0f;
    for (int32_t n = 1; n <= count; ++n) BuildSlot(b, n, left + kSlotStep * static_cast<float>(n - 1));
    b.Out();
    panel->gameObject()->SetActive(false);
  }
  // Over the base its buttons stand on chips of their own.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  // With the HUD, behind the windows its actions open over the base.
  engine::Transform* root = b.root()->transform();
  // Only the depth moves; x and y stay as the builder set them.
  const engine::Vector3 at = root->localPosition();
  root->SetLocalPosition({at.x, at.y, at.z + MainHudWindow::kBehindWindowsDepth});
  return b.root();
}

// On a visited base the action bar offers the visit's buttons (the way
// home among them).
void MainMenuPanel::GiveSceneSteps() {
  MainSceneScreens::showVisitButtons = [] {
    // Open must come before the buttons are shown, because it hides all panels and would wipe them
    // out again.
    if (MainMenuPanel* bar = WindowManager::Instance().GetOrCreate<MainMenuPanel>()) {
      bar->Open();
      bar->ShowVisitedBaseButtons();
    }
  };
}

namespace {
// The bar's part of the percents' replies: the percent counts as fetched
// for the selection it stands for, while the bar is open.
void GiveReplySteps() {
  // Gives null when the window doesn't exist, is closed or has no selection, so a reply that
  // arrives after the bar closed changes nothing. It never creates the window.
  const auto openSelection = []() -> Building* {
    MainMenuPanel* panel = WindowManager::Instance().Get<MainMenuPanel>();
    return panel != nullptr && panel->IsOpen() ? panel->selected.Get() : nullptr;
  };
  ServerApi::SetScreenStep("RequestCostPercent", "MainMenuPanel", [openSelection](ServerRequest&) {
    if (Building* selected = openSelection(); selected != nullptr && selected->HasOutputReady()) {
      // The window needs no null check here: a selection was just read from it.
      WindowManager::Instance().Get<MainMenuPanel>()->boostPercentKnown = true;
    }
  });
  ServerApi::SetScreenStep("RequestFlowAmountPercent", "MainMenuPanel", [openSelection](ServerRequest&) {
    if (Building* selected = openSelection();
        selected != nullptr && selected->GetKind() == BuildingKind::Visitor) {
      WindowManager::Instance().Get<MainMenuPanel>()->flowPercentKnown = true;
    }
  });
}
}  // namespace

void MainMenuPanel::RegisterWindow() {
  GiveSceneSteps();
  GiveReplySteps();
  // The row and the prefab below must use the same path, as it is what joins them.
  WindowManager::Instance().AddRow<MainMenuPanel>(kWindowRow, std::string(kPrefabPath),
                                                  WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &MainMenuPanel::BuildPrefab);
  GiveBaseSteps();
}

// Runs at program load and again on registration; the second run merely assigns the same
// functions. Steps that use Get do nothing until the bar has been created, while those with
// GetOrCreate may be the first to build it.
void MainMenuPanel::GiveBaseSteps() {
  BaseView::ScreenSteps& steps = BaseView::screenSteps;
  steps.actionBarShows = [](const Building& building) {
    const MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>();
    // The open check is needed because Close keeps the selection, so Shows alone would also hold
    // for a closed bar.
    return bar != nullptr && bar->IsOpen() && bar->Shows(&building);
  };
  steps.reopenActionBar = [](Building& building) {
    if (MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>()) {
      bar->Open();
      bar->ShowContextButtons(building.gameObject(), &building);
    }
  };
  steps.runDefaultAction = [] {
    // Has no open check: the default action works from the selection and needs no visible button.
    if (MainMenuPanel* shown = WindowManager::Instance().Get<MainMenuPanel>()) shown->RunDefaultAction();
  };
  steps.showActionsOn = [](engine::GameObject* object, Building* building) {
    if (auto* menu = WindowManager::Instance().GetOrCreate<MainMenuPanel>()) {
      // A bar that is already open skips Open, unlike in openActionBar below, which runs it every
      // time.
      if (!menu->IsOpen()) menu->Open();
      menu->ShowContextButtons(object, building);
    }
  };
  steps.reshowActionBar = [] {
    auto* menu = WindowManager::Instance().Get<MainMenuPanel>();
    if (menu != nullptr && menu->IsOpen()) menu->ReshowLastMode();
  };
  steps.groupUpgradeEnabled = [](bool enabled) {
    if (MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>()) bar->SetGroupUpgradeEnabled(enabled);
  };
  MapSelectionController::ScreenSteps& selection = MapSelectionController::screenSteps;
  selection.openActionBar = [](engine::GameObject* object, Building* building) {
    if (auto* panel = WindowManager::Instance().GetOrCreate<MainMenuPanel>()) {
      panel->Open();
      panel->ShowContextButtons(object, building);
    }
  };
  selection.closeActionBar = [] {
    // Keeps the selection, so Reshow can bring its buttons back; clearActionBar drops it as well.
    if (auto* panel = WindowManager::Instance().Get<MainMenuPanel>(); panel != nullptr && panel->IsOpen()) panel->Close();
  };
  selection.clearActionBar = [] {
    if (auto* panel = WindowManager::Instance().Get<MainMenuPanel>(); panel != nullptr && panel->IsOpen()) {
      panel->ClearSelection();
      panel->Close();
    }
  };
  steps.placementActions = [](Building& building) {
    auto* menu = WindowManager::Instance().Get<MainMenuPanel>();
    // Refreshes the buttons only if the bar is already open on this very building; it never opens
    // the bar or changes the selection.
    if (menu != nullptr && menu->IsOpen() && menu->selected.Get() == &building) {
      menu->ShowContextButtons(building.gameObject(), &building);
    }
  };
}

void MainMenuPanel::Update() {
  // The counter goes up even when the call returns early: eleven calls see 0 to 10 and leave, the
  // twelfth sees 11, resets it and refreshes.
  if (frameCounter++ < 11) return;
  frameCounter = 0;
  RefreshSlotStates();
  RefreshHighlights(true);
  ApplyTutorialLocks();
}

void MainMenuPanel::OnDestroy() {
  // The listener captures this bar, so it has to go before the bar does. An id of 0 means none is
  // registered.
  if (itemListener_ != 0) KeyedListRegistry::RemoveListener(itemListener_);
  itemListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void MainMenuPanel::Open() {
  // Must be read before the base class opens the screen, after which the answer would be true
  // either way.
  const bool wasOpen = IsOpen();
  Screen2DHandler::Open();
  // The bar stands with the HUD, under the windows its actions open: a
  // popup that dims the screen (the time skip) stays in front of a bar
  // that opens again under it, in the order the popups opened.
  if (!wasOpen) RaisePopupsOver(*this);
  GiveReplySteps();
  // Registered once and kept until the bar is destroyed, not until it closes; hence the listener's
  // own check that the bar is open.
  if (itemListener_ == 0) {
    itemListener_ = KeyedListRegistry::AddListener([this](KeyedListRegistry::Change change) {
      if (change != KeyedListRegistry::Change::ItemUsed || !IsOpen()) return;
      Building* building = selected.Get();
      if (building != nullptr && building->HasOutputReady()) ReshowLastMode();
    });
  }
  HideAllPanels();
  if (screen) screen->SetVisible(true);
}

// Touches visibility only. The codes, count and show mode stay, so ReshowLastMode still knows what
// to rebuild.
void MainMenuPanel::HideAllPanels() {
  for (const auto& panel : panels) {
    if (panel) panel->SetVisible(false);
  }
  if (kind8Label) kind8Label->SetVisible(false);
}

// The panel for n buttons sits at index n - 1: a count of 3 gives panels[2]. A count of 0 or above
// 7 gives null.
Element2D* MainMenuPanel::GetPanelForCount() const {
  if (buttonCount < 1 || buttonCount > kMaxButtons) return nullptr;
  return panels[static_cast<size_t>(buttonCount - 1)].Get();
}

// Goes by the selection and ignores the show mode, unlike ReshowLastMode: with nothing selected
// the panels are hidden.
void MainMenuPanel::Reshow() {
  if (screen) screen->SetVisible(true);
  if (upgradeMarkersOn) SetUpgradeMarkers(true);
  if (selected) {
    ShowContextButtons(selected.Get());
  } else {
    HideAllPanels();
  }
}

void MainMenuPanel::ReshowLastMode() {
  if (showMode == kShowGroup) {
    // The rebuilt row may have another button count and so use another panel; without hiding
    // first, the old one would stay visible beside it.
    HideAllPanels();
    ShowGroupButtons();
  } else if (showMode == kShowContext) {
    HideAllPanels();
    ShowContextButtons(selected.Get());
  }
}

void MainMenuPanel::ClearSelection() {
  selected = nullptr;
  contextObject = nullptr;
}

void MainMenuPanel::Close() {
  if (screen) screen->SetVisible(false);
  // Passing false clears the markers on the buildings but leaves upgradeMarkersOn set.
  if (upgradeMarkersOn) SetUpgradeMarkers(false);
  Screen2DHandler::Close(false);
}

void MainMenuPanel::Suspend() {
  if (upgradeMarkersOn) SetUpgradeMarkers(false);
  Screen2DHandler::Suspend();
}

void MainMenuPanel::Resume() {
  if (upgradeMarkersOn) SetUpgradeMarkers(true);
  Screen2DHandler::Resume();
}

void MainMenuPanel::SetUpgradeMarkers(bool on) {
  bool mode = false;
  bool kind11Only = false;
  if (on) {
    const Building* building = selected.Get();
    // Decided anew from the current selection. With a wall or nothing selected, asking for the
    // markers turns them off and clears the flag too, so a later Resume won't bring them back.
    mode = building != nullptr && building->GetKind() != BuildingKind::Wall;
    kind11Only = building != nullptr && building->GetKind() == BuildingKind::PaidLine;
    // Off keeps the flag, so a later reshow or resume turns them on again.
    upgradeMarkersOn = mode;
  }
  for (const engine::Ref<Building>& building : BaseView::Instance().GetBuildings()) {
    if (building) building->UpdateUpgradeMarker(mode, kind11Only);
  }
}

void MainMenuPanel::BlockActionsBriefly(float delay) {
  actionsReady = false;
  // Raising the run number is what makes an earlier wait give way. A delay of 0.5 blocks for 2 s
  // in all.
  StartCoroutine(ReadyAfter(engine::Ref<MainMenuPanel>(this), ++blockRun_, delay + kActionBlockSeconds));
}

void MainMenuPanel::SetGroupUpgradeEnabled(bool enable) {
  // Acts only on a row of exactly two buttons whose first is the upgrade; for any other row the
  // call is ignored.
  if (actionCodes[0] != kActionUpgrade || buttonCount != 2 || !panels[1]) return;
  if (ActionButtonSlot* slot = SlotAt(0)) SetButtonEnabled(slot->button.Get(), enable);
}

void MainMenuPanel::FinishRepair() {
  Building* building = selected.Get();
  if (building == nullptr) return;
  building->SetState(Building::kStateNew);
  // The pending mark is cleared between the two state changes, so the building is no longer
  // pending when it enters the idle state. A building without a record just changes state.
  if (const auto& record = building->record()) record->pending = false;
  building->SetState(Building::kStateIdle);
  HideAllPanels();
  ShowContextButtons(building);
}

void MainMenuPanel::OnButtonPressed(const UiEvent& event) {
  if (auto* button = event.GetSenderAs<Button2D>()) {
    if (auto* animation = button->gameObject()->GetComponent<TimescaleIndependentAnimation>()) animation->PlayDefault();
  }
  // Runs whatever sent the event, even if it wasn't a Button2D.
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CloseSideMenu();
}

// Turns a position, counted from 0, into its code and then its icon name: code 2 gives
// "bar_upgrade", or "bar_upgrade@2x" on a high resolution kit. A position or code out of range
// gives an empty name, and without a kit there is no suffix.
std::string MainMenuPanel::GetIconName(int32_t position) const {
  if (position < 0 || position >= kMaxButtons) return {};
  const int32_t code = actionCodes[static_cast<size_t>(position)];
  if (code < 0 || code >= kActionCodeCount) return {};
  std::string name = iconNames[static_cast<size_t>(code)];
  if (const VeskerUI* kit = VeskerUI::Find(); kit != nullptr && kit->IsHighResolution()) {
    name += kHighResolutionSuffix;
  }
  return name;
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // Only stores functions and needs no window yet. The constant exists so that its initialisation
  // makes this call.
  MainMenuPanel::GiveBaseSteps();
  return true;
}();

}  // namespace

}  // namespace game
