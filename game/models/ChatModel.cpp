/*
 * Runs the chat channels: it builds the fetch, send, poll and block requests, reads the replies
 * into capped message lists and words system messages for display. Chat requests go through Send,
 * which binds a reply reader and raises a pending bit; the reader stores the result and lowers the
 * bit or raises the error bit, and GetStatus sums this up for a caller that polls. A fetch leaves
 * its code in lastRequestCode, from which Merge later decides whether to replace, prepend or
 * append. Clan unread counts rest on two ids, the latest known and the last read.
 */
#include "game/models/ChatModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "engine/text/OrderedMap.h"
#include "engine/text/OutsideText.h"
#include "engine/text/Utf16.h"
#include "game/models/ModelRequests.h"
#include "game/models/ClanModel.h"
#include "game/models/BuildingLevels.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonData.h"
#include "game/models/RankModel.h"
#include "game/core/SafeFormat.h"
#include "game/json/JsonCodec.h"
#include "game/core/ServerConfig.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitCountEntry.h"
#include "game/net/NetworkManager.h"
#include "game/net/keys/ChatKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/core/SessionCredentials.h"
#include "game/models/ServiceLink.h"
#include "game/models/PlayerData.h"
#include "game/core/EnumCode.h"
#include "game/models/ChatMessageKind.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

constexpr std::string_view kTracePrefix = "chat: ";

// Fetch codes per channel: unanchored, newer, older.
struct Codes {
  // In each set newer is unanchored + 1 and older is unanchored + 2. ChooseAnchor computes them
  // that way, and the two tests below list the same numbers again, so a new channel has to keep
  // the spacing and be added to both tests.
  int32_t unanchored, newer, older;
};
// The numbers missing from these sets are send codes, passed to BeginSend: 4 and 20 for the two
// families, 11 for the clan, 12 and 16 for the boards.
constexpr Codes kFirstCodes{1, 2, 3};
constexpr Codes kSecondCodes{17, 18, 19};
constexpr Codes kClanCodes{5, 6, 7};
constexpr Codes kBoardACodes{8, 9, 10};
constexpr Codes kBoardBCodes{13, 14, 15};

bool IsUnanchoredCode(int32_t code) { return code == 1 || code == 5 || code == 8 || code == 13 || code == 17; }
bool IsOlderCode(int32_t code) { return code == 3 || code == 7 || code == 10 || code == 15 || code == 19; }

// The reply as a JSON object; nullopt when it is not one.
std::optional<JsonData> ReadObject(const GenericServerRequest& request) {
  // An empty text, a parse error and a value that is no object all give nullopt, so callers cannot
  // tell them apart. Exceptions derived from std::exception end here and do not reach the network
  // callback.
  const std::string& text = request.GetReplyText();
  if (text.empty()) return std::nullopt;
  try {
    JsonData value = JsonCodec::Deserialize(text, ServerConfig::ReplyReadOptions());
    if (!value.IsObject()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The result points into the reply, which must outlive it. The reply has to be an object already,
// as those from ReadObject are; null means that the data key is missing or holds something else.
const JsonObject* DataObject(const JsonData& reply) {
  const JsonData* data = reply.Get<JsonObject>().find(K::kData);
  return data ? data->If<JsonObject>() : nullptr;
}

// The text form of any value: a string as it is, anything else as JSON.
std::string TextForm(const JsonData& value) {
  if (const std::string* text = value.If<std::string>()) return *text;
  return JsonCodec::Serialize(value);
}

// Going through the text form lets the number 12 and the string "12" both read as 12.
bool ParseInt32(const JsonData& value, int32_t& out) { return engine::TryParseInt32(TextForm(value), out); }
bool ParseInt64(const JsonData& value, int64_t& out) { return engine::TryParseInt64(TextForm(value), out); }

// A message without an id gives 0 and so sorts before the positive ones. Messages from ReadMessage
// have had their id checked as a number.
int64_t IdValue(const ChatMessage& message) {
  int64_t value = 0;
  if (message.id) engine::TryParseInt64(*message.id, value);
  return value;
}

// Ids are compared as text here, not by value as in Merge, so the caller has to pass the id
// spelled as the server sent it.
std::shared_ptr<ChatMessage> FindIn(const ChatMessageList& list, std::string_view id) {
  for (const auto& message : list) {
    if (message->id && *message->id == id) return message;
  }
  return nullptr;
}

std::string Wrap(std::string_view prefix, const std::string& text) {
  return std::string(prefix) + text + std::string(ChatModel::kMarkupClose);
}

// The callers ask for a prefix only for kinds 1 to 3, so the default branch stands for kind 3.
std::string_view KindPrefix(int32_t kind) {
  switch (kind) {
    case 1: return ChatModel::kKindPrefix1;
    case 2: return ChatModel::kKindPrefix2;
    default: return ChatModel::kKindPrefix3;
  }
}

// parts[0] is the system type and is left out: the parts "1" and "Ann" give the text Ann as its
// first argument.
std::string FormatRest(int32_t textId, const std::vector<std::string>& parts) {
  std::vector<FormatArg> args;
  for (size_t i = 1; i < parts.size(); ++i) args.emplace_back(parts[i]);
  return SafeFormat::FormatArgs(LocalizedStringTable::Instance().GetText(textId), args);
}

// Gives at least one part, even for an empty text, which is why FormatSystemMessage may read
// parts[0] unchecked. Empty parts between separators or at the end are kept, so that later
// arguments do not shift.
std::vector<std::string> SplitParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(ChatModel::kSystemSeparator, start);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(start, at - start));
    start = at + ChatModel::kSystemSeparator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string OwnClanIdText() { return std::to_string(ClanModel::Instance().GetClanId()); }
std::string BoardIdText() { return std::to_string(PlayerStateModel::Instance().boardId); }

}  // namespace

void ChatModel::RemoveMessage(const std::string& id) {
  for (auto it = clanMessages.begin(); it != clanMessages.end(); ++it) {
    // An absent id is unequal to any string, so such a message is passed over. The loop has to end
    // after the erase, which invalidates the iterator.
    if (*it && (*it)->id == id) {
      clanMessages.erase(it);
      return;
    }
  }
}

// The second family's lists and fetch time are not touched here and outlive a reset. The board
// fetch times stay too, but have no effect at first: ChooseAnchor starts afresh for an empty list,
// whatever its stamp says.
void ChatModel::Reset() {
  firstFamilyLists.clear();
  clanMessages.clear();
  boardAMessages.clear();
  boardBMessages.clear();
  ClearNewMessages();
  statusBits = 0;
  firstFamilyFetchedAt = 0;
  clanFetchedAt = 0;
  ClearClanReadState();
  postCooldownSeconds.clear();
  postCooldownSetAt.clear();
  challengeMarks.clear();
  challengeMarkTimes.clear();
  challengeWaitSeconds = 0;
  challengeWaitStart = 0.0f;
  busy = false;
}

int32_t ChatModel::GetSendCooldownRemaining() const {
  // Measured on the real time since startup, not on the game clock. A cooldown of 10 stamped 4
  // seconds ago leaves 6; stamped 15 seconds ago it leaves 0 and not -5.
  const float left = static_cast<float>(cooldownSeconds) - (engine::Time::realtimeSinceStartup() - cooldownStamp);
  return std::max(0, engine::SaturateToInt32(left));
}

int32_t ChatModel::GetStatus() {
  // An error goes before pending and clears every bit, so it is reported once. This also removes
  // the pending bits that some readers leave up when they fail, as EndOrFail does.
  if ((statusBits & kStatusError) != 0) {
    statusBits = 0;
    return 2;
  }
  return statusBits != 0 ? 1 : 0;
}

void ChatModel::ClearNewMessages() {
  lastRequestCode = 0;
  newMessages.clear();
  newMessagesChannel.reset();
}

// A key not seen before needs an empty list of its own, since the first fetch of a channel and the
// first reply for it both come through here.
ChatMessageList& ChatModel::GetChannelMessages(const std::string& key, bool secondFamily) {
  return (secondFamily ? secondFamilyLists : firstFamilyLists)[key];
}

std::shared_ptr<ChatMessage> ChatModel::FindChannelMessage(const std::string& key, std::string_view id,
                                                           bool secondFamily) {
  return FindIn(GetChannelMessages(key, secondFamily), id);
}
std::shared_ptr<ChatMessage> ChatModel::FindClanMessage(std::string_view id) const { return FindIn(clanMessages, id); }
std::shared_ptr<ChatMessage> ChatModel::FindBoardAMessage(std::string_view id) const {
  return FindIn(boardAMessages, id);
}
std::shared_ptr<ChatMessage> ChatModel::FindBoardBMessage(std::string_view id) const {
  return FindIn(boardBMessages, id);
}

void ChatModel::RemoveClanMessage(std::string_view id) {
  const auto it = std::find_if(clanMessages.begin(), clanMessages.end(),
                               [&](const auto& message) { return message->id && *message->id == id; });
  if (it != clanMessages.end()) clanMessages.erase(it);
}

// Returns either the list passed in or the member filtered_, which the next filtering call
// overwrites, so the reference must not be kept across calls. A system message is judged by its
// subject, failing that by its sender, and kept when it has neither.
const ChatMessageList& ChatModel::FilterBlocked(const ChatMessageList& list) {
  const auto& blocked = FriendListService::Instance().blocked;
  if (blocked.empty() || list.empty()) return list;
  ChatMessageList kept;
  for (const auto& message : list) {
    const std::string* judged = nullptr;
    if (message->kind == ChatMessageKind::System) {
      if (message->subjectId && !message->subjectId->empty()) {
        judged = &*message->subjectId;
      } else if (message->senderId && !message->senderId->empty()) {
        judged = &*message->senderId;
      } else {
        kept.push_back(message);
        continue;
      }
    } else {
      // Without a sender there is nothing to look up, so the message is left out. That happens
      // only while somebody is blocked: with an empty block list the early return above hands back
      // everything.
      if (!message->senderId) continue;
      judged = &*message->senderId;
    }
    if (!blocked.contains(*judged)) kept.push_back(message);
  }
  // The kept messages are collected in a local first, so the method still works when the list
  // passed in is the filtered_ of an earlier call.
  filtered_ = std::move(kept);
  return filtered_;
}

// One profile object is reused, so an earlier pointer shows the new sender after the next call.
// The result is null for a null message and for a sender whose id is absent or empty.
PublicProfile* ChatModel::GetSenderProfile(const ChatMessage* message) {
  if (senderProfile) {
    // The clan fields and rank points keep what the last card held.
    senderProfile->nickname.clear();
    senderProfile->userId.clear();
    senderProfile->avatarId.clear();
    senderProfile->profileText2.clear();
    senderProfile->inClan = false;
  } else {
    senderProfile = std::make_unique<PublicProfile>();
  }
  if (message != nullptr) {
    senderProfile->userId = message->senderId.value_or("");
    senderProfile->nickname = message->senderName.value_or("");
    senderProfile->profileValue1 = message->rankPoints;
    senderProfile->avatarId = message->senderAvatar.value_or("");
    senderProfile->profileText2 = message->senderExtra.value_or("");
    if (message->clanId && !message->clanId->empty()) {
      int32_t clanId = 0;
      engine::TryParseInt32(*message->clanId, clanId);
      senderProfile->clanId = clanId;
      // An id of "0" counts as no clan here, although the clan's name and badge are still copied.
      senderProfile->inClan = clanId > 0;
      senderProfile->clanName = message->clanName.value_or("");
      senderProfile->clanBadge = message->clanEmblem.value_or("");
    }
  }
  return senderProfile->userId.empty() ? nullptr : senderProfile.get();
}

// ---- clan read state ----

int32_t ChatModel::GetClanUnreadCount() const {
  // The ids serve as a counter: latest 120 and read 115 give 5, whether or not those messages are
  // held. Before the first latest-id reply the count is 0, and the cap keeps the narrowing to 32
  // bits from wrapping.
  if (!clanLatestKnown || clanLatestId <= 0) return 0;
  const int64_t unread = clanLatestId - clanReadId;
  if (unread <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(unread, INT32_MAX));
}

std::string ChatModel::GetClanUnreadText() const {
  const int32_t unread = GetClanUnreadCount();
  if (unread <= 0) return {};
  // Capped at the number of messages a list can hold; a count of 0 gives no text at all.
  return std::to_string(std::min<int32_t>(unread, static_cast<int32_t>(kListCap)));
}

namespace {
// The types counted as events. shownType stays 0 until FormatSystemMessage succeeds, so an
// ordinary message does not match.
bool IsEventType(int32_t shownType) { return shownType == 7 || shownType == 8 || shownType == 13 || shownType == 14; }
}  // namespace

// Looks at held messages, not at the distance between ids: with 115 read and 116 and 118 held it
// gives 2, where GetClanUnreadCount gives 3 for a latest id of 118. Events are left to
// CountUnreadClanEvents, so no message is in both counts.
int32_t ChatModel::CountUnreadClanMessages() const {
  if (!clanLatestKnown) return 0;
  int32_t count = 0;
  for (const auto& message : clanMessages) {
    if (IdValue(*message) > clanReadId && !IsEventType(message->shownType) &&
        message->kind != ChatMessageKind::BattleReport) {
      ++count;
    }
  }
  return count;
}

int32_t ChatModel::CountUnreadClanEvents() const {
  if (!clanLatestKnown) return 0;
  int32_t count = 0;
  for (const auto& message : clanMessages) {
    if (IsEventType(message->shownType) && IdValue(*message) > clanReadId) ++count;
  }
  return count;
}

bool ChatModel::LastClanMessageIsKind3() const {
  return !clanMessages.empty() && clanMessages.back()->kind == ChatMessageKind::BattleReport;
}

// With clanLatestKnown false, the next latest-id reply sets the read mark as well, so older
// messages do not turn up as unread. A clanPolledAt of 0 lets the next poll go out at once.
void ChatModel::ClearClanReadState() {
  clanReadId = 0;
  clanLatestId = 0;
  clanPolledAt = 0;
  clanLatestKnown = false;
}

// ---- requests ----

ChatModel::Anchor ChatModel::ChooseAnchor(const ChatMessageList& list, int64_t& stamp, bool newer,
                                          int32_t unanchoredCode) {
  // There are three outcomes, here with the clan's codes: 7 goes back from the first message held,
  // 6 goes on from the last one, and 5 starts afresh without an anchor.
  const int64_t now = GameClock::NowMilliseconds();
  Anchor anchor;
  // The list is in ascending order, so its front is the oldest message held. The stamp is left
  // alone: paging back says nothing about how fresh the newest messages are.
  if (!newer && !list.empty()) {
    anchor.messageId = list.front()->id.value_or("");
    anchor.newer = false;
    anchor.code = unanchoredCode + 2;
    return anchor;
  }
  // A newer fetch within the window (inclusive) continues from the last message held.
  if (newer && !list.empty() && now - stamp <= kAnchorWindowMs) {
    anchor.messageId = list.back()->id.value_or("");
    anchor.code = unanchoredCode + 1;
  } else {
    // Reached with an empty list in either direction, or when the last stamp is too old. The
    // unanchored code makes Merge empty the list first, so no unseen gap is left between old rows
    // and the newest ones.
    anchor.messageId = std::string(K::kChatNoAnchor);
    anchor.code = unanchoredCode;
  }
  // The time of the request, not of the reply, so a fetch that fails restarts the window as well.
  // Each family has a single stamp, which its channels share.
  stamp = now;
  return anchor;
}

std::string ChatModel::DirectionText(const Anchor& anchor) {
  return std::string(anchor.newer ? K::kChatNewer : K::kChatOlder);
}

// Merge reads this code when the reply arrives, so the fetch or send begun last decides how a
// reply is merged. It therefore has to be set for each fetch, before Send.
void ChatModel::BeginFetch(int32_t code) {
  lastRequestCode = code;
  newMessages.clear();
  newMessagesChannel.reset();
}

std::shared_ptr<GenericServerRequest> ChatModel::Send(ChatPath path, GenericParameters parameters,
                                                      void (ChatModel::*reader)(GenericServerRequest&),
                                                      bool completeOnFailure, uint32_t pendingBit) {
  // The callback holds a plain this pointer, so the model has to outlive the requests it has sent.
  auto request = NetworkManager::Instance().SendGeneric(
      ServerConfig::GetChatUrls(), ServerConfig::GetChatPath(path), std::move(parameters), SigningSuffix,
      [this, reader](GenericServerRequest& reply) { (this->*reader)(reply); }, kRequestKind);
  // Without a request no reader would run to lower the pending bit, so none is raised.
  if (request == nullptr) return nullptr;
  if (completeOnFailure) request->SetCompleteOnFailure(true);
  // A bit of 0 changes nothing: latest-id polls and friend requests run without GetStatus showing
  // them as pending.
  statusBits |= pendingBit;
  return request;
}

GenericParameters ChatModel::AnchorParameters(const Anchor& anchor) {
  return GenericParameters{{std::string(K::kChatMessageId), anchor.messageId},
                           {std::string(K::kChatDirection), DirectionText(anchor)},
                           {std::string(K::kUserId), SessionCredentials::UserId()}};
}

std::shared_ptr<GenericServerRequest> ChatModel::FetchFamily(bool secondFamily, bool newer, const std::string& key) {
  DebugLog::Trace(std::string(kTracePrefix) + "fetch " + key);
  // This has to come first, since it yields both the message to continue from and the code that
  // BeginFetch stores. It also updates the family's stamp through the reference.
  const Anchor anchor = ChooseAnchor(GetChannelMessages(key, secondFamily),
                                     secondFamily ? secondFamilyFetchedAt : firstFamilyFetchedAt, newer,
                                     (secondFamily ? kSecondCodes : kFirstCodes).unanchored);
  GenericParameters parameters = AnchorParameters(anchor);
  parameters.emplace(K::kChatChannel, key);
  BeginFetch(anchor.code);
  if (secondFamily) {
    return Send(ChatPath::FetchSecondChannel, std::move(parameters), &ChatModel::OnSecondChannelFetched, true,
                kStatusFetchSecond);
  }
  return Send(ChatPath::FetchChannel, std::move(parameters), &ChatModel::OnFirstChannelFetched, true,
              kStatusFetchFirst);
}

std::shared_ptr<GenericServerRequest> ChatModel::FetchClan(bool newer) {
  DebugLog::Trace(std::string(kTracePrefix) + "fetch clan");
  const Anchor anchor = ChooseAnchor(clanMessages, clanFetchedAt, newer, kClanCodes.unanchored);
  GenericParameters parameters = AnchorParameters(anchor);
  parameters.emplace(K::kClanId, OwnClanIdText());
  BeginFetch(anchor.code);
  return Send(ChatPath::FetchClan, std::move(parameters), &ChatModel::OnClanFetched, true, kStatusFetchClan);
}

std::shared_ptr<GenericServerRequest> ChatModel::FetchBoard(bool boardB, bool newer) {
  DebugLog::Trace(std::string(kTracePrefix) + (boardB ? "fetch board b" : "fetch board a"));
  const Anchor anchor = boardB ? ChooseAnchor(boardBMessages, boardBFetchedAt, newer, kBoardBCodes.unanchored)
                               : ChooseAnchor(boardAMessages, boardAFetchedAt, newer, kBoardACodes.unanchored);
  GenericParameters parameters = AnchorParameters(anchor);
  parameters.emplace(K::kChatBoardId1, BoardIdText());
  parameters.emplace(K::kChatBoardId2, BoardIdText());
  parameters.emplace(K::kChatBoardClanId, OwnClanIdText());
  BeginFetch(anchor.code);
  if (boardB) {
    // Both boards and the clan channel share one fetch bit, so GetStatus cannot tell which of them
    // is loading, and the reply of any one lowers it.
    return Send(ChatPath::FetchBoardB, std::move(parameters), &ChatModel::OnBoardBFetched, true, kStatusFetchClan);
  }
  return Send(ChatPath::FetchBoardA, std::move(parameters), &ChatModel::OnBoardAFetched, true, kStatusFetchClan);
}

// Prepares the local copy of a message being sent. The copy goes into newMessages, not into the
// channel's own list, and carries no id. The returned pointer is shared with newMessages, so the
// clan fields that callers fill in afterwards show there too.
std::shared_ptr<ChatMessage> ChatModel::BeginSend(int32_t code, std::optional<std::string> channel,
                                                  const std::string& text) {
  lastRequestCode = code;
  newMessages.clear();
  newMessagesChannel = std::move(channel);
  const ServiceLink& account = ServiceLink::Get();
  auto echo = std::make_shared<ChatMessage>();
  echo->senderId = SessionCredentials::UserId();
  echo->senderName = account.GetNickname();
  echo->senderAvatar = account.GetAvatarId();
  echo->senderHighLevel = BuildingLevels::Instance().GetValue(1) > kHighLevel;
  echo->senderLevel = PlayerData::GetLevel();
  echo->time = static_cast<int32_t>(GameClock::NowSeconds());
  // Length is counted in UTF-16 units, so a character outside the basic plane counts as two. The
  // callers send this echo text and not their argument, which keeps the shown and the sent text
  // the same.
  echo->text = engine::Utf16Length(text) > kMaxSendUnits ? engine::Utf16Truncate(text, kMaxSendUnits) : text;
  newMessages.push_back(echo);
  return echo;
}

std::shared_ptr<GenericServerRequest> ChatModel::SendChannelMessage(const std::string& key, const std::string& text,
                                                                    bool secondFamily) {
  DebugLog::Trace(std::string(kTracePrefix) + "send " + key);
  auto echo = BeginSend(secondFamily ? 20 : 4, key, text);
  const ClanModel& clan = ClanModel::Instance();
  const ServiceLink& account = ServiceLink::Get();
  GenericParameters parameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                               {std::string(K::kNickname), account.GetNickname()},
                               {std::string(K::kAvatar), account.GetAvatarId()},
                               {std::string(K::kChatChannel), key}};
  // Outside a clan the three clan fields stay absent in the echo, and their keys are left out of
  // the request instead of being sent empty.
  if (clan.IsInClan()) {
    echo->clanId = OwnClanIdText();
    echo->clanName = clan.ownClan.name;
    echo->clanEmblem = std::to_string(clan.ownClan.emblem);
    parameters.emplace(K::kClanId, *echo->clanId);
    parameters.emplace(K::kClanName, *echo->clanName);
    parameters.emplace(K::kClanEmblem, *echo->clanEmblem);
  }
  parameters.emplace(K::kText, *echo->text);
  parameters.emplace(K::kLevel, std::to_string(echo->senderLevel));
  parameters.emplace(K::kRankPoints, std::to_string(RankModel::Instance().Points));
  parameters.emplace(K::kChatMainLevel, std::to_string(BuildingLevels::Instance().GetValue(1)));
  if (secondFamily) {
    return Send(ChatPath::SendSecondChannel, std::move(parameters), &ChatModel::OnSecondChannelSent, true,
                kStatusSendSecond);
  }
  return Send(ChatPath::SendChannel, std::move(parameters), &ChatModel::OnFirstChannelSent, true, kStatusSendFirst);
}

std::shared_ptr<GenericServerRequest> ChatModel::SendClanMessage(const std::string& text) {
  DebugLog::Trace(std::string(kTracePrefix) + "send clan");
  auto echo = BeginSend(11, std::nullopt, text);
  const ClanModel& clan = ClanModel::Instance();
  const ServiceLink& account = ServiceLink::Get();
  echo->clanId = OwnClanIdText();
  echo->clanRank = clan.ownMember.rank;
  GenericParameters parameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                               {std::string(K::kNickname), account.GetNickname()},
                               {std::string(K::kAvatar), account.GetAvatarId()},
                               {std::string(K::kClanId), *echo->clanId},
                               {std::string(K::kChatClanRank), std::to_string(echo->clanRank)},
                               {std::string(K::kText), *echo->text},
                               {std::string(K::kLevel), std::to_string(echo->senderLevel)},
                               {std::string(K::kRankPoints), std::to_string(RankModel::Instance().Points)},
                               {std::string(K::kChatMainLevel), std::to_string(BuildingLevels::Instance().GetValue(1))}};
  return Send(ChatPath::SendClan, std::move(parameters), &ChatModel::OnClanSent, true, kStatusSendClan);
}

namespace {
// Fills the echo's clan fields besides building the parameters. The echo must come from BeginSend,
// because its text is dereferenced unchecked. The own clan's id is sent under two keys, the
// board's and the general one.
GenericParameters BoardSendParameters(ChatMessage& echo) {
  const ClanModel& clan = ClanModel::Instance();
  const ServiceLink& account = ServiceLink::Get();
  echo.clanName = clan.ownClan.name;
  echo.clanId = OwnClanIdText();
  echo.clanEmblem = std::to_string(clan.ownClan.emblem);
  return GenericParameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                           {std::string(K::kChatBoardId1), BoardIdText()},
                           {std::string(K::kChatBoardId2), BoardIdText()},
                           {std::string(K::kNickname), account.GetNickname()},
                           {std::string(K::kAvatar), account.GetAvatarId()},
                           {std::string(K::kChatBoardClanId), *echo.clanId},
                           {std::string(K::kClanName), *echo.clanName},
                           {std::string(K::kClanId), *echo.clanId},
                           {std::string(K::kClanEmblem), *echo.clanEmblem},
                           {std::string(K::kText), *echo.text},
                           {std::string(K::kLevel), std::to_string(echo.senderLevel)},
                           {std::string(K::kChatMainLevel), std::to_string(BuildingLevels::Instance().GetValue(1))}};
}
}  // namespace

std::shared_ptr<GenericServerRequest> ChatModel::SendBoardAMessage(const std::string& text) {
  auto echo = BeginSend(12, std::nullopt, text);
  // The boards use the clan's send bit; OnClanOrBoardSent lowers it for all three.
  return Send(ChatPath::SendBoardA, BoardSendParameters(*echo), &ChatModel::OnBoardASent, true, kStatusSendClan);
}

std::shared_ptr<GenericServerRequest> ChatModel::SendBoardBMessage(const std::string& text) {
  auto echo = BeginSend(16, std::nullopt, text);
  return Send(ChatPath::SendBoardB, BoardSendParameters(*echo), &ChatModel::OnBoardBSent, true, kStatusSendClan);
}

std::shared_ptr<GenericServerRequest> ChatModel::RequestClanLatestId() {
  DebugLog::Trace(std::string(kTracePrefix) + "clan latest id");
  return Send(ChatPath::ClanLatestId, GenericParameters{{std::string(K::kClanId), OwnClanIdText()}},
              &ChatModel::OnClanLatestId, true, 0);
}

std::shared_ptr<GenericServerRequest> ChatModel::RequestBoardLatestId() {
  return Send(ChatPath::BoardLatestId,
              GenericParameters{{std::string(K::kChatBoardId2), BoardIdText()},
                                {std::string(K::kUserId), SessionCredentials::UserId()}},
              &ChatModel::OnBoardLatestId, true, 0);
}

std::shared_ptr<GenericServerRequest> ChatModel::BlockUser(const std::string& userId) {
  DebugLog::Trace(std::string(kTracePrefix) + "block " + userId);
  return Send(ChatPath::Block,
              GenericParameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                                {std::string(K::kChatTargetUser), userId}},
              &ChatModel::OnBlockUserReply, true, kStatusBlock);
}

std::shared_ptr<GenericServerRequest> ChatModel::UnblockUser(const std::string& userId) {
  DebugLog::Trace(std::string(kTracePrefix) + "unblock " + userId);
  return Send(ChatPath::Unblock,
              GenericParameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                                {std::string(K::kChatTargetUser), userId}},
              &ChatModel::OnUnblockUserReply, true, kStatusUnblock);
}

std::shared_ptr<GenericServerRequest> ChatModel::RequestAddFriend(const std::string& userId) {
  return Send(ChatPath::AddFriend,
              GenericParameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                                {std::string(K::kChatTargetUser), userId}},
              &ChatModel::OnFriendReply, true, 0);
}

std::shared_ptr<GenericServerRequest> ChatModel::RequestRemoveFriend(const std::string& userId) {
  return Send(ChatPath::RemoveFriend,
              GenericParameters{{std::string(K::kUserId), SessionCredentials::UserId()},
                                {std::string(K::kChatTargetUser), userId}},
              &ChatModel::OnFriendReply, true, 0);
}

void ChatModel::FetchBlockList() {
  Send(ChatPath::BlockList, GenericParameters{{std::string(K::kUserId), SessionCredentials::UserId()}},
       &ChatModel::OnBlockListReply, true, kStatusBlockList);
}

void ChatModel::PollClanLatestId() {
  if (!ClanModel::Instance().IsInClan()) return;
  // The interval is in seconds and the clock in milliseconds: with 30, the next request goes out
  // once more than 30,000 ms have passed. A stamp of 0 means that no poll was made yet and skips
  // the wait.
  if (clanPolledAt != 0 && GameClock::MillisecondsSince(clanPolledAt) <= clanPollInterval * 1000) return;
  RequestClanLatestId();
  // Stamped whatever Send returned, so a request that could not be started also waits for the next
  // interval.
  clanPolledAt = GameClock::NowMilliseconds();
}

void ChatModel::RequestPoll() {
  if (PlayerStateModel::Instance().boardId > 0) RequestBoardLatestId();
}

// Asking at once skips the interval but restarts it, so the next timed poll counts from here.
void ChatModel::RequestClanPoll(bool now) {
  if (!now) {
    PollClanLatestId();
    return;
  }
  if (!ClanModel::Instance().IsInClan()) return;
  RequestClanLatestId();
  clanPolledAt = GameClock::NowMilliseconds();
}

// ---- fetch readers ----

bool ChatModel::ReadMessage(const JsonObject& object, Reader reader, ChatMessage& message) {
  // Reads field by field and stops at the first bad one; the half-filled message is then discarded
  // together with its whole reply. A missing key keeps the field's default, apart from the id,
  // which is required. Kind and highlight have to be read before the text, because the wording of
  // system messages depends on them.
  const bool clanReader = reader == Reader::Clan;
  // Text fields take strings only.
  auto text = [&](std::string_view key, ChatMessage::Text& field) {
    // A missing key counts as success, whereas a value of another type refuses the message.
    const JsonData* value = object.find(key);
    if (value == nullptr) return true;
    const std::string* s = value->If<std::string>();
    if (s == nullptr) return false;
    field = *s;
    return true;
  };
  auto integer = [&](std::string_view key, int32_t& field) {
    const JsonData* value = object.find(key);
    return value == nullptr || ParseInt32(*value, field);
  };
  auto kind = [&](std::string_view key, ChatMessageKind& field) {
    // Starts from the present kind, so a missing key keeps Ordinary. A number without an
    // enumerator is kept as it is and later counts as neither system message nor battle report.
    int32_t code = Code(field);
    const bool read = integer(key, code);
    field = static_cast<ChatMessageKind>(code);
    return read;
  };
  auto above12 = [&](std::string_view key, bool& field) {
    const JsonData* value = object.find(key);
    if (value == nullptr) return true;
    int32_t level = 0;
    if (!ParseInt32(*value, level)) return false;
    field = level > kHighLevel;
    return true;
  };

  if (!text(K::kChatMessageId, message.id)) return false;
  // Ids are merged by value, so every id must be a number.
  int64_t idValue = 0;
  if (!message.id || !engine::TryParseInt64(*message.id, idValue)) return false;
  if (!text(K::kPlayerId, message.senderId) || !text(K::kNickname, message.senderName) ||
      !integer(K::kLevel, message.senderLevel) || !text(K::kAvatar, message.senderAvatar)) {
    return false;
  }
  if ((reader == Reader::Family || clanReader) && !text(K::kChatExtra, message.senderExtra)) return false;
  // These two readers take the sender's clan from each message. In the clan channel and on board A
  // it is the own clan, filled in from ClanModel at the end.
  if (reader == Reader::Family || reader == Reader::BoardB) {
    if (!text(K::kClanId, message.clanId) || !text(K::kClanName, message.clanName) ||
        !text(K::kClanEmblem, message.clanEmblem)) {
      return false;
    }
  }
  if (!kind(K::kKind, message.kind)) return false;
  if (clanReader && !integer(K::kChatClanRank, message.clanRank)) return false;
  if (!above12(K::kChatMainLevel, message.senderHighLevel)) return false;
  // Exactly 1 highlights; any other number is read but does not. System type 13 wraps the name by
  // this flag, so it must be known before the text is formatted.
  if (const JsonData* value = object.find(K::kChatHighlight)) {
    int32_t flag = 0;
    if (!ParseInt32(*value, flag)) return false;
    message.highlighted = flag == 1;
  }
  if (!text(K::kText, message.text)) return false;
  // The raw arguments are replaced by the display text and are gone afterwards; what later code
  // needs is kept in the system fields. A text that cannot be formatted refuses the message.
  if (message.kind == ChatMessageKind::System && message.text) {
    std::optional<std::string> shown = FormatSystemMessage(message);
    if (!shown) return false;
    message.text = std::move(*shown);
  }
  if (!integer(K::kTime, message.time)) return false;
  if ((reader == Reader::Family || clanReader) && !integer(K::kRankPoints, message.rankPoints)) return false;

  if (clanReader) {
    // Integers of the report block read leniently, but for its two link numbers.
    auto lenient = [&](std::string_view key, int32_t& field) {
      // An unreadable number becomes 0 here instead of refusing the message, and a missing key
      // keeps the default.
      if (const JsonData* value = object.find(key)) {
        if (!ParseInt32(*value, field)) field = 0;
      }
    };
    // For a battle report, the highlight flag read above is overwritten by whether the first
    // side's main level is above 12, when the reply carries that level.
    if (message.kind == ChatMessageKind::BattleReport) {
      if (!above12(K::kChatSecondMainLevel, message.secondSideHighLevel) ||
          !above12(K::kChatFirstMainLevel, message.highlighted)) {
        return false;
      }
    }
    if (!integer(K::kChatBoardId1, message.reportNumberA) || !integer(K::kChatReportNumberB, message.reportNumberB) ||
        !text(K::kChatReportText, message.reportText)) {
      return false;
    }
    // The report's sender number replaces the sender id read earlier, so the block filter and the
    // sender profile go by it. An unreadable number makes the id "0".
    if (object.contains(K::kChatReportSender)) {
      lenient(K::kChatReportSender, message.reportSenderNumber);
      message.senderId = std::to_string(message.reportSenderNumber);
    }
    if (!text(K::kChatSecondAvatar, message.secondSideAvatar)) return false;
    lenient(K::kChatSecondLevel, message.secondSideLevel);
    if (!text(K::kChatSecondName, message.secondSideName) || !text(K::kChatFirstName, message.firstSideName)) {
      return false;
    }
    lenient(K::kChatReportFlag, message.reportFlag);
    if (!text(K::kChatFirstAvatar, message.firstSideAvatar)) return false;
    lenient(K::kChatFirstLevel, message.firstSideLevel);
    lenient(K::kChatStars, message.stars);
    lenient(K::kScore, message.score);
  }
  if (clanReader || reader == Reader::BoardA) {
    const ClanModel& clan = ClanModel::Instance();
    message.clanId = OwnClanIdText();
    message.clanName = clan.ownClan.name;
    message.clanEmblem = std::to_string(clan.ownClan.emblem);
  }
  return true;
}

// Keeps the list in ascending order and within kListCap, and puts the messages it adds into
// newMessages as well, in the order of adding: rising ids for a newer fetch, falling ids for an
// older one.
void ChatModel::Merge(std::vector<std::shared_ptr<ChatMessage>> batch, ChatMessageList& list) {
  // Ids are compared as 64-bit values; the batch is merged in ascending order.
  std::sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return IdValue(*a) < IdValue(*b); });
  // A fresh start throws away what was held, then goes on through the appending branch below.
  if (IsUnanchoredCode(lastRequestCode)) list.clear();
  if (IsOlderCode(lastRequestCode)) {
    // Goes from the highest id down and inserts each at the front, which keeps the order: 7, 8, 9
    // before a list of 10, 11 go in as 9, 8, 7 and give 7 to 11. Once the list is full the
    // remaining, oldest ones are left out of both lists.
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
      if (list.size() >= kListCap) continue;
      newMessages.push_back(*it);
      list.insert(list.begin(), *it);
    }
  } else {
    for (auto& message : batch) {
      // When going forward, the oldest message makes room for the new one, the opposite of paging
      // back, where a full list refuses more.
      if (list.size() >= kListCap) list.erase(list.begin());
      // Copied before the move below, which leaves the batch's pointer empty.
      newMessages.push_back(message);
      list.push_back(std::move(message));
    }
  }
}

bool ChatModel::ReadMessages(const JsonObject& data, Reader reader, ChatMessageList& list) {
  const JsonData* messages = data.find(K::kChatMessages);
  const JsonList* elements = messages ? messages->If<JsonList>() : nullptr;
  // No list of messages is a success that changes nothing, even for an unanchored fetch. An empty
  // list does reach Merge and, with an unanchored code, empties what was held.
  if (elements == nullptr) return true;
  std::vector<std::shared_ptr<ChatMessage>> batch;
  std::vector<int64_t> ids;
  for (const JsonData& element : *elements) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    auto message = std::make_shared<ChatMessage>();
    if (!ReadMessage(*object, reader, *message)) return false;
    const int64_t id = IdValue(*message);
    // Ids are compared as numbers and only within this reply. As with any false return here, the
    // batch is dropped before Merge, so the held list stays as it was.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;  // an id twice
    ids.push_back(id);
    batch.push_back(std::move(message));
  }
  if (reader == Reader::BoardB) {
    // Done once the whole batch has been read, so a refused reply does not move the id. Here it
    // can only rise, whereas OnBoardLatestId sets it outright.
    PlayerStateModel& board = PlayerStateModel::Instance();
    for (int64_t id : ids) board.boardChatRoomId = std::max(board.boardChatRoomId, id);
  }
  Merge(std::move(batch), list);
  return true;
}

void ChatModel::OnFetched(GenericServerRequest& request, Reader reader, ChatMessageList& list, uint32_t pendingBit) {
  DebugLog::Trace(std::string(kTracePrefix) + engine::Excerpt(request.GetReplyText()));
  const std::optional<JsonData> reply = ReadObject(request);
  // A reply that is no JSON object counts as nothing new and not as an error: the bit goes down
  // and the held messages stay.
  if (!reply) {
    lastRequestCode = kNothingAdded;
    statusBits &= ~pendingBit;
    return;
  }
  if (const JsonObject* data = DataObject(*reply)) {
    if (!ReadMessages(*data, reader, list)) {
      // Nothing of a malformed reply is merged; it is reported as an error.
      newMessages.clear();
      statusBits |= kStatusError;
    }
  }
  // After a fetch, lastRequestCode tells the caller whether anything came: it keeps the fetch's
  // code only if messages were added. This has to stay behind the merge, which still needs the
  // code.
  if (newMessages.empty()) lastRequestCode = kNothingAdded;
  statusBits &= ~pendingBit;
}

void ChatModel::OnChannelFetched(GenericServerRequest& request, bool secondFamily) {
  DebugLog::Trace(std::string(kTracePrefix) + engine::Excerpt(request.GetReplyText()));
  const uint32_t pendingBit = secondFamily ? kStatusFetchSecond : kStatusFetchFirst;
  const std::optional<JsonData> reply = ReadObject(request);
  if (!reply) {
    lastRequestCode = kNothingAdded;
    statusBits &= ~pendingBit;
    return;
  }
  if (const JsonObject* data = DataObject(*reply)) {
    const JsonData* channel = data->find(K::kChatChannel);
    // Without a channel there is no list to merge into. The pending bit stays up beside the error
    // bit until GetStatus reports the error and clears both.
    if (channel == nullptr) {
      statusBits |= kStatusError;
      return;
    }
    // The list is chosen by the channel named in the reply, not by the one last asked for, so a
    // late reply still lands in its own list. The text form lets a channel sent as a number work
    // as a key.
    const std::string key = TextForm(*channel);
    newMessagesChannel = key;
    if (!ReadMessages(*data, Reader::Family, GetChannelMessages(key, secondFamily))) {
      newMessages.clear();
      statusBits |= kStatusError;
    }
  }
  if (newMessages.empty()) lastRequestCode = kNothingAdded;
  statusBits &= ~pendingBit;
}

void ChatModel::OnClanFetched(GenericServerRequest& request) {
  OnFetched(request, Reader::Clan, clanMessages, kStatusFetchClan);
}
void ChatModel::OnBoardAFetched(GenericServerRequest& request) {
  OnFetched(request, Reader::BoardA, boardAMessages, kStatusFetchClan);
}
void ChatModel::OnBoardBFetched(GenericServerRequest& request) {
  OnFetched(request, Reader::BoardB, boardBMessages, kStatusFetchClan);
}

// ---- send readers ----

void ChatModel::EndOrFail(GenericServerRequest& request, uint32_t pendingBit) {
  DebugLog::Trace(std::string(kTracePrefix) + engine::Excerpt(request.GetReplyText()));
  // It is enough that the reply is a JSON object; its contents are not looked at. On failure the
  // pending bit stays up, and GetStatus clears it together with the error.
  if (ReadObject(request)) {
    statusBits &= ~pendingBit;
  } else {
    statusBits |= kStatusError;
  }
}

void ChatModel::OnChannelSent(GenericServerRequest& request, bool secondFamily) {
  EndOrFail(request, secondFamily ? kStatusSendSecond : kStatusSendFirst);
  // Called after failed sends too; the status bits are settled by then, so the step can read the
  // outcome.
  NotifySent();
}

void ChatModel::OnClanOrBoardSent(GenericServerRequest& request) {
  const std::optional<JsonData> reply = ReadObject(request);
  if (!reply) {
    statusBits |= kStatusError;
    return;
  }
  if (const JsonObject* data = DataObject(*reply)) {
    int64_t id = 0;
    const JsonData* value = data->find(K::kChatMessageId);
    // The read mark moves to the id of the message just sent, so that it does not count as unread.
    // A reply without a readable id leaves the mark where it was.
    if (value != nullptr && ParseInt64(*value, id)) clanReadId = id;
  }
  statusBits &= ~kStatusSendClan;
}

void ChatModel::OnClanSent(GenericServerRequest& request) {
  DebugLog::Trace(std::string(kTracePrefix) + engine::Excerpt(request.GetReplyText()));
  OnClanOrBoardSent(request);
  NotifySent();
}

void ChatModel::NotifySent() {
  if (sentStep) sentStep();
}
// Board sends do not run sentStep, unlike sends to the clan or to a channel.
void ChatModel::OnBoardASent(GenericServerRequest& request) { OnClanOrBoardSent(request); }
void ChatModel::OnBoardBSent(GenericServerRequest& request) { OnClanOrBoardSent(request); }

// ---- latest ids ----

namespace {
// A missing reply, key or number all give nullopt, and both callers then keep the ids they hold.
std::optional<int64_t> LatestId(const GenericServerRequest& request) {
  const std::optional<JsonData> reply = ReadObject(request);
  const JsonObject* data = reply ? DataObject(*reply) : nullptr;
  const JsonData* value = data ? data->find(K::kLatestId) : nullptr;
  int64_t id = 0;
  if (value == nullptr || !ParseInt64(*value, id)) return std::nullopt;
  return id;
}
}  // namespace

void ChatModel::OnClanLatestId(GenericServerRequest& request) {
  DebugLog::Trace(std::string(kTracePrefix) + engine::Excerpt(request.GetReplyText()));
  const std::optional<int64_t> id = LatestId(request);
  if (!id) return;
  clanLatestId = *id;
  // The first answer also sets the read mark, so what was written before it does not count: a
  // first id of 120 gives 0 unread, and a later 123 gives 3.
  if (!clanLatestKnown) {
    clanReadId = *id;
    clanLatestKnown = true;
  }
}

void ChatModel::OnBoardLatestId(GenericServerRequest& request) {
  const std::optional<int64_t> id = LatestId(request);
  if (!id) return;
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.boardChatRoomId = *id;
  board.chatRoomKnown = true;
}

// ---- block list ----

void ChatModel::OnBlockUserReply(GenericServerRequest& request) { EndOrFail(request, kStatusBlock); }

void ChatModel::OnUnblockUserReply(GenericServerRequest& request) { EndOrFail(request, kStatusUnblock); }

void ChatModel::OnBlockListReply(GenericServerRequest& request) {
  const std::optional<JsonData> reply = ReadObject(request);
  if (!reply) {
    statusBits |= kStatusError;
    return;
  }
  const JsonData* data = reply->Get<JsonObject>().find(K::kData);
  // Here data is a list, so DataObject does not fit. If it is anything else, the held block list
  // stays and the request still ends normally.
  if (const JsonList* entries = data ? data->If<JsonList>() : nullptr) {
    // Read whole first: a malformed list leaves the held block list as it was.
    engine::OrderedMap<std::string, PlayerRef> blocked;
    size_t taken = 0;
    bool malformed = false;
    for (const JsonData& element : *entries) {
      // Elements that are no objects are skipped below but count towards the cap.
      if (taken == kBlockListCap) break;
      ++taken;
      const JsonObject* object = element.If<JsonObject>();
      if (object == nullptr) continue;
      PlayerRef entry;
      const JsonData* userId = object->find(K::kPlayerId);
      const JsonData* nickname = object->find(K::kNickname);
      const JsonData* avatar = object->find(K::kAvatar);
      if (userId) entry.userId = TextForm(*userId);
      if (nickname) entry.nickname = TextForm(*nickname);
      if (avatar) entry.avatar = TextForm(*avatar);
      // An entry without a player id is filed under an empty key, so a second one of that kind
      // also makes the list malformed.
      if (blocked.contains(entry.userId)) {
        malformed = true;
        break;
      }
      // The key needs a copy of its own, since the entry it comes from is moved in the same call.
      std::string key = entry.userId;
      blocked.insert_or_assign(std::move(key), std::move(entry));
    }
    if (malformed) {
      statusBits |= kStatusError;
    } else {
      FriendListService::Instance().blocked = std::move(blocked);
    }
  }
  statusBits &= ~kStatusBlockList;
}

// ---- system messages ----

std::string ChatModel::FormatKindLabel(int32_t kind) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  switch (kind) {
    case 1: return Wrap(kKindPrefix1, texts.GetText(4217));
    case 2: return Wrap(kKindPrefix2, texts.GetText(4218));
    case 3: return Wrap(kKindPrefix3, texts.GetText(4219));
    // An unknown kind gets the text of kind 1, but without its markup.
    default: return texts.GetText(4217);
  }
}

// Runs as a side effect of reading system messages of types 1 to 3, once per message, so nothing
// is sent unless the clan view is active. The own clan is asked for each time, squads and details
// only while their requested flags are still down.
void ChatModel::RefreshClan() const {
  if (!clanViewActive) return;
  ModelRequests::Get().RequestOwnClan();
  const ClanModel& clan = ClanModel::Instance();
  if (!clan.memberSquadsRequested) ModelRequests::Get().RequestClanSquads(false);
  if (!clan.detailsRequested) ModelRequests::Get().RequestClanDetails();
}

// Turns the type number and its arguments into display text and fills the system fields on the
// way. nullopt means that the arguments do not fit the type, and the caller then refuses the
// message. Some types also send requests, so formatting a message is not free of side effects.
// shownType is set last, after a successful format.
std::optional<std::string> ChatModel::FormatSystemMessage(ChatMessage& message) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  // Set to empty, not absent, for every system message; FilterBlocked then falls back to the
  // sender unless a type fills it below.
  message.subjectId = std::string();
  const std::vector<std::string> parts = SplitParts(message.text.value_or(""));
  const size_t n = parts.size();
  int32_t type = 0;
  if (!engine::TryParseInt32(parts[0], type)) return std::nullopt;
  message.systemType = type;
  std::string shown;
  auto kindOf = [&](size_t index, int32_t& kind) { return index < n && engine::TryParseInt32(parts[index], kind); };
  switch (type) {
    case 1:
      shown = FormatRest(1254, parts);
      RefreshClan();
      break;
    case 2:
    case 3: {
      // The subject's value, when present, is the last part: the third for
      // type 2, the fourth for type 3.
      const size_t valueAt = static_cast<size_t>(type);
      // Only the exact number of parts counts as carrying the value. With any other number the
      // subject stays empty, but the text is still shown with whatever arguments there are.
      if (n == valueAt + 1) {
        if (!engine::TryParseInt32(parts[valueAt], message.systemValue)) return std::nullopt;
        message.subjectId = parts[valueAt];
      }
      constexpr int32_t kSecondTypeText = 1255;
      constexpr int32_t kThirdTypeText = 1262;
      shown = FormatRest(valueAt == 2 ? kSecondTypeText : kThirdTypeText, parts);
      RefreshClan();
      break;
    }
    case 7: {
      if (n < 3) return std::nullopt;
      message.senderId = parts[1];
      message.subjectId = parts[1];
      // Troop and commander are read from exactly five parts; with any other accepted count both
      // stay at -1 and the short text is used. If there are five, both must be numbers.
      int32_t troop = -1;
      int32_t commander = -1;
      if (n == 5 && (!engine::TryParseInt32(parts[3], troop) || !engine::TryParseInt32(parts[4], commander))) {
        return std::nullopt;
      }
      // The squad status is asked for only while the clan view is active, and not for the player's
      // own message.
      if (clanViewActive && parts[1] != SessionCredentials::UserId()) {
        ModelRequests::Get().RequestSquadStatus(parts[1]);
      }
      const std::string troopName = troop >= 1 ? UnitCountEntry{TroopTypeOf(troop), 0}.GetDisplayName() : std::string();
      const std::string commanderName = commander >= 1 ? ProgressRecordManager::GetUnitName(commander) : std::string();
      // Three texts cover the cases: 1260 names neither, 1267 both and 1266 the one that is
      // present. Troop 3 with commander 0, for example, takes 1266 with the troop's name, as
      // numbers below 1 count as none.
      if (troop < 1 && commander < 1) {
        shown = SafeFormat::FormatArgs(texts.GetText(1260), {FormatArg(parts[2])});
      } else if (troop >= 1 && commander >= 1) {
        shown = SafeFormat::FormatArgs(texts.GetText(1267), {FormatArg(parts[2]), FormatArg(troopName),
                                                            FormatArg(commanderName)});
      } else {
        shown = SafeFormat::FormatArgs(texts.GetText(1266),
                                       {FormatArg(parts[2]), FormatArg(troop >= 1 ? troopName : commanderName)});
      }
      break;
    }
    case 9:
      if (n < 4 || !engine::TryParseInt64(parts[1], message.systemNumber1) ||
          !engine::TryParseInt64(parts[2], message.systemNumber2)) {
        return std::nullopt;
      }
      // The fourth part is shown as it came, without the string table; the two numbers before it
      // are kept in the message.
      shown = parts[3];
      break;
    case 10: {
      if (n < 2) return std::nullopt;
      shown = texts.GetText(1264);
      // The search goes on behind the inserted text, so a name that itself contains the
      // placeholder is not replaced again and the loop ends.
      for (size_t at = shown.find(kNamePlaceholder); at != std::string::npos;
           at = shown.find(kNamePlaceholder, at + parts[1].size())) {
        shown.replace(at, kNamePlaceholder.size(), parts[1]);
      }
      break;
    }
    case 11:
    case 12:
    case 15:
      if (n < 2) return std::nullopt;
      shown = parts[1];
      break;
    case 13: {
      int32_t kind = 0;
      if (n < 4 || !kindOf(3, kind)) return std::nullopt;
      // Kinds 1 to 3 have a fifth part, shown in the kind's markup, and are refused without it.
      // Any other kind needs only four parts and passes an empty argument in its place.
      const bool marked = kind >= 1 && kind <= 3;
      if (marked && n < 5) return std::nullopt;
      message.senderId = parts[1];
      const std::string name = message.highlighted ? Wrap(kHighlightPrefix, parts[2]) : parts[2];
      shown = SafeFormat::FormatArgs(texts.GetText(3282), {FormatArg(name),
                                                          FormatArg(marked ? Wrap(KindPrefix(kind), parts[4]) : ""),
                                                          FormatArg(FormatKindLabel(kind))});
      // A member the clan's directory does not know yet: the directory is
      // asked for again.
      if (clanViewActive && message.senderId != SessionCredentials::UserId() &&
          !ClanModel::Instance().GetMemberDirectory().contains(message.senderId.value_or(""))) {
        ModelRequests::Get().SendClanMemberData(std::string());
      }
      break;
    }
    case 14: {
      int32_t kind = 0;
      // Five parts are enough for a kind outside 1 to 3; the marked kinds need a sixth. The two
      // highlight flags are parts 7 and 8 and come as a pair, so exactly seven parts are refused.
      if (n < 5 || n == 7 || !kindOf(4, kind)) return std::nullopt;
      const bool marked = kind >= 1 && kind <= 3;
      if (marked && n < 6) return std::nullopt;
      message.senderId = parts[1];
      std::string first = parts[2];
      std::string second = parts[3];
      // Each name has its own flag here, and message.highlighted is not used as it is for type 13.
      // Only the text "1" highlights.
      if (n >= 8) {
        if (parts[6] == "1") first = Wrap(kHighlightPrefix, first);
        if (parts[7] == "1") second = Wrap(kHighlightPrefix, second);
      }
      shown = SafeFormat::FormatArgs(texts.GetText(3283), {FormatArg(first),
                                                          FormatArg(marked ? Wrap(KindPrefix(kind), parts[5]) : ""),
                                                          FormatArg(FormatKindLabel(kind)), FormatArg(second)});
      break;
    }
    default:
      // 0, 4, 5, 6, 8 and every type outside 0 to 15: the text numbered from 1253.
      {
        // Added in 64 bits, because a type near INT32_MAX would overflow an int32_t; a sum too
        // large for one becomes -1. Type 0 gives text 1253 and type 4 gives 1257.
        const int64_t textId = int64_t{1253} + type;
        shown = FormatRest(textId > INT32_MAX ? -1 : static_cast<int32_t>(textId), parts);
      }
      break;
  }
  message.shownType = type;
  return shown;
}

}  // namespace game
