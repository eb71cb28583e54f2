#include "game/net/messages/production/ReadResult.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// A result read from an object payload: false for any other payload.
bool ReadResult(const JsonData* payload, int32_t& result) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kResult, result);
}

}  // namespace game
