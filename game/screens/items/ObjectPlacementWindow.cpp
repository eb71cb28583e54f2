/*
 * Builds and runs the window that lists items for placement, with filters, a wallet row and an
 * animated panel. Open leads to Refresh, which resets the choices, fills the filtered list, starts
 * the opening clip and zooms the interface away. For the zoom, drawing is split between the
 * interface camera and a panel camera; Close joins them again. The end of a panel clip drives the
 * next step: after opening, the screen area beside the panel is recorded; after closing, the HUD
 * or the window itself closes the session. Refresh sets the registry's PlacementMode and Close
 * clears it.
 */
#include "game/screens/items/ObjectPlacementWindow.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/io/Screen.h"
#include "engine/media/Animation.h"
#include "engine/media/Camera.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/CameraZoom.h"
#include "game/core/ScreenResolution.h"
#include "game/models/ObjectRegistry.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "engine/object/GameObject.h"
#include "game/core/DeviceUtil.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/models/KeyedListRegistry.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/QuantityPickerPopup.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The pulse over an amount that grew.
constexpr float kGainSeconds = 0.4f;

constexpr int32_t kWindowRow = 186;
constexpr const char* kCellPath = "UI/Windows/ObjectPlacementCell";
constexpr engine::Vector2 kCellSize{360.0f, 96.0f};

// Builds the cell that both lists share. The selected frame, the new marker, the drag hint and the
// bulk element start hidden.
engine::GameObject* BuildCell(engine::Transform* parent) {
  PrefabBuilder b("ItemCell", parent);
  // Its touch area behind its buttons (the bulk use's, the icon's).
  auto* cell = b.ListCell<ListItem2D>(kCellSize);
  auto name = b.Label("Name", {200, -20}, {220, 24});
  auto description = b.Label("Description", {200, -50}, {220, 24});
  // A button, so that a press on it starts the hold of a droppable item.
  auto icon = b.Button("Icon", {48, -48}, {72, 72});
  auto normal = b.Image("Normal", {180, -48}, {kCellSize.x, kCellSize.y});
  auto selected = b.Button("Selected", {180, -48}, {kCellSize.x, kCellSize.y}).Hidden();
  auto count = b.Label("Count", {80, -80}, {60, 24});
  auto marker = b.Image("New", {20, -16}, {24, 24}).Hidden();
  auto hint = b.Image("DragHint", {100, -16}, {32, 24}).Hidden();
  auto bulk = b.Element<Element2D>("Bulk", {320, -48}).Hidden();
  b.Into(bulk);
  b.Button(std::string(ObjectPlacementWindow::kBulkButtonChild), {0, 0}, {64, 40}).Text("x10");
  b.Out();
  // The parts carry no names here, so code that reads them depends on this order; a new part
  // belongs at the end.
  cell->parts = {name->gameObject(),     description->gameObject(), icon->gameObject(), normal->gameObject(),
                 selected->gameObject(), count->gameObject(),       marker->gameObject(), hint->gameObject(),
                 bulk->gameObject()};
  return b.root();
}

}  // namespace

// Builds the whole window and binds its elements to the component's fields. Into makes an element
// the parent of what follows until Out, so the filter controls lie inside the filter bar and
// disappear with it.
engine::GameObject* ObjectPlacementWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ObjectPlacement", parent);
  auto* w = b.Window<ObjectPlacementWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 560}).Bind(w->panelAnimationElement);
  auto* motion = w->panelAnimationElement->gameObject()->AddComponent<engine::Animation>();
  // PlayPanelClip starts the clips, so none may run by itself when the panel wakes.
  motion->SetPlayAutomatically(false);
  // Opening and closing each have a second clip for tall screens; all four last equally long and
  // run once.
  for (std::string_view clip : {kOpenClip, kOpenClipTall, kCloseClip, kCloseClipTall}) {
    motion->AddClip(std::string(clip), kOpenSeconds, engine::WrapMode::Once);
  }
  w->panelAnimationElement->gameObject()->AddComponent<VeskerUIAnimation>();
  b.Element<Element2D>("PanelEdge", {-450, 0}).Bind(w->panelEdge);
  b.Button("Close", {420, 250}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Label("Empty", {0, 0}, {600, 40}).Bind(w->emptyNotice);
  // Tabs stand 150 apart from x = -330: the third (i = 2) lies at -30 and carries grouping kind 3.
  for (size_t i = 0; i < w->categoryTabs.size(); ++i) {
    auto tab = b.Button("Category" + std::to_string(i + 1), {-330.0f + 150.0f * static_cast<float>(i), 220}, {140, 48});
    // The tabs stand for the grouping kinds in order, from 1.
    tab->SetData(kCategoryKey, static_cast<ItemGroupingKind>(i + 1));
    tab.TextKey("placement_tab" + std::to_string(i + 1)).Bind(w->categoryTabs[i]);
  }
  // Guarded because this builder may run more than once, while the cell's path needs a single
  // registration.
  if (!engine::Prefabs::Contains(kCellPath)) engine::Prefabs::Register(kCellPath, &BuildCell);
  b.Element<Element2D>("FilterBar", {0, 0}).Bind(w->filterBar);
  b.Into(w->filterBar.Get());
  const PrefabBuilder::ListSetup cells{
      .viewSize = {kCellSize.x, kCellSize.y * 4}, .cellSize = kCellSize, .cellPrefab = kCellPath};
  b.List("Filtered", {-400, 180}, {kCellSize.x, kCellSize.y * 4}, cells).Bind(w->filteredList);
  b.Button("Filter", {40, 170}, {140, 44}).TextKey("placement_filter").Bind(w->filterButton);
  b.Label("FilterCaption", {200, 170}, {160, 30}).Bind(w->filterCaption);
  // One panel per filtered category: tab j of the first stands for 10 + j,
  // tab k of the second for 20 + k.
  const auto filterPanel = [&b](const char* name, int32_t first, int32_t count, engine::Ref<TabView2D>& bound) {
    // The height grows by 40 for each tab, so 8 tabs make 320 and 10 make 400. The tabs run
    // downwards, tab 2 at y = -80.
    b.Element<TabView2D>(name, {120, 60}, {300, 40.0f * static_cast<float>(count)}).Hidden().Bind(bound);
    b.Into(bound.Get());
    for (int32_t i = 0; i < count; ++i) {
      engine::Ref<Button2D> tab;
      b.Button(std::string(name) + std::to_string(i), {0, -40.0f * static_cast<float>(i)}, {280, 36})
          .Text(std::to_string(first + i))
          .Bind(tab);
      // The tab's data is the same number as its text: the last of the second panel's ten tabs
      // carries 29.
      tab->SetData(kFilterKey, first + i);
      bound->tabs.emplace_back(tab.Get());
    }
    b.Out();
  };
  filterPanel("Filters1", KeyedListRegistry::kAllOfCategory1, 8, w->filterTabs1);
  filterPanel("Filters2", KeyedListRegistry::kAllOfCategory2, 10, w->filterTabs2);
  b.Out();
  // Covers the same place as the filtered list, so the two must not show together: it starts
  // hidden, and Refresh hides it again while showing the filter bar.
  b.List("Categories", {-400, 180}, {kCellSize.x, kCellSize.y * 4}, cells).Hidden().Bind(w->categoryList);
  // The wallet panel along the top, each amount after its pictogram.
  static constexpr std::array<Icon, kAmounts> kWalletIcons = {Icon::Resource1,    Icon::Resource2,     Icon::Resource3,
                                                              Icon::CappedPoints, Icon::CounterPoints, Icon::Premium};
  for (size_t i = 0; i < kAmounts; ++i) {
    // Amounts stand 150 apart, the first three at -375, -225 and -75. The bars below use the same
    // columns, and the marked building takes the slot after the last amount.
    const float x = -375.0f + 150.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.LeadingIcon(b.Label("Amount" + n, {x, 290}, {140, 30}).Bind(w->walletLabels[i]), kWalletIcons[i]);
    auto gain = b.Image("AmountGain" + n, {x, 290}, {140, 30}).Bind(w->gainEffects[i]);
    TimescaleIndependentAnimation::AttachOneShot(gain->gameObject(), "gain", kGainSeconds);
  }
  for (size_t i = 0; i < w->resourceBars.size(); ++i) {
    auto bar = b.Bar("AmountBar" + std::to_string(i + 1), {-375.0f + 150.0f * static_cast<float>(i), 270}, {140, 8});
    // Equal to the bar's width of 140, so a full bar spans its column.
    bar->maxLength = 140.0f;
    w->resourceBars[i] = bar.get();
  }
  b.Image("MarkedBuilding", {-375.0f + 150.0f * static_cast<float>(kAmounts), 290}, {30, 30})
      .Hidden()
      .Bind(w->markedBuildingElement);
  return b.root();
}

void ObjectPlacementWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ObjectPlacementWindow>(kWindowRow, std::string(kPrefabPath),
                                                          WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ObjectPlacementWindow::BuildPrefab);
  QuantityPickerPopup::RegisterWindow();
  // Lets the registry open this window without knowing its type. An open window is left alone,
  // since opening it again would run Refresh and throw away the player's category and filters.
  KeyedListRegistry::openItemWindowStep = [] {
    if (GetOpen() != nullptr) return;
    if (auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>()) window->Open();
  };
  // The window open while an item is placed keeps its list up to date with
  // the scene now shown.
  SceneSwitcher::Instance().SetSceneSetListener([] {
    if (!KeyedListRegistry::Instance().PlacementMode) return;
    if (ObjectPlacementWindow* window = GetOpen()) window->Refresh();
  });
}

// The window is kept after closing, so finding it is not enough: the result is null both when it
// was never created and when it is closed.
ObjectPlacementWindow* ObjectPlacementWindow::GetOpen() {
  ObjectPlacementWindow* window = WindowManager::Instance().Get<ObjectPlacementWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

void ObjectPlacementWindow::Awake() {
  Screen2DHandler::Awake();
  CameraZoom::Instance().Capture();
}

// Divides the draw groups at this window's own group: the interface camera gets the range up to
// it, the panel camera the range from it on. The interface can then zoom while the window stays
// still. Without an interface camera or a copy of it, nothing is split.
void ObjectPlacementWindow::SplitInterfaceCamera() {
  VeskerUI* kit = VeskerUI::Find();
  if (kit == nullptr || !kit->interfaceCamera) return;
  // The copy is made on first use and kept; later openings set the ranges anew and enable it.
  if (!panelCamera) {
    panelCamera = VeskerUI::CopyInterfaceCamera("ObjectPlacementCamera");
    if (!panelCamera) return;
    // After the interface camera (and the zoom's copy of it).
    panelCamera->SetDepth(kit->interfaceCamera->depth() + 1.0f);
    // Clearing depth alone keeps the picture the interface camera has already drawn, so the window
    // appears on top of it.
    panelCamera->SetClearFlags(engine::CameraClearFlags::Depth);
  }
  const int group = engine::SoftwareRaster::DrawGroupOf(*transform());
  engine::SoftwareRaster::SetGroupRange(*kit->interfaceCamera, engine::SoftwareRaster::kNoGroup, group);
  engine::SoftwareRaster::SetGroupRange(*panelCamera, group, std::numeric_limits<int>::max());
  panelCamera->SetEnabled(true);
}

// Undoes the split, including the limit Refresh puts on the zoom's clone. The panel camera is
// disabled rather than destroyed, ready for the next opening. Missing cameras are skipped, so this
// may run without a split before it.
void ObjectPlacementWindow::JoinInterfaceCamera() {
  if (VeskerUI* kit = VeskerUI::Find(); kit != nullptr && kit->interfaceCamera) {
    engine::SoftwareRaster::ClearGroupRange(*kit->interfaceCamera);
  }
  if (engine::Camera* clone = CameraZoom::Instance().GetClone()) engine::SoftwareRaster::ClearGroupRange(*clone);
  if (panelCamera) panelCamera->SetEnabled(false);
}

// Connects the controls to their handlers and clears the tabs' selection; Refresh later marks the
// first tab. Elements that are not bound are skipped or handed on as null to the binding helpers.
void ObjectPlacementWindow::Show() {
  Screen2DHandler::Show();
  if (Button2D* close = closeButton.Get()) {
    close->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ObjectPlacementWindow::OnClose));
  }
  for (const auto& tab : categoryTabs) {
    if (!tab) continue;
    tab->SetSelected(false);
    tab->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ObjectPlacementWindow::OnCategoryTabClicked));
  }
  const UiEventHandler touched = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnCellTouched);
  BindEvent(categoryList.Get(), UiEventKind::Changed, this, &ObjectPlacementWindow::OnCategoryListSelected);
  BindEvent(categoryList.Get(), UiEventKind::ItemClicked, touched);
  BindClick(filterButton.Get(), this, &ObjectPlacementWindow::OnFilterButtonClicked);
  if (Label2D* caption = filterCaption.Get()) caption->SetTextById(kAllFilterText);
  const std::pair<TabView2D*, UiEventHandler> panels[] = {
      {filterTabs1.Get(), UiEventHandler::Bind(this, &ObjectPlacementWindow::OnFilter1Clicked)},
      {filterTabs2.Get(), UiEventHandler::Bind(this, &ObjectPlacementWindow::OnFilter2Clicked)}};
  for (const auto& [panel, clicked] : panels) {
    if (panel == nullptr) continue;
    for (const auto& tab : panel->tabs) BindClick(tab.Get(), clicked);
  }
  // Both handlers hear the end of opening and closing clips alike. Each compares the clip's name
  // and returns unless it is one of its own two.
  BindEvent(panelAnimationElement.Get(), UiEventKind::AnimationEnd, this, &ObjectPlacementWindow::OnPanelShown);
  BindEvent(panelAnimationElement.Get(), UiEventKind::AnimationEnd, this, &ObjectPlacementWindow::OnCloseAnimationEvent);
  RefreshWalletLabels();
  BindEvent(filteredList.Get(), UiEventKind::Changed, this, &ObjectPlacementWindow::OnFilteredListSelected);
  BindEvent(filteredList.Get(), UiEventKind::ItemClicked, touched);
}

void ObjectPlacementWindow::Close(bool flag) {
  // Read before the base class closes the window, after which IsOpen no longer tells what the
  // state was.
  const bool wasOpen = IsOpen();
  Screen2DHandler::Close(flag);
  KeyedListRegistry::Instance().PlacementMode = false;
  // Gives the registry the full screen back, undoing the narrower area set by OnPanelShown.
  ObjectRegistry::Instance().SetPanelRect(0.0f, 0.0f, static_cast<float>(ScreenResolution::GetWidth()),
                                          static_cast<float>(ScreenResolution::GetHeight()));
  // A close that skipped the session's end (a scene change closing every
  // window) still brings the interface back; the zoom-out's last frames
  // (it outlasts the panel's closing clip) are not waited for.
  CameraZoom& zoom = CameraZoom::Instance();
  // A zoom still going in is turned round first, so that the call below has a zoom-out to finish.
  if (zoom.IsZoomingIn()) zoom.BeginZoomOut();
  zoom.FinishZoomOut();
  JoinInterfaceCamera();
  // A window closed already leaves the touches as they are (a scene change
  // may have switched them off).
  if (wasOpen && VeskerUI::Find() != nullptr) VeskerUI::SetTouchEnabled(true);
}

// Plays one of two variants of a clip, chosen by the device's generation. False means that nothing
// is playing, because the panel or its animation is missing or the clip did not start, so a caller
// must not wait for an end event.
bool ObjectPlacementWindow::PlayPanelClip(std::string_view clip, std::string_view tallClip) {
  Element2D* panel = panelAnimationElement.Get();
  auto* motion = panel != nullptr ? panel->GetComponent<VeskerUIAnimation>() : nullptr;
  if (motion == nullptr) return false;
  motion->Play(std::string(DeviceUtil::GetDeviceGeneration() == kTallScreenGeneration ? tallClip : clip));
  return motion->IsPlaying();
}

// An empty name is returned when there is no panel or no animation component.
std::string ObjectPlacementWindow::PanelClip() const {
  Element2D* panel = panelAnimationElement.Get();
  auto* motion = panel != nullptr ? panel->GetComponent<VeskerUIAnimation>() : nullptr;
  return motion != nullptr ? motion->GetCurrentClipName() : std::string();
}

void ObjectPlacementWindow::OnCloseAnimationEvent(const UiEvent&) {
  const std::string clip = PanelClip();
  if (clip != kCloseClip && clip != kCloseClipTall) return;
  // With a HUD the closing is left to it; without one the window closes itself, unless it is
  // closed already.
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) {
    hud->CloseObjectPlacementWindow();
  } else if (IsOpen()) {
    Close();
  }
}

void ObjectPlacementWindow::OnPanelShown(const UiEvent&) {
  const std::string clip = PanelClip();
  if (clip != kOpenClip && clip != kOpenClipTall) return;
  Element2D* edge = panelEdge.Get();
  VeskerUI* kit = VeskerUI::Instance();
  if (edge == nullptr || kit == nullptr || !kit->interfaceCamera) return;
  // The edge's world position becomes a screen x that bounds the area on the right: an edge at x =
  // 500 on a screen 800 high gives 0, 0, 500, 800.
  const float x = kit->interfaceCamera->WorldToScreenPoint(edge->transform()->position()).x;
  ObjectRegistry::Instance().SetPanelRect(0.0f, 0.0f, x, static_cast<float>(engine::Screen::height()));
}

// Leaves the labels unchanged while there is no scene controller. A label whose count is running
// shows that count cut to a whole number, 41.8 as 41; the others show the current amount.
void ObjectPlacementWindow::RefreshWalletLabels() {
  if (SceneRefs::sceneController.Get() == nullptr) return;
  const std::array<int32_t, kAmounts> amounts = CurrentWalletAmounts();
  for (size_t i = 0; i < kAmounts; ++i) {
    // A count on its way keeps its place: the HUD's redraws call this too.
    const int32_t shown = gainRunning[i] ? static_cast<int32_t>(std::trunc(shownAmounts[i])) : amounts[i];
    if (Label2D* label = walletLabels[i].Get()) label->SetText(DeviceUtil::FormatCount(shown));
  }
}

void ObjectPlacementWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
  // Taken here rather than in Refresh, which the scene listener also calls while the window stays
  // open.
  CaptureWalletSnapshot();
}

// Puts the window back to its starting state and replays the opening, so a call on an open window
// drops the chosen category, filters and selection.
void ObjectPlacementWindow::Refresh() {
  ++refreshes;
  KeyedListRegistry& registry = KeyedListRegistry::Instance();
  registry.SetHudMarker(false);
  registry.PlacementMode = true;
  if (categoryList) categoryList->SetVisible(false);
  if (filterBar) filterBar->SetVisible(true);
  HideFilterPanels();
  category = ItemGroupingKind::FilteredFirst;
  filter1 = KeyedListRegistry::kAllOfCategory1;
  filter2 = KeyedListRegistry::kAllOfCategory2;
  // The first tab is marked to agree with the category set above.
  for (size_t i = 0; i < categoryTabs.size(); ++i) {
    if (categoryTabs[i]) categoryTabs[i]->SetSelected(i == 0);
  }
  FillFilteredList();
  // No entry is selected; -1 cannot be a valid index.
  selectedIndex = -1;
  // Must follow the filling of the list, as it depends on whether entries came out empty.
  if (Label2D* notice = emptyNotice.Get()) notice->SetVisible(entries.empty());
  PlayPanelClip(kOpenClip, kOpenClipTall);
  // The interface under the window zooms away into the screen's centre.
  SplitInterfaceCamera();
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.BeginZoomIn();
  // The clone gets the same upper limit as the interface camera, or it would draw the window too
  // and zoom it away with the rest. Without a panel camera nothing was split, so the clone keeps
  // its range.
  if (engine::Camera* clone = zoom.GetClone(); clone != nullptr && panelCamera) {
    engine::SoftwareRaster::SetGroupRange(*clone, engine::SoftwareRaster::kNoGroup,
                                          engine::SoftwareRaster::DrawGroupOf(*transform()));
  }
}

}  // namespace game
