/*
 * Runs the editor in which the player picks a layout slot and rearranges the live base.
 * BuildPrefab creates the widgets, Show binds their clicks, and Refresh swaps the world camera for
 * a copy before BeginEdit takes a snapshot of the placements and opens the slot view. Edits act on
 * the real grid: a building in storage is one whose column lies beyond the grid's width. Close
 * puts the snapshot back, returns stored buildings to the map and undoes the camera and HUD
 * changes. Most handlers share editedSlot, and the snapshot has to be taken before Close can
 * restore from it.
 */
#include "game/models/SlotEntryModel.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"

#include <algorithm>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/SpawnManager.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/BaseGridLines.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/base/presentation/MotionManager.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/MeshCombineRegistry.h"
#include "game/data/rows/BuildingKind.h"
#include "game/base/ResourceBuilding.h"
#include "game/models/LayoutPage.h"
#include "game/models/ModeSlotModel.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/models/BaseLayout.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/api/ServerApiCalls.h"
#include "game/net/messages/base/ModeSlotLayoutRequest.h"
#include "game/api/ServerApi.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 592;
constexpr const char* kStorageRowPath = "UI/Windows/BaseLayoutStorageRow";
constexpr engine::Vector2 kRowSize{300.0f, 72.0f};
constexpr engine::Vector2 kPictureRowSize{150.0f, 180.0f};
// Doubles as a marker: Refresh compares the side panel's position with this exact value to tell a
// parked panel from one at home, so parking has to use this constant and no other far point.
const engine::Vector3 kParked{9999.0f, 9999.0f, 9999.0f};
constexpr std::string_view kPressClip = "press";
constexpr float kPressClipSeconds = 0.25f;

// An unset reference is skipped, so callers can switch widgets without testing each one first.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Registered as the prefab of the storage list's cells. The parts are stored by position, in the
// order name, icon, count, level, ids, so code that reads them by index depends on this order.
engine::GameObject* BuildStorageRow(engine::Transform* parent) {
  PrefabBuilder b("StorageRow", parent);
  // Its touch area behind the ids, which cover it: a finger on the row
  // presses them.
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  auto name = b.Label("Name", {150, -16}, {200, 24});
  auto icon = b.Image("Icon", {36, -36}, {56, 56});
  auto count = b.Label("Count", {250, -16}, {60, 24});
  auto level = b.Label("Level", {150, -48}, {200, 24});
  // Positions count from the row's top left corner, so the centre (150, -36) is half of the 300 by
  // 72 row and the button covers it from edge to edge.
  auto ids = b.Button("Ids", {150, -36}, {kRowSize.x, kRowSize.y});
  cell->parts = {name->gameObject(), icon->gameObject(), count->gameObject(), level->gameObject(),
                 ids->gameObject()};
  // A press on the row plays it.
  TimescaleIndependentAnimation::AttachOneShot(cell->gameObject(), std::string(kPressClip), kPressClipSeconds);
  return b.root();
}

// One scenery row in place: a cell whose parts are the row's elements.
ListItem2D* BuildSceneryRow(PrefabBuilder& b, int32_t index) {
  // The name counts from 1 while the position counts from 0: index 2 gives "Scenery3" at x = -400
  // + 200 * 2 = 0.
  Placed<ListItem2D> cell =
      b.Element<ListItem2D>("Scenery" + std::to_string(index + 1), {-400.0f + 200.0f * static_cast<float>(index), -150.0f});
  // From here to Out the elements become children of the cell, so their positions are relative to
  // its centre and the whole row moves or hides with it.
  b.Into(cell.get());
  // Caption above, the prices below: the whole cell stays on the slot panel.
  auto button = b.Toggle("Button", {0, 0}, {100, 100});
  // The overlay over a scenery not owned is its art's: without it, it drew
  // an empty square over the preview.
  auto overlay = b.Image("Overlay", {0, 0}, {100, 100});
  BlankImage::Apply(overlay.get());
  auto caption = b.Label("Caption", {0, 62}, {140, 24});
  // The preview under the sale's badge in the corner, clear of it.
  auto icon = b.Image("Icon", {0, -4}, {64, 64});
  auto badge = b.Label("Badge", {26, 36}, {44, 22});
  auto mark = b.Image("BadgeMark", {26, 36}, {44, 22});
  auto group = b.Image("PriceGroup", {0, -77}, {120, 52});
  // The layout slot's prices are in the premium currency.
  auto price = b.Label("Price", {0, -90}, {120, 24});
  b.LeadingIcon(price, Icon::Premium);
  auto full = b.Label("FullPrice", {0, -64}, {120, 24});
  b.LeadingIcon(full, Icon::Premium);
  auto strike = b.Image("Strike", {0, -64}, {100, 4});
  b.Out();
  cell->parts = {button->gameObject(), overlay->gameObject(), caption->gameObject(), icon->gameObject(),
                 badge->gameObject(),  mark->gameObject(),    group->gameObject(),   price->gameObject(),
                 full->gameObject(),   strike->gameObject()};
  return cell.get();
}

}  // namespace

// Builds the slot view, the copy dialog, the editing controls and the pictures panel under one
// content element, and Bind stores each widget in the window's field. The views overlap, so those
// that don't belong to the slot view mostly start hidden, and the methods below switch between
// them by visibility alone.
engine::GameObject* BaseLayoutWindow::BuildPrefab(engine::Transform* parent) {
  // The lists further down name their cell prefabs by path, so both are registered before those
  // lists are built. The Contains checks keep a second build of the window from registering them
  // again.
  if (!engine::Prefabs::Contains(kStorageRowPath)) engine::Prefabs::Register(kStorageRowPath, &BuildStorageRow);
  if (!engine::Prefabs::Contains(kPictureRowPath)) {
    engine::Prefabs::Register(std::string(kPictureRowPath), &BaseLayoutWindow::BuildPictureRow);
  }
  PrefabBuilder b("BaseLayout", parent);
  auto* w = b.Window<BaseLayoutWindow>();
  b.Element<Element2D>("Content", {0, 0}).Bind(w->content);
  b.Into(w->content.Get());
  b.Button("Close", {600, 320}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Button("CloseNow", {600, 250}, {56, 56}).TextKey("layout_close_now").Bind(w->closeNowButton);

  // The slot view.
  b.Image("SlotPanel", {0, 0}, {1000, 560}).Bind(w->slotPanel);
  b.Image("EditPanel", {0, 120}, {960, 240}).Bind(w->editPanel);
  b.Into(w->editPanel.Get());
  b.Toggle("HomePage", {-380, 90}, {160, 48}).TextKey("layout_home_page").Bind(w->homePageToggle);
  b.Toggle("WarPage", {-200, 90}, {160, 48}).TextKey("layout_war_page").Bind(w->warPageToggle);
  b.Image("WarMarkA", {-120, 110}, {24, 24}).Bind(w->warPageMarkA);
  b.Image("WarMarkB", {-100, 110}, {24, 24}).Bind(w->warPageMarkB);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    // Both pages use the same five places: index 7 lands at -400 + 160 * 2 = -80, exactly over
    // index 2. That works only because ShowPage shows the tabs of one page at a time.
    const float x = -400.0f + 160.0f * static_cast<float>(i < 5 ? i : i - 5);
    const std::string n = std::to_string(i + 1);
    b.Toggle("Slot" + n, {x, 0}, {140, 100}).Bind(w->slotTabs[s]);
    b.Into(w->slotTabs[s].Get());
    b.Image("Icon", {0, 0}, {64, 64}).Bind(w->slotTabIcons[s]);
    b.Image("Active", {0, 56}, {32, 32}).Hidden().Bind(w->activeLayoutMarks[s]);
    b.Image("Warning", {56, 40}, {28, 28}).Hidden().Bind(w->slotWarningMarks[s]);
    b.Out();
  }
  // The two layout labels share one place, and ShowPage shows the one that belongs to the current
  // page.
  b.Label("HomeLayout", {200, 90}, {300, 32}).Bind(w->homeLayoutLabel);
  b.Label("WarLayout", {200, 90}, {300, 32}).Hidden().Bind(w->warLayoutLabel);
  b.Out();
  b.Button("EditSlot", {-300, -40}, {180, 56}).TextKey("layout_edit_slot").Bind(w->editSlotButton);
  b.Button("UseSlot", {-100, -40}, {180, 56}).TextKey("layout_use_slot").Bind(w->useSlotButton);
  b.Button("Copy", {100, -40}, {180, 56}).TextKey("layout_copy").Bind(w->copyButton);
  b.Button("ShowPictures", {300, -40}, {180, 56}).TextKey("layout_pictures").Bind(w->picturesButton);
  for (int32_t i = 0; i < kSceneryCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    w->sceneryRows[s] = BuildSceneryRow(b, i);
  }

  // The copy dialog.
  b.Image("CopyPanel", {0, 0}, {900, 300}).Hidden().Bind(w->copyPanel);
  b.Into(w->copyPanel.Get());
  b.Label("CopyTitle", {0, 120}, {600, 32}).Bind(w->copyPanelLabel);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    const std::string n = std::to_string(i + 1);
    b.Toggle("CopySlot" + n, {-390.0f + 110.0f * static_cast<float>(i), 0}, {100, 100}).Bind(w->copySlotTabs[s]);
    b.Into(w->copySlotTabs[s].Get());
    b.Image("Icon", {0, 0}, {64, 64}).Bind(w->copyTabIcons[s]);
    b.Out();
  }
  b.Button("CopyClose", {400, 120}, {56, 56}).Text("X").Bind(w->copyCloseButton);
  b.Out();

  // The editing view.
  b.Image("SlotControls", {0, 300}, {600, 60}).Hidden().Bind(w->slotControls);
  b.Into(w->slotControls.Get());
  b.Label("SlotTitle", {-100, 0}, {300, 40}).Bind(w->slotTitleLabel);
  b.Image("SlotIcon", {-300, 0}, {48, 48}).Bind(w->slotIcon);
  b.Button("SlotBadge", {-300, 0}, {48, 48}).Bind(w->slotBadgeButton);
  TimescaleIndependentAnimation::AttachOneShot(w->slotBadgeButton->gameObject(), std::string(kPressClip),
                                               kPressClipSeconds);
  // Save and SaveIncomplete lie on the same spot, so only one of them should be visible at a time.
  // BeginEdit starts with the incomplete one showing and both disabled.
  b.Button("Save", {200, 0}, {160, 56}).TextKey("layout_save").Bind(w->saveButton);
  b.Button("SaveIncomplete", {200, 0}, {160, 56}).TextKey("layout_save_incomplete").Bind(w->saveIncompleteButton);
  b.Out();
  b.Image("SideHandle", {-620, 0}, {40, 120}).Hidden().Bind(w->sidePanelHandle);
  b.Image("SideContent", {-480, 0}, {320, 560}).Bind(w->sidePanelContent);
  b.Into(w->sidePanelContent.Get());
  // The view is six rows high, 6 * 72 = 432, and one row wide, so further rows are reached by
  // scrolling.
  b.List("Stored", {-150, 200}, {kRowSize.x, kRowSize.y * 6},
         {.viewSize = {kRowSize.x, kRowSize.y * 6}, .cellSize = kRowSize, .cellPrefab = kStorageRowPath})
      .Bind(w->buildingList);
  // This pair also shares one place. EnableBuildingList and DisableBuildingList swap which of the
  // two is visible.
  b.Button("ListOn", {-100, -250}, {120, 48}).TextKey("layout_list_on").Hidden().Bind(w->listEnableButton);
  b.Button("ListOff", {-100, -250}, {120, 48}).TextKey("layout_list_off").Bind(w->listDisableButton);
  b.Button("StoreAll", {40, -250}, {120, 48}).TextKey("layout_store_all").Bind(w->storeAllButton);
  b.Button("StoreWalls", {40, -200}, {120, 48}).TextKey("layout_store_walls").Bind(w->storeWallsButton);
  b.Button("SideClose", {140, 250}, {40, 40}).Text("<").Bind(w->sidePanelCloseButton);
  b.Image("HintA", {0, 60}, {260, 32}).Bind(w->completeHintA);
  b.Image("HintB", {0, 20}, {260, 32}).Bind(w->completeHintB);
  b.Image("HintC", {0, -20}, {260, 32}).Bind(w->completeHintC);
  b.Label("HintText", {0, -60}, {260, 32}).TextKey("layout_all_placed").Bind(w->completeHintLabel);
  b.Out();
  b.Label("EditHint", {0, -300}, {600, 32}).TextKey("layout_edit_hint").Bind(w->editHint);
  b.Image("Pictures", {0, 0}, {800, 400}).Hidden().Bind(w->picturesPanel);
  b.Into(w->picturesPanel.Get());
  // Five cells of 150 by 180 fit side by side, which makes the view 750 wide and one cell high;
  // the list runs sideways.
  b.List("PicturesList", {-380, 180}, {kPictureRowSize.x * 5, kPictureRowSize.y},
         {.viewSize = {kPictureRowSize.x * 5, kPictureRowSize.y}, .cellSize = kPictureRowSize,
          .cellPrefab = std::string(kPictureRowPath), .direction = ListView2D::kHorizontal})
      .Bind(w->picturesList);
  b.Button("PicturesClose", {370, 170}, {48, 48}).Text("X").Bind(w->picturesCloseButton);
  b.Out();
  b.Out();
  return b.root();
}

namespace {
// A layout copy the server took lands on the open editor.
void GiveReplySteps() {
  // The step holds no window pointer. It looks the window up when the reply arrives, so a reply
  // that comes after the editor was closed is dropped without touching it.
  ServerApi::SetScreenStep("CopyBaseLayout", "BaseLayoutWindow", [](ServerRequest& message) {
    BaseLayoutWindow* window = WindowManager::Instance().Get<BaseLayoutWindow>();
    if (window == nullptr || !window->IsOpen()) return;
    // The cast relies on this step being attached to the copy call, whose message is a
    // ModeSlotLayoutRequest. The target is taken from the request before OnCopyDone runs, so it is
    // the slot that was really sent and not one tapped since.
    window->copyTargetSlot = static_cast<ModeSlotLayoutRequest&>(message).layoutSlot;
    window->OnCopyDone();
  });
}
}  // namespace

// Makes the window known to the window manager and hands the slot model a way to open it, so the
// model needs no knowledge of this class. It has to run before anything asks for the window by
// type.
void BaseLayoutWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<BaseLayoutWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BaseLayoutWindow::BuildPrefab);
  ModeSlotModel::openEditorStep = [] {
    // GetOrCreate is used because the request may come before the window was ever built; when no
    // window can be had, nothing opens.
    if (auto* editor = WindowManager::Instance().GetOrCreate<BaseLayoutWindow>()) editor->Open();
  };
}

// A handle of 0 means not listening, so opening an already open window does not add a second
// listener. The callback captures the bare this pointer, which is why Close and OnDestroy both
// have to remove it before the window goes away.
void BaseLayoutWindow::ListenToSlotEntries() {
  if (slotEntryListener_ != 0) return;
  slotEntryListener_ = SlotEntryModel::AddListener([this](SlotEntryModel::Change change) {
    if (!IsOpen()) return;
    // A change of the entries refills the scenery rows; any other change only applies the selected
    // scenery again.
    if (change == SlotEntryModel::Change::Entries) {
      FillSceneryRows();
    } else {
      ApplySelectedScenery();
    }
  });
}

// Setting the handle back to 0 makes a second call harmless, as happens when Close is followed by
// OnDestroy.
void BaseLayoutWindow::StopListeningToSlotEntries() {
  if (slotEntryListener_ != 0) SlotEntryModel::RemoveListener(slotEntryListener_);
  slotEntryListener_ = 0;
}

// Covers a window destroyed without Close: the listener is removed before the base class tears
// down, so no later change can call into a dead object.
void BaseLayoutWindow::OnDestroy() {
  StopListeningToSlotEntries();
  Screen2DHandler::OnDestroy();
}

// Uses Get and not GetOrCreate, so asking whether the editor is open never builds it. A window
// that exists but is closed gives null too.
BaseLayoutWindow* BaseLayoutWindow::GetOpen() {
  BaseLayoutWindow* window = WindowManager::Instance().Get<BaseLayoutWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

// Records the cameras' own values before any edit changes them. Refresh starts the edit camera at
// cameraSizeNormal, and Close writes savedFarClip back to the interface camera, so reading them
// later would risk keeping an edited value as the normal one.
void BaseLayoutWindow::Awake() {
  Screen2DHandler::Awake();
  if (engine::Camera* world = SceneRefs::mainCamera.Get()) {
    cameraSizeNormal = world->orthographicSize();
    cameraHomePosition = world->transform()->localPosition();
  }
  if (VeskerUI* kit = VeskerUI::Instance(); kit != nullptr && kit->secondCamera) {
    savedFarClip = kit->secondCamera->farClipPlane();
  }
}

void BaseLayoutWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  BindClick(closeButton, this, &BaseLayoutWindow::OnCloseClicked);
  BindClick(saveButton, this, &BaseLayoutWindow::OnSaveClicked);
  BindClick(saveIncompleteButton, this, &BaseLayoutWindow::OnSaveIncompleteClicked);
  BindClick(listEnableButton, this, &BaseLayoutWindow::EnableBuildingList);
  BindClick(listDisableButton, this, &BaseLayoutWindow::DisableBuildingList);
  // The slot handlers hold a reference that can be tested and their own copy of the slot number. A
  // click delivered after the window is gone finds the reference empty and does nothing.
  const engine::Ref<BaseLayoutWindow> window = self();
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    BindClick(slotTabs[static_cast<size_t>(slot - 1)], [window, slot](const UiEvent&) {
      if (window) window->OnSlotTabClicked(slot);
    });
  }
  BindClick(homePageToggle, this, &BaseLayoutWindow::OnHomePageClicked);
  BindClick(warPageToggle, this, &BaseLayoutWindow::OnWarPageClicked);
  BindClick(editSlotButton, this, &BaseLayoutWindow::OnEditSlotClicked);
  BindClick(useSlotButton, this, &BaseLayoutWindow::OnUseSlotClicked);
  BindClick(storeAllButton, this, &BaseLayoutWindow::OnStoreAllClicked);
  BindClick(storeWallsButton, this, &BaseLayoutWindow::OnStoreKind8Clicked);
  BindClick(copyButton, this, &BaseLayoutWindow::OnCopyClicked);
  BindClick(picturesButton, this, &BaseLayoutWindow::ShowSlotPictures);
  BindClick(picturesCloseButton, this, &BaseLayoutWindow::HideSlotPictures);
  BindClick(copyCloseButton, this, &BaseLayoutWindow::HideCopyPanel);
  BindClick(closeNowButton, this, &BaseLayoutWindow::CloseNow);
  BindClick(sidePanelCloseButton, this, &BaseLayoutWindow::CloseSidePanel);
  BindClick(slotBadgeButton, this, &BaseLayoutWindow::PlayPressAnimation);
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    BindClick(copySlotTabs[static_cast<size_t>(slot - 1)], [window, slot](const UiEvent&) {
      if (window) window->OnCopyTargetClicked(slot);
    });
  }
}

// The base class opens first because the slot listener ignores changes while IsOpen is false.
// Refresh then prepares the scene but leaves the content hidden; BeginEdit is what shows it.
void BaseLayoutWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  ListenToSlotEntries();
  Refresh();
}

// First half of opening: clears what the last session left in the dialogs, hides the HUD and swaps
// the cameras, all while the content is invisible. Close reverses the changes to the scene, so a
// new change made here needs its counterpart there.
void BaseLayoutWindow::Refresh() {
  Shown(warPageMarkA, false);
  Shown(warPageMarkB, false);
  engine::Camera* world = SceneRefs::mainCamera.Get();
  Shown(copyPanel, false);
  copyMode = false;
  closing = false;
  if (MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>(); hud != nullptr && hud->screen) {
    hud->HideScreen();
  }
  // Stays set for the whole session; Close clears it.
  ClientSettings::Instance().layoutEditing = true;
  if (BaseGridLines* lines = SceneRefs::gridLines.Get()) lines->Show();
  if (content) content->SetVisible(false);
  Shown(picturesPanel, false);

  // The edit camera: a copy of the world camera where it stands.
  if (world != nullptr && !editCamera) {
    engine::GameObject* copy = engine::GameObject::Create("LayoutEditCamera");
    // The parent comes first because the position and rotation that follow are world values. Set
    // in this order, the copy stands exactly where the world camera does, whatever the parent's
    // own transform is.
    copy->transform()->SetParent(world->transform()->parent(), false);
    copy->transform()->SetPosition(world->transform()->position());
    copy->transform()->SetRotation(world->transform()->rotation());
    editCamera = copy->AddComponent<engine::Camera>();
    // What the world camera draws and how: the base shows through the copy
    // as it did through the world camera, not the interface's layers.
    editCamera->SetOrthographic(world->orthographic());
    editCamera->SetFieldOfView(world->fieldOfView());
    editCamera->SetNearClipPlane(world->nearClipPlane());
    editCamera->SetFarClipPlane(world->farClipPlane());
    editCamera->SetDepth(world->depth());
    editCamera->SetCullingMask(world->cullingMask());
    editCamera->SetClearFlags(world->clearFlags());
    editCamera->SetBackgroundColor(world->backgroundColor());
  }
  // Disabled only after its settings were copied, and also when an edit camera was already there,
  // so the base is not drawn twice. Close enables it again.
  if (world != nullptr) world->SetEnabled(false);
  // The edit camera stands in for the world camera: the screen is covered
  // only where nothing draws the base.
  CoverScreen(!editCamera);
  ModeSlotModel::Instance().editZoom = true;
  // Each opening starts from the size recorded in Awake, not from the zoom the last session ended
  // with.
  cameraSizeCurrent = cameraSizeNormal;
  if (editCamera) {
    editCamera->SetOrthographicSize(cameraSizeCurrent);
    editCamera->SetEnabled(true);
  }

  Shown(sidePanelHandle, false);
  if (sidePanelContent) {
    // An editor closed while its panel was parked opens with it parked:
    // the home position taken before stands.
    const engine::Vector3 at = sidePanelContent->transform()->localPosition();
    if (at != kParked) sidePanelHomePosition = at;
    sidePanelContent->transform()->SetLocalPosition(kParked);
  }
  HideSceneryRows();
}

// Second half of opening, to be run after Refresh. It shows the content, freezes the figures on
// the base and takes the snapshot that Close restores from.
void BaseLayoutWindow::BeginEdit() {
  if (content) content->SetVisible(true);
  if (VeskerUI* kit = VeskerUI::Instance(); kit != nullptr && kit->secondCamera) {
    kit->secondCamera->SetFarClipPlane(kSlotViewFarClip);
  }
  SetFiguresShown(false);
  Shown(listEnableButton, false);
  Shown(listDisableButton, true);
  if (saveButton) {
    saveButton->Disable();
    saveButton->SetVisible(false);
  }
  if (saveIncompleteButton) {
    saveIncompleteButton->Disable();
    saveIncompleteButton->SetVisible(true);
  }
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  // Both maps are emptied before the new snapshot. firstSeenPlacements keeps the entry it already
  // has for an id, so a leftover from an earlier session would win over the current placement.
  firstSeenPlacements.clear();
  snapshotPlacements.clear();
  SnapshotPlacements();
  ShowEditControls();
  Shown(editHint, false);
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
  if (SceneRefs::layoutMarker) SceneRefs::layoutMarker->SetActive(true);
}

// Sets up the slot view, which starts on the home page with the active layout selected. editedSlot
// is set here and then decides which slot the edit and use buttons act on.
void BaseLayoutWindow::ShowEditControls() {
  ShowPage(true);
  Shown(slotControls, false);
  editedSlot = ClientSettings::Instance().GetActiveLayout();
  SelectSlotTab(editedSlot);
  RefreshSlotTabIcons();
  RefreshSlotMarks();
  if (editPanel) {
    editPanel->SetVisible(true);
    editPanelScale = editPanel->transform()->localScale();
  }
  Shown(slotPanel, true);
  Shown(slotTitleLabel, false);
  Shown(slotIcon, false);
  // The war marks need three things at once: the clan feature is active, no battle phase is
  // running and the model's warPageFlag is set.
  const bool warShown = ClanModel::IsClanFeatureActive() && !ClanWarState::Instance().IsBattlePhase();
  Shown(warPageMarkA, warShown && ModeSlotModel::Instance().warPageFlag);
  Shown(warPageMarkB, warShown && ModeSlotModel::Instance().warPageFlag);
}

// Switches from the slot view to the editing view for editedSlot, which must be set before because
// the title is formatted with it. The interface camera gets the editing view's far clip in place
// of the one BeginEdit set, and the side panel comes out of its parked place.
void BaseLayoutWindow::ShowSlotControls() {
  if (slotTitleLabel) {
    slotTitleLabel->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kSlotTitleText), editedSlot));
    slotTitleLabel->SetVisible(true);
  }
  Shown(slotIcon, true);
  Shown(editPanel, false);
  Shown(slotPanel, false);
  Shown(slotControls, true);
  if (VeskerUI* kit = VeskerUI::Instance(); kit != nullptr && kit->secondCamera) {
    kit->secondCamera->SetFarClipPlane(kEditViewFarClip);
  }
  Shown(sidePanelHandle, true);
  OpenSidePanel();
}

void BaseLayoutWindow::ShowPage(bool home) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  if (homePageToggle) homePageToggle->SetOn(home);
  if (warPageToggle) warPageToggle->SetOn(!home);
  // Comparing the two truth values picks the half to show. On the home page index 2 gives true ==
  // true and shows, while index 7 gives true == false and hides; on the war page both turn round.
  for (int32_t i = 0; i < kSlotCount; ++i) Shown(slotTabs[static_cast<size_t>(i)], home == (i < 5));
  for (const auto& mark : activeLayoutMarks) Shown(mark, false);
  // Each page has its own active slot from its own source. A number outside 1 to kSlotCount, such
  // as 0, marks no tab, and the check also keeps the index below from leaving the array.
  const int32_t active = home ? ClientSettings::Instance().GetActiveLayout() : ModeSlotModel::Instance().secondActiveSlot;
  if (active >= 1 && active <= kSlotCount) Shown(activeLayoutMarks[static_cast<size_t>(active - 1)], true);
  if (home && homeLayoutLabel) homeLayoutLabel->SetText(SafeFormat::Format(texts.GetText(kSlotTitleText), active));
  if (!home && warLayoutLabel) warLayoutLabel->SetText(SafeFormat::Format(texts.GetText(kWarLayoutText), active));
  Shown(homeLayoutLabel, home);
  Shown(warLayoutLabel, !home);
}

void BaseLayoutWindow::OnHomePageClicked(const UiEvent&) {
  ShowPage(true);
  editContext = LayoutPage::Home;
  ApplySelectedScenery();
}

void BaseLayoutWindow::OnWarPageClicked(const UiEvent&) {
  const bool available = ClanModel::IsClanFeatureActive();
  // The second clan record's flag that also refuses the page in the battle
  // phase: pending(ClanModel::IsWarLineupLocked).
  const bool refusedInBattle = false;
  if (!available || (refusedInBattle && ClanWarState::Instance().IsBattlePhase())) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kWarTitleText,
                                                available ? kWarBattleText : kWarUnavailableText);
    // The tap may have switched the toggle on by itself, so both toggles are put back to the home
    // state. This path returns before the page or editContext changes.
    if (warPageToggle) warPageToggle->SetOn(false);
    if (homePageToggle) homePageToggle->SetOn(true);
    return;
  }
  ShowPage(false);
  RefreshSlotMarks();
  editContext = LayoutPage::War;
  SelectEditedSlotTab();
  ApplySelectedScenery();
}

// Slots count from 1 and tabs from 0, so slot 3 turns on the tab at index 2 and turns the others
// off. A number that matches no tab leaves all of them off.
void BaseLayoutWindow::SelectSlotTab(int32_t slot) {
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (const auto& tab = slotTabs[static_cast<size_t>(i)]) tab->SetOn(i + 1 == slot);
  }
}

void BaseLayoutWindow::RefreshSlotTabIcons() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    // One number carries three cases: 100 for a locked slot, 0 for an empty one, otherwise the
    // slot's own number. Locked is tested first, so a slot that is both locked and empty gets 100,
    // and a filled, unlocked slot 4 gets 4.
    const int32_t value = model.IsSlotLocked(slot) ? 100 : (model.GetEmptyFlag(slot) ? 0 : slot);
    SetSlotIcon(slot, value);
  }
}

void BaseLayoutWindow::RefreshSlotMarks() {
  const ModeSlotModel& model = ModeSlotModel::Instance();
  // Marks and model markers share the index, with slot 1 at 0, so the model needs at least as many
  // markers as there are mark widgets.
  for (size_t i = 0; i < slotWarningMarks.size(); ++i) Shown(slotWarningMarks[i], model.markers[i]);
}

// A filled slot that is not the active one is put on the base at once from what the model holds.
// An empty slot or the active one is requested through LoadLayoutSlot instead, and this handler
// then leaves the view as it is.
void BaseLayoutWindow::OnEditSlotClicked(const UiEvent&) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  if (!model.IsSlotEmpty(editedSlot) && editedSlot != model.activeSlot) {
    ApplySlotLayout();
    return;
  }
  ServerApi::LoadLayoutSlot(editedSlot, ModeSlotModel::kLoadToEdit);
}

// The model is told which slot is being edited before its layout is put on the base. The controls
// and the grid overlay follow, so they come up over the new placement.
void BaseLayoutWindow::ApplySlotLayout() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  model.BeginEdit(editedSlot);
  model.ApplySlotToBase(editedSlot);
  ShowSlotControls();
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
}

// The first refusal that fits is the one shown: locked, then marked incomplete, then empty. A slot
// that is both locked and empty is therefore reported as locked. Only a slot that passes all three
// gets the question, and the switch itself waits for the confirmation.
void BaseLayoutWindow::OnUseSlotClicked(const UiEvent&) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  PopupManager& popups = PopupManager::Instance();
  if (model.IsSlotLocked(editedSlot)) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kNoticeTitleText, kLockedText);
  } else if (editedSlot >= 1 && editedSlot <= kSlotCount && model.markers[static_cast<size_t>(editedSlot - 1)]) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kNoticeTitleText, kIncompleteText);
  } else if (model.GetEmptyFlag(editedSlot)) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kNoticeTitleText, kEmptySlotText);
  } else {
    const LocalizedStringTable& texts = LocalizedStringTable::Instance();
    const engine::Ref<BaseLayoutWindow> window = self();
    popups.ShowMessageBox(MessageBoxStyle::TwoButtons, texts.GetText(kActivateTitleText),
                          SafeFormat::Format(texts.GetText(kActivateText), editedSlot), [window](const UiEvent&) {
                            if (window) window->OnActivateConfirmed();
                          });
  }
}

// Closes the selection panel and drops the selection first, so no building stays picked while the
// list is off. Without a list only the flag, the buttons and the handle change.
void BaseLayoutWindow::DisableBuildingList(const UiEvent&) {
  CloseSelectionPanelWindow();
  listDisabled = true;
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  Shown(listEnableButton, true);
  Shown(listDisableButton, false);
  // The parked panel's handle goes with the list: nothing of it takes a tap.
  Shown(sidePanelHandle, false);
  if (!buildingList) return;
  for (const auto& cell : buildingList->GetItemList()) {
    if (cell) SetRowEnabled(*cell, false);
  }
}

void BaseLayoutWindow::SetRowEnabled(Element2D& row, bool enabled) {
  // The row's ids button covers the row and takes its touches: it goes
  // with the row.
  for (InteractiveElement2D* element : row.gameObject()->GetComponentsInChildren<InteractiveElement2D>()) {
    if (enabled) {
      element->Enable();
    } else {
      element->Disable();
    }
  }
}

// Also the last step of both store actions, so after storing buildings the list takes touches
// again even if it had been switched off before.
void BaseLayoutWindow::EnableBuildingList(const UiEvent&) {
  CloseSelectionPanelWindow();
  listDisabled = false;
  Shown(listEnableButton, false);
  Shown(listDisableButton, true);
  if (!buildingList) return;
  for (const auto& cell : buildingList->GetItemList()) {
    if (cell) SetRowEnabled(*cell, true);
  }
}

// The selection is dropped before the buildings move, so nothing selected is carried off into
// storage. The overlay is shown again afterwards, when the grid has its new contents.
void BaseLayoutWindow::OnStoreAllClicked(const UiEvent& event) {
  CloseSelectionPanelWindow();
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  StoreAllBuildings();
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
  EnableBuildingList(event);
}

void BaseLayoutWindow::StoreAllBuildings() {
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return;
  // The records are copied before the first building moves. Storing changes placements, so walking
  // the live map meanwhile could skip entries or use an iterator that is no longer valid.
  std::vector<MapObjectData> records;
  for (const auto& [id, record] : *placements) records.push_back(*record);
  // Ties keep the base's placement order.
  std::stable_sort(records.begin(), records.end(), &PlacementOrder);
  const int32_t width = BaseLayout::Instance().width;
  for (const MapObjectData& record : records) {
    Building* building = BaseView::Instance().FindBuildingById(record.id);
    // Columns up to the width are the map and those beyond it are storage. With a width of 50, a
    // building at x = 60 is already stored and is passed over, so it isn't shifted a second time.
    if (building != nullptr && building->GetCell().x <= width) StoreBuilding(*building);
  }
  if (engine::Ref<MeshCombineRegistry> meshes = MeshCombineRegistry::Instance()) meshes->ShowAllSeparately();
}

// Only asks the question; StoreKind8Buildings does the work once it is confirmed, provided the
// window still exists by then.
void BaseLayoutWindow::OnStoreKind8Clicked(const UiEvent&) {
  const engine::Ref<BaseLayoutWindow> window = self();
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kStoreWallsTitleText, kStoreWallsText,
                                              [window](const UiEvent&) {
                                                if (window) window->StoreKind8Buildings();
                                              });
}

void BaseLayoutWindow::StoreKind8Buildings() {
  CloseSelectionPanelWindow();
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  StoreAllOfKind8();
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
  // EnableBuildingList has the signature of a click handler but does not read the event, so a
  // made-up one is enough here.
  EnableBuildingList(UiEvent(UiEventKind::Click, this));
}

void BaseLayoutWindow::StoreAllOfKind8() {
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return;
  // Ids are collected first for the same reason as in StoreAllBuildings: storing changes the map
  // being walked. The buildings are then taken in the map's order, without the sort used there.
  std::vector<int32_t> ids;
  for (const auto& [id, record] : *placements) ids.push_back(id);
  const int32_t width = BaseLayout::Instance().width;
  for (int32_t id : ids) {
    Building* building = BaseView::Instance().FindBuildingById(id);
    if (building != nullptr && building->GetCell().x <= width && building->GetKind() == BuildingKind::Wall) {
      StoreBuilding(*building);
    }
  }
}

// Moves the panel to the position Refresh noted before parking it, so Refresh must have run at
// least once.
void BaseLayoutWindow::OpenSidePanel() {
  Shown(sidePanelHandle, false);
  sidePanelOpen = true;
  if (sidePanelContent) sidePanelContent->transform()->SetLocalPosition(sidePanelHomePosition);
}

// The flag has to be cleared before the call, because OnSidePanelAnimationEnd returns at once
// while the panel counts as open.
void BaseLayoutWindow::CloseSidePanel(const UiEvent& event) {
  sidePanelOpen = false;
  // Without clips the panel parks at once, as the clip's end would.
  OnSidePanelAnimationEnd(event);
}

// Plays the clip on whichever element sent the event. A sender that is no Element2D, or that
// carries no animation component, is ignored.
void BaseLayoutWindow::PlayPressAnimation(const UiEvent& event) {
  auto* element = event.GetSenderAs<Element2D>();
  if (element == nullptr) return;
  if (auto* animation = element->gameObject()->GetComponent<TimescaleIndependentAnimation>()) animation->PlayDefault();
}

// The check on sidePanelOpen keeps a late end event from parking a panel that was opened again in
// the meantime.
void BaseLayoutWindow::OnSidePanelAnimationEnd(const UiEvent&) {
  if (sidePanelOpen) return;
  if (sidePanelContent) sidePanelContent->transform()->SetLocalPosition(kParked);
  Shown(sidePanelHandle, true);
}

void BaseLayoutWindow::SnapshotPlacements() {
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return;
  for (const auto& [id, record] : *placements) {
    if (BaseView::Instance().FindBuildingById(id) == nullptr) continue;
    if (record->objectClass != MapObjectData::kClassBuilding) continue;
    // A clan building at level 0 is not recorded, so RestorePlacements does not put it back
    // itself, though it can still move it aside when it blocks a recorded one.
    if (record->level == 0 && record->kind == BuildingKind::Clan) continue;
    // The two maps differ when a snapshot is taken again in the same session: this one keeps the
    // entry it saw first, while RememberPlacement overwrites with the latest. The latter also
    // stores a copy of the record, so later moves on the grid don't change the cell to restore.
    firstSeenPlacements.try_emplace(id, record);
    RememberPlacement(*record);
  }
  if (engine::Ref<MeshCombineRegistry> meshes = MeshCombineRegistry::Instance()) {
    // Splitting and then combining again rebuilds the joined meshes from where the buildings stand
    // now.
    meshes->ShowAllSeparately();
    meshes->CombineAll();
  }
}

void BaseLayoutWindow::RememberPlacement(const MapObjectData& record) { snapshotPlacements.insert_or_assign(record.id, record); }

// Puts each recorded building back on its cell, clearing the footprint first. A building pushed
// aside returns when its own record comes up, or in the last loop of Close, so the order of the
// map does not matter.
void BaseLayoutWindow::RestorePlacements() {
  BaseLayout& grid = BaseLayout::Instance();
  BaseView& view = BaseView::Instance();
  for (const auto& [id, recorded] : snapshotPlacements) {
    if (recorded.cell.x > grid.width) continue;
    Building* building = view.FindBuildingById(id);
    if (building == nullptr) continue;
    const GridPoint size = building->GetFootprintSize();
    // Every building under the recorded footprint other than this one goes
    // into storage first, so the two never share a cell.
    for (int32_t dx = 0; dx < size.x; ++dx) {
      for (int32_t dy = 0; dy < size.y; ++dy) {
        const int32_t x = recorded.cell.x + dx;
        const int32_t y = recorded.cell.y + dy;
        if (!grid.IsOccupied(x, y)) continue;
        const int32_t other = grid.GetCell(x, y);
        // The building's own cells don't count as blocked, and values of 0 or less are not treated
        // as building ids.
        if (other == id || other <= 0) continue;
        Building* blocking = view.FindBuildingById(other);
        if (blocking == nullptr) continue;
        const GridPoint at = blocking->GetCell();
        if (at.x > grid.width) continue;
        const GridPoint blockingSize = blocking->GetFootprintSize();
        // Adding the width is what puts a building in storage: with a width of 50, one at x = 12
        // goes to 62. The building and the grid are updated together, because the footprint check
        // reads the grid while other code asks the building for its cell.
        blocking->SetCell(at.x + grid.width, at.y);
        grid.MoveBuilding(blocking, at.x + grid.width, at.y, blockingSize.x, blockingSize.y);
      }
    }
    building->SetCell(recorded.cell.x, recorded.cell.y);
    grid.MoveBuilding(building, recorded.cell.x, recorded.cell.y, size.x, size.y);
  }
}

void BaseLayoutWindow::CloseSelectionPanelWindow() {
  SelectionPanelWindow* panel = WindowManager::Instance().Get<SelectionPanelWindow>();
  if (panel != nullptr && panel->IsOpen()) panel->Cancel();
}

// Ends the session in a fixed order: cameras and flags first, then the snapshot is restored, then
// the records of the edit are dropped, and last the buildings still in storage come back. The
// meshes are joined only after the last building has moved.
void BaseLayoutWindow::Close(bool flag) {
  // Comes first so that a slot change during the steps below cannot refill the rows of a closing
  // window.
  StopListeningToSlotEntries();
  if (engine::Camera* world = SceneRefs::mainCamera.Get()) world->SetEnabled(true);
  CoverScreen(false);
  if (VeskerUI* kit = VeskerUI::Instance(); kit != nullptr && kit->secondCamera) {
    kit->secondCamera->SetFarClipPlane(savedFarClip);
  }
  ModeSlotModel& model = ModeSlotModel::Instance();
  // Slots from 6 up belong to the war page, so when the active layout is one of them the flag
  // behind the war marks is cleared.
  if (ClientSettings::Instance().GetActiveLayout() >= 6) model.warPageFlag = false;
  CloseSelectionPanelWindow();
  ClientSettings::Instance().layoutEditing = false;
  if (BaseGridLines* lines = SceneRefs::gridLines.Get()) lines->Hide();
  // A building still in hand is dropped before the restore, which then moves it to its recorded
  // cell if it has one.
  if (holdingStored) DropHeldBuilding();
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  RestorePlacements();
  if (MainHudWindow* hud = MainHudWindow::GetOpen(); hud != nullptr) {
    hud->ShowScreenAgain();
    hud->HideOptionalButtons();
    // The panels a tap opened before the edit close with it.
    hud->HideTapPanels();
  }
  // Cleared only now, because RestorePlacements above reads the snapshot.
  firstSeenPlacements.clear();
  snapshotPlacements.clear();
  storedIds.clear();
  storedKind8Ids.clear();
  // Every stored building goes back below, so the next edit starts with an
  // empty storage list and nothing to discard.
  if (buildingList) buildingList->Clear();
  hasChanges = false;
  if (MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>(); bar != nullptr && bar->IsOpen()) {
    bar->Close();
  }
  if (WorldLabelManager* labels = SceneRefs::worldLabels.Get()) labels->SetAllVisible(true);
  SetFiguresShown(true);
  if (SceneRefs::layoutMarker) SceneRefs::layoutMarker->SetActive(false);
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(false, false, false);
  if (SceneRefs::rectLayoutView) SceneRefs::rectLayoutView->SetShown(false);
  if (SceneRefs::gridLayoutView) SceneRefs::gridLayoutView->SetShown(false);
  Screen2DHandler::Close(flag);

  // Every building still in storage goes back to its column on the map.
  BaseLayout& grid = BaseLayout::Instance();
  for (const engine::Ref<Building>& building : BaseView::Instance().GetBuildings()) {
    if (!building) continue;
    const GridPoint cell = building->GetCell();
    if (cell.x > grid.width) {
      // Only onto free cells: the nearest free place when its column is taken.
      const GridPoint size = building->GetFootprintSize();
      // Undoes the shift into storage: with a width of 50, column 63 becomes 13 and the row stays
      // as it was.
      GridPoint to{cell.x - grid.width, cell.y};
      if (!grid.IsAreaFree(to.x, to.y, size.x, size.y)) to = grid.FindFreePositionNear(to.x, to.y, size.x, size.y);
      // Tested again because the search for a free place may have found none. In that case the
      // building keeps its storage column and is not laid over another one.
      if (grid.IsAreaFree(to.x, to.y, size.x, size.y)) {
        building->SetCell(to.x, to.y);
        grid.MoveBuilding(building.Get(), to.x, to.y, size.x, size.y);
      }
    }
    // The upgrade lanes show at once what the edit left them.
    if (auto* lane = dynamic_cast<UpgradeLaneBuilding*>(building.Get())) lane->RefreshNow();
    // A producer's display starts over from what it has made; one whose work
    // went on through a move finishes the move back into its work.
    const bool movedWhileWorking = building->GetState() == Building::kStateMovingWhileWorking;
    if (auto* producer = dynamic_cast<ResourceBuilding*>(building.Get()); producer != nullptr && !movedWhileWorking) {
      producer->RestartProductionDisplay();
    }
    if (movedWhileWorking) building->ResumeWorkAfterMove();
  }
  if (editCamera) {
    // The camera object lives on for the delay, but the reference is cleared at once. An editor
    // reopened within that time therefore makes a new camera and does not pick up one about to be
    // destroyed.
    engine::Object::Destroy(editCamera->gameObject(), kBeginEditDelay);
    editCamera.Reset();
  }
  // The context goes back to the home page before the scenery is applied, so a session that ended
  // on the war page does not leave that page's context behind.
  editContext = LayoutPage::Home;
  ApplySelectedScenery();
  if (engine::Ref<MeshCombineRegistry> meshes = MeshCombineRegistry::Instance()) {
    meshes->ShowAllSeparately();
    meshes->CombineAll();
  }
}

// Called with false in BeginEdit and with true in Close. The two calls belong together: without
// the second, spawning and motion would stay off after the editor is gone.
void BaseLayoutWindow::SetFiguresShown(bool shown) {
  SpawnManager::Instance().SetEnabled(shown);
  MotionManager::Instance().SetEnabled(shown);
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // Set while the program's static objects are initialised, but the window is looked up only when
  // the step is called. With no open editor GetOpen gives null, and the cast keeps it null, so the
  // caller has to test the result.
  LayoutEditorLink::openStep = [] { return static_cast<LayoutEditorLink*>(BaseLayoutWindow::GetOpen()); };
  return true;
}();

}  // namespace

}  // namespace game
