/*
 * Builds the save command from the own garrisons of CurrentEntryManager, one object per garrison,
 * and the owner text set by the caller. GetParams keeps nothing between calls: the list is built
 * anew on each one.
 */
#include "game/net/messages/EntryListSaveRequest.h"

#include "game/models/CurrentEntryManager.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/EntryChangeRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryListSaveRequest::EntryListSaveRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryListSaveRequest::GetParams() {
  JsonList entries;
  // With no garrisons the loop adds nothing and an empty list is sent.
  for (const auto& [id, entry] : CurrentEntryManager::Instance().ownEntries) {
    entries.push_back(*ParamWriter()
                           .IntText(ProtocolKeys::kEntryId, id)
                           .Value(ProtocolKeys::kUnits, JsonData(EntryChangeRequest::UnitCountList(entry.composition)))
                           .Done());
  }
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, ownerText)
      .Value(ProtocolKeys::kEntries, JsonData(std::move(entries)))
      .Done();
}

}  // namespace game
