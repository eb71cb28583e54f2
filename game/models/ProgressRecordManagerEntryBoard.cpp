/*
 * Picks out the roster's unlocked commanders that hold no assigned entry, and loads a variant's
 * picture through the image name in its table row.
 */
#include <memory>
#include <vector>

#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"

namespace game {

std::vector<ProgressRecordManager::RecordPtr> ProgressRecordManager::GetFreeCommanders() const {
  std::vector<RecordPtr> out;
  for (const auto& [id, record] : records) {
    // UpdateState runs only for records without an entry and may end a busy time; busy commanders
    // are listed too.
    if (record->GetAssignedEntry() <= 0 && record->UpdateState() != ProgressRecord::kStateLocked) out.push_back(record);
  }
  return out;
}

std::shared_ptr<engine::Texture> ProgressRecordManager::GetVariantImage(int32_t commanderId, int32_t variant) {
  const auto row = GameDataRegistry::Instance().GetCommanderVariantRow(commanderId, variant);
  return row ? ResourceLoader::Instance().LoadCategory5Icon(row->imageName) : nullptr;
}

}  // namespace game
