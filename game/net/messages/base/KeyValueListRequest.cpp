/*
 * Flattens a list of objects into one run of text pairs, so [{"a":"1"},{"b":"2"}] gives (a, 1),
 * (b, 2).
 */
#include "game/net/messages/base/KeyValueListRequest.h"

#include "game/net/ReplyReader.h"

namespace game {

KeyValueListRequest::KeyValueListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool KeyValueListRequest::ReadReply(const JsonData* payload) {
  entries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    for (const auto& [key, value] : *object) {
      std::string text;
      // Pairs added before a failing value stay in entries, so the list is complete only when true
      // is returned.
      if (!r.TextValue(value, text, key)) return false;
      entries.emplace_back(key, std::move(text));
    }
  }
  return true;
}

}  // namespace game
