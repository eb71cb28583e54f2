/*
 * Turns the roster reply into records keyed by commander id. ReadReply walks the list with a
 * single reader and hands each object to ReadRecord, which fills one record field by field and
 * stops at the first field that does not read. One value is also limited by the level statistics
 * in the game data registry, so the result depends on what that registry holds when the reply is
 * read.
 */
#include "game/net/messages/commanders/RosterDataRequest.h"

#include <algorithm>
#include <string_view>

#include "engine/text/NumberText.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/LevelStatsRow.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// Each comma-separated part that is a number above 0.
std::vector<int32_t> SplitIds(std::string_view text) {
  // An empty, zero or negative part is dropped without failing the reply: "3,,0,7" gives 3 and 7.
  std::vector<int32_t> ids;
  while (!text.empty()) {
    // Without a further comma the part runs to the end of the text, and the loop ends after it.
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    int32_t id = 0;
    if (!part.empty() && engine::TryParseInt32(part, id) && id > 0) ids.push_back(id);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return ids;
}

// The top threshold of the level statistics; none without that row.
std::optional<int32_t> CappedLimit() {
  // Needs both the game constants and the row they point to; if either is absent the caller keeps
  // the value as sent.
  GameDataRegistry& data = GameDataRegistry::Instance();
  const GameConstants* constants = data.GetGameConstants();
  if (constants == nullptr) return std::nullopt;
  auto row = data.GetLevelStatsRow(constants->LevelStatsId, LevelStatsRow::kTopStep);
  if (!row) return std::nullopt;
  return row->points;
}

// Once ok turns false no later field is read. The fields marked kOpt may be missing and then keep
// the record's defaults; the others are required.
bool ReadRecord(ReplyReader& r, const JsonObject& e, RosterRecordData& d) {
  constexpr KeyUse kOpt = KeyUse::Optional;
  bool ok = r.IntText(e, K::kCommanderId, d.commanderId);
  for (int i = 0; i < 3 && ok; ++i) ok = r.IntText(e, K::kRosterSkills[i], d.slotSkills[i]);
  for (int i = 0; i < 3 && ok; ++i) ok = r.LongText(e, K::kRosterSkillTimes[i], d.slotTimes[i]);
  std::string ids;
  bool hasIds = false;
  ok = ok && r.LongText(e, K::kRosterDuration, d.duration, kOpt) &&
       r.LongText(e, K::kRosterFinish1, d.firstFinishTime, kOpt) &&
       r.LongText(e, K::kRosterFinish2, d.secondFinishTime, kOpt) && r.LongText(e, K::kRosterTimeA, d.timeA, kOpt) &&
       r.IntText(e, K::kStatus, d.status) && r.IntText(e, K::kKind, d.kind, kOpt);
  if (ok) {
    // The ids are split only when the key is present, so a record without it keeps an empty list.
    hasIds = e.contains(K::kRosterIds);
    ok = r.Text(e, K::kRosterIds, ids, kOpt);
    if (ok && hasIds) d.ids = SplitIds(ids);
  }
  ok = ok && r.IntText(e, K::kCommanderVariant, d.variant, kOpt) && r.IntText(e, K::kLevel, d.level) &&
       r.IntText(e, K::kRosterRanked, d.rankedValue) && r.IntText(e, K::kRosterFurther, d.furtherValue) &&
       r.LongText(e, K::kRosterTimeB, d.timeB, kOpt);
  for (int i = 0; i < 3 && ok; ++i) ok = r.IntText(e, K::kRosterSlotValues[i], d.slotValues[i], kOpt);
  if (ok && e.contains(K::kRosterCapped)) {
    ok = r.IntText(e, K::kRosterCapped, d.cappedValue);
    if (ok) {
      // With a top threshold of 500, a sent 700 is kept as 500 and a sent 300 stays 300.
      if (const auto limit = CappedLimit()) d.cappedValue = std::min(d.cappedValue, *limit);
    }
  }
  return ok && r.IntText(e, K::kRosterLast, d.lastValue, kOpt);
}

}  // namespace

bool RosterDataRequest::ReadReply(const JsonData* payload) {
  records.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    RosterRecordData record;
    if (!ReadRecord(r, *e, record)) return false;
    // The id is checked only after the whole record has been read, so a malformed record fails the
    // reply even when its id is above the limit.
    if (record.commanderId > kMaxCommanderId) continue;
    if (!r.AddOnce(records, record.commanderId, std::move(record), K::kCommanderId, "commander given twice")) {
      return false;
    }
  }
  return true;
}

}  // namespace game
