#pragma once
// The player's environment preset slots: a server list of numbered entries
// (one per scene environment preset), each unlocked or still to be bought,
// the price percent that scales every slot's price, and the preset chosen
// for each of the two base layout modes. The model sends the slot commands
// through ServerApi; their reply handlers fill it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/ModelBase.h"
#include "game/data/rows/SlotEntryRow.h"
#include "game/models/LayoutPage.h"
#include "game/net/messages/buffs/SlotEntryListRequest.h"

namespace game {

class SlotEntryModel : public ModelBase {
 public:
  using EntryList = std::vector<std::shared_ptr<SlotEntry>>;

  static SlotEntryModel& Instance() { return InstanceOf<SlotEntryModel>(); }
  // Both presets -1 and no list. The dictionary and the price percent keep
  // their values until the next list arrives.
  void Reset() override;

  // 360001 and 360003 for the signed-in user.
  static void RequestEntries();
  static void RequestCounters();
  // 360002: buys a slot.
  static void Unlock(int32_t id);
  // 360004. A device of 512 MB or less (or whose memory is not known) keeps
  // one preset for both layout modes, so it sends the slot for mode 1 and
  // then for mode 2, whatever mode was given.
  static void Select(LayoutPage mode, int32_t id);

  // The list in reply order; null before the first list and after a reset.
  const EntryList* GetEntries() const { return entries_ ? &*entries_ : nullptr; }
  // The last entry of the last list with that id; null without one.
  const SlotEntry* GetEntry(int32_t id) const;
  // True when no entry of the list is unlocked (also without a list).
  bool HasNoUnlockedEntry() const;
  int32_t GetCounterA() const { return counterA_; }
  int32_t GetCounterB() const { return counterB_; }
  void SetCounters(int32_t a, int32_t b);
  // Completes each entry from its slot row, indexes the list by id and makes
  // it the model's list.
  void ApplyEntries(std::vector<SlotEntry> list);
  // What a listener is told changed: the list, or the two presets.
  enum class Change { Entries, Counters };
  // Told after each list or preset pair the model takes (the HUD's badge,
  // the layout editor's scenery); the handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);

  // Written by the list reply; 0 when the reply has none.
  int32_t pricePercent = 0;

 private:
  friend class ModelBase;
  SlotEntryModel() = default;

  int32_t counterA_ = -1;
  int32_t counterB_ = -1;
  std::optional<EntryList> entries_;
  std::optional<std::map<int32_t, std::shared_ptr<SlotEntry>>> entriesById_;
};

}  // namespace game
