/*
 * Turns the reply list into entries, one for each object, and stops at the first object that
 * cannot be read.
 */
#include "game/net/messages/store/TimedListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool TimedListRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("timed list", "not a list");
    return false;
  }
  // Returning false from the callback fails the reply. Entries are appended to whatever the list
  // already holds, and those added before the failure stay.
  return r.ForEachObject(*list, "timed list", [&](const JsonObject& object) {
    TimedListEntry entry;
    // These three must be present; an element with just an id fails the reply.
    if (!(r.IntText(object, ProtocolKeys::kId, entry.id, KeyUse::Untested) &&
          r.IntText(object, ProtocolKeys::kNumberB, entry.secondNumber, KeyUse::Untested) &&
          r.IntText(object, ProtocolKeys::kNumberA, entry.firstNumber, KeyUse::Untested))) {
      return false;
    }
    // One mark without the other is ignored and leaves the entry's mark at 0.
    if (object.contains(ProtocolKeys::kMark1) && object.contains(ProtocolKeys::kMark2)) {
      int32_t mark1 = 0;
      int32_t mark2 = 0;
      if (!(r.IntText(object, ProtocolKeys::kMark1, mark1) && r.IntText(object, ProtocolKeys::kMark2, mark2))) {
        return false;
      }
      // The first mark wins when both are 1; "0" and "1" give 2.
      entry.mark = mark1 == 1 ? 1 : (mark2 == 1 ? 2 : 0);
    }
    if (!(r.IntText(object, ProtocolKeys::kExtra1, entry.extra1, KeyUse::Optional) &&
          r.IntText(object, ProtocolKeys::kExtra2, entry.extra2, KeyUse::Optional))) {
      return false;
    }
    // Appended last, so a half-read entry never reaches the list.
    entries.push_back(entry);
    return true;
  });
}

}  // namespace game
