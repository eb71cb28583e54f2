/*
 * Decodes an object of id and mark pairs into a local map, which replaces marks only after the
 * last pair has read.
 */
#include "game/net/messages/battle_log/ChatCountersRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"

namespace game {

bool ChatCountersRequest::ReadReply(const JsonData* payload) {
  // Both results are reset first, so nothing from an earlier reply survives a null payload.
  clearsMarks = false;
  marks.clear();
  if (payload == nullptr) return false;
  clearsMarks = true;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  engine::OrderedMap<int64_t, int32_t> read;
  for (const auto& [key, value] : *p) {
    int64_t id = 0;
    int32_t mark = 0;
    if (!engine::TryParseInt64(key, id)) {
      r.Fail("challenge id", "not a decimal number");
      return false;
    }
    if (!r.IntText(*p, key, mark)) return false;
    // Duplicates are judged by the parsed number, not by the key text.
    if (!r.AddOnce(read, id, mark, "challenge id", "given twice")) return false;
  }
  marks = std::move(read);
  return true;
}

}  // namespace game
