/*
 * Shows the clan's help requests as table rows and offers a free or a paid button for sending a
 * new one. Opening the panel rebuilds the rows from the messages ChatModel already holds; from
 * then on Update polls the clan channel, and ApplyFetchState hands each finished batch to
 * AppendMessages. Both paths build rows through FillRow, which also hooks up the tap that leads to
 * the requester in the clan window. ChatModel carries the fetch status, result code and new
 * messages between those steps, so a result has to be applied and cleared before the next poll.
 */
#include "game/screens/chat/ChatChannelPanel.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/BuffModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatMessageKind.h"
#include "game/models/ChatModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

constexpr int32_t kWindowRow = 7611;
// An open request can offer its action button; a done one keeps its row but never gets the button.
// FillRow makes that difference, while IsRequestRow lets both through.
constexpr int32_t kSystemClanRequest = 7;
constexpr int32_t kSystemClanRequestDone = 8;
// Result codes of the clan channel's fetches.
constexpr int32_t kClanFull = 5;
constexpr int32_t kClanNewer = 6;
constexpr int32_t kClanOlder = 7;
constexpr int32_t kClanOwnSend = 11;
// Inside the side menu's content area (560 x 520), which the chat's rows
// (532 across) fill.
constexpr engine::Vector2 kTableSize{540.0f, 380.0f};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// The helpers below skip a null part, so a row cell that lacks an element is filled as far as it
// goes.
template <class T>
T* Part(Element2D* cell, size_t index) {
  return ChatWindow::CellPart<T>(cell, index);
}
void ShowPart(Element2D* cell, size_t index, bool shown) {
  if (auto* element = Part<Element2D>(cell, index)) element->SetVisible(shown);
}
void SetPartText(Element2D* cell, size_t index, const std::string& text) {
  if (auto* label = Part<Label2D>(cell, index)) label->SetText(text);
}
// The companion is the first child of the action element and has a visibility of its own, so
// FillRow switches it along with the action. The child count is checked first because GetChild(0)
// needs a child to return.
void ShowCompanion(Element2D* cell, bool shown) {
  auto* action = Part<Element2D>(cell, ChatWindow::kRowAction);
  if (action == nullptr || action->transform()->childCount() == 0) return;
  if (auto* companion = action->transform()->GetChild(0)->gameObject()->GetComponent<Element2D>()) {
    companion->SetVisible(shown);
  }
}

// The kind is tested as well as the type, since the type number counts only for system messages:
// System with type 7 or 8 passes, System with type 4 or an ordinary message does not.
bool IsRequestRow(const ChatMessage& message) {
  return message.kind == ChatMessageKind::System &&
         (message.systemType == kSystemClanRequest || message.systemType == kSystemClanRequestDone);
}

}  // namespace

// The countdown starts at a full interval, so the first poll comes one interval after
// construction. Until then the rows are those Refresh takes from the model.
ChatChannelPanel::ChatChannelPanel() : pollCountdown(ChatWindow::PollInterval), reloadFlag(true) {}

// Builds the element tree and binds each control to the panel's own references, which the other
// methods read. Into and Out nest each countdown label under its button.
engine::GameObject* ChatChannelPanel::BuildPrefab(engine::Transform* parent) {
  // Has to come before GetTemplate below, which looks the row prefab up by its path.
  ChatWindow::RegisterRowPrefab();
  PrefabBuilder b("ChatChannelPanel", parent);
  auto* w = b.Window<ChatChannelPanel>();
  // The frame under the requests and their buttons.
  b.Image("Panel", {0, -5}, {560, 510});
  b.Element<TTView2D>("Requests", {-270, 210}, kTableSize).Bind(w->requestTable);
  TTView2D& table = *w->requestTable;
  table.viewSize = kTableSize;
  table.maxEntries = ChatWindow::kMaxRows;
  // This is template 0, the index Refresh and AppendMessages pass to CreateEntry. A template added
  // ahead of it would change what their rows are made of.
  table.templates.emplace_back(engine::Prefabs::GetTemplate(std::string(ChatWindow::kRowPrefabPath)));
  b.Button("FreeRequest", {-120, -215}, {200, 50}).TextKey("chat_free_request").Bind(w->freeRequestButton);
  b.Into(w->freeRequestButton.Get());
  b.Label("Countdown", {0, -30}, {180, 20}).Bind(w->freeRequestCountdown);
  b.Out();
  b.Button("PaidRequest", {120, -215}, {200, 50}).TextKey("chat_paid_request").Bind(w->paidRequestButton);
  b.Into(w->paidRequestButton.Get());
  b.Label("Countdown", {0, -30}, {180, 20}).Bind(w->paidRequestCountdown);
  b.Out();
  return b.root();
}

// Only x and y are taken from the area; z stays as it was in both branches, so the move leaves the
// panel's depth alone. The null case sets the local position, the other one the position in the
// area's own terms.
void ChatChannelPanel::LayOver(const Element2D* area) {
  engine::Transform* t = transform();
  if (area == nullptr) {
    t->SetLocalPosition({0.0f, 0.0f, t->localPosition().z});
    return;
  }
  const engine::Vector3 centre = area->transform()->position();
  t->SetPosition({centre.x, centre.y, t->position().z});
}

// The window row and the prefab builder share one path, which ties the window to BuildPrefab. Both
// must be registered before the panel is first opened.
void ChatChannelPanel::RegisterWindow() {
  WindowManager::Instance().AddRow<ChatChannelPanel>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ChatChannelPanel::BuildPrefab);
}

void ChatChannelPanel::Show() {
  Screen2DHandler::Show();
  // Wired once: every opening refreshes, and a second listener would send
  // (and charge) a second request for one tap.
  BindClick(freeRequestButton, this, &ChatChannelPanel::OnFreeRequestButton);
  BindClick(paidRequestButton, this, &ChatChannelPanel::OnPaidRequestButton);
}

void ChatChannelPanel::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void ChatChannelPanel::Refresh() {
  reloadFlag = true;
  ChatModel& model = ChatModel::Instance();
  // The filter's list is the model's own until its next call: copied.
  const ChatMessageList messages = model.FilterBlocked(model.GetClanMessages());
  TTView2D* table = requestTable.Get();
  if (table != nullptr) table->Clear();
  int64_t newest = 0;
  for (const auto& message : messages) {
    // Players' texts are left out before the newest id is taken, so they don't move the read mark:
    // with system message 20 and ordinary message 21, clanReadId becomes 20.
    if (message->kind != ChatMessageKind::System) continue;
    int64_t id = 0;
    if (message->id && engine::TryParseInt64(*message->id, id)) newest = std::max(newest, id);
    // Tested after the id on purpose: system messages without a row still count as read, and so
    // they do when there is no table. With requests 11 to 14 and a type 4 message 15, the mark is
    // 15.
    if (table == nullptr || !IsRequestRow(*message)) continue;
    Element2D* cell = table->CreateEntry(0);
    const int32_t height = FillRow(cell, message.get());
    if (height >= 1) {
      table->AddEntry(cell, height);
    } else if (cell != nullptr) {
      // A cell from CreateEntry that is not added to the table has to be destroyed here, or it
      // would be left over.
      engine::GameObject::Destroy(cell->gameObject());
    }
  }
  model.clanReadId = newest;
  if (table != nullptr) table->LayoutFromBottom();
  // Both buttons stay off until Update next refreshes them, at most 12 frames later, from the
  // clan's current state.
  SetButtonEnabled(freeRequestButton.Get(), false);
  SetButtonEnabled(paidRequestButton.Get(), false);
  // The requests are seen: the HUD's badge of clan requests goes.
  BuffModel::Instance().markerB = 0;
}

// A cell may be filled more than once, so the optional parts are set explicitly in both
// directions, shown or hidden, and nothing is left from an earlier message. The result is 0 only
// when the table, the message or the cell is missing.
int32_t ChatChannelPanel::FillRow(Element2D* cell, const ChatMessage* message) {
  if (!requestTable || message == nullptr || cell == nullptr) return 0;
  ChatWindow::ShowOpenChallengeParts(cell, false);
  SetPartText(cell, ChatWindow::kRowName, ChatWindow::EscapeMarkup(message->senderName.value_or("")));
  if (message->senderAvatar && !message->senderAvatar->empty()) {
    ProfilePictureCache::Instance().ShowPicture(Part<Label2D>(cell, ChatWindow::kRowPicture), *message->senderAvatar);
  }
  std::string level = SafeFormat::Format(Text(ChatWindow::kLevelTextId), message->senderLevel);
  if (const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(message->senderLevel)) {
    level += std::string(kLevelTitleSeparator) + row->GetTitle();
  }
  SetPartText(cell, ChatWindow::kRowLevel, level);
  // Shown as coming from the player's clan, whose name is no player's to tap.
  ShowPart(cell, ChatWindow::kRowNameButton, false);
  ClanModel& clan = ClanModel::Instance();
  if (auto* picture = Part<Label2D>(cell, ChatWindow::kRowPicture)) {
    picture->SetTexture(clan.ownClan.LoadEmblemIcon());
    // A clan with no emblem of its own shows the players' pictogram.
    IconSheet::ShowWhereBare(picture, Icon::Players);
  }
  // The clan's name and level replace the sender's in the same labels. The name is escaped so that
  // characters in it are not read as label markup.
  SetPartText(cell, ChatWindow::kRowName, ChatWindow::EscapeMarkup(clan.ownClan.name));
  SetPartText(cell, ChatWindow::kRowLevel, SafeFormat::Format(Text(ChatWindow::kLevelTextId), clan.ownClan.GetLevel()));

  float textHeight = 0.0f;
  if (auto* body = Part<Label2D>(cell, ChatWindow::kRowBody)) {
    body->SetText(message->text.value_or(""));
    // Measured after SetText, because the row's height follows from this message's text. Without a
    // body label it stays 0 and the row gets the minimum height.
    textHeight = body->GetTextSize().y;
  }
  SetPartText(cell, ChatWindow::kRowAge,
              SafeFormat::Format(Text(ChatWindow::kAgeTextId),
                                 DurationFormatter::Format(
                                     GameClock::SecondsSince(GameClock::SecondsToMilliseconds(message->time)))));
  const std::string sender = message->senderId.value_or("");
  ShowPart(cell, ChatWindow::kRowId, true);
  // More than display: OnRowTapped reads the user id back from this label to know whose request
  // was tapped.
  SetPartText(cell, ChatWindow::kRowId, sender);

  const Squad* squad = clan.memberSquads.find(sender);
  // The action needs an open request from somebody else who is still a member and has a squad. A
  // former member whose squad is still in the map gets none, nor does a member without a squad.
  // The null test also guards the squad reads below.
  if (message->systemType == kSystemClanRequest && sender != AccountSession::Instance().GetUserId() &&
      squad != nullptr && clan.ownClan.members.contains(sender)) {
    ShowPart(cell, ChatWindow::kRowActionGroup, true);
    ShowPart(cell, ChatWindow::kRowProgress, true);
    SetPartText(cell, ChatWindow::kRowProgress,
                std::to_string(squad->unitSpaceUsed) + std::string(kProgressSeparator) +
                    std::to_string(squad->unitSpaceCapacity));
    ShowPart(cell, ChatWindow::kRowAction, true);
    ShowCompanion(cell, true);
    if (auto* action = Part<Button2D>(cell, ChatWindow::kRowAction)) {
      // Old listeners go first, since filling the same cell again would otherwise stack them and
      // run the handler several times per tap.
      action->RemoveAllListeners(UiEventKind::Click);
      action->AddListener(UiEventKind::Click, UiEventHandler(&ChatChannelPanel::OnRowTapped));
    }
  } else {
    ShowPart(cell, ChatWindow::kRowActionGroup, false);
    ShowPart(cell, ChatWindow::kRowProgress, false);
    ShowCompanion(cell, false);
    // Nothing to do on this row: no button to press either.
    ShowPart(cell, ChatWindow::kRowAction, false);
  }
  ShowPart(cell, ChatWindow::kRowSpare, false);
  for (size_t part : {ChatWindow::kRowReplay, ChatWindow::kRowOpenChallenge, ChatWindow::kRowFinishedChallenge,
                      ChatWindow::kRowAccept}) {
    ShowPart(cell, part, false);
  }
  // The text height is cut to a whole number before the margin is added: 35.7 gives 35 + 40 = 75,
  // raised to the minimum of 100, while 80 gives 120.
  return std::max(kMinRowHeight, static_cast<int32_t>(textHeight) + kRowTextMargin);
}

void ChatChannelPanel::Update() {
  // The counter is compared before it is raised, so this runs on every 12th call: 0 to 10 pass by,
  // 11 triggers and resets it.
  if (frameCounter++ >= 11) {
    frameCounter = 0;
    RefreshFreeRequestButton();
    RefreshPaidRequestButton();
  }
  ChatModel& model = ChatModel::Instance();
  pollCountdown -= engine::Time::deltaTime();
  const bool busy = model.GetStatus() != 0;
  // A nonzero code means a finished fetch whose result has not been applied yet, so no new poll
  // starts until ApplyFetchState has dealt with it.
  if (!busy && pollCountdown < 0.0f && model.GetLastRequestCode() == 0) {
    model.FetchClan(true);
    model.clanViewActive = true;
    pollCountdown = ChatWindow::PollInterval;
  }
  // Only frames without a running fetch are counted, and every 7th of them looks for a result. The
  // busy value was read before the poll above, so a fetch may have started since.
  if (!busy && idleFrameCounter++ >= 6) {
    idleFrameCounter = 0;
    model.clanViewActive = false;
    ApplyFetchState();
  }
}

void ChatChannelPanel::ApplyFetchState() {
  ChatModel& model = ChatModel::Instance();
  // Asked again rather than relying on Update's earlier reading, which can be out of date when the
  // poll started in the same frame.
  if (model.GetStatus() != 0) return;
  const int32_t code = model.GetLastRequestCode();
  if (code == 0) return;
  if (code == kClanFull || code == kClanNewer || code == kClanOlder || code == kClanOwnSend) {
    AppendMessages(code);
    // Cleared after AppendMessages, which still needs the flag to decide whether the player's own
    // messages are skipped.
    reloadFlag = false;
  }
  // Runs for any nonzero code, so a result that is not one of the four above adds no rows but is
  // still cleared, and the poll interval starts over.
  model.ClearNewMessages();
  pollCountdown = ChatWindow::PollInterval;
}

void ChatChannelPanel::AppendMessages(int32_t code) {
  TTView2D* table = requestTable.Get();
  if (table == nullptr) return;
  // A full list replaces the rows; the other codes add to those already there.
  if (code == kClanFull) table->Clear();
  ChatModel& model = ChatModel::Instance();
  const ChatMessageList messages = model.FilterBlocked(model.GetNewMessages());
  const std::string& own = AccountSession::Instance().GetUserId();
  for (const auto& message : messages) {
    // In a batch of newer messages the player's own are skipped, except in the first batch after a
    // refresh, while reloadFlag is still set. Own messages under the other codes are kept.
    if (code == kClanNewer && !reloadFlag && message->senderId.value_or("") == own) continue;
    if (!IsRequestRow(*message)) continue;
    Element2D* cell = table->CreateEntry(0);
    const int32_t height = FillRow(cell, message.get());
    bool placed = false;
    if (height >= 1) {
      if (code == kClanOlder) {
        placed = table->InsertAtTop(cell, height);
      } else {
        placed = table->AppendAnimated(cell, height);
      }
    }
    // Covers both a row with no height and one the table did not take; either way the cell belongs
    // to no list and is removed.
    if (!placed && cell != nullptr) engine::GameObject::Destroy(cell->gameObject());
  }
  if (code == kClanOlder) table->RecalculateHeight();
}

void ChatChannelPanel::SetButtonEnabled(Button2D* button, bool enabled) { ChatWindow::SetButtonEnabled(button, enabled); }

void ChatChannelPanel::RefreshFreeRequestButton() {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.IsInClan()) {
    SetButtonEnabled(freeRequestButton.Get(), false);
    return;
  }
  // The countdown shows only while the action is not ready and time remains, so a remaining time
  // of zero or less hides the label instead of printing it.
  const bool ready = clan.IsTimedActionReady();
  const int32_t remaining = clan.GetTimedActionRemaining();
  if (freeRequestCountdown) {
    freeRequestCountdown->SetVisible(!ready && remaining > 0);
    if (!ready && remaining > 0) freeRequestCountdown->SetText(DurationFormatter::Format(remaining));
  }
  SetButtonEnabled(freeRequestButton.Get(), ready);
}

void ChatChannelPanel::RefreshPaidRequestButton() {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.IsInClan()) {
    SetButtonEnabled(paidRequestButton.Get(), false);
    return;
  }
  if (paidRequestCountdown) paidRequestCountdown->SetVisible(false);
  // The opposite of the free button's condition: for a clan member, one of the two buttons is on
  // at a time, free when the action is ready and paid when it is not.
  SetButtonEnabled(paidRequestButton.Get(), !clan.IsTimedActionReady());
}

void ChatChannelPanel::ShowNoClanBox() {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(ChatWindow::kNoClanTitleTextId),
                                          Text(ChatWindow::kNoClanTextId),
                                          UiEventHandler::Bind(this, &ChatChannelPanel::OpenClanWindow));
}

void ChatChannelPanel::OnFreeRequestButton(const UiEvent&) {
  if (!ClanModel::Instance().IsTimedActionReady()) return;
  // Switched off before sending, so a quick second tap doesn't send a second request.
  // RefreshFreeRequestButton later sets it again from the timed action.
  SetButtonEnabled(freeRequestButton.Get(), false);
  if (ClanModel::Instance().IsInClan()) {
    // Free and paid requests share one call; a cost of 0 makes this the free one.
    ServerApi::SendClanPaidRequest(0, 0, 0);
  } else {
    ShowNoClanBox();
  }
}

void ChatChannelPanel::OnPaidRequestButton(const UiEvent&) {
  if (!ClanModel::Instance().IsInClan()) {
    ShowNoClanBox();
    return;
  }
  const int32_t cost = ChatWindow::PaidRequestCost();
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // When the premium check fails, no confirmation box appears. With no scene controller the check
  // is skipped and the box opens directly. Nothing is sent until ConfirmPaidRequest runs.
  if (scene != nullptr && !scene->CheckPremiumAmount(cost, WindowManager::Instance().Get<ModeFrameWindow>())) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(ChatWindow::kPaidRequestTitleTextId),
                                          SafeFormat::Format(Text(ChatWindow::kPaidRequestTextId), cost),
                                          UiEventHandler::Bind(this, &ChatChannelPanel::ConfirmPaidRequest));
}

void ChatChannelPanel::ConfirmPaidRequest(const UiEvent&) { ServerApi::SendClanPaidRequest(ChatWindow::PaidRequestCost(), 0, 0); }

void ChatChannelPanel::OpenClanWindow(const UiEvent&) { ChatWindow::ShowClanWindow(); }

// Static, because the row is found from the tapped element rather than from a panel: it climbs the
// parents to the first list item with a chat row's full set of parts, passing over smaller ones.
void ChatChannelPanel::OnRowTapped(const UiEvent& event) {
  // The row's id label: the sender whose request the row shows.
  const auto* sender = event.GetSenderAs<Element2D>();
  Element2D* row = nullptr;
  for (engine::Transform* t = sender != nullptr ? sender->transform() : nullptr; t != nullptr; t = t->parent()) {
    auto* cell = t->gameObject()->GetComponent<ListItem2D>();
    if (cell != nullptr && cell->parts.size() >= ChatWindow::kRowPartCount) {
      row = cell;
      break;
    }
  }
  if (row == nullptr) return;
  auto* idLabel = Part<Label2D>(row, ChatWindow::kRowId);
  // Copied out before the side menu is closed, so the rest no longer depends on the row.
  const std::string userId = idLabel != nullptr ? idLabel->GetText() : std::string();
  auto* frame = WindowManager::Instance().Get<ModeFrameWindow>();
  if (frame != nullptr) frame->Close();
  ClanWindow* window = WindowManager::Instance().GetOrCreate<ClanWindow>();
  // Membership is checked again, since the member may have left after the row was filled. Without
  // an open side menu the clan window is created but not opened.
  if (frame == nullptr || window == nullptr || !ClanModel::Instance().ownClan.members.contains(userId)) return;
  ClanModel::Instance().viewedUserId = userId;
  ChatWindow::OpenClanWindowOnMember(*window, userId);
  if (auto* result = WindowManager::Instance().Get<MatchResultWindow>()) result->ClearPendingFlag();
}

}  // namespace game
