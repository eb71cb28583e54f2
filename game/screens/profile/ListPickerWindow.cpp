/*
 * Builds, registers and wires a modal panel with a title and a single close button. BuildPrefab
 * binds the button to the window's reference, and Show adds the click listener to it, which closes
 * the window.
 */
#include "game/screens/profile/ListPickerWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 8413;

}  // namespace

engine::GameObject* ListPickerWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ListPicker", parent);
  auto* w = b.Window<ListPickerWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {560, 400});
  b.Label("Title", {0, 160}, {460, 44}).TextKey("list_picker_title");
  b.Button("Close", {250, 170}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

void ListPickerWindow::RegisterWindow() {
  // The window's row and the prefab's builder are joined by the path alone, so both calls have to
  // use the same one.
  WindowManager::Instance().AddRow<ListPickerWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ListPickerWindow::BuildPrefab);
}

void ListPickerWindow::Show() {
  Screen2DHandler::Show();
  // A prefab without the button still shows, but then has no control that closes it.
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ListPickerWindow::OnCloseClicked));
  }
}

}  // namespace game
