/*
 * Asks for the timers of one user number and turns the reply list into TimerEntry values. The old
 * timers are dropped before the payload is checked, so a refused reply leaves the list empty.
 */
#include "game/net/messages/base/BuildingTimersRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/core/DebugLog.h"

namespace game {

BuildingTimersRequest::BuildingTimersRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingTimersRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kUserNumber, userNumber).Done();
}

bool BuildingTimersRequest::ReadReply(const JsonData* payload) {
  timers.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    // Each element on its own reader: one bad timer does not stop the rest.
    ReplyReader r;
    TimerEntry entry;
    // The numbers arrive as texts. The chain stops at the first key that fails, and a half-filled
    // entry is dropped because only a complete one is pushed.
    if (r.IntText(*object, ProtocolKeys::kBuildingId, entry.id, KeyUse::Untested) &&
        r.IntText(*object, ProtocolKeys::kKind, entry.kind, KeyUse::Untested) &&
        r.LongText(*object, ProtocolKeys::kEndTime, entry.endTime, KeyUse::Untested)) {
      timers.push_back(entry);
      continue;
    }
    std::string line = "building timer skipped:";
    // Looks the keys up again for the log line, where a missing value or one that is not a text
    // shows as a dash.
    for (std::string_view key : {ProtocolKeys::kBuildingId, ProtocolKeys::kKind, ProtocolKeys::kEndTime}) {
      const JsonData* found = object->find(key);
      const std::string* text = found == nullptr ? nullptr : found->If<std::string>();
      line += " " + (text != nullptr ? *text : std::string("-"));
    }
    DebugLog::Warning(line + " (" + r.failure() + ")");
  }
  return true;
}

}  // namespace game
