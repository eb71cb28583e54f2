/*
 * Builds, registers and wires a small window of a title and a close button. RegisterWindow ties
 * one path to both the window row and the builder, BuildPrefab binds the button into the window,
 * and Show attaches the click that ends in Close(false).
 */
#include "game/screens/social/SocialInviteWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2354;

}  // namespace

engine::GameObject* SocialInviteWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("SocialInvite", parent);
  auto* w = b.Window<SocialInviteWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {480, 320});
  b.Label("Title", {0, 120}, {400, 36}).TextKey("social_invite_title");
  b.Button("Close", {210, 130}, {50, 50}).Text("X").Bind(w->closeButton);
  return b.root();
}

void SocialInviteWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<SocialInviteWindow>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &SocialInviteWindow::BuildPrefab);
}

void SocialInviteWindow::Show() {
  Screen2DHandler::Show();
  // The button comes from the prefab's Bind. If the reference is empty the window still opens,
  // just without a listener to close it.
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &SocialInviteWindow::OnCloseClicked));
  }
}

}  // namespace game
