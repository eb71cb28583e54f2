/*
 * Reads the notice's result first and lets it decide whether a text is expected at all.
 */
#include "game/net/messages/player/HudNoticeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

HudNoticeRequest::HudNoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HudNoticeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Optional)) return false;
  // Any other result ends the read as a success without touching noticeText, so a text from an
  // earlier read would remain.
  if (result != kNoticeUp) return true;
  return r.Text(*p, ProtocolKeys::kHudNotice, noticeText);
}

}  // namespace game
