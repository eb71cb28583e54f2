#pragma once
// The local server's chat endpoint, kept for the run: the rooms of each
// language in the two room families and the clan channel come from
// content/localserver/chat.json. A fetch answers the messages after (newer)
// or before (older) its anchor, at most 50, with the room's key; a send
// appends the player's text (cut to 160 units, a blank one refused) under a
// new message id; the block list holds at most 50 players; the clan's
// latest id is the clan channel's newest.
//
//   LocalChat chat(dataDir, &NowSeconds);  // throws when the file does not read
//   chat.Serve(core, signingText);

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/models/ChatMessageKind.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalChat {
 public:
  static constexpr const char* kFile = "chat.json";
  static constexpr size_t kListCap = 50;
  static constexpr size_t kTextCap = 160;  // UTF-16 units
  using Clock = int64_t (*)();
  using Params = std::vector<std::pair<std::string, std::string>>;

  // The entry board's two channels keep their messages by board id.
  enum class Channel { Room, SecondRoom, Clan, BoardA, BoardB };

  struct Message {
    int64_t id = 0;
    std::string userId;
    std::string nickname;
    int32_t level = 0;
    std::string text;
    int64_t time = 0;  // Unix seconds
    // A system message's text is its type and arguments ("7|user|name": a
    // member's squad request), which the client formats itself.
    game::ChatMessageKind kind = game::ChatMessageKind::Ordinary;
  };

  // Reads `dataDir`/chat.json; throws std::runtime_error naming the file and
  // the fault when it is missing or not of that shape.
  LocalChat(const std::string& dataDir, Clock clock);

  // Answers the chat paths on `server`, signed with `signing`, from now on.
  // The chat must outlive the server's handlers.
  void Serve(game::FakeGameServer& server, const std::string& signing);

  // The reply bodies, as the chat server sends them.
  std::string FetchReply(const Params& params, Channel channel) const;
  std::string SendReply(const Params& params, Channel channel);
  std::string BlockReply(const Params& params, bool block);
  std::string BlockListReply() const;
  std::string ClanLatestReply() const;

  std::vector<Message> Messages(Channel channel, const std::string& room) const;
  // Another player's message in the room, sent now; its id.
  int64_t AddMessage(Channel channel, const std::string& room, Message message);
  std::vector<std::string> blocked() const;

 private:
  const std::vector<Message>* ListOf(Channel channel, const std::string& room) const;
  std::vector<Message>& ListFor(Channel channel, const std::string& room);

  Clock clock_;
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Message>> rooms_;
  std::map<std::string, std::vector<Message>> secondRooms_;
  std::map<std::string, std::vector<Message>> boardA_;
  std::map<std::string, std::vector<Message>> boardB_;
  std::vector<Message> clan_;
  std::vector<std::pair<std::string, std::string>> blocked_;  // user id, nickname
  int64_t nextId_ = 1;
};

}  // namespace localserver
