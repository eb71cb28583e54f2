#pragma once
// The player's chat screen: three channels chosen by tabs (the room of the
// player's language, the clan, and a room gated by the main building's
// level), a table of message rows drawn from ChatModel's lists, a text field
// with a send button, the sender card and block list, the clan's two
// request buttons and its challenge button. It polls ChatModel itself every
// PollInterval seconds and adds the rows of each result as they come.
//
// Rows are list cells whose parts are addressed by index (RowPart); the
// name button's object carries the message id, which the table removes
// rows by.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/object/GameObject.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatSenderCard.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class TabView2D;
class TextField2D;
class TTView2D;
class UiEvent;
class ClanWindow;

class ChatWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Chat";
  static constexpr std::string_view kRowPrefabPath = "UI/Windows/ChatRow";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();
  // The message row's prefab, which every chat table uses.
  static void RegisterRowPrefab();

  enum class ChatChannel : int32_t { Room = 0, Clan = 1, GatedRoom = 2 };
  static constexpr int32_t kChannelCount = 3;

  // The parts of a message row.
  enum RowPart : size_t {
    kRowName = 0,
    kRowNameButton = 1,
    kRowPicture = 2,
    kRowLevel = 3,
    kRowBody = 5,
    kRowAge = 7,
    kRowActionGroup = 8,
    kRowId = 9,
    kRowProgress = 10,
    kRowAction = 11,  // its companion is its child element
    kRowSecondId = 12,
    kRowReplay = 13,
    kRowSpare = 14,
    kRowHighlight = 15,  // its child element marks a highlighted sender
    kRowOpenChallenge = 16,  // a cell of OpenPart
    kRowFinishedChallenge = 17,  // a cell of FinishedPart
    kRowAccept = 18,
    kRowOpenAge = 19,
    kRowOpenCaption = 20,
    kRowChallengerPicture = 21,
    kRowFixedPicture = 22,
    kRowChallengerName = 23,
    kRowChallengerLevel = 24,
    kRowPartCount = 25,
  };
  enum OpenPart : size_t { kOpenCaption = 0, kOpenText = 1 };
  enum FinishedPart : size_t {
    kFinishedStar1 = 0,
    kFinishedAge = 3,
    kFinishedOpponentName = 4,
    kFinishedOpponentLevel = 5,
    kFinishedOpponentPicture = 6,
    kFinishedChallengerPicture = 7,
    kFinishedChallengerName = 8,
    kFinishedChallengerLevel = 9,
    kFinishedScore = 10,
    kFinishedReplay = 11,
    kFinishedPartCount = 12,
  };

  // Seconds between polls; the constants table's value replaces it.
  static inline float PollInterval = 5.0f;
  static constexpr int32_t kMaxRows = 50;
  static constexpr int32_t kChallengeRowHeight = 150;
  static constexpr int32_t kMinRowHeight = 130;
  static constexpr int32_t kRowTextMargin = 55;
  static constexpr int32_t kChallengeMainLevel = 4;

  // Texts.
  static constexpr int32_t kLevelTextId = 8;
  static constexpr int32_t kNoClanTitleTextId = 2;
  static constexpr int32_t kNoClanTextId = 154;
  static constexpr int32_t kAgeTextId = 1563;
  static constexpr int32_t kGatedTextId = 1739;
  static constexpr int32_t kSharedReplayTextId = 4687;
  static constexpr int32_t kSharedResultTextId = 2450;
  static constexpr int32_t kSharedDefenceTextId = 2451;
  static constexpr int32_t kChallengeCaptionTextId = 3274;
  static constexpr int32_t kChallengeButtonTextId = 3289;
  static constexpr int32_t kChallengeScoreTextId = 4319;
  static constexpr int32_t kChatBanTextId = 4392;
  static constexpr int32_t kPaidRequestTextId = 4498;
  static constexpr int32_t kPaidRequestTitleTextId = 4499;
  static constexpr int32_t kWonMarkTextId = 4522;
  static constexpr int32_t kLostMarkTextId = 4523;
  static constexpr int32_t kDefendedMarkTextId = 4524;
  static constexpr int32_t kBrokenMarkTextId = 4525;

  // The system texts of shared battles: three parts split at the separator;
  // the result part carries one of the markers.
  static constexpr std::string_view kLinkSeparator = "~";
  static constexpr std::string_view kResultMarker = "#r";
  static constexpr std::string_view kLostMarker = "#lost";
  static constexpr std::string_view kWonMarker = "#won";
  static constexpr std::string_view kBrokenMarker = "#broken";
  static constexpr std::string_view kDefendedMarker = "#held";
  static constexpr std::string_view kHighlightOpen = "[hl]";
  static constexpr std::string_view kHighlightLevelOpen = "[hv]";
  static constexpr std::string_view kHighlightClose = "[/]";
  static constexpr std::string_view kScoreSuffix = "%";
  static constexpr std::string_view kOpenCaptionText = "VS";
  static constexpr std::string_view kFixedPicture = "challenge_target";
  static constexpr std::string_view kLevelTitleSeparator = " ";
  static constexpr std::string_view kReplayLinkKey = "replay_link";
  static constexpr std::string_view kChallengeReplayKey = "challenge_replay";
  static constexpr std::string_view kChallengeScorePreference = "challenge_replay_score";

  // ---- elements (prefab settings) ----
  engine::Ref<Button2D> sendButton;
  engine::Ref<TextField2D> textField;
  engine::Ref<TTView2D> messageTable;
  engine::Ref<ChatSenderCard> card;  // the card and the block list
  engine::Ref<Button2D> closeButton;
  engine::Ref<TabView2D> channelTabs;  // tab index = ChatChannel
  engine::Ref<Element2D> roomListPanel;
  engine::Ref<TabView2D> roomTabs;  // tab index = language index
  engine::Ref<Button2D> roomListButton;
  engine::Ref<Element2D> roomBanner;
  engine::Ref<Label2D> noticeLabel;
  engine::Ref<Button2D> freeRequestButton;
  engine::Ref<Label2D> freeRequestCountdown;
  engine::Ref<Button2D> paidRequestButton;
  engine::Ref<Label2D> paidRequestCountdown;
  engine::Ref<Button2D> challengeButton;
  // On the clan channel of a player in a clan: opens the clan request panel.
  engine::Ref<Button2D> clanRequestsButton;
  engine::Ref<Label2D> challengeCooldownLabel;
  engine::Ref<Element2D> clanChannelPanel;
  engine::Ref<Label2D> paidCostLabel;
  std::array<float, 4> nameColour = {1.0f, 0.85f, 0.2f, 1.0f};
  std::array<float, 4> levelColour = {1.0f, 0.65f, 0.1f, 1.0f};

  // ---- state ----
  int32_t currentChannel = 0;
  bool awaitingResult = false;
  bool awaitingSend = false;
  float pollCountdown = 0.0f;
  std::array<bool, kChannelCount> reloadFlags{};
  bool pollNow = false;
  ChatSendLimiter sendTimes;
  std::string roomKey;
  int32_t gatedRoomLevel = 0;
  bool ignoreNextChannelTab = false;
  int32_t frameCounter = 0;
  int32_t idleFrameCounter = 0;
  ChatMessageList renderedClanMessages;

  // ---- window operations ----
  using Screen2DHandler::Open;
  void Show() override;
  void Open(bool flag) override;
  void Refresh();
  void SetActive(bool active) override;
  void Update() override;

  // ---- own operations ----
  void SendMessage();
  void RefreshMessages(int32_t channel);
  void ApplyFetchState();
  void MergeNewMessages(int32_t code);
  void RefreshNotice();
  void RefreshClanActionButtons();
  void RefreshFreeRequestButton();
  void RefreshPaidRequestButton();
  static void SetButtonEnabled(Button2D* button, bool enabled);
  // The part of a cell (a row, a block list cell, a challenge group) at the
  // index, as that element; null when the cell, the part or the element is
  // missing.
  template <class T>
  static T* CellPart(Element2D* cell, size_t index) {
    // A challenge group is a picture that carries its parts' list beside it.
    auto* item = dynamic_cast<ListItem2D*>(cell);
    if (item == nullptr && cell != nullptr) item = cell->gameObject()->GetComponent<ListItem2D>();
    if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
    return item->parts[index]->template GetComponent<T>();
  }
  // The send is over, sent or failed: the button takes the next.
  void OnMessageSent();

  // ---- handlers ----
  void OnSendButton(const UiEvent& event);
  void OnCloseButton(const UiEvent& event);
  void OnChannelTab(const UiEvent& event);
  void OnRoomTab(const UiEvent& event);
  void ToggleRoomList(const UiEvent& event);
  void HidePopups(const UiEvent& event);
  void OnFreeRequestButton(const UiEvent& event);
  void OnPaidRequestButton(const UiEvent& event);
  void ConfirmPaidRequest(const UiEvent& event);
  void OpenClanWindow(const UiEvent& event);
  void OnChallengeButton(const UiEvent& event);
  void OnClanRequestsButton(const UiEvent& event);
  // The premium the clan's paid unit request costs.
  static int32_t PaidRequestCost();
  // The side menu closes and the clan window opens: where a clan action
  // sends a player without a clan.
  static void ShowClanWindow();

  // ---- rows and links ----
  // One message into one row; its height, 0 for no row.
  int32_t FillMessageRow(Element2D* cell, const ChatMessage* message);
  // The open challenge's own parts of a row (its pictures, names, age and
  // caption): hidden on a message row, where they would stand over the
  // sender's picture and the message.
  static void ShowOpenChallengeParts(Element2D* cell, bool shown);
  void WatchReplay(const UiEvent& event);
  void WatchReplayFromData(const UiEvent& event);
  void WatchChallengeReplay(const UiEvent& event);
  void OpenClanMemberDetail(const UiEvent& event);
  // The clan window opened on a member of the own clan: the member
  // selected and the member card pending before the opening, the focus
  // prepared after it; a player outside the own clan opens the window only.
  static void OpenClanWindowOnMember(ClanWindow& window, const std::string& userId);
  void SendMemberData(const UiEvent& event);
  void OnNameTapped(const UiEvent& event);
  // Clan rows of players who left lose their actions.
  void HideLeaverActions();
  // Another player's text shown as plain text: an opening bracket of the
  // markup is doubled, so no name or message draws as markup.
  static std::string EscapeMarkup(std::string_view text);

  // ---- the challenge link ----
  // The key under which an accept button carries its link.
  static constexpr std::string_view kChallengeLinkKey = "challenge_link";
  // A link that does not read, and the player's own challenge.
  static constexpr int32_t kBadLinkTextId = 3290;
  static constexpr int32_t kOwnChallengeTextId = 3292;

  struct ChallengeLink {
    int32_t challengerId = 0;
    int32_t stage = 0;
    int32_t messageId = 0;
    int32_t challengeId = 0;
  };
  // The link's four numbers: exactly four runs of decimal digits split by
  // single underscores, each within int32, the challenger id above 0;
  // none for anything else. The text comes from another player's message.
  static std::optional<ChallengeLink> ParseChallengeLink(std::string_view text);

  // The accept button's handler: the link its sender carries.
  void AcceptChallenge(const UiEvent& event);
  // Accepts the challenge of the link, unless it does not read (a notice,
  // nothing sent) or it is the player's own.
  static void AcceptChallengeLink(std::string_view text);

 private:
  // The list the channel shows.
  const ChatMessageList& ChannelMessages(int32_t channel);
  bool InClan() const;
  static int32_t MainLevel();
  // Send button, field and table shown, the block list group too unless a
  // match window is open.
  void ShowInput(bool shown);
  void AddRowsOf(const ChatMessageList& messages, int32_t code);
  void NoActionState(Element2D* cell);
  void FillLinks(Element2D* cell, const ChatMessage& message, Label2D* body);
  int32_t FillChallengeRow(Element2D* cell, const ChatMessage& message);
  bool RunDevelopmentCommand(const std::string& text);
};

}  // namespace game
