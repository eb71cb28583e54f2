/*
 * Ties an item key to its table row and reads the localized texts and the icon through that row.
 * The static creators look the key up first and give null when it has no row, so callers must
 * check the result. CanStore stands apart from any item object: it compares the wallet and player
 * values with their limits and changes nothing.
 */
#include "game/models/DataItem.h"

#include "game/models/RewardGrant.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/ItemType.h"
#include "game/models/GameItem.h"
#include "game/models/RewardItem.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneLink.h"

namespace game {

void DataItem::SetKey(const std::string& key) {
  // Row is replaced even when the lookup fails, so an object given a new key never keeps the
  // previous key's row.
  Row = GameDataRegistry::Instance().GetRowByKey(key);
  if (!Row) DebugLog::Log("no item row for key " + key);
  Key = key;
}

std::string DataItem::GetName() const {
  return Row ? LocalizedStringTable::Instance().GetTextByKey(Row->nameKey) : std::string();
}

// The description's text key is the row's column 4.
std::string DataItem::GetDescription() const {
  return Row ? LocalizedStringTable::Instance().GetTextByKey(Row->column4) : std::string();
}

std::shared_ptr<engine::Texture> DataItem::GetIcon() const {
  return Row ? ResourceLoader::Instance().LoadCategory14Icon(Row->iconName) : nullptr;
}

std::unique_ptr<DataItem> DataItem::Create(const std::string& key) {
  // Checked before construction, because SetKey alone would accept an unknown key and leave an
  // item with no row.
  if (!GameDataRegistry::Instance().GetRowByKey(key)) return nullptr;
  return std::make_unique<GameItem>(key);
}

std::unique_ptr<DataItem> DataItem::CreateWithText(const std::string& key, const std::string& text,
                                                   int32_t number) {
  return RewardGrant::Create(key, text, number);
}

std::unique_ptr<DataItem> DataItem::CreateReward(const std::string& key, const std::string& rewardId,
                                                 int32_t amount) {
  if (!GameDataRegistry::Instance().GetRowByKey(key)) return nullptr;
  return std::make_unique<RewardItem>(key, rewardId, amount);
}

bool DataItem::CanStore(ItemType itemType, int32_t amount) {
  // Sums in 64 bits: an amount near the top of int32 must not wrap into "fits".
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  switch (itemType) {
    // The comparison is strict: with 900 held and a capacity of 1000, an amount of 99 fits and 100
    // does not. Widening the first operand makes the whole sum 64-bit.
    case ItemType::RewardResource1: return int64_t{wallet.GetResource1()} + amount < PlayerData::GetCapacity1();
    case ItemType::RewardResource2: return int64_t{wallet.GetResource2()} + amount < PlayerData::GetCapacity2();
    case ItemType::RewardResource3: return int64_t{wallet.GetResource3()} + amount < PlayerData::GetCapacity3();
    case ItemType::RewardCappedPoints:
      return int64_t{PlayerData::GetCappedPoints()} + amount < SceneLink::Get().CappedPointsLimit();
    case ItemType::RewardCounterPoints:
      return int64_t{PlayerData::GetCounterPoints()} + amount < kCounterPointsStoreLimit;
    case ItemType::RewardPremium:
    case ItemType::Reward22:
    case ItemType::Reward23: return true;
    // A type without a case counts as fitting, so a new limited type needs its own case here;
    // until then the log line is the only sign.
    default:
      DebugLog::Log("no store limit for item type " + std::to_string(Code(itemType)));
      return true;
  }
}

}  // namespace game
