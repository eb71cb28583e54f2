/*
 * Builds the links window and turns clicks on its link buttons into opened web addresses.
 * RegisterWindow ties the window row and the prefab path to BuildPrefab, which binds the buttons
 * that Show later wires. Show stores a position on each link button, and the shared OnLink handler
 * reads it back to choose from kLinks.
 */
#include "game/screens/settings/ExternalLinksWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7763;
constexpr std::string_view kLinkKey = "link";

}  // namespace

engine::GameObject* ExternalLinksWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ExternalLinks", parent);
  auto* w = b.Window<ExternalLinksWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {600, 520});
  // The order must match kLinks, because a button's caption and its address are joined only by
  // position.
  const char* names[] = {"Community", "News", "Guide", "Support"};
  for (size_t i = 0; i < w->linkButtons.size(); ++i) {
    // The buttons step down by 90 from the top: y is 150, 60, -30 and -120.
    b.Button(names[i], {0.0f, 150.0f - 90.0f * static_cast<float>(i)}, {360, 72}).Text(names[i]).Bind(w->linkButtons[i]);
  }
  b.Button("Close", {270, 230}, {48, 48}).Text("X").Bind(w->closeButton);
  return b.root();
}

void ExternalLinksWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ExternalLinksWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ExternalLinksWindow::BuildPrefab);
}

void ExternalLinksWindow::Show() {
  Screen2DHandler::Show();
  for (size_t i = 0; i < linkButtons.size(); ++i) {
    if (Button2D* button = linkButtons[i].Get()) {
      // The index is stored as size_t, the type OnLink asks for when it reads kLinkKey back.
      button->SetData(kLinkKey, i);
      button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ExternalLinksWindow::OnLink));
    }
  }
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ExternalLinksWindow::OnClose));
}

void ExternalLinksWindow::OnLink(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr) return;
  const size_t index = button->GetData<size_t>(kLinkKey);
  // An index past the end of kLinks opens nothing.
  if (index < kLinks.size()) engine::Application::OpenURL(kLinks[index]);
}

}  // namespace game
