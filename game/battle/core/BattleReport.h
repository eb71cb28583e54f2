#pragma once
// Everything a client needs to play a recorded battle again, as the JSON
// array of ten elements that travels to the server with the battle result:
//   0 header (31 integers)            5 buildings (arrays of 11 integers)
//   1 names (4 strings)               6 placed units (arrays of 4 integers)
//   2 commander slots (groups of 10)  7 frame deltas (raw Fixed, 16 bits)
//   3 army (groups introduced by 0)   8 camera flags, run-length pairs
//   4 entries (groups introduced by 0) 9 command records
// All numbers are integers without a decimal point.
//
// The models the report copies from and back into (the game flow's battle
// values, the visited base, the garrisons and entries) are the client's;
// here they are plain records, which the battle host fills from those
// models and puts back into them (BattleHost::CollectReport, ApplyReport).
//
// A text read back is checked whole before anything is taken from it: every
// shape and length, the argument count and value range of every record's
// code, integers only where integers belong. Duplicate building ids and
// entry keys keep the first and are logged; the decoded camera flags are
// capped at the number of frame deltas.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Fixed.h"

namespace game {

struct MapObjectData;

// The four values of a placed-unit record that the command log copies when
// recording starts, from the unit placement model's battlefield marks.
struct PlacedUnitSnapshot {
  int32_t type = 0;
  int32_t id = 0;
  int32_t cellX = 0;
  int32_t cellY = 0;
  friend bool operator==(const PlacedUnitSnapshot&, const PlacedUnitSnapshot&) = default;
};

// One commander in a slot of the defending base; stats of keys 1 to 6.
struct ReportCommanderSlot {
  int32_t slot = 0;
  int32_t commanderId = 0;
  int32_t level = 0;
  int32_t variant = 0;
  std::array<Fixed, 6> stats{};
  friend bool operator==(const ReportCommanderSlot&, const ReportCommanderSlot&) = default;
};

// One unit of a composition (the army's units have count 1).
struct ReportUnitEntry {
  int32_t unitId = 0;
  int16_t count = 1;
  int16_t level = 0;
  friend bool operator==(const ReportUnitEntry&, const ReportUnitEntry&) = default;
};

struct ReportComposition {
  int32_t key = 0;
  std::vector<ReportUnitEntry> units;
  friend bool operator==(const ReportComposition&, const ReportComposition&) = default;
};

// A map object of the defending base, in the order of its eleven integers.
struct ReportBuilding {
  int32_t id = 0;
  int32_t secondField = 0;
  int32_t firstValue = 0;
  int32_t cellX = 0;
  int32_t cellY = 0;
  int32_t thirdField = 0;
  int32_t secondValue = 0;
  int32_t thirdValue = 0;
  int32_t fourthValue = 0;
  int32_t fifthValue = 0;
  bool flag = false;
  friend bool operator==(const ReportBuilding&, const ReportBuilding&) = default;
};

// A placement in the report's building shape and a placement made from one:
// what a replayed base is built from.
ReportBuilding ReportBuildingOf(const MapObjectData& data);
std::shared_ptr<MapObjectData> MapObjectDataOf(const ReportBuilding& building);

class BattleReport {
 public:
  using Record = std::vector<int64_t>;

  static constexpr size_t kElementCount = 10;
  static constexpr size_t kHeaderLength = 31;
  // The count-table keys in the order a read table holds them.
  static constexpr std::array<int32_t, 10> kCountKeys = {1, 2, 3, 4, 11, 12, 13, 14, 15, 5};

  // ---- element 0 ----
  int32_t battleKind = 0;
  int32_t battleSeconds = 0;
  std::array<int32_t, 3> opponentAmounts{};
  int32_t damageBonusPercent = 0;
  int32_t structureHealthBonusPercent = 0;
  int32_t seed = 0;
  int32_t environmentPreset = 0;
  // The two count tables, one value per key of kCountKeys in that order.
  std::array<int32_t, 10> firstCounts{};
  std::array<int32_t, 10> secondCounts{};
  int32_t bonusStructurePercent = 0;
  int32_t bonusStructureType = 0;
  // ---- element 1 ----
  std::string playerName;
  std::string playerUserId;
  std::string opponentName;
  std::string opponentUserId;
  // ---- elements 2 to 6 ----
  // Read back: only the slots to assign (commander id not 0, slot and level
  // not negative).
  std::vector<ReportCommanderSlot> commanderSlots;
  // Read back: a key given twice keeps its later group.
  std::vector<ReportComposition> army;
  std::vector<ReportComposition> entries;
  std::vector<ReportBuilding> buildings;
  std::vector<PlacedUnitSnapshot> placedUnits;
  // ---- elements 7 to 9 ----
  std::vector<int16_t> deltas;
  std::vector<uint8_t> cameraFlags;  // one per frame, stored run-length encoded
  std::vector<Record> records;

  std::string Serialize() const;
  // The report of a text, or none (with the reason in `error`) when any part
  // of it is not of the report's shape.
  static std::optional<BattleReport> Parse(std::string_view text, std::string* error = nullptr);

  // Arguments after tick and code that a record of the code carries, as a
  // signature: 'i' a 32-bit integer, 'f' a raw Fixed; "*" for pairs of
  // 32-bit integers (code 31), "?" for the codes never recorded (12, 34:
  // any arguments, ignored), none for a code outside 0 to 48.
  static std::optional<std::string_view> ArgumentSignature(int64_t code);

  friend bool operator==(const BattleReport&, const BattleReport&) = default;
};

}  // namespace game
