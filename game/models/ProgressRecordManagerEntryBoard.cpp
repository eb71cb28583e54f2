#include <vector>

#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"

namespace game {

std::vector<ProgressRecordManager::RecordPtr> ProgressRecordManager::GetFreeCommanders() const {
  std::vector<RecordPtr> out;
  for (const auto& [id, record] : records) {
    if (record->GetAssignedEntry() <= 0 && record->UpdateState() != ProgressRecord::kStateLocked) out.push_back(record);
  }
  return out;
}

}  // namespace game
