/*
 * Builds a fixed panel of one text and a close button, and registers its window row and prefab
 * under the same path. Show wires the button's click to the handler that closes the panel.
 */
#include "game/screens/launcher/PlainPanelWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7306;

}  // namespace

engine::GameObject* PlainPanelWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("PlainPanel", parent);
  auto* w = b.Window<PlainPanelWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {680, 440});
  b.Label("Text", {0, 30}, {620, 300}).Overflow(1, 620).TextKey(std::string(kTextKey));
  b.Button("Close", {0, -170}, {200, 60}).Text("Close").Bind(w->closeButton);
  return b.root();
}

void PlainPanelWindow::RegisterWindow() {
  // KeepForProcess makes the panel outlive its closing: the next opening returns the same
  // instance, so state left in it carries over.
  WindowManager::Instance().AddRow<PlainPanelWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &PlainPanelWindow::BuildPrefab);
}

void PlainPanelWindow::Show() {
  Screen2DHandler::Show();
  // A prefab registered under this path may lack the button.
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlainPanelWindow::OnCloseButton));
  }
}

}  // namespace game
