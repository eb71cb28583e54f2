/*
 * Builds a small window whose Open button sends the player to a configured web link and whose
 * close button just dismisses it; RegisterWindow makes it known to the window table and the prefab
 * registry under one path, and Show attaches the click handlers.
 */
#include "game/ui/windows/LinkPopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "game/core/ServerConfig.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 125;

}  // namespace

engine::GameObject* LinkPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Link", parent);
  auto* w = b.Window<LinkPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {560, 320});
  b.Button("Close", {250, 130}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("Open", {0, -100}, {260, 64}).Text("Open").Bind(w->linkButton);
  return b.root();
}

void LinkPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<LinkPopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &LinkPopup::BuildPrefab);
}

void LinkPopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LinkPopup::OnClose));
  if (linkButton) linkButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LinkPopup::OnLink));
}

void LinkPopup::OnLink(const UiEvent&) {
  const std::string& link = ServerConfig::GetLink(kPopupLinkIndex);
  // An empty link skips the browser call, but the popup still closes, so the tap is not left
  // without a visible result.
  if (!link.empty()) engine::Application::OpenURL(link);
  Close();
}

}  // namespace game
