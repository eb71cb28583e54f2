/*
 * Keeps which progress record stands in which slot, with separate tables for the own and the
 * visited base. Instance empties both tables when the signed-in user has changed, so callers
 * should fetch it for each use instead of holding contents across a sign-in. Assign finds or
 * builds the record, updates the table and then, for own slots, sends the assignment and reports
 * it to analytics where that applies; the look-ups only read.
 */
#include "game/models/CommanderSlotModel.h"

#include <string>

#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/base/CommanderSlotAssignRequest.h"

namespace game {

CommanderSlotModel& CommanderSlotModel::Instance() {
  std::unique_ptr<CommanderSlotModel>& held = ClientSession::Held<CommanderSlotModel>();
  // The constructor is private and out of reach for std::make_unique.
  if (!held) held.reset(new CommanderSlotModel());
  if (held->account_.UserChanged()) {
    held->own_.clear();
    held->visited_.clear();
  }
  return *held;
}

void CommanderSlotModel::ResetToStart() {
  CommanderSlotModel& model = Instance();
  model.own_.clear();
  model.visited_.clear();
}

void CommanderSlotModel::Assign(int32_t slotId, int32_t commanderId, int32_t level, int32_t variant, bool own,
                                bool send, const ItemValues& itemValues) {
  std::shared_ptr<ProgressRecord> record;
  if (own) {
    record = GetOrCreateRecord(commanderId, level);
    if (record) {
      if (record->level != level) {
        DebugLog::Log("CommanderSlotModel: commander " + std::to_string(commanderId) + " is level " +
                      std::to_string(record->level) + " in the roster, " + std::to_string(level) + " in the slot");
      }
      // This record may be the roster's own object, in which case the new item values show there
      // too.
      record->ItemValues = itemValues;
    }
  } else if (commanderId != 0) {
    record = std::make_shared<ProgressRecord>(commanderId);
    record->level = level;
    record->variant = variant;
    record->ItemValues = itemValues;
  }

  Table& table = TableOf(own);
  // A new key is added even with a null record, a known key with no record to put is erased. The
  // same call for commander 0 made twice thus first adds the empty slot and then removes it.
  if (!table.contains(slotId) || record) {
    table.insert_or_assign(slotId, record);
  } else {
    table.erase(slotId);
  }

  // Sending does not depend on a record, so emptying a slot with commander 0 reaches the server
  // too; the analytics event below needs one.
  if (own && send) SendAssignment(slotId, commanderId);
  if (own && record && commanderId > 0) {
    DebugLog::Log("CommanderSlotModel: commander " + std::to_string(commanderId) + " in slot " +
                  std::to_string(slotId));
    AnalyticsBridge::TrackCustomEvent(kAnalyticsEvent,
                                      {{std::string(kAnalyticsKey), std::string(record->GetAnalyticsName())}});
  }
}

std::shared_ptr<ProgressRecord> CommanderSlotModel::GetAssigned(int32_t slotId, bool own) const {
  // Null means either no such slot or a slot without a record; the table's contains tells them
  // apart.
  const std::shared_ptr<ProgressRecord>* found = TableOf(own).find(slotId);
  return found != nullptr ? *found : nullptr;
}

int32_t CommanderSlotModel::FindSlotOf(int32_t commanderId, bool own) const {
  for (const auto& [slotId, record] : TableOf(own)) {
    if (record && record->commanderId == commanderId) return slotId;
  }
  return -1;
}

void CommanderSlotModel::ClearTable(bool own) { TableOf(own).clear(); }

// A new record is not entered in the roster, so two calls for the same missing commander give two
// separate records.
std::shared_ptr<ProgressRecord> CommanderSlotModel::GetOrCreateRecord(int32_t commanderId, int32_t level) {
  if (commanderId < 1 || commanderId > kMaxCommanderId) return nullptr;
  if (std::shared_ptr<ProgressRecord> found = ProgressRecordManager::Instance().FindRecord(commanderId)) return found;
  auto record = std::make_shared<ProgressRecord>(commanderId);
  record->level = level;
  return record;
}

void CommanderSlotModel::SendAssignment(int32_t slotId, int32_t commanderId) {
  // Built once and shared by all assignments. The cast holds only while this callback is attached
  // to no other request type.
  static const ServerRequestCallbackPtr completion = std::make_shared<ServerRequestCallback>(
      [](ServerRequest& sent) { OnAssignmentSent(static_cast<CommanderSlotAssignRequest&>(sent)); });
  NetworkManager::Instance().Enqueue(std::make_shared<CommanderSlotAssignRequest>(slotId, commanderId, completion),
                                     false);
}

void CommanderSlotModel::LogTables() const {
  for (bool own : {true, false}) {
    for (const auto& [slotId, record] : TableOf(own)) {
      DebugLog::Log(std::string("CommanderSlotModel: ") + (own ? "own" : "visited") + " slot " +
                    std::to_string(slotId) + " commander " + (record ? std::to_string(record->commanderId) : "none"));
    }
  }
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::CommanderSlotModel, &CommanderSlotModel::ResetToStart);
}  // namespace

}  // namespace game
