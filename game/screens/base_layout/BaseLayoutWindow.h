#pragma once
// The base layout editor. While it is open the base's buildings can be
// taken off the map into the storage strip beside it (column + map width),
// put back on other cells and saved into one of eight layout slots (1 to 5
// the home page, 6 to 8 the war page). Two views share the screen: the
// slot view (slot tabs, slot actions, the scenery row) and the editing view
// (the edited slot's title, the storage list, the save buttons).
//
// Opening zooms the edit camera in; editing begins 0.3 s after it reaches
// size 1. Closing zooms it out and closes 0.2 s after the normal size, and
// puts back the arrangement of the last snapshot (taken when editing began
// and after every save, copy or activation).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/models/LayoutEditorLink.h"
#include "game/battle/control/MapObject.h"
#include "game/core/EnumCode.h"
#include "game/models/LayoutPage.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Building;
class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class PlacedBuilding;
class Toggle2D;
class UiEvent;

class BaseLayoutWindow : public Screen2DHandler, public LayoutEditorLink {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BaseLayout";
  static constexpr int32_t kSlotCount = 8;
  static constexpr int32_t kSceneryCount = 5;
  // The far clip plane of the kit's second camera in the slot view and in
  // the editing view.
  static constexpr float kSlotViewFarClip = 31.0f;
  static constexpr float kEditViewFarClip = 35.0f;
  static constexpr float kBeginEditDelay = 0.3f;
  static constexpr float kCloseDelay = 0.2f;
  // A finger that pressed a storage row takes its building out above this
  // share of the screen height (counted from the bottom).
  static constexpr float kTakeOutHeight = 0.17f;

  // Text ids.
  static constexpr int32_t kSlotTitleText = 2016;
  static constexpr int32_t kWarLayoutText = 4605;
  static constexpr int32_t kLevelText = 1302;
  static constexpr int32_t kNoticeTitleText = 3221;
  static constexpr int32_t kLockedText = 3658;
  static constexpr int32_t kIncompleteText = 3646;
  static constexpr int32_t kEmptySlotText = 3647;
  static constexpr int32_t kNothingToSaveText = 3655;
  static constexpr int32_t kUnlockOrderText = 2018;
  static constexpr int32_t kUnlockTitleText = 1998;
  static constexpr int32_t kUnlockText = 1999;
  static constexpr int32_t kActivateTitleText = 2000;
  static constexpr int32_t kActivateText = 2001;
  static constexpr int32_t kWarTitleText = 4565;
  static constexpr int32_t kWarUnavailableText = 3656;
  static constexpr int32_t kWarBattleText = 4710;
  static constexpr int32_t kCloseTitleText = 1994;
  static constexpr int32_t kCloseText = 2017;
  static constexpr int32_t kStoreWallsTitleText = 1990;
  static constexpr int32_t kStoreWallsText = 2107;
  static constexpr int32_t kCannotPlaceTitleText = 2038;
  static constexpr int32_t kCannotPlaceText = 2039;
  static constexpr int32_t kCopyPanelText = 4780;
  static constexpr int32_t kCopyTitleText = 4781;
  static constexpr int32_t kCopyAskText = 4782;
  static constexpr int32_t kCopyDoneText = 4786;
  static constexpr int32_t kSceneryCaptionText = 4941;  // + row index
  static constexpr int32_t kSceneryBuyTitleText = 4938;
  static constexpr int32_t kSceneryBuyText = 4939;
  static constexpr int32_t kPremiumTitleText = 574;
  static constexpr int32_t kPremiumText = 94;
  static constexpr int32_t kPremiumStoreTab = 6;

  // The count label reads this prefix followed by the number of buildings.
  static constexpr std::string_view kCountPrefix = "x";

  // One row of the storage list, the cell's parts in this order.
  enum StoragePart : size_t { kNamePart, kIconPart, kCountPart, kLevelPart, kIdsPart };
  // One scenery row's parts.
  enum SceneryPart : size_t {
    kSceneryButtonPart,
    kSceneryOverlayPart,
    kSceneryCaptionPart,
    kSceneryIconPart,
    kSceneryBadgePart,
    kSceneryBadgeMarkPart,
    kSceneryPriceGroupPart,
    kSceneryPricePart,
    kSceneryFullPricePart,
    kSceneryStrikePart,
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The window registered and open; null otherwise.
  static BaseLayoutWindow* GetOpen();

  // ---- window ----
  void Awake() override;
  void Show() override;
  using Screen2DHandler::Open;
  // The base opening, then Refresh.
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;
  void OnDestroy() override;

  // ---- slot view and editing view ----
  void BeginEdit();
  void ShowEditControls();
  void ShowSlotControls();
  void ShowPage(bool home);
  void OnHomePageClicked(const UiEvent& event);
  void OnWarPageClicked(const UiEvent& event);
  void SelectSlotTab(int32_t slot);
  void SelectEditedSlotTab() { SelectSlotTab(editedSlot); }
  void RefreshSlotTabIcons();
  void RefreshSlotMarks();
  void OnEditSlotClicked(const UiEvent& event);
  // The edited slot's layout into the model's working copy and onto the
  // base, then the editing view.
  void ApplySlotLayout() override;
  void OnUseSlotClicked(const UiEvent& event);
  void DisableBuildingList(const UiEvent& event);
  // A storage row and every touchable part of it on or off.
  static void SetRowEnabled(Element2D& row, bool enabled);
  void EnableBuildingList(const UiEvent& event);
  void OnStoreAllClicked(const UiEvent& event);
  void StoreAllBuildings();
  void OnStoreKind8Clicked(const UiEvent& event);
  void StoreKind8Buildings();
  void StoreAllOfKind8();
  void OpenSidePanel();
  void CloseSidePanel(const UiEvent& event);
  void OnSidePanelAnimationEnd(const UiEvent& event);
  void SnapshotPlacements();
  void RememberPlacement(const MapObjectData& record);
  // Puts back every snapshot placement on the map. The whole footprint is
  // tested: a building in the way goes into storage first.
  void RestorePlacements();
  static void CloseSelectionPanelWindow();
  void CloseSelectionPanel() override { CloseSelectionPanelWindow(); }
  // The press clip of the element that was tapped, on real time.
  void PlayPressAnimation(const UiEvent& event);

  // ---- slot pictures ----
  // Picture files: <folder><kPictureFilePrefix><slot><kPictureFileExtension>.
  static constexpr std::string_view kPictureFolderSuffix = "layout_pictures/";
  static constexpr std::string_view kPictureFilePrefix = "slot_";
  static constexpr std::string_view kPictureFileExtension = ".png";
  static constexpr std::string_view kPictureCaptionPrefix = "Layout ";
  static constexpr std::string_view kPictureRowPath = "UI/Windows/BaseLayoutPictureRow";
  // One picture row's parts: its caption, its picture and three marks the
  // pictures list leaves hidden.
  enum PicturePart : size_t { kPictureCaptionPart, kPictureImagePart, kPictureMarkPartA, kPictureMarkPartB, kPictureMarkPartC };
  static engine::GameObject* BuildPictureRow(engine::Transform* parent);
  void ShowSlotPictures(const UiEvent& event);
  void HideSlotPictures(const UiEvent& event);
  // A picture row for each home slot that is locked or holds a layout.
  void LoadSlotPictures();
  // Where the client keeps the slot pictures on this platform, ending in
  // the pictures' folder name.
  static std::string GetPictureFolder();
  // Reads one picture file into a small texture and appends its row; a
  // missing or unreadable file still gets a row.
  engine::IEnumerator SlotPictureRoutine(std::string folder, std::string fileName, int32_t slot);

  // ---- camera, storage list and moves ----
  void StepEditCameraZoom();
  engine::IEnumerator BeginEditAfter(float delay);
  engine::IEnumerator CloseAfter(float delay);
  void StartClosing();
  void TakeOutStoredBuilding();
  // The finger was lifted while a building taken out of storage is held.
  void DropHeldBuilding() override;
  // Puts one building into storage and into the storage list. A clan
  // building not yet begun and an object that is not a building stay.
  void StoreBuilding(PlacedBuilding& building) override;
  void AddStorageRow(const MapObjectData& record);
  // Parks a building beside the map (column + map width) and lowers its
  // object out of sight.
  static void MoveToStorageStrip(const PlacedBuilding& building);
  void OnStoredBuildingTakenOut();
  // After a drop on the map: while buildings wait in storage only the
  // incomplete save is offered, otherwise the complete one.
  void RefreshSaveButtons() override;
  void OnStorageRowPressed(const UiEvent& event);
  void OnStorageRowReleased(const UiEvent& event);
  bool HasStoredKind8() const override { return !storedKind8Ids.empty(); }
  void ContinueKind8Chain(GridPoint cell) override;
  void EndChainStep() override;
  void ConfirmMove();
  void CancelMove();
  void OnCloseClicked(const UiEvent& event);
  void CloseEditor(const UiEvent& event);
  void DiscardSlotChangesAndClose(const UiEvent& event);
  void CloseNow(const UiEvent& event);
  // Type id ascending; equal type ids by level descending.
  static bool PlacementOrder(const MapObjectData& a, const MapObjectData& b);

  // ---- slot actions ----
  void OnSlotTabClicked(int32_t slot);
  void OnUnlockSlotConfirmed(int32_t slot);
  void OnUnlockSlotCancelled();
  Toggle2D* GetSlotButton(int32_t slot) const;
  void SetSlotIcon(int32_t slot, int32_t value);
  void RefreshSlotLocks();
  void OnCopyClicked(const UiEvent& event);
  void ShowCopyPanel() override;
  void HideCopyPanel(const UiEvent& event);
  void OnCopyTargetClicked(int32_t slot);
  void ConfirmCopy();
  void DeselectCopyTabs();
  // The server accepted the copy of the edited slot into copyTargetSlot.
  void OnCopyDone();
  void OnSaveIncompleteClicked(const UiEvent& event);
  void OnSaveClicked(const UiEvent& event);
  void OnActivateConfirmed();
  void ActivateEditedSlot() override;
  // The edited slot's layout is usable: it places every building and
  // overlaps no fixed object.
  bool IsSlotUsable(int32_t slot);
  // The current home layout: the slot activated last when it is a home
  // slot, else the home slot in use.
  static int32_t CurrentHomeLayout();
  // The premium price of a lockable slot from the game constants; 0 for another.
  static int32_t UnlockPrice(int32_t slot);

  // ---- scenery row ----
  void HideSceneryRows();
  // The list reply's redraw of the five rows.
  void FillSceneryRows();
  void WireSceneryButtons();
  void SelectSceneryButton(int32_t n);
  // The selection reply: preset A on the home page, else B.
  void ApplySelectedScenery();
  void ApplyPendingScenery();
  void OnSceneryButtonClicked(const UiEvent& event);
  void SelectScenery(int32_t n);
  void BuyPendingScenery(const UiEvent& event);
  void OpenPremiumStore(const UiEvent& event);
  // The price asked for a scenery at the sale percentage, remainder dropped.
  static int32_t SalePrice(int32_t price, int32_t percent);

  // ---- elements ----
  // Every element of the window: hidden in place of the window's screen, so
  // that the window keeps its per-frame step while its screen is out of sight.
  engine::Ref<Element2D> content;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> saveButton;
  engine::Ref<Button2D> saveIncompleteButton;
  engine::Ref<Button2D> listEnableButton;
  engine::Ref<Button2D> listDisableButton;
  engine::Ref<ListView2D> buildingList;
  engine::Ref<Element2D> completeHintA;
  engine::Ref<Element2D> completeHintB;
  engine::Ref<Element2D> completeHintC;
  engine::Ref<Label2D> completeHintLabel;
  engine::Ref<Element2D> editHint;
  engine::Ref<Element2D> slotPanel;
  std::array<engine::Ref<Toggle2D>, kSlotCount> slotTabs;
  std::array<engine::Ref<Label2D>, kSlotCount> slotTabIcons;
  std::array<engine::Ref<Element2D>, kSlotCount> activeLayoutMarks;
  std::array<engine::Ref<Element2D>, kSlotCount> slotWarningMarks;
  engine::Ref<Toggle2D> homePageToggle;
  engine::Ref<Toggle2D> warPageToggle;
  // The action buttons: edit the slot, use it, store all, store walls,
  // copy, close the copy panel, close without zoom-out, close the side panel.
  engine::Ref<Button2D> editSlotButton;
  engine::Ref<Button2D> useSlotButton;
  engine::Ref<Button2D> storeAllButton;
  engine::Ref<Button2D> storeWallsButton;
  engine::Ref<Button2D> copyButton;
  engine::Ref<Button2D> copyCloseButton;
  engine::Ref<Button2D> closeNowButton;
  engine::Ref<Button2D> sidePanelCloseButton;
  // The edited slot's badge over its icon: a tap only answers with its
  // press clip.
  engine::Ref<Button2D> slotBadgeButton;
  engine::Ref<Element2D> sidePanelHandle;
  engine::Ref<Element2D> sidePanelContent;
  engine::Ref<Element2D> editPanel;
  engine::Ref<Label2D> slotTitleLabel;
  engine::Ref<Label2D> slotIcon;
  engine::Ref<Label2D> homeLayoutLabel;
  engine::Ref<Label2D> warLayoutLabel;
  engine::Ref<Element2D> picturesPanel;
  engine::Ref<ListView2D> picturesList;
  engine::Ref<Button2D> picturesButton;
  engine::Ref<Button2D> picturesCloseButton;
  engine::Ref<Element2D> slotControls;
  engine::Ref<Element2D> copyPanel;
  engine::Ref<Label2D> copyPanelLabel;
  std::array<engine::Ref<Toggle2D>, kSlotCount> copySlotTabs;
  std::array<engine::Ref<Label2D>, kSlotCount> copyTabIcons;
  engine::Ref<Element2D> warPageMarkA;
  engine::Ref<Element2D> warPageMarkB;
  std::array<engine::Ref<Element2D>, kSceneryCount> sceneryRows;
  std::array<engine::Ref<Toggle2D>, kSceneryCount> sceneryButtons;

  // ---- state ----
  bool holdingStored = false;
  bool IsHoldingStored() const override { return holdingStored; }
  std::map<int32_t, std::shared_ptr<MapObjectData>> firstSeenPlacements;
  std::map<int32_t, MapObjectData> snapshotPlacements;
  std::vector<int32_t> storedIds;       // the buildings in storage, in order of storing
  std::vector<int32_t> storedKind8Ids;  // those of kind 8
  engine::Ref<Building> selectedBuilding;
  // While set, list rows ignore taps and a tapped building goes into storage.
  bool listDisabled = false;
  bool IsListDisabled() const override { return listDisabled; }
  bool dragPending = false;
  bool hasChanges = false;
  bool closing = false;
  bool placingFromList = false;
  bool IsPlacingFromList() const override { return placingFromList; }
  int32_t listIndex = 0;
  int32_t touchedBuildingId = 0;
  bool sidePanelOpen = true;
  engine::Vector3 sidePanelHomePosition;
  int32_t editedSlot = 1;
  int32_t previousSlot = 1;
  int32_t copyTargetSlot = 0;
  float cameraSizeNormal = 0.0f;
  float cameraSizeCurrent = 0.0f;
  engine::Vector3 cameraHomePosition;
  engine::Ref<engine::Camera> editCamera;
  float savedFarClip = 0.0f;
  engine::Vector3 editPanelScale;
  bool copyMode = false;
  bool sceneryButtonsWired = false;
  int32_t pendingScenery = 0;
  // The page being edited: the home or the war page.
  LayoutPage editContext = LayoutPage::Home;
  int32_t pendingSceneryPrice = 0;
  bool applySceneryOnRefresh = false;
  GridPoint lastTouchCell;

 private:
  // The slot list's and presets' replies redraw the open editor's scenery.
  void ListenToSlotEntries();
  void StopListeningToSlotEntries();
  int64_t slotEntryListener_ = 0;

  static void SetFiguresShown(bool shown);
  // The incomplete save shown instead of the complete one; not for the
  // slot activated last.
  void ShowIncompleteSave();
  // A storage row's part, or null.
  template <class T>
  static T* RowPart(Element2D* row, size_t part);
  engine::Ref<BaseLayoutWindow> self() { return engine::Ref<BaseLayoutWindow>(this); }
};

}  // namespace game
