/*
 * Keeps the player's commanders as shared records keyed by commander id and answers questions
 * about them. BuildRecords replaces the whole map from the server's roster; the unlock and reset
 * methods then add to it or change it in place. Queries that depend on a commander's state ask the
 * record through UpdateState instead of reading the stored field. Records go out as shared
 * pointers, so a caller's change reaches the roster. The exceptions are the lobby copy FindRecord
 * makes and the records GetDisplayList creates for commanders the player lacks.
 */
#include "game/models/ProgressRecordManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/models/ModelRequests.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BuildingLevels.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CommanderRow.h"
#include "game/models/FlowLink.h"
#include "game/models/TimedEntry.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/commanders/RosterDataRequest.h"

namespace game {
namespace {

constexpr std::string_view kUnlockEvent = "commander_unlocked";
constexpr std::string_view kUnlockEventKey = "source";
constexpr std::string_view kUnlockEventValue = "roster";

// A busy commander still counts as unlocked, so CountUnlocked does not drop while one is occupied.
bool IsUnlockedState(int32_t state) {
  return state == ProgressRecord::kStateAvailable || state == ProgressRecord::kStateBusy;
}

}  // namespace

void ProgressRecordManager::BuildRecords(const engine::OrderedMap<int32_t, RosterRecordData>& entries) {
  // Old records are dropped, not updated: a pointer taken before this call no longer follows the
  // roster.
  records.clear();
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (const auto& [key, e] : entries) {
    auto record = std::make_shared<ProgressRecord>(e.commanderId);
    for (size_t i = 0; i < 3; ++i) {
      // Seconds from the server, 64 bits so no stamp wraps.
      record->skillTimers[i] = e.slotTimes[i] * 1000;
      // The reply's arrays count slots from 0 and entrySlots from 1, so i = 0 fills key 1.
      // AssignSlotItem reads the slots back as 1 to 3.
      record->entrySlots.insert_or_assign(static_cast<int32_t>(i) + 1, e.slotSkills[i]);
    }
    // Times arrive in seconds and are kept in milliseconds: 90 becomes 90000.
    record->rosterTimeMs = e.duration * 1000;
    record->extraCount = e.kind;
    // In a lobby battle the variant comes from the commander's table row and the reply's own
    // variant is ignored; without a row it is 0.
    if (FlowLink::Get().IsLobbyBattleMode()) {
      const std::shared_ptr<const CommanderRow> row = data.GetCommanderRow(e.commanderId);
      record->variant = row ? row->rosterValue : 0;
    } else {
      record->variant = e.variant;
    }
    record->growthPoints = e.cappedValue;
    record->growthTrackId = e.lastValue;
    record->ownedVariants = e.ids;
    // The default variant is owned even when the reply does not list it. The search keeps it from
    // being added twice.
    const int32_t defaultVariant = data.GetCommanderDefaultVariant(e.commanderId);
    if (std::find(record->ownedVariants.begin(), record->ownedVariants.end(), defaultVariant) ==
        record->ownedVariants.end()) {
      record->ownedVariants.push_back(defaultVariant);
    }
    record->recoveryStartMs = e.timeA * 1000;
    record->SetExperience(e.furtherValue);
    record->rank = e.rankedValue;
    record->rankUpEndMs = e.timeB * 1000;
    // A skill level below 1 is lifted to 1, so 0 becomes 1 while 3 stays 3.
    for (size_t i = 0; i < 3; ++i) record->skillLevels[i] = std::max(e.slotValues[i], 1);
    // Statuses 4 and 5 both mean busy and differ in which finish time ends it: the first for 4,
    // the second for 5.
    switch (e.status) {
      case 0:
        record->state = ProgressRecord::kStateLocked;
        break;
      case 3:
        record->state = ProgressRecord::kStateAvailable;
        break;
      case 4:
        record->state = ProgressRecord::kStateBusy;
        record->busyEndMs = e.firstFinishTime * 1000;
        break;
      case 5:
        record->state = ProgressRecord::kStateBusy;
        record->busyEndMs = e.secondFinishTime * 1000;
        break;
      default:  // 1, 2 and any other value stay locked
        break;
    }
    // Set for locked commanders too, since ready says nothing about the state. Deploy clears it
    // and ResetForBattle sets it again.
    record->ready = true;
    records.insert_or_assign(record->commanderId, std::move(record));
  }
}

// A quiet change: unlike UnlockCommander it sets no unlock marker, leaves lastAddedId alone and
// tracks no event. A held record keeps its other values.
void ProgressRecordManager::EnsureAvailable(int32_t commanderId) {
  RecordPtr* held = records.find(commanderId);
  if (held != nullptr) {
    (*held)->state = ProgressRecord::kStateAvailable;
    return;
  }
  RecordPtr record = CreateRecord(commanderId);
  record->state = ProgressRecord::kStateAvailable;
  records.insert_or_assign(commanderId, std::move(record));
}

void ProgressRecordManager::UnlockCommander(int32_t commanderId) {
  RecordPtr* held = records.find(commanderId);
  // The shared pointer is copied out first, so the steps below work the same on a held record and
  // on one just stored.
  RecordPtr record = held != nullptr ? *held : CreateRecord(commanderId);
  if (held == nullptr) records.insert_or_assign(commanderId, record);
  record->unlockMarker = true;
  record->state = ProgressRecord::kStateAvailable;
  // These two describe the latest unlock; a second one overwrites lastAddedId. An already held
  // commander passes through here as well and is tracked again.
  unlockHappened = true;
  lastAddedId = commanderId;
  AnalyticsBridge::TrackCustomEvent(kUnlockEvent, {{std::string(record->GetAnalyticsName()), "1"},
                                                   {std::string(kUnlockEventKey), std::string(kUnlockEventValue)}});
}

void ProgressRecordManager::UnlockAndSend(int32_t commanderId) {
  // The roster changes first and does not wait for the server's answer.
  UnlockCommander(commanderId);
  ModelRequests::Get().ReportCommanderAdded(commanderId);
}

void ProgressRecordManager::ResetToFirstCommander() {
  records.clear();
  // A new record, so commander 1 also loses the progress its old one held.
  RecordPtr first = CreateRecord(1);
  first->state = ProgressRecord::kStateAvailable;
  records.insert_or_assign(1, std::move(first));
}

void ProgressRecordManager::ResetForBattle() {
  const FlowLink& tutorial = FlowLink::Get();
  // The roster is cut down to commander 1 when all three conditions hold; otherwise the held
  // records stay.
  if (!tutorial.IsTutorialDone() && tutorial.TutorialStep() == 130 && CampaignProgressModel::Instance().currentStage == 2) {
    ResetToFirstCommander();
  }
  // Undoes the flag Deploy cleared. It runs after the possible reset, so a new first record is
  // covered too.
  for (const auto& [id, record] : records) record->ready = true;
  // Deploy takes its battle ids from this counter. The units of the previous battle are not
  // dropped here; ClearBattle does that.
  UnitStatsModel::Instance().SetNextUnitId(1);
}

ProgressRecordManager::RecordPtr ProgressRecordManager::FindRecord(int32_t commanderId) const {
  const RecordPtr* found = records.find(commanderId);
  if (found == nullptr) return nullptr;
  if (!FlowLink::Get().IsLobbyBattleMode()) return *found;
  // A lobby battle fights at the lobby's level; the roster keeps its own.
  auto lobbyView = std::make_shared<ProgressRecord>(**found);
  // Each call makes a new copy, and writes to it are lost to the roster. Lasting changes have to
  // go through the methods that take an id, which look in records directly.
  lobbyView->level = FeatureLobbyModel::Instance().GetCommanderLevel(commanderId);
  return lobbyView;
}

std::vector<ProgressRecordManager::RecordPtr> ProgressRecordManager::GetAllRecords() const {
  std::vector<RecordPtr> all;
  all.reserve(records.size());
  for (const auto& [id, record] : records) all.push_back(record);
  return all;
}

bool ProgressRecordManager::IsReady(int32_t commanderId) const {
  const RecordPtr* found = records.find(commanderId);
  return found != nullptr && (*found)->ready;
}

// The method is const but the record behind the pointer is not, so UpdateState can still change
// it.
bool ProgressRecordManager::IsAvailable(int32_t commanderId) const {
  const RecordPtr* found = records.find(commanderId);
  return found != nullptr && (*found)->UpdateState() == ProgressRecord::kStateAvailable;
}

// Hands back the stored record even in lobby mode, and creates none for an unknown id;
// EnsureAvailable does that.
ProgressRecordManager::RecordPtr ProgressRecordManager::MakeAvailable(int32_t commanderId) {
  const RecordPtr* found = records.find(commanderId);
  if (found == nullptr) return nullptr;
  (*found)->SetAvailable();
  return *found;
}

void ProgressRecordManager::MakeFirstAvailable() {
  if (const RecordPtr* found = records.find(1)) (*found)->state = ProgressRecord::kStateAvailable;
}

void ProgressRecordManager::StartBusy(int32_t commanderId, int64_t endSeconds) {
  // The end time is passed on in seconds, with no conversion here.
  if (const RecordPtr* found = records.find(commanderId)) (*found)->StartBusy(endSeconds);
}

void ProgressRecordManager::ClearRecovery(int32_t commanderId) {
  if (const RecordPtr* found = records.find(commanderId)) (*found)->recoveryStartMs = 0;
}

void ProgressRecordManager::SetExtraCount(int32_t commanderId, int32_t value) {
  if (const RecordPtr* found = records.find(commanderId)) (*found)->extraCount = value;
}

void ProgressRecordManager::ClearHeldObject(int32_t commanderId) {
  if (const RecordPtr* found = records.find(commanderId)) (*found)->HeldObject.reset();
}

void ProgressRecordManager::AssignSlotItem(TimedEntry* entry, int32_t commanderId, int32_t slot) {
  const RecordPtr* found = records.find(commanderId);
  if (found == nullptr) return;
  ProgressRecord& record = **found;
  // Equipping comes before the slots are read, so the request below carries the new values.
  const int32_t previousOwner = record.EquipEntry(entry, slot);
  ModelRequests::Get().UpdateCommanderSlots(commanderId, record.GetEntrySlot(1), record.GetEntrySlot(2), record.GetEntrySlot(3),
                                  previousOwner);
}

int32_t ProgressRecordManager::CountUnlocked() const {
  int32_t count = 0;
  for (const auto& [id, record] : records) count += IsUnlockedState(record->UpdateState()) ? 1 : 0;
  return count;
}

bool ProgressRecordManager::HasAnyUnlocked() const {
  for (const auto& [id, record] : records) {
    // Stops at the first hit, so the records after it are not refreshed by this call.
    if (IsUnlockedState(record->UpdateState())) return true;
  }
  return false;
}

std::vector<ProgressRecordManager::RecordPtr> ProgressRecordManager::GetAvailableRecords() const {
  std::vector<RecordPtr> out;
  for (const auto& [id, record] : records) {
    if (record->UpdateState() == ProgressRecord::kStateAvailable) out.push_back(record);
  }
  return out;
}

int32_t ProgressRecordManager::CountFreeUnlocked() const {
  int32_t count = 0;
  for (const auto& [id, record] : records) {
    if (record->GetAssignedEntry() <= 0 && record->UpdateState() != ProgressRecord::kStateLocked) ++count;
  }
  return count;
}

std::vector<ProgressRecordManager::RecordPtr> ProgressRecordManager::GetFreeReadyRecords() const {
  std::vector<RecordPtr> out;
  for (const auto& [id, record] : records) {
    if (record->ready && record->UpdateState() != ProgressRecord::kStateLocked && record->GetAssignedEntry() < 0) {
      out.push_back(record);
    }
  }
  return out;
}

std::vector<int32_t> ProgressRecordManager::GetDeployableIds() const {
  const bool board = FlowLink::Get().IsBoardBattleMode();
  std::vector<int32_t> ids;
  for (const auto& [id, record] : records) {
    if (!record->ready) continue;
    const int32_t state = record->UpdateState();
    // A busy commander without a board entry can be deployed in a board battle, but not in the
    // other modes.
    const bool deployable = board ? state != ProgressRecord::kStateLocked && record->GetAssignedEntry() < 0
                                  : state == ProgressRecord::kStateAvailable;
    if (deployable) ids.push_back(record->commanderId);
  }
  // The map keeps the order in which records were added, so ascending ids need a sort.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<ProgressRecordManager::RecordPtr> ProgressRecordManager::GetDisplayList() const {
  std::vector<RecordPtr> held;
  // Held and missing commanders are sorted apart and then joined: with 5 and 2 held and rows for 1
  // to 5, the result is 2, 5, 1, 3, 4.
  for (const auto& [id, record] : records) InsertSortedById(held, record);
  std::vector<RecordPtr> missing;
  const int32_t mainLevel = BuildingLevels::Instance().GetValue(1);
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (int32_t id = 1; id <= RosterDataRequest::kMaxCommanderId; ++id) {
    const std::shared_ptr<const CommanderRow> row = data.GetCommanderRow(id);
    if (!row || records.contains(id)) continue;
    // Not put into records, so listing a commander does not give it to the player.
    RecordPtr record = CreateRecord(id);
    // Shown as available once the level is reached, if columns 41 and 42 are both zero or less.
    // With column32 at 6, level 6 passes and level 5 does not.
    if (row->column31 == CommanderUnlockKind::ByLevel && mainLevel >= row->column32 && row->column41 <= 0 && row->column42 <= 0) {
      record->state = ProgressRecord::kStateAvailable;
    }
    InsertSortedById(missing, record);
  }
  held.insert(held.end(), missing.begin(), missing.end());
  return held;
}

void ProgressRecordManager::InsertSortedById(std::vector<RecordPtr>& list, const RecordPtr& record) {
  // The list must already be in order. The comparison is strict, so a record with an equal id goes
  // behind the one already there.
  const auto at = std::find_if(list.begin(), list.end(),
                               [&](const RecordPtr& r) { return r->commanderId > record->commanderId; });
  list.insert(at, record);
}

std::vector<int32_t> ProgressRecordManager::GetLobbyCommanderIds() {
  std::vector<int32_t> ids;
  for (const auto& entry : FeatureLobbyModel::Instance().commanderList) ids.push_back(entry.commanderId);
  return ids;
}

// Groups A, B and C together cover ids 1 to 16, with no id in two of them. Other ids belong to
// none, so a new commander has to be added to one by hand.
bool ProgressRecordManager::IsCommanderGroupA(int32_t id) { return id == 7 || id == 10 || id == 15; }

bool ProgressRecordManager::IsCommanderGroupB(int32_t id) {
  switch (id) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 11: case 14: case 16:
      return true;
    default:
      return false;
  }
}

bool ProgressRecordManager::IsCommanderGroupC(int32_t id) { return id == 9 || id == 12 || id == 13; }

std::string ProgressRecordManager::GetUnitName(int32_t commanderId) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  return row ? row->GetName() : std::string();
}

}  // namespace game
