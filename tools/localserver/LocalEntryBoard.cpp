/*
 * Loads the board's scripted replies from a JSON file into one map by command and one by sync
 * kind, then registers handlers on the fake server that answer from them. The constructor refuses
 * a reply that is not an object, and SetPhase relies on that when it writes into the replies
 * without a check. SetPhase takes no lock and so has to run before the handlers are in use, while
 * ReplaceState may run alongside them under the mutex. Handlers for the sync and the player's
 * actions leave locking to the methods they call, because std::mutex must not be locked twice by
 * one thread.
 */
#include "tools/localserver/LocalEntryBoard.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

// Pairs a key of the file with the number its reply is stored under.
struct Answer {
  const char* name;
  int32_t command;
};
// The size must match the list: a larger one would leave an entry with a null name for the
// constructor to look up.
constexpr std::array<Answer, 5> kAnswers = {{
    {"standings", 430007},
    {"results", 430019},
    {"contested", 430009},
    {"lists", 430010},
    {"state", 430001},
}};
// Here `command` holds the sync kind, 1 to 3, and not a command number.
constexpr std::array<Answer, 3> kSyncs = {{{"sync_header", 1}, {"sync_sides", 2}, {"sync_entries", 3}}};

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

}  // namespace

LocalEntryBoard::LocalEntryBoard(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const game::JsonData root = game::JsonCodec::Deserialize(*text);
  const game::JsonObject* object = root.If<game::JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  for (const Answer& answer : kAnswers) {
    const game::JsonData* reply = object->find(answer.name);
    if (reply == nullptr || reply->If<game::JsonObject>() == nullptr) {
      Refuse(path, std::string("\"") + answer.name + "\" is not an object");
    }
    replies_.emplace(answer.command, *reply);
  }
  for (const Answer& sync : kSyncs) {
    const game::JsonData* reply = object->find(sync.name);
    if (reply == nullptr || reply->If<game::JsonObject>() == nullptr) {
      Refuse(path, std::string("\"") + sync.name + "\" is not an object");
    }
    syncs_.emplace(sync.command, *reply);
  }
  const game::JsonData* own = object->find("own_side");
  const std::string* letter = own != nullptr ? own->If<std::string>() : nullptr;
  // The length is tested before the first character is read, so an empty string is refused; so are
  // "ab" and "A".
  if (letter == nullptr || letter->size() != 1 || (*letter)[0] < 'a' || (*letter)[0] > 'f') {
    Refuse(path, "\"own_side\" is not a side letter a to f");
  }
  ownSide_ = *letter;
}

// Numbers are written as strings: SetPhase(4, 60) stores status "4" and time "60" in the state
// reply, and time "60" in the syncs.
void LocalEntryBoard::SetPhase(int32_t state, int32_t secondsLeft) {
  const game::JsonData seconds(std::to_string(secondsLeft));
  game::JsonObject& reply = *replies_.at(430001).If<game::JsonObject>();
  reply.insert_or_assign(std::string(game::ProtocolKeys::kStatus), game::JsonData(std::to_string(state)));
  reply.insert_or_assign(std::string(game::ProtocolKeys::kTime), seconds);
  for (auto& [kind, sync] : syncs_) sync.If<game::JsonObject>()->insert_or_assign(std::string(game::ProtocolKeys::kTime), seconds);
}

// The swap hands back the old reply, so passing that in again restores it. The new state should be
// an object if SetPhase is to run later.
game::JsonData LocalEntryBoard::ReplaceState(game::JsonData state) {
  std::lock_guard lock(mutex_);
  std::swap(replies_.at(430001), state);
  return state;
}

void LocalEntryBoard::Serve(game::FakeGameServer& server) {
  for (const auto& [command, reply] : replies_) {
    // The reply is looked up when a request comes, not captured, so a replaced state shows in the
    // next answer.
    server.SetReply(command, [this, command](const game::FakeGameServer::Command&) {
      std::lock_guard lock(mutex_);
      return game::FakeGameServer::Element(0, replies_.at(command));
    });
  }
  server.SetReply(430003, [this](const game::FakeGameServer::Command& c) {
    // A request without a parameter object gets kind 1, the header.
    int32_t kind = 1;
    if (const game::JsonObject* params = c.params.If<game::JsonObject>()) {
      game::FakeGameServer::ReadInt(*params, game::ProtocolKeys::kKind, kind);
    }
    return game::FakeGameServer::Element(0, SyncReply(kind, c.userId));
  });
  server.SetReply(430016, [this](const game::FakeGameServer::Command& c) {
    return game::FakeGameServer::Element(0, OpenEntry(c.params));
  });
  server.SetReply(430017, [this](const game::FakeGameServer::Command& c) {
    return game::FakeGameServer::Element(0, StationCommanders(c.params, true));
  });
  server.SetReply(430006, [this](const game::FakeGameServer::Command& c) {
    return game::FakeGameServer::Element(0, StationCommanders(c.params, false));
  });
  server.SetReply(430005, [this](const game::FakeGameServer::Command& c) {
    return game::FakeGameServer::Element(0, ReportBattle(c.params));
  });
}

}  // namespace localserver
