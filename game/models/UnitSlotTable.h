#pragma once
// Quick access to the commanders' slot level rows (commander id to level to
// row), loaded once from the game data, with the flag that tells whether a
// battle of game mode 1, 2, 3, 5, 6 or 8 is set up, and the icon of a level
// row's kind.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/battle/units/CommanderLevelTableRegistry.h"

namespace engine {
class Texture;
}

namespace game {

struct AuraSlotEntry;

class UnitSlotTable {
 public:
  static constexpr std::string_view kDefaultIcon = "slot_kind_none";
  // Active and inactive icon of a kind; an empty name gives the default icon.
  struct KindIcons {
    int32_t kind;
    std::string_view active;
    std::string_view inactive;
  };
  static constexpr std::array<KindIcons, 11> kKindIcons = {{
      {1, "slot_kind01_on", "slot_kind01_off"},
      {3, "slot_kind03_on", "slot_kind03_off"},
      {6, "slot_kind06_on", "slot_kind06_off"},
      {7, "slot_kind07_on", "slot_kind07_off"},
      {8, "slot_kind08_on", "slot_kind08_off"},
      {13, "slot_kind13_on", "slot_kind13_off"},
      {14, "slot_kind14_on", "slot_kind14_off"},
      {15, "slot_kind15_on", "slot_kind15_off"},
      {11, "slot_kind11_on", "slot_kind11_off"},
      {18, "slot_kind11_on", "slot_kind11_off"},  // shares kind 11's pair
      {12, "slot_kind12_on", ""},
  }};
  // Game modes 1, 2, 3, 5, 6 and 8 set the battle flag.
  static constexpr uint32_t kBattleModeMask = 0x16E;

  static UnitSlotTable& Instance();

  // Takes the registry's table when none is held yet.
  void Load();
  // The level row, or null when the commander or the level has none.
  std::shared_ptr<const CommanderSlotLevelRow> Find(int32_t commanderId, int32_t level);
  // The level row's two aura descriptions, their buffs resolved in the
  // current battle's combat data; null when the row has none with a known
  // combat data entry.
  std::shared_ptr<const AuraSlotEntry> FindAuraEntry(int32_t commanderId, int32_t level);
  // which 1: the row's kind, 2: its value; 0 for another which or no row.
  static int32_t GetRowValue(int32_t commanderId, int32_t level, int32_t which);
  static std::shared_ptr<engine::Texture> GetKindIcon(int32_t commanderId, int32_t level, bool active);
  // 1 for a mode of the mask (below 9), else 0.
  static int32_t BattleFlagForMode(int32_t mode);

  void SetBattleFlag(int32_t flag) { battleFlag_ = flag; }
  int32_t GetBattleFlag() const { return battleFlag_; }

  static void ResetToStart();

 private:
  std::shared_ptr<const CommanderLevelTableRegistry::Table> table_;
  int32_t battleFlag_ = 0;
};

}  // namespace game
