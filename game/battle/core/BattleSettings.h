#pragma once
// Battle-wide constants and per-battle values. There are no operations: the
// owners of each value write it directly (the game-constant reader, the game
// flow at the start of a mode, the battle setup, the replay), and the battle
// code reads it. The per-battle values are overwritten at the start of every
// mode and every replay. Each thread has its own values, with its battle
// (Battle), whose restart sets them all back.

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

  static constexpr const char* kDefaultMaterialVariant = "standard";

  // Tint of selected battle objects.
  static inline thread_local engine::Color HighlightColor{1.0f, 0.7333f, 0.0f, 1.0f};

  // Bounds of the hit value (accuracy) of units and armed structures, and the
  // range of a hit roll; the battle settings table overwrites them
  // (BattleSettingsValues'). Per thread, as the battle is.
  static inline thread_local Fixed& HitValueMax = BattleSettingsValues::HitValueMax;
  static inline thread_local Fixed& HitValueMin = BattleSettingsValues::HitValueMin;
  static inline thread_local Fixed& HitRollRange = BattleSettingsValues::HitRollRange;
  // Bounds of the critical chance and the range of a critical roll.
  static inline thread_local Fixed& CriticalChanceMax = BattleSettingsValues::CriticalChanceMax;
  static inline thread_local Fixed& CriticalChanceMin = BattleSettingsValues::CriticalChanceMin;
  static inline thread_local Fixed& CriticalRollRange = BattleSettingsValues::CriticalRollRange;
  static inline thread_local Fixed& CriticalDamageFactor = BattleSettingsValues::CriticalDamageFactor;

  // Combat entities keep shields only while this is set; nothing in the
  // battle flow sets it.
  static inline thread_local bool ShieldsEnabled = false;

  // The map's root object: the battle ground is its local x/z plane.
  static inline thread_local engine::Ref<engine::Transform> MapRoot;
  // Set every frame while recording from the camera's yaw, or from the
  // recorded flag of the frame while replaying; one target search reads it.
  static inline thread_local bool CameraOrientationFlag = true;
  // The material variant the battle's material lookup prefers.
  static inline thread_local std::string MaterialVariant = kDefaultMaterialVariant;

  // Clan-war bonuses of the attacking and the defending side (percent).
  static inline thread_local int32_t DamageBonusPercent = 0;
  static inline thread_local int32_t StructureHealthBonusPercent = 0;
  // Armed structures of this type (0: none) add the percentage to their damage.
  static inline thread_local int32_t BonusStructureType = 0;
  static inline thread_local int32_t BonusStructurePercent = 0;

  // Owned counts copied in at battle set-up; they travel in the battle report.
  // Absent until the setup fills them.
  static inline thread_local std::optional<CountTable> FirstCountTable;
  static inline thread_local std::optional<CountTable> SecondCountTable;

  // Every value back to its start value.
  static void ResetToStart();
};

}  // namespace game
