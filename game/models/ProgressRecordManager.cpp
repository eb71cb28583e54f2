#include "game/models/ProgressRecordManager.h"

#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CommanderRow.h"

#include <memory>
#include <string>

#include "game/api/ServerApi.h"
#include "game/core/AnalyticsBridge.h"

namespace game {

void ProgressRecordManager::AddCommander(int32_t commanderId) {
  if (!records.contains(commanderId)) records.insert_or_assign(commanderId, std::make_shared<ProgressRecord>(commanderId));
  lastAddedId = commanderId;
  AnalyticsBridge::TrackEvent("commander_added", std::to_string(commanderId), "roster", 1, "");
  ServerApi::ReportCommanderAdded(commanderId);
}

std::string ProgressRecordManager::GetUnitName(int32_t commanderId) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  return row ? row->GetName() : std::string();
}

}  // namespace game
