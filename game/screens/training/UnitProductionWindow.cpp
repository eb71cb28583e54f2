/*
 * Builds and drives the window in which the player trains units in up to one building per tab and
 * watches the queue. RegisterWindow ties the window's row to BuildPrefab, which lays out the
 * elements and binds them to the window's fields; Show then attaches the handlers. ShowBuilding
 * selects a building and redraws everything that depends on it, and tab clicks come back to it
 * through SelectTab. Queue changes take effect on the client first, so Close sends what is still
 * pending. Update handles held buttons, redraws the changing parts at intervals and calls SyncStep
 * on each frame.
 */
#include "game/screens/training/UnitProductionWindow.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ProductionQueue.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/training/TrainingElements.h"
#include "game/screens/training/TroopInfoWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using training::SetInteractive;
using training::SetText;
using training::Shown;

// Cells of one kind share a handler and are told apart by this number, which Show and DrawTabs
// store on the buttons.
int32_t IndexOf(const UiEvent& event) { return training::DataOf(event, UnitProductionWindow::kIndexKey); }

constexpr int32_t kWindowRow = 152;
// The catalogue's store tab.
constexpr int32_t kCatalogueTab = 6;
constexpr float kInfoColliderDepth = -0.5f;  // in front of the cell's train button
// A troop cell's bands: its margin, the gap between bands, a line of text,
// the requirement's three lines, the info button and the count owned (beside
// the name).
constexpr float kCellInset = 4.0f;
constexpr float kBandGap = 2.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kStatusHeight = 50.0f;
constexpr float kInfoSize = 24.0f;
constexpr float kOwnedWidth = 44.0f;
// The main building's level among the profile values.
constexpr int32_t kMainLevelValue = 1;
// The notice box: one button, the body text only.
constexpr int32_t kNoticeBox = 2;
constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
// The pictogram a tab shows in place of a missing picture.
constexpr std::string_view kTabMarkChild = "TabMark";
// The six tab images: per tab group one for a slot with a building, one for
// an empty slot.
constexpr std::string_view kTabImages[3][2] = {
    {"tab_production_a", "tab_production_a_empty"},
    {"tab_production_b", "tab_production_b_empty"},
    {"tab_production_c", "tab_production_c_empty"},
};
// Analytics texts.
constexpr std::string_view kTrainedEvent = "units_trained";
constexpr std::string_view kTrainedTypeKey = "unit";
constexpr std::string_view kTrainedTypePrefix = "unit_";
constexpr std::string_view kTrainedCountKey = "count";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Maps the nine tabs onto the rows of kTabImages: 0 to 3 give 0, 4 to 6 give 1, and 7 and 8 give
// 2. The split has to change together with the slot count or the image table.
int32_t TabGroup(int32_t tab) { return tab < 4 ? 0 : (tab < 7 ? 1 : 2); }

// Returns null for an empty slot. Otherwise the pointer leads to the queue held by
// PlayerDataLoader, so the caller must not delete it.
ProductionQueue* QueueOf(Building* building) {
  return building != nullptr ? &PlayerDataLoader::Instance().GetProductionQueue(*building) : nullptr;
}

}  // namespace

// The slots are sized here so that the drawing methods can index buildings from 0 to kSlotCount -
// 1 before ShowBuilding has run; until then all of them are empty.
UnitProductionWindow::UnitProductionWindow()
    : ResourceInfoWindow(true), pendingCost(std::string(ResourceNames::kCostOwner)) {
  pendingCost.Clear();
  buildings.resize(kSlotCount);
}

// Uses Get rather than GetOrCreate, so asking the question does not bring a window into being.
bool UnitProductionWindow::IsShowing() {
  UnitProductionWindow* window = WindowManager::Instance().Get<UnitProductionWindow>();
  return window != nullptr && window->IsOpen();
}

// ---- prefab -------------------------------------------------------------------

engine::GameObject* UnitProductionWindow::BuildPrefab(engine::Transform* parent) {
  // Into makes an element the parent of what follows and Out steps back. The calls must stay
  // paired, or later elements end up under the wrong parent with shifted positions.
  PrefabBuilder b("UnitProduction", parent);
  auto* w = b.Window<UnitProductionWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  auto backdrop = b.Image("Backdrop", {0, 0}, {960, 640});
  // Refresh gives this renderer the window manager's background material on each opening.
  w->backdropRenderer = backdrop.get()->gameObject()->AddComponent<engine::MeshRenderer>();
  b.Button("Close", {452, 294}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Label("Title", {0, 290}, {420, 40}).Bind(w->titleLabel);
  // The wallet bar and its resource info panel.
  b.LeadingIcon(b.Label("Resource1", {-420, 250}, {100, 28}).Bind(w->resource1Label), Icon::Resource1);
  b.LeadingIcon(b.Label("Resource2", {-310, 250}, {100, 28}).Bind(w->resource2Label), Icon::Resource2);
  b.LeadingIcon(b.Label("Resource3", {-200, 250}, {100, 28}).Bind(w->resource3Label), Icon::Resource3);
  b.LeadingIcon(b.Label("CappedPoints", {-90, 250}, {100, 28}).Bind(w->cappedPointsLabel), Icon::CappedPoints);
  b.LeadingIcon(b.Label("CounterPoints", {20, 250}, {100, 28}).Bind(w->counterPointsLabel), Icon::CounterPoints);
  b.Image("BattleToggle", {90, 250}, {24, 24}).Bind(w->battleToggleMark);
  b.LeadingIcon(b.Label("Premium", {160, 250}, {100, 28}).Bind(w->premiumLabel), Icon::Premium);
  training::AddInfoCounters(b, w->infoCounters);
  b.Button("Catalogue", {300, 250}, {120, 40}).Text("+").Bind(w->catalogueButton);
  b.Button("Rearm", {420, 250}, {100, 36}).Text("R").Bind(w->rearmButton);
  // The nine building tabs, their badges and markers.
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const float x = TabX(i);
    // Element names count from 1, while the index stored on the buttons and used for the arrays
    // counts from 0.
    const std::string n = std::to_string(i + 1);
    // The mark is made a child of the tab button because DrawTabs finds it through the button by
    // its name.
    b.Into(b.Button("Tab" + n, {x, 200}, {90, 44}).Bind(w->tabButtons[k]));
    // What the slot holds where the content has no tab picture: a building or an empty place.
    b.Pictogram(std::string(kTabMarkChild), {0, 0}, {28, 28}, Icon::Building).Hidden();
    b.Out();
    // Badges and markers start hidden; DrawTabBadges and DrawWorkState reveal those that apply.
    b.Image("TabBadge" + n, {x + 36, 216}, {24, 24}).Hidden().Bind(w->tabBadgeBackgrounds[k]);
    b.Label("TabBadgeCount" + n, {x + 36, 216}, {24, 24}).Hidden().Bind(w->tabBadgeLabels[k]);
    b.Image("TabTimer" + n, {x - 36, 216}, {20, 20}).Hidden().Bind(w->tabTimerMarkers[k]);
    b.Image("TabWork" + n, {x - 36, 184}, {20, 20}).Hidden().Bind(w->tabWorkMarkers[k]);
  }
  w->tabMarker = b.Image("TabMarker", {TabX(0), kTabMarkerY}, {90, 8}).get()->gameObject();
  auto highlight = b.Image("TabHighlight", {-400, 200}, {96, 50});
  highlight.Bind(w->tabHighlight);
  // The highlight slides to the tapped tab by one of its two clips.
  auto* slide = highlight->gameObject()->AddComponent<engine::Animation>();
  // Without this the highlight could slide as soon as the window appears, before any tab was
  // chosen.
  slide->SetPlayAutomatically(false);
  for (std::string_view clip : {kForwardClip, kBackwardClip}) {
    slide->AddClip(std::string(clip), kTabHighlightSeconds, engine::WrapMode::Once);
  }
  // MoveTabHighlight starts and stops the clips through this component instead of the Animation
  // itself.
  w->tabHighlightAnimation = highlight->gameObject()->AddComponent<TimescaleIndependentAnimation>();
  b.Label("UnderWork", {0, 0}, {600, 60}).Hidden().Bind(w->underWorkNotice);
  // The troop list and the queue.
  b.Image("Production", {0, -20}, {940, 360}).Bind(w->productionPanel);
  // The troop list and queue all hang below this panel, so DrawWorkState can swap them for the
  // notice with a single switch. Their coordinates are relative to the panel's centre.
  b.Into(w->productionPanel.Get());
  b.LeadingIcon(b.Label("Army", {-300, 150}, {220, 30}).Bind(w->armyLabel), Icon::Unit);
  b.Image("HeadItem", {-380, 90}, {150, 80}).Bind(w->headItemPanel);
  b.Into(w->headItemPanel.Get());
  b.Label("HeadTime", {0, 16}, {140, 26}).Bind(w->headTimeLabel);
  b.Bar("HeadProgress", {-60, -16}, {120, 12}).Bind(w->headProgressBar);
  b.Out();
  b.Label("EmptyQueue", {-200, 90}, {300, 40}).Bind(w->emptyQueueElement);
  b.Image("QueuePlaceholder", {-200, 90}, {300, 60}).Bind(w->queuePlaceholder);
  for (int32_t i = 0; i < kQueueCellCount; ++i) {
    QueueCell cell;
    // Cells stand 96 apart: the first is centred at -250, the second at -154. With a width of 88
    // that leaves a gap of 8.
    const float x = -250.0f + 96.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("Queue" + n, {x, 90}, {88, 88}).Bind(cell.root);
    b.Into(cell.root.Get());
    b.Button("Cancel", {0, 0}, {80, 80}).Bind(cell.button);
    b.Image("Icon", {0, 6}, {56, 56}).Bind(cell.iconLabel);
    b.Label("Count", {24, -30}, {40, 20}).Bind(cell.countLabel);
    b.Out();
    w->queueCells.push_back(cell);
  }
  b.Button("FinishNow", {330, 120}, {160, 56}).TextKey("production_finish").Bind(w->finishNowButton);
  b.LeadingIcon(b.Label("FinishNowCost", {330, 80}, {160, 26}).Bind(w->finishNowCostLabel), Icon::Premium);
  b.Label("QueueTime", {330, 160}, {160, 26}).Bind(w->queueTimeLabel);
  for (int32_t i = 0; i < kTroopCellCount; ++i) {
    TroopCell cell;
    // The same scheme with a step of 150 and a width of 140: centres at -375, -225 and so on, with
    // a gap of 10.
    const float x = -375.0f + 150.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("Troop" + n, {x, -70}, {140, 190}).Bind(cell.root);
    b.Into(cell.root.Get());
    // Bands from the cell's edges: the level and the info button on top,
    // the requirement, the name with the count owned and the two costs
    // below, the troop's picture in what is left.
    LayoutArea area = LayoutArea::Of({140, 190}).Inset(kCellInset);
    LayoutArea top = area.TakeTop(kInfoSize, kBandGap);
    LayoutArea secondCost = area.TakeBottom(kLineHeight, kBandGap);
    LayoutArea firstCost = area.TakeBottom(kLineHeight, kBandGap);
    LayoutArea name = area.TakeBottom(kLineHeight, kBandGap);
    const LayoutArea status = area.TakeBottom(kStatusHeight, kBandGap);
    b.Button("Train", area.centre, area.size).Bind(cell.trainButton);
    b.Image("Icon", area.centre, {area.size.y, area.size.y}).Bind(cell.iconElement);
    const LayoutArea decorationA = top.TakeLeft(16, kBandGap);
    // Taken before the info button, so the decoration sits at the outer edge and the button inside
    // it. Of the band's 132 width, 18, 18 and 26 go to the three elements with their gaps, which
    // leaves 70 for the level.
    const LayoutArea decorationB = top.TakeRight(16, kBandGap);
    const LayoutArea info = top.TakeRight(kInfoSize, kBandGap);
    b.Label("Level", top.centre, top.size).Fit().Bind(cell.levelLabel);
    b.Image("Lock", area.centre, area.size).Hidden().Bind(cell.lockOverlay);
    const LayoutArea firstIcon = firstCost.TakeLeft(kLineHeight, kBandGap);
    // The three marks lie on the same spot and start hidden, so a resource is shown by revealing
    // its one mark; two visible marks would overlap.
    for (size_t r = 0; r < 3; ++r) {
      const std::string k = std::to_string(r + 1);
      const Icon resource = IconSheet::ForResource(static_cast<int32_t>(r) + 1);
      b.Pictogram("FirstCostIcon" + k, firstIcon.centre, firstIcon.size, resource).Hidden().Bind(cell.firstCostIcons[r]);
    }
    // Each cost starts right after its resource's mark.
    b.Label("FirstCost", firstCost.centre, firstCost.size).Fit().AlignInBox(0).Bind(cell.firstCostLabel);
    b.Image("Frame", {0, 0}, {140, 190}).Bind(cell.unlockedFrame);
    // The second cost stands in its frame, which a troop of one cost hides:
    // no "0" of nothing under the first.
    b.Image("SecondCostFrame", secondCost.centre, secondCost.size).Bind(cell.secondCostFrame);
    b.Into(cell.secondCostFrame.Get());
    // A fresh area around the origin, because the children are placed relative to the frame. Using
    // secondCost itself would add the frame's offset a second time.
    LayoutArea secondAmount = LayoutArea::Of(secondCost.size);
    const LayoutArea secondIcon = secondAmount.TakeLeft(kLineHeight, kBandGap);
    for (size_t r = 0; r < 3; ++r) {
      const Icon resource = IconSheet::ForResource(static_cast<int32_t>(r) + 1);
      b.Pictogram("SecondCostIcon" + std::to_string(r + 1), secondIcon.centre, secondIcon.size, resource)
          .Hidden()
          .Bind(cell.secondCostIcons[r]);
    }
    b.Label("SecondCost", secondAmount.centre, secondAmount.size).Fit().AlignInBox(0).Bind(cell.secondCostLabel);
    b.Out();
    b.Button("Info", info.centre, info.size).Text("i").Bind(cell.infoButton);
    // In front of the train button, which covers the cell and its corner.
    cell.infoButton->colliderDepth = kInfoColliderDepth;
    // Cuts the count out of the name's band before the name is placed: 46 of 132 go, gap included,
    // and the name gets 86.
    const LayoutArea owned = name.TakeRight(kOwnedWidth, kBandGap);
    b.Label("Name", name.centre, name.size).Fit().Bind(cell.nameElement);
    b.Image("DecorationA", decorationA.centre, {16, 16}).Bind(cell.decorations[0]);
    b.Image("DecorationB", decorationB.centre, {16, 16}).Bind(cell.decorations[1]);
    // The units of the troop the army holds, after a unit's mark.
    b.LeadingIcon(b.Label("Owned", owned.centre, owned.size).Fit().Bind(cell.ownedLabel), Icon::Unit);
    b.Label("Requirement", status.centre, status.size).Fit(true).Hidden().Bind(cell.requirementLabel);
    b.Out();
    w->troopCells.push_back(cell);
  }
  // Arrows A and B share the x positions of the first two troop cells, -375 and -225. Moving the
  // cells means moving these as well.
  b.Image("ArrowA", {-375, 40}, {40, 40}).Hidden().Bind(w->hintArrowA);
  b.Image("ArrowB", {-225, 40}, {40, 40}).Hidden().Bind(w->hintArrowB);
  b.Image("ArrowC", {330, 160}, {40, 40}).Hidden().Bind(w->hintArrowC);
  b.Image("ArrowD", {440, 250}, {40, 40}).Hidden().Bind(w->hintArrowD);
  b.Out();
  b.Image("AuxA", {0, 0}, {10, 10}).Hidden().Bind(w->auxPanelA);
  b.Image("AuxB", {0, 0}, {10, 10}).Hidden().Bind(w->auxPanelB);
  b.Image("AuxC", {0, 0}, {10, 10}).Hidden().Bind(w->auxPanelC);
  w->resourceInfo.AddTo(b, true);
  return b.root();
}

// A cancelled payment offer ends the window's payment wait.
void UnitProductionWindow::GiveSceneSteps() {
  // The callback looks the window up when it fires instead of capturing one, so it stays valid
  // when no window exists. Assigning it again, as Show does, merely replaces the previous
  // callback.
  MainSceneScreens::paymentCancelled = [] {
    if (auto* production = WindowManager::Instance().Get<UnitProductionWindow>()) production->ClearPaymentPending();
  };
}

void UnitProductionWindow::RegisterWindow() {
  GiveSceneSteps();
  // The row and the prefab registration below must use the same path, since that string is what
  // connects the window's row with its builder.
  WindowManager::Instance().AddRow<UnitProductionWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &UnitProductionWindow::BuildPrefab);
  TutorialManager::screenSteps.productionShowing = [] { return IsShowing(); };
}

// ---- show, refresh, close ------------------------------------------------------

void UnitProductionWindow::OnDestroy() {
  // The listener captures this window, so it has to go before the window does. An id of 0 stands
  // for no listener, and resetting it keeps a second call harmless.
  if (unitStatsListener_ != 0) UnitStatsModel::RemoveListener(unitStatsListener_);
  unitStatsListener_ = 0;
  ResourceInfoWindow::OnDestroy();
}

void UnitProductionWindow::Show() {
  ResourceInfoWindow::Show();
  GiveSceneSteps();
  // Show may run again on the same window. The check prevents a second listener, whose id would
  // overwrite the first and leave that one impossible to remove.
  if (unitStatsListener_ == 0) {
    unitStatsListener_ = UnitStatsModel::AddListener([this](UnitStatsModel::Change change) {
      // The listener stays registered while the window is closed, so the notice is acted upon only
      // when it is open.
      if (change == UnitStatsModel::Change::ProductionInputReset && IsOpen()) ResetInputState();
    });
  }
  training::WireInfoCounters(*this, infoCounters);
  BindClick(closeButton, this, &UnitProductionWindow::OnCloseClicked);
  BindClick(catalogueButton, this, &UnitProductionWindow::OnCatalogueClicked);
  BindClick(rearmButton, this, &UnitProductionWindow::OnRearmClicked);
  BindClick(finishNowButton, this, &UnitProductionWindow::OnFinishNowClicked);
  const UiEventHandler tapped = UiEventHandler::Bind(this, &UnitProductionWindow::OnTroopTapped);
  const UiEventHandler held = UiEventHandler::Bind(this, &UnitProductionWindow::OnTroopHeld);
  const UiEventHandler released = UiEventHandler::Bind(this, &UnitProductionWindow::OnTroopReleased);
  const UiEventHandler info = UiEventHandler::Bind(this, &UnitProductionWindow::OnTroopInfoClicked);
  // One handler object serves all cells; the stored index is what tells it which troop was meant,
  // so it must match the cell's place in troopCells.
  for (size_t i = 0; i < troopCells.size(); ++i) {
    TroopCell& cell = troopCells[i];
    if (cell.trainButton) cell.trainButton->SetData(kIndexKey, static_cast<int32_t>(i));
    if (cell.infoButton) cell.infoButton->SetData(kIndexKey, static_cast<int32_t>(i));
    BindClick(cell.trainButton, tapped);
    // A press held long enough and its end are separate events. Between them the repeating is done
    // by Update, not by further events from the button.
    BindEvent(cell.trainButton, UiEventKind::LongPress, held);
    BindEvent(cell.trainButton, UiEventKind::LongPressEnd, released);
    BindClick(cell.infoButton, info);
  }
  const UiEventHandler cancel = UiEventHandler::Bind(this, &UnitProductionWindow::OnQueueCellTapped);
  const UiEventHandler cancelHeld = UiEventHandler::Bind(this, &UnitProductionWindow::OnQueueCellHeld);
  const UiEventHandler cancelReleased = UiEventHandler::Bind(this, &UnitProductionWindow::OnQueueCellReleased);
  // The same wiring for the queue, where a tap or a hold goes to the cancelling handlers.
  for (size_t i = 0; i < queueCells.size(); ++i) {
    QueueCell& cell = queueCells[i];
    if (cell.button) cell.button->SetData(kIndexKey, static_cast<int32_t>(i));
    BindClick(cell.button, cancel);
    BindEvent(cell.button, UiEventKind::LongPress, cancelHeld);
    BindEvent(cell.button, UiEventKind::LongPressEnd, cancelReleased);
  }
}

// The base class opens the window before Refresh draws into it.
void UnitProductionWindow::Open(bool flag) {
  ResourceInfoWindow::Open(flag);
  Refresh();
}

// Turns the main camera off and covers the screen. Close undoes both, so any new way of closing
// has to pass through Close, or the base stays dark.
void UnitProductionWindow::Refresh() {
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  ApplyTutorialHints();
  Shown(auxPanelA, false);
  DrawWallet();
  Shown(auxPanelB, false);
  Shown(auxPanelC, false);
  // A resource panel left open at the last visit must not reappear.
  resourceInfo.Hide();
  if (engine::MeshRenderer* backdrop = backdropRenderer.Get()) {
    backdrop->SetMaterial(WindowManager::Instance().GetBackgroundMaterial());
  }
}

// Forwards to the other overload, so that both ways of closing send the queue and restore the
// camera.
void UnitProductionWindow::Close() { Close(false); }

void UnitProductionWindow::Close(bool flag) {
  // The wallet already changed on the client: whatever closes the window,
  // the queue that goes with it is sent now.
  if (SyncPending()) {
    SendQueue();
    queueChanged = troopHoldEnded = queueHoldEnded = false;
  }
  // Requested after the queue has been sent, so the order of the calls is the spending first and
  // the question about amounts second.
  ServerApi::RequestStorageAmounts();
  // Stops the running retry and then clears the handle, so that a repeated Close does not act on a
  // coroutine that has already ended.
  if (retry_) StopCoroutine(retry_);
  retry_ = {};
  ResourceInfoWindow::Close(flag);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
}

// Does the work that belongs to the close button alone, then lets Close do the rest. Close neither
// reports nor empties trainedCounts, so leaving through the catalogue or rearm button sends no
// training event from here.
void UnitProductionWindow::OnCloseClicked(const UiEvent&) {
  if (SyncPending()) SendQueue();
  queueChanged = troopHoldEnded = queueHoldEnded = false;
  // The indicator is refreshed only on a board that exists and is open; Get does not create one.
  if (EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>(); board != nullptr && board->IsOpen()) {
    board->UpdateProductionIndicator();
  }
  // Sends one event per trained unit type. A type with TroopIndex 3 and a count of 5 goes out with
  // the unit "unit_3" and the count "5".
  for (const auto& [unitType, count] : trainedCounts) {
    AnalyticsBridge::TrackCustomEvent(kTrainedEvent,
                                      {{std::string(kTrainedTypeKey),
                                        std::string(kTrainedTypePrefix) + std::to_string(TroopIndex(unitType))},
                                       {std::string(kTrainedCountKey), std::to_string(count)}});
  }
  // Emptied after reporting, or the next close would count the same units again.
  trainedCounts = {};
  Close();
}

// Closing comes first, so the pending queue is sent and the camera restored before the hub takes
// over.
void UnitProductionWindow::OnCatalogueClicked(const UiEvent&) {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kCatalogueTab);
}

// ---- opening on a building, tabs ---------------------------------------------

void UnitProductionWindow::ShowBuilding(const std::vector<Building*>& list, int32_t index) {
  // Must run before the building is replaced below, because the input in progress refers to the
  // cells and queue of the building shown until now.
  FlushAndResetInput();
  // A pending payment belongs to the building shown before.
  paymentPending = false;
  // Starts from empty slots so that nothing of the previous list survives. A list of three fills
  // slots 0 to 2 and leaves the rest empty; entries beyond kSlotCount are ignored.
  buildings.assign(kSlotCount, engine::Ref<Building>());
  for (size_t i = 0; i < list.size() && i < buildings.size(); ++i) buildings[i] = list[i];
  // An index outside the slots selects no building instead of reading past the vector; the title
  // then keeps its old text.
  building = index >= 0 && index < kSlotCount ? buildings[static_cast<size_t>(index)] : engine::Ref<Building>();
  armyCapacity = UnitStatsModel::Instance().GetArmyCapacity();
  if (titleLabel && building) {
    std::string title;
    // Without a type row the name part stays empty and the title consists of separator and level.
    if (const auto& row = building->GetTypeRow()) title = row->GetName();
    titleLabel->SetText(title + std::string(kLevelSeparator) + SafeFormat::Format(Text(kLevelTextId), building->GetLevel()));
  }
  DrawTabs();
  DrawTroopList();
  DrawQueue();
  DrawQueueStatus();
  // This call also stores the index as selectedTab, which SelectTab compares against to ignore a
  // click on the tab already shown.
  MoveTabHighlight(index);
  DrawWorkState();
}

void UnitProductionWindow::DrawTabs() {
  // The six pictures are loaded once per redraw and shared among the nine tabs.
  std::shared_ptr<engine::Texture> images[3][2];
  for (size_t g = 0; g < 3; ++g) {
    for (size_t e = 0; e < 2; ++e) images[g][e] = ResourceLoader::Instance().LoadCategory8Icon(kTabImages[g][e]);
  }
  const UiEventHandler click = UiEventHandler::Bind(this, &UnitProductionWindow::OnTabClicked);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const engine::Ref<Button2D>& tab = tabButtons[static_cast<size_t>(i)];
    if (!tab) continue;
    // The second index is 0 for an occupied slot and 1 for an empty one. Tab 5 without a building
    // takes images[1][1], which is "tab_production_b_empty".
    const auto& image = images[TabGroup(i)][buildings[static_cast<size_t>(i)] ? 0 : 1];
    tab->SetTexture(image);
    tab->SetPressedTexture(image);
    if (auto* mark = tab->GetChildComponent<Label2D>(kTabMarkChild)) {
      IconSheet::Show(mark, buildings[static_cast<size_t>(i)] ? Icon::Building : Icon::Lock);
      // The pictogram steps in only when the picture did not load; otherwise it would cover it.
      mark->SetVisible(image == nullptr);
    }
    tab->SetData(kIndexKey, i);
    // DrawTabs runs on every change of building, so the old listener is removed first. Otherwise
    // one click would be handled once per earlier redraw.
    tab->RemoveAllListeners(UiEventKind::Click);
    tab->AddListener(UiEventKind::Click, click);
  }
  DrawTabBadges();
}

void UnitProductionWindow::DrawTabBadges() {
  for (size_t i = 0; i < static_cast<size_t>(kSlotCount); ++i) {
    // QueueOf returns null only for an empty slot, which the condition excludes before the queue
    // is asked for its count.
    const int32_t n = buildings[i] ? QueueOf(buildings[i].Get())->GetUnitCount() : 0;
    if (n > 0) SetText(tabBadgeLabels[i], std::to_string(n));
    Shown(tabBadgeLabels[i], n > 0);
    Shown(tabBadgeBackgrounds[i], n > 0);
  }
}

void UnitProductionWindow::OnTabClicked(const UiEvent& event) {
  // Switching is blocked while a payment is pending, since ShowBuilding would drop that pending
  // state.
  if (paymentPending) return;
  SelectTab(IndexOf(event));
}

void UnitProductionWindow::SelectTab(int32_t index) {
  // Rejects indexes out of range, empty slots and the current tab; the range test has to come
  // first because the next one indexes the vector.
  if (index < 0 || index >= kSlotCount || !buildings[static_cast<size_t>(index)] || index == selectedTab) return;
  std::vector<Building*> list;
  // The list is a separate copy, needed because ShowBuilding clears buildings before reading its
  // argument. Empty slots are passed on as null so that the positions stay the same.
  for (const auto& slot : buildings) list.push_back(slot.Get());
  ShowBuilding(list, index);
}

void UnitProductionWindow::MoveTabHighlight(int32_t index) {
  // The old index is saved before it is overwritten, since the direction of the slide depends on
  // both: from 2 to 5 plays the forward clip, from 5 to 2 the backward one, and an unchanged index
  // plays none.
  const int32_t old = selectedTab;
  if (tabHighlightAnimation && tabHighlightAnimation->IsPlaying()) {
    // A slide still running from an earlier tap is stopped and hidden first, so the new one does
    // not start on top of it.
    tabHighlightAnimation->Stop();
    Shown(tabHighlight, false);
  }
  selectedTab = index;
  // Under the selected tab, on the tabs' own line.
  if (tabMarker) tabMarker->transform()->SetLocalPosition({TabX(index), kTabMarkerY, 0.0f});
  if (tabHighlightAnimation && old != index) {
    tabHighlightAnimation->Play(std::string(old < index ? kForwardClip : kBackwardClip));
  }
  Shown(tabHighlight, true);
}

void UnitProductionWindow::DrawWorkState() {
  // Clears all markers first, because a slot that is now empty is skipped below and would
  // otherwise keep the marker of its former building.
  for (size_t k = 0; k < static_cast<size_t>(kSlotCount); ++k) {
    Shown(tabWorkMarkers[k], false);
    Shown(tabTimerMarkers[k], false);
  }
  const PlayerProfile& profile = PlayerProfile::Instance();
  for (size_t k = 0; k < static_cast<size_t>(kSlotCount); ++k) {
    Building* slot = buildings[k].Get();
    if (slot == nullptr) continue;
    if (profile.IsInWorkList(*slot)) Shown(tabWorkMarkers[k], true);
    if (slot->HasRunningTimer()) Shown(tabTimerMarkers[k], true);
  }
  buildingUnderWork = InWorkList();
  // Notice and panel are exact opposites: a building in the work list shows the notice and offers
  // no training.
  Shown(underWorkNotice, buildingUnderWork);
  Shown(productionPanel, !buildingUnderWork);
}

// Without a selected building the answer is false, so the production panel stays visible.
bool UnitProductionWindow::InWorkList() const {
  return building && PlayerProfile::Instance().IsInWorkList(*building);
}

// ---- wallet, tutorial, rearm ---------------------------------------------------

void UnitProductionWindow::DrawWallet() {
  training::DrawWalletBar({resource1Label, resource2Label, resource3Label, premiumLabel, battleToggleMark,
                           cappedPointsLabel, counterPointsLabel});
}

void UnitProductionWindow::ApplyTutorialHints() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  const UnitStatsModel& army = UnitStatsModel::Instance();
  const int32_t queued = UnitStatsModel::GetTotalQueuedUnits();
  const int32_t inUse = army.GetArmySize();
  const int32_t withQueued = army.GetArmySizeWithQueued();
  const auto arrow = [](const engine::Ref<Element2D>& element, bool show) {
    if (!element) return;
    // The sound plays only when an arrow goes from hidden to visible. Update repeats this method
    // regularly, and without the visibility test the sound would repeat with it.
    if (show && !element->IsVisible() && SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayDefaultClip();
    element->SetVisible(show);
  };
  if (!tutorial.IsFinished()) Shown(catalogueButton, false);
  if (!troopCells.empty()) {
    TroopCell& first = troopCells.front();
    const int32_t step = tutorial.GetStep();
    // Both ends of the step range are included. Within it the first troop cannot be trained, but
    // its info button stays available.
    if (step >= kBlockedFirstStep && step <= kBlockedLastStep) {
      SetInteractive(first.trainButton, false);
      if (first.trainButton) first.trainButton->ShowUnavailable();
      if (first.infoButton) first.infoButton->ShowAvailable();
    } else {
      SetInteractive(first.trainButton, true);
      if (first.trainButton) first.trainButton->ShowAvailable();
    }
  }
  if (tutorial.IsSecondGateActive() && withQueued < kTutorialArmySpace) {
    const TutorialStepRow* row = tutorial.GetCurrentStepRow();
    const int32_t selector = row != nullptr ? row->column6 : 0;
    // The step row chooses the troop to point at: 2 means the second cell, 1 the first. Other
    // values leave both arrows as they are.
    if (selector == 2) {
      arrow(hintArrowB, true);
      arrow(hintArrowA, false);
    } else if (selector == 1) {
      arrow(hintArrowA, true);
      arrow(hintArrowB, false);
    }
  } else {
    arrow(hintArrowA, false);
    arrow(hintArrowB, false);
  }
  // Arrows C and D cannot show together: C needs at least one queued unit, D an empty queue. C
  // counts queued units towards the required space, while D asks for units the army already has.
  arrow(hintArrowC, tutorial.IsThirdGateActive() && withQueued >= kTutorialArmySpace && queued >= 1);
  arrow(hintArrowD, (tutorial.IsThirdGateActive() || tutorial.IsSecondGateActive()) && queued == 0 &&
                        inUse >= kTutorialArmySpace);
}

void UnitProductionWindow::UpdateRearmButton() {
  if (!rearmButton) return;
  // All four conditions must hold, the last being that no production time remains. They can change
  // while the window is open, which is why Update asks again on each frame.
  const bool shown = TutorialManager::Instance().IsDone() &&
                     PlayerProfile::Instance().GetValue(kMainLevelValue) >= kRearmMainLevel &&
                     BattleStatsModel::Instance().GetValue(kRearmCounterKey) >= 1 &&
                     UnitProductionModel::GetRemainingProductionSeconds() == 0;
  // Writes the visibility only when it differs, as this runs once per frame.
  if (rearmButton->IsVisible() != shown) rearmButton->SetVisible(shown);
}

void UnitProductionWindow::OnRearmClicked(const UiEvent&) {
  if (!MainMenuPanel::actionsReady) return;
  // Locked before closing, so the button cannot be used again until the wait is over; the notice
  // is requested last, once the window is closed.
  LockRearmButton(0.0f);
  Close();
  ServerApi::RequestResetNotice();
}

void UnitProductionWindow::LockRearmButton(float delay) {
  IsReady = false;
  if (rearmButton) rearmButton->SetEnabled(false);
  // The unlock outlives the window's close, which stops the window's own
  // coroutines: it runs on the main scene's controller where there is one.
  engine::MonoBehaviour* host = SceneRefs::sceneController ? static_cast<engine::MonoBehaviour*>(SceneRefs::sceneController.Get())
                                                           : static_cast<engine::MonoBehaviour*>(this);
  host->StartCoroutine(RearmUnlockRoutine(delay));
}

engine::IEnumerator UnitProductionWindow::RearmUnlockRoutine(float delay) {
  // The reference is tested again after the wait, because the button may have been destroyed in
  // the meantime.
  engine::Ref<Button2D> button = rearmButton;
  // The caller's delay is added to the fixed lock time; OnRearmClicked passes 0 and so waits for
  // kRearmLockSeconds alone.
  co_await engine::WaitForSeconds{delay + kRearmLockSeconds};
  if (button) button->SetEnabled(true);
  IsReady = true;
}

// ---- per-frame step ----------------------------------------------------------

void UnitProductionWindow::Update() {
  UpdateRearmButton();
  // A hold on a troop cell leads to TrainAtIndex, one on a queue cell to CancelQueuedUnit.
  // lastRepeatTime is shared by both, so they run on one repeat clock.
  training::RepeatHolds(engine::Time::time(), lastRepeatTime, kHoldRepeatSeconds, troopHoldIndex,
                        [this](int32_t i) { TrainAtIndex(i); }, queueHoldIndex, [this](int32_t i) { CancelQueuedUnit(i); });
  // The counter is compared before it is raised, so a redraw comes every kFullRedrawFrames + 1
  // frames: with a value of 30, the counter passes through 0 to 29 and the 31st frame redraws.
  if (frameCounter++ >= kFullRedrawFrames) {
    frameCounter = 0;
    DrawQueue();
    DrawQueueStatus();
    RefreshTroopCounts();
    ApplyTutorialHints();
    DrawWallet();
    DrawTabBadges();
  }
  // Stays outside the block above so that it runs on each frame and does not wait for the next
  // full redraw.
  SyncStep();
}

}  // namespace game
