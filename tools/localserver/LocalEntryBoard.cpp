#include "tools/localserver/LocalEntryBoard.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "testing/FakeGameServer.h"

namespace localserver {
namespace {

struct Answer {
  const char* name;
  int32_t command;
};
constexpr std::array<Answer, 4> kAnswers = {{
    {"standings", 430007},
    {"results", 430019},
    {"contested", 430009},
    {"lists", 430010},
}};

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
}

void LocalEntryBoard::Serve(game::FakeGameServer& server) const {
  for (const auto& [command, reply] : replies_) {
    server.SetReply(command, [this, command](const game::FakeGameServer::Command&) {
      return game::FakeGameServer::Element(0, replies_.at(command));
    });
  }
}

}  // namespace localserver
