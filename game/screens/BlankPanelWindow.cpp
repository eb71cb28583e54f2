/*
 * Builds, registers and runs a popup whose two buttons both end in Close. RegisterWindow ties the
 * window's row to the prefab path and the path to BuildPrefab, so it has to run before the window
 * manager can make the window.
 */
#include "game/screens/BlankPanelWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 262;
constexpr size_t kContentColumns = 7;

}  // namespace

engine::GameObject* BlankPanelWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BlankPanel", parent);
  auto* w = b.Window<BlankPanelWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {760, 480});
  b.Button("Close", {350, 210}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("Back", {0, -200}, {200, 56}).Text("OK").Bind(w->closeButton2);
  // Lays the 21 elements out in three rows of seven, 100 apart: index 0 is at (-300, 120), index
  // 20 is in column 6 of row 2 at (300, -80).
  for (size_t i = 0; i < w->contentElements.size(); ++i) {
    const auto column = static_cast<float>(i % kContentColumns);
    const auto row = static_cast<float>(i / kContentColumns);
    b.Image("Content" + std::to_string(i + 1), {-300.0f + 100.0f * column, 120.0f - 100.0f * row}, {90, 90})
        .Bind(w->contentElements[i]);
  }
  return b.root();
}

void BlankPanelWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<BlankPanelWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BlankPanelWindow::BuildPrefab);
}

void BlankPanelWindow::Show() {
  Screen2DHandler::Show();
  // A button the prefab lacks is skipped.
  for (engine::Ref<Button2D>* button : {&closeButton, &closeButton2}) {
    if (*button) (*button)->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BlankPanelWindow::OnCloseClicked));
  }
}

void BlankPanelWindow::Open() {
  Screen2DHandler::Open();
  // Repeated on every opening because the window is kept and reused; empty references are passed
  // over.
  for (const engine::Ref<Element2D>& element : contentElements) {
    if (element) element->SetVisible(false);
  }
}

}  // namespace game
