/*
 * Builds and runs a small modal window with a title, a body text and a close button.
 * RegisterWindow ties the window's row and its prefab builder to one path, which is how the window
 * manager can create it on demand. BuildPrefab binds the laid-out elements to the window's
 * references, and Show then fills both texts by id and hooks up the button.
 */
#include "game/screens/clan/MetaEventCompanionWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 913;
constexpr int32_t kTitleText = 5501;
constexpr int32_t kBodyText = 5502;

}  // namespace

engine::GameObject* MetaEventCompanionWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MetaEventCompanion", parent);
  auto* w = b.Window<MetaEventCompanionWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {700, 420});
  b.Label("Title", {0, 170}, {600, 40}).Bind(w->titleLabel);
  b.Label("Body", {0, 20}, {620, 220}).Fit(true).Bind(w->bodyLabel);
  // Inside the panel's corner.
  b.Button("Close", {305, 165}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

void MetaEventCompanionWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<MetaEventCompanionWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MetaEventCompanionWindow::BuildPrefab);
}

void MetaEventCompanionWindow::Show() {
  Screen2DHandler::Show();
  // Each reference is tested first, so a missing element just goes without its text or listener.
  if (titleLabel) titleLabel->SetTextById(kTitleText);
  if (bodyLabel) bodyLabel->SetTextById(kBodyText);
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MetaEventCompanionWindow::OnCloseClicked));
  }
}

}  // namespace game
