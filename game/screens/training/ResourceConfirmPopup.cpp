/*
 * Shows a confirmation popup with a title, a text, resource amounts and, in the full form, the
 * queued units. Create makes the popup, stores its content through Setup and connects the buttons
 * through WireButtons. Open then turns the stored content into labels and icons, and a separate
 * call to one of the layout methods picks the buttons. Setup has to come before Open, which reads
 * what it stored. Close drops the content and destroys the object, so an instance serves a single
 * showing.
 */
#include "game/screens/training/ResourceConfirmPopup.h"

#include <charconv>

#include "engine/log/Debug.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Amount and icon are hidden together, so no icon is left standing without its number.
void HideSlot(const ResourceConfirmPopup::Slot& slot) {
  SetShown(slot.amount, false);
  SetShown(slot.icon, false);
}

// The amount as a decimal number; a text that is none is 0 (the callers
// always pass numbers), logged.
int64_t ParseAmount(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "250" gives 250, while "1,000" stops at the comma and gives
  // 0. An empty text or a number too large for 64 bits also gives 0. A negative number parses
  // normally and is left to the caller to sort out.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Debug::LogError("ResourceConfirmPopup: the amount '" + text + "' is not a decimal number");
    return 0;
  }
  return value;
}

}  // namespace

engine::GameObject* ResourceConfirmPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ResourceConfirm", parent);
  auto* d = b.Window<ResourceConfirmPopup>();
  b.Modal(d->screen.Get());
  b.Image("Panel", {0, 0}, {620, 420});
  b.Label("Title", {0, 160}, {540, 40}).Bind(d->titleLabel);
  b.Label("Text", {0, 100}, {540, 60}).Overflow(1, 540).Bind(d->textLabel);
  for (size_t i = 0; i < 3; ++i) {
    // The compact slots form a row with centres at x -180, 0 and 180, the icon 40 to the left and
    // the amount 30 to the right. The full slots form a column at y 40, -10 and -60. The two sets
    // overlap on the panel, so Open hides the one not in use.
    const float x = -180.0f + 180.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("CompactIcon" + n, {x - 40, 20}, {48, 48}).Bind(d->compactSlots[i].icon);
    b.Label("CompactAmount" + n, {x + 30, 20}, {100, 40}).Bind(d->compactSlots[i].amount);
    b.Image("FullIcon" + n, {-240, 40 - 50.0f * static_cast<float>(i)}, {48, 48}).Bind(d->fullSlots[i].icon);
    b.Label("FullAmount" + n, {-160, 40 - 50.0f * static_cast<float>(i)}, {120, 40}).Bind(d->fullSlots[i].amount);
  }
  // The units in production, right of the full slots.
  b.List("Units", {-40, 70}, {},
         {.viewSize = {300, 150}, .cellSize = {300, 50}, .cellPrefab = std::string(kUnitCellPath), .hitsInView = true})
      .Bind(d->unitList);
  auto panel = b.Image("CostPanel", {0, -140}, {560, 80}).Bind(d->layoutPanel);
  // The two cost buttons are built inside the panel, between Into and Out; ApplyLayout hands over
  // the panel for this layout and not the buttons.
  b.Into(panel);
  b.Button("Cost", {-130, 0}, {220, 64}).Bind(d->costButton);
  b.Button("CostCancel", {130, 0}, {220, 64}).Text("Cancel").Bind(d->costCancelButton);
  b.Out();
  b.Button("PairConfirm", {-140, -140}, {220, 64}).Text("OK").Bind(d->pairConfirmButton);
  b.Button("PairCancel", {140, -140}, {220, 64}).Text("Cancel").Bind(d->pairCancelButton);
  b.Button("SingleConfirm", {0, -140}, {220, 64}).Text("OK").Bind(d->singleConfirmButton);
  return b.root();
}

engine::GameObject* ResourceConfirmPopup::BuildUnitCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("UnitCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ListItem2D>({300, 50});
  auto icon = b.Image("Icon", {30, -25}, {40, 40});
  auto count = b.Label("Count", {240, -25}, {100, 40});
  // Parts 1 to 3 are not shown by this popup's cells.
  cell->parts = {icon->gameObject(), {}, {}, {}, count->gameObject()};
  return root;
}

// Only stores the content; no element changes until Open, so a call after Open has no visible
// effect.
void ResourceConfirmPopup::Setup(std::optional<std::string> title, std::optional<std::string> text,
                                 std::array<Resource, 3> resources, bool compact) {
  title_ = std::move(title);
  text_ = std::move(text);
  resources_ = std::move(resources);
  compact_ = compact;
}

void ResourceConfirmPopup::WireButtons(const UiEventHandler& confirm, const UiEventHandler& cancel) {
  const UiEventHandler close = UiEventHandler::Bind(this, &ResourceConfirmPopup::OnClose);
  // All three confirming buttons share one handler and both cancelling buttons the other, so the
  // caller's handlers do not depend on the layout chosen later. Each group also gets the close
  // handler, which ends in Close(false).
  ChoiceDialogPopup::WireGroup({costButton.Get(), pairConfirmButton.Get(), singleConfirmButton.Get()}, close, confirm);
  ChoiceDialogPopup::WireGroup({costCancelButton.Get(), pairCancelButton.Get()}, close, cancel);
}

void ResourceConfirmPopup::SetCostButtonEnabled(bool enabled) {
  ChoiceDialogPopup::ShowCostEnabled(costButton.Get(), enabled);
}

// Each of the layout methods below passes exactly one true, so choosing a layout also switches the
// other two off.
void ResourceConfirmPopup::ApplyLayout(bool panel, bool pair, bool single) {
  ChoiceDialogPopup::ShowLayoutElements(layoutPanel.Get(), pairConfirmButton.Get(), pairCancelButton.Get(),
                                        singleConfirmButton.Get(), panel, pair, single);
}

void ResourceConfirmPopup::ShowCostLayout() { ApplyLayout(true, false, false); }
void ResourceConfirmPopup::ShowPairLayout() { ApplyLayout(false, true, false); }
void ResourceConfirmPopup::ShowSingleLayout() { ApplyLayout(false, false, true); }

void ResourceConfirmPopup::Open() {
  Screen2DHandler::Open();
  transform()->SetLocalPosition({0.0f, 0.0f, -70.0f});
  if (titleLabel) {
    // Only a missing title hides the label; a title that is present is set as it is. The text
    // below follows the same rule.
    if (title_) {
      titleLabel->SetText(*title_);
    } else {
      titleLabel->SetVisible(false);
    }
  }
  if (textLabel) {
    if (text_) {
      textLabel->SetText(*text_);
    } else {
      textLabel->SetVisible(false);
    }
  }
  SetShown(costButton, false);
  // This copies the references, not the elements, so writing through working_ changes the labels
  // of the chosen set. It must be done before the loop below fills the slots.
  working_ = compact_ ? compactSlots : fullSlots;
  for (const Slot& slot : compact_ ? fullSlots : compactSlots) HideSlot(slot);
  if (compact_) SetShown(unitList, false);

  size_t next = 0;
  for (const Resource& resource : resources_) {
    // Resources below 1 are skipped without using up a slot, so the shown ones close ranks:
    // amounts of "0", "250" and "40" put 250 in the first slot and 40 in the second, and the third
    // is hidden. With three resources and three slots the index cannot run past the end.
    if (ParseAmount(resource.amount) < 1) continue;
    const Slot& slot = working_[next++];
    if (slot.amount) {
      slot.amount->SetText(resource.amount);
      // Only red amounts get a colour; the others keep the one from the prefab.
      if (resource.red) slot.amount->SetTextColor(1.0f, 0.0f, 0.0f, 1.0f);
    }
    if (slot.icon) slot.icon->SetTexture(resource.icon);
  }
  // With nothing taking part the slots are left as they are.
  if (next > 0) {
    for (size_t i = next; i < working_.size(); ++i) HideSlot(working_[i]);
  }
  if (!compact_) FillUnitList();
}

void ResourceConfirmPopup::FillUnitList() {
  if (!unitList) return;
  unitList->SetVisible(true);
  // The list is emptied first, so a repeated call does not append a second set of cells.
  unitList->Clear();
  const auto& queued = UnitProductionModel::Instance().queuedCounts;
  const std::vector<Element2D*> cells = unitList->AddItems(static_cast<int32_t>(queued.size()));
  size_t index = 0;
  for (const auto& [unitType, order] : queued) {
    // Cells are matched to the queued types by position. A type without a cell, or with one of
    // another class, ends up as null and is logged below.
    auto* cell = index < cells.size() ? dynamic_cast<ListItem2D*>(cells[index]) : nullptr;
    // Raised before the check that may skip the cell, so that the following types still meet their
    // own cells.
    ++index;
    if (cell == nullptr || cell->parts.size() < 5) {
      engine::Debug::LogError("ResourceConfirmPopup: a unit cell needs five parts");
      continue;
    }
    // The icon depends on the type alone: a type the player owns none of yet
    // shows it too.
    const UnitCountEntry* owned = UnitStatsModel::Instance().FindEntry(unitType);
    const UnitCountEntry entry = owned != nullptr ? *owned : UnitCountEntry{unitType, 0};
    if (cell->parts[0]) {
      // The icon is reached as a Label2D, the same type that carries the textures of the slots.
      if (auto* icon = cell->parts[0]->GetComponent<Label2D>()) icon->SetTexture(entry.LoadIcon());
    }
    if (cell->parts[4]) {
      // The number is the count in the production order, not the number of units owned.
      if (auto* count = cell->parts[4]->GetComponent<Label2D>()) count->SetText(std::to_string(order.count));
    }
  }
}

// Pointers returned by Create must not be used after this, since the popup's object is destroyed
// here.
void ResourceConfirmPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  title_.reset();
  text_.reset();
  resources_ = {};
  engine::Object::Destroy(gameObject());
}

ResourceConfirmPopup* ResourceConfirmPopup::Create(std::optional<std::string> title, std::optional<std::string> text,
                                                   std::array<Resource, 3> resources, bool compact,
                                                   const UiEventHandler& confirm, const UiEventHandler& cancel) {
  auto* dialog = PopupManager::CreatePopup<ResourceConfirmPopup>(kPrefabPath);
  // Without a popup neither handler is connected, so a caller that waits for an answer has to
  // check for null.
  if (dialog == nullptr) return nullptr;
  dialog->Setup(std::move(title), std::move(text), std::move(resources), compact);
  dialog->WireButtons(confirm, cancel);
  return dialog;
}

bool ResourceConfirmPopup::Show(std::optional<std::string> title, std::optional<std::string> text,
                                std::array<Resource, 3> resources, bool compact, const UiEventHandler& confirm,
                                const UiEventHandler& cancel) {
  ResourceConfirmPopup* dialog = Create(std::move(title), std::move(text), std::move(resources), compact, confirm, cancel);
  if (dialog == nullptr) return false;
  // Open fills the content first, and the pair layout is then applied on top of it.
  dialog->Open();
  dialog->ShowPairLayout();
  return true;
}

}  // namespace game
