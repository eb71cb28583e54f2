#pragma once
// Reads a scripted battle's map document (a text asset of resource bundle 4)
// into a BattleMap: the title, the time limit, the two value holders and one
// MapRecord per object element, keyed by id in document order. The names of
// the format are in MapFileKeys.h.
//
// Two readers of the same format. LoadFromAsset, the one the map builder
// uses, walks the asset's bytes forward once and reacts to each element by
// name wherever it stands; a later title, time-limit or value element
// overwrites an earlier one. LoadFromText parses the asset's text into a tree
// and takes the first element of each map-wide name under the root and every
// child element of the object list. For a well-formed map they give the same
// map but for two points: an object without a parameter attribute has no
// parameter text from the stream reader and an empty one from the tree
// reader, and only the tree reader ignores a second map-wide element (and an
// object element outside the object list).
//
// Both go through engine::XmlSetup: a size cap, no document type
// declaration, no entity expansion, nothing fetched. Failures come back as
// the result: what was read before the failure stays in the map. Bundle 4 is
// unloaded (with its objects) after a successful stream read, and by the tree
// reader right after the text parsed, before any value is taken.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class BattleMap;

// One object of a map, exactly as the document gives it.
struct MapRecord {
  int32_t Id = 0;
  int32_t Kind = 0;     // 0..5; see BattleMap
  int32_t Subtype = 0;  // index into the kind's type table, or a troop, commander or obstacle number
  int32_t Level = 0;
  int32_t ExtraA = 0;  // troops: attack level; structures: copied to the placement record
  int32_t ExtraB = 0;  // troops: health level; structures: copied to the placement record
  engine::Vector3 Position;
  engine::Quaternion Rotation;
  int32_t ShareA = 0;  // structures: percent of loot resource 1; troops: spawn level; commanders: variant
  int32_t ShareB = 0;  // percent of loot resource 2
  int32_t ShareC = 0;  // percent of loot resource 3
  std::optional<std::string> Params;  // trigger parameters; none when absent (stream reader)
};

enum class MapLoadFailure {
  None,
  Document,          // not readable XML, or refused (size, document type)
  MissingAttribute,  // a required attribute is absent
  BadNumber,         // an integer or float that does not parse
  BadVector,         // a vector text too short or with too few components
  DuplicateId,       // a second object with an id already read
};

struct MapLoadResult {
  bool found = false;  // the asset was there and read as a text asset
  MapLoadFailure failure = MapLoadFailure::None;
  std::string message;

  bool ok() const { return failure == MapLoadFailure::None; }
};

class MapLoader {
 public:
  static constexpr int32_t kMapBundle = 4;

  static MapLoader& Instance();

  // A missing asset (or one that is not a text asset) reads nothing, leaves
  // the bundle loaded and is no failure (found is false).
  MapLoadResult LoadFromAsset(std::string_view mapName, BattleMap& map);
  MapLoadResult LoadFromText(std::string_view mapName, BattleMap& map);

  // The readers without the asset and the bundle, for the tests and tools.
  static MapLoadResult ReadStream(std::string_view bytes, BattleMap& map);
  static MapLoadResult ReadDocument(std::string_view text, BattleMap& map);

 private:
  friend class Battle;
  MapLoader() = default;
};

}  // namespace game
