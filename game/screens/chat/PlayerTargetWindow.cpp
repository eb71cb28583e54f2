#include "game/screens/chat/PlayerTargetWindow.h"

#include "engine/assets/Prefabs.h"
#include "game/core/PlayerSummary.h"
#include "game/models/FriendListService.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 8414;

}  // namespace

engine::GameObject* PlayerTargetWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("PlayerTarget", parent);
  auto* w = b.Window<PlayerTargetWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {520, 300});
  b.Label("Title", {0, 100}, {420, 40}).TextKey("player_target_title");
  b.Label("Name", {0, 20}, {440, 44}).Bind(w->nameLabel);
  b.Button("Close", {230, 120}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

void PlayerTargetWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<PlayerTargetWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &PlayerTargetWindow::BuildPrefab);
}

void PlayerTargetWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlayerTargetWindow::OnCloseClicked));
  }
}

void PlayerTargetWindow::Update() {
  if (requestUserId == shownUserId_) return;
  shownUserId_ = requestUserId;
  const PlayerSummary* card = FriendListService::Instance().GetSelectedPlayer();
  const bool same = card != nullptr && card->userId == requestUserId;
  if (nameLabel) nameLabel->SetText(same ? card->nickname : requestUserId);
}

}  // namespace game
