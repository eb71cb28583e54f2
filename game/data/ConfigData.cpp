/*
 * Turns the rows of the combat table into records kept by id, and makes the screen texts from
 * them. LoadFile empties the map and reads the table; ParseRows then takes each row through the
 * column map, has ReadRecord parse its JSON levels and stores the result, so a failure costs one
 * row. The text methods look up a record and a level, then either split a bracketed template into
 * slot arrays that last until the next build, or, in FillDescriptionValues, write the values
 * straight into the text without touching the slots. All of it sits on one instance that
 * ResetToStart destroys.
 */
#include "game/data/ConfigData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <limits>

#include "engine/log/Debug.h"
#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"

namespace game {

// Columns 8 and 9 are absent because the kind decides which of them, if either, holds the stat
// key; ParseRows reads that cell itself.
std::span<const TableColumn<CombatDataRow>> CombatDataRow::Columns() {
  using R = CombatDataRow;
  // Static because the returned span only points at the array; a plain local would leave it
  // dangling.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::kind>(5),           Col<&R::nameKey>(1),     Col<&R::descriptionKey>(2),
      Col<&R::secondTextKey>(3), Col<&R::iconName>(4),     Col<&R::targetMode>(6),  Col<&R::targetSide>(7),
      Col<&R::amountMode>(10), Col<&R::duration>(12),      Col<&R::levelText>(11),
  };
  return columns;
}

namespace {

// The function-local static is set up at the first call, so it works whatever the order in which
// globals are initialised. A null pointer means that no instance exists yet or that ResetToStart
// destroyed it.
std::unique_ptr<ConfigData>& Slot() {
  static std::unique_ptr<ConfigData> instance;
  return instance;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Parses in 64 bits and throws TableParseError unless the whole trimmed text is an integer from
// low to high, both included. Callers can therefore narrow the result to the type whose limits
// they passed.
int64_t ParseInteger(std::string_view text, int64_t low, int64_t high, const char* key) {
  std::string_view s = Trim(text);
  // std::from_chars accepts a minus sign but neither blanks nor a plus, hence the trim and this
  // step: " +12 " becomes "12".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it cannot use without reporting an error, so the end
  // is compared too: "12x" yields 12 but leaves the x. A number beyond 64 bits shows up in ec.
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

// The JSON value must be a string, so a bare 2.5 throws while "2.5" reads. Exponents are accepted,
// and the number passes through float before it becomes Fixed.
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

// Only id and level are required; an absent optional key leaves the member's default. A key that
// is present but unreadable throws, and ParseRows then drops the whole row, not just this level.
CombatDataLevel ReadLevel(const JsonData& object) {
  CombatDataLevel level;
  const auto& members = object.Get<JsonObject>();
  // The explicit return type makes this a reference into members; a deduced one would copy the
  // JsonData.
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
    // The range is checked before the cast, so 40000 is refused and not wrapped to a negative
    // count.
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
  // The one key that also takes a value that is no string: it is serialized to text first and then
  // parsed like the others.
  if (const JsonData* v = members.find("int4")) level.IntParam4 = ParseInt32(*v, "int4", true);
  return level;
}

}  // namespace

ConfigData& ConfigData::Instance() {
  if (!Slot()) Slot().reset(new ConfigData());
  return *Slot();
}

// Pointers and references into the old instance dangle after this; the next Instance() call builds
// an empty one. generation_ is static, so it keeps counting across the reset.
void ConfigData::ResetToStart() { Slot().reset(); }

// The clear has to come first: ParseRows adds to records_ and refuses an id already there, so rows
// kept by an earlier load would be skipped as duplicates.
void ConfigData::LoadFile() {
  ClearCombatData();
  Load();
}

// Works on the instance although it is static, and creates one if there is none. Pointers from
// FindRecord and FindLevel are invalid afterwards.
void ConfigData::ClearCombatData() {
  Instance().records_.clear();
  ++generation_;
}

// There are three results: nullopt for a kind out of range, a record without levels for a text
// that is no JSON list, and a record with a list otherwise. The text "[]" gives a list that is
// present but empty.
std::optional<CombatDataRecord> ConfigData::ReadRecord(const CombatDataRow& row, int32_t statKey) {
  if (row.kind < kFirstKind || row.kind > kLastKind) return std::nullopt;
  CombatDataRecord record{row, statKey, std::nullopt};
  JsonData parsed;
  // The try covers the JSON parse alone. ReadLevel runs outside it, so its TableParseError reaches
  // ParseRows instead of passing for an entry without levels.
  try {
    parsed = JsonCodec::Deserialize(row.levelText);
  } catch (const std::exception&) {
    // Not a JSON list: an entry without levels.
    return record;
  }
  if (parsed.IsList()) {
    std::vector<CombatDataLevel> levels;
    for (const JsonData& element : parsed.Get<JsonList>()) {
      // Other elements are passed over without an error, so a position in levels can differ from
      // the position in the JSON list.
      if (element.IsObject()) levels.push_back(ReadLevel(element));
    }
    record.levels = std::move(levels);
  }
  return record;
}

void ConfigData::ParseRows(const DataTable& reader) {
  // Both counts describe this parse alone. A row of a dropped kind raises neither, so their sum
  // can be lower than the number of rows.
  stored_ = 0;
  skipped_ = 0;
  ++generation_;
  for (int32_t r = 0; r < reader.rowCount(); ++r) {
    try {
      CombatDataRow row;
      ReadRowColumns(row, reader, r);
      int32_t statKey = 0;
      if (row.kind == CombatDataKind::Kind1) statKey = reader.GetInt(r, 8);
      if (row.kind == CombatDataKind::Kind2) statKey = reader.GetInt(r, 9);
      std::optional<CombatDataRecord> record = ReadRecord(row, statKey);
      if (!record) continue;  // a kind without an entry class
      // The first row of an id wins. The throw lands in the catch below, which counts and logs the
      // later row.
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

// ---- the entries' texts and values for the screens ----

namespace game {

namespace {

// Compares Id, not Level, in list order, so the first of several equal ids wins. The pointer aims
// into the record's own vector and lives no longer than that.
const CombatDataLevel* LevelOf(const CombatDataRecord& record, int32_t level) {
  if (!record.levels) return nullptr;
  for (const CombatDataLevel& entry : *record.levels) {
    if (entry.Id == level) return &entry;
  }
  return nullptr;
}

// Level records minus one; -1 for an entry without levels.
int32_t MaxLevelOf(const CombatDataRecord& record) {
  return record.levels ? static_cast<int32_t>(record.levels->size()) - 1 : -1;
}

// The record the changes are taken to: the next level's below the top, the
// level's own from the top on (every change 0), and the level's own when
// the list has no next level of that number.
const CombatDataLevel* NextOf(const CombatDataRecord& record, int32_t level, const CombatDataLevel* current) {
  // The maximum is a count, not the highest Id. With ids 1, 2 and 5 it is 3 - 1 = 2: level 1 is
  // compared with 2, but level 2 with itself although 5 exists.
  if (level >= MaxLevelOf(record)) return current;
  const CombatDataLevel* next = LevelOf(record, level + 1);
  return next != nullptr ? next : current;
}

std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

// 1 to 13; 0 for a text that is no placeholder key.
int32_t KeyNumber(std::string_view key) {
  // The number returned is the case label in ValueText and IncreaseText, so moving a key within
  // kPlaceholderKeys changes which value it shows.
  for (size_t i = 0; i < ConfigData::kPlaceholderKeys.size(); ++i) {
    if (ConfigData::kPlaceholderKeys[i] == key) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

std::string OneDecimal(Fixed value) { return ConfigData::FormatOneDecimal(value); }
std::string FloatText(Fixed value) { return ConfigData::FormatFloat(value); }

// An increase of nothing is left out.
std::string UnlessZero(std::string text) { return text == ConfigData::kZeroText ? std::string() : text; }

// An empty text stays empty, so an increase left out by UnlessZero does not become a lone percent
// sign. UnlessZero therefore has to run first.
std::string WithSuffix(std::string text) {
  return text.empty() ? text : text + std::string(ConfigData::kPercentSuffix);
}

// Key 4 comes from the row and is the same at every level; the other keys read the level record.
// Amount, Param4 and Param10 lose their sign here, and unlike the OneDecimal values they keep all
// their decimals.
std::string ValueText(int32_t key, const CombatDataRow& row, const CombatDataLevel& c) {
  switch (key) {
    case 1: return std::to_string(c.Count);
    case 2: return OneDecimal(c.DamageRadius);
    case 3: return OneDecimal(c.Radius);
    case 4: return DurationFormatter::Format(row.duration);
    case 5: return FloatText(Fixed::Abs(c.Amount));
    case 6:
    case 13: return FloatText(Fixed::Abs(c.Amount)) + std::string(ConfigData::kPercentSuffix);
    case 7: return FloatText(Fixed::Abs(c.Param4));
    case 8: return c.Duration.ToString();
    case 9: return OneDecimal(c.Param1);
    case 10: return OneDecimal(c.CastRange);
    case 11: return OneDecimal(c.Param7);
    case 12: return FloatText(Fixed::Abs(c.Param10));
    default: return std::string();
  }
}

// Compares magnitudes, so going from -2.5 to -4 counts as a rise of 1.5.
std::string AbsChange(Fixed next, Fixed current) { return OneDecimal(Fixed::Abs(next) - Fixed::Abs(current)); }

// The difference is taken first and formatted afterwards, so it need not match the shown values:
// 1.25 and 1.5 appear as 1.2 and 1.5, but their change of 0.25 as 0.2. For key 1 a change of
// nothing stays "0"; for the others it becomes empty.
std::string IncreaseText(int32_t key, const CombatDataLevel& c, const CombatDataLevel& n) {
  switch (key) {
    case 1: return std::to_string(int32_t{n.Count} - int32_t{c.Count});
    case 2: return UnlessZero(OneDecimal(n.DamageRadius - c.DamageRadius));
    case 3: return UnlessZero(OneDecimal(n.Radius - c.Radius));
    case 5: return UnlessZero(AbsChange(n.Amount, c.Amount));
    case 6:
    case 13: return WithSuffix(UnlessZero(AbsChange(n.Amount, c.Amount)));
    case 7: return UnlessZero(AbsChange(n.Param4, c.Param4));
    case 8: return UnlessZero(OneDecimal(n.Duration - c.Duration));
    case 9: return UnlessZero(OneDecimal(n.Param1 - c.Param1));
    case 10: return UnlessZero(OneDecimal(n.CastRange - c.CastRange));
    case 11: return UnlessZero(AbsChange(n.Param7, c.Param7));
    case 12: return UnlessZero(AbsChange(n.Param10, c.Param10));
    default: return std::string();  // key 4 and unknown keys are no increases
  }
}

// " (+change)" for a rise, " (change)" for a fall (the change keeps its
// minus), nothing for no change.
std::string ChangeText(int32_t sign, const std::string& change) {
  if (sign == 0 || change == ConfigData::kZeroText) return std::string();
  return std::string(sign > 0 ? ConfigData::kRiseOpen : ConfigData::kFallOpen) + change +
         std::string(ConfigData::kChangeClose);
}

// From 1.25 to 1.5 this gives "1.2 (+0.2)", and from 3 to 2 it gives "3 (-1)". The direction comes
// from the Fixed values, not from their rounded texts.
std::string FixedWithChange(Fixed current, Fixed next) {
  return OneDecimal(current) + ChangeText(next > current ? 1 : next < current ? -1 : 0, OneDecimal(next - current));
}

std::string AbsWithChange(Fixed current, Fixed next) {
  return FixedWithChange(Fixed::Abs(current), Fixed::Abs(next));
}

std::string CountWithChange(int32_t current, int32_t next) {
  return std::to_string(current) + ChangeText(next > current ? 1 : next < current ? -1 : 0, std::to_string(next - current));
}

}  // namespace

const CombatDataRecord* ConfigData::FindRecord(int32_t id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

const CombatDataLevel* ConfigData::FindLevel(int32_t id, int32_t level) const {
  const CombatDataRecord* record = FindRecord(id);
  return record != nullptr ? LevelOf(*record, level) : nullptr;
}

std::shared_ptr<engine::Texture> ConfigData::LoadCombatDataIcon(int32_t id) const {
  const CombatDataRecord* record = FindRecord(id);
  return record != nullptr ? ResourceLoader::Instance().LoadCategory6Icon(record->row.iconName) : nullptr;
}

std::string ConfigData::GetSecondText(int32_t id) const {
  const CombatDataRecord* record = FindRecord(id);
  if (record == nullptr || record->row.secondTextKey == kNoSecondTextKey) return std::string();
  return LocalizedStringTable::Instance().GetTextByKey(record->row.secondTextKey);
}

int32_t ConfigData::GetLevelValue11(int32_t id, int32_t level) const {
  const CombatDataLevel* record = FindLevel(id, level);
  return record != nullptr ? record->IntParam1 : 0;
}

int32_t ConfigData::GetLevelValue12(int32_t id, int32_t level) const {
  const CombatDataLevel* record = FindLevel(id, level);
  return record != nullptr ? record->IntParam2 : 0;
}

std::string ConfigData::FormatFloat(Fixed value) { return engine::FloatToString(value.ToFloat()); }

std::string ConfigData::FormatOneDecimal(Fixed value) {
  const std::string text = FormatFloat(value);
  const size_t dot = text.find('.');
  // Whole numbers stay without a decimal, so zero comes out as "0", the exact text UnlessZero and
  // ChangeText compare with.
  if (dot == std::string::npos || text.size() - dot - 1 < 2) return text;
  const char c1 = text[dot + 1];
  const char c2 = text[dot + 2];
  if (c1 < '0' || c1 > '9' || c2 < '0' || c2 > '9') return text;
  std::string whole = text.substr(0, dot);
  int32_t tenth = c1 - '0';
  // The increment runs only for a second decimal from 6 on, and the carry only when the tenth was
  // 9: 2.96 takes tenth to 10, so it becomes 0, the whole part rises to 3 and the result is "3.0".
  if (c2 >= '6' && ++tenth == 10) {
    tenth = 0;
    // One more away from zero; "-0" stays negative.
    const bool negative = !whole.empty() && whole.front() == '-';
    // The sign is split off because "-0" read as a number would lose it. For -0.96 the digits "0"
    // become 1 and the minus is put back, giving "-1.0".
    const std::string_view digits = std::string_view(whole).substr(negative ? 1 : 0);
    int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc() || end != digits.data() + digits.size()) return text;
    whole = (negative ? "-" : "") + std::to_string(magnitude + 1);
  }
  return whole + std::string(kDecimalSeparator) + static_cast<char>('0' + tenth);
}

std::string ConfigData::GetPlaceholderValue(int32_t id, int32_t level, std::string_view key) const {
  const CombatDataRecord* record = FindRecord(id);
  const CombatDataLevel* c = record != nullptr ? LevelOf(*record, level) : nullptr;
  if (c == nullptr) return std::string();
  return ValueText(KeyNumber(key), record->row, *c);
}

// Only the current level has to exist. NextOf falls back to it, so the pointer dereferenced here
// is not null.
std::string ConfigData::GetPlaceholderIncrease(int32_t id, int32_t level, std::string_view key) const {
  const CombatDataRecord* record = FindRecord(id);
  const CombatDataLevel* c = record != nullptr ? LevelOf(*record, level) : nullptr;
  if (c == nullptr) return std::string();
  return IncreaseText(KeyNumber(key), *c, *NextOf(*record, level, c));
}

// Looks for the record with Id 12 however long the entry's list is; without such a record the text
// is empty.
std::string ConfigData::GetPlaceholderMaxValue(int32_t id, std::string_view key) const {
  return GetPlaceholderValue(id, kTopLevel, key);
}

// Returns what stands before the first '[' and drops any text between a ']' and the next '['.
// "Hits.[Damage#amount][Reach#radius]" returns "Hits." and puts Damage with the amount texts in
// slot 0 and Reach with the radius texts in slot 1.
std::string ConfigData::FillSlotsFromTemplate(int32_t id, int32_t level, const std::string& text) {
  // Emptied before the early return, so a template without placeholders leaves nothing from an
  // earlier build.
  placeholderNames_ = Slots{};
  placeholderValues_ = Slots{};
  placeholderIncreases_ = Slots{};
  placeholderMaxValues_ = Slots{};
  const size_t open = text.find('[');
  if (open == std::string::npos) return text;
  size_t slot = 0;
  for (size_t at = open; at != std::string::npos; ++slot) {
    const size_t end = text.find('[', at + 1);
    std::string_view piece = std::string_view(text).substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    // Advanced before the checks below, so that continue goes on to the next '[' instead of
    // repeating this one.
    at = end;
    // The slots are full: a further placeholder is skipped.
    if (slot >= kPlaceholderSlots) {
      engine::Debug::LogWarning(std::string(kTableName) + " " + std::to_string(id) + ": more placeholders than slots");
      break;
    }
    // A missing ']' does no harm: find gives npos and the piece runs to the next '[' or the end.
    piece = piece.substr(0, piece.find(']'));
    const size_t hash = piece.find('#');
    // A placeholder without its key is skipped; its slot stays empty.
    if (hash == std::string_view::npos) continue;
    const std::string_view key = piece.substr(hash + 1);
    placeholderNames_[slot] = std::string(piece.substr(0, hash));
    placeholderValues_[slot] = GetPlaceholderValue(id, level, key);
    placeholderIncreases_[slot] = GetPlaceholderIncrease(id, level, key);
    placeholderMaxValues_[slot] = GetPlaceholderMaxValue(id, key);
  }
  return text.substr(0, open);
}

// Writes Count, Amount and, with withValue8, Param1 to consecutive slots from first on, so first +
// 2 must stay below kPlaceholderSlots. Unlike IncreaseText it keeps the sign of Amount and writes
// a change of nothing as "0". A missing record leaves its slots as they were.
void ConfigData::FillCompositeSlots(int32_t id, int32_t level, int32_t next, int32_t top, size_t first,
                                    bool withValue8) {
  const CombatDataLevel* c = FindLevel(id, level);
  const CombatDataLevel* n = FindLevel(id, next);
  const CombatDataLevel* t = FindLevel(id, top);
  if (n == nullptr) n = c;
  auto values = [&](Slots& slots, const CombatDataLevel* record) {
    if (record == nullptr) return;
    slots[first] = std::to_string(record->Count);
    slots[first + 1] = OneDecimal(record->Amount);
    if (withValue8) slots[first + 2] = OneDecimal(record->Param1);
  };
  values(placeholderValues_, c);
  values(placeholderMaxValues_, t);
  // Has to stand before the increases: without the current level, n may be null too.
  if (c == nullptr) return;
  placeholderIncreases_[first] = std::to_string(int32_t{n->Count} - int32_t{c->Count});
  placeholderIncreases_[first + 1] = OneDecimal(n->Amount - c->Amount);
  if (withValue8) placeholderIncreases_[first + 2] = OneDecimal(n->Param1 - c->Param1);
}

void ConfigData::ClearSlots(std::initializer_list<size_t> slots) {
  for (const size_t slot : slots) {
    placeholderValues_[slot].clear();
    placeholderIncreases_[slot].clear();
    placeholderMaxValues_[slot].clear();
  }
}

std::string ConfigData::BuildDescription(int32_t id, int32_t level, bool thirteenLevels) {
  constexpr int32_t kSingleText = 137;
  constexpr int32_t kComposite = 117;
  const CombatDataRecord* record = FindRecord(id);
  // This return and the one for 137 come before any slot is touched, so the arrays then still hold
  // the previous build.
  if (record == nullptr || LevelOf(*record, level) == nullptr) return std::string();
  const std::string text = TrimEnd(LocalizedStringTable::Instance().GetTextByKey(record->row.descriptionKey));
  if (id == kSingleText) return text;
  std::string sentence = FillSlotsFromTemplate(id, level, text);
  if (id == kComposite) {
    // 117 shows itself with 118 and 119, each in fixed slots.
    const int32_t next = std::min(level, thirteenLevels ? 12 : 11) + 1;
    const int32_t top = thirteenLevels ? 13 : 12;
    // These calls must follow FillSlotsFromTemplate, which empties all slots. 117 takes slots 1
    // and 2, 118 takes 4 to 6 and 119 takes 8 to 10, the last slot there is.
    FillCompositeSlots(117, level, next, top, 1, false);
    FillCompositeSlots(118, level, next, top, 4, true);
    FillCompositeSlots(119, level, next, top, 8, true);
    // Slots 0, 3 and 7 lie between the groups; what the template's keys put there is removed,
    // while the names stay.
    ClearSlots({0, 3, 7});
  }
  return sentence;
}

std::string ConfigData::BuildBattleDescription(int32_t id, int32_t level) {
  const CombatDataRecord* record = FindRecord(id);
  if (record == nullptr || LevelOf(*record, level) == nullptr) return std::string();
  // The flow row of the ability (its number is the ability's id; the row's
  // own id only orders the table); its third column is the description key.
  const auto flow = GameDataRegistry::Instance().GetBattleFlowRow(id);
  // Without a flow row the text is empty, yet FillSlotsFromTemplate still runs and so empties the
  // slots.
  const std::string text = flow ? TrimEnd(LocalizedStringTable::Instance().GetTextByKey(flow->column3)) : std::string();
  std::string sentence = FillSlotsFromTemplate(id, level, text);
  if (id >= 140 && id <= 142) {
    FillCompositeSlots(id, level, std::min(level, 11) + 1, kTopLevel, 1, false);
    ClearSlots({0, 3});
  }
  return sentence;
}

std::string ConfigData::FillDescriptionValues(int32_t id, int32_t level) const {
  const CombatDataRecord* record = FindRecord(id);
  const CombatDataLevel* c = record != nullptr ? LevelOf(*record, level) : nullptr;
  if (c == nullptr) return std::string();
  std::string text = LocalizedStringTable::Instance().GetTextByKey(record->row.descriptionKey);
  if (id != 117) {
    const CombatDataLevel& n = *NextOf(*record, level, c);
    // The order must match kValuePlaceholders index by index: filled[3] holds the Amount text and
    // replaces "{amount}".
    const std::array<std::string, 10> filled = {
        CountWithChange(c->Count, n.Count),          FixedWithChange(c->DamageRadius, n.DamageRadius),
        FixedWithChange(c->Radius, n.Radius),        AbsWithChange(c->Amount, n.Amount),
        FixedWithChange(c->Duration, n.Duration),    FixedWithChange(c->Param1, n.Param1),
        FixedWithChange(c->CastRange, n.CastRange),  AbsWithChange(c->Param4, n.Param4),
        AbsWithChange(c->Param7, n.Param7),          AbsWithChange(c->Param10, n.Param10)};
    for (size_t i = 0; i < filled.size(); ++i) {
      if (text.find(kValuePlaceholders[i]) != std::string::npos) {
        text = SafeFormat::ReplaceAll(std::move(text), kValuePlaceholders[i], filled[i]);
      }
    }
    return text;
  }
  // 117's text numbers its items 0 to 7: values 4, 3 of 117, then 4, 3, 8
  // of 118 and of 119, each at the level with its change to the next.
  std::vector<FormatArg> items;
  for (const int32_t part : {117, 118, 119}) {
    const CombatDataLevel* current = FindLevel(part, level);
    const CombatDataLevel* next = FindLevel(part, level + 1);
    if (current == nullptr) {
      // Default arguments hold the places of a missing part, so without 118 the first item of 119
      // is still number 5.
      items.resize(items.size() + (part == 117 ? 2 : 3));
      continue;
    }
    if (next == nullptr) next = current;
    items.emplace_back(CountWithChange(current->Count, next->Count));
    items.emplace_back(FixedWithChange(current->Amount, next->Amount));
    if (part != 117) items.emplace_back(FixedWithChange(current->Param1, next->Param1));
  }
  return SafeFormat::FormatArgs(text, items);
}

// Enters the client session.
namespace {
// A namespace-scope object that hands over the address of ResetToStart; doing so creates no
// ConfigData.
const ClientSession::Part kSessionPart(SessionPart::ConfigData, &ConfigData::ResetToStart);
}  // namespace

}  // namespace game
