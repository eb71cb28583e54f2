#pragma once
// The local server's last answers to the chat and board windows, from
// content/localserver/entry_board_commands.json, kept for the run:
//   270004  a chat channel's notice in the player's language (the file's
//           first language when it has none in the player's);
//   450002  a chat challenge taken up: 1 for an open challenger of the
//           file, which is then taken for the run; a taken one is refused
//           (-99), any other is unavailable (0);
//   450003  a challenge battle's result: recorded (1) once per challenge
//           message of the run, a repeat or a report without one is not (0);
//   450004  the challenge battle's report: taken (1);
//   140038  a kind-17 building's stationed units: the raised and lowered
//           counts are netted into the building's counts for the run; a
//           change that does not read (no entry, a count below 1, a unit
//           taken out that is not there) is refused and changes nothing;
//   140037  the base's stationing buildings (those a run set up) with the
//           units the run stationed in each; the client takes each one's
//           capacity from its level row.
//
//   ServeEntryBoardCommands(server, dataDir);  // throws when the file does not read

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalEntryBoardCommands {
 public:
  static constexpr const char* kFile = "entry_board_commands.json";
  static constexpr int32_t kCommands[] = {270004, 450002, 450003, 450004, 140038, 140037};
  // 450002's answers, as the client reads them.
  static constexpr int32_t kChallengeTaken = 1;
  static constexpr int32_t kChallengeUnavailable = 0;
  static constexpr int32_t kChallengeRefused = -99;
  static constexpr int32_t kChangeRefused = -1;
  // 450003's and 450004's answers.
  static constexpr int32_t kResultRecorded = 1;
  static constexpr int32_t kResultNotRecorded = 0;

  // Reads `dataDir`/entry_board_commands.json; throws std::runtime_error
  // naming the file and the fault.
  explicit LocalEntryBoardCommands(const std::string& dataDir);

  // The reply payload of one of kCommands to the parameters the client sent.
  game::JsonData Reply(int32_t command, const game::JsonData& params);

  // The units stationed in a building as the run has them: unit id to count.
  std::map<int32_t, int32_t> StationedUnits(int32_t buildingId) const;
  // A stationing building of the base, listed by 140037 from then on.
  void AddStationingBuilding(int32_t buildingId);
  // Listed no more, its stationed units with it.
  void RemoveStationingBuilding(int32_t buildingId);

 private:
  game::JsonData ChannelNotice(const game::JsonData& params) const;
  game::JsonData TakeChallenge(const game::JsonData& params);
  game::JsonData ChangeStationed(const game::JsonData& params);
  game::JsonData RecordChallengeResult(const game::JsonData& params);
  game::JsonData StationingBuildings() const;

  // By language, then channel: the notice text.
  std::map<std::string, std::map<int32_t, std::string>> notices_;
  std::string firstLanguage_;
  mutable std::mutex mutex_;
  std::set<int32_t> openChallengers_;
  std::set<int32_t> takenChallengers_;
  std::set<int32_t> recordedMessages_;
  std::map<int32_t, std::map<int32_t, int32_t>> stationed_;
  std::set<int32_t> stationingBuildings_;
};

// Answers kCommands on `server` from now on; the handlers keep the state.
void ServeEntryBoardCommands(game::FakeGameServer& server, std::shared_ptr<LocalEntryBoardCommands> commands);

}  // namespace localserver
