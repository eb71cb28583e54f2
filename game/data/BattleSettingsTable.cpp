/*
 * Reads the 34 battle settings by key and writes each into its class-wide variable. ParseRows
 * walks the key numbers in order, takes the parse type from kTypes and hands the value to
 * StoreFixed or StoreInt, whose switches pick the target. Key texts, types and case numbers are
 * tied together only by position, so the three must change together.
 */
#include "game/data/BattleSettingsTable.h"

#include "game/core/Fixed.h"
#include "game/data/BattleSettingsValues.h"
#include "game/data/KeyValueRows.h"

namespace game {

// Key n stands at index n - 1. Inserting a key in the middle shifts the number of every later one,
// and with it its type and its target.
const char* const BattleSettingsTable::kKeys[34] = {
    "band_assign_threshold", "band_enabled",      "band_limit1",        "band_limit2",       "band_limit3",
    "band_scale1_factor1",   "band_scale1_factor2", "band_scale1_factor3", "band_limit4",       "band_limit5",
    "band_scale2_factor1",   "band_scale2_factor2", "band_short_range",   "band_short_factor", "grid_structure",
    "grid_wall",             "grid_wall2",        "grid_step_cost",     "wall_max_level",    "stealth_interval",
    "unit_held_speed",       "unit_value22",      "unit_held_range",    "unit_value24",      "unit_value25",
    "unit_held_value",       "hit_max",           "hit_min",            "hit_roll_range",    "critical_max",
    "critical_min",          "critical_roll_range", "critical_factor",  "mover_value",
};

namespace {

// Selects the read: Byte is limited to 0 to 255, Bool is read as a whole number, and Fixed is read
// as a float and converted.
enum class Type { Fixed, Byte, Int, Bool };
// Parse types of keys 1 to 34.
constexpr Type kTypes[34] = {
    Type::Fixed, Type::Bool,  Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed,
    Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Byte,  Type::Byte,  Type::Byte,  Type::Byte,
    Type::Int,   Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Int,   Type::Int,   Type::Fixed, Type::Fixed,
    Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed,
};

using V = BattleSettingsValues;

// Stores key n's value where its owner reads it. Keys 22, 24, 25 and 34 have
// no reader; key 34's owner keeps no setting, so it is only checked.
void StoreFixed(int n, Fixed f) {
  switch (n) {
    case 1: V::LongRangeLimit = f; break;
    case 3: V::BandBase1 = f; break;
    case 4: V::BandBase2 = f; break;
    case 5: V::BandBase3 = f; break;
    case 6: V::EngagedWeightNear = f; break;
    case 7: V::EngagedWeightMid = f; break;
    case 8: V::EngagedWeightFar = f; break;
    case 9: V::BandBase4 = f; break;
    case 10: V::BandBase5 = f; break;
    case 11: V::BuildingWeightNear = f; break;
    case 12: V::BuildingWeightMid = f; break;
    case 13: V::BandScaleThreshold = f; break;
    case 14: V::BandScaleFactor = f; break;
    case 20: V::StealthPassInterval = f; break;
    case 21: V::HoldSpeed = f; break;
    case 22: V::HoldAreaRadius = f; break;
    case 23: V::HoldRange = f; break;
    case 26: V::HoldDodgeRating = f; break;
    case 27: V::HitValueMax = f; break;
    case 28: V::HitValueMin = f; break;
    case 29: V::HitRollRange = f; break;
    case 30: V::CriticalChanceMax = f; break;
    case 31: V::CriticalChanceMin = f; break;
    case 32: V::CriticalRollRange = f; break;
    case 33: V::CriticalDamageFactor = f; break;
    // Reached by key 34, whose value has been parsed by then but is not stored.
    default: break;
  }
}

void StoreInt(int n, int64_t v) {
  switch (n) {
    // Only 1 switches the weighting on; 0, 2 or any other number switches it off.
    case 2: V::WeightingEnabled = v == 1; break;
    // The byte casts lose nothing, since ParseRows reads keys 15 to 18 within 0 to 255.
    case 15: V::OpenGroundCell = static_cast<uint8_t>(v); break;
    case 16: V::WallCell = static_cast<uint8_t>(v); break;
    case 17: V::OpenedWallCell = static_cast<uint8_t>(v); break;
    case 18: V::DiagonalSurcharge = static_cast<uint8_t>(v); break;
    case 19: V::MaxModelLevel = static_cast<int32_t>(v); break;
    case 24: V::HoldParamA = static_cast<int32_t>(v); break;
    case 25: V::HoldDamageKind = static_cast<int32_t>(v); break;
    default: break;
  }
}

}  // namespace

void BattleSettingsTable::ParseRows(const DataTable& reader) {
  const KeyValueRows values(reader, "battle setting");
  rows_ = values.size();
  // Keys are looked up by text in this fixed order, so the order of the file's rows does not
  // decide which settings are written before a failure.
  for (int n = 1; n <= 34; ++n) {
    const std::string key = kKeys[n - 1];
    switch (kTypes[n - 1]) {
      // The value is read before the store runs, so a key that fails leaves its own setting
      // untouched.
      case Type::Fixed: StoreFixed(n, Fixed::FromFloat(values.Float(key))); break;
      case Type::Byte: StoreInt(n, values.Int(key, 0, 255)); break;
      case Type::Int:
      case Type::Bool: StoreInt(n, values.Int(key)); break;
    }
  }
}

}  // namespace game
