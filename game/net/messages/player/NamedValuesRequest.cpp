/*
 * Sends a list of names and expects an integer text for each of them in the reply. valueNames
 * serves both steps, so it must stay unchanged between sending and reading.
 */
#include "game/net/messages/player/NamedValuesRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/player/TextList.h"

namespace game {

NamedValuesRequest::NamedValuesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> NamedValuesRequest::GetParams() {
  return ParamWriter().Value(ProtocolKeys::kValueNames, TextList(valueNames)).Done();
}

bool NamedValuesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr || valueNames.empty()) return false;
  // The map exists before the first value is read, so after a failure it holds the names read so
  // far; its presence alone does not mean success.
  values.emplace();
  ReplyReader r;
  for (const std::string& name : valueNames) {
    int32_t value = 0;
    if (!r.IntText(*p, name, value)) return false;
    values->insert_or_assign(name, value);
  }
  return true;
}

}  // namespace game
