#pragma once
// Base of the slot entries the timed entry registry holds: pieces a
// commander wears in an entry slot that raise its statistics by a
// percentage. An entry has an id, a kind (1 for every entry that exists) and
// three values whose meaning belongs to the kind's class. The owned entry
// list, the screens and the commander records read every entry through the
// overridable operations; each kind answers them from its own data.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "game/models/StatKind.h"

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
  virtual int32_t GetCommanderId() const { return ownerCommanderId; }

  // Entry currency returned when the entry is dismantled.
  virtual int32_t GetRefund() const { return 0; }
  // The percentage the entry adds to a commander statistic of that kind.
  virtual float GetStatBonus(StatKind /*statKind*/) const { return 0.0f; }
  virtual int32_t GetUpgradeCost() const { return 0; }
  virtual bool CanUpgrade() const { return false; }
  // True when the entry rose.
  virtual bool Upgrade() { return false; }

  // ---- the timed entry window ----
  // What an upgrade gives, as the upgrade panel shows it.
  virtual std::string GetUpgradeText() const { return {}; }

  // A new entry of the same kind and values, without id, unequipped; null
  // for a kind without a class.
  std::unique_ptr<TimedEntry> Clone() const;
  void SetValues(int32_t first, int32_t second, int32_t third) {
    value1 = first;
    value2 = second;
    value3 = third;
  }
  void Equip(int32_t commanderId) {
    equipped = true;
    ownerCommanderId = commanderId;
  }
  void Unequip() {
    equipped = false;
    ownerCommanderId = 0;
  }

  int32_t id = 0;
  bool equipped = false;
  int32_t ownerCommanderId = 0;
  int32_t entryType = 0;  // the entry's kind: 1 for every entry that exists
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

// Makes the entry of a kind: kind 1 is the graded entry; any other kind has
// no class and gives null.
class TimedEntryFactory {
 public:
  static TimedEntryFactory& Instance();
  std::unique_ptr<TimedEntry> Create(int32_t kind) const;
};

}  // namespace game
