/*
 * Lays out and registers a small confirmation window with a title, an amount and two buttons.
 * RegisterWindow ties the window's row to its prefab path, and Open connects the close button. The
 * confirm button gets no listener here, so whoever opens the window has to supply one.
 */
#include "game/screens/action_bar/StartWorkWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

constexpr int32_t kWindowRow = 264;

}  // namespace

engine::GameObject* StartWorkWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("StartWork", parent);
  auto* w = b.Window<StartWorkWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {520, 300});
  b.Label("Title", {0, 100}, {480, 40}).Bind(w->titleLabel);
  b.Label("Amount", {0, 20}, {240, 36}).Bind(w->amountLabel);
  b.Button("Confirm", {0, -90}, {200, 64}).Text("OK").Bind(w->confirmButton);
  b.Button("Close", {230, 120}, {48, 48}).Text("X").Bind(w->closeButton);
  return b.root();
}

void StartWorkWindow::RegisterWindow() {
  // The row and the prefab must be given the same path, as that is what links the window to its
  // builder.
  WindowManager::Instance().AddRow<StartWorkWindow>(kWindowRow, std::string(kPrefabPath),
                                                    WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &StartWorkWindow::BuildPrefab);
}

void StartWorkWindow::Open() {
  Screen2DHandler::Open();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StartWorkWindow::OnCloseClicked));
  }
}

}  // namespace game
