#pragma once
// Reading steps the battle reports of several game modes share: their kind
// records and the two parallel lists of kind results.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/KindResultRecord.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"

namespace game {

// The record-kind text of kind 1, 2 or 3; none for any other kind.
std::optional<std::string> KindTextOf(int32_t kind);

// A list of kind records (kind text, then three int-text values, all required).
bool ReadKindRecords(ReplyReader& r, const JsonList& list, std::vector<KindRecord>& out);

// The two kind-result lists. Unless both keys are there, true with `out` left
// alone. Otherwise `out` becomes empty, both must be lists, and only when
// their lengths agree is each index read: a record whose id differs from its
// second element's is dropped.
bool ReadKindResults(ReplyReader& r, const JsonObject& from, std::optional<std::vector<KindResultRecord>>& out);

}  // namespace game
