#pragma once
// Base of the entries the timed entry registry holds. The owned entry list
// and the screens read every entry through these overridable operations;
// each entry type answers them from its own data.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace game {

class TimedEntry {
 public:
  TimedEntry(int32_t id, int32_t entryType) : id(id), entryType(entryType) {}
  virtual ~TimedEntry() = default;

  virtual int32_t GetGroup() const { return 1; }
  virtual float GetSortKey() const { return 0.0f; }
  virtual std::string GetName() const { return {}; }
  virtual std::string GetText() const { return {}; }
  virtual engine::Color GetColour() const { return engine::Color(1.0f, 1.0f, 1.0f, 1.0f); }
  virtual int32_t GetNumber() const { return 0; }
  virtual std::string GetIconName() const { return {}; }
  virtual std::string GetFrameIconName() const { return {}; }
  virtual int32_t GetLevel() const { return 0; }
  virtual int32_t GetKind() const { return 0; }
  // The commander the entry belongs to; 0 for none.
  virtual int32_t GetCommanderId() const { return 0; }
  // Added to the player's value when the entry is released.
  virtual int32_t GetReleaseAmount() const { return 0; }

  int32_t id = 0;
  int32_t entryType = 0;
};

}  // namespace game
