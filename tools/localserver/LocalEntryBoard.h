#pragma once
// The local server's entry board answers from
// content/localserver/entry_board.json: the six sides' standings (430007),
// the board's results with its leaders (430019), the contested entries
// (430009) and the board's two log lists (430010), each the reply the file
// gives under its name, read once for the run.
//
//   LocalEntryBoard board(dataDir);  // throws when the file does not read
//   board.Serve(core);

#include <cstdint>
#include <map>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalEntryBoard {
 public:
  static constexpr const char* kFile = "entry_board.json";

  // Reads `dataDir`/entry_board.json; throws std::runtime_error naming the
  // file and the fault when it is missing, or an answer is absent or not
  // an object.
  explicit LocalEntryBoard(const std::string& dataDir);

  // Answers the board's commands on `server` from now on; the board must
  // outlive the server's handlers.
  void Serve(game::FakeGameServer& server) const;

  // The reply the file gives for the command.
  const game::JsonData& Reply(int32_t command) const { return replies_.at(command); }

 private:
  std::map<int32_t, game::JsonData> replies_;
};

}  // namespace localserver
