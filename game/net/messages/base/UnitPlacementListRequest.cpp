/*
 * Asks for the placed units of one user and decodes the reply list into a local vector that
 * replaces texts only after every element has read.
 */
#include "game/net/messages/base/UnitPlacementListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitPlacementListRequest::UnitPlacementListRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitPlacementListRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kUserIdText, userId).Done();
}

bool UnitPlacementListRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  if (list->empty()) return true;
  // Sized up front so that each element decodes into its own slot and the reply order is kept.
  std::vector<std::string> read(list->size());
  ReplyReader r;
  for (size_t i = 0; i < list->size(); ++i) {
    if (!r.TextValue((*list)[i], read[i], "placed unit")) return false;
  }
  texts = std::move(read);
  return true;
}

}  // namespace game
