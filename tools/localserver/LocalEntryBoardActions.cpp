// The local server's entry board actions: an entry opened for one
// commander, commanders stationed on entries, and the sync of the entries
// that shows them among the own side's for the rest of the run.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/EnumCode.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/board/BoardSyncMode.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalEntryBoard.h"

namespace localserver {
namespace {

namespace K = game::ProtocolKeys;
using game::JsonData;
using game::JsonList;
using game::JsonObject;

std::string S(std::string_view text) { return std::string(text); }

// A holding of a day, as the demo board grants every entry it stations.
constexpr int32_t kHoldingSeconds = 86400;
// Statuses of the board's action replies: taken, and refused (the entry or
// the commanders do not read).
constexpr int32_t kTaken = 1;
constexpr int32_t kRefused = -1;
// A battle's final phase report.
constexpr int32_t kFinalPhase = 3;

JsonData Status(int32_t status) {
  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), JsonData(std::to_string(status)));
  return JsonData(std::move(reply));
}

// The commander ids of the request; none when the list is missing or holds
// anything but positive ids.
std::optional<std::vector<int32_t>> CommanderIds(const JsonObject& params) {
  const JsonData* value = params.find(K::kBoardCommanderIds);
  const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
  if (list == nullptr || list->empty()) return std::nullopt;
  std::vector<int32_t> ids;
  for (const JsonData& item : *list) {
    JsonObject one;
    one.insert_or_assign(S(K::kCommanderId), item);
    int32_t id = 0;
    if (!game::FakeGameServer::ReadInt(one, K::kCommanderId, id) || id < 1) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}

}  // namespace

JsonData LocalEntryBoard::OpenEntry(const JsonData& params) {
  const JsonObject* values = params.If<JsonObject>();
  int32_t entry = 0;
  if (values == nullptr || !game::FakeGameServer::ReadInt(*values, K::kEntry, entry) || entry < 1) {
    return Status(kRefused);
  }
  std::lock_guard lock(mutex_);
  openedEntry_ = entry;
  return Status(kTaken);
}

JsonData LocalEntryBoard::StationCommanders(const JsonData& params, bool single) {
  const JsonObject* values = params.If<JsonObject>();
  if (values == nullptr) return Status(kRefused);
  int32_t entry = 0;
  std::vector<int32_t> commanders;
  if (single) {
    int32_t commander = 0;
    if (!game::FakeGameServer::ReadInt(*values, K::kCommanderId, commander) || commander < 1) return Status(kRefused);
    commanders.push_back(commander);
    game::FakeGameServer::ReadInt(*values, K::kEntry, entry);
  } else {
    std::optional<std::vector<int32_t>> ids = CommanderIds(*values);
    if (!ids) return Status(kRefused);
    commanders = std::move(*ids);
    game::FakeGameServer::ReadInt(*values, K::kEntry, entry);
  }
  std::lock_guard lock(mutex_);
  if (entry < 1) entry = openedEntry_;
  if (entry < 1) return Status(kRefused);
  // A commander stands on one entry at a time.
  for (auto& [id, held] : stationed_) {
    std::erase_if(held, [&](int32_t c) { return std::find(commanders.begin(), commanders.end(), c) != commanders.end(); });
  }
  stationed_[entry] = std::move(commanders);
  if (single) openedEntry_ = -1;
  if (!single && entry == pendingGarrison_) pendingGarrison_ = -1;
  return Status(kTaken);
}

int32_t LocalEntryBoard::PendingGarrison() const {
  std::lock_guard lock(mutex_);
  return pendingGarrison_;
}

LocalEntryBoard::Actions LocalEntryBoard::SaveActions() const {
  std::lock_guard lock(mutex_);
  return {openedEntry_, stationed_, pendingGarrison_};
}

void LocalEntryBoard::RestoreActions(Actions actions) {
  std::lock_guard lock(mutex_);
  openedEntry_ = actions.openedEntry;
  stationed_ = std::move(actions.stationed);
  pendingGarrison_ = actions.pendingGarrison;
}

JsonData LocalEntryBoard::ReportBattle(const JsonData& params) {
  const JsonObject* values = params.If<JsonObject>();
  int32_t entry = 0;
  int32_t phase = 0;
  if (values == nullptr || !game::FakeGameServer::ReadInt(*values, K::kEntry, entry) ||
      !game::FakeGameServer::ReadInt(*values, K::kStatus, phase) || phase < 1 || phase > 3) {
    return Status(kReportRefused);
  }
  // The board's entries are the numbered members of the header's stage.
  const JsonObject* header = syncs_.at(game::Code(game::BoardSyncMode::Full)).If<JsonObject>();
  const JsonData* stage = header != nullptr ? header->find(K::kBoardStage) : nullptr;
  const JsonObject* entries = stage != nullptr ? stage->If<JsonObject>() : nullptr;
  if (entry < 1 || entries == nullptr || entries->find(std::to_string(entry)) == nullptr) return Status(kReportRefused);
  // The final report of a battle with full marks takes the entry for the
  // player's side, which then waits for the commanders who hold it.
  int32_t fullMarks = 0;
  if (phase == kFinalPhase && game::FakeGameServer::ReadInt(*values, K::kBoardFullMarks, fullMarks) && fullMarks == 1) {
    std::lock_guard lock(mutex_);
    pendingGarrison_ = entry;
  }
  JsonData reply = Status(phase);
  JsonObject& fields = *reply.If<JsonObject>();
  for (std::string_view key : {K::kWallet1, K::kWallet2, K::kWallet3, K::kBoardAmount4, K::kCommanderValue}) {
    fields.insert_or_assign(S(key), JsonData(std::string("0")));
  }
  return reply;
}

JsonData LocalEntryBoard::SyncReply(int32_t kind, const std::string& userId) const {
  // A view the file does not script answers as the full one; with neither,
  // an empty object.
  auto found = syncs_.find(kind);
  if (found == syncs_.end()) found = syncs_.find(game::Code(game::BoardSyncMode::Full));
  JsonData reply = found != syncs_.end() ? found->second : JsonData(JsonObject{});
  JsonObject* object = reply.If<JsonObject>();
  if (object == nullptr) return reply;
  if (object->find(K::kBoardFirstEntry) != nullptr) {
    std::lock_guard lock(mutex_);
    if (pendingGarrison_ > 0) object->insert_or_assign(S(K::kBoardFirstEntry), JsonData(std::to_string(pendingGarrison_)));
  }
  // Only the detail view carries the entries the player holds.
  if (!game::Is(kind, game::BoardSyncMode::Detail)) return reply;
  JsonData* sides = object->find(K::kBoardSideEntries);
  if (sides == nullptr || sides->If<JsonObject>() == nullptr) {
    object->insert_or_assign(S(K::kBoardSideEntries), JsonData(JsonObject{}));
    sides = object->find(K::kBoardSideEntries);
  }
  JsonObject& bySide = *sides->If<JsonObject>();
  JsonData* own = bySide.find(ownSide_);
  if (own == nullptr || own->If<JsonList>() == nullptr) {
    bySide.insert_or_assign(ownSide_, JsonData(JsonList{}));
    own = bySide.find(ownSide_);
  }
  JsonList& entries = *own->If<JsonList>();
  std::lock_guard lock(mutex_);
  for (const auto& [entry, commanders] : stationed_) {
    if (commanders.empty()) continue;
    JsonList list;
    for (int32_t c : commanders) {
      JsonObject commander;
      commander.insert_or_assign(S(K::kCommanderId), JsonData(std::to_string(c)));
      for (std::string_view key : {K::kGrowth1, K::kGrowth2, K::kGrowth3, K::kGrowth4}) {
        commander.insert_or_assign(S(key), JsonData(std::string("0")));
      }
      list.emplace_back(std::move(commander));
    }
    JsonObject held;
    held.insert_or_assign(S(K::kBoardUser), JsonData(userId));
    held.insert_or_assign(S(K::kEntry), JsonData(std::to_string(entry)));
    held.insert_or_assign(S(K::kName), JsonData(std::string("Demo Player")));
    held.insert_or_assign(S(K::kRemainingSeconds), JsonData(std::to_string(kHoldingSeconds)));
    held.insert_or_assign(S(K::kActive), JsonData(std::string("1")));
    held.insert_or_assign(S(K::kBoardCommanders), JsonData(std::move(list)));
    entries.emplace_back(std::move(held));
  }
  return reply;
}

}  // namespace localserver
