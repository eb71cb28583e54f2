/*
 * Asks for unit amounts keyed by unit id and reads the granted units back from a list of objects
 * in the same form. A reply that is not a list counts as success with nothing granted.
 */
#include "game/net/messages/production/UnitGrantRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "engine/text/NumberText.h"

namespace game {

UnitGrantRequest::UnitGrantRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitGrantRequest::GetParams() {
  ParamWriter w;
  // The id itself is the key, so unit 3 with count 2 becomes "3":"2".
  for (const UnitCountRecord& e : requested) w.IntText(std::to_string(e.unitId), e.count);
  return w.Done();
}

bool UnitGrantRequest::ReadReply(const JsonData* payload) {
  granted.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    // One object may carry several ids. Each pair becomes its own entry, and an id that comes
    // again in a later object is not merged.
    for (const auto& [key, value] : *object) {
      UnitCountRecord entry;
      if (!engine::TryParseInt32(key, entry.unitId)) {
        r.Fail("unit id", "not a 32-bit decimal integer");
        return false;
      }
      if (!r.IntText(*object, key, entry.count)) return false;
      granted.push_back(entry);
    }
  }
  return true;
}

}  // namespace game
