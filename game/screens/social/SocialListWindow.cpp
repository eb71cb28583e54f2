/*
 * Shows game friends and then social friends in one list, and acts on the tapped row. Refresh
 * resets the state and starts the fetch, Update polls for its end and calls FillGamePlayers, which
 * arms a flag that makes Update append the social rows. Rows carry no player: OnRowClicked turns
 * the index back into one by the same order and stores it in FriendListService, where the panel's
 * buttons read it. The flag waitingForFriends goes with the wait indicator, so hiding, showing and
 * closing can handle both together.
 */
#include "game/screens/social/SocialListWindow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/SquadSet.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7776;
constexpr engine::Vector2 kWindowSize{560.0f, 520.0f};
// A row of the list, the page less its margins.
constexpr engine::Vector2 kRowSize{544.0f, 80.0f};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An empty reference is skipped, so a part the prefab did not bind needs no check at the call.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The social friends whose game data the server merged in; null before.
const std::vector<PlayerSummary>* SocialFriends() { return FacebookGameBridge::GetInviteList(); }

// Into makes the panel's image the parent of what follows until Out, so the buttons move and hide
// with the root. Profile and ClanInvite share one spot, as do the two marks, because OnRowClicked
// shows at most one of each pair.
SocialListWindow::DetailPanel BuildPanel(PrefabBuilder& b, const std::string& name, float y) {
  SocialListWindow::DetailPanel p;
  auto root = b.Image(name, {0, y}, {300, 200});
  p.root = root.get();
  b.Into(root);
  b.Button("Visit", {-75, 60}, {140, 44}).TextKey("social_visit").Bind(p.visitButton);
  b.Button("Profile", {75, 60}, {140, 44}).TextKey("social_profile").Bind(p.profileButton);
  b.Button("ClanInvite", {75, 60}, {140, 44}).TextKey("social_clan_invite").Bind(p.clanInviteButton);
  b.Button("Battle", {-75, 0}, {140, 44}).TextKey("social_battle").Bind(p.battleButton);
  b.Button("AddFriend", {75, 0}, {140, 44}).TextKey("social_add_friend").Bind(p.addFriendButton);
  b.Image("GameMark", {-120, -70}, {30, 30}).Bind(p.gamePlayerMark);
  b.Image("SocialMark", {-120, -70}, {30, 30}).Bind(p.socialFriendMark);
  b.Out();
  return p;
}

}  // namespace

engine::GameObject* SocialListWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("SocialList", parent);
  auto* w = b.Window<SocialListWindow>();
  b.Modal(w->screen.Get());
  // Shown in the side menu's page: the close along the top, the sign-in
  // notice and its button under it, the list, and the invite and back
  // buttons along the foot.
  b.Image("Panel", {0, 0}, kWindowSize);
  // Each Take call cuts a strip off the area it is called on, so the order of these lines is the
  // layout; the list comes last and gets what is left. The 560 wide page inset by 8 on both sides
  // leaves 544, the width of kRowSize.
  LayoutArea area = LayoutArea::Of(kWindowSize).Inset(8);
  LayoutArea top = area.TakeTop(44, 6);
  const LayoutArea close = top.TakeRight(44);
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  // Copied after the close button took its end of the strip. The three notices below all use this
  // place, so Refresh and FillGamePlayers show at most one of them at a time.
  const LayoutArea notice = top;
  LayoutArea foot = area.TakeBottom(50, 6);
  const LayoutArea back = foot.TakeRight(160);
  const LayoutArea invite = foot.TakeLeft(220);
  const LayoutArea login = area.TakeTop(56, 6).Anchored({220, 56}, 0, 0);
  auto list = b.List("Players", {area.Left(), area.Top()}, {kRowSize.x, area.size.y},
                     {.viewSize = {kRowSize.x, area.size.y}, .cellSize = kRowSize,
                      .cellPrefab = std::string(kRowPrefabPath), .hitsInView = true});
  w->playerList = list.get();
  b.Label("LoginArea", notice.centre, notice.size).TextKey("social_login_info").Fit().Bind(w->loginArea);
  b.Button("Login", login.centre, login.size).TextKey("social_login").Fit().Bind(w->loginButton);
  b.Label("SignIn", notice.centre, notice.size).TextKey("social_sign_in_notice").Fit().Bind(w->signInNotice);
  b.Button("Back", back.centre, back.size).TextKey("social_back").Fit().Bind(w->secondButton);
  b.Label("LoggedIn", notice.centre, notice.size).TextKey("social_logged_in").Fit().Bind(w->loggedInArea);
  b.Button("Invite", invite.centre, invite.size).TextKey("social_invite").Fit().Bind(w->inviteButton);
  // The heights here are starting places; OnRowClicked moves a panel to the height of the tapped
  // row.
  w->lowerPanel = BuildPanel(b, "PanelA", -100);
  w->upperPanel = BuildPanel(b, "PanelB", 100);
  return b.root();
}

engine::GameObject* SocialListWindow::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("SocialRow", parent);
  engine::GameObject* root = b.root();
  auto* row = b.ListCell<ItemCell2D>(kRowSize);
  auto& e = row->elements;
  // The parts are stored by RowPart index, the same index FillRow reads them by, so the vector
  // needs its full size before the first assignment.
  e.resize(kRowParts);
  // The picture at the left, the name over the level beside it, the clan
  // (its name over its emblem and the score) at the right.
  LayoutArea cell = LayoutArea::Of(kRowSize, {kRowSize.x / 2.0f, -kRowSize.y / 2.0f}).Inset(6);
  const LayoutArea picture = cell.TakeLeft(64, 10);
  LayoutArea clan = cell.TakeRight(170, 10);
  const std::vector<LayoutArea> player = cell.Column(2, 4);
  // A copy of the whole clan block, taken before the next two lines shrink it: the frame and the
  // marks need the full size, while the score gets what remains in the end.
  const LayoutArea clanFrame = clan;
  const LayoutArea clanName = clan.TakeTop(28, 4);
  const LayoutArea emblem = clan.TakeLeft(32, 8);
  e[kName] = b.Label("Name", player[0].centre, player[0].size).Fit().get();
  e[kLevel] = b.Label("Level", player[1].centre, player[1].size).Fit().get();
  e[kPicture] = b.Image("Picture", picture.centre, {64, 64}).get();
  e[kClanName] = b.Label("Clan", clanName.centre, clanName.size).Fit().get();
  e[kClanEmblem] = b.Image("Emblem", emblem.centre, {32, 32}).get();
  // Two marks in the clan's top right corner.
  const LayoutArea markB = clanFrame.Anchored({20, 20}, 1, 1);
  // The centres are 22 apart and the marks 20 wide, which leaves a gap of 2 between them.
  const LayoutArea markA = LayoutArea::Of({20, 20}, {markB.centre.x - 22.0f, markB.centre.y});
  e[kHiddenA] = b.Image("MarkA", markA.centre, markA.size).get();
  e[kHiddenB] = b.Image("MarkB", markB.centre, markB.size).get();
  e[kScore] = b.Label("Score", clan.centre, clan.size).Fit().get();
  e[kClanDecoration] = b.Image("ClanFrame", clanFrame.centre, clanFrame.size).get();
  return root;
}

void SocialListWindow::RegisterWindow() {
  engine::Prefabs::Register(std::string(kRowPrefabPath), &SocialListWindow::BuildRowPrefab);
  WindowManager::Instance().AddRow<SocialListWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &SocialListWindow::BuildPrefab);
}

void SocialListWindow::Show() {
  Screen2DHandler::Show();
  ReplaceClick(closeButton.Get(), this, &SocialListWindow::OnCloseClicked);
  ReplaceClick(loginButton.Get(), this, &SocialListWindow::OnLoginClicked);
  ReplaceClick(inviteButton.Get(), this, &SocialListWindow::OnInviteClicked);
  ReplaceClick(secondButton.Get(), this, &SocialListWindow::OnSecondCloseClicked);
  for (DetailPanel* p : {&lowerPanel, &upperPanel}) {
    // A tap on the panel outside its buttons puts the panels away.
    ReplaceClick(p->root.Get(), this, &SocialListWindow::OnHidePanelsClicked);
    // Both panels share their handlers: the player acted on is the one selected in
    // FriendListService, so a handler need not know which panel was tapped.
    ReplaceClick(p->visitButton.Get(), this, &SocialListWindow::OnVisitClicked);
    ReplaceClick(p->profileButton.Get(), this, &SocialListWindow::OnProfileClicked);
    ReplaceClick(p->clanInviteButton.Get(), this, &SocialListWindow::OnClanInviteClicked);
    ReplaceClick(p->battleButton.Get(), this, &SocialListWindow::OnBattleClicked);
    ReplaceClick(p->addFriendButton.Get(), this, &SocialListWindow::OnAddFriendClicked);
  }
  ReplaceEvent(playerList, UiEventKind::ItemClicked, this, &SocialListWindow::OnRowClicked);
}

void SocialListWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // Starts the fetch anew at each opening. Rows of an earlier opening are not cleared by Refresh
  // but later, by FillGamePlayers.
  Refresh();
}

void SocialListWindow::HidePanels() {
  SetShown(lowerPanel.root, false);
  SetShown(upperPanel.root, false);
}

void SocialListWindow::Refresh() {
  // The camera and the cover are switched back at the end of Close().
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  if (lowerPanel.root) {
    // Read again at each refresh although the panel may have been moved since: OnRowClicked
    // changes its y alone and takes x and z from here, for the upper panel too.
    panelHome = lowerPanel.root->transform()->position();
    lowerPanel.root->SetVisible(false);
  }
  SetShown(upperPanel.root, false);
  waitingForFriends = false;
  // A flag left from an earlier opening would let Update append social rows before the game rows
  // are filled, and the row indices would no longer match the players.
  loginPending = socialRowsPending = socialRequestPending = secondSocialRows = false;
  // The lists need the game account: without a signed-in user there is
  // nobody to ask for.
  const std::string& userId = AccountSession::Instance().GetUserId();
  SetShown(loginArea, false);
  if (!userId.empty()) {
    FriendListService::Instance().FetchFriends();
    // Update waits for the squad data as well as for the friends, so it is asked for here unless
    // it has been loaded already.
    if (!SquadSet::Instance().ownSquadLoaded) ServerApi::RequestSquadData(userId);
    PopupManager::Instance().ShowWaitIndicator();
    // Marks that the indicator is up. Update, OnDisable, OnEnable and Close all decide by this
    // flag whether to touch it.
    waitingForFriends = true;
    SetShown(signInNotice, false);
  } else {
    SetShown(signInNotice, true);
  }
  SetShown(loggedInArea, false);
}

void SocialListWindow::Update() {
  if (waitingForFriends) {
    const int32_t status = FriendListService::Instance().GetStatus();
    if (status == FriendListService::kFailedStatus) {
      // A failed fetch ends the waiting here, whether or not the squad data came. The indicator is
      // hidden before the message box opens, and the list is not filled.
      PopupManager::Instance().HideWaitIndicator();
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, Text(kErrorTitleText),
                                              Text(kFetchFailedText));
      waitingForFriends = false;
    } else if (status == FriendListService::kIdle && SquadSet::Instance().ownSquadLoaded) {
      // Reached when the friend service is idle and the squad data is there too; with one of them
      // still out, the indicator stays up for another frame.
      PopupManager::Instance().HideWaitIndicator();
      waitingForFriends = false;
      FillGamePlayers();
    }
  }
  if (loginPending && FacebookGameBridge::IsLoggedIn()) loginPending = false;
  if (socialRowsPending) {
    if (SocialFriends() != nullptr) {
      AppendSocialFriends();
      // Cleared with the append, because AppendSocialFriends adds its rows again at every call.
      socialRowsPending = false;
    } else if (!FacebookGameBridge::PendingInvites().empty()) {
      socialRowsPending = false;
      socialRequestPending = true;
    }
  }
  if (socialRequestPending && SocialFriends() != nullptr) socialRequestPending = false;
  if (secondSocialRows && SocialFriends() != nullptr) {
    secondSocialRows = false;
    AppendSocialFriends();
  }
}

void SocialListWindow::FillGamePlayers() {
  const bool loggedIn = FacebookGameBridge::IsLoggedIn();
  if (loggedIn) {
    // Update calls this method before it looks at the flag, so social friends that are already
    // there are appended in the same frame, behind the game rows added below. Otherwise they are
    // asked for and Update keeps looking.
    socialRowsPending = true;
    if (SocialFriends() == nullptr) FacebookGameBridge::LoadFriends(nullptr);
  }
  SetShown(loginArea, !loggedIn);
  SetShown(signInNotice, false);
  SetShown(loggedInArea, loggedIn);
  if (!playerList) return;
  // Removes the social rows too, so the list starts again with the game players at index 0.
  playerList->Clear();
  const std::vector<PlayerSummary>& players = FriendListService::Instance().GetFriends();
  const std::vector<Element2D*> rows = playerList->AddItems(static_cast<int32_t>(players.size()));
  // Stops at the shorter of the two, in case the list hands back fewer rows than asked for.
  for (size_t i = 0; i < rows.size() && i < players.size(); ++i) {
    if (auto* row = dynamic_cast<ItemCell2D*>(rows[i])) FillRow(*row, players[i]);
  }
}

void SocialListWindow::AppendSocialFriends() {
  const std::vector<PlayerSummary>* social = SocialFriends();
  // Appends without clearing, so it has to run after FillGamePlayers and once per filling. A null
  // list means the social data has not been merged yet.
  if (!playerList || social == nullptr) return;
  const std::vector<Element2D*> rows = playerList->AddItems(static_cast<int32_t>(social->size()));
  for (size_t i = 0; i < rows.size() && i < social->size(); ++i) {
    if (auto* row = dynamic_cast<ItemCell2D*>(rows[i])) FillRow(*row, (*social)[i]);
  }
}

void SocialListWindow::FillRow(ItemCell2D& row, const PlayerSummary& player) {
  if (auto* name = row.GetElementAs<Label2D>(kName)) name->SetText(player.nickname);
  // The text holds a place for the number: "Level {0}" with level 7 becomes "Level 7".
  if (auto* level = row.GetElementAs<Label2D>(kLevel)) level->SetText(SafeFormat::Format(Text(kLevelText), player.level));
  if (auto* picture = row.GetElementAs<Label2D>(kPicture)) ProfilePictureCache::Instance().ShowPicture(picture, player.avatar);
  // A clan member without a name or badge gets an empty string for it. Nothing here shows the clan
  // parts again once hidden, so FillRow counts on a row that still has them visible.
  if (player.inClan) {
    if (auto* clan = row.GetElementAs<Label2D>(kClanName)) clan->SetText(player.clanName.value_or(std::string()));
    if (auto* emblem = row.GetElementAs<Label2D>(kClanEmblem)) {
      emblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(player.clanBadge.value_or(std::string())));
    }
  } else {
    row.SetElementVisible(kClanName, false);
    row.SetElementVisible(kClanEmblem, false);
    row.SetElementVisible(kClanDecoration, false);
  }
  row.SetElementVisible(kHiddenA, false);
  row.SetElementVisible(kHiddenB, false);
  if (auto* score = row.GetElementAs<Label2D>(kScore)) score->SetText(std::to_string(player.score));
}

void SocialListWindow::OnRowClicked(const UiEvent&) {
  if (!playerList) return;
  const int32_t index = playerList->GetSelectedIndex();
  const std::vector<PlayerSummary>& game = FriendListService::Instance().GetFriends();
  const std::vector<PlayerSummary>* social = SocialFriends();
  std::optional<PlayerSummary> player;
  bool socialFriend = false;
  // With three game players and two social friends, index 1 is game[1] and index 3 is social[0].
  // Index 5 leaves 5 - 3 = 2, which is not below 2, so no player is found. A negative index is
  // ruled out before the cast to an unsigned type.
  if (index >= 0 && static_cast<size_t>(index) < game.size()) {
    player = game[static_cast<size_t>(index)];
  } else if (index >= 0 && social != nullptr && static_cast<size_t>(index) - game.size() < social->size()) {
    player = (*social)[static_cast<size_t>(index) - game.size()];
    socialFriend = true;
  }
  FriendListService& friends = FriendListService::Instance();
  if (!player) {
    // Drops the former selection, so the panel's buttons cannot act on a player who was tapped
    // earlier.
    friends.selectedPlayer.reset();
    return;
  }
  friends.SetSelectedPlayer(*player);
  Element2D* row = playerList->GetItem(index);
  // The selection stays even when the row has no element; just the panel is not shown.
  if (row == nullptr) return;
  const float y = row->transform()->position().y;
  const VeskerUI* kit = VeskerUI::Instance();
  // With a visible height of 640 the half is 320: a row at 300 gets the lower panel, one at
  // exactly 320 the upper. The design height serves when there is no UI instance.
  const float half = (kit != nullptr ? kit->visibleSize().y : VeskerUI::kDesignHeight) * 0.5f;
  DetailPanel& panel = y < half ? lowerPanel : upperPanel;
  if (!panel.root) return;
  panel.root->SetVisible(true);
  panel.root->transform()->SetPosition({panelHome.x, y, panelHome.z});
  SetShown(panel.profileButton, player->inClan);
  // Offered when the selected player has no clan and the own player is in one, since the
  // invitation is into the own clan.
  SetShown(panel.clanInviteButton, !player->inClan && ClanModel::Instance().IsInClan());
  SetShown(panel.socialFriendMark, socialFriend);
  SetShown(panel.addFriendButton, socialFriend);
  SetShown(panel.gamePlayerMark, !socialFriend);
}

void SocialListWindow::OnVisitClicked(const UiEvent&) {
  // Checked before Close, so a tap without a selection leaves the window open. OpenForVisit takes
  // no player; the selection stays in the service.
  if (FriendListService::Instance().GetSelectedPlayer() == nullptr) return;
  Close();
  ServerWaitWindow::OpenForVisit();
}

void SocialListWindow::OnProfileClicked(const UiEvent&) {
  const PlayerSummary* player = FriendListService::Instance().GetSelectedPlayer();
  if (player == nullptr) return;
  // The pointer is the service's own selection and is read again below, so closing must leave that
  // selection alone.
  Close();
  ClanModel& clan = ClanModel::Instance();
  clan.viewedUserId = player->userId;
  clan.viewedPlayerNumber = player->listNumber;
  if (auto* profile = WindowManager::Instance().GetOrCreate<PlayerProfileWindow>()) {
    profile->SetOtherPlayerMode();
    profile->Open();
  }
}

void SocialListWindow::OnClanInviteClicked(const UiEvent&) {
  const PlayerSummary* player = FriendListService::Instance().GetSelectedPlayer();
  if (player != nullptr) ClanModel::Instance().InvitePlayer(player->userId);
}

void SocialListWindow::OnBattleClicked(const UiEvent&) {
  // Checked first: without troops the player gets the notice and the window stays open, whether or
  // not somebody is selected.
  if (!GameFlowController::HasTroops()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNoTroopsText));
    return;
  }
  if (FriendListService::Instance().GetSelectedPlayer() == nullptr) return;
  Close();
  GameFlowController::Instance().StartMarkedPlayerBattle();
}

void SocialListWindow::OnAddFriendClicked(const UiEvent&) {
  if (const PlayerSummary* player = FriendListService::Instance().GetSelectedPlayer()) {
    // The ids are not cleared by Refresh, and the window is kept for the process, so a second tap
    // on the same player sends nothing even after the window was closed and opened again. The
    // notice below is shown either way.
    if (std::find(requestedIds.begin(), requestedIds.end(), player->userId) == requestedIds.end()) {
      requestedIds.push_back(player->userId);
      FriendListService::Instance().SendFriendRequest(player->userId, false);
    }
    PopupManager::Instance().ShowNotice(Text(kRequestSentText));
  }
  HidePanels();
}

void SocialListWindow::OnHidePanelsClicked(const UiEvent&) { HidePanels(); }

void SocialListWindow::OnLoginClicked(const UiEvent&) {
  loginPending = true;
  FacebookGameBridge::Login(nullptr);
}

void SocialListWindow::OnInviteClicked(const UiEvent&) {
  FacebookGameBridge::InviteFriends(Text(kInviteTitleText), Text(kInviteMessageText));
}

void SocialListWindow::OnCloseClicked(const UiEvent&) { Close(); }
void SocialListWindow::OnSecondCloseClicked(const UiEvent&) { Close(); }

// The side menu hides this page behind another tab while the lists may
// still be asked for: its frame stops, so the wait indicator (which holds
// every touch) goes with it and comes back when the page shows again.
void SocialListWindow::OnDisable() {
  // The flag stays set, unlike in Close, so that OnEnable knows to bring the indicator back.
  if (waitingForFriends) PopupManager::Instance().HideWaitIndicator();
}

void SocialListWindow::OnEnable() {
  Screen2DHandler::OnEnable();
  if (waitingForFriends) PopupManager::Instance().ShowWaitIndicator();
}

void SocialListWindow::Close() {
  // Closed before the lists came: its frame no longer runs to hide the wait
  // indicator, which would hold every touch of the screen below.
  if (waitingForFriends) {
    // Lowered before Close(false): should closing disable the object, OnDisable then finds nothing
    // to hide.
    waitingForFriends = false;
    PopupManager::Instance().HideWaitIndicator();
  }
  // The base's overload with a bool, not a call to itself; the using declaration in the header
  // keeps it visible beside the override.
  Close(false);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

}  // namespace game
