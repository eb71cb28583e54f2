/*
 * Asks for a notice text by language name and kind and stores the answer in noticeText. The caller
 * sets languageName, and noticeKind if it is not 1, before the parameters are built.
 */
#include "game/net/messages/store/LocalizedNoticeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

LocalizedNoticeRequest::LocalizedNoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LocalizedNoticeRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kLanguageName, languageName).Int(ProtocolKeys::kKind, noticeKind).Done();
}

bool LocalizedNoticeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // Succeeds without the key too; a caller that needs a text must check noticeText itself.
  return r.Text(*p, ProtocolKeys::kNoticeText, noticeText, kOptional);
}

}  // namespace game
