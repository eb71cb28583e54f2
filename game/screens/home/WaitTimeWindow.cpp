/*
 * Builds the window in code and registers that builder under the same path its window manager row
 * names, so the two must keep sharing kPrefabPath. Showing it wires the close button. No countdown
 * runs here: the label keeps its last text until SetSeconds is called again.
 */
#include "game/screens/home/WaitTimeWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/core/DurationFormatter.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 131;

}  // namespace

engine::GameObject* WaitTimeWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("WaitTime", parent);
  auto* w = b.Window<WaitTimeWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {420, 220});
  b.Image("Icon", {-140, 0}, {72, 72}).Bind(w->icon);
  b.Label("Time", {40, 0}, {260, 60}).Bind(w->timeLabel);
  // Positions are centres, so this button reaches x 208 and y 118: inside the panel's right edge
  // at 210, but 8 units above its top at 110.
  b.Button("Close", {180, 90}, {56, 56}).Text("X").Bind(w->closeButton);
  return b.root();
}

void WaitTimeWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<WaitTimeWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &WaitTimeWindow::BuildPrefab);
}

void WaitTimeWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &WaitTimeWindow::OnClose));
}

void WaitTimeWindow::SetSeconds(int32_t seconds) {
  if (timeLabel) timeLabel->SetText(DurationFormatter::Format(seconds));
}

void WaitTimeWindow::OnClose(const UiEvent&) { Close(); }

}  // namespace game
