/*
 * Builds a popup with four icon-and-text rows and passes the player's choice to a callback. Setup
 * decides which of two overlapping buttons is visible, and both report through OnChoice, so the
 * callback is not told by this class which one was offered. The third button closes without
 * calling back. Closing also destroys the object, so a caller must not keep using the popup
 * afterwards.
 */
#include "game/ui/windows/RowInfoPopup.h"

#include "engine/object/GameObject.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// A button's container, or the button itself when it has none.
void ShowContainer(const engine::Ref<Button2D>& button, bool shown) {
  if (!button) return;
  // The container goes first so that the whole box is switched, not just the button inside it.
  if (ComplexComponent2D* container = button->GetParentContainer()) {
    container->SetVisible(shown);
  } else {
    button->SetVisible(shown);
  }
}

}  // namespace

engine::GameObject* RowInfoPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RowInfo", parent);
  auto* w = b.Window<RowInfoPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 460});
  b.Image("LevelIcon", {-240, 170}, {80, 80}).Bind(w->levelIcon);
  for (size_t i = 0; i < 4; ++i) {
    // The rows run downwards 50 units apart: y is 100, 50, 0 and -50 for i from 0 to 3.
    const float y = 100.0f - 50.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("FixedIcon" + n, {-240, y}, {40, 40}).Bind(w->fixedIcons[i]);
    b.Image("LineIcon" + n, {-180, y}, {40, 40}).Bind(w->lineIcons[i]);
    b.Label("Line" + n, {40, y}, {380, 40}).Bind(w->lineLabels[i]);
  }
  b.Label("Text", {0, -110}, {560, 40}).Bind(w->textLabel);
  auto value = b.Element<ComplexComponent2D>("ValueBox", {-120, -180}, {240, 70});
  b.Into(value).Button("Value", {0, 0}, {220, 64}).Bind(w->valueButton);
  b.Out();
  // This box has the same position and size as ValueBox, so Setup must leave just one of the two
  // visible.
  auto alternative = b.Element<ComplexComponent2D>("AlternativeBox", {-120, -180}, {240, 70});
  b.Into(alternative).Button("Alternative", {0, 0}, {220, 64}).Text("Free").Bind(w->alternativeButton);
  b.Out();
  b.Button("Later", {140, -180}, {220, 64}).Text("Later").Bind(w->thirdButton);
  return b.root();
}

void RowInfoPopup::Show() {
  Screen2DHandler::Show();
  const UiEventHandler choice = UiEventHandler::Bind(this, &RowInfoPopup::OnChoice);
  if (valueButton) valueButton->AddListener(UiEventKind::Click, choice);
  if (thirdButton) thirdButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &RowInfoPopup::OnCloseOnly));
  if (alternativeButton) alternativeButton->AddListener(UiEventKind::Click, choice);
}

void RowInfoPopup::OnChoice(const UiEvent& event) {
  // The copy keeps the running callback intact if it calls SetCallback on this popup.
  const UiEventHandler callback = callback_;
  if (callback) callback(event);
  Close();
}

void RowInfoPopup::Setup(int32_t /*rowId*/, int32_t value, const std::string& text) {
  // -1 is a marker and not an amount: it is never written to a button. A value of 35 shows the
  // value button with the text 35.
  if (value == -1) {
    ShowContainer(alternativeButton, true);
    ShowContainer(valueButton, false);
  } else {
    ShowContainer(valueButton, true);
    if (valueButton) valueButton->SetText(std::to_string(value));
    ShowContainer(alternativeButton, false);
  }
  if (textLabel) textLabel->SetText(text);
}

void RowInfoPopup::Close() {
  // The base close comes first, as it hides the screen, which runs the closed callback, and takes
  // the popup off the open list while the object still exists.
  Screen2DHandler::Close();
  engine::Object::Destroy(gameObject());
}

}  // namespace game
