/*
 * Decodes the saved layouts in two passes: the slot objects fill `layouts`, then the marked
 * numbers flag entries already there, so the slots have to be read first. Members are filled as
 * the reading goes, and a reply refused halfway keeps what came before.
 */
#include "game/net/messages/base/BaseLayoutListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BaseLayoutListRequest::BaseLayoutListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BaseLayoutListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  if (!(r.IntText(*p, ProtocolKeys::kLayoutCurrent, currentLayout, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kLayoutSecond, second, KeyUse::Optional))) {
    return false;
  }
  const JsonData* found = p->find(ProtocolKeys::kPlacements1);
  if (found != nullptr) {
    const JsonList* list = found->If<JsonList>();
    if (list == nullptr) {
      r.Fail(ProtocolKeys::kPlacements1, "not a list");
      return false;
    }
    for (const JsonData& element : *list) {
      // Appended before the element is checked, so an element that is not an object still takes
      // its place as a zeroed, unmarked entry.
      LayoutSlotState& entry = layouts.emplace_back();
      const JsonObject* object = element.If<JsonObject>();
      if (object == nullptr) continue;
      if (!(r.IntText(*object, ProtocolKeys::kLayoutNumber, entry.layoutNumber) &&
            r.IntText(*object, ProtocolKeys::kLayoutSlotValue1, entry.value1) &&
            r.IntText(*object, ProtocolKeys::kLayoutSlotValue2, entry.value2))) {
        return false;
      }
    }
  }
  const JsonList* marked = nullptr;
  if (!r.List(*p, ProtocolKeys::kLayoutMarked, marked, KeyUse::Optional)) return false;
  if (marked == nullptr) return true;
  for (const JsonData& element : *marked) {
    int32_t number = 0;
    if (!r.IntValue(element, number, ProtocolKeys::kLayoutMarked)) return false;
    // No break here: each slot with this number is marked, duplicates too, and a number without a
    // slot changes nothing.
    for (LayoutSlotState& entry : layouts) {
      if (entry.layoutNumber == number) entry.marked = true;
    }
  }
  return true;
}

}  // namespace game
