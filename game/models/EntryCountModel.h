#pragma once
// The player's owned entries (at most 150 are expected), each linked to a
// timed entry that gives it its group, sort key, texts and value, and the
// display numbering the entry grids page through: groups 1 to 7 in order,
// each by descending sort key, equal keys by descending timed entry id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"

namespace engine {
class Texture;
}

namespace game {

class ProgressRecord;
class TimedEntry;

struct EntryRecord {
  static constexpr int32_t kLinked = 1;
  static constexpr int32_t kUnlinked = 2;

  int32_t id = 0;
  int32_t state = kLinked;
  int32_t timedEntryId = 0;
  int32_t count = 1;

  // The linked timed entry; null in state 2 or when it is gone.
  TimedEntry* Linked() const;
  // Numbered: a linked timed entry of entry type 1.
  bool IsNumbered() const;
  // 1 to 7 (a timed entry's group outside that range is clamped).
  int32_t GetGroup() const;
  float GetSortKey() const;
  std::string GetName() const;
  std::string GetText() const;
  engine::Color GetColour() const;
  int32_t GetNumber() const;
  int32_t GetLevel() const;
  int32_t GetKind() const;
  std::shared_ptr<engine::Texture> GetIcon() const;
  std::shared_ptr<engine::Texture> GetFrameIcon() const;
  EntryRecord Clone() const { return *this; }

  // ---- the timed entry window ----
  // The record of the commander whose slot holds the linked timed entry;
  // null when none does.
  std::shared_ptr<ProgressRecord> GetCommanderRecord() const;
  // Resource 1 the entry converts into: its level times the game
  // constants' timed entry factor (0 without a linked timed entry).
  int32_t GetConvertAmount() const;
};

class EntryCountModel : public ModelBase {
 public:
  static constexpr int32_t kCapacity = 150;
  static constexpr int32_t kGroupCount = 7;
  // The state texts of the reply.
  static constexpr const char* kLinkedStateText = "linked";
  static constexpr const char* kUnlinkedStateText = "unlinked";

  struct ReplyRecord {
    int32_t timedEntryId = 0;
    int32_t count = 0;
    std::string state;
  };

  static EntryCountModel& Instance() { return InstanceOf<EntryCountModel>(); }

  void Reset() override { Clear(); }
  void Clear();

  bool IsFull() const { return GetCount() >= kCapacity; }
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  const EntryRecord* GetEntry(int32_t id) const { return entries_.find(id); }
  // Display position (from 1) to entry.
  const engine::OrderedMap<int32_t, EntryRecord>& GetNumbered() const { return numbered_; }

  // Stores (or replaces) the entry and renumbers; a 151st is not refused.
  void AddEntry(int32_t id, int32_t state, int32_t timedEntryId, int32_t count);
  // Replaces every entry from the reply; an absent reply only empties.
  void LoadFromReply(const std::optional<engine::OrderedMap<int32_t, ReplyRecord>>& reply);
  // Dismantles a linked entry's timed entry, removes the entry, renumbers.
  void RemoveAndRelease(int32_t id);
  // Removes the entry when present, reports the removal to the server
  // (command 190002 with the wallet) and renumbers.
  void RemoveAndReport(int32_t id);

  void Renumber();

 private:
  friend class ModelBase;
  EntryCountModel() = default;

  engine::OrderedMap<int32_t, EntryRecord> entries_;
  engine::OrderedMap<int32_t, EntryRecord> numbered_;
};

}  // namespace game
