/*
 * Builds a modal notice panel in code and fills it from DailyTimeModel. RegisterWindow ties the
 * window row to the prefab builder through one shared path. Show hooks up the close button, while
 * ShowNotice is a separate call that writes the labels and sets the model's shown flag.
 */
#include "game/screens/features/DailyNoticeWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/models/DailyTimeModel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 174;

}  // namespace

engine::GameObject* DailyNoticeWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("DailyNotice", parent);
  auto* w = b.Window<DailyNoticeWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {720, 460});
  b.Button("Close", {330, 200}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Label("Title", {0, 180}, {640, 48}).Bind(w->titleLabel);
  b.Label("Text", {0, 0}, {640, 300}).Bind(w->textLabel);
  return b.root();
}

void DailyNoticeWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<DailyNoticeWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &DailyNoticeWindow::BuildPrefab);
}

void DailyNoticeWindow::Show() {
  Screen2DHandler::Show();
  if (Button2D* close = closeButton.Get()) {
    const UiEventHandler click = UiEventHandler::Bind(this, &DailyNoticeWindow::OnCloseClicked);
    // Taken off before it is added, so repeated Show calls don't stack up listeners for the same
    // click.
    close->RemoveListener(UiEventKind::Click, click);
    close->AddListener(UiEventKind::Click, click);
  }
}

void DailyNoticeWindow::OnCloseClicked(const UiEvent&) { Close(); }

void DailyNoticeWindow::ShowNotice() {
  DailyTimeModel& daily = DailyTimeModel::Instance();
  if (Label2D* title = titleLabel.Get()) title->SetText(daily.text);
  if (Label2D* text = textLabel.Get()) text->SetText(daily.secondText);
  // Set even when a label is empty, so the notice counts as shown whichever labels were bound.
  daily.shown = true;
}

}  // namespace game
