#pragma once
// Records the battle reports of several game modes share: a kind text with
// three values sent with a report, and a kind result the server returns in
// two parallel lists (the record, then its id with two extras).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/OpponentBaseRequest.h"

namespace game {

struct KindTextRecord {
  // One of the three record-kind texts; none sends a null kind.
  std::optional<std::string> kind;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

struct KindResultRecord {
  int32_t kind = 0;  // 1, 2 or 3 for the three record-kind texts, 0 for any other
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t id = 0;
  int32_t extra1 = 0;
  int32_t extra2 = 0;
};

// The record-kind text of kind 1, 2 or 3; none for any other kind.
std::optional<std::string> KindTextOf(int32_t kind);

// [{kind, value1, value2, value3}, ...], the values as decimal texts.
JsonList KindTextsParam(const std::vector<KindTextRecord>& records);

// A list of kind records (kind text, then three int-text values, all required).
bool ReadKindRecords(ReplyReader& r, const JsonList& list, std::vector<KindRecord>& out);

// The two kind-result lists. Unless both keys are there, true with `out` left
// alone. Otherwise `out` becomes empty, both must be lists, and only when
// their lengths agree is each index read: a record whose id differs from its
// second element's is dropped.
bool ReadKindResults(ReplyReader& r, const JsonObject& from, std::optional<std::vector<KindResultRecord>>& out);

}  // namespace game
