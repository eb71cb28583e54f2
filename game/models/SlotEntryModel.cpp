/*
 * Keeps one list of slot entries in two views, a vector in reply order and a map by id, which
 * share the same entry objects. The static request methods pass commands to ModelRequests and
 * change no state here. State changes through Reset, ApplyEntries and SetCounters; the last two
 * store the new values first and then notify the listeners, while Reset tells nobody.
 */
#include "game/models/SlotEntryModel.h"

#include <string>
#include <utility>

#include "game/models/ModelRequests.h"
#include "game/models/ServiceLink.h"
#include "game/core/DebugLog.h"
#include "game/core/ListenerList.h"
#include "game/data/GameDataRegistry.h"

namespace game {

namespace {
// Built on first use and separate from the model instance, so registrations survive Reset.
ListenerList<SlotEntryModel::Change>& Listeners() {
  static ListenerList<SlotEntryModel::Change> listeners;
  return listeners;
}
}  // namespace

namespace {
// At or below this device memory (megabytes) both layout modes share a preset.
constexpr int32_t kLowMemoryMegabytes = 512;
}  // namespace

void SlotEntryModel::Reset() {
  counterA_ = -1;
  counterB_ = -1;
  entries_.reset();
}

void SlotEntryModel::RequestEntries() { ModelRequests::Get().RequestSlotEntries(); }

void SlotEntryModel::RequestCounters() { ModelRequests::Get().RequestSlotCounters(); }

void SlotEntryModel::Unlock(int32_t id) { ModelRequests::Get().UnlockSlotEntry(id); }

void SlotEntryModel::Select(LayoutPage mode, int32_t id) {
  // The unset memory size (-1) counts as a small device.
  if (ServiceLink::Get().GetDeviceMemory() <= kLowMemoryMegabytes) {
    ModelRequests::Get().SelectSlotEntry(LayoutPage::Home, id);
    ModelRequests::Get().SelectSlotEntry(LayoutPage::War, id);
  } else {
    ModelRequests::Get().SelectSlotEntry(mode, id);
  }
}

// Reads the map, not the list, so it can still find an entry after Reset, when GetEntries gives
// null. ApplyEntries replaces the map, so don't hold the pointer across it.
const SlotEntry* SlotEntryModel::GetEntry(int32_t id) const {
  if (!entriesById_) return nullptr;
  auto it = entriesById_->find(id);
  return it == entriesById_->end() ? nullptr : it->second.get();
}

bool SlotEntryModel::HasNoUnlockedEntry() const {
  if (!entries_) return true;
  for (const auto& entry : *entries_) {
    if (entry->unlocked) return false;
  }
  return true;
}

// Notifies even when both numbers are unchanged.
void SlotEntryModel::SetCounters(int32_t a, int32_t b) {
  counterA_ = a;
  counterB_ = b;
  Listeners().Notify(Change::Counters);
}

// For received ids 5, 7, 5 the list holds three entries and the map two, and GetEntry(5) gives the
// third one received.
void SlotEntryModel::ApplyEntries(std::vector<SlotEntry> list) {
  EntryList applied;
  applied.reserve(list.size());
  std::map<int32_t, std::shared_ptr<SlotEntry>> byId;
  for (SlotEntry& received : list) {
    auto entry = std::make_shared<SlotEntry>(std::move(received));
    if (std::shared_ptr<const SlotEntryRow> row = GameDataRegistry::Instance().GetSlotEntryRow(entry->id)) {
      entry->text1 = row->text1;
      entry->text2 = row->text2;
      entry->text3 = row->text3;
      entry->value = row->value;
    } else {
      // A slot the table does not know keeps empty texts and no price.
      DebugLog::Log("SlotEntryModel: no slot row for entry " + std::to_string(entry->id));
    }
    entry->secondFlag = false;
    // A later entry of the same id takes the dictionary's place; the list keeps both.
    byId.insert_or_assign(entry->id, entry);
    // The move empties the local pointer, so it has to follow the map insertion.
    applied.push_back(std::move(entry));
  }
  entriesById_ = std::move(byId);
  entries_ = std::move(applied);
  Listeners().Notify(Change::Entries);
}

int64_t SlotEntryModel::AddListener(std::function<void(Change)> listener) {
  return Listeners().Add(std::move(listener));
}

void SlotEntryModel::RemoveListener(int64_t handle) { Listeners().Remove(handle); }

}  // namespace game
