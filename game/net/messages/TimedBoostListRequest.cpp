/*
 * Fills the shared TimedBoostList straight from the reply: first the count, then the entries of
 * two tables through AddTable.
 */
#include "game/net/messages/TimedBoostListRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/models/TimedBoostList.h"

namespace game {
namespace {

// Adds the table's members when it is an object; false at a member that
// does not read.
bool AddTable(ReplyReader& r, const JsonData& table) {
  const JsonObject* members = table.If<JsonObject>();
  if (members == nullptr) return true;
  for (const auto& [name, value] : *members) {
    TimedBoostEntry entry;
    if (!engine::TryParseInt32(name, entry.type)) {
      r.Fail("boost type", "not a decimal integer");
      return false;
    }
    if (!r.LongText(*members, name, entry.endTime)) return false;
    TimedBoostList::Instance().Add(entry);
  }
  return true;
}

}  // namespace

bool TimedBoostListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  TimedBoostList& boosts = TimedBoostList::Instance();
  if (!r.Int(*p, ProtocolKeys::kCount, boosts.value)) return false;
  // Runs only once the count has read, so a reply without it leaves the entries alone. After this
  // point a false return keeps whatever AddTable has added so far.
  boosts.Reset();
  const JsonData* first = p->find(ProtocolKeys::kBoostTable1);
  // The key must be there, but a value that is not an object passes AddTable and adds nothing.
  if (first == nullptr || !AddTable(r, *first)) return false;
  const JsonData* second = p->find(ProtocolKeys::kBoostTable2);
  if (second == nullptr) return false;
  return AddTable(r, *second);
}

}  // namespace game
