/*
 * Builds a sheet with fixed content and registers the builder under the path its window manager
 * row names. Showing it attaches the click handler, which goes straight to the inherited close.
 */
#include "game/screens/hud/InfoSheetWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 8412;

}  // namespace

engine::GameObject* InfoSheetWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("InfoSheet", parent);
  auto* w = b.Window<InfoSheetWindow>();
  b.Modal(w->screen.Get());
  b.Image("Sheet", {0, 0}, {620, 380});
  // Neither text is bound to a field, because nothing in this class changes them once the prefab
  // is built.
  b.Label("Title", {0, 140}, {520, 44}).TextKey("info_sheet_title");
  b.Label("Text", {0, 20}, {540, 160}).TextKey("info_sheet_text");
  // Centred at (280, 160) with half a side of 30, the button ends at (310, 190), exactly the
  // sheet's top right corner.
  b.Button("Close", {280, 160}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

void InfoSheetWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<InfoSheetWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &InfoSheetWindow::BuildPrefab);
}

void InfoSheetWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &InfoSheetWindow::OnCloseClicked));
}

}  // namespace game
