// The clan window's member card: which of its three layouts shows, what the
// player may press on it by rank and war state, its fill from the selected
// member, the entry-board and war opt-in popups it opens, and the war
// markers of the selected member row.

#include <array>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/ClanModel.h"
#include "game/base/ClanWarState.h"
#include "game/base/PlayerProfile.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/screens/shared/ProfilePictureCache.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/shared/BoardSignUpPopup.h"
#include "game/screens/shared/WarOptInPopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Disabled with the normal look kept.
void DisableKeepLook(Button2D* button) {
  if (button == nullptr) return;
  button->Disable();
  button->SetDisabledLook(false);
}

// Every click listener gone, then the one action.
void Rewire(Button2D* button, const UiEventHandler& action) {
  if (button == nullptr) return;
  button->RemoveAllListeners(UiEventKind::Click);
  button->AddListener(UiEventKind::Click, action);
}

// The action once, however often it is wired.
void WireOnce(Button2D* button, const UiEventHandler& action) {
  if (button == nullptr) return;
  button->RemoveListener(UiEventKind::Click, action);
  button->AddListener(UiEventKind::Click, action);
}

template <void (ClanWindow::*Action)()>
UiEventHandler On(ClanWindow* w) {
  return UiEventHandler::Bind(w, &ClanWindow::Run<Action>);
}

bool OwnRankIs(int32_t rank) { return ClanModel::Instance().ownMember.rank == rank; }

}  // namespace

void ClanWindow::SetMemberCard(bool open) {
  for (auto& layout : cardLayouts) SetShown(layout.root.Get(), false);
  SetShown(cardLayouts[kOfficerLayout].nonFriendButton.Get(), true);
  SetShown(cardLayouts[kOfficerLayout].friendButton.Get(), false);
  SetShown(cardLayouts[kMemberLayout].nonFriendButton.Get(), false);
  SetShown(cardLayouts[kMemberLayout].friendButton.Get(), false);
  detailOpen = open;

  const int32_t rank = ClanModel::Instance().ownMember.rank;
  if (open) {
    const size_t index = rank == kLeaderRank ? kLeaderLayout : rank == kOfficerRank ? kOfficerLayout : kMemberLayout;
    CardLayout& layout = cardLayouts[index];
    SetShown(layout.root.Get(), true);
    FillMemberCard(layout);
    const bool isFriend = FriendListService::Instance().IsFriend(selectedMember.userId);
    SetShown(layout.nonFriendButton.Get(), !isFriend);
    SetShown(layout.friendButton.Get(), isFriend);
    if (index == kLeaderLayout) {
      const bool officer = selectedMember.rank == kOfficerRank;
      SetShown(layout.demoteGroup.Get(), officer);
      SetShown(layout.promoteGroup.Get(), !officer);
      if (officer) {
        if (Button2D* demote = layout.demoteButton.Get()) demote->SetText(Text(kDemoteText));
        Rewire(layout.demoteButton.Get(), On<&ClanWindow::OnDemoteClicked>(this));
      } else {
        if (Button2D* promote = layout.promoteButton.Get()) promote->SetText(Text(kPromoteText));
        Rewire(layout.promoteButton.Get(), On<&ClanWindow::OnPromoteClicked>(this));
      }
      Rewire(layout.transferButton.Get(), On<&ClanWindow::OnTransferLeadershipClicked>(this));
      Rewire(layout.removalButton.Get(), On<&ClanWindow::OnKickClicked>(this));
    } else if (index == kOfficerLayout) {
      Rewire(layout.removalButton.Get(), On<&ClanWindow::OnKickClicked>(this));
      const ClanWarState& war = ClanWarState::Instance();
      const bool noPermission = !selectedMember.GetStatusFlag(5) && !selectedMember.GetStatusFlag(6);
      if (war.IsFlagSet() || war.IsPhaseStarted() || noPermission) DisableKeepLook(layout.removalButton.Get());
    }
  }

  CardLayout& leader = cardLayouts[kLeaderLayout];
  for (Button2D* button : {leader.demoteButton.Get(), leader.promoteButton.Get(), leader.transferButton.Get(),
                           leader.removalButton.Get()}) {
    EnableNormal(button);
  }
  ApplyRankGate();
}

void ClanWindow::ApplyRankGate() {
  if (hasSelectedMember) {
    const bool noPermission = !selectedMember.GetStatusFlag(5) && !selectedMember.GetStatusFlag(6);
    bool usable = false;
    if (OwnRankIs(kLeaderRank)) {
      usable = selectedMember.rank != kLeaderRank;
      if (noPermission) DisableKeepLook(cardLayouts[kLeaderLayout].removalButton.Get());
    } else if (OwnRankIs(kOfficerRank)) {
      usable = selectedMember.rank == 3;
    }
    SetRankGatedPair(usable);
  }
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  if (timing != nullptr && (timing->participating == kWarLockStatus || timing->searchSeconds != kNoSearchScheduled)) {
    SetRankGatedPair(false);
  }
}

void ClanWindow::SetRankGatedPair(bool usable) {
  for (Button2D* button : {rankGatedFirst.Get(), rankGatedSecond.Get()}) {
    if (usable) {
      EnableNormal(button);
    } else {
      DisableGreyed(button);
    }
  }
}

void ClanWindow::FillMemberCard(CardLayout& layout) {
  if (!layout.root) return;
  const ClanMember& member = selectedMember;
  if (Label2D* name = layout.nameLabel.Get()) name->SetText(EscapeColourTags(member.nickname));
  const bool registered = member.GetStatusFlag(1);
  SetShown(rankGatedContainer.Get(), !registered);
  SetShown(rankGatedSecond.Get(), registered);
  UpdateMemberBoardButtons();

  CardLayout& leader = cardLayouts[kLeaderLayout];
  for (Button2D* button : {leader.demoteButton.Get(), leader.promoteButton.Get(), leader.transferButton.Get(),
                           leader.removalButton.Get()}) {
    EnableNormal(button);
  }
  ApplyRankGate();

  WireOnce(rankGatedFirst.Get(), On<&ClanWindow::OpenWarOptInForSelected>(this));
  WireOnce(rankGatedShared.Get(), On<&ClanWindow::OpenWarOptInForSelected>(this));
  WireOnce(boardSignUpButton.Get(), On<&ClanWindow::OpenBoardSignUpForSelected>(this));
  WireOnce(boardWithdrawButton.Get(), On<&ClanWindow::OpenBoardWithdrawForSelected>(this));

  if (Label2D* avatar = layout.avatarLabel.Get()) {
    avatar->SetText(SafeFormat::Format(Text(kLevelFormatText), member.level));
    ProfilePictureCache::Instance().ShowPicture(avatar, member.avatarId);
  }
  if (Label2D* title = layout.playerLevelLabel.Get()) {
    if (auto row = GameDataRegistry::Instance().GetPlayerLevelRow(member.level)) {
      title->SetText(row->GetTitle());
      title->SetTexture(row->LoadIcon());
    }
  }
  if (Label2D* clanLabel = layout.clanLabel.Get()) {
    const ClanInfo& own = ClanModel::Instance().ownClan;
    clanLabel->SetText(EscapeColourTags(own.name));
    clanLabel->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(own.emblem)));
  }
  // The member record carries no marker flag: pending(ClanMember::GetMarkerFlag).
  DisableGreyed(layout.markerButton.Get());
  Rewire(layout.furtherButtons[0].Get(), On<&ClanWindow::OnViewProfileClicked>(this));
  Rewire(layout.furtherButtons[1].Get(), On<&ClanWindow::OnVisitMemberClicked>(this));
  Rewire(layout.furtherButtons[2].Get(), On<&ClanWindow::CloseMemberCard>(this));

  const int32_t rank = RankModel::RankForPoints(member.score);
  const int32_t tier = RankModel::GetTier(rank);
  for (RankBadge& badge : rankBadges) {
    SetShown(badge.base.Get(), false);
    for (auto& element : badge.tiers) SetShown(element.Get(), false);
    if (rank <= 0) continue;
    SetShown(badge.base.Get(), true);
    if (Label2D* name = badge.nameLabel.Get()) name->SetText(RankModel::GetRankName(rank));
    if (tier >= 1 && tier <= 6) SetShown(badge.tiers[static_cast<size_t>(tier - 1)].Get(), true);
  }
}

void ClanWindow::UpdateMemberBoardButtons() {
  Button2D* signUp = boardSignUpButton.Get();
  Button2D* withdraw = boardWithdrawButton.Get();
  if (signUp != nullptr) {
    SetShown(boardSignUpGroup.Get(), true);
    signUp->SetVisible(true);
    EnableNormal(signUp);
  }
  if (withdraw != nullptr) {
    SetShown(boardWithdrawGroup.Get(), true);
    withdraw->SetVisible(true);
    EnableNormal(withdraw);
  }
  if (OwnRankIs(3)) return;
  const ClanMember& member = selectedMember;
  const bool usable = (member.rank == kOfficerRank || member.rank == 3) && member.GetStatusFlag(5);
  const bool signedUp = member.GetStatusFlag(4);
  SetShown(boardSignUpGroup.Get(), !signedUp);
  SetShown(boardWithdrawGroup.Get(), signedUp);
  if (!usable) DisableGreyed(signedUp ? withdraw : signUp);
}

namespace {

// A rank above a plain member's opens the popups; a plain member's tap does nothing.
bool MayOpenMemberPopups() { return !OwnRankIs(3); }

}  // namespace

void ClanWindow::OpenBoardSignUpForSelected() { OpenBoardPopup(true); }
void ClanWindow::OpenBoardWithdrawForSelected() { OpenBoardPopup(false); }

void ClanWindow::OpenBoardPopup(bool signUp) {
  if (!MayOpenMemberPopups()) return;
  auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  if (popup == nullptr) return;
  popup->Open();
  if (signUp) {
    popup->SetSignUpMode();
  } else {
    popup->SetWithdrawMode();
  }
  if (hasSelectedMember) {
    popup->userId = selectedMember.userId;
    HideManagerLayout();
  }
}

void ClanWindow::OpenWarOptInForSelected() {
  if (!MayOpenMemberPopups()) return;
  auto* popup = WindowManager::Instance().GetOrCreate<WarOptInPopup>();
  if (popup == nullptr) return;
  popup->Open();
  popup->forMember = true;
  if (hasSelectedMember) {
    popup->memberId = selectedMember.userId;
    HideManagerLayout();
  }
}

void ClanWindow::HideManagerLayout() {
  SetShown(cardLayouts[OwnRankIs(kLeaderRank) ? kLeaderLayout : kOfficerLayout].root.Get(), false);
}

void ClanWindow::UpdateSelectedRowWarMarkers() {
  ShowSelectedRowFlagPair(kMemberWarOn, kMemberWarOff, selectedMember.GetStatusFlag(1));
}

void ClanWindow::UpdateSelectedRowBoardMarkers() {
  ShowSelectedRowFlagPair(kMemberOptionOn, kMemberOptionOff, selectedMember.GetStatusFlag(kBoardFlag));
}

void ClanWindow::ShowSelectedRowFlagPair(size_t on, size_t off, bool flag) {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  auto* cell = dynamic_cast<ListItem2D*>(list->GetItem(list->GetSelectedIndex()));
  if (cell == nullptr) return;
  auto part = [cell](size_t i) -> Element2D* {
    if (i >= cell->parts.size() || !cell->parts[i]) return nullptr;
    return cell->parts[i]->GetComponent<Element2D>();
  };
  SetShown(part(on), false);
  SetShown(part(on), flag && PlayerProfile::Instance().GetValue(1) >= warIconMainLevel);
  SetShown(part(off), false);
  SetShown(part(off), !flag);
}

void ClanWindow::SetMemberBoardFlag(const std::string& userId, bool on) {
  // The model keeps the own record and the list's; the card is the window's copy.
  if (hasSelectedMember && selectedMember.userId == userId) selectedMember.statusFlags[kBoardFlag - 1] = on;
  UpdateBoardButtons();
  UpdateSelectedRowBoardMarkers();
  FillMemberList();
}

void ClanWindow::PrepareMemberFocus() {
  ClanModel::Instance().BeginRequest([this] { OnOpenDonationPage(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
  Button2D* button = memberFocusButton.Get();
  if (button == nullptr) return;
  SetShown(button, false);
  Element2D* inner = memberFocusInner.Get();
  if (inner == nullptr) return;
  if (engine::Transform* child = inner->transform()->Find(std::string(kMemberFocusChild))) child->gameObject()->SetActive(false);
  engine::Vector3 at = inner->transform()->localPosition();
  at.x *= -1.2f;
  inner->transform()->SetLocalPosition(at);
}

void ClanWindow::BuildMemberCard(PrefabBuilder& b, ClanWindow* w) {
  static constexpr std::array<const char*, 3> kNames = {"LeaderCard", "OfficerCard", "MemberCard"};
  for (size_t i = 0; i < w->cardLayouts.size(); ++i) {
    CardLayout& layout = w->cardLayouts[i];
    b.Element<Element2D>(kNames[i], {300, 0}, {400, 360}).Hidden().Bind(layout.root);
    w->memberCards[i] = layout.root;
    b.Into(layout.root.Get());
    b.Label("Name", {0, 150}, {380, 36}).Bind(layout.nameLabel);
    b.Label("Avatar", {-130, 90}, {100, 80}).Bind(layout.avatarLabel);
    b.Label("PlayerLevel", {60, 100}, {240, 36}).Bind(layout.playerLevelLabel);
    b.Label("Clan", {60, 60}, {240, 36}).Bind(layout.clanLabel);
    b.Button("Marker", {150, 150}, {50, 40}).Bind(layout.markerButton);
    static constexpr std::array<const char*, 3> kFurther = {"clan_card_profile", "clan_card_visit", "clan_close"};
    for (size_t k = 0; k < layout.furtherButtons.size(); ++k) {
      b.Button("Further" + std::to_string(k + 1), {-120.0f + 120.0f * static_cast<float>(k), -150}, {110, 44})
          .TextKey(kFurther[k])
          .Bind(layout.furtherButtons[k]);
    }
    b.Button("AddFriend", {-120, -100}, {110, 44}).TextKey("clan_card_befriend").Bind(layout.nonFriendButton);
    b.Button("RemoveFriend", {-120, -100}, {110, 44}).TextKey("clan_card_unfriend").Hidden().Bind(layout.friendButton);
    if (i == kLeaderLayout) {
      b.Element<Element2D>("DemoteGroup", {0, 0}, {110, 44}).Bind(layout.demoteGroup);
      b.Into(layout.demoteGroup.Get());
      b.Button("Demote", {0, 0}, {110, 44}).Bind(layout.demoteButton);
      b.Out();
      b.Element<Element2D>("PromoteGroup", {0, 0}, {110, 44}).Bind(layout.promoteGroup);
      b.Into(layout.promoteGroup.Get());
      b.Button("Promote", {0, 0}, {110, 44}).Bind(layout.promoteButton);
      b.Out();
      b.Button("Transfer", {120, 0}, {110, 44}).TextKey("clan_card_transfer").Bind(layout.transferButton);
    }
    if (i != kMemberLayout) {
      b.Button("Remove", {120, -50}, {110, 44}).TextKey("clan_card_remove").Bind(layout.removalButton);
    }
    b.Out();
  }
  b.Element<Element2D>("WarOptInGroup", {320, -100}, {140, 44}).Bind(w->rankGatedContainer);
  b.Into(w->rankGatedContainer.Get());
  b.Button("WarOptIn", {0, 0}, {140, 44}).TextKey("clan_war_opt_in").Bind(w->rankGatedFirst);
  b.Out();
  b.Button("WarOptOut", {320, -100}, {140, 44}).TextKey("clan_war_opt_out").Hidden().Bind(w->rankGatedSecond);
  b.Button("WarOptShared", {450, -100}, {60, 44}).Text("?").Bind(w->rankGatedShared);
  b.Element<Element2D>("BoardSignUpGroup", {260, -50}, {140, 44}).Bind(w->boardSignUpGroup);
  b.Into(w->boardSignUpGroup.Get());
  b.Button("BoardSignUp", {0, 0}, {140, 44}).TextKey("clan_card_board_in").Bind(w->boardSignUpButton);
  b.Out();
  b.Element<Element2D>("BoardWithdrawGroup", {260, -50}, {140, 44}).Hidden().Bind(w->boardWithdrawGroup);
  b.Into(w->boardWithdrawGroup.Get());
  b.Button("BoardWithdraw", {0, 0}, {140, 44}).TextKey("clan_card_board_out").Bind(w->boardWithdrawButton);
  b.Out();
  for (size_t i = 0; i < w->rankBadges.size(); ++i) {
    RankBadge& badge = w->rankBadges[i];
    b.Element<Element2D>("RankBadge" + std::to_string(i + 1), {450, 150.0f - 60.0f * static_cast<float>(i)}, {100, 50})
        .Hidden()
        .Bind(badge.base);
    b.Into(badge.base.Get());
    b.Label("Name", {0, -20}, {100, 24}).Bind(badge.nameLabel);
    for (size_t k = 0; k < badge.tiers.size(); ++k) {
      b.Image("Tier" + std::to_string(k + 1), {0, 0}, {40, 40}).Hidden().Bind(badge.tiers[k]);
    }
    b.Out();
  }
}

}  // namespace game
