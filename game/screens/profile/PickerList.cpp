/*
 * Lays out and wires a grid of pictures with close, cancel and confirm buttons for the windows
 * that share it. Build binds the elements it makes to the references the window passes in, and
 * Wire reads those same references, so they have to be bound before it runs. The cell's parts are
 * stored by position, and the two setters find them by that position.
 */
#include "game/screens/profile/PickerList.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

engine::GameObject* PickerList::BuildCell(engine::Transform* parent) {
  PrefabBuilder b("PickerCell", parent);
  auto* cell = b.ListCell<ListItem2D>(kCellSize);
  // The check's box first, under the picture it frames (over it, its
  // face hid the picture); the current one's tick and the lock over both.
  auto check = b.Toggle("Check", {55, -55}, {104, 104});
  auto picture = b.Image("Picture", {55, -55}, {96, 96});
  auto mark = b.Pictogram("Current", {90, -20}, {24, 24}, Icon::Check);
  auto cover = b.Pictogram("Lock", {55, -55}, {48, 48}, Icon::Lock);
  // This order has to match kPicture 0, kCurrentMark 1, kCheck 2 and kLockCover 3. It differs from
  // the order of creation, which decides what lies on top: the check is made first but stored
  // third.
  cell->parts = {picture->gameObject(), mark->gameObject(), check->gameObject(), cover->gameObject()};
  return b.root();
}

// The list's view is a whole number of cells each way: 660 / 110 = 6 across, the same as
// kCellsPerLine, and 330 / 110 = 3 down. A new cell size needs a new view size.
void PickerList::Build(PrefabBuilder& b, std::string_view titleKey, const Elements& elements) {
  const std::string path(kCellPrefabPath);
  // The cell prefab is shared, so a later window finds the path taken and skips the registration.
  if (!engine::Prefabs::Contains(path)) engine::Prefabs::Register(path, &PickerList::BuildCell);
  b.Image("Frame", {0, 0}, {760, 560});
  b.Label("Title", {0, 240}, {500, 40}).TextKey(std::string(titleKey));
  // Three whole rows: the view cuts none of its cells.
  constexpr engine::Vector2 kViewSize{660.0f, 330.0f};
  // The list clips its cells' hit rectangles to its own.
  b.List("Pictures", {-330, 200}, kViewSize,
         {.viewSize = kViewSize, .cellSize = kCellSize, .cellPrefab = std::string(path), .cellsPerLine = kCellsPerLine,
          .paging = false, .hitsInView = true})
      .Bind(elements.list);
  b.Button("Close", {350, 250}, {56, 56}).Text("X").Bind(elements.closeButton);
  b.Button("Cancel", {-120, -240}, {180, 56}).TextKey("picker_cancel").Bind(elements.closeButtonB);
  b.Button("Confirm", {120, -240}, {180, 56}).TextKey("picker_confirm").Bind(elements.confirmButton);
}

void PickerList::Wire(const Elements& elements, const UiEventHandler& close, const UiEventHandler& tapped,
                      const UiEventHandler& confirm) {
  BindClick(elements.closeButton.Get(), close);
  BindClick(elements.closeButtonB.Get(), close);
  BindEvent(elements.list.Get(), UiEventKind::ItemClicked, tapped);
  BindClick(elements.confirmButton.Get(), confirm);
}

void PickerList::SetPartShown(Element2D* cell, size_t index, bool shown) {
  // A cell that is null, is no ListItem2D or lacks the part is left alone, since Part gives null
  // for each.
  if (auto* part = Part<Element2D>(cell, index)) part->SetVisible(shown);
}

void PickerList::SetChecked(Element2D* cell, bool checked) {
  if (auto* check = Part<Element2D>(cell, kCheck)) check->SetSelected(checked);
}

}  // namespace game
