#pragma once
// Command 210003: the data of the opponent's base for the battle the search
// gave: kind records, two lists of value pairs, four id lists, the stock of
// the base's buildings and one extra value.

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class ReplyReader;

struct KindRecord {
  int32_t kind = 0;  // 1, 2 or 3 for the three record-kind texts, 0 for any other
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

struct ValuePair {
  int32_t first = 0;
  int32_t second = 0;
};

struct BuildingStockRecord {
  int32_t buildingId = 0;
  // The wallet key of resource 1, 2 or 3: which stored amount of the building is meant.
  std::string resourceKind;
  int32_t amount = 0;
  int32_t secondAmount = 0;
};

class OpponentBaseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210003;

  explicit OpponentBaseRequest(ServerRequestCallbackPtr callback);

  // battle id (a 64-bit number), opponent user id (a text).
  std::optional<JsonData> GetParams() override;
  // The payload must be an object. Every list is emptied when reading starts.
  // Required: the kind records (a list), the four id lists, the stock records
  // (a value that is not a list leaves them empty). Optional: the two pair
  // lists (present but not a list: a decoding failure) and the extra value.
  bool ReadReply(const JsonData* payload) override;

  // The required stock records of the base's buildings, appended to out; a
  // value that is not a list adds none.
  static bool ReadStockRecords(ReplyReader& r, const JsonObject& payload, std::vector<BuildingStockRecord>& out);

  // The kind of a record-kind text: 1, 2, 3, or 0 for any other text.
  static int32_t KindOf(const std::string& text);

  // ---- set by the caller ----
  int64_t battleId = 0;
  std::string opponentUserId;

  // ---- read from the reply ----
  std::vector<KindRecord> kindRecords;
  std::vector<int32_t> idListA;
  std::vector<int32_t> idListB;
  std::vector<int32_t> idListC;
  std::vector<int32_t> idListD;
  std::vector<BuildingStockRecord> stockRecords;
  int32_t baseExtraValue = 0;
  std::vector<ValuePair> pairListA;
  std::vector<ValuePair> pairListB;
};

}  // namespace game
