#include "game/data/ConfigData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <limits>

#include "engine/log/Debug.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"

namespace game {

std::span<const TableColumn<CombatDataRow>> CombatDataRow::Columns() {
  using R = CombatDataRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::kind>(5),           Col<&R::nameKey>(1),     Col<&R::descriptionKey>(2),
      Col<&R::secondTextKey>(3), Col<&R::iconName>(4),     Col<&R::targetMode>(6),  Col<&R::targetSide>(7),
      Col<&R::amountMode>(10), Col<&R::duration>(12),      Col<&R::levelText>(11),
  };
  return columns;
}

namespace {

std::unique_ptr<ConfigData>& Slot() {
  static std::unique_ptr<ConfigData> instance;
  return instance;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int64_t ParseInteger(std::string_view text, int64_t low, int64_t high, const char* key) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < low || value > high) {
    throw TableParseError(std::string("level key ") + key + ": not an integer in range");
  }
  return value;
}

// The text of a level value: a JSON string, or (for the last key) any value's text.
std::string ValueText(const JsonData& value, const char* key, bool anyKind) {
  if (const auto* s = value.If<std::string>()) return *s;
  if (!anyKind) throw TableParseError(std::string("level key ") + key + ": not a string");
  return JsonCodec::Serialize(value);
}

Fixed ParseFixed(const JsonData& value, const char* key) {
  const std::string text = ValueText(value, key, false);
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float f = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
    throw TableParseError(std::string("level key ") + key + ": not a number");
  }
  return Fixed::FromFloat(f);
}

int32_t ParseInt32(const JsonData& value, const char* key, bool anyKind = false) {
  return static_cast<int32_t>(ParseInteger(ValueText(value, key, anyKind), INT32_MIN, INT32_MAX, key));
}

CombatDataLevel ReadLevel(const JsonData& object) {
  CombatDataLevel level;
  const auto& members = object.Get<JsonObject>();
  auto required = [&](const char* key) -> const JsonData& {
    const JsonData* v = members.find(key);
    if (v == nullptr) throw TableParseError(std::string("level key ") + key + " missing");
    return *v;
  };
  auto fixedKey = [&](const char* key, Fixed& out) {
    if (const JsonData* v = members.find(key)) out = ParseFixed(*v, key);
  };
  auto intKey = [&](const char* key, int32_t& out) {
    if (const JsonData* v = members.find(key)) out = ParseInt32(*v, key);
  };
  level.Id = ParseInt32(required(ConfigData::LevelKeys::kId), ConfigData::LevelKeys::kId);
  level.Level = ParseInt32(required(ConfigData::LevelKeys::kLevel), ConfigData::LevelKeys::kLevel);
  fixedKey("amount", level.Amount);
  if (const JsonData* v = members.find("count")) {
    level.Count = static_cast<int16_t>(ParseInteger(ValueText(*v, "count", false), -32768, 32767, "count"));
  }
  fixedKey("radius", level.Radius);
  fixedKey("cast_range", level.CastRange);
  fixedKey("damage_radius", level.DamageRadius);
  fixedKey("param1", level.Param1);
  fixedKey("duration", level.Duration);
  fixedKey("param2", level.Param2);
  intKey("int1", level.IntParam1);
  intKey("int2", level.IntParam2);
  fixedKey("param3", level.Param3);
  intKey("int3", level.IntParam3);
  intKey("bonus_mode", level.BonusMode);
  intKey("bonus_factor", level.BonusFactor);
  fixedKey("param4", level.Param4);
  fixedKey("param5", level.Param5);
  fixedKey("param6", level.Param6);
  fixedKey("param7", level.Param7);
  fixedKey("param8", level.Param8);
  fixedKey("param9", level.Param9);
  fixedKey("param10", level.Param10);
  if (const JsonData* v = members.find("int4")) level.IntParam4 = ParseInt32(*v, "int4", true);
  return level;
}

}  // namespace

ConfigData& ConfigData::Instance() {
  if (!Slot()) Slot().reset(new ConfigData());
  return *Slot();
}

void ConfigData::ResetForTesting() { Slot().reset(); }

void ConfigData::LoadFile() {
  ClearCombatData();
  Load();
}

void ConfigData::ClearCombatData() {
  Instance().records_.clear();
  ++generation_;
}

std::optional<CombatDataRecord> ConfigData::ReadRecord(const CombatDataRow& row, int32_t statKey) {
  if (row.kind < kFirstKind || row.kind > kLastKind) return std::nullopt;
  CombatDataRecord record{row, statKey, std::nullopt};
  JsonData parsed;
  try {
    parsed = JsonCodec::Deserialize(row.levelText);
  } catch (const std::exception&) {
    // Not a JSON list: an entry without levels.
    return record;
  }
  if (parsed.IsList()) {
    std::vector<CombatDataLevel> levels;
    for (const JsonData& element : parsed.Get<JsonList>()) {
      if (element.IsObject()) levels.push_back(ReadLevel(element));
    }
    record.levels = std::move(levels);
  }
  return record;
}

void ConfigData::ParseRows(const DataTable& reader) {
  stored_ = 0;
  skipped_ = 0;
  ++generation_;
  for (int32_t r = 0; r < reader.rowCount(); ++r) {
    try {
      CombatDataRow row;
      ReadRowColumns(row, reader, r);
      int32_t statKey = 0;
      if (Is(row.kind, CombatDataKind::Kind1)) statKey = reader.GetInt(r, 8);
      if (Is(row.kind, CombatDataKind::Kind2)) statKey = reader.GetInt(r, 9);
      std::optional<CombatDataRecord> record = ReadRecord(row, statKey);
      if (!record) continue;  // a kind without an entry class
      if (records_.count(row.id) != 0) throw TableParseError("the id of an earlier row again");
      records_.emplace(row.id, std::move(*record));
      ++stored_;
    } catch (const std::exception& error) {
      ++skipped_;
      engine::Debug::LogError(std::string(kTableName) + " row " + std::to_string(r) + " skipped: " + error.what());
    }
  }
}

}  // namespace game
