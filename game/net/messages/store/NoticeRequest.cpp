/*
 * Copies the notice's five optional values from the reply object into the message's fields.
 */
#include "game/net/messages/store/NoticeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool NoticeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // The && chain stops at the first value that fails to read; fields before it keep what was read,
  // and later ones are not touched.
  return r.IntText(*p, ProtocolKeys::kNoticeId, noticeId, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kTitle, title, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kNoticeText, text, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kPicture, pictureUrl, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kLink, link, KeyUse::Optional);
}

}  // namespace game
