#pragma once
// The player's item window on the home base, made once and kept. While it
// is open the inventory's open flag is set and the base's other windows
// (the action bar's default action, the menus) stay passive.
// It lists the owned items by category (1 and 2 with sub-filters, in the
// filtered list; 3 and 4 in the category list), ten cells at once and five
// more every 0.2 s, and reports an entry seen the first time it is selected.
// A droppable item is held on its icon (or swiped left out of its cell) and
// dragged onto a building; other items are used from the selected cell.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/core/EnumCode.h"
#include "game/models/KeyedListRegistry.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class ChoiceDialogPopup;
class GameItem;
class QuantityPickerPopup;
class Element2D;
class Label2D;
class ListView2D;
class ProgressBar2D;
class TabView2D;
class UiEvent;
struct OwnedItemEntry;

class ObjectPlacementWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ObjectPlacement";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Its row and prefab, and the redraw the scene switcher runs while an item
  // is placed.
  static void RegisterWindow();
  // The window registered and open; null otherwise.
  static ObjectPlacementWindow* GetOpen();

  // Takes the interface zoom's size to zoom from.
  void Awake() override;
  void Show() override;
  using Screen2DHandler::Open;
  // The base opening, then Refresh.
  void Open(bool flag) override;
  // Every opening: category 1 with both sub-filters on all entries, no
  // selection, the HUD's new-items marker off, the inventory's open flag
  // on, and the panel's opening clip.
  void Refresh();
  void Update() override;
  using Screen2DHandler::Close;
  // The base close; the open flag of the inventory goes off with it, so
  // that no close path leaves the base's touches held back, and the drag
  // area is the whole screen again. The interface zoom ends (the session's
  // zoom-out outlasts the panel's clip) and the kit takes touches again.
  void Close(bool flag) override;

  // The wallet panel's six amounts (each label skipped when absent; a
  // count on its way shows where it stands); the counter points are
  // clamped first. The HUD's redraws call it too.
  void RefreshWalletLabels();
  // The panel's amounts, in this order, each with its gain effect.
  enum WalletAmount : size_t { kResource1, kResource2, kResource3, kCappedPoints, kCounterPoints, kPremium, kAmounts };
  std::array<engine::Ref<Label2D>, kAmounts> walletLabels;
  std::array<engine::Ref<Element2D>, kAmounts> gainEffects;

  engine::Ref<Button2D> closeButton;
  // Plays the panel's opening and closing clips (the second names on device
  // generation 39); the opening clip's end runs OnPanelShown, the closing
  // clip's end OnCloseAnimationEvent.
  static constexpr std::string_view kOpenClip = "item_panel_open";
  static constexpr std::string_view kOpenClipTall = "item_panel_open_tall";
  static constexpr std::string_view kCloseClip = "item_panel_close";
  static constexpr std::string_view kCloseClipTall = "item_panel_close_tall";
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr int32_t kTallScreenGeneration = 39;
  engine::Ref<Element2D> panelAnimationElement;
  // The panel's left edge: a dragged item over the screen left of it is
  // over the base.
  engine::Ref<Element2D> panelEdge;
  // The panel has slid in: the base's part of the screen becomes the drag
  // area, up to the panel's left edge as the interface camera shows it.
  void OnPanelShown(const UiEvent& event);
  // The panel has slid out: the HUD closes the window (the window closes
  // itself without a HUD).
  void OnCloseAnimationEvent(const UiEvent& event);
  // While the window is open the interface camera draws only what lies
  // under it, so that the zoom hands that part of the screen to the base;
  // the window and what opens over it draw through this camera of its own.
  engine::Ref<engine::Camera> panelCamera;
  // Visible while the current list is empty.
  engine::Ref<Label2D> emptyNotice;
  int32_t refreshes = 0;

  // ---- lists ----
  static constexpr std::string_view kCategoryKey = "category";
  // Categories listed with sub-filters, in the filtered list.
  static bool IsFilteredCategory(ItemGroupingKind category);
  static constexpr int32_t kFirstCells = 10;
  static constexpr int32_t kMoreCells = 5;
  static constexpr float kLoadInterval = 0.2f;
  // A cell's parts, in this order.
  enum CellPart : size_t {
    kNamePart,
    kDescriptionPart,
    kIconPart,
    kNormalPart,
    kSelectedPart,
    kCountPart,
    kNewPart,
    kDragHintPart,
    kBulkPart,  // shown for a bulk-usable item; its child button opens the quantity picker
  };
  static constexpr std::string_view kBulkButtonChild = "BulkUse";

  // The object the action bar focused the window on, and the window shown.
  void FocusObject(engine::GameObject* object);
  // The base camera eases to the object as seen 200 px left of the screen's
  // centre (the ground rays decide the offset; none without both hits).
  static void CenterCameraOn(const engine::GameObject& object);
  static constexpr float kCenterShift = 200.0f;
  void RefocusObject() { FocusObject(focusedObject.Get()); }
  void FillFilteredList();
  void FillCategoryList();
  void LoadMoreCells();
  void BindCell(Element2D* cell, const OwnedItemEntry& entry);
  void RefreshEntry(const std::shared_ptr<OwnedItemEntry>& entry);
  void SelectCell(int32_t index);
  void OnCategoryTabClicked(const UiEvent& event);
  // The selection listeners of the two lists; the filtered list's waits
  // while a sub-filter panel is open over it.
  void OnFilteredListSelected(const UiEvent& event);
  void OnCategoryListSelected(const UiEvent& event);
  // Opens the sub-filter panel of category 1 or 2 on its first tab.
  void OnFilterButtonClicked(const UiEvent& event);
  void OnFilter1Clicked(const UiEvent& event);
  void OnFilter2Clicked(const UiEvent& event);
  // The caption's text id of a sub-filter value (10 to 17, 20 to 29); 0
  // for another value, which leaves the caption as it is.
  static int32_t FilterCaptionText(int32_t filter);
  // The list shown: the filtered one for categories 1 and 2.
  ListView2D* CurrentList() const;

  std::array<engine::Ref<Button2D>, 4> categoryTabs;  // categories 1 to 4
  static constexpr std::string_view kFilterKey = "filter";
  // The caption naming every entry of a category.
  static constexpr int32_t kAllFilterText = 807;
  engine::Ref<Button2D> filterButton;
  engine::Ref<Label2D> filterCaption;
  // The sub-filter panels: tab j of the first carries 10 + j, tab k of the
  // second 20 + k.
  engine::Ref<TabView2D> filterTabs1;
  engine::Ref<TabView2D> filterTabs2;
  engine::Ref<ListView2D> categoryList;
  engine::Ref<ListView2D> filteredList;
  engine::Ref<Element2D> filterBar;
  std::vector<std::shared_ptr<OwnedItemEntry>> entries;
  ItemGroupingKind category = ItemGroupingKind::FilteredFirst;
  int32_t filter1 = 10;
  int32_t filter2 = 20;
  int32_t selectedIndex = -1;
  bool moreToLoad = false;
  float loadTimer = 0.0f;
  engine::Ref<engine::GameObject> focusedObject;

  // ---- drag and use ----
  static constexpr float kHoldSeconds = 0.33f;
  static constexpr float kPulseStep = 0.0825f;
  static constexpr float kRestoreRate = 3.5f;
  static constexpr float kApplyCooldown = 3.0f;
  static constexpr float kBusySeconds = 0.8f;
  // Text ids.
  static constexpr int32_t kTitleText = 3;
  static constexpr int32_t kNoTargetText = 4792;
  static constexpr int32_t kApplyTitle = 4623;
  static constexpr int32_t kApplyText = 4620;
  static constexpr int32_t kUseText = 4621;
  static constexpr int32_t kDragInfoTitle = 4624;
  static constexpr int32_t kDragInfoText = 4622;
  static constexpr int32_t kCoversText = 4795;
  static constexpr int32_t kLongerText = 4794;
  static constexpr int32_t kRefusedText = 4791;
  static constexpr int32_t kCooldownText = 2455;
  static constexpr int32_t kPlacementRefusedText = 4814;

  void OnIconPressed(const UiEvent& event);
  void OnCellTouched(const UiEvent& event);
  // Arms the hold timer at `start`; false for an item that is no droppable
  // keyed item.
  bool ArmDrag(const GameItem* item, float start);
  void StepDrag();
  float GetHoldPulseScale() const;
  void SetIconScale(Label2D* icon, const engine::Vector3& scale);
  void StepIconRestore(Label2D* icon);
  void RestoreIcons();
  void OnDropConfirmed(const UiEvent& event);
  void OnDropCancelled(const UiEvent& event);
  void OnUseClicked(const UiEvent& event);
  void OnUseConfirmed(const UiEvent& event);
  void OnUseCancelled(const UiEvent& event);
  // The item window's session ends: markers and the pending state cleared,
  // the inventory's open flag off, the board value asked for again (120014)
  // and the panel's closing clip played, whose end closes the window (at
  // once without the panel). The close button runs it.
  void EndSession();
  void OnBulkUseClicked(const UiEvent& event);
  void OnBulkUseConfirmed(const UiEvent& event);
  // Clears busy after kBusySeconds of scaled time.
  engine::IEnumerator BusyReleaseRoutine();

  float holdTimer = -1.0f;
  engine::Vector3 iconScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 iconPosition{0.0f, 0.0f, 0.0f};
  engine::Vector2 iconSize{72.0f, 72.0f};
  bool popupPending = false;
  // The apply confirmation on screen while a drop awaits its answer.
  engine::Ref<ChoiceDialogPopup> pendingPopup;
  bool busy = false;
  engine::Ref<QuantityPickerPopup> quantityPopup;
  float applyCooldown = kApplyCooldown;
  // Before any drop: so that a drop in the first seconds of the run is not
  // refused by the cooldown.
  float lastApplyTime = -kApplyCooldown;

  // ---- wallet panel ----
  // The six amounts as the panel last settled them: taken at every opening
  // and, for one amount, again once its gain effect has played out. So a
  // changed amount plays its effect and sound once while its label counts
  // toward it, and the label always ends on the amount.
  void CaptureWalletSnapshot();
  // Per frame while open: each amount that left its snapshot starts its
  // effect and sound, its label counts toward it (smoothed over
  // kSmoothTime) until the effect has played out; then the bars and the
  // marked building's element.
  void StepWalletPanel();
  static constexpr float kSmoothTime = 0.3f;
  static constexpr std::array<int32_t, kAmounts> kGainSounds = {86, 87, 117, 89, 89, 89};
  // The building type whose presence on the base shows markedBuildingElement.
  static constexpr int32_t kMarkedBuildingType = 61;
  std::array<int32_t, kAmounts> walletSnapshot{};
  // The counts on their way, and their smoothing velocities: one per
  // amount, since amounts changed together would otherwise stop each
  // other's counts (the first to arrive resets a shared velocity).
  std::array<float, kAmounts> shownAmounts{};
  std::array<float, kAmounts> smoothVelocities{};
  // The amount's gain effect plays and its label counts.
  std::array<bool, kAmounts> gainRunning{};
  // Resources 1 to 3 against their storage capacities.
  std::array<engine::Ref<ProgressBar2D>, 3> resourceBars;
  engine::Ref<Element2D> markedBuildingElement;

 private:
  // The six amounts of the wallet panel now; the counter points clamped first.
  static std::array<int32_t, kAmounts> CurrentWalletAmounts();
  void OnClose(const UiEvent&) { EndSession(); }
  void AppendCells(ListView2D& list, size_t from, size_t count);
  void HideFilterPanels();
  // The panel's clip of the two names chosen by device generation; false
  // without the panel or its animation.
  bool PlayPanelClip(std::string_view clip, std::string_view tallClip);
  // The interface split at the window's draw group (see panelCamera), and
  // joined again.
  void SplitInterfaceCamera();
  void JoinInterfaceCamera();
  // The name of the clip the panel plays, or empty.
  std::string PanelClip() const;
  // The sub-filter chosen on a tab: caption, panels closed, list refilled.
  void ApplyFilter(const UiEvent& event, int32_t& filter);
};

}  // namespace game
