#pragma once
// The chat's model: the message lists of every channel (two channel
// families keyed by channel, the clan channel, the entry board's two
// channels), the state the chat screens poll after each request (status
// bits, the last request code, the messages it added), the clan channel's
// read state and its timed latest-id poll, the block filter, the sender card,
// and values other screens keep here (ban countdown, post cooldowns, the
// challenge marks of the clan chat).
//
// Every request is a signed parameter request to the chat server; its reader
// reports through the status bits, never through a box or an exception.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/net/GenericServerRequest.h"
#include "game/core/ServerConfig.h"
#include "game/core/PublicProfile.h"
#include "game/models/ChatMessage.h"

namespace game {

class JsonObject;

using ChatMessageList = std::vector<std::shared_ptr<ChatMessage>>;

class ChatModel : public ModelBase {
 public:
  // Status bits.
  static constexpr uint32_t kStatusError = 1;
  static constexpr uint32_t kStatusFetchFirst = 2;
  static constexpr uint32_t kStatusFetchClan = 4;  // clan and board fetches
  static constexpr uint32_t kStatusSendFirst = 8;
  static constexpr uint32_t kStatusSendClan = 16;  // clan and board sends
  static constexpr uint32_t kStatusFetchSecond = 32;
  static constexpr uint32_t kStatusSendSecond = 64;
  static constexpr uint32_t kStatusBlock = 128;
  static constexpr uint32_t kStatusBlockList = 256;
  static constexpr uint32_t kStatusUnblock = 512;

  static constexpr int32_t kNothingAdded = 21;  // lastRequestCode after a fetch that added nothing
  static constexpr size_t kListCap = 50;
  static constexpr int64_t kAnchorWindowMs = 30000;
  static constexpr size_t kMaxSendUnits = 160;  // UTF-16 units of a sent text
  static constexpr size_t kBlockListCap = 50;
  static constexpr int32_t kHighLevel = 12;  // a main building level above it is shown as high

  // System message texts: the separator of a system text's parts, the markup
  // of the three event kinds and of highlighted names, and the placeholder
  // of text 1264.
  static constexpr std::string_view kSystemSeparator = "|";
  static constexpr std::string_view kKindPrefix1 = "[k1]";
  static constexpr std::string_view kKindPrefix2 = "[k2]";
  static constexpr std::string_view kKindPrefix3 = "[k3]";
  static constexpr std::string_view kHighlightPrefix = "[hl]";
  static constexpr std::string_view kMarkupClose = "[/]";
  static constexpr std::string_view kNamePlaceholder = "{name}";

  // The signing suffix of every chat request: empty until the bootstrap's
  // endpoints reply hands the chat endpoint its own. A secret.
  static inline std::string SigningSuffix;
  static constexpr int32_t kRequestKind = 4;

  static ChatModel& Instance() { return InstanceOf<ChatModel>(); }
  void Reset() override;

  // ---- status ----
  // 2 once after an error (every bit is then cleared), 1 while a request is
  // pending, else 0.
  int32_t GetStatus();
  void ClearStatus() { statusBits = 0; }
  int32_t GetLastRequestCode() const { return lastRequestCode; }
  const ChatMessageList& GetNewMessages() const { return newMessages; }
  const std::optional<std::string>& GetNewMessagesChannel() const { return newMessagesChannel; }
  void ClearNewMessages();

  // ---- lists ----
  ChatMessageList& GetChannelMessages(const std::string& key, bool secondFamily);
  ChatMessageList& GetClanMessages() { return clanMessages; }
  ChatMessageList& GetBoardAMessages() { return boardAMessages; }
  ChatMessageList& GetBoardBMessages() { return boardBMessages; }
  std::shared_ptr<ChatMessage> FindChannelMessage(const std::string& key, std::string_view id, bool secondFamily);
  std::shared_ptr<ChatMessage> FindClanMessage(std::string_view id) const;
  std::shared_ptr<ChatMessage> FindBoardAMessage(std::string_view id) const;
  std::shared_ptr<ChatMessage> FindBoardBMessage(std::string_view id) const;
  void RemoveClanMessage(std::string_view id);
  // The list without what blocked players sent or are about; the very list
  // when nobody is blocked. A filtered list is the model's own and holds
  // until the next call.
  const ChatMessageList& FilterBlocked(const ChatMessageList& list);
  // The reused sender card filled from the message; null when it names no user.
  PublicProfile* GetSenderProfile(const ChatMessage* message);

  // ---- clan read state ----
  int32_t GetClanUnreadCount() const;
  std::string GetClanUnreadText() const;  // capped at 50; empty for none
  int32_t CountUnreadClanMessages() const;
  int32_t CountUnreadClanEvents() const;
  // Whether the newest clan message is a battle report.
  bool LastClanMessageIsKind3() const;
  void ClearClanReadState();

  // ---- requests ----
  std::shared_ptr<GenericServerRequest> FetchChannel(bool newer, const std::string& key) {
    return FetchFamily(false, newer, key);
  }
  std::shared_ptr<GenericServerRequest> FetchSecondChannel(bool newer, const std::string& key) {
    return FetchFamily(true, newer, key);
  }
  std::shared_ptr<GenericServerRequest> FetchClan(bool newer);
  std::shared_ptr<GenericServerRequest> FetchBoardA(bool newer) { return FetchBoard(false, newer); }
  std::shared_ptr<GenericServerRequest> FetchBoardB(bool newer) { return FetchBoard(true, newer); }
  std::shared_ptr<GenericServerRequest> SendChannelMessage(const std::string& key, const std::string& text,
                                                           bool secondFamily);
  std::shared_ptr<GenericServerRequest> SendClanMessage(const std::string& text);
  std::shared_ptr<GenericServerRequest> SendBoardAMessage(const std::string& text);
  std::shared_ptr<GenericServerRequest> SendBoardBMessage(const std::string& text);
  std::shared_ptr<GenericServerRequest> RequestClanLatestId();
  std::shared_ptr<GenericServerRequest> RequestBoardLatestId();
  std::shared_ptr<GenericServerRequest> BlockUser(const std::string& userId);
  std::shared_ptr<GenericServerRequest> UnblockUser(const std::string& userId);
  // The chat service's friend list follows the game's: the player's and
  // the friend's user ids. The reply carries nothing the client reads, and
  // neither request holds a status bit.
  std::shared_ptr<GenericServerRequest> RequestAddFriend(const std::string& userId);
  std::shared_ptr<GenericServerRequest> RequestRemoveFriend(const std::string& userId);
  void FetchBlockList();
  // The frame step: asks for the clan's latest message id when it is due.
  void PollClanLatestId();
  // The HUD's polls on each of its refreshes: the entry board's latest
  // message id while the player is on a board, and the clan channel's, at
  // once when `now` is set, otherwise when the timed poll is due.
  void RequestPoll();
  void RequestClanPoll(bool now);

  // ---- reply readers ----
  void OnChannelFetched(GenericServerRequest& request, bool secondFamily);
  void OnFirstChannelFetched(GenericServerRequest& request) { OnChannelFetched(request, false); }
  void OnSecondChannelFetched(GenericServerRequest& request) { OnChannelFetched(request, true); }
  void OnClanFetched(GenericServerRequest& request);
  void OnBoardAFetched(GenericServerRequest& request);
  void OnBoardBFetched(GenericServerRequest& request);
  void OnChannelSent(GenericServerRequest& request, bool secondFamily);
  void OnFirstChannelSent(GenericServerRequest& request) { OnChannelSent(request, false); }
  void OnSecondChannelSent(GenericServerRequest& request) { OnChannelSent(request, true); }
  void OnClanSent(GenericServerRequest& request);
  void OnBoardASent(GenericServerRequest& request);
  void OnBoardBSent(GenericServerRequest& request);
  void OnClanLatestId(GenericServerRequest& request);
  void OnBoardLatestId(GenericServerRequest& request);
  void OnBlockUserReply(GenericServerRequest& request);
  void OnUnblockUserReply(GenericServerRequest& request);
  void OnFriendReply(GenericServerRequest&) {}
  void OnBlockListReply(GenericServerRequest& request);

  // ---- system messages ----
  // The display text of a system message; nullopt when its system text is
  // malformed (too few parts for its type, a number that does not parse).
  std::optional<std::string> FormatSystemMessage(ChatMessage& message);
  // While the clan view is active: the own clan, the clan's page unless it
  // is being asked for, and its details unless they are.
  void RefreshClan() const;
  static std::string FormatKindLabel(int32_t kind);

  bool clanViewActive = false;
  uint32_t statusBits = 0;
  std::map<std::string, ChatMessageList> firstFamilyLists;
  std::map<std::string, ChatMessageList> secondFamilyLists;
  int64_t firstFamilyFetchedAt = 0;  // game-clock ms, one stamp per family
  int64_t secondFamilyFetchedAt = 0;
  ChatMessageList clanMessages;
  int64_t clanFetchedAt = 0;
  ChatMessageList boardAMessages;
  int64_t boardAFetchedAt = 0;
  ChatMessageList boardBMessages;
  int64_t boardBFetchedAt = 0;
  int32_t lastRequestCode = 0;
  ChatMessageList newMessages;
  std::optional<std::string> newMessagesChannel;
  std::unique_ptr<PublicProfile> senderProfile;
  int64_t clanReadId = 0;
  int64_t clanLatestId = 0;
  int64_t clanPolledAt = 0;  // game-clock ms; 0 = never
  bool clanLatestKnown = false;
  int64_t clanPollInterval = 30000;  // seconds; the constants table replaces it
  bool waitingForServer = false;
  std::map<int32_t, int32_t> postCooldownSeconds;
  std::map<int32_t, float> postCooldownSetAt;
  // The wait before the player may send a chat message, set by the login
  // settings from the last chat time, from cooldownStamp (real time since
  // start-up).
  int32_t cooldownSeconds = 0;
  float cooldownStamp = 0.0f;
  // Whole seconds of that wait still to run, never below 0.
  int32_t GetSendCooldownRemaining() const;

  // The marks of the challenges posted in the clan chat, by challenge id,
  // with the real time each mark arrived.
  engine::OrderedMap<int64_t, int32_t> challengeMarks;
  engine::OrderedMap<int64_t, float> challengeMarkTimes;  // real time since start-up
  // The wait before the next challenge post, begun at challengeWaitStart
  // (real time since start-up).
  int32_t challengeWaitSeconds = 0;
  float challengeWaitStart = 0.0f;
  // Removes the first message of the clan chat (where challenges are
  // posted) whose id is the text; nothing when none has it.
  void RemoveMessage(const std::string& id);
  // Set while a squad status or a squad entry call is under way, so the chat
  // screens wait for it.
  bool busy = false;

 private:
  friend class ModelBase;
  ChatModel() = default;

  enum class Reader { Family, Clan, BoardA, BoardB };
  // One fetch's anchor: the message id sent, the direction and the code.
  struct Anchor {
    std::string messageId;
    bool newer = true;
    int32_t code = 0;
  };
  static Anchor ChooseAnchor(const ChatMessageList& list, int64_t& stamp, bool newer, int32_t unanchoredCode);
  static std::string DirectionText(const Anchor& anchor);
  // The anchor's message id and direction, and the player's user id.
  static GenericParameters AnchorParameters(const Anchor& anchor);
  std::shared_ptr<GenericServerRequest> FetchBoard(bool boardB, bool newer);
  std::shared_ptr<GenericServerRequest> FetchFamily(bool secondFamily, bool newer, const std::string& key);
  void BeginFetch(int32_t code);
  // Sets the send's code and channel and adds the echo of the player's own
  // message; the cut text is returned.
  std::shared_ptr<ChatMessage> BeginSend(int32_t code, std::optional<std::string> channel, const std::string& text);
  std::shared_ptr<GenericServerRequest> Send(ChatPath path, GenericParameters parameters,
                                             void (ChatModel::*reader)(GenericServerRequest&),
                                             bool completeOnFailure, uint32_t pendingBit);
  // Reads and merges one fetch reply; false when it was malformed.
  bool ReadMessages(const JsonObject& data, Reader reader, ChatMessageList& list);
  bool ReadMessage(const JsonObject& object, Reader reader, ChatMessage& message);
  void Merge(std::vector<std::shared_ptr<ChatMessage>> batch, ChatMessageList& list);
  void OnFetched(GenericServerRequest& request, Reader reader, ChatMessageList& list, uint32_t pendingBit);
  void OnClanOrBoardSent(GenericServerRequest& request);
  // A JSON object clears the pending bit; anything else sets the error bit.
  void EndOrFail(GenericServerRequest& request, uint32_t pendingBit);

  ChatMessageList filtered_;

  // Chat: a send is over, whatever its reply: the open chat window takes
  // the next.
  void NotifySent();

 public:
  // The chat window's part of a send's end: it gives it when it registers.
  static inline std::function<void()> sentStep;
};

}  // namespace game
