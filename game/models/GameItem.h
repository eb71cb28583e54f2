#pragma once
// The item class DataItem::Create makes for a key of the keyed item table:
// what the player owns and uses. On top of the row it decides, by item type,
// whether an item can be used on a building, what using it does on the
// client before the use goes to the server, and a status code that screens
// show next to the item.
//
// Item types (ItemType): 1..8 timer items for buildings of the target types
// (4 and 8 never applied on the client), 9 shortens a construction, 10 and
// 11 extend the timed states A and B of the player data, 12..17, 22, 23
// reward kinds, 18, 20, 50, 100 used by the server alone, 19 a reward
// bundle, 31..34 items for production buildings with queued units, 41..44
// items for unit-level buildings (types 5, 6, 63), 50..52 follow the game
// flow's timed effects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/EnumCode.h"
#include "game/data/rows/ItemType.h"
#include "game/models/DataItem.h"

namespace game {

class PlacedBuilding;

class GameItem : public DataItem {
 public:
  // The sound a timer item plays when used on a building.
  static constexpr int32_t kTimerUseSound = 200;
  // Building types whose unit-level progress the items of types 41..44 need,
  // with the upgrade lane each reads.
  static constexpr int32_t kLevelBuildingLane1 = 5;
  static constexpr int32_t kLevelBuildingLane2 = 6;
  static constexpr int32_t kLevelBuildingLane3 = 63;
  // The rank value from which type-11 items apply.
  static constexpr int32_t kTimedBRank = 5;

  explicit GameItem(const std::string& key) { SetKey(key); }

  // Column 1: the item type (12..17, 22, 23 are reward kinds).
  ItemType GetItemType() const { return Row ? Row->itemType : ItemType{}; }
  // Column 9: the seconds of a timer item or the amount of its effect.
  int32_t GetAmount() const { return Row ? Row->column9 : 0; }
  bool IsRewardKind() const;
  bool IsType20() const { return GetItemType() == ItemType::BuildingItem; }
  // Column 8: the building types a timer item works on.
  const std::vector<int32_t>& GetTargetTypes() const;
  // Column 6: the building type a type-20 item is tied to.
  int32_t GetBuildingType() const { return Row ? Row->column6 : 0; }
  bool GetFlagP() const { return Row && Row->firstSwitch; }
  bool GetFlagR() const { return Row && Row->secondSwitch; }
  bool GetFlagR2() const { return GetFlagR(); }
  // Column 12, after the item's value preparation ran.
  int32_t GetValueQ();
  // Column 11's reward category: 1 -> 13, 2 -> 14, 3 -> 15, 4 -> 16, 5 -> 17,
  // 6 -> 12, any other 0.
  ItemType GetRewardKind() const;
  // The row's icon: of icon category 2 for a type-20 item, of 14 otherwise.
  std::shared_ptr<engine::Texture> GetIcon() const override;

  // Test T: an owned item is usable; one shown without being owned is not,
  // and its status then tells why using it would not help.
  bool IsUsable() const override { return usable; }
  bool usable = true;

  // 0..16; 0 for a usable item (see the .cpp for the codes by type).
  int32_t GetStatus() const;
  // Every reward of a bundle still fits the player's store (reaching a limit
  // exactly does not fit); a bundle without groups fits.
  bool RewardsFit() const;

  // A placed building (map kind 1) of a kind other than 8, 9 and 12.
  static bool IsEligibleBuilding(const PlacedBuilding* building);
  bool CanUseOnBuilding(const PlacedBuilding* building) const;
  // 0 applicable, 2 the building does not take it, 4 the amount covers the
  // timer, 5 the timer runs longer than the amount.
  int32_t GetUseState(const PlacedBuilding* building) const;
  // Applies the item to the building on the client and reports the use with
  // the building's id; false (and nothing sent) when the rules refuse it.
  bool UseOnBuilding(PlacedBuilding* building);
  // Applies the item without a building (timers of every target building,
  // the timed states, a bundle) and reports it; false when refused.
  bool Use();

  // ---- the item window's drag and use ----
  // Used on a building the client applies it to: dragged onto one.
  bool IsDroppable() const;
  // A type-20 item: it places a new map object of its group.
  bool IsPlaceable() const { return IsType20(); }
  // A reward amount the quantity use adds (types 12 to 17).
  bool IsBulkUsable() const;
  int32_t CheckUse() const { return GetStatus(); }
  int32_t CheckApply(const PlacedBuilding* building) const { return GetUseState(building); }
  int32_t GetValue() const { return GetAmount(); }
  int32_t GetGroup() const { return GetBuildingType(); }
  std::string GetDisplayText() const { return GetName(); }
  std::shared_ptr<engine::Texture> GetDisplayPicture() const { return GetIcon(); }

 private:
  bool IsTargetType(int32_t typeId) const;
  // Record state 2 and the type id among the targets.
  bool IsIdleTarget(const PlacedBuilding& building) const;
  // Some lane of the unit-level index that the building type reads is busy;
  // nullopt for a building type without one.
  static std::optional<bool> LaneBusyFor(int32_t typeId);
  // Sends the use (340002) unless item reports are suppressed.
  void ReportUse(int32_t buildingId);
};

}  // namespace game
