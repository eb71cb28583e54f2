#pragma once
// The local server's entry board answers from
// content/localserver/entry_board.json: the six sides' standings (430007),
// the board's results with its leaders (430019), the contested entries
// (430009), the board's two log lists (430010) and its state (430001), each
// the reply the file gives under its name, read once for the run; and the board's sync (430003, by its kind: header, sides, entries)
// with the entries the player took during the run (430016 opens one,
// 430017 and 430006 station commanders on it) among the own side's; and
// the board battle's phase reports (430005), echoed for an entry of the
// board. An entry won with full marks waits for its garrison: the header
// names it as the pending garrison entry until 430006 stations commanders
// on it.
//
//   LocalEntryBoard board(dataDir);  // throws when the file does not read
//   board.Serve(core);

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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
  void Serve(game::FakeGameServer& server);

  // The reply the file gives for the command.
  const game::JsonData& Reply(int32_t command) const { return replies_.at(command); }
  // The sync reply of a kind (1 header, 2 sides, 3 entries) as it stands
  // now; the header's for any other kind.
  game::JsonData SyncReply(int32_t kind, const std::string& userId) const;
  // The board's commands that change the run's board; their replies.
  game::JsonData OpenEntry(const game::JsonData& params);
  game::JsonData StationCommanders(const game::JsonData& params, bool single);
  // A board battle's phase report (430005): its phase echoed as the status
  // for an entry of the board, kReportRefused for any other or a phase
  // outside 1 to 3. The demo board grants no reward amounts.
  game::JsonData ReportBattle(const game::JsonData& params);
  static constexpr int32_t kReportRefused = -1;
  // The board of the run in that state (4 the battle phase), its phase
  // ending that many seconds after each answer; set before the board is
  // served.
  void SetPhase(int32_t state, int32_t secondsLeft);
  // The state reply (430001) from now on, while the board is served (the
  // main job's tour opens the board's sign-up and entry phases); the reply
  // it replaces.
  game::JsonData ReplaceState(game::JsonData state);
  // The entry that waits for its garrison; -1 for none.
  int32_t PendingGarrison() const;
  // What the player's actions changed on the board during the run (the
  // entry opened last, the stationed commanders, the pending garrison),
  // to be put back after a staged visit.
  struct Actions {
    int32_t openedEntry = -1;
    std::map<int32_t, std::vector<int32_t>> stationed;
    int32_t pendingGarrison = -1;
    bool operator==(const Actions&) const = default;
  };
  Actions SaveActions() const;
  void RestoreActions(Actions actions);

 private:
  std::map<int32_t, game::JsonData> replies_;
  // The sync replies by kind, and the own side's letter in them.
  std::map<int32_t, game::JsonData> syncs_;
  std::string ownSide_;
  mutable std::mutex mutex_;
  // The entry opened last (430016), and the commanders the player
  // stationed, by entry, in the order they were taken.
  int32_t openedEntry_ = -1;
  std::map<int32_t, std::vector<int32_t>> stationed_;
  // The entry won last that waits for its garrison; -1 for none.
  int32_t pendingGarrison_ = -1;
};

}  // namespace localserver
