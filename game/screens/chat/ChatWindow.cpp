/*
 * Runs the chat window and its channels: a room by language, the clan's channel and a second room
 * gated by level. Show binds the events, and Open calls Refresh, which restores the saved channel
 * and redraws it from ChatModel's stored messages. From then on Update drives the work: it starts
 * a fetch when the countdown runs out or pollNow is set, and lets ApplyFetchState merge a finished
 * one into the table. Tab and block changes redraw through RefreshMessages. currentChannel,
 * roomKey, reloadFlags and the awaiting flags are shared by these steps, so their order matters.
 */
#include "game/screens/chat/ChatWindow.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/Ascii.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/core/BuildConfig.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BuffModel.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneScreens.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/DebugTapToggle.h"
#include "game/models/ChatMessageKind.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/chat/ChatChannelPanel.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// Channel numbers double as tab positions and as indexes of reloadFlags, with the open room at 0,
// so a change of number has to be carried through all three uses.
constexpr int32_t kClan = Code(ChatWindow::ChatChannel::Clan);
constexpr int32_t kGatedRoom = Code(ChatWindow::ChatChannel::GatedRoom);

// Result codes of ChatModel's fetches and sends, by channel.
struct ChannelCodes {
  int32_t full, newer, older;
};
// Codes 4, 11 and 20, which ApplyFetchState also lets through, are in none of these groups.
// AddRowsOf therefore appends their messages with the animation and keeps the player's own lines
// among them.
constexpr ChannelCodes kRoomCodes{1, 2, 3};
constexpr ChannelCodes kClanCodes{5, 6, 7};
constexpr ChannelCodes kGatedCodes{17, 18, 19};
bool IsFull(int32_t code) { return code == kRoomCodes.full || code == kClanCodes.full || code == kGatedCodes.full; }
bool IsNewer(int32_t code) {
  return code == kRoomCodes.newer || code == kClanCodes.newer || code == kGatedCodes.newer;
}
bool IsOlder(int32_t code) {
  return code == kRoomCodes.older || code == kClanCodes.older || code == kGatedCodes.older;
}

// The system types of a challenge taken or closed: they replace the open
// challenge's row.
constexpr int32_t kSystemChallengeTaken = 2;
constexpr int32_t kSystemChallengeClosed = 3;

// The battle statistic whose count opens the clan challenge: the won
// battles the battle flow counts in the statistics model (a key no reply
// or flow writes there would keep the challenge shut for good).
constexpr std::string_view kChallengeStatistic = BattleStatsModel::kWinsKey;
// The developer commands of the chat field: two that show the HUD's
// hidden debug inputs (the line is still sent), and one that turns the
// developer panel on in place of a send.
constexpr std::string_view kIdentityInputCommand = "/devid";
constexpr std::string_view kFlowTextInputCommand = "/devtext";
constexpr std::string_view kPanelCommand = "/devpanel";
constexpr std::string_view kPanelReply = "developer panel on";
constexpr size_t kDeveloperPanelSwitch = 48;
constexpr size_t kDeveloperCommandSwitch = 76;
constexpr size_t kHudInputCommandSwitch = 85;
// Either of the two being on keeps the room banner hidden, both in Refresh and after a change of
// tab.
constexpr size_t kBannerSwitchA = 65;
constexpr size_t kBannerSwitchB = 66;

constexpr int32_t kWindowRow = 7610;
// The side menu's page; rows as wide as it leaves beside the scroll bar.
constexpr engine::Vector2 kWindowSize{560.0f, 520.0f};
constexpr float kBarWidth = 8.0f;
// The width follows from BuildPrefab's cuts: 560 less a margin of 8 on both sides is 544, less the
// bar's 8 and its gap of 4 is 532. A change to any of these has to be made here too.
constexpr engine::Vector2 kRowSize{532.0f, 130.0f};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void ShowNotice(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId));
}

const std::string& OwnUserId() { return AccountSession::Instance().GetUserId(); }

// The parts of plain lines, unit requests and challenges are all built into the one cell and
// overlap: the open and the finished challenge panel both cover 524 by 126 around the same point.
// What a row looks like thus depends on its unneeded parts being hidden.
engine::GameObject* BuildRow(engine::Transform* parent) {
  PrefabBuilder b("ChatRow", parent);
  // In front of the table's own collider, its own behind its buttons.
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  // Sized up front and filled by index, so the order of the calls below is free, but an index
  // without a put stays an empty reference.
  std::vector<engine::Ref<engine::GameObject>> parts(ChatWindow::kRowPartCount);
  const auto put = [&](size_t index, Element2D* element) { parts[index] = element->gameObject(); };
  put(ChatWindow::kRowName, b.Label("Name", {184, -20}, {200, 26}).Fit().get());
  put(ChatWindow::kRowNameButton, b.Button("NameButton", {184, -20}, {200, 30}).get());
  put(ChatWindow::kRowPicture, b.Pictogram("Picture", {42, -50}, {64, 64}, Icon::Players).get());
  put(ChatWindow::kRowLevel, b.Label("Level", {350, -20}, {120, 26}).Fit().get());
  // Positions 4 and 6 get a one-unit image, so these two slots hold an object and not an empty
  // reference.
  put(4, b.Image("Unused4", {0, 0}, {1, 1}).get());
  put(ChatWindow::kRowBody, b.Label("Body", {247, -75}, {326, 60}).Fit(true).get());
  put(6, b.Image("Unused6", {0, 0}, {1, 1}).get());
  put(ChatWindow::kRowAge, b.Label("Age", {472, -20}, {112, 24}).Fit().get());
  Placed<Label2D> group = b.Image("ActionGroup", {472, -90}, {112, 60});
  put(ChatWindow::kRowActionGroup, group.get());
  put(ChatWindow::kRowId, b.Label("Id", {472, -110}, {112, 20}).Fit().get());
  // The units given against those asked, after a unit's mark.
  put(ChatWindow::kRowProgress, b.LeadingIcon(b.Label("Progress", {460, -60}, {100, 24}).Fit(), Icon::Unit));
  Placed<Button2D> action = b.Button("Action", {490, -90}, {76, 44}).TextKey("chat_row_give");
  put(ChatWindow::kRowAction, action.get());
  b.Into(action.get());
  // Its art's companion picture: nothing over the caption without it.
  BlankImage::Apply(b.Image("Companion", {0, 0}, {76, 44}));
  b.Out();
  put(ChatWindow::kRowSecondId, b.Label("SecondId", {472, -122}, {112, 16}).Fit().get());
  put(ChatWindow::kRowReplay, b.Button("Replay", {490, -60}, {76, 40}).TextKey("chat_replay").Fit().get());
  put(ChatWindow::kRowSpare, b.Image("Spare", {0, 0}, {1, 1}).get());
  // A holder of the highlight's mark, with no image of its own.
  Placed<Element2D> highlight = b.Element<Element2D>("Highlight", {20, -20}, {24, 24});
  put(ChatWindow::kRowHighlight, highlight.get());
  b.Into(highlight.get());
  b.Pictogram("Mark", {0, 0}, {24, 24}, Icon::Star);
  b.Out();

  Placed<Label2D> open = b.Image("OpenChallenge", {266, -65}, {524, 126});
  put(ChatWindow::kRowOpenChallenge, open.get());
  b.Into(open.get());
  // The panel is a cell of its own within the row, so its parts are numbered from 0 apart from the
  // row's: the caption is 0 and the text 1.
  auto* openCell = open->gameObject()->AddComponent<ListItem2D>();
  openCell->parts = {b.Label("Caption", {0, 40}, {200, 30}).get()->gameObject(),
                     b.Label("Text", {0, 0}, {480, 30}).Fit().get()->gameObject()};
  b.Out();
  Placed<Label2D> finished = b.Image("FinishedChallenge", {266, -65}, {524, 126});
  put(ChatWindow::kRowFinishedChallenge, finished.get());
  b.Into(finished.get());
  auto* finishedCell = finished->gameObject()->AddComponent<ListItem2D>();
  finishedCell->parts.resize(ChatWindow::kFinishedPartCount);
  // Relies on the three star parts having consecutive numbers from kFinishedStar1. The x positions
  // come out as -60, 0 and 60.
  for (size_t i = 0; i < 3; ++i) {
    finishedCell->parts[ChatWindow::kFinishedStar1 + i] =
        b.Image("Star" + std::to_string(i + 1), {-60.0f + 60.0f * static_cast<float>(i), 40}, {40, 40})
            .get()
            ->gameObject();
  }
  finishedCell->parts[ChatWindow::kFinishedAge] = b.Label("Age", {200, 44}, {112, 24}).Fit().get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedOpponentName] =
      b.Label("OpponentName", {140, 0}, {150, 26}).Fit().get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedOpponentLevel] =
      b.Label("OpponentLevel", {140, -30}, {150, 26}).Fit().get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedOpponentPicture] =
      b.Image("OpponentPicture", {230, -10}, {56, 56}).get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedChallengerPicture] =
      b.Image("ChallengerPicture", {-230, -10}, {56, 56}).get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedChallengerName] =
      b.Label("ChallengerName", {-140, 0}, {150, 26}).Fit().get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedChallengerLevel] =
      b.Label("ChallengerLevel", {-140, -30}, {150, 26}).Fit().get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedScore] = b.Label("Score", {0, -10}, {110, 26}).Fit().get()->gameObject();
  finishedCell->parts[ChatWindow::kFinishedReplay] =
      b.Button("Replay", {0, -50}, {100, 40}).TextKey("chat_replay").get()->gameObject();
  b.Out();
  put(ChatWindow::kRowAccept, b.Button("Accept", {480, -100}, {90, 40}).TextKey("chat_accept").Fit().get());
  put(ChatWindow::kRowOpenAge, b.Label("OpenAge", {472, -20}, {112, 24}).Fit().get());
  put(ChatWindow::kRowOpenCaption, b.Label("OpenCaption", {266, -30}, {240, 26}).Fit().get());
  put(ChatWindow::kRowChallengerPicture, b.Image("ChallengerPicture", {42, -70}, {64, 64}).get());
  put(ChatWindow::kRowFixedPicture, b.Image("FixedPicture", {380, -70}, {64, 64}).get());
  put(ChatWindow::kRowChallengerName, b.Label("ChallengerName", {170, -55}, {160, 26}).Fit().get());
  put(ChatWindow::kRowChallengerLevel, b.Label("ChallengerLevel", {170, -85}, {160, 26}).Fit().get());
  cell->parts = std::move(parts);
  return b.root();
}


}  // namespace

// ---- prefab ----

void ChatWindow::RegisterRowPrefab() {
  // BuildPrefab calls this at each build, so a path that is already registered is left alone.
  if (!engine::Prefabs::Contains(std::string(kRowPrefabPath))) {
    engine::Prefabs::Register(std::string(kRowPrefabPath), &BuildRow);
  }
}

engine::GameObject* ChatWindow::BuildPrefab(engine::Transform* parent) {
  // Goes first, because the message table below fetches its row template by this path.
  RegisterRowPrefab();
  PrefabBuilder b("Chat", parent);
  auto* w = b.Window<ChatWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The window fits the side menu's page, where it is mostly shown.
  LayoutArea area = LayoutArea::Of(kWindowSize).Inset(8);
  LayoutArea top = area.TakeTop(50, 8);
  const LayoutArea close = top.TakeRight(50, 8);
  const LayoutArea rooms = top.TakeRight(100, 8);
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);

  b.Element<TabView2D>("Channels", top.centre, top.size).Bind(w->channelTabs);
  b.Into(w->channelTabs.Get());
  constexpr const char* kChannelKeys[kChannelCount] = {"chat_tab_room", "chat_tab_clan", "chat_tab_gated"};
  const std::vector<LayoutArea> channelCells = LayoutArea::Of(top.size).Row(kChannelCount, 6);
  for (int32_t i = 0; i < kChannelCount; ++i) {
    engine::Ref<Button2D> tab;
    const LayoutArea& cell = channelCells[static_cast<size_t>(i)];
    b.Button("Channel" + std::to_string(i), cell.centre, cell.size).TextKey(kChannelKeys[i]).Fit().Bind(tab);
    w->channelTabs->tabs.emplace_back(tab.Get());
  }
  b.Out();
  b.Button("RoomList", rooms.centre, rooms.size).TextKey("chat_rooms").Fit().Bind(w->roomListButton);
  // The room list drops from its button over the messages.
  const LayoutArea roomPanel = area.Anchored({160, 240}, 1, 1);
  b.Image("RoomListPanel", roomPanel.centre, roomPanel.size).Bind(w->roomListPanel);
  PrefabBuilder::OverCells(*w->roomListPanel);
  b.Into(w->roomListPanel.Get());
  b.Element<TabView2D>("Rooms", {0, 0}, {150, 230}).Bind(w->roomTabs);
  b.Into(w->roomTabs.Get());
  // One tab for each language code, in the same order, because Refresh and OnRoomTab use the
  // language index as the tab index. They stand 20 apart from y 100 down, so the fourth is at 40;
  // the view's height of 230 has room for eleven.
  for (size_t i = 0; i < LocalizedStringTable::kLanguageCodes.size(); ++i) {
    engine::Ref<Button2D> tab;
    b.Button("Room" + std::to_string(i), {0, 100.0f - 20.0f * static_cast<float>(i)}, {140, 18})
        .Text(std::string(LocalizedStringTable::kLanguageCodes[i]))
        .Bind(tab);
    w->roomTabs->tabs.emplace_back(tab.Get());
  }
  b.Out();
  b.Out();
  LayoutArea banner = area.TakeTop(36, 8);
  b.Image("RoomBanner", banner.centre, banner.size).Bind(w->roomBanner);
  // Where the room banner stands on the other channels; the notice beside it.
  const LayoutArea requests = banner.TakeLeft(200, 8);
  b.Button("ClanRequests", requests.centre, requests.size)
      .TextKey("chat_clan_requests")
      .Fit()
      .Hidden()
      .Bind(w->clanRequestsButton);
  b.Label("Notice", banner.centre, banner.size).Fit().Bind(w->noticeLabel);

  // The clan's requests along the foot, the line to send above them.
  // The request countdowns hang under their buttons.
  area.TakeBottom(12);
  LayoutArea clanBand = area.TakeBottom(40, 8);
  LayoutArea input = area.TakeBottom(50, 8);
  const LayoutArea block = input.TakeLeft(100, 8);
  const LayoutArea send = input.TakeRight(110, 8);
  b.TextField("Text", input.centre, input.size).Bind(w->textField);
  // The field takes its limit from the model's send limit, so the two cannot drift apart.
  w->textField->maxLength = static_cast<int32_t>(ChatModel::kMaxSendUnits);
  b.Button("Send", send.centre, send.size).TextKey("chat_send").Fit().Bind(w->sendButton);

  // The rows, and beside them inside the page the bar the table moves as it scrolls.
  const LayoutArea bar = area.TakeRight(kBarWidth, 4);
  // The table is given its top left corner, not its centre like the parts around it.
  b.Element<TTView2D>("Messages", {area.Left(), area.Top()}, {kRowSize.x, area.size.y}).Bind(w->messageTable);
  TTView2D& table = *w->messageTable;
  table.viewSize = {kRowSize.x, area.size.y};
  table.maxEntries = kMaxRows;
  table.templates.emplace_back(engine::Prefabs::GetTemplate(std::string(kRowPrefabPath)));
  b.ScrollBar("MessagesBar", {bar.centre.x, bar.Top()}, bar.size.y, kBarWidth).Bind(table.scrollBar);

  b.Image("ClanPanel", clanBand.centre, clanBand.size).Bind(w->clanChannelPanel);
  b.Into(w->clanChannelPanel.Get());
  const std::vector<LayoutArea> clanCells = LayoutArea::Of(clanBand.size).Row(3, 8);
  b.Button("FreeRequest", clanCells[0].centre, clanCells[0].size).TextKey("chat_free_request").Fit().Bind(w->freeRequestButton);
  b.Into(w->freeRequestButton.Get());
  b.Label("Countdown", {0, -24}, {160, 20}).Fit().Bind(w->freeRequestCountdown);
  b.Out();
  b.Button("PaidRequest", clanCells[1].centre, clanCells[1].size).TextKey("chat_paid_request").Fit().Bind(w->paidRequestButton);
  b.Into(w->paidRequestButton.Get());
  b.Label("Countdown", {0, -24}, {160, 20}).Fit().Bind(w->paidRequestCountdown);
  b.Label("Cost", {70, 0}, {40, 20}).Bind(w->paidCostLabel);
  b.Out();
  b.Button("Challenge", clanCells[2].centre, clanCells[2].size).Fit().Bind(w->challengeButton);
  b.Label("ChallengeCooldown", {clanCells[2].centre.x, -24}, {160, 20}).Fit().Bind(w->challengeCooldownLabel);
  b.Out();

  // The card and the block list.
  w->card = ChatSenderCard::Build(b, block.centre);
  return b.root();
}

// A sent message lets the window send again; a player who chats may leave
// for a while.
void ChatWindow::GiveSceneSteps() {
  // Both steps look the window up when they run and hold no pointer to it, so a call made while
  // there is no window finds null and passes. Giving them again, as RegisterWindow and Show both
  // do, just replaces them.
  ChatModel::sentStep = [] {
    if (ChatWindow* window = WindowManager::Instance().Get<ChatWindow>()) window->OnMessageSent();
  };
  MainSceneScreens::awayStretches.chat = [] {
    return WindowManager::Instance().Get<ChatWindow>() != nullptr ? 9.0f : 1.0f;
  };
}

void ChatWindow::RegisterWindow() {
  GiveSceneSteps();
  WindowManager::Instance().AddRow<ChatWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ChatWindow::BuildPrefab);
}

// ---- window operations ----

void ChatWindow::Show() {
  Screen2DHandler::Show();
  GiveSceneSteps();
  ignoreNextChannelTab = false;
  BindClick(sendButton, this, &ChatWindow::OnSendButton);
  BindClick(closeButton, this, &ChatWindow::OnCloseButton);
  // A tab view reports a selection, and a second tap on the selected tab.
  for (std::string_view kind : {UiEventKind::Changed, UiEventKind::SelectionRepeated}) {
    BindEvent(channelTabs, kind, UiEventHandler::Bind(this, &ChatWindow::OnChannelTab));
    BindEvent(roomTabs, kind, UiEventHandler::Bind(this, &ChatWindow::OnRoomTab));
  }
  BindClick(roomListButton, this, &ChatWindow::ToggleRoomList);
  BindEvent(messageTable, UiEventKind::Press, UiEventHandler::Bind(this, &ChatWindow::HidePopups));
  BindClick(freeRequestButton, this, &ChatWindow::OnFreeRequestButton);
  BindClick(paidRequestButton, this, &ChatWindow::OnPaidRequestButton);
  BindClick(challengeButton, this, &ChatWindow::OnChallengeButton);
  BindClick(clanRequestsButton, this, &ChatWindow::OnClanRequestsButton);
  if (ChatSenderCard* c = card.Get()) {
    c->Wire();
    // The card keeps this callback beyond the present method, so it holds a Ref that is tested at
    // the call and not a bare pointer. It redraws the channel of the selected tab, or the current
    // channel when there is no tab view.
    c->onBlockChanged = [window = engine::Ref<ChatWindow>(this)] {
      if (ChatWindow* w = window.Get()) {
        w->RefreshMessages(w->channelTabs ? w->channelTabs->GetSelectedIndex() : w->currentChannel);
      }
    };
  }
  if (TextField2D* field = textField.Get()) {
    field->SetSubmitAction([window = engine::Ref<ChatWindow>(this)] {
      if (ChatWindow* w = window.Get()) w->SendMessage();
    });
  }
}

void ChatWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

bool ChatWindow::InClan() const { return ClanModel::Instance().IsInClan(); }
int32_t ChatWindow::MainLevel() { return PlayerProfile::Instance().GetValue(1); }

// Brings the window back to a fresh state at each opening: popups hidden, a result left in the
// model dropped, the room taken from the game's language and the saved channel restored. No
// messages are fetched here; the rows come from what the model already holds, and Update does the
// fetching.
void ChatWindow::Refresh() {
  if (const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants()) {
    gatedRoomLevel = constants->ChatGatedRoomLevel;
    PollInterval = constants->ChatPanelCooldownSeconds;
  } else {
    // Without loaded constants the level falls back to that of a default-built GameConstants, and
    // PollInterval keeps the value it had.
    gatedRoomLevel = GameConstants().ChatGatedRoomLevel;
  }
  if (card) card->HideProfileCard();
  Shown(roomListPanel, false);
  Shown(clanChannelPanel, false);
  if (BuildConfig::switches[kBannerSwitchA] || BuildConfig::switches[kBannerSwitchB]) Shown(roomBanner, false);

  renderedClanMessages.clear();
  // A set flag lets the player's own lines through in the channel's next reply with newer
  // messages, where AddRowsOf otherwise skips them.
  reloadFlags = {true, true, true};

  const auto& keys = LocalizedStringTable::kLanguageCodes;
  const int32_t language = ClientSettings::Instance().GetLanguageIndex();
  // An index outside the table of codes selects the first room, both for the key here and for the
  // tab below.
  const bool known = language >= 0 && language < static_cast<int32_t>(keys.size());
  roomKey = std::string(keys[known ? static_cast<size_t>(language) : 0]);
  ChatModel& model = ChatModel::Instance();
  model.ClearNewMessages();
  model.ClearStatus();

  if (messageTable) messageTable->maxEntries = kMaxRows;
  if (roomTabs) {
    // Clearing the selection first makes the second call a change even when the same tab was
    // selected. Neither call redraws messages through OnRoomTab: -1 is refused there, and the
    // other tab's key already equals roomKey.
    roomTabs->SelectTab(-1);
    roomTabs->SelectTab(known ? language : 0);
  }

  int32_t channel = ClientSettings::Instance().GetChatChannel();
  // The saved channel may no longer be open to the player. The clan's channel without a clan, the
  // gated room above the player's level and a number out of range all fall back to the open room.
  if (channel == kClan && !InClan()) channel = 0;
  if (channel == kGatedRoom && MainLevel() < gatedRoomLevel) channel = 0;
  if (channel < 0 || channel >= kChannelCount) channel = 0;
  // RefreshMessages is called straight after the selection, so the tab event would do the same
  // work twice, and the handler is told to drop it. For channel 0 the event is let through.
  ignoreNextChannelTab = channel != 0 && channelTabs;
  if (channelTabs) channelTabs->SelectTab(channel);
  RefreshMessages(channel);

  SetText(paidCostLabel, std::to_string(PaidRequestCost()));
  ClanModel::Instance().IsTimedActionReady();
  RefreshNotice();
  if (card) card->HideBlockList();
  Shown(challengeButton, false);
  Shown(clanRequestsButton, channel == kClan && InClan());
  // RefreshMessages has just hidden both request buttons. The free one is shown for a start, and
  // RefreshClanActionButtons settles which one fits within the next twelve updates.
  if (channel == kClan) {
    Shown(freeRequestButton, true);
    Shown(paidRequestButton, false);
  }
  // The chat is read: the HUD's badge of new chat messages goes.
  BuffModel::Instance().markerA = 0;
}

void ChatWindow::SetActive(bool active) {
  // Closed before the window goes inactive, so that the on-screen keyboard does not outlast the
  // field it types into.
  if (!active && TouchKeyboardService::Instance().IsOpen()) TouchKeyboardService::Instance().Close();
  Screen2DHandler::SetActive(active);
}

// The open and the gated room use the same language key and differ by the flag. The result is a
// reference to the model's own list, not a copy.
const ChatMessageList& ChatWindow::ChannelMessages(int32_t channel) {
  ChatModel& model = ChatModel::Instance();
  if (channel == kClan) return model.GetClanMessages();
  return model.GetChannelMessages(roomKey, channel == kGatedRoom);
}

// Redraws a channel from the messages the model already holds and makes it the current and the
// saved one; fetching them is left to Update. A channel out of range counts as the open room. The
// number sent for the notice is one higher than the channel, so the open room's 0 goes out as 1.
void ChatWindow::RefreshMessages(int32_t channel) {
  if (channel < 0 || channel >= kChannelCount) channel = 0;
  ServerApi::RequestChannelNotice(channel + 1);
  if (channel == kClan) {
    Shown(roomBanner, false);
    if (InClan()) {
      RefreshFreeRequestButton();
      RefreshPaidRequestButton();
    }
  }
  // Both go off whatever the channel, also after the clan refreshes above, which do not make the
  // buttons themselves visible. On the clan's channel RefreshClanActionButtons brings the fitting
  // one back.
  Shown(freeRequestButton, false);
  Shown(paidRequestButton, false);
  currentChannel = channel;
  ClientSettings::Instance().SetChatChannel(channel);
  if (messageTable) messageTable->Clear();
  if (channel == kClan) {
    Shown(clanChannelPanel, true);
    renderedClanMessages.clear();
  }
  // The filter's list is the model's own until its next call: copied.
  const ChatMessageList messages = ChatModel::Instance().FilterBlocked(ChannelMessages(channel));
  TTView2D* table = messageTable.Get();
  if (table == nullptr || messages.empty()) return;
  for (const auto& message : messages) {
    Element2D* cell = table->CreateEntry(0);
    const int32_t height = FillMessageRow(cell, message.get());
    // A height of 0 or less means the message gets no row. The cell was created but not handed to
    // the table, so it has to be destroyed here or it would be left behind.
    if (height <= 0) {
      if (cell != nullptr) engine::GameObject::Destroy(cell->gameObject());
      continue;
    }
    table->AddEntry(cell, height);
  }
  table->LayoutFromBottom();
}

void ChatWindow::ShowInput(bool shown) {
  Shown(sendButton, shown);
  Shown(textField, shown);
  Shown(messageTable, shown);
  if (card && card->blockListGroup) {
    // The block list button also stays away while a match result window exists, even when the rest
    // of the input is shown.
    card->blockListGroup->SetVisible(shown && WindowManager::Instance().Get<MatchResultWindow>() == nullptr);
  }
}

// The order within a frame matters: a poll shows the input again, and the later check hides it
// once more for a player without a clan or below the gated room's level. The other way round the
// input would appear on a channel the player cannot use.
void ChatWindow::Update() {
  // The counter runs from 0 to 11, so the clan's buttons are refreshed once in twelve frames.
  if (frameCounter++ >= 11) {
    frameCounter = 0;
    RefreshClanActionButtons();
  }
  ChatModel& model = ChatModel::Instance();
  pollCountdown -= engine::Time::deltaTime();
  const bool busy = model.GetStatus() != 0;
  // A send is over once the model holds none pending: sent, refused or
  // failed, the button takes the next.
  constexpr uint32_t kSendBits = ChatModel::kStatusSendFirst | ChatModel::kStatusSendClan | ChatModel::kStatusSendSecond;
  if (awaitingSend && (model.statusBits & kSendBits) == 0) OnMessageSent();

  // A fetch waits for three things: a countdown below zero or pollNow, an idle model, and no
  // result code still to be taken up by ApplyFetchState. While the model is busy the countdown
  // goes on below zero, so the fetch starts in the first frame that meets the rest.
  if (((pollCountdown < 0.0f && !busy) || (pollNow && !busy)) && model.GetLastRequestCode() == 0) {
    ShowInput(true);
    if (currentChannel == kClan) {
      model.FetchClan(true);
      idleFrameCounter = 0;
      model.clanViewActive = true;
    } else if (currentChannel == kGatedRoom) {
      model.FetchSecondChannel(true, roomKey);
    } else {
      model.FetchChannel(true, roomKey);
    }
    RefreshNotice();
    awaitingResult = true;
    pollNow = false;
    pollCountdown = PollInterval;
  }

  // On the clan's channel a result is taken up after seven idle frames, as the counter passes from
  // 0 to 6, and clanViewActive ends with it. The other channels look in each frame. While the
  // model is busy, ApplyFetchState returns at once.
  if (busy || currentChannel != kClan) {
    ApplyFetchState();
  } else if (idleFrameCounter++ >= 6) {
    idleFrameCounter = 0;
    model.clanViewActive = false;
    ApplyFetchState();
  }

  const bool gated = currentChannel == kGatedRoom && MainLevel() < gatedRoomLevel;
  if ((currentChannel == kClan && !InClan()) || gated) {
    ShowInput(false);
    Shown(roomBanner, false);
    if (card) Shown(card->blockListGroup, false);
    // Written after the poll's RefreshNotice, so that the level the room asks for replaces the
    // ordinary notice.
    if (gated) SetText(noticeLabel, SafeFormat::Format(Text(kGatedTextId), gatedRoomLevel));
  }

  if (currentChannel == kClan && challengeButton && challengeButton->IsVisible()) {
    const float elapsed = engine::Time::realtimeSinceStartup() - model.challengeWaitStart;
    // The cast drops the fraction: 12.4 seconds into a wait of 30 leaves 17.6 and shows 17. With
    // 0.8 seconds left the value is 0 and the button opens.
    const int32_t remaining = static_cast<int32_t>(static_cast<float>(model.challengeWaitSeconds) - elapsed);
    if (remaining <= 0) {
      Shown(challengeCooldownLabel, false);
      challengeButton->SetText(Text(kChallengeButtonTextId));
      SetButtonEnabled(challengeButton.Get(), true);
    } else {
      Shown(challengeCooldownLabel, true);
      SetText(challengeCooldownLabel, DurationFormatter::Format(remaining));
      challengeButton->SetText(std::string());
      SetButtonEnabled(challengeButton.Get(), false);
    }
  }

  // Until these conditions hold, the button's visibility stays as Refresh and OnChannelTab left
  // it; once they do, it follows the channel and the clan in each frame.
  if (TutorialManager::Instance().IsDone() && MainLevel() >= kChallengeMainLevel &&
      BattleStatsModel::Instance().GetValue(kChallengeStatistic) > 0) {
    Shown(challengeButton, currentChannel == kClan && InClan());
  }
}

// Takes up what the model has finished. With code 0 there is nothing to draw and just
// awaitingResult is cleared, which lets SendMessage through again. For other codes the messages
// are merged if they belong to the channel on view, and are cleared from the model either way, so
// a reply for a channel just left is not drawn in the wrong place.
void ChatWindow::ApplyFetchState() {
  ChatModel& model = ChatModel::Instance();
  if (model.GetStatus() != 0) return;
  const int32_t code = model.GetLastRequestCode();
  if (code == 0) {
    awaitingResult = false;
    return;
  }
  // A reply asked for before a change of room is recognised by its key and not drawn. The clan's
  // messages are matched by their code alone.
  const bool ownRoom = model.GetNewMessagesChannel() && *model.GetNewMessagesChannel() == roomKey;
  if (currentChannel == 0 && code >= 1 && code <= 4 && ownRoom) {
    MergeNewMessages(code);
    // The flag is cleared after the merge, because AddRowsOf reads it to decide on the player's
    // own lines.
    reloadFlags[0] = false;
  } else if (currentChannel == kClan && (code == 5 || code == 6 || code == 7 || code == 11)) {
    MergeNewMessages(code);
    reloadFlags[kClan] = false;
  } else if (currentChannel == kGatedRoom && code >= 17 && code <= 20 && ownRoom) {
    MergeNewMessages(code);
    reloadFlags[kGatedRoom] = false;
  }
  RefreshNotice();
  ShowInput(true);
  model.ClearNewMessages();
  pollCountdown = PollInterval;
  awaitingResult = false;
}

// Draws the messages of one reply into the table, with the code deciding where they go. A full
// reply is added row by row and laid out once at the end, older messages go in at the top, and the
// others are appended with an animation. On the clan's channel a message may first remove the row
// of an earlier one.
void ChatWindow::AddRowsOf(const ChatMessageList& messages, int32_t code) {
  TTView2D* table = messageTable.Get();
  bool removed = false;
  const bool older = IsOlder(code);
  const bool full = IsFull(code);
  for (const auto& message : messages) {
    // The player's own lines in a newer reply are skipped unless the channel's reload flag is
    // still set. Battle reports are exempt, since a later state of the player's own challenge has
    // to replace its row.
    if (IsNewer(code) && message->senderId.value_or("") == OwnUserId() &&
        message->kind != ChatMessageKind::BattleReport && !reloadFlags[static_cast<size_t>(currentChannel)]) {
      continue;
    }
    if (currentChannel == kClan) {
      // A newer state of a challenge replaces the row drawn for it.
      for (size_t i = 0; i < renderedClanMessages.size(); ++i) {
        const ChatMessage& old = *renderedClanMessages[i];
        bool replaces = false;
        if (message->kind == ChatMessageKind::BattleReport && old.kind == ChatMessageKind::BattleReport) {
          const bool newResult = message->reportFlag != 0;
          const bool oldResult = old.reportFlag != 0;
          // A report with a result replaces the open one of the same reportNumberA: number 7 with
          // a result takes the place of number 7 without. Two open reports match by sender number
          // and reportNumberB. A row that already has a result is not replaced.
          replaces = (message->reportNumberA == old.reportNumberA && newResult && !oldResult) ||
                     (!newResult && !oldResult && message->reportSenderNumber == old.reportSenderNumber &&
                      message->reportNumberB == old.reportNumberB);
        } else if (message->kind == ChatMessageKind::System && message->systemValue != 0 &&
                   (message->systemType == kSystemChallengeTaken || message->systemType == kSystemChallengeClosed)) {
          replaces = old.kind == ChatMessageKind::BattleReport && old.reportFlag == 0 &&
                     old.reportSenderNumber == message->systemValue;
        }
        if (!replaces) continue;
        // Copied before the erase below, which removes the entry that old comes from. The message
        // leaves the model, the table and renderedClanMessages together, so that it is not matched
        // or drawn again from one of them.
        const std::string id = old.id.value_or("");
        ChatModel::Instance().RemoveClanMessage(id);
        if (table != nullptr && table->RemoveEntryByName(id)) removed = true;
        renderedClanMessages.erase(renderedClanMessages.begin() + static_cast<std::ptrdiff_t>(i));
        // One message replaces one row at most. Going on would also pass over an entry, as the
        // erase has moved the later ones down by one.
        break;
      }
    }
    if (table == nullptr) continue;
    Element2D* cell = table->CreateEntry(0);
    const int32_t height = FillMessageRow(cell, message.get());
    bool placed = false;
    if (height > 0) {
      if (full) {
        table->AddEntry(cell, height);
        placed = true;
      } else if (older) {
        placed = table->InsertAtTop(cell, height);
      } else {
        placed = table->AppendAnimated(cell, height);
      }
    }
    // A cell without a height, or one the table turned down, has not become a row, so it is
    // destroyed here.
    if (!placed && cell != nullptr) engine::GameObject::Destroy(cell->gameObject());
  }
  if (table == nullptr) return;
  if (full) table->LayoutFromBottom();
  // Rows put in at the top or taken out change the height of the content, which is then worked out
  // again.
  if (older || removed) table->RecalculateHeight();
}

// A full reply starts the table over, and renderedClanMessages with it, so that no row is looked
// for that is no longer drawn. Other replies add to what stands.
void ChatWindow::MergeNewMessages(int32_t code) {
  if (IsFull(code)) {
    renderedClanMessages.clear();
    if (messageTable) messageTable->Clear();
  }
  ChatModel& model = ChatModel::Instance();
  const ChatMessageList messages = model.FilterBlocked(model.GetNewMessages());
  AddRowsOf(messages, code);
}

void ChatWindow::RefreshNotice() { SetText(noticeLabel, DailyTimeModel::Instance().GetNoticeText()); }

// Update comes here over and over, so the button is touched on a change alone. A null button is
// accepted, which lets callers pass Get() unchecked.
void ChatWindow::SetButtonEnabled(Button2D* button, bool enabled) {
  if (button == nullptr || button->IsEnabled() == enabled) return;
  if (enabled) {
    button->Enable();
  } else {
    button->Disable();
  }
}

// Reached both from the model's sentStep and from Update once no send is pending; a second call
// changes nothing.
void ChatWindow::OnMessageSent() {
  awaitingSend = false;
  SetButtonEnabled(sendButton.Get(), true);
}

// ---- sending ----

bool ChatWindow::RunDevelopmentCommand(const std::string& text) {
  // True means the line was used up and must not be sent, which is so for the panel command alone.
  // The two HUD commands are compared in lower case, so "/DevId" works too, while the panel
  // command has to match exactly. Without DevelopmentAids none of them is looked at.
  if (!BuildConfig::DevelopmentAids) return false;
  if (BuildConfig::switches[kHudInputCommandSwitch]) {
    const std::string lower = engine::AsciiToLower(text);
    const bool identity = lower == kIdentityInputCommand;
    if (identity || lower == kFlowTextInputCommand) {
      // A developer's session skips the tutorial from here on.
      BuildConfig::SkipTutorial = true;
      if (identity) {
        MainHudWindow::SetDebugFieldA(true);
      } else {
        MainHudWindow::SetDebugFieldB(true);
      }
    }
  }
  if (!BuildConfig::switches[kDeveloperCommandSwitch]) return false;
  if (text != kPanelCommand) return false;
  BuildConfig::switches[kDeveloperPanelSwitch] = true;
  // The debug tools' corner-tap toggle, made once and kept.
  engine::Ref<DebugTapToggle> toggle = DebugTapToggle::Instance();
  if (!toggle) toggle = engine::GameObject::Create("DeveloperPanel")->AddComponent<DebugTapToggle>();
  toggle->SetEnabled(true);
  if (textField) textField->SetText(kPanelReply);
  return true;
}

// The checks come first, and the model gets the line once all have passed. A ban, a cooldown or
// the limiter leaves the text in the field, so the player can send it later; the field is emptied
// after the model has been given the line.
void ChatWindow::SendMessage() {
  // The server's chat ban counts down in the account session.
  if (AccountSession::Instance().GetRemainingSeconds() >= 1) {
    ShowNotice(kChatBanTextId);
    return;
  }
  Shown(roomListPanel, false);
  if (card) card->HideBlockList();
  // One send at a time: awaitingSend covers a line on its way, and awaitingResult a running fetch
  // as well.
  if (TouchKeyboardService::Instance().IsOpen() || awaitingResult || awaitingSend) return;
  if (!textField) return;
  std::string text = textField->GetText();
  const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // The reverse search finds the last character that is not a space, and base() points just past
  // it, so "  hi  " becomes "hi". A text of spaces alone ends up empty and is not sent.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  if (text.empty()) return;
  if (RunDevelopmentCommand(text)) return;
  // The wait since the last message of an earlier sign-in; the text stays.
  if (ChatModel::Instance().GetSendCooldownRemaining() >= 1) {
    ShowNotice(ChatSendLimiter::kRefusedTextId);
    return;
  }
  // Last of the checks, because Admit records the time when it accepts. Placed earlier, a line
  // refused for another reason would use up one of the three sends.
  if (!sendTimes.Admit(engine::Time::time())) return;

  ChatModel& model = ChatModel::Instance();
  if (currentChannel == kClan) {
    model.SendClanMessage(text);
  } else {
    model.SendChannelMessage(roomKey, text, currentChannel == kGatedRoom);
  }
  awaitingResult = true;
  // The model has to be given the line before the next Update, which takes awaitingSend without a
  // pending send in the model as a send that is over.
  awaitingSend = true;
  textField->SetText(std::string());
  SetButtonEnabled(sendButton.Get(), false);
}

// ---- handlers ----

void ChatWindow::OnSendButton(const UiEvent&) { SendMessage(); }

void ChatWindow::OnCloseButton(const UiEvent&) {
  if (TouchKeyboardService::Instance().IsOpen()) TouchKeyboardService::Instance().Close();
  Close(false);
}

// Redraws the new channel from stored messages at once and sets pollNow, so that fresh ones are
// asked for as soon as the model is idle. The event caused by Refresh's own selection is dropped
// once, by the flag.
void ChatWindow::OnChannelTab(const UiEvent&) {
  if (ignoreNextChannelTab) {
    ignoreNextChannelTab = false;
    return;
  }
  Shown(roomListPanel, false);
  if (card) card->HideBlockList();
  const int32_t tab = channelTabs ? channelTabs->GetSelectedIndex() : currentChannel;
  ClanModel& clan = ClanModel::Instance();
  if (tab != kClan) {
    ServerApi::RequestOwnClan();
    if (!clan.memberSquadsRequested) ServerApi::RequestClanSquads(false);
    if (!clan.detailsRequested) ServerApi::RequestClanDetails();
  }
  SetText(noticeLabel, std::string());
  Shown(clanChannelPanel, false);
  Shown(challengeButton, false);
  Shown(clanRequestsButton, tab == kClan && InClan());
  if (tab == kGatedRoom) {
    Shown(noticeLabel, true);
    RefreshMessages(kGatedRoom);
    // The channels not on view are marked for reload, so that after a return the player's own
    // lines in a newer reply are not skipped.
    reloadFlags[0] = reloadFlags[kClan] = true;
  } else if (tab == kClan) {
    Shown(clanChannelPanel, true);
    if (TutorialManager::Instance().IsDone() && MainLevel() > 3 &&
        BattleStatsModel::Instance().GetValue(kChallengeStatistic) > 0) {
      Shown(challengeButton, true);
    }
    RefreshMessages(kClan);
    // Has to follow RefreshMessages, which makes the clan's channel the current one and hides both
    // request buttons. Called earlier, it would return at once or have its choice undone.
    RefreshClanActionButtons();
    reloadFlags[0] = reloadFlags[kGatedRoom] = true;
    pollNow = true;
    Shown(roomBanner, false);
    // Leaves before the last line, which could show the room banner in the place of the clan's
    // requests button.
    return;
  } else {
    Shown(noticeLabel, true);
    RefreshMessages(0);
    reloadFlags[kClan] = reloadFlags[kGatedRoom] = true;
  }
  pollNow = true;
  Shown(roomBanner, !BuildConfig::switches[kBannerSwitchA] && !BuildConfig::switches[kBannerSwitchB]);
}

// The key is taken over even on the clan's channel, where nothing is redrawn; the chosen room then
// applies once a room channel is opened. Choosing the present room again just closes the popups.
void ChatWindow::OnRoomTab(const UiEvent&) {
  if (!roomTabs) return;
  const int32_t index = roomTabs->GetSelectedIndex();
  const auto& keys = LocalizedStringTable::kLanguageCodes;
  if (index < 0 || index >= static_cast<int32_t>(keys.size())) return;
  const std::string key(keys[static_cast<size_t>(index)]);
  const bool changed = key != roomKey;
  roomKey = key;
  Shown(roomListPanel, false);
  if (card) card->HideBlockList();
  if (changed && currentChannel != kClan) {
    RefreshMessages(currentChannel);
    pollNow = true;
    reloadFlags[0] = reloadFlags[kGatedRoom] = true;
    Shown(roomListButton, true);
  }
}

void ChatWindow::ToggleRoomList(const UiEvent&) {
  if (roomListPanel) roomListPanel->SetVisible(!roomListPanel->IsVisible());
}

void ChatWindow::HidePopups(const UiEvent&) {
  Shown(roomListPanel, false);
  if (card) card->HideBlockList();
}

// ---- the clan's requests ----

void ChatWindow::RefreshClanActionButtons() {
  // A clan member sees one of the two request buttons: the free one when the timed action is
  // ready, the paid one while it is not. The two refresh calls set the enabled state and the
  // countdown, and visibility is settled after them. Outside a clan both go.
  if (currentChannel != kClan) return;
  RefreshFreeRequestButton();
  RefreshPaidRequestButton();
  ClanModel& clan = ClanModel::Instance();
  if (!InClan()) {
    Shown(freeRequestButton, false);
    Shown(paidRequestButton, false);
    return;
  }
  const bool ready = clan.IsTimedActionReady();
  Shown(freeRequestButton, ready);
  Shown(paidRequestButton, !ready);
}

void ChatWindow::RefreshFreeRequestButton() {
  ClanModel& clan = ClanModel::Instance();
  const bool ready = clan.IsTimedActionReady();
  const int32_t remaining = clan.GetTimedActionRemaining();
  if (freeRequestCountdown) {
    freeRequestCountdown->SetVisible(!ready && remaining > 0);
    if (!ready && remaining > 0) freeRequestCountdown->SetText(DurationFormatter::Format(remaining));
  }
  SetButtonEnabled(freeRequestButton.Get(), ready);
}

void ChatWindow::RefreshPaidRequestButton() {
  Shown(paidRequestCountdown, false);
  // The mirror image of the free button: paying is possible just while the free request is not
  // ready.
  SetButtonEnabled(paidRequestButton.Get(), !ClanModel::Instance().IsTimedActionReady());
}

void ChatWindow::OnFreeRequestButton(const UiEvent&) {
  if (!ClanModel::Instance().IsTimedActionReady()) return;
  // Disabled at once, so that a second tap does not send the request again before the next refresh
  // reads the clan's state. The free request uses the same call as the paid one, with 0 in place
  // of the cost.
  SetButtonEnabled(freeRequestButton.Get(), false);
  if (InClan()) {
    ServerApi::SendClanPaidRequest(0, 0, 0);
  } else {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kNoClanTitleTextId),
                                            Text(kNoClanTextId), UiEventHandler::Bind(this, &ChatWindow::OpenClanWindow));
  }
}

void ChatWindow::OnPaidRequestButton(const UiEvent&) {
  if (!InClan()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kNoClanTitleTextId),
                                            Text(kNoClanTextId), UiEventHandler::Bind(this, &ChatWindow::OpenClanWindow));
    return;
  }
  const int32_t cost = PaidRequestCost();
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The amount is checked before the question, so a player who fails the check is not asked to
  // confirm. Without a scene controller the question follows directly.
  if (scene != nullptr &&
      !scene->CheckPremiumAmount(cost, WindowManager::Instance().Get<ModeFrameWindow>())) {
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kPaidRequestTitleTextId),
                                          SafeFormat::Format(Text(kPaidRequestTextId), cost),
                                          UiEventHandler::Bind(this, &ChatWindow::ConfirmPaidRequest));
}

// The cost is read from the constants again, as it was for the question, and not carried along
// with the box.
void ChatWindow::ConfirmPaidRequest(const UiEvent&) { ServerApi::SendClanPaidRequest(PaidRequestCost(), 0, 0); }

int32_t ChatWindow::PaidRequestCost() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Default-built constants step in while the game data has none, so the label and the question
  // still have a number to show.
  return constants != nullptr ? constants->ClanPaidRequestCost : GameConstants().ClanPaidRequestCost;
}

void ChatWindow::ShowClanWindow() {
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CloseSideMenu();
  if (auto* clan = WindowManager::Instance().GetOrCreate<ClanWindow>()) clan->Open();
}

void ChatWindow::OpenClanWindow(const UiEvent&) { ShowClanWindow(); }

void ChatWindow::OnClanRequestsButton(const UiEvent&) {
  if (!InClan()) return;
  auto* panel = WindowManager::Instance().GetOrCreate<ChatChannelPanel>();
  if (panel == nullptr) return;
  panel->Open();
  // A chat that is a page of the side menu has the requests laid over its area.
  const engine::Transform* host = hosted() ? transform()->parent() : nullptr;
  // A chat that is not hosted passes null, so the panel is given no area to cover.
  panel->LayOver(host != nullptr ? host->GetComponent<Element2D>() : nullptr);
}

// A clan member's tap just asks the server for the challenge marks; a player without a clan is
// offered the clan window.
void ChatWindow::OnChallengeButton(const UiEvent&) {
  if (InClan()) {
    ServerApi::RequestChallengeMarks();
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kNoClanTitleTextId), Text(kNoClanTextId),
                                          UiEventHandler::Bind(this, &ChatWindow::OpenClanWindow));
}

}  // namespace game
