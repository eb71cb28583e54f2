// The clan window's member card: which of its three layouts shows, what the
// player may press on it by rank and war state, its fill from the selected
// member, the entry-board and war opt-in popups it opens, and the war
// markers of the selected member row.

#include <array>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerProfile.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/screens/clanwar/WarOptInPopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Disabled with the normal look kept.
void DisableKeepLook(Button2D* button) {
  // Accepts null, which matters because the member layout is built without a removal button.
  if (button == nullptr) return;
  button->Disable();
  button->SetDisabledLook(false);
}

// Turns a window method without parameters into a click handler, with the method fixed at compile
// time so that the handler needs no captured state.
template <void (ClanWindow::*Action)()>
UiEventHandler On(ClanWindow* w) {
  return UiEventHandler::Bind(w, &ClanWindow::Run<Action>);
}

bool OwnRankIs(int32_t rank) { return ClanModel::Instance().ownMember.rank == rank; }

}  // namespace

// Hides all three layouts, then, when opening, picks one by the player's own rank, fills it from
// selectedMember and wires its buttons. The selection must be set before the call. With open false
// it hides the layouts and resets the buttons, and the rank gate is still applied at the end.
void ClanWindow::SetMemberCard(bool open) {
  // All are hidden first because the player's rank may have changed since the last opening, and
  // the layout shown then need not be the one chosen now.
  for (auto& layout : cardLayouts) SetShown(layout.root.Get(), false);
  SetShown(cardLayouts[kOfficerLayout].nonFriendButton.Get(), true);
  SetShown(cardLayouts[kOfficerLayout].friendButton.Get(), false);
  SetShown(cardLayouts[kMemberLayout].nonFriendButton.Get(), false);
  SetShown(cardLayouts[kMemberLayout].friendButton.Get(), false);
  detailOpen = open;

  const int32_t rank = ClanModel::Instance().ownMember.rank;
  if (open) {
    // The player's rank decides, not the selected member's. A rank that is neither leader nor
    // officer gets the member layout.
    const size_t index = rank == kLeaderRank ? kLeaderLayout : rank == kOfficerRank ? kOfficerLayout : kMemberLayout;
    CardLayout& layout = cardLayouts[index];
    SetShown(layout.root.Get(), true);
    FillMemberCard(layout);
    const bool isFriend = FriendListService::Instance().IsFriend(selectedMember.userId);
    // The two friend buttons stand in the same cell, so exactly one of them is shown; this
    // overrides the defaults set above.
    SetShown(layout.nonFriendButton.Get(), !isFriend);
    SetShown(layout.friendButton.Get(), isFriend);
    if (index == kLeaderLayout) {
      // Here the selected member's rank counts: an officer can be demoted, anyone else is offered
      // the promotion. Both groups stand in one cell, so one is hidden as the other is shown.
      const bool officer = selectedMember.rank == kOfficerRank;
      SetShown(layout.demoteGroup.Get(), officer);
      SetShown(layout.promoteGroup.Get(), !officer);
      if (officer) {
        // The demote and promote buttons are built without a text, so their captions are set here.
        if (Button2D* demote = layout.demoteButton.Get()) demote->SetText(Text(kDemoteText));
        ReplaceEvent(layout.demoteButton, UiEventKind::Click, On<&ClanWindow::OnDemoteClicked>(this));
      } else {
        if (Button2D* promote = layout.promoteButton.Get()) promote->SetText(Text(kPromoteText));
        ReplaceEvent(layout.promoteButton, UiEventKind::Click, On<&ClanWindow::OnPromoteClicked>(this));
      }
      ReplaceEvent(layout.transferButton, UiEventKind::Click, On<&ClanWindow::OnTransferLeadershipClicked>(this));
      ReplaceEvent(layout.removalButton, UiEventKind::Click, On<&ClanWindow::OnKickClicked>(this));
    } else if (index == kOfficerLayout) {
      ReplaceEvent(layout.removalButton, UiEventKind::Click, On<&ClanWindow::OnKickClicked>(this));
      const ClanWarState& war = ClanWarState::Instance();
      // Either flag is enough to allow the removal: with flag 5 set and flag 6 clear, noPermission
      // is false.
      const bool noPermission = !selectedMember.GetStatusFlag(5) && !selectedMember.GetStatusFlag(6);
      // Usable again for this member, whatever the last one's card decided.
      EnableNormal(layout.removalButton.Get());
      // Any one of the three conditions blocks the removal. This has to follow the enabling above,
      // which would otherwise undo it.
      if (war.IsFlagSet() || war.IsPhaseStarted() || noPermission) DisableKeepLook(layout.removalButton.Get());
    }
  }

  CardLayout& leader = cardLayouts[kLeaderLayout];
  // Clears what an earlier selection left disabled on the leader's card. It must run before
  // ApplyRankGate, which can disable the removal button again; in the other order that block would
  // be lost.
  for (Button2D* button : {leader.demoteButton.Get(), leader.promoteButton.Get(), leader.transferButton.Get(),
                           leader.removalButton.Get()}) {
    EnableNormal(button);
  }
  ApplyRankGate();
}

// Decides whether the war opt-in and opt-out buttons can be used, first by rank, then by the war's
// state, which has the last word. It also disables the leader's removal button but doesn't enable
// it again, so callers enable that button beforehand.
void ClanWindow::ApplyRankGate() {
  if (hasSelectedMember) {
    const bool noPermission = !selectedMember.GetStatusFlag(5) && !selectedMember.GetStatusFlag(6);
    bool usable = false;
    if (OwnRankIs(kLeaderRank)) {
      // A leader may act on any member below leader rank.
      usable = selectedMember.rank != kLeaderRank;
      if (noPermission) DisableKeepLook(cardLayouts[kLeaderLayout].removalButton.Get());
    } else if (OwnRankIs(kOfficerRank)) {
      // An officer may act on plain members, rank 3, but not on another officer or the leader. For
      // any other own rank, usable stays false.
      usable = selectedMember.rank == 3;
    }
    SetRankGatedPair(usable);
  }
  // Runs even with no member selected, and after the rank check, so a lock or a scheduled search
  // greys the pair for a leader too. With no timing at all, the rank's decision stands.
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  if (timing != nullptr && (timing->participating == kWarLockStatus || timing->searchSeconds != kNoSearchScheduled)) {
    SetRankGatedPair(false);
  }
}

// Sets both buttons although at most one is shown for a member, so the state is already right when
// a fill swaps them. Unlike DisableKeepLook, the refusal is visible here.
void ClanWindow::SetRankGatedPair(bool usable) {
  for (Button2D* button : {rankGatedFirst.Get(), rankGatedSecond.Get()}) {
    if (usable) {
      EnableNormal(button);
    } else {
      DisableGreyed(button);
    }
  }
}

// Fills the given layout's own labels and buttons as well as the controls that the three layouts
// share, such as the war and board buttons and the rank badges. The member comes from
// selectedMember, not from a parameter.
void ClanWindow::FillMemberCard(CardLayout& layout) {
  if (!layout.root) return;
  const ClanMember& member = selectedMember;
  if (Label2D* name = layout.nameLabel.Get()) name->SetText(EscapeColourTags(member.nickname));
  // Flag 1 swaps the opt-in group for the opt-out button. They share a cell, so showing both would
  // put one over the other.
  const bool registered = member.GetStatusFlag(1);
  SetShown(rankGatedContainer.Get(), !registered);
  SetShown(rankGatedSecond.Get(), registered);
  UpdateMemberBoardButtons();

  CardLayout& leader = cardLayouts[kLeaderLayout];
  for (Button2D* button : {leader.demoteButton.Get(), leader.promoteButton.Get(), leader.transferButton.Get(),
                           leader.removalButton.Get()}) {
    // As in SetMemberCard, enabling comes before the gate, so that the gate's blocks survive.
    EnableNormal(button);
  }
  ApplyRankGate();

  BindClick(rankGatedFirst, On<&ClanWindow::OpenWarOptInForSelected>(this));
  BindClick(rankGatedShared, On<&ClanWindow::OpenWarOptInForSelected>(this));
  BindClick(boardSignUpButton, On<&ClanWindow::OpenBoardSignUpForSelected>(this));
  BindClick(boardWithdrawButton, On<&ClanWindow::OpenBoardWithdrawForSelected>(this));

  if (Label2D* avatar = layout.avatarLabel.Get()) {
    // One label holds both the level text and the member's picture, which is shown behind it as an
    // image.
    avatar->SetText(SafeFormat::Format(Text(kLevelFormatText), member.level));
    ProfilePictureCache::Instance().ShowPicture(avatar, member.avatarId);
  }
  if (Label2D* title = layout.playerLevelLabel.Get()) {
    // The title and icon come from the level's data row and are set only when that row exists.
    if (auto row = GameDataRegistry::Instance().GetPlayerLevelRow(member.level)) {
      title->SetText(row->GetTitle());
      title->SetTexture(row->LoadIcon());
    }
  }
  if (Label2D* clanLabel = layout.clanLabel.Get()) {
    // Members on this card belong to the player's own clan, so its name and emblem are used and
    // none are looked up per member.
    const ClanInfo& own = ClanModel::Instance().ownClan;
    clanLabel->SetText(EscapeColourTags(own.name));
    clanLabel->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(own.emblem)));
  }
  // The member record carries no marker flag: pending(ClanMember::GetMarkerFlag).
  DisableGreyed(layout.markerButton.Get());
  // These follow the order in which BuildMemberCard captions them: profile, visit, close.
  ReplaceEvent(layout.furtherButtons[0], UiEventKind::Click, On<&ClanWindow::OnViewProfileClicked>(this));
  ReplaceEvent(layout.furtherButtons[1], UiEventKind::Click, On<&ClanWindow::OnVisitMemberClicked>(this));
  ReplaceEvent(layout.furtherButtons[2], UiEventKind::Click, On<&ClanWindow::CloseMemberCard>(this));

  // The rank is derived from the member's score and the tier from that rank, so neither has to be
  // stored with the member.
  const int32_t rank = RankModel::RankForPoints(member.score);
  const int32_t tier = RankModel::GetTier(rank);
  for (RankBadge& badge : rankBadges) {
    SetShown(badge.base.Get(), false);
    // Every tier image is hidden before one is chosen, because they lie on top of each other and
    // the last member's would show through.
    for (auto& element : badge.tiers) SetShown(element.Get(), false);
    // A rank of zero or below leaves the whole badge hidden, as its base has just been switched
    // off.
    if (rank <= 0) continue;
    SetShown(badge.base.Get(), true);
    if (Label2D* name = badge.nameLabel.Get()) name->SetText(RankModel::GetRankName(rank));
    // Tiers count from 1 and the images from 0, so tier 3 shows tiers[2]. A tier outside 1..6
    // leaves the badge with its name and no tier image.
    if (tier >= 1 && tier <= 6) SetShown(badge.tiers[static_cast<size_t>(tier - 1)].Get(), true);
  }
}

// Starts by showing and enabling both buttons, so nothing is left over from the previous member,
// and then narrows that down for the selected one.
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
  // Flag 5 is needed as well as a rank of officer or plain member, so a selected leader's button
  // is greyed whatever the flags say.
  const bool usable = (member.rank == kOfficerRank || member.rank == 3) && member.GetStatusFlag(5);
  // Flag 4 chooses the group. For example, an officer with flags 4 and 5 gets a working withdrawal
  // button; with flag 4 alone the same button appears greyed.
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

// Opens the one popup that serves both directions, then sets its mode. The selected member's id is
// handed over after opening, and the card gives way to the popup only when there is such a member.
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
  // The rank is checked again on the tap itself, so the refusal doesn't depend on how the button
  // was last shown or enabled.
  if (!MayOpenMemberPopups()) return;
  auto* popup = WindowManager::Instance().GetOrCreate<WarOptInPopup>();
  if (popup == nullptr) return;
  popup->Open();
  // Marks the popup as acting for another member; memberId below says which one.
  popup->forMember = true;
  if (hasSelectedMember) {
    popup->memberId = selectedMember.userId;
    HideManagerLayout();
  }
}

// Two layouts are enough here because both callers have already turned away an own rank of 3. It
// hides the layout's root and leaves detailOpen as it is.
void ClanWindow::HideManagerLayout() {
  SetShown(cardLayouts[OwnRankIs(kLeaderRank) ? kLeaderLayout : kOfficerLayout].root.Get(), false);
}

// Repaints the marks on the one selected row from the window's copy of the member, without
// refilling the list.
void ClanWindow::UpdateSelectedRowWarMarkers() {
  ShowSelectedRowFlagPair(kMemberWarOn, kMemberWarOff, selectedMember.GetStatusFlag(1));
}

void ClanWindow::UpdateSelectedRowBoardMarkers() {
  ShowSelectedRowFlagPair(kMemberOptionOn, kMemberOptionOff, selectedMember.GetStatusFlag(kBoardFlag));
}

// Shows one of a row's two marks, or neither. It serves both the war marks and the board marks, so
// the level condition below applies to both.
void ClanWindow::ShowSelectedRowFlagPair(size_t on, size_t off, bool flag) {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  // The cast passes a null item through as null, so a single check covers a missing row and a cell
  // of another type.
  auto* cell = dynamic_cast<ListItem2D*>(list->GetItem(list->GetSelectedIndex()));
  if (cell == nullptr) return;
  auto part = [cell](size_t i) -> Element2D* {
    // A row may have fewer parts than the index asks for, or an empty one; both give null.
    if (i >= cell->parts.size() || !cell->parts[i]) return nullptr;
    return cell->parts[i]->GetComponent<Element2D>();
  };
  SetShown(part(on), false);
  // The "on" mark also needs the player's value 1 to reach warIconMainLevel. With the flag set, a
  // value of 4 and a level of 5, it stays hidden, and so does the "off" mark, which looks at the
  // flag alone.
  SetShown(part(on), flag && PlayerProfile::Instance().GetValue(1) >= warIconMainLevel);
  SetShown(part(off), false);
  SetShown(part(off), !flag);
}

// Flags are numbered from 1 while statusFlags starts at 0, hence kBoardFlag - 1. The copy is
// changed first because the refreshes after it read the selected member.
void ClanWindow::SetMemberBoardFlag(const std::string& userId, bool on) {
  // The model keeps the own record and the list's; the card is the window's copy.
  if (hasSelectedMember && selectedMember.userId == userId) selectedMember.statusFlags[kBoardFlag - 1] = on;
  UpdateBoardButtons();
  UpdateSelectedRowBoardMarkers();
  FillMemberList();
}

void ClanWindow::PrepareMemberFocus() {
  // Begun before the element checks below, so the request's success and failure handlers are in
  // place even when the focus button is absent.
  ClanModel::Instance().BeginRequest([this] { OnOpenDonationPage(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
  Element2D* button = memberFocusButton.Get();
  if (button == nullptr) return;
  SetShown(button, false);
  Element2D* inner = memberFocusInner.Get();
  if (inner == nullptr) return;
  if (engine::Transform* child = inner->transform()->Find(std::string(kMemberFocusChild))) child->gameObject()->SetActive(false);
  engine::Vector3 at = inner->transform()->localPosition();
  // Moves the element to the other side of its parent's origin and a fifth further out: an x of 50
  // becomes -60. The factor applies to the present position, so a second run would start from the
  // moved one.
  at.x *= -1.2f;
  inner->transform()->SetLocalPosition(at);
}

// Builds the three layouts in the same space, all hidden, and then the shared controls over them.
// Each Take call cuts its strip off the area and leaves the rest for the next, so the order of the
// calls is the layout.
void ClanWindow::BuildMemberCard(PrefabBuilder& b, ClanWindow* w, const LayoutArea& room) {
  // The card takes the list's room, on a fill of its own: the name and the
  // marker along its top, the picture, the member's level and clan and the
  // rank badges under them, then two rows of buttons (what the player can
  // do with the member; what the card's rank allows).
  LayoutArea inside = room.Inset(8);
  // Row B is taken first and so lies at the very bottom, with row A directly above it.
  const LayoutArea rowB = inside.TakeBottom(44, 6);
  const LayoutArea rowA = inside.TakeBottom(44, 6);
  LayoutArea top = inside.TakeTop(30, 4);
  const LayoutArea marker = top.TakeRight(50, 6);
  // The name gets what the marker left of the top strip.
  const LayoutArea name = top;
  const LayoutArea avatar = inside.TakeLeft(90, 8);
  // One cell for each badge in rankBadges, taken from the right. The picture and the badges are
  // cut off first, so the two text lines share the width that remains between them.
  const std::vector<LayoutArea> badges = inside.TakeRight(200, 6).Row(static_cast<int>(w->rankBadges.size()), 4);
  const std::vector<LayoutArea> lines = inside.Column(2, 4);
  const std::vector<LayoutArea> a = rowA.Row(4, 6);
  const std::vector<LayoutArea> c = rowB.Row(6, 4);
  // Row A: profile, visit, close and the friendship; row B: demote or
  // promote, transfer, remove, the war's opt-in or opt-out, its help, and
  // the board's sign-up or withdrawal.
  const auto local = [](const LayoutArea& cell, const LayoutArea& frame) {
    // The areas are in the window's coordinates, but a card's children are placed relative to the
    // card. A cell centred at (100, 20) in a card centred at (0, -50) goes to (100, 70).
    return engine::Vector2{cell.centre.x - frame.centre.x, cell.centre.y - frame.centre.y};
  };
  static constexpr std::array<const char*, 3> kNames = {"LeaderCard", "OfficerCard", "MemberCard"};
  for (size_t i = 0; i < w->cardLayouts.size(); ++i) {
    CardLayout& layout = w->cardLayouts[i];
    b.Image(kNames[i], room.centre, room.size).Hidden().Bind(layout.root);
    PrefabBuilder::OverCells(*layout.root);
    WindowBackdrop::FillUnder(*layout.root);
    w->memberCards[i] = layout.root;
    // From here to the matching Out, new elements become children of this card, so hiding its root
    // hides them too. A missing Out would nest the next card inside this one.
    b.Into(layout.root.Get());
    b.Label("Name", local(name, room), name.size).Fit().Bind(layout.nameLabel);
    b.Label("Avatar", local(avatar, room), avatar.size).Fit().Bind(layout.avatarLabel);
    b.Label("PlayerLevel", local(lines[0], room), lines[0].size).Fit().Bind(layout.playerLevelLabel);
    b.Label("Clan", local(lines[1], room), lines[1].size).Fit().Bind(layout.clanLabel);
    b.Button("Marker", local(marker, room), marker.size).Bind(layout.markerButton);
    static constexpr std::array<const char*, 3> kFurther = {"clan_card_profile", "clan_card_visit", "clan_close"};
    for (size_t k = 0; k < layout.furtherButtons.size(); ++k) {
      b.Button("Further" + std::to_string(k + 1), local(a[k], room), a[k].size)
          .TextKey(kFurther[k])
          .Fit()
          .Bind(layout.furtherButtons[k]);
    }
    b.Button("AddFriend", local(a[3], room), a[3].size).TextKey("clan_card_befriend").Fit().Bind(layout.nonFriendButton);
    // Takes the same cell as the add button and starts hidden; SetMemberCard picks between them by
    // friendship.
    b.Button("RemoveFriend", local(a[3], room), a[3].size)
        .TextKey("clan_card_unfriend")
        .Fit()
        .Hidden()
        .Bind(layout.friendButton);
    if (i == kLeaderLayout) {
      b.Element<Element2D>("DemoteGroup", local(c[0], room), c[0].size).Bind(layout.demoteGroup);
      b.Into(layout.demoteGroup.Get());
      // The group already stands on the cell, so the button sits at its centre, {0, 0}, and needs
      // no conversion.
      b.Button("Demote", {0, 0}, c[0].size).Fit().Bind(layout.demoteButton);
      b.Out();
      b.Element<Element2D>("PromoteGroup", local(c[0], room), c[0].size).Bind(layout.promoteGroup);
      b.Into(layout.promoteGroup.Get());
      b.Button("Promote", {0, 0}, c[0].size).Fit().Bind(layout.promoteButton);
      b.Out();
      b.Button("Transfer", local(c[1], room), c[1].size).TextKey("clan_card_transfer").Fit().Bind(layout.transferButton);
    }
    // The member layout has no removal button, so code reaching for it there must expect null.
    if (i != kMemberLayout) {
      b.Button("Remove", local(c[2], room), c[2].size).TextKey("clan_card_remove").Fit().Bind(layout.removalButton);
    }
    b.Out();
  }
  // Shared by the three cards, over their fills; shown with a card.
  b.Element<Element2D>("WarOptInGroup", c[3].centre, c[3].size).Hidden().Bind(w->rankGatedContainer);
  // These controls hang outside the cards, so their cells are used in window coordinates, without
  // the conversion above. Hiding a card's root therefore doesn't hide them.
  b.Into(w->rankGatedContainer.Get());
  b.Button("WarOptIn", {0, 0}, c[3].size).TextKey("clan_war_opt_in").Fit().Bind(w->rankGatedFirst);
  b.Out();
  // Shares its cell with the opt-in group and starts hidden; FillMemberCard swaps the two by flag
  // 1.
  b.Button("WarOptOut", c[3].centre, c[3].size).TextKey("clan_war_opt_out").Fit().Hidden().Bind(w->rankGatedSecond);
  b.Button("WarOptShared", c[4].centre, c[4].size).Text("?").Hidden().Bind(w->rankGatedShared);
  b.Element<Element2D>("BoardSignUpGroup", c[5].centre, c[5].size).Hidden().Bind(w->boardSignUpGroup);
  b.Into(w->boardSignUpGroup.Get());
  b.Button("BoardSignUp", {0, 0}, c[5].size).TextKey("clan_card_board_in").Fit().Bind(w->boardSignUpButton);
  b.Out();
  // The same cell as the sign-up group, because a member is offered one of the two.
  b.Element<Element2D>("BoardWithdrawGroup", c[5].centre, c[5].size).Hidden().Bind(w->boardWithdrawGroup);
  b.Into(w->boardWithdrawGroup.Get());
  b.Button("BoardWithdraw", {0, 0}, c[5].size).TextKey("clan_card_board_out").Fit().Bind(w->boardWithdrawButton);
  b.Out();
  for (size_t i = 0; i < w->rankBadges.size(); ++i) {
    RankBadge& badge = w->rankBadges[i];
    const LayoutArea& cell = badges[i];
    b.Element<Element2D>("RankBadge" + std::to_string(i + 1), cell.centre, cell.size).Hidden().Bind(badge.base);
    b.Into(badge.base.Get());
    // A fresh area of the cell's size, because the badge's children are placed relative to its
    // base.
    LayoutArea inner = LayoutArea::Of(cell.size);
    const LayoutArea label = inner.TakeBottom(24, 2);
    const LayoutArea tier = inner.Anchored({36, 36}, 0, 0);
    // The tier images are stacked in one 36 by 36 spot, all hidden, and FillMemberCard reveals at
    // most one.
    for (size_t k = 0; k < badge.tiers.size(); ++k) {
      b.Image("Tier" + std::to_string(k + 1), tier.centre, tier.size).Hidden().Bind(badge.tiers[k]);
    }
    b.Label("Name", label.centre, label.size).Fit().Bind(badge.nameLabel);
    b.Out();
  }
}

}  // namespace game
