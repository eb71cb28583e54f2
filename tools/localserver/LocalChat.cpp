/*
 * Keeps chat messages in memory and answers signed fetch, send and block requests with JSON text.
 * The constructor fills the room and clan lists from a file; Serve then binds each chat path to a
 * reply method, fixing the channel where one is needed. Messages of all channels draw their ids
 * from one counter and are appended in order, so within a list a higher id is a later message, and
 * fetch anchors and the latest clan id rely on that. One mutex guards the lists, the block list
 * and the counter once requests arrive.
 */
#include "tools/localserver/LocalChat.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "game/core/EnumCode.h"
#include "game/core/ServerConfig.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"
#include "game/net/keys/ChatKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::ChatPath;
using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using game::ServerConfig;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }

// Never returns, so callers may dereference a pointer right after a failed check has led here.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// The first pair with the key wins. A missing key and an empty value look the same to the caller:
// both give an empty string.
std::string ParamOf(const LocalChat::Params& params, std::string_view key) {
  for (const auto& [k, v] : params) {
    if (k == key) return v;
  }
  return {};
}

std::string Data(JsonObject data) {
  return game::JsonCodec::Serialize(JsonData(JsonObject{{S(K::kData), JsonData(std::move(data))}}));
}

// Numbers are written as text, so an id of 7 goes out as "7"; the kind is sent as the text of its
// numeric code.
JsonData MessageJson(const LocalChat::Message& m) {
  return JsonData(JsonObject{{S(K::kChatMessageId), JsonData(std::to_string(m.id))},
                             {S(K::kPlayerId), JsonData(m.userId)},
                             {S(K::kNickname), JsonData(m.nickname)},
                             {S(K::kLevel), JsonData(std::to_string(m.level))},
                             {S(K::kText), JsonData(m.text)},
                             {S(K::kTime), JsonData(std::to_string(m.time))},
                             {S(K::kKind), JsonData(std::to_string(game::Code(m.kind)))}});
}

}  // namespace

// Takes no lock, as nothing else can reach the object yet. A fault in the file throws, so a partly
// loaded chat is never handed out.
LocalChat::LocalChat(const std::string& dataDir, Clock clock) : clock_(clock) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  // Read once, so that the ages of all messages count back from the same moment.
  const int64_t now = clock_();
  const auto readList = [&](const JsonData& data, const std::string& where) {
    const JsonList* list = data.If<JsonList>();
    if (list == nullptr) Refuse(path, where + " is not a list");
    std::vector<Message> messages;
    for (const JsonData& item : *list) {
      const JsonObject* entry = item.If<JsonObject>();
      // An item that is not an object leaves entry null and is refused by the first textOf call.
      // That is why the "system" lookup further down can use entry without a check.
      const auto textOf = [&](std::string_view key) {
        const JsonData* value = entry != nullptr ? entry->find(key) : nullptr;
        const std::string* s = value != nullptr ? value->If<std::string>() : nullptr;
        if (s == nullptr) Refuse(path, where + ": a message without a \"" + S(key) + "\" text");
        return *s;
      };
      // Negative numbers are refused along with missing ones, so a message's time never lies after
      // now.
      const auto numberOf = [&](std::string_view key) -> int64_t {
        const JsonData* value = entry != nullptr ? entry->find(key) : nullptr;
        const int64_t* n = value != nullptr ? value->If<int64_t>() : nullptr;
        if (n == nullptr || *n < 0) Refuse(path, where + ": a message without a \"" + S(key) + "\" number");
        return *n;
      };
      Message m;
      // The counter runs on across rooms, second rooms and clan, so an id is unique over the whole
      // chat and not just in its list.
      m.id = nextId_++;
      m.userId = textOf("user");
      m.nickname = textOf("name");
      // Capped at 64 bits before narrowing: a level of 5000 in the file becomes 999.
      m.level = static_cast<int32_t>(std::min<int64_t>(numberOf("level"), 999));
      m.text = textOf("text");
      m.time = now - numberOf("age");
      // Optional: a player's text unless the file says a system message.
      if (entry->find("system") != nullptr) {
        // A "system" entry of another type, such as the number 1, is refused rather than taken as
        // true.
        const bool* system = entry->find("system")->If<bool>();
        if (system == nullptr) Refuse(path, where + ": a message whose \"system\" is not true or false");
        if (*system) m.kind = game::ChatMessageKind::System;
      }
      messages.push_back(std::move(m));
    }
    return messages;
  };
  const auto readRooms = [&](std::string_view key, std::map<std::string, std::vector<Message>>& rooms) {
    const JsonData* value = object->find(key);
    // A section may be left out; its rooms then start empty.
    if (value == nullptr) return;
    const JsonObject* byKey = value->If<JsonObject>();
    if (byKey == nullptr) Refuse(path, "\"" + S(key) + "\" is not an object");
    // The joined name tells which list is at fault in a refusal, for instance "rooms.en".
    for (const auto& [room, list] : *byKey) rooms[room] = readList(list, S(key) + "." + room);
  };
  readRooms("rooms", rooms_);
  readRooms("second_rooms", secondRooms_);
  // The clan has a single channel, so its section is a plain list instead of an object of rooms.
  if (const JsonData* clan = object->find("clan")) clan_ = readList(*clan, "clan");
}

void LocalChat::Serve(FakeGameServer& server, const std::string& signing) {
  const auto serve = [&](ChatPath path, FakeGameServer::SignedHandler handler) {
    server.ServeSigned("/" + S(ServerConfig::GetChatPath(path)), signing, std::move(handler));
  };
  // Builds a handler for one channel. The channel is captured by value because the handler runs
  // long after this call has ended.
  const auto fetch = [this](Channel channel) {
    return [this, channel](const FakeGameServer::Signed& s) { return FetchReply(s.params, channel); };
  };
  const auto send = [this](Channel channel) {
    return [this, channel](const FakeGameServer::Signed& s) { return SendReply(s.params, channel); };
  };
  serve(ChatPath::FetchChannel, fetch(Channel::Room));
  serve(ChatPath::FetchSecondChannel, fetch(Channel::SecondRoom));
  serve(ChatPath::FetchClan, fetch(Channel::Clan));
  serve(ChatPath::SendChannel, send(Channel::Room));
  serve(ChatPath::SendSecondChannel, send(Channel::SecondRoom));
  serve(ChatPath::SendClan, send(Channel::Clan));
  serve(ChatPath::Block, [this](const FakeGameServer::Signed& s) { return BlockReply(s.params, true); });
  serve(ChatPath::Unblock, [this](const FakeGameServer::Signed& s) { return BlockReply(s.params, false); });
  serve(ChatPath::BlockList, [this](const FakeGameServer::Signed&) { return BlockListReply(); });
  serve(ChatPath::ClanLatestId, [this](const FakeGameServer::Signed&) { return ClanLatestReply(); });
  // The entry board's channels start empty and keep what is sent for the run.
  serve(ChatPath::FetchBoardA, fetch(Channel::BoardA));
  serve(ChatPath::FetchBoardB, fetch(Channel::BoardB));
  serve(ChatPath::SendBoardA, send(Channel::BoardA));
  serve(ChatPath::SendBoardB, send(Channel::BoardB));
  // Answered with an empty data object, without a latest id, whatever the board channels hold.
  serve(ChatPath::BoardLatestId, [](const FakeGameServer::Signed&) { return Data(JsonObject{}); });
}

namespace {
bool IsBoard(LocalChat::Channel channel) {
  return channel == LocalChat::Channel::BoardA || channel == LocalChat::Channel::BoardB;
}
// A board channel's messages go by the board's id, a room's by its key.
std::string RoomOf(const LocalChat::Params& params, LocalChat::Channel channel) {
  return ParamOf(params, IsBoard(channel) ? K::kChatBoardId2 : K::kChatChannel);
}
}  // namespace

// The caller holds mutex_ and uses the result only while holding it. An unknown room gives null
// and is not created, so a fetch leaves the maps as they were.
const std::vector<LocalChat::Message>* LocalChat::ListOf(Channel channel, const std::string& room) const {
  if (channel == Channel::Clan) return &clan_;
  const auto& rooms = channel == Channel::Room         ? rooms_
                      : channel == Channel::SecondRoom ? secondRooms_
                      : channel == Channel::BoardA     ? boardA_
                                                       : boardB_;
  const auto it = rooms.find(room);
  return it == rooms.end() ? nullptr : &it->second;
}

// Unlike ListOf, creates the room when it is new, so the first send to an unknown key opens it.
// The caller holds mutex_.
std::vector<LocalChat::Message>& LocalChat::ListFor(Channel channel, const std::string& room) {
  if (channel == Channel::Clan) return clan_;
  auto& rooms = channel == Channel::Room         ? rooms_
                : channel == Channel::SecondRoom ? secondRooms_
                : channel == Channel::BoardA     ? boardA_
                                                 : boardB_;
  return rooms[room];
}

std::string LocalChat::FetchReply(const Params& params, Channel channel) const {
  const std::string room = RoomOf(params, channel);
  int64_t anchor = -1;
  const std::string anchorText = ParamOf(params, K::kChatMessageId);
  // Any negative anchor means none, so a malformed text such as "7x" is answered like "-1": from
  // the whole list, with the direction ignored.
  if (!engine::TryParseInt64(anchorText, anchor)) anchor = -1;
  // Anything but the older keyword, a missing direction included, counts as newer.
  const bool older = ParamOf(params, K::kChatDirection) == K::kChatOlder;
  JsonList messages;
  {
    std::lock_guard lock(mutex_);
    const std::vector<Message>* list = ListOf(channel, room);
    // Points into the stored list to avoid copying messages that the cap then drops. The pointers
    // hold only under the lock, as a send can move or erase elements.
    std::vector<const Message*> picked;
    if (list != nullptr) {
      for (const Message& m : *list) {
        if (anchor < 0 || (older ? m.id < anchor : m.id > anchor)) picked.push_back(&m);
      }
    }
    // The newest of a newer fetch, the ones just before the anchor of an older one.
    if (picked.size() > kListCap) picked.erase(picked.begin(), picked.end() - static_cast<std::ptrdiff_t>(kListCap));
    // Built inside the lock for the same reason. After this the reply owns its data and the rest
    // needs no lock.
    for (const Message* m : picked) messages.push_back(MessageJson(*m));
  }
  JsonObject data{{S(K::kChatMessages), JsonData(std::move(messages))}};
  // Clan and board replies carry no room key.
  if (channel != Channel::Clan && !IsBoard(channel)) data.insert_or_assign(S(K::kChatChannel), JsonData(room));
  return Data(std::move(data));
}

std::string LocalChat::SendReply(const Params& params, Channel channel) {
  std::string text = ParamOf(params, K::kText);
  const std::string userId = ParamOf(params, K::kUserId);
  // A missing text is empty and so counts as blank too.
  const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
  // A refused send is answered without data, as the chat server's refusal.
  if (blank || userId.empty()) return S("{}");
  // The cap counts UTF-16 units, not bytes or characters: an emoji outside the basic plane takes
  // two, so 80 of them fill it.
  if (engine::Utf16Length(text) > kTextCap) text = engine::Utf16Truncate(text, kTextCap);
  int32_t level = 0;
  // The result is not checked: an unreadable level does not refuse the send.
  engine::TryParseInt32(ParamOf(params, K::kLevel), level);
  // Taking the id and appending happen under one lock. With two locks, a parallel send could slip
  // in between and leave the ids out of order.
  std::lock_guard lock(mutex_);
  std::vector<Message>& list = ListFor(channel, RoomOf(params, channel));
  // The kind keeps its default, so a player who types a text like "7|user|name" still sends an
  // ordinary message.
  Message m{nextId_++, userId, ParamOf(params, K::kNickname), level, text, clock_()};
  list.push_back(m);
  // The 51st message pushes out the oldest. One goes per send, so a longer list from the file
  // keeps its length.
  if (list.size() > kListCap) list.erase(list.begin());
  return Data(JsonObject{{S(K::kChatMessageId), JsonData(std::to_string(m.id))}});
}

// The caller's id and time are overwritten, but its kind stays, so system messages can be added
// this way. The text is neither cut nor checked for blanks, unlike a player's send.
int64_t LocalChat::AddMessage(Channel channel, const std::string& room, Message message) {
  std::lock_guard lock(mutex_);
  std::vector<Message>& list = ListFor(channel, room);
  message.id = nextId_++;
  message.time = clock_();
  list.push_back(std::move(message));
  if (list.size() > kListCap) list.erase(list.begin());
  // Read from the list because message has been moved from. The erase drops the front, so the new
  // message is still last.
  return list.back().id;
}

std::string LocalChat::BlockReply(const Params& params, bool block) {
  const std::string target = ParamOf(params, K::kChatTargetUser);
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(blocked_.begin(), blocked_.end(), [&](const auto& b) { return b.first == target; });
  // Blocking someone twice, an empty id or a 51st player changes nothing, nor does unblocking
  // someone not listed. The reply is the same in each case.
  if (block && !target.empty() && it == blocked_.end() && blocked_.size() < kListCap) {
    // The request gives the player's id alone, so the nickname stays empty.
    blocked_.emplace_back(target, std::string());
  } else if (!block && it != blocked_.end()) {
    blocked_.erase(it);
  }
  return Data(JsonObject{});
}

std::string LocalChat::BlockListReply() const {
  JsonList list;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [userId, nickname] : blocked_) {
      list.push_back(JsonData(JsonObject{{S(K::kPlayerId), JsonData(userId)}, {S(K::kNickname), JsonData(nickname)}}));
    }
  }
  // Data() takes an object, while here the data is itself a list, so the wrapper is built by hand.
  return game::JsonCodec::Serialize(JsonData(JsonObject{{S(K::kData), JsonData(std::move(list))}}));
}

std::string LocalChat::ClanLatestReply() const {
  std::lock_guard lock(mutex_);
  // The last message has the highest id. Ids start at 1, so 0 can only mean an empty channel.
  const int64_t latest = clan_.empty() ? 0 : clan_.back().id;
  return Data(JsonObject{{S(K::kLatestId), JsonData(std::to_string(latest))}});
}

// Returns a copy, which the caller can read without the lock while sends go on.
std::vector<LocalChat::Message> LocalChat::Messages(Channel channel, const std::string& room) const {
  std::lock_guard lock(mutex_);
  const std::vector<Message>* list = ListOf(channel, room);
  return list != nullptr ? *list : std::vector<Message>();
}

std::vector<std::string> LocalChat::blocked() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& entry : blocked_) ids.push_back(entry.first);
  return ids;
}

}  // namespace localserver
