/*
 * Puts up a modal panel with a close button. RegisterWindow adds the table row and the prefab
 * builder under one path, BuildPrefab binds the button into closeButton, and Show hooks its click
 * to OnClose, which closes the window.
 */
#include "game/screens/entry_board/CommanderEntryWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 187;

}  // namespace

engine::GameObject* CommanderEntryWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CommanderEntry", parent);
  auto* w = b.Window<CommanderEntryWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 520});
  b.Button("Close", {380, 230}, {48, 48}).Text("X").Bind(w->closeButton);
  return b.root();
}

void CommanderEntryWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<CommanderEntryWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &CommanderEntryWindow::BuildPrefab);
}

void CommanderEntryWindow::Show() {
  Screen2DHandler::Show();
  // With no button bound, the window still shows but gets no click handler.
  if (Button2D* close = closeButton.Get()) {
    close->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CommanderEntryWindow::OnClose));
  }
}

}  // namespace game
