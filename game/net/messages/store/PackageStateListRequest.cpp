/*
 * Asks for the states of the packages in packageIds and gathers the answers by id in states.
 */
#include "game/net/messages/store/PackageStateListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> PackageStateListRequest::GetParams() {
  JsonList ids;
  for (const std::string& id : packageIds) ids.push_back(JsonData(id));
  return ParamWriter().Value(ProtocolKeys::kPackage, JsonData(std::move(ids))).Done();
}

// states is not cleared first, and pairs stored before a failing element stay there after the
// false return.
bool PackageStateListRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr || !object->contains(ProtocolKeys::kPackage) || !object->contains(ProtocolKeys::kState)) {
      continue;
    }
    std::string id;
    std::string state;
    // Both values must be texts: a state sent as the number 1 fails the whole reply, unlike a
    // missing key.
    if (!(r.Text(*object, ProtocolKeys::kPackage, id) && r.Text(*object, ProtocolKeys::kState, state))) return false;
    // Without this test insert_or_assign would let a repeated id overwrite its first state.
    if (!states.contains(id)) states.insert_or_assign(std::move(id), std::move(state));
  }
  return true;
}

}  // namespace game
