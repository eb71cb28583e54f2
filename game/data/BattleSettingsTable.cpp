#include "game/data/BattleSettingsTable.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>

#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/Fixed.h"

namespace game {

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

enum class Type { Fixed, Byte, Int, Bool };
// Parse types of keys 1 to 34.
constexpr Type kTypes[34] = {
    Type::Fixed, Type::Bool,  Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed,
    Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Byte,  Type::Byte,  Type::Byte,  Type::Byte,
    Type::Int,   Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Int,   Type::Int,   Type::Fixed, Type::Fixed,
    Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed, Type::Fixed,
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

int64_t ParseInt(std::string_view text, int64_t low, int64_t high, const std::string& key) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < low || v > high) {
    throw TableParseError("battle setting " + key + ": not an integer in range");
  }
  return v;
}

Fixed ParseFixed(std::string_view text, const std::string& key) {
  std::string digits;
  for (char c : Trim(text)) {
    if (c != ',') digits.push_back(c);  // group separators
  }
  std::string_view s = digits;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float f = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(f)) {
    throw TableParseError("battle setting " + key + ": not a number");
  }
  return Fixed::FromFloat(f);
}

// Stores key n's value where its owner reads it. Owners not built yet (the
// banded sensor, the path grid values, walls, units, the stealth pass
// interval) have their value parsed and checked only.
void Store(int n, Fixed f) {
  switch (n) {
    case 27: BattleSettings::HitValueMax = f; break;
    case 28: BattleSettings::HitValueMin = f; break;
    case 29: BattleSettings::HitRollRange = f; break;
    case 30: BattleSettings::CriticalChanceMax = f; break;
    case 31: BattleSettings::CriticalChanceMin = f; break;
    case 32: BattleSettings::CriticalRollRange = f; break;
    case 33: BattleSettings::CriticalDamageFactor = f; break;
    default: break;
  }
}

}  // namespace

void BattleSettingsTable::ParseRows(const DataTable& reader) {
  std::map<std::string, std::string> values;
  rows_ = 0;
  for (int32_t r = 0; r < reader.rowCount(); ++r) {
    std::string key = reader.GetString(r, 0);
    std::string value = reader.columnCount() > 1 ? reader.GetString(r, 1) : std::string();
    if (!values.emplace(std::move(key), std::move(value)).second) {
      throw TableParseError("battle settings: a key appears twice");
    }
    ++rows_;
  }
  for (int n = 1; n <= 34; ++n) {
    const std::string key = kKeys[n - 1];
    auto it = values.find(key);
    if (it == values.end()) throw TableParseError("battle setting " + key + " missing");
    switch (kTypes[n - 1]) {
      case Type::Fixed: Store(n, ParseFixed(it->second, key)); break;
      case Type::Byte: ParseInt(it->second, 0, 255, key); break;
      case Type::Int: ParseInt(it->second, INT32_MIN, INT32_MAX, key); break;
      case Type::Bool: ParseInt(it->second, INT32_MIN, INT32_MAX, key); break;
    }
  }
}

}  // namespace game
