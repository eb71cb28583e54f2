#pragma once
// Battle-wide constants and per-battle values. There are no operations: the
// owners of each value write it directly (the game-constant reader, the game
// flow at the start of a mode, the battle setup, the replay), and the battle
// code reads it. The constants are never reset; the per-battle values are
// overwritten at the start of every mode and every replay.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/data/BattleSettingsValues.h"

namespace game {

class BattleSettings {
 public:
  using CountTable = engine::OrderedMap<int32_t, int32_t>;

  // Tint of selected battle objects.
  static engine::Color HighlightColor;

  // Bounds of the hit value (accuracy) of units and armed structures, and the
  // range of a hit roll; the battle settings table overwrites them
  // (BattleSettingsValues').
  static inline Fixed& HitValueMax = BattleSettingsValues::HitValueMax;
  static inline Fixed& HitValueMin = BattleSettingsValues::HitValueMin;
  static inline Fixed& HitRollRange = BattleSettingsValues::HitRollRange;
  // Bounds of the critical chance and the range of a critical roll.
  static inline Fixed& CriticalChanceMax = BattleSettingsValues::CriticalChanceMax;
  static inline Fixed& CriticalChanceMin = BattleSettingsValues::CriticalChanceMin;
  static inline Fixed& CriticalRollRange = BattleSettingsValues::CriticalRollRange;
  static inline Fixed& CriticalDamageFactor = BattleSettingsValues::CriticalDamageFactor;

  // Combat entities keep shields only while this is set; nothing in the
  // battle flow sets it.
  static bool ShieldsEnabled;

  // The map's root object: the battle ground is its local x/z plane.
  static engine::Ref<engine::Transform> MapRoot;
  // Set every frame while recording from the camera's yaw, or from the
  // recorded flag of the frame while replaying; one target search reads it.
  static bool CameraOrientationFlag;
  // The material variant the battle's material lookup prefers.
  static std::string MaterialVariant;

  // Clan-war bonuses of the attacking and the defending side (percent).
  static int32_t DamageBonusPercent;
  static int32_t StructureHealthBonusPercent;
  // Armed structures of this type (0: none) add the percentage to their damage.
  static int32_t BonusStructureType;
  static int32_t BonusStructurePercent;

  // Owned counts copied in at battle set-up; they travel in the battle report.
  // Absent until the setup fills them.
  static std::optional<CountTable> FirstCountTable;
  static std::optional<CountTable> SecondCountTable;

  static constexpr const char* kDefaultMaterialVariant = "standard";

  // Every value back to its start value.
  static void ResetForTesting();
};

}  // namespace game
