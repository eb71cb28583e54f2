/*
 * Replaces ChatModel's two challenge tables, marks and arrival times, from one reply. Entries are
 * gathered in a local map first and copied over only when the whole object has read, so both
 * tables end up with the same ids.
 */
#include "game/net/messages/ChatCountersRequest.h"

#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/scene/ChatModel.h"

namespace game {

bool ChatCountersRequest::ReadReply(const JsonData* payload) {
  // Returns ahead of the clears, so the marks already in ChatModel survive.
  if (payload == nullptr) return false;
  ChatModel& chat = ChatModel::Instance();
  chat.challengeMarks.clear();
  chat.challengeMarkTimes.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  engine::OrderedMap<int64_t, int32_t> marks;
  for (const auto& [key, value] : *p) {
    int64_t id = 0;
    int32_t mark = 0;
    if (!engine::TryParseInt64(key, id)) {
      r.Fail("challenge id", "not a decimal number");
      return false;
    }
    if (!r.IntText(*p, key, mark)) return false;
    // Duplicates are judged by the parsed number, not by the spelling of the key.
    if (!marks.try_emplace(id, mark).second) {
      r.Fail("challenge id", "given twice");
      return false;
    }
  }
  // One clock reading, so all marks of a reply share the same time.
  const float now = engine::Time::realtimeSinceStartup();
  for (const auto& [id, mark] : marks) {
    chat.challengeMarks.insert_or_assign(id, mark);
    chat.challengeMarkTimes.insert_or_assign(id, now);
  }
  return true;
}

}  // namespace game
