#pragma once
// Command 430003: one of three views of the entry board, chosen by mode:
// 1 the stage with the six sides' names, texts and scores; 2 which entries
// belong to which side; 3 the entries with their commanders and guests, the
// board's posts and the side timers. A short reply (the status key alone
// counts) is the error form: only the status is read.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/BoardEntry.h"
#include "game/core/BoardGroupBonus.h"
#include "game/core/BoardPostRecord.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/board/BoardSyncMode.h"

namespace game {

class ReplyReader;

struct StageTripleRecord {
  int32_t key = 0;
  int32_t first = 0;
  int32_t second = 0;
};

class BoardSyncRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430003;

  using SideEntries = std::optional<std::vector<std::shared_ptr<BoardEntry>>>;

  explicit BoardSyncRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  BoardSyncMode mode{};  // the caller's
  int32_t boardValue = 0;
  int32_t currentEntryId = 0;
  int32_t secondEntryId = 0;
  int32_t timeSeconds = 0;
  std::optional<std::array<int32_t, 6>> sideScores;
  std::optional<std::vector<std::array<int32_t, 2>>> stagePairs;
  int32_t stageKind = 0;
  int32_t stageId = 0;
  int32_t boardRowId = 0;
  std::optional<std::array<std::string, 6>> sideNames;
  std::optional<std::array<std::string, 6>> sideTexts;
  std::optional<std::array<std::vector<int32_t>, 6>> sideEntryIds;
  // A side slot is none when the reply gave that side no list.
  std::optional<std::array<SideEntries, 6>> sideEntries;
  engine::OrderedMap<int32_t, int32_t> stageValues;
  int32_t status = 0;
  std::vector<std::shared_ptr<BoardPostRecord>> posts;
  std::vector<StageTripleRecord> stageTriples;
  engine::OrderedMap<int32_t, std::vector<BoardGroupBonus>> sideTimers;

 private:
  bool ReadStage(ReplyReader& r, const JsonObject& p);
  bool ReadEntries(ReplyReader& r, const JsonObject& sides);
  bool ReadPosts(ReplyReader& r, const JsonObject& list, bool second);
  bool ReadSideTimers(ReplyReader& r, const JsonObject& timers);
};

}  // namespace game
