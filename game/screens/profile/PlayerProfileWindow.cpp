/*
 * Draws a player's name, level and clan, either for the own account or for the player ClanModel is
 * viewing. Setters prepare the next opening, and Open moves what it needs into fields that last
 * while the window is shown, then resets them. A first draw uses whatever the models already hold.
 * For another player Open also sends a clan request, and a ClanModel listener calls Refresh again
 * while the window is open. Closing or destroying the window removes that listener, and closing
 * can hand control back to the ladder.
 */
#include "game/screens/profile/PlayerProfileWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/core/SafeFormat.h"
#include "game/models/FriendListService.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 8411;

// Element references may be empty, so a missing label is skipped and Refresh can still draw the
// others.
void SetLabel(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// The card the opener chose, when it is the viewed player's.
const PlayerSummary* ViewedCard(const std::string& userId) {
  const PlayerSummary* card = FriendListService::Instance().GetSelectedPlayer();
  return card != nullptr && card->userId == userId ? card : nullptr;
}

}  // namespace

engine::GameObject* PlayerProfileWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("PlayerProfile", parent);
  auto* w = b.Window<PlayerProfileWindow>();
  b.Modal(w->screen.Get());
  b.Image("Frame", {0, 0}, {560, 360});
  b.Label("Name", {0, 110}, {480, 44}).Bind(w->nameLabel);
  b.Label("Level", {0, 40}, {480, 36}).Bind(w->levelLabel);
  b.Label("Clan", {0, -30}, {480, 36}).Bind(w->clanLabel);
  b.Button("Close", {250, 150}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

// The row and the prefab builder are registered under the same path and must stay in step.
void PlayerProfileWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<PlayerProfileWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &PlayerProfileWindow::BuildPrefab);
}

void PlayerProfileWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    const UiEventHandler handler = UiEventHandler::Bind(this, &PlayerProfileWindow::OnCloseClicked);
    BindClick(closeButton, handler);
  }
}

void PlayerProfileWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // The settings are copied before they are cleared because they serve one opening only: an opener
  // that sets nothing gets the own player and no return target.
  showsOtherPlayer = otherPlayerMode;
  openedReturnTarget_ = returnTarget;
  otherPlayerMode = otherPlayerClan = firstView = false;
  returnTarget = 0;
  const ClanModel& clans = ClanModel::Instance();
  // A nonzero id means the listener is still registered, so opening again without a close does not
  // add a second one.
  if (clanListener_ == 0) {
    clanListener_ = ClanModel::AddViewedClanListener([this] {
      if (IsOpen()) Refresh();
    });
  }
  // The viewed player's clan, by the player's id; its reply redraws.
  if (showsOtherPlayer && !clans.viewedUserId.empty()) ServerApi::RequestClanOfPlayer(clans.viewedUserId);
  Refresh();
}

void PlayerProfileWindow::Refresh() {
  const ClanModel& clans = ClanModel::Instance();
  std::string name;
  int32_t level = 0;
  std::string clan;
  if (showsOtherPlayer) {
    const PlayerSummary* card = ViewedCard(clans.viewedUserId);
    // Two empty ids would compare equal, so the viewed id must also be non-empty before the member
    // record counts.
    const bool member = clans.viewedMember.userId == clans.viewedUserId && !clans.viewedUserId.empty();
    // Member record first, then the matching card, then the bare id. With no record and a card of
    // level 57 the label shows 57; with neither, the name is the id and the level 0.
    name = member ? clans.viewedMember.nickname : card != nullptr ? card->nickname : clans.viewedUserId;
    level = member ? clans.viewedMember.level : card != nullptr ? card->level : 0;
    if (clans.viewedClan.id > 0) {
      clan = clans.viewedClan.name;
    } else if (card != nullptr && card->clanName) {
      clan = *card->clanName;
    }
  } else {
    name = AccountSession::Instance().GetNickname();
    level = MainSceneController::GetPlayerLevel();
    if (clans.GetClanId() > 0) clan = clans.ownClan.name;
  }
  SetLabel(nameLabel, name);
  // Level 0 stands for unknown and gives an empty label instead of a formatted zero.
  SetLabel(levelLabel,
           level > 0 ? SafeFormat::Format(LocalizedStringTable::Instance().GetText(kLevelFormatText), level) : "");
  SetLabel(clanLabel, clan);
}

void PlayerProfileWindow::Close() {
  Screen2DHandler::Close();
  // The target is zeroed before the ladder resumes, so a further Close finds 0 and does not resume
  // it twice.
  const int32_t target = openedReturnTarget_;
  openedReturnTarget_ = 0;
  if (target != kReturnToLadder) return;
  if (LadderWindow* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>()) ladder->Resume();
}

void PlayerProfileWindow::Close(bool flag) {
  LeaveClanReplies();
  Screen2DHandler::Close(flag);
}

void PlayerProfileWindow::OnDestroy() {
  LeaveClanReplies();
  Screen2DHandler::OnDestroy();
}

// The listener captures this window's raw pointer, so it must be gone before the window is.
// Zeroing the id makes repeated calls harmless and lets the next Open register again.
void PlayerProfileWindow::LeaveClanReplies() {
  if (clanListener_ != 0) ClanModel::RemoveViewedClanListener(clanListener_);
  clanListener_ = 0;
}

void PlayerProfileWindow::OnCloseClicked(const UiEvent&) { Close(); }

}  // namespace game
