/*
 * Builds a modal window whose root also carries a text entry panel, and passes the window's own
 * calls on to it. Show makes the panel set itself up, and Open makes its content visible.
 */
#include "game/screens/inbox/TextEntryWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/screens/inbox/TextEntryPanel.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 244;

}  // namespace

engine::GameObject* TextEntryWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TextEntry", parent);
  auto* w = b.Window<TextEntryWindow>();
  b.Modal(w->screen.Get());
  TextEntryPanel* panel = b.root()->AddComponent<TextEntryPanel>();
  w->entryPanel = panel;
  // The links run both ways: the window calls the panel when it opens, and the panel closes the
  // window through this reference.
  panel->OwnerHandler = w;
  engine::Ref<Label2D> content;
  b.Image("Panel", {0, 0}, {480, 300}).Bind(content);
  // The content image is what the panel hides, so hiding it does not deactivate the root with both
  // components.
  panel->PanelObject = content->gameObject();
  b.Into(content.Get());
  b.Label("Title", {0, 110}, {420, 40}).TextKey("text_entry_title");
  b.TextField("Field", {0, 40}, {400, 48}).Bind(panel->EntryField);
  b.Label("Counter", {0, -10}, {200, 30}).Bind(panel->CounterLabel);
  b.Button("Confirm", {-90, -100}, {160, 56}).TextKey("text_entry_send").Bind(panel->ConfirmButton);
  b.Button("Cancel", {90, -100}, {160, 56}).TextKey("text_entry_cancel").Bind(panel->CancelButton);
  b.Out();
  return b.root();
}

void TextEntryWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<TextEntryWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &TextEntryWindow::BuildPrefab);
}

void TextEntryWindow::Show() {
  Screen2DHandler::Show();
  if (entryPanel) entryPanel->Setup();
}

void TextEntryWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // The panel switches its content off when a button closes the window, so an opening has to
  // switch it on again.
  if (entryPanel) entryPanel->Show();
}

}  // namespace game
