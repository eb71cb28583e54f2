/*
 * Reads one setting value from the reply; the request defines no parameters of its own.
 */
#include "game/net/messages/base/SettingValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

SettingValueRequest::SettingValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool SettingValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A reply that is not an object fails, but an object without the value passes, so result 0 can
  // mean a missing key.
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kValue, result, KeyUse::Optional);
}

}  // namespace game
