/*
 * Reads the roster bonus: a start and an end time, a third value, then two tables of id and
 * percent. ReadReply takes them in that order and ends early, with success, when one of the three
 * leading entries is absent, so complete marks a reply read to its end. ReadPairs fills each table
 * and calls ReadPercent for each entry.
 */
#include "game/net/messages/commanders/RosterBonusRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/StoreKeys.h"

namespace game {
namespace {

// The percent a fraction text stands for: the fraction times 100, printed
// with seven significant digits, must be a whole number.
bool ReadPercent(ReplyReader& r, const JsonObject& from, std::string_view key, int32_t& out) {
  std::string text;
  if (!r.Text(from, key, text, KeyUse::Untested)) return false;
  float fraction = 0.0f;
  int32_t percent = 0;
  // Printing to seven digits absorbs float rounding: "0.15" gives 15 and passes, while "0.155"
  // gives 15.5 and is refused.
  if (!engine::TryParseFloat(text, fraction) || !engine::TryParseInt32(engine::FormatG(fraction * 100.0f, 7), percent)) {
    r.Fail(key, "not a whole number of hundredths");
    return false;
  }
  out = percent;
  return true;
}

// The pairs of a list into a new table, set only when the whole list read. A
// value that is not a list gives none.
bool ReadPairs(ReplyReader& r, const JsonObject& p, std::string_view listKey, std::string_view idKey,
               std::string_view percentKey, std::optional<engine::OrderedMap<int32_t, int32_t>>& table) {
  const JsonData* value = p.find(listKey);
  if (value == nullptr) {
    r.Fail(listKey, "missing");
    return false;
  }
  const JsonList* list = value->If<JsonList>();
  // Still a success, with table left as it was; only a missing entry fails.
  if (list == nullptr) return true;
  engine::OrderedMap<int32_t, int32_t> read;
  const bool ok = r.ForEachObject(*list, listKey, [&](const JsonObject& e) {
    int32_t id = 0;
    int32_t percent = 0;
    if (!(r.IntText(e, idKey, id, KeyUse::Untested) && ReadPercent(r, e, percentKey, percent))) return false;
    // A repeated id fails the whole list instead of replacing the earlier percent.
    return r.AddOnce(read, id, percent, idKey, "given twice");
  });
  if (!ok) return false;
  table = std::move(read);
  return true;
}

}  // namespace

bool RosterBonusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  for (const auto& [key, out] :
       {std::pair{ProtocolKeys::kStart, &bonusStart}, std::pair{ProtocolKeys::kEndTime, &bonusEnd}}) {
    // A start time already stored stays when the end time is absent.
    if (!p->contains(key)) return true;
    int64_t value = 0;
    if (!r.LongText(*p, key, value)) return false;
    *out = value;
  }
  if (!p->contains(ProtocolKeys::kBonusValueC)) return true;
  int32_t third = 0;
  if (!r.IntText(*p, ProtocolKeys::kBonusValueC, third)) return false;
  bonusValueC = third;
  // The tables are read in turn, so variantValues may already be set when unlockDiscounts fails.
  if (!ReadPairs(r, *p, ProtocolKeys::kBonusList, ProtocolKeys::kBonusId, ProtocolKeys::kBonusPercent,
                 variantValues) ||
      !ReadPairs(r, *p, ProtocolKeys::kCommanderBonus, ProtocolKeys::kCommanderId, ProtocolKeys::kCommanderPercent,
                 unlockDiscounts)) {
    return false;
  }
  complete = true;
  return true;
}

}  // namespace game
