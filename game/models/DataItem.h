#pragma once
// Base of the objects that stand for one entry of the keyed item table (owned
// items, reward entries): the key, its row, and the row's localized name,
// description and icon. Create makes the item class for a key that has a row.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "game/data/rows/DataItemRow.h"

namespace game {

class DataItem {
 public:
  DataItem() = default;
  virtual ~DataItem() = default;

  // Looks the row up (a key without one is logged and kept, with no row).
  void SetKey(const std::string& key);
  const std::string& GetKey() const { return Key; }
  // Empty texts and no icon for an item without a row.
  std::string GetName() const;
  virtual std::string GetDescription() const;
  virtual std::shared_ptr<engine::Texture> GetIcon() const;
  // Why the item cannot be taken now (0: it can).
  virtual int32_t GetBlockReason() const { return 0; }
  // Applies the item to the player's values; false when it does nothing.
  virtual bool Apply() { return false; }
  // Whether the item may be used now: the use checks need it, and an item
  // that may be used reports its use without the row's target types.
  virtual bool IsUsable() const { return false; }
  // Brings what the item derives from its row up to date before a value of
  // it is read; nothing to do for a plain item.
  virtual void PrepareValue() {}

  // Whether an amount of an item type still fits the player's store: the
  // three resources below their capacities, capped points below the main
  // building's cap, counter points below 100000 (reaching a limit exactly
  // does not fit); every other type fits.
  static bool CanStore(ItemType itemType, int32_t amount);
  static constexpr int32_t kCounterPointsStoreLimit = 100000;

  // A GameItem for a key with a row; none otherwise.
  static std::unique_ptr<DataItem> Create(const std::string& key);
  // A RewardGrant (the text-carrying item) for a key with a row: it keeps
  // the text as its reference and the number as its amount, and its reward
  // type comes from the key; none for a key without a row.
  static std::unique_ptr<DataItem> CreateWithText(const std::string& key, const std::string& text, int32_t number);
  // A RewardItem holding the reward id and amount for a key with a row; none otherwise.
  static std::unique_ptr<DataItem> CreateReward(const std::string& key, const std::string& rewardId, int32_t amount);

  std::string Key;
  std::shared_ptr<const DataItemRow> Row;
};

}  // namespace game
