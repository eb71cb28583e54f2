#include "game/models/ItemCollectionModel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/math/Convert.h"
#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"

namespace game {
namespace {

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

void ItemCollectionModel::Reset() {
  itemsByUid.reset();
  equippedByCommander.reset();
  ownedItems.reset();
}

void ItemCollectionModel::SetOwnedItems(const std::vector<OwnedItem>& items) {
  engine::OrderedMap<int32_t, OwnedItem> byUid;
  for (const OwnedItem& item : items) byUid.insert_or_assign(item.itemId, item);
  itemsByUid = std::move(byUid);
  ownedItems = items;
}

void ItemCollectionModel::SetEquippedItems(const std::vector<CommanderItemSet>& groups) {
  engine::OrderedMap<int32_t, std::vector<OwnedItem>> byCommander;
  for (const CommanderItemSet& group : groups) {
    std::vector<OwnedItem> items = group.items;
    std::stable_sort(items.begin(), items.end(), &CompareBySlot);
    byCommander.insert_or_assign(group.commanderId, std::move(items));
  }
  equippedByCommander = std::move(byCommander);
}

const std::vector<OwnedItem>* ItemCollectionModel::GetEquippedItems(int32_t commanderId) const {
  return equippedByCommander ? equippedByCommander->find(commanderId) : nullptr;
}

ItemCollectionModel::StatValues ItemCollectionModel::GetEquippedStats(int32_t commanderId) const {
  return SumStats(GetEquippedItems(commanderId));
}

ItemCollectionModel::StatValues ItemCollectionModel::SumStats(const std::vector<OwnedItem>* items) {
  StatValues values;
  if (items == nullptr) return values;
  engine::OrderedMap<int32_t, int32_t> thousandths;
  for (const OwnedItem& item : *items) {
    const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(item.typeValue);
    if (row && row->grantedSkillId > 0) {
      for (int32_t key : kSkillStatTypes) {
        if (values.contains(key)) continue;
        values.insert_or_assign(key, Fixed::FromFloat(static_cast<float>(row->grantedSkillId)));
        break;
      }
    }
    if (item.text.empty()) continue;
    for (std::string_view entry : SplitAt(item.text, ',')) {
      const std::vector<std::string_view> fields = SplitAt(entry, ':');
      int32_t type = 0;
      float value = 0.0f;
      int32_t mode = 0;
      if (fields.size() < 4 || !engine::TryParseInt32(fields[0], type) || !engine::TryParseFloat(fields[1], value) ||
          !engine::TryParseInt32(fields[3], mode)) {
        DebugLog::Warning("ItemCollectionModel: a stat entry of item " + std::to_string(item.itemId) +
                          " does not read; skipped");
        continue;
      }
      if (mode == kPercentMode) {
        // Whole thousandths, so that 0.155 twice gives exactly 0.31.
        int32_t& sum = thousandths.try_emplace(type, 0).first->second;
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                                   static_cast<uint32_t>(engine::SaturateToInt32(value * 1000.0f)));
        Fixed* held = values.find(type);
        values.insert_or_assign(type, held != nullptr ? Fixed::AddFloat(*held, value) : Fixed::FromFloat(value));
      } else {
        values.insert_or_assign(type, Fixed::FromFloat(value));
      }
    }
  }
  for (const auto& [type, sum] : thousandths) {
    values.insert_or_assign(type, Fixed::FromFloat(static_cast<float>(sum) / 1000.0f));
  }
  return values;
}

}  // namespace game
