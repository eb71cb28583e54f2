/*
 * Reads a count and merges the reply's two boost tables into one list, the first table's boosts
 * ahead of the second's. The count is stored as sent and is not compared with the number of
 * boosts.
 */
#include "game/net/messages/buffs/TimedBoostListRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EnvelopeKeys.h"

namespace game {
namespace {

// Adds the table's members when it is an object; false at a member that
// does not read.
bool AddTable(ReplyReader& r, const JsonData& table, std::vector<TimedBoostEntry>& boosts) {
  const JsonObject* members = table.If<JsonObject>();
  // A table of another kind counts as empty, not as an error.
  if (members == nullptr) return true;
  for (const auto& [name, value] : *members) {
    TimedBoostEntry entry;
    // The type is the member's name and the end time its value: "3" with "1700000000" becomes type
    // 3 ending at 1700000000.
    if (!engine::TryParseInt32(name, entry.type)) {
      r.Fail("boost type", "not a decimal integer");
      return false;
    }
    if (!r.LongText(*members, name, entry.endTime)) return false;
    boosts.push_back(entry);
  }
  return true;
}

}  // namespace

bool TimedBoostListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t read = 0;
  if (!r.Int(*p, ProtocolKeys::kCount, read)) return false;
  count = read;
  boosts.clear();
  const JsonData* first = p->find(ProtocolKeys::kBoostTable1);
  if (first == nullptr || !AddTable(r, *first, boosts)) return false;
  const JsonData* second = p->find(ProtocolKeys::kBoostTable2);
  // The first table's boosts are already in the list when a missing second table fails the reply.
  if (second == nullptr) return false;
  return AddTable(r, *second, boosts);
}

}  // namespace game
