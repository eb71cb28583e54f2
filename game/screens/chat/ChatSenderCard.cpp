/*
 * Holds back chat sends that come too fast, and runs the popup about a message's sender together
 * with the list of blocked players. Build lays the panels out on the host's prefab and Wire ties
 * the clicks. ShowProfileCard then stores the sender as the selected player of FriendListService,
 * and the card's buttons act on that stored record, not on the message. Blocking and unblocking
 * pass through a confirmation box, change the shared blocked map, call the host's onBlockChanged
 * and tell ChatModel last. The block list's cells carry a hidden user id, which the unblock step
 * reads back.
 */
#include "game/ui/windows/Screen2DHandler.h"
#include "game/screens/chat/ChatSenderCard.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerRef.h"
#include "game/models/RankModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatMessage.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/chat/PlayerTargetWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

engine::GameObject* BuildBlockCell(engine::Transform* parent) {
  PrefabBuilder b("ChatBlockCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, 400, 60};
  // The order must match BlockPart, since FillBlockList and the unblock steps fetch the parts by
  // that number; a part moved here without the enum would be looked up as another widget.
  cell->parts = {b.Label("Name", {150, -30}, {200, 26}).get()->gameObject(),
                 b.Button("Unblock", {340, -30}, {100, 44}).TextKey("chat_unblock").get()->gameObject(),
                 b.Image("Picture", {40, -30}, {48, 48}).get()->gameObject(),
                 b.Label("UserId", {150, -50}, {200, 20}).get()->gameObject()};
  return b.root();
}
constexpr const char* kBlockCellPrefabPath = "UI/Windows/ChatBlockCell";

}  // namespace

namespace {

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}


// The tier icon of a rank of 1 or more: the rank model's tier, from 1.
size_t TierOf(int32_t rank) { return static_cast<size_t>(RankModel::GetTier(rank) - 1); }

// What the shared match window must forget before another screen opens.
void LeaveMatchResult() {
  // Get yields a window that already exists and does not build one. Without it there is nothing to
  // forget, and the clan war notice flag stays as it is.
  if (auto* result = WindowManager::Instance().Get<MatchResultWindow>()) {
    result->CloseLinkedWindow();
    result->ClearPendingFlag();
    ClanWarModel::Instance().SetNoticePending(false);
  }
}

void CloseHudSideMenu() {
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CloseSideMenu();
}

}  // namespace

// times_ holds the last three accepted sends, oldest first. After sends at 0, 3 and 6 seconds, one
// at 9 is refused because 9 - 0 is not over 10; one at 10.5 passes and the stamps become 3, 6 and
// 10.5. A gap of exactly ten seconds is refused too. A refusal leaves the stamps alone, so
// repeated tries do not lengthen the wait.
bool ChatSendLimiter::Admit(float now) {
  if (now - times_[0] > kWindowSeconds) {
    times_[0] = times_[1];
    times_[1] = times_[2];
    times_[2] = now;
    return true;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kRefusedTextId));
  return false;
}

void ChatSenderCard::SetShown(const engine::Ref<Element2D>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The card and the block list are popups of the host: shown, they stand
// over its rows, which the rows' own list camera draws last.
void ChatSenderCard::ShowOverHost(const engine::Ref<Element2D>& panel, bool shown) {
  // Visibility and depth change together: a panel raised on showing has to be dropped on hiding.
  // Hiding calls DropPart even for a panel that was not up, as when the host hides the card on its
  // refresh.
  if (!panel) return;
  panel->SetVisible(shown);
  if (shown) {
    Screen2DHandler::RaisePart(*panel->transform());
  } else {
    Screen2DHandler::DropPart(*panel->transform());
  }
}

// Runs while the host's prefab is under construction. Into makes an element the parent of what
// follows and Out steps back, so the two must stay paired, or later parts land inside the wrong
// panel and the host's builder is left on another level than it came with.
ChatSenderCard* ChatSenderCard::Build(PrefabBuilder& b, engine::Vector2 blockListAt) {
  // The list below refers to its cell by path, so the cell is registered first. The check keeps a
  // second host's Build from registering it again.
  if (!engine::Prefabs::Contains(kBlockCellPrefabPath)) engine::Prefabs::Register(kBlockCellPrefabPath, &BuildBlockCell);
  auto* card = b.root()->AddComponent<ChatSenderCard>();
  b.Image("BlockListGroup", blockListAt, {100, 40}).Bind(card->blockListGroup);
  b.Into(card->blockListGroup.Get());
  b.Button("BlockList", {0, 0}, {90, 40}).TextKey("chat_block_list").Bind(card->blockListButton);
  b.Label("BlockCount", {0, -24}, {90, 20}).Bind(card->blockCountLabel);
  b.Out();
  // The block list and the card are popups of the host: built hidden, they
  // show when asked for, not when the host opens.
  b.Image("BlockListPanel", {0, 0}, {440, 420}).Hidden().Bind(card->blockListPanel);
  b.Into(card->blockListPanel.Get());
  b.List("Blocked", {-200, 180}, {400, 360},
         {.viewSize = {400, 360}, .cellSize = {400, 60}, .cellPrefab = kBlockCellPrefabPath})
      .Bind(card->blockList);
  b.Out();
  b.Image("Card", {0, 0}, {460, 320}).Hidden().Bind(card->cardPanel);
  // The card and the block list stand over the host's rows (a list's cells
  // stand a unit in front of the window), so their buttons take the touch.
  for (Element2D* panel : {card->cardPanel.Get(), card->blockListPanel.Get()}) {
    const engine::Vector3 at = panel->transform()->localPosition();
    panel->transform()->SetLocalPosition({at.x, at.y, kPanelDepth});
  }
  b.Into(card->cardPanel.Get());
  b.Label("Name", {0, 120}, {300, 30}).Bind(card->nameLabel);
  b.Label("Level", {-120, 80}, {180, 30}).Bind(card->levelLabel);
  b.Label("LevelTitle", {80, 80}, {200, 30}).Bind(card->levelTitleLabel);
  b.Label("Clan", {0, 40}, {300, 30}).Bind(card->clanLabel);
  b.Image("Rank", {-180, 120}, {48, 48}).Bind(card->rankMarker);
  b.Label("RankName", {-180, 80}, {120, 24}).Bind(card->rankNameLabel);
  // The icons share one spot, so no more than one may be visible at a time. Index i holds tier i +
  // 1, which is why TierOf takes one off.
  for (size_t i = 0; i < ChatSenderCard::kTierCount; ++i) {
    b.Image("Tier" + std::to_string(i + 1), {-180, 120}, {40, 40}).Bind(card->tierIcons[i]);
  }
  card->sameClanMarker = b.Image("SameClan", {160, 40}, {24, 24})->gameObject();
  card->otherClanMarker = b.Image("OtherClan", {160, 40}, {24, 24})->gameObject();
  b.Image("RowA", {0, -100}, {440, 60}).Bind(card->noClanRow);
  b.Into(card->noClanRow.Get());
  b.Button("Visit", {-145, 0}, {130, 50}).TextKey("chat_card_visit").Bind(card->noClanRowButtons[ChatSenderCard::kActionVisit]);
  b.Button("Player", {0, 0}, {130, 50}).TextKey("chat_card_player").Bind(card->noClanRowButtons[ChatSenderCard::kActionPlayer]);
  b.Button("Block", {145, 0}, {130, 50}).TextKey("chat_card_block").Bind(card->noClanRowButtons[ChatSenderCard::kActionBlock]);
  b.Out();
  b.Image("RowB", {0, -100}, {440, 60}).Bind(card->clanRow);
  b.Into(card->clanRow.Get());
  // Five buttons 84 wide at a pitch of 88 reach from -218 to 218, which just fits the row's width
  // of 440.
  b.Button("Visit", {-176, 0}, {84, 50}).TextKey("chat_card_visit").Bind(card->clanRowButtons[ChatSenderCard::kActionVisit]);
  b.Button("Profile", {-88, 0}, {84, 50}).TextKey("chat_card_profile").Bind(card->clanRowButtons[ChatSenderCard::kActionProfile]);
  b.Button("Clan", {0, 0}, {84, 50}).TextKey("chat_card_clan").Bind(card->clanRowButtons[ChatSenderCard::kActionClan]);
  b.Button("Player", {88, 0}, {84, 50}).TextKey("chat_card_player").Bind(card->clanRowButtons[ChatSenderCard::kActionPlayer]);
  b.Button("Block", {176, 0}, {84, 50}).TextKey("chat_card_block").Bind(card->clanRowButtons[ChatSenderCard::kActionBlock]);
  b.Out();
  b.Image("RowC", {0, -150}, {440, 40}).Bind(card->hiddenRow);
  b.Out();
  return card;
}

// The handlers are read by position, so their order must follow ActionPart: visit, profile, clan,
// block, player. A null entry marks the action that ShowProfileCard wires itself, and an empty
// button slot, as in the row for senders without a clan, is passed over.
void ChatSenderCard::WireRow(std::array<engine::Ref<Button2D>, kActionCount>& buttons) {
  using Action = void (ChatSenderCard::*)(const UiEvent&);
  // The block button is wired at each showing, for the shown row only.
  const Action actions[kActionCount] = {&ChatSenderCard::VisitSelectedPlayer, &ChatSenderCard::ShowSelectedProfile,
                                        &ChatSenderCard::ShowSelectedClanMember, nullptr,
                                        &ChatSenderCard::OpenSelectedPlayerWindow};
  for (size_t i = 0; i < kActionCount; ++i) {
    if (actions[i] == nullptr) continue;
    if (Button2D* button = buttons[i].Get()) {
      const UiEventHandler handler = UiEventHandler::Bind(this, actions[i]);
      BindClick(button, handler);
    }
  }
}

// Both rows are wired up front, because ShowProfileCard just switches which of them is visible.
void ChatSenderCard::Wire() {
  WireRow(noClanRowButtons);
  WireRow(clanRowButtons);
  if (blockListButton) {
    const UiEventHandler toggle = UiEventHandler::Bind(this, &ChatSenderCard::ToggleBlockList);
    BindClick(blockListButton, toggle);
  }
}

bool ChatSenderCard::IsCardShown() const { return cardPanel && cardPanel->IsVisible(); }

void ChatSenderCard::HideProfileCard() { ShowOverHost(cardPanel, false); }

// Returns without touching the card or the selection for the player's own message and for a sender
// whose profile the model does not give; a card already open then stays as it was. Otherwise the
// profile supplies the stored record's identity and clan, while the labels show the name, level
// and clan carried by the message.
void ChatSenderCard::ShowProfileCard(const ChatMessage& message) {
  if (message.senderId.value_or("") == AccountSession::Instance().GetUserId()) return;
  const PublicProfile* profile = ChatModel::Instance().GetSenderProfile(&message);
  if (profile == nullptr) return;
  PlayerSummary record;
  record.userId = profile->userId;
  record.nickname = profile->nickname;
  record.avatar = profile->avatarId;
  record.extraText = profile->profileText2;
  record.rankPoints = message.rankPoints;
  record.level = message.senderLevel;
  record.inClan = profile->inClan;
  // Without a clan the id is 0 and the name and badge keep their defaults, so a leftover clan id
  // in the profile does not reach the windows opened from the record.
  record.clanId = profile->inClan ? profile->clanId : 0;
  if (profile->inClan) {
    record.clanName = profile->clanName;
    record.clanBadge = profile->clanBadge;
  }
  // Stored before the card appears, because the action buttons look up the selected player when
  // tapped and do nothing when there is none.
  FriendListService::Instance().SetSelectedPlayer(record);

  ShowOverHost(cardPanel, true);
  const int32_t rank = RankModel::RankForPoints(message.rankPoints);
  // The same card serves one sender after another, so the marker and all tier icons go off before
  // the fitting ones are turned on; a rank below 1 shows none. The check also guards TierOf, whose
  // result indexes tierIcons and must lie from 0 to 5.
  SetShown(rankMarker, false);
  for (const auto& icon : tierIcons) SetShown(icon, false);
  if (rank >= 1) {
    SetShown(rankMarker, true);
    SetText(rankNameLabel, RankModel::GetRankName(rank));
    SetShown(tierIcons[TierOf(rank)], true);
  }

  SetText(nameLabel, message.senderName.value_or(""));
  if (levelLabel) {
    levelLabel->SetText(SafeFormat::Format(Text(kLevelTextId), message.senderLevel));
    ProfilePictureCache::Instance().ShowPicture(levelLabel.Get(), message.senderAvatar.value_or(""));
  }
  if (levelTitleLabel) {
    const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(message.senderLevel);
    // A level with no row in the game data hides the title, so the last sender's title and icon do
    // not stay on view.
    levelTitleLabel->SetVisible(row != nullptr);
    if (row != nullptr) {
      levelTitleLabel->SetText(row->GetTitle());
      levelTitleLabel->SetTexture(row->LoadIcon());
    }
  }
  if (clanLabel) {
    clanLabel->SetVisible(record.inClan);
    if (record.inClan) {
      clanLabel->SetText(message.clanName.value_or(""));
      clanLabel->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(message.clanEmblem.value_or("")));
    }
  }

  SetShown(hiddenRow, false);
  SetShown(noClanRow, !record.inClan);
  SetShown(clanRow, record.inClan);
  if (record.inClan) {
    // The message carries the clan id as text, so the player's own id is turned into decimal text
    // to compare: 123 matches "123". An empty or absent id counts as another clan. The emptiness
    // test has to stand first, because it also protects the dereference.
    const bool sameClan = !message.clanId.value_or("").empty() &&
                          *message.clanId == std::to_string(ClanModel::Instance().GetClanId());
    if (sameClanMarker) sameClanMarker->SetActive(sameClan);
    if (otherClanMarker) otherClanMarker->SetActive(!sameClan);
  }
  auto& shown = record.inClan ? clanRowButtons : noClanRowButtons;
  ChatWindow::SetButtonEnabled(shown[kActionPlayer].Get(), true);
  // Remembered so that BlockSelectedPlayer can disable the right button after the confirmation,
  // whichever row is up.
  blockButton = shown[kActionBlock];
  if (Button2D* block = blockButton.Get()) {
    // The listener is added at each showing, so the former ones are removed first and do not pile
    // up on the button. A sender who is already blocked gets a disabled button.
    block->RemoveAllListeners(UiEventKind::Click);
    block->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ChatSenderCard::OnBlockButton));
    ChatWindow::SetButtonEnabled(block, !FriendListService::Instance().IsBlocked(record.userId));
  }
}

void ChatSenderCard::VisitSelectedPlayer(const UiEvent&) {
  if (FriendListService::Instance().GetSelectedPlayer() == nullptr) return;
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) {
    hud->CloseSideMenu();
    hud->BindShortcutButton();
  }
  ServerWaitWindow::OpenForVisit();
  LeaveMatchResult();
}

void ChatSenderCard::ShowSelectedProfile(const UiEvent&) {
  const PlayerSummary* record = FriendListService::Instance().GetSelectedPlayer();
  if (record == nullptr) return;
  CloseHudSideMenu();
  LeaveMatchResult();
  ClanModel& clan = ClanModel::Instance();
  // The player to view is handed over through ClanModel, so both ids and the window's mode are set
  // before it opens.
  clan.viewedUserId = record->userId;
  clan.viewedClanId = record->clanId;
  if (auto* profile = WindowManager::Instance().GetOrCreate<PlayerProfileWindow>()) {
    profile->SetOtherPlayerMode();
    profile->Open();
  }
}

void ChatSenderCard::ShowSelectedClanMember(const UiEvent&) {
  const PlayerSummary* record = FriendListService::Instance().GetSelectedPlayer();
  if (record == nullptr) return;
  CloseHudSideMenu();
  ClanModel& clan = ClanModel::Instance();
  clan.viewedUserId = record->userId;
  clan.viewedClanId = record->clanId;
  if (auto* window = WindowManager::Instance().GetOrCreate<ClanWindow>()) {
    ChatWindow::OpenClanWindowOnMember(*window, record->userId);
  }
  if (auto* result = WindowManager::Instance().Get<MatchResultWindow>()) result->ClearPendingFlag();
}

void ChatSenderCard::OpenSelectedPlayerWindow(const UiEvent&) {
  const PlayerSummary* record = FriendListService::Instance().GetSelectedPlayer();
  if (record == nullptr) return;
  HideProfileCard();
  if (auto* window = WindowManager::Instance().GetOrCreate<PlayerTargetWindow>()) {
    window->Open();
    window->requestUserId = record->userId;
  }
}

// With 50 players blocked the tap ends in a notice. Below that a two-button box asks, and its
// confirmation runs BlockSelectedPlayer; the blocked map is not touched before that.
void ChatSenderCard::OnBlockButton(const UiEvent&) {
  if (FriendListService::Instance().GetSelectedPlayer() == nullptr) return;
  if (static_cast<int32_t>(FriendListService::Instance().blocked.size()) >= kBlockCap) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kBlockFullTextId));
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kBlockTitleTextId), Text(kBlockTextId),
                                          UiEventHandler::Bind(this, &ChatSenderCard::BlockSelectedPlayer));
}

void ChatSenderCard::BlockSelectedPlayer(const UiEvent&) {
  FriendListService& friends = FriendListService::Instance();
  const PlayerSummary* record = friends.GetSelectedPlayer();
  if (record == nullptr || record->userId.empty()) return;
  // The full list and a second block of the same player are refused at the
  // confirmation too: the box may have waited while another block went in.
  if (static_cast<int32_t>(friends.blocked.size()) >= kBlockCap || friends.IsBlocked(record->userId)) return;
  // The id is copied because the host's callback runs before the last use of it, and that use must
  // not depend on the selected record still being there.
  const std::string userId = record->userId;
  friends.blocked.insert_or_assign(
      userId, PlayerRef{userId, record->nickname, record->avatar, record->extraText.value_or("")});
  ChatWindow::SetButtonEnabled(blockButton.Get(), false);
  HideProfileCard();
  // The blocked map is already changed at this point, so a host that rebuilds its rows here works
  // from the new list.
  if (onBlockChanged) onBlockChanged();
  ChatModel::Instance().BlockUser(userId);
}

void ChatSenderCard::HideBlockList() { ShowOverHost(blockListPanel, false); }

// An empty map gives "0/50" and an emptied list, on closing as well as on opening. With players in
// it, the text and the cells are rebuilt on opening alone: three blocked players read "3/50".
void ChatSenderCard::ToggleBlockList(const UiEvent&) {
  if (!blockListPanel) return;
  const bool shown = !blockListPanel->IsVisible();
  ShowOverHost(blockListPanel, shown);
  const auto& blocked = FriendListService::Instance().blocked;
  if (blocked.empty()) {
    SetText(blockCountLabel, std::string(kCountPrefix) + std::to_string(kBlockCap));
    if (blockList) blockList->Clear();
    return;
  }
  if (!shown) return;
  SetText(blockCountLabel,
          std::to_string(blocked.size()) + std::string(kCountSeparator) + std::to_string(kBlockCap));
  FillBlockList();
}

// Rebuilds the cells from scratch in the map's own order. Should the list hand back fewer cells
// than asked for, the remaining players are left out.
void ChatSenderCard::FillBlockList() {
  ListView2D* list = blockList.Get();
  if (list == nullptr) return;
  list->Clear();
  const auto& blocked = FriendListService::Instance().blocked;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(blocked.size()));
  size_t i = 0;
  const UiEventHandler unblock = UiEventHandler::Bind(this, &ChatSenderCard::OnUnblockTap);
  for (const auto& [userId, player] : blocked) {
    if (i >= cells.size()) break;
    Element2D* cell = cells[i++];
    if (auto* name = ChatWindow::CellPart<Label2D>(cell, kBlockName)) name->SetText(player.nickname);
    if (auto* button = ChatWindow::CellPart<Button2D>(cell, kBlockUnblock)) {
      BindClick(button, unblock);
    }
    // The prefab builder's images are Label2D widgets, which is why the picture is fetched with
    // that type.
    if (auto* picture = ChatWindow::CellPart<Label2D>(cell, kBlockPicture)) {
      ProfilePictureCache::Instance().ShowPicture(picture, player.avatar);
    }
    if (auto* id = ChatWindow::CellPart<Label2D>(cell, kBlockUserId)) {
      // Kept as invisible text: UnblockSelected takes the player's id from this label, so it must
      // hold the plain id and nothing more.
      id->SetText(userId);
      id->SetVisible(false);
    }
  }
}

void ChatSenderCard::OnUnblockTap(const UiEvent& event) {
  ListView2D* list = blockList.Get();
  if (list == nullptr) return;
  // The tapped button's cell: the list's cell that holds it.
  const auto* sender = event.GetSenderAs<Element2D>();
  // Reset first, so a tap whose cell is not found ends here and does not ask about the cell of an
  // earlier tap.
  selectedBlockIndex = -1;
  const auto& cells = list->GetItemList();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] && ChatWindow::CellPart<Button2D>(cells[i].Get(), kBlockUnblock) == sender) {
      selectedBlockIndex = static_cast<int32_t>(i);
      break;
    }
  }
  if (selectedBlockIndex < 0) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kUnblockTitleTextId), Text(kUnblockTextId),
                                          UiEventHandler::Bind(this, &ChatSenderCard::UnblockSelected));
}

// The index was taken at the tap, and the list may have been refilled while the box was open, so
// it is checked against the present cells. The id is read out before RemoveItemAt takes the cell
// away, and the index is then cleared so that it cannot be used twice.
void ChatSenderCard::UnblockSelected(const UiEvent&) {
  ListView2D* list = blockList.Get();
  if (list == nullptr) return;
  const auto& cells = list->GetItemList();
  if (selectedBlockIndex < 0 || selectedBlockIndex >= static_cast<int32_t>(cells.size())) return;
  auto* idLabel = ChatWindow::CellPart<Label2D>(cells[static_cast<size_t>(selectedBlockIndex)].Get(), kBlockUserId);
  if (idLabel == nullptr) return;
  const std::string userId = idLabel->GetText();
  list->RemoveItemAt(selectedBlockIndex);
  selectedBlockIndex = -1;
  FriendListService::Instance().Unblock(userId);
  if (blockListPanel) ShowOverHost(blockListPanel, !blockListPanel->IsVisible());
  if (onBlockChanged) onBlockChanged();
  ChatModel::Instance().UnblockUser(userId);
}

}  // namespace game
