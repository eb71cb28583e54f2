/*
 * Writes a battle report as the ten-element JSON text and reads it back, and converts a building
 * between report record and map object data. Serialize writes by position and Parse reads by the
 * same positions, so the two must change together. Parse fills a local report through small
 * checked readers that throw Malformed with the place at fault; a caught fault returns no report,
 * so a caller never sees a half-filled one. Records are measured against ArgumentSignature, which
 * sets the number and width of their arguments.
 */
#include "game/battle/core/BattleReport.h"

#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/EnumCode.h"
#include "game/core/ServerConfig.h"
#include "game/data/MapObjectData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/json/JsonCodec.h"

namespace game {

namespace {

// Positions of the count-table values in the header: keys 1, 2, 3, 4, 11,
// 12, 13, 14 of each table in a block, then keys 15 and 5 alternating.
constexpr size_t kFirstCountsAt = 9;
// The first table's block fills positions 9 to 16, so this one runs from 17 to 24.
constexpr size_t kSecondCountsAt = 17;
// This and the next constant give the first table's position; the second table's value sits right
// after it. Together they fill 25 to 28, which leaves 29 and 30 of the 31 for the bonus structure.
constexpr size_t kKey15At = 25;
constexpr size_t kKey5At = 27;

// Slot, commander id, level and variant, then six raw stats.
constexpr size_t kSlotGroup = 10;
constexpr size_t kBuildingLength = 11;
constexpr size_t kPlacedUnitLength = 4;

// Thrown while a text is checked; never leaves Parse.
class Malformed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Marks an index as unused; no real list position reaches the largest size_t.
constexpr size_t kNone = static_cast<size_t>(-1);

// Where a value sits; made into text only when it is at fault.
struct Place {
  // Borrowed, not copied, so it has to outlive the place; the callers here pass string literals.
  const char* name;
  size_t index = kNone;
  size_t inner = kNone;

  // Fills the next free index: "buildings" becomes "buildings[2]", and that becomes
  // "buildings[2][4]". There is room for two, so a further call would replace the inner one.
  Place At(size_t i) const { return index == kNone ? Place{name, i} : Place{name, index, i}; }
  std::string Text() const {
    std::string text = name;
    if (index != kNone) text += "[" + std::to_string(index) + "]";
    if (inner != kNone) text += "[" + std::to_string(inner) + "]";
    return text;
  }
};

// The reference points into the given value, so the parsed root must stay alive while it is used.
const JsonList& ListOf(const JsonData& value, const Place& where) {
  const JsonList* list = value.If<JsonList>();
  if (list == nullptr) throw Malformed(where.Text() + " is not a list");
  return *list;
}

// Demands the exact length, which lets callers index the list without further bounds checks.
const JsonList& ListOf(const JsonData& value, size_t length, const Place& where) {
  const JsonList& list = ListOf(value, where);
  if (list.size() != length) {
    throw Malformed(where.Text() + " has " + std::to_string(list.size()) + " values, not " + std::to_string(length));
  }
  return list;
}

// Both bounds are inclusive. A value held as any other type, such as 1.5 or a text, is refused
// rather than converted.
int64_t IntOf(const JsonData& value, int64_t low, int64_t high, const Place& where) {
  const int64_t* v = value.If<int64_t>();
  if (v == nullptr) throw Malformed(where.Text() + " is not an integer");
  if (*v < low || *v > high) throw Malformed(where.Text() + " is out of range");
  return *v;
}

int64_t Int64Of(const JsonData& value, const Place& where) {
  return IntOf(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), where);
}
// The range is checked before the cast, so the narrowing cannot change the value.
int32_t Int32Of(const JsonData& value, const Place& where) {
  return static_cast<int32_t>(
      IntOf(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), where));
}
int16_t Int16Of(const JsonData& value, const Place& where) {
  return static_cast<int16_t>(
      IntOf(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), where));
}

// Groups of a flat list in which every 0 starts a group and the next number
// is its key: the key and the values up to the next 0, in groups of `width`
// numbers.
struct Group {
  int32_t key = 0;
  std::vector<int32_t> values;
};

// With width 2, the list 0, 5, 12, 3, 0, 6 gives key 5 with the values 12 and 3, then key 6 with
// none. Since 0 is the separator, it can be neither a key nor a value. Repeated keys come back as
// separate groups; the caller decides which one wins.
std::vector<Group> GroupsOf(const JsonList& list, size_t width, const Place& where) {
  std::vector<Group> groups;
  size_t i = 0;
  while (i < list.size()) {
    if (Int32Of(list[i], where.At(i)) != 0) throw Malformed(where.At(i).Text() + " does not start a group");
    ++i;
    if (i >= list.size()) throw Malformed(where.Text() + " ends with a group without its key");
    Group group;
    group.key = Int32Of(list[i], where.At(i));
    if (group.key == 0) throw Malformed(where.At(i).Text() + " is a group without its key");
    ++i;
    // Stops on the next 0 without consuming it, so the outer loop finds it as the start of the
    // following group.
    for (; i < list.size(); ++i) {
      const int32_t v = Int32Of(list[i], where.At(i));
      if (v == 0) break;
      group.values.push_back(v);
    }
    // An empty group passes, as 0 divides by any width.
    if (group.values.size() % width != 0) {
      throw Malformed(where.Text() + " has a group of key " + std::to_string(group.key) + " with an incomplete unit");
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// Refuses a number that does not fit instead of letting it wrap: 40000 would turn negative in 16
// bits.
int16_t Narrow16(int32_t v, const char* what) {
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
    throw Malformed(std::string(what) + " is out of range");
  }
  return static_cast<int16_t>(v);
}

// Copies one record as tick, code and arguments after checking them against the code's signature.
// The shortest valid record has two values.
BattleReport::Record RecordOf(const JsonData& value, const Place& where) {
  const JsonList& list = ListOf(value, where);
  if (list.size() < 2) throw Malformed(where.Text() + " has no tick and code");
  BattleReport::Record record;
  record.reserve(list.size());
  record.push_back(Int32Of(list[0], where.At(0)));
  // Read in 64 bits so that a huge code is reported as an unknown code and not as a range fault.
  const int64_t code = Int64Of(list[1], where.At(1));
  record.push_back(code);
  const std::optional<std::string_view> signature = BattleReport::ArgumentSignature(code);
  if (!signature) throw Malformed(where.Text() + " has the unknown code " + std::to_string(code));
  const size_t arguments = list.size() - 2;
  // Any number of arguments is accepted here, but each must still be an integer.
  if (*signature == "?") {
    for (size_t i = 2; i < list.size(); ++i) record.push_back(Int64Of(list[i], where.At(i)));
    return record;
  }
  // Coordinates come in pairs of 32-bit integers; a record with no pair at all also passes.
  if (*signature == "*") {
    if (arguments % 2 != 0) throw Malformed(where.Text() + " has an odd number of coordinates");
    for (size_t i = 2; i < list.size(); ++i) record.push_back(Int32Of(list[i], where.At(i)));
    return record;
  }
  if (arguments != signature->size()) {
    throw Malformed(where.Text() + " of code " + std::to_string(code) + " has " + std::to_string(arguments) +
                    " arguments, not " + std::to_string(signature->size()));
  }
  // The signature does not cover tick and code, so the value at i belongs to letter i - 2. An 'f'
  // is a raw Fixed and may use all 64 bits.
  for (size_t i = 2; i < list.size(); ++i) {
    record.push_back((*signature)[i - 2] == 'i' ? Int32Of(list[i], where.At(i)) : Int64Of(list[i], where.At(i)));
  }
  return record;
}

}  // namespace

// An empty signature means a known code without arguments, while no signature means an unknown
// code. A code that gets no case here makes Parse refuse every report that contains it.
std::optional<std::string_view> BattleReport::ArgumentSignature(int64_t code) {
  switch (code) {
    case 0: return "iiffiiiifii";
    case 1: return "iiiiffiiiffffff";
    case 2: return "iiii";
    case 4: return "ii";
    case 5: return "ff";
    case 6: return "iff";
    case 7: return "iii";
    case 8: return "iiffi";
    case 10: case 17: case 20: case 24: case 28: case 33: case 37: case 45: return "iffi";
    case 11: return "i";
    case 12: case 34: return "?";
    case 13: return "fffff";
    case 18: return "i";
    case 21: return "i";
    case 22: return "iii";
    case 25: return "ffff";
    case 30: return "iffii";
    case 31: return "*";
    case 39: return "iff";
    case 41: case 42: case 43: case 47: return "i";
    case 48: return "iii";
    case 49: case 51: case 52: return "ii";
    case 50: return "iiiiiiii";
    // A record of these codes is just its tick and code, such as 0, 3.
    case 3: case 9: case 14: case 15: case 16: case 19: case 23: case 26: case 27: case 29: case 32: case 35:
    case 36: case 38: case 40: case 44: case 46:
      return "";
    default:
      return std::nullopt;
  }
}

// Builds each element as a list of its own, then moves them into the root in the order in which
// Parse indexes them.
std::string BattleReport::Serialize() const {
  JsonList header;
  header.reserve(kHeaderLength);
  // These nine take header positions 0 to 8, so the count tables start at kFirstCountsAt.
  for (int32_t v : {battleKind, battleSeconds, opponentAmounts[0], opponentAmounts[1], opponentAmounts[2],
                    damageBonusPercent, structureHealthBonusPercent, seed, environmentPreset}) {
    header.emplace_back(v);
  }
  for (size_t k = 0; k < 8; ++k) header.emplace_back(firstCounts[k]);
  for (size_t k = 0; k < 8; ++k) header.emplace_back(secondCounts[k]);
  // The last two keys were not put in the blocks: both tables' ninth values come first, then both
  // tenth values, as kKey15At and kKey5At expect.
  header.emplace_back(firstCounts[8]);
  header.emplace_back(secondCounts[8]);
  header.emplace_back(firstCounts[9]);
  header.emplace_back(secondCounts[9]);
  header.emplace_back(bonusStructurePercent);
  header.emplace_back(bonusStructureType);

  JsonList names = {JsonData(playerName), JsonData(playerUserId), JsonData(opponentName), JsonData(opponentUserId)};

  JsonList slots;
  slots.reserve(commanderSlots.size() * kSlotGroup);
  for (const ReportCommanderSlot& s : commanderSlots) {
    for (int64_t v : {int64_t{s.slot}, int64_t{s.commanderId}, int64_t{s.level}, int64_t{s.variant}}) {
      slots.emplace_back(v);
    }
    // The raw number is written, so the stat comes back exactly through Fixed::FromRaw.
    for (Fixed stat : s.stats) slots.emplace_back(stat.Raw());
  }

  JsonList armyList;
  // Key 5 with unit 12 at level 3 becomes 0, 5, 12, 3. The count is not written, and Parse sets it
  // to 1.
  for (const ReportComposition& c : army) {
    armyList.emplace_back(0);
    armyList.emplace_back(c.key);
    for (const ReportUnitEntry& u : c.units) {
      armyList.emplace_back(u.unitId);
      armyList.emplace_back(u.level);
    }
  }
  JsonList entryList;
  // Entries carry their count between id and level: key 7 with four of unit 12 at level 3 becomes
  // 0, 7, 12, 4, 3.
  for (const ReportComposition& c : entries) {
    entryList.emplace_back(0);
    entryList.emplace_back(c.key);
    for (const ReportUnitEntry& u : c.units) {
      entryList.emplace_back(u.unitId);
      entryList.emplace_back(u.count);
      entryList.emplace_back(u.level);
    }
  }

  JsonList buildingList;
  buildingList.reserve(buildings.size());
  for (const ReportBuilding& b : buildings) {
    // The values follow the field order of ReportBuilding, which Parse relies on when it fills the
    // struct by position.
    buildingList.emplace_back(JsonList{b.id, b.secondField, b.firstValue, b.cellX, b.cellY, b.thirdField,
                                       b.secondValue, b.thirdValue, b.fourthValue, b.fifthValue, b.flag ? 1 : 0});
  }
  JsonList placedList;
  placedList.reserve(placedUnits.size());
  for (const PlacedUnitSnapshot& p : placedUnits) placedList.emplace_back(JsonList{p.type, p.id, p.cellX, p.cellY});

  JsonList recordList;
  recordList.reserve(records.size());
  for (const Record& r : records) recordList.emplace_back(r);

  JsonList root;
  root.reserve(kElementCount);
  root.emplace_back(std::move(header));
  root.emplace_back(std::move(names));
  root.emplace_back(std::move(slots));
  root.emplace_back(std::move(armyList));
  root.emplace_back(std::move(entryList));
  root.emplace_back(std::move(buildingList));
  root.emplace_back(std::move(placedList));
  root.emplace_back(deltas);
  // Each run is a count followed by its flag, so 0, 1, 1, 0, 0 is written as 1, 0, 2, 1, 2, 0.
  root.emplace_back(BattleCommandLog::EncodeRuns(cameraFlags));
  root.emplace_back(std::move(recordList));
  return JsonCodec::Serialize(JsonData(std::move(root)));
}

// Reads the elements in order and stops at the first fault. The reason is written only on failure,
// and only when the caller passed a string for it.
std::optional<BattleReport> BattleReport::Parse(std::string_view text, std::string* error) {
  BattleReport r;
  // Held back until the whole text has passed, so a refused report logs no line about repeated
  // keys.
  std::vector<std::string> notes;
  try {
    // Outside input: read within the replies' value budget, and its
    // top-level shape checked as it is read, so a long list of anything
    // stops at once. Its length is for its source to bound (a saved file
    // has a cap of its own).
    JsonReadOptions options = ServerConfig::ReplyReadOptions();
    options.maxBytes = std::numeric_limits<size_t>::max();
    options.maxRootElements = kElementCount;
    const JsonData root = JsonCodec::Deserialize(text, options);
    const JsonList& elements = ListOf(root, kElementCount, Place{"the report"});

    const JsonList& header = ListOf(elements[0], kHeaderLength, Place{"the header"});
    auto h = [&](size_t i) { return Int32Of(header[i], Place{"header", i}); };
    r.battleKind = h(0);
    r.battleSeconds = h(1);
    r.opponentAmounts = {h(2), h(3), h(4)};
    r.damageBonusPercent = h(5);
    r.structureHealthBonusPercent = h(6);
    r.seed = h(7);
    r.environmentPreset = h(8);
    // Fills both tables side by side: k = 0 reads positions 9 and 17, k = 7 reads 16 and 24.
    for (size_t k = 0; k < 8; ++k) {
      r.firstCounts[k] = h(kFirstCountsAt + k);
      r.secondCounts[k] = h(kSecondCountsAt + k);
    }
    r.firstCounts[8] = h(kKey15At);
    r.secondCounts[8] = h(kKey15At + 1);
    r.firstCounts[9] = h(kKey5At);
    r.secondCounts[9] = h(kKey5At + 1);
    r.bonusStructurePercent = h(29);
    r.bonusStructureType = h(30);

    const JsonList& names = ListOf(elements[1], 4, Place{"the names"});
    // Same order as the names are written in; each pointer leads into the local report.
    std::string* targets[] = {&r.playerName, &r.playerUserId, &r.opponentName, &r.opponentUserId};
    for (size_t i = 0; i < 4; ++i) {
      const std::string* name = names[i].If<std::string>();
      if (name == nullptr) throw Malformed(Place{"names", i}.Text() + " is not a text");
      *targets[i] = *name;
    }

    const JsonList& slots = ListOf(elements[2], Place{"the commander slots"});
    // Checked before the loop, which reads up to position g + 9 of each group.
    if (slots.size() % kSlotGroup != 0) throw Malformed("the commander slots are not groups of ten");
    for (size_t g = 0; g < slots.size(); g += kSlotGroup) {
      ReportCommanderSlot s;
      s.slot = Int32Of(slots[g], Place{"slots", g});
      s.commanderId = Int32Of(slots[g + 1], Place{"slots", g + 1});
      s.level = Int32Of(slots[g + 2], Place{"slots", g + 2});
      s.variant = Int32Of(slots[g + 3], Place{"slots", g + 3});
      for (size_t k = 0; k < 6; ++k) s.stats[k] = Fixed::FromRaw(Int64Of(slots[g + 4 + k], Place{"slots", g + 4 + k}));
      // Dropped without a note, but only after all ten numbers were read, so a malformed value in
      // a skipped slot still refuses the report.
      if (s.commanderId != 0 && s.slot >= 0 && s.level >= 0) r.commanderSlots.push_back(s);
    }

    for (Group& g : GroupsOf(ListOf(elements[3], Place{"the army"}), 2, Place{"army"})) {
      ReportComposition c{g.key, {}};
      for (size_t i = 0; i < g.values.size(); i += 2) {
        c.units.push_back({g.values[i], 1, Narrow16(g.values[i + 1], "an army level")});
      }
      bool replaced = false;
      // With the keys 5, 6, 5 the result holds two compositions: the second group of 5 first, then
      // 6.
      for (ReportComposition& existing : r.army) {
        if (existing.key == c.key) {
          existing = std::move(c);  // the later group wins, in the earlier one's place
          replaced = true;
          break;
        }
      }
      if (!replaced) r.army.push_back(std::move(c));
    }

    // Entries follow the opposite rule to the army: the first group of a key stays and later ones
    // are dropped with a note.
    std::set<int32_t> entryKeys;
    for (Group& g : GroupsOf(ListOf(elements[4], Place{"the entries"}), 3, Place{"entries"})) {
      ReportComposition c{g.key, {}};
      for (size_t i = 0; i < g.values.size(); i += 3) {
        c.units.push_back(
            {g.values[i], Narrow16(g.values[i + 1], "an entry count"), Narrow16(g.values[i + 2], "an entry level")});
      }
      if (!entryKeys.insert(c.key).second) {
        notes.push_back("entry key " + std::to_string(c.key) + " repeated; the first is kept");
        continue;
      }
      r.entries.push_back(std::move(c));
    }

    const JsonList& buildingList = ListOf(elements[5], Place{"the buildings"});
    std::set<int32_t> buildingIds;
    for (size_t i = 0; i < buildingList.size(); ++i) {
      const Place where{"buildings", i};
      const JsonList& v = ListOf(buildingList[i], kBuildingLength, where);
      int32_t n[kBuildingLength];
      for (size_t k = 0; k < kBuildingLength; ++k) n[k] = Int32Of(v[k], where.At(k));
      // Only 1 sets the flag; another number, such as 2, is accepted and reads as false.
      const ReportBuilding b{n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10] == 1};
      if (!buildingIds.insert(b.id).second) {
        notes.push_back("building id " + std::to_string(b.id) + " repeated; the first is kept");
        continue;
      }
      r.buildings.push_back(b);
    }

    // Placed units are not checked for repeats; each one is kept in its order.
    const JsonList& placedList = ListOf(elements[6], Place{"the placed units"});
    for (size_t i = 0; i < placedList.size(); ++i) {
      const Place where{"placed units", i};
      const JsonList& v = ListOf(placedList[i], kPlacedUnitLength, where);
      r.placedUnits.push_back({Int32Of(v[0], where.At(0)), Int32Of(v[1], where.At(1)), Int32Of(v[2], where.At(2)),
                               Int32Of(v[3], where.At(3))});
    }

    // Has to come before the camera flags, whose decoding is capped by the number of deltas.
    const JsonList& deltaList = ListOf(elements[7], Place{"the frame deltas"});
    r.deltas.reserve(deltaList.size());
    for (size_t i = 0; i < deltaList.size(); ++i) r.deltas.push_back(Int16Of(deltaList[i], Place{"deltas", i}));

    const JsonList& runList = ListOf(elements[8], Place{"the camera flags"});
    if (runList.size() % 2 != 0) throw Malformed("the camera flags are not pairs");
    std::vector<int32_t> runs;
    runs.reserve(runList.size());
    for (size_t i = 0; i < runList.size(); ++i) runs.push_back(Int32Of(runList[i], Place{"camera flags", i}));
    // With five deltas, a run claiming 2147483647 flags yields five. Fewer flags than deltas are
    // kept as they are, without padding.
    r.cameraFlags = BattleCommandLog::DecodeRuns(runs, r.deltas.size());

    const JsonList& recordList = ListOf(elements[9], Place{"the records"});
    r.records.reserve(recordList.size());
    for (size_t i = 0; i < recordList.size(); ++i) r.records.push_back(RecordOf(recordList[i], Place{"record", i}));
  } catch (const Malformed& e) {
    if (error) *error = e.what();
    return std::nullopt;
  } catch (const JsonReadError& e) {
    // Tells a text that went over the read limits from one that is not JSON at all.
    if (error) {
      *error = std::string(e.kind() == JsonReadError::Kind::Budget ? "not a report within the read budget: "
                                                                    : "not a JSON text: ") +
               e.what();
    }
    return std::nullopt;
  }
  for (const std::string& note : notes) engine::Debug::LogWarning("Battle report: " + note);
  return r;
}

// Shows what the neutral field names carry: the second field is the type id, the first value the
// level, the third field the kind's code. MapObjectDataOf reverses the same mapping, so a field
// added to one belongs in the other.
ReportBuilding ReportBuildingOf(const MapObjectData& data) {
  return {data.id,
          data.typeId,
          data.level,
          data.cell.x,
          data.cell.y,
          Code(data.kind),
          data.battleValues[0],
          data.battleValues[1],
          data.battleValues[2],
          data.battleValue4,
          data.pending};
}

// Makes a new object on each call; members that the report does not carry keep their defaults.
std::shared_ptr<MapObjectData> MapObjectDataOf(const ReportBuilding& b) {
  auto data = std::make_shared<MapObjectData>();
  data->id = b.id;
  data->typeId = b.secondField;
  data->level = b.firstValue;
  data->cell = GridPoint{b.cellX, b.cellY};
  data->kind = static_cast<BuildingKind>(b.thirdField);
  data->battleValues = {b.secondValue, b.thirdValue, b.fourthValue};
  data->battleValue4 = b.fifthValue;
  data->pending = b.flag;
  return data;
}

}  // namespace game
