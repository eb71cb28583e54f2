/*
 * Reads an event notice in stages: id, start, end and active each gate what follows, and the texts
 * and picture come last. A true result therefore does not mean that every field was filled.
 */
#include "game/net/messages/store/EventNoticeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool EventNoticeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // Each of these ends the reading, successfully, when it is missing.
  const auto present = [p](std::string_view key) { return p->contains(key); };
  // For example, a reply with an id and a start but no end returns true with the end time and
  // everything after it untouched.
  if (!present(ProtocolKeys::kNoticeId)) return true;
  if (!r.IntText(*p, ProtocolKeys::kNoticeId, noticeId)) return false;
  if (!present(ProtocolKeys::kStart)) return true;
  if (!r.LongText(*p, ProtocolKeys::kStart, startTime)) return false;
  if (!present(ProtocolKeys::kEndTime)) return true;
  if (!r.LongText(*p, ProtocolKeys::kEndTime, endTime)) return false;
  if (!present(ProtocolKeys::kActive)) return true;
  int32_t active = 0;
  if (!r.IntText(*p, ProtocolKeys::kActive, active)) return false;
  // Only 1 enables the notice; 0 or 2 turn it off, and the texts are read in either case.
  enabled = active == 1;
  if (!(r.Text(*p, ProtocolKeys::kLink, link, KeyUse::Optional) &&
        r.Text(*p, ProtocolKeys::kTitle, title, KeyUse::Optional) &&
        r.Text(*p, ProtocolKeys::kNoticeText, text, KeyUse::Optional))) {
    return false;
  }
  if (!present(ProtocolKeys::kPicture)) return true;
  return r.Text(*p, ProtocolKeys::kPicture, pictureUrl);
}

}  // namespace game
