/*
 * Posts an entry id and collects, from the optional commander list in the reply, one row of three
 * numbers for each commander.
 */
#include "game/net/messages/board/CommanderGrowthRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderGrowthRequest::CommanderGrowthRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CommanderGrowthRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEntry, entryId).Done();
}

bool CommanderGrowthRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  if (p == nullptr) return false;
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(*p, ProtocolKeys::kBoardCommanders, list)) return false;
  // A reply without the list is valid and adds no rows.
  if (list == nullptr) return true;
  return r.ForEachObject(*list, ProtocolKeys::kBoardCommanders, [&](const JsonObject& e) {
    std::array<int32_t, 3> element{};
    if (!r.Int(e, ProtocolKeys::kCommanderId, element[0]) || !r.Int(e, ProtocolKeys::kGrowth1, element[1]) ||
        !r.Int(e, ProtocolKeys::kGrowth2, element[2])) {
      return false;
    }
    // Rows are added one at a time after their three numbers are read, so a bad element fails the
    // reply but leaves the rows before it in growth.
    growth.push_back(element);
    return true;
  });
}

}  // namespace game
