// The item window's lists: filling them by category in batches, binding and
// selecting cells, and the focus the action bar gives the window.

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiAccount.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/ScreenResolution.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/screens/items/ObjectPlacementWindow.h"

#include "game/base/presentation/CameraZoom.h"
#include "game/models/ObjectRegistry.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// The count label reads this prefix and the count, from two items up.
constexpr std::string_view kCountPrefix = "x";
// The kind 340008 reports for a keyed item.
constexpr int32_t kKeyedItemKind = 2;

// Looks a cell's part up by index. A cell that is no list item, an index past its parts and an
// empty slot all give null, so callers test a single pointer.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// Accepts null, so the result of Part can be passed straight in, and a cell without that part is
// skipped.
void Shown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

// The numeric id of an entry key: its second underscore-separated part.
int32_t IdOfKey(const std::string& key) {
  // For "item_42" the first underscore is at 4 and there is no second, so the part is "42" and the
  // id 42; "item_42_7" gives 42 as well. A key without an underscore gives 0.
  const size_t first = key.find('_');
  if (first == std::string::npos) return 0;
  const size_t second = key.find('_', first + 1);
  const std::string_view part = std::string_view(key).substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                                      : second - first - 1);
  int32_t id = 0;
  // The conversion stops at the first character that is no digit and leaves the id at 0 when there
  // is no leading number or it overflows.
  std::from_chars(part.data(), part.data() + part.size(), id);
  return id;
}

}  // namespace

bool ObjectPlacementWindow::IsFilteredCategory(ItemGroupingKind category) {
  return category == ItemGroupingKind::FilteredFirst || category == ItemGroupingKind::FilteredSecond;
}

// The entries belong to the list returned here, cell by cell, so the category has to be set before
// anything is filled, bound or selected.
ListView2D* ObjectPlacementWindow::CurrentList() const {
  return IsFilteredCategory(category) ? filteredList.Get() : categoryList.Get();
}

// The drag steps and the wallet panel run only while the window is open; the zoom and the batch
// loading run on each call. The open state is read again at the end, after the other steps have
// run.
void ObjectPlacementWindow::Update() {
  if (IsOpen()) {
    StepDrag();
    RestoreIcons();
    ObjectRegistry::Instance().StepHighlights();
  }
  // The interface zoom runs in the window's frames.
  CameraZoom::Instance().Step();
  LoadMoreCells();
  if (IsOpen()) StepWalletPanel();
}

// A null object clears the focus and still shows the window, leaving camera and selection alone.
void ObjectPlacementWindow::FocusObject(engine::GameObject* object) {
  focusedObject = engine::Ref<engine::GameObject>(object);
  if (object != nullptr) {
    CenterCameraOn(*object);
    if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(object);
  }
  Show();
}

namespace {
// Where a ray through the main camera at the screen point meets the layer
// the drag controller casts against; false without a hit.
bool GroundUnder(float x, float y, engine::Vector3& point) {
  // The point is left untouched when there is no camera or no hit, so it may be read only after a
  // true result.
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  engine::RaycastHit hit;
  if (camera == nullptr || !engine::Physics::Raycast(camera->ScreenPointToRay({x, y, 0.0f}), hit,
                                                     engine::Physics::kInfinity, SceneRefs::groundLayerMask)) {
    return false;
  }
  point = hit.point;
  return true;
}
}  // namespace

void ObjectPlacementWindow::CenterCameraOn(const engine::GameObject& object) {
  // The ground under the screen's centre and 200 px left of it: the object
  // comes to rest beside the panel on the right.
  const float w = static_cast<float>(ScreenResolution::GetWidth());
  const float h = static_cast<float>(ScreenResolution::GetHeight());
  engine::Vector3 hitA, hitB;
  // Stays zero when either ray misses, and the camera then centres the object without the shift.
  engine::Vector3 offset{0.0f, 0.0f, 0.0f};
  if (GroundUnder(w / 2.0f, h / 2.0f, hitA) && GroundUnder(w / 2.0f - kCenterShift, h / 2.0f, hitB)) {
    // Height is left out of the offset, so the destination keeps the object's own y. With hits at
    // (0, 0, 0) and (-3, 0, 1), an object at (12, 0, 16) sends the camera to (15, 0, 15).
    offset = {hitB.x - hitA.x, 0.0f, hitB.z - hitA.z};
  }
  BattleInputController* input = SceneRefs::inputController.Get();
  CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
  if (mover == nullptr) return;
  const engine::Vector3 at = object.transform()->position();
  mover->MoveTo(true, {at.x - offset.x, at.y - offset.y, at.z - offset.z});
}

// The start index must equal the list's present cell count. Cell n then shows entry n, which
// SelectCell and RefreshEntry rely on when they use one index for both.
void ObjectPlacementWindow::AppendCells(ListView2D& list, size_t from, size_t count) {
  // Read before the cells are added, because it is the index of the first new one.
  const int32_t before = list.GetItemCount();
  list.AddItems(static_cast<int32_t>(count));
  for (size_t i = 0; i < count && from + i < entries.size(); ++i) {
    Element2D* cell = list.GetItem(before + static_cast<int32_t>(i));
    if (cell != nullptr && entries[from + i]) BindCell(cell, *entries[from + i]);
  }
  if (Label2D* notice = emptyNotice.Get()) notice->SetVisible(entries.empty());
}

// Rebuilds the entries and binds only the first batch; LoadMoreCells adds the rest over later
// frames. Callers reset the selected index first, since it would otherwise point into the cleared
// list.
void ObjectPlacementWindow::FillFilteredList() {
  entries.clear();
  if (filteredList) filteredList->Clear();
  const KeyedListRegistry& registry = KeyedListRegistry::Instance();
  entries = category == ItemGroupingKind::FilteredSecond ? registry.ListCategory2(filter2) : registry.ListCategory1(filter1);
  // Exactly one full batch leaves nothing to load; one entry more sets the flag.
  moreToLoad = entries.size() > static_cast<size_t>(kFirstCells);
  loadTimer = 0.0f;
  if (filteredList) AppendCells(*filteredList, 0, std::min(entries.size(), static_cast<size_t>(kFirstCells)));
  // AppendCells sets the notice too, but it is not called when the list is missing.
  if (Label2D* notice = emptyNotice.Get()) notice->SetVisible(entries.empty());
}

// The counterpart of FillFilteredList for categories without sub-filters: same batching, but the
// entries depend on the category alone.
void ObjectPlacementWindow::FillCategoryList() {
  entries.clear();
  if (categoryList) categoryList->Clear();
  entries = KeyedListRegistry::Instance().ListByCategory(category);
  moreToLoad = entries.size() > static_cast<size_t>(kFirstCells);
  loadTimer = 0.0f;
  if (categoryList) AppendCells(*categoryList, 0, std::min(entries.size(), static_cast<size_t>(kFirstCells)));
  if (Label2D* notice = emptyNotice.Get()) notice->SetVisible(entries.empty());
}

// Adds at most one batch per call. The timer restarts from zero, so the excess of a long frame is
// dropped and does not bring a second batch.
void ObjectPlacementWindow::LoadMoreCells() {
  if (!moreToLoad) return;
  loadTimer += engine::Time::deltaTime();
  if (loadTimer < kLoadInterval) return;
  loadTimer = 0.0f;
  ListView2D* list = CurrentList();
  // The flag stays set here, so loading is tried again after the next interval.
  if (list == nullptr) return;
  // Taken from the list itself, so a cell that RefreshEntry removed between two batches does not
  // make an entry be skipped.
  const size_t shown = static_cast<size_t>(std::max(0, list->GetItemCount()));
  // With 17 entries, 10 shown and batches of 5, 17 >= 15 adds five; at 15 shown, 17 >= 20 fails,
  // so the last two are added and loading ends. With 15 entries the closing step adds none.
  if (entries.size() >= shown + static_cast<size_t>(kMoreCells)) {
    AppendCells(*list, shown, static_cast<size_t>(kMoreCells));
  } else {
    // The comparison keeps the unsigned subtraction from wrapping when fewer entries remain than
    // cells are shown.
    AppendCells(*list, shown, entries.size() > shown ? entries.size() - shown : 0);
    moreToLoad = false;
  }
}

// Serves both new cells and the rebinding in RefreshEntry, so it sets the normal, selected and new
// marks explicitly. A rebound cell comes out unselected.
void ObjectPlacementWindow::BindCell(Element2D* cell, const OwnedItemEntry& entry) {
  if (cell == nullptr || !entry.Item) return;
  if (Label2D* name = Part<Label2D>(cell, kNamePart)) name->SetText(entry.Item->GetName());
  if (Label2D* description = Part<Label2D>(cell, kDescriptionPart)) {
    description->SetText(entry.Item->GetDescription());
  }
  if (Label2D* icon = Part<Label2D>(cell, kIconPart)) {
    if (auto texture = entry.Item->GetIcon()) icon->SetTexture(texture);
    // Bound to the press and not the click, because a drag starts while the finger is still held
    // down.
    const UiEventHandler pressed = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnIconPressed);
    BindEvent(icon, UiEventKind::Press, pressed);
  }
  if (auto* selected = Part<Label2D>(cell, kSelectedPart)) {
    const UiEventHandler use = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnUseClicked);
    BindClick(selected, use);
  }
  Shown(Part<Element2D>(cell, kNormalPart), true);
  Shown(Part<Element2D>(cell, kSelectedPart), false);
  if (Label2D* count = Part<Label2D>(cell, kCountPart)) {
    // A single item shows no number: a count of 1 gives an empty text, 2 gives "x2".
    count->SetText(entry.Count < 2 ? std::string() : std::string(kCountPrefix) + std::to_string(entry.Count));
  }
  Shown(Part<Element2D>(cell, kNewPart), entry.Second == 1);
  if (auto* bulk = Part<Element2D>(cell, kBulkPart)) {
    bulk->SetVisible(entry.Item->IsBulkUsable());
    if (auto* button = bulk->GetChildComponent<Element2D>(kBulkButtonChild)) {
      const UiEventHandler use = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnBulkUseClicked);
      BindClick(button, use);
    }
  }
}

// Finds the entry by pointer, so another object with the same key does not match. An entry outside
// the current list changes no cell, but the selection is dropped all the same.
void ObjectPlacementWindow::RefreshEntry(const std::shared_ptr<OwnedItemEntry>& entry) {
  const auto found = std::find(entries.begin(), entries.end(), entry);
  ListView2D* list = CurrentList();
  if (found != entries.end() && list != nullptr) {
    const int32_t index = static_cast<int32_t>(found - entries.begin());
    if (entry->Count != 0) {
      BindCell(list->GetItem(index), *entry);
    } else {
      // The entry and its cell go together, at an index worked out before the erase invalidates
      // the iterator. Removing only one would shift every later cell against its entry.
      entries.erase(found);
      list->RemoveItemAt(index);
    }
  }
  selectedIndex = -1;
}

// Swaps the normal and selected parts of the old and new cells, then reports an entry still marked
// new. An index outside the entries changes nothing.
void ObjectPlacementWindow::SelectCell(int32_t index) {
  ListView2D* list = CurrentList();
  if (list == nullptr || index < 0 || static_cast<size_t>(index) >= entries.size()) return;
  if (selectedIndex >= 0) {
    Element2D* previous = list->GetItem(selectedIndex);
    Shown(Part<Element2D>(previous, kNormalPart), true);
    Shown(Part<Element2D>(previous, kSelectedPart), false);
  }
  // The previous cell has to be restored before this line overwrites its index.
  selectedIndex = index;
  Element2D* cell = list->GetItem(index);
  Shown(Part<Element2D>(cell, kNormalPart), false);
  Shown(Part<Element2D>(cell, kSelectedPart), true);
  Shown(Part<Element2D>(cell, kNewPart), false);
  OwnedItemEntry& entry = *entries[static_cast<size_t>(index)];
  if (entry.Second != 1) return;
  // Reported once: the mark is not restored when the report fails.
  entry.Second = 0;
  ServerApi::ReportPlacement(IdOfKey(entry.EntryKey), kKeyedItemKind);
}

// While either sub-filter panel is open, a selection in the list beneath is ignored.
void ObjectPlacementWindow::OnFilteredListSelected(const UiEvent& event) {
  const auto open = [](const engine::Ref<TabView2D>& panel) { return panel && panel->IsVisible(); };
  if (open(filterTabs1) || open(filterTabs2)) return;
  OnCategoryListSelected(event);
}

void ObjectPlacementWindow::OnCategoryListSelected(const UiEvent& event) {
  const auto* list = event.GetSenderAs<ListView2D>();
  // An event from the list not in use is dropped, because its index would be looked up in the
  // other list's entries.
  if (list == nullptr || list != CurrentList()) return;
  const int32_t index = list->GetSelectedIndex();
  // Choosing the selected cell again does nothing, and neither does a cleared selection with its
  // negative index.
  if (index >= 0 && index != selectedIndex) SelectCell(index);
}

void ObjectPlacementWindow::HideFilterPanels() {
  for (TabView2D* panel : {filterTabs1.Get(), filterTabs2.Get()}) {
    if (panel != nullptr) panel->SetVisible(false);
  }
}

// A filter's distance from the base of its category is its place in the table: with bases 10 and
// 20, filter 11 gives 668 and 25 gives 741. Values outside both tables give 0, meaning no caption.
int32_t ObjectPlacementWindow::FilterCaptionText(int32_t filter) {
  static constexpr std::array<int32_t, 8> kFirst = {kAllFilterText, 668, 808, 806, 740, 706, 1138, 805};
  static constexpr std::array<int32_t, 10> kSecond = {kAllFilterText, 737, 738, 739, 740,
                                                      741,            2589, 2534, 736, 2201};
  // Widened to 64 bits so that the subtraction cannot overflow for an extreme filter value.
  const int64_t first = int64_t{filter} - KeyedListRegistry::kAllOfCategory1;
  if (first >= 0 && first < static_cast<int64_t>(kFirst.size())) return kFirst[static_cast<size_t>(first)];
  const int64_t second = int64_t{filter} - KeyedListRegistry::kAllOfCategory2;
  if (second >= 0 && second < static_cast<int64_t>(kSecond.size())) return kSecond[static_cast<size_t>(second)];
  return 0;
}

void ObjectPlacementWindow::OnFilterButtonClicked(const UiEvent&) {
  // Both panels close first, so a panel left from another category never stays beside the new one.
  // In a category without sub-filters this is all the button does.
  HideFilterPanels();
  TabView2D* panel = category == ItemGroupingKind::FilteredFirst    ? filterTabs1.Get()
                     : category == ItemGroupingKind::FilteredSecond ? filterTabs2.Get()
                                                                      : nullptr;
  if (panel == nullptr) return;
  panel->SetVisible(true);
  panel->SelectTab(0);
}

// The filter is a reference to the member of the clicked panel, so it has to be written before
// FillFilteredList reads it back.
void ObjectPlacementWindow::ApplyFilter(const UiEvent& event, int32_t& filter) {
  const auto* tab = event.GetSenderAs<Button2D>();
  if (tab == nullptr) return;
  filter = tab->GetData<int32_t>(kFilterKey);
  // A filter without a caption leaves the previous text standing.
  if (const int32_t text = FilterCaptionText(filter); text != 0 && filterCaption) filterCaption->SetTextById(text);
  HideFilterPanels();
  selectedIndex = -1;
  FillFilteredList();
}

void ObjectPlacementWindow::OnFilter1Clicked(const UiEvent& event) { ApplyFilter(event, filter1); }

void ObjectPlacementWindow::OnFilter2Clicked(const UiEvent& event) { ApplyFilter(event, filter2); }

void ObjectPlacementWindow::OnCategoryTabClicked(const UiEvent& event) {
  const auto* tab = event.GetSenderAs<Button2D>();
  if (tab == nullptr) return;
  // Stored first, because the tab highlighting, the choice of list and the fill below all read it.
  category = tab->GetData<ItemGroupingKind>(kCategoryKey);
  for (const auto& each : categoryTabs) {
    if (each) each->SetSelected(each->GetData<ItemGroupingKind>(kCategoryKey) == category);
  }
  // Sets up the plain layout; the filtered categories reverse it further down.
  if (categoryList) categoryList->SetVisible(true);
  if (filterBar) filterBar->SetVisible(false);
  HideFilterPanels();
  if (filterCaption) filterCaption->SetTextById(kAllFilterText);
  selectedIndex = -1;
  if (IsFilteredCategory(category)) {
    if (categoryList) categoryList->SetVisible(false);
    if (filterBar) filterBar->SetVisible(true);
    // Both filters return to their "all" value, so a narrowed choice does not survive a change of
    // tab and agrees with the caption set above.
    filter1 = KeyedListRegistry::kAllOfCategory1;
    filter2 = KeyedListRegistry::kAllOfCategory2;
    FillFilteredList();
  } else {
    FillCategoryList();
  }
}

}  // namespace game
