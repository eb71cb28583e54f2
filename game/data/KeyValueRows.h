#pragma once
// The rows of a key/value table (game constants, battle settings): column 0
// the key, column 1 the value. A repeated key throws before any value is
// taken; a missing key or a value that is not a number of the asked type
// throws at that key, so the settings read before it keep the file's values
// and the later ones what they held.

#include <cstdint>
#include <map>
#include <string>

#include "game/data/DataTable.h"

namespace game {

class KeyValueRows {
 public:
  // label names the table in error texts ("game constant", "battle setting").
  KeyValueRows(const DataTable& reader, std::string label);

  size_t size() const { return values_.size(); }
  bool Has(const std::string& key) const { return values_.find(key) != values_.end(); }
  // A decimal integer (optional sign, surrounding white space) in [low, high].
  int64_t Int(const std::string& key, int64_t low = INT32_MIN, int64_t high = INT32_MAX) const;
  // A single-precision decimal number: decimal point, exponent and ','
  // group separators allowed; it must be finite.
  float Float(const std::string& key) const;

 private:
  const std::string& Value(const std::string& key) const;

  std::map<std::string, std::string> values_;
  std::string label_;
};

}  // namespace game
