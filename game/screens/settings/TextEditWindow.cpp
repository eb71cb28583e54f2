/*
 * Builds and registers a text window whose label is filled in on opening. The label starts from a
 * string-table text; Show attaches the close listener, while Open, which runs on every opening,
 * puts the contact line into the text and hides the marker.
 */
#include "game/screens/settings/TextEditWindow.h"

#include "game/core/SafeFormat.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/core/BuildConfig.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7304;

}  // namespace

engine::GameObject* TextEditWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TextEdit", parent);
  auto* w = b.Window<TextEditWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 420});
  b.Label("Text", {0, 40}, {580, 240}).Overflow(1, 580).TextKey(std::string(kTextKey)).Bind(w->textLabel);
  b.Image("Marker", {260, 170}, {48, 48}).Bind(w->hiddenElement);
  b.Button("Close", {0, -160}, {200, 60}).Text("Close").Bind(w->closeButton);
  return b.root();
}

void TextEditWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<TextEditWindow>(kWindowRow, std::string(kPrefabPath),
                                                   WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &TextEditWindow::BuildPrefab);
}

void TextEditWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TextEditWindow::OnCloseClicked));
  }
}

void TextEditWindow::Open() {
  Screen2DHandler::Open();
  if (textLabel) {
    // On the first opening the label's start step has not run yet: its
    // keyed text comes in first, so that the replacement finds it.
    textLabel->ApplyInitialText();
    // Works on the label's current text and replaces each occurrence: "Mail {contact} or
    // {contact}." gets the contact line twice. A text without the placeholder comes back
    // unchanged, so repeated openings are harmless to it.
    textLabel->SetText(SafeFormat::ReplaceAll(textLabel->GetText(), kPlaceholder, BuildConfig::ContactText));
  }
  if (hiddenElement) hiddenElement->SetVisible(false);
}

}  // namespace game
