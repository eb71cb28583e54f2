/*
 * Posts the chosen commander ids as a list, together with the entry they go to, and takes the
 * status from the reply.
 */
#include "game/net/messages/board/EntryAssignRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryAssignRequest::EntryAssignRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryAssignRequest::GetParams() {
  return ParamWriter()
      .Value(ProtocolKeys::kBoardCommanderIds, JsonData(ParamWriter::IntList(commanderIds)))
      .Int(ProtocolKeys::kEntry, entryId)
      .Done();
}

bool EntryAssignRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  // The result depends on WithStatus alone; how the assignment went has to be read from status.
  return p != nullptr;
}

}  // namespace game
