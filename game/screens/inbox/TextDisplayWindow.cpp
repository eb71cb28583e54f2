/*
 * Builds a modal panel with a text label and an X button, registers it under a window row and a
 * prefab path, and writes the caller's text into the label after opening. Closing through the
 * button also engages the scene's frame guard if there is one.
 */
#include "game/screens/inbox/TextDisplayWindow.h"

#include "engine/assets/Prefabs.h"
#include "game/models/SceneRefs.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 177;

}  // namespace

engine::GameObject* TextDisplayWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TextDisplay", parent);
  auto* w = b.Window<TextDisplayWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {700, 460});
  b.Label("Text", {0, 20}, {640, 360}).Bind(w->textLabel);
  b.Button("Close", {320, 200}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

void TextDisplayWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<TextDisplayWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &TextDisplayWindow::BuildPrefab);
}

void TextDisplayWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    const UiEventHandler close = UiEventHandler::Bind(this, &TextDisplayWindow::OnCloseClicked);
    BindClick(closeButton, close);
  }
}

void TextDisplayWindow::OpenWithText(const std::string& text) {
  Open();
  // The window is kept for the process, so this also replaces the text of an earlier opening.
  // Without a label the window still opens, and the text is dropped.
  if (textLabel) textLabel->SetText(text);
}

void TextDisplayWindow::OnCloseClicked(const UiEvent&) {
  Close();
  // Tied to the button's handler: a direct Close does not pass through here.
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

}  // namespace game
