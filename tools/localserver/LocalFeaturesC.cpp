/*
 * Keeps two linked tables in memory, timed entries and the owned entries that point at them, and
 * answers list, slot and conversion requests from them. The constructor fills both from one file
 * and throws on a bad value, a repeated id or a link to an unlisted timed entry. The list methods
 * build their rows under the state's mutex. The slot and conversion methods change the tables
 * under it, then release it before they call the wallet function, whose result becomes the reply.
 * ServeFeaturesC creates the object and shares it among the handlers.
 */
#include "tools/localserver/LocalFeaturesC.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/models/EntryCountModel.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::ListOf;
using params::Refuse;
using params::Whole;
namespace K = game::ProtocolKeys;

// A timed entry's record state while a commander carries it, else its
// plain state.
constexpr int64_t kCarried = 2, kFree = 1;

// Numbers go out as decimal text, the form the reply rows use for ids, values and states.
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// A parameter the client sent as a number or as its decimal text.
std::optional<int64_t> Param(const JsonData& params, std::string_view key) {
  const JsonObject* object = params.If<JsonObject>();
  if (object == nullptr) return std::nullopt;
  // The value is read into 32 bits, so an id beyond that range cannot be named by a request,
  // although the tables hold 64-bit ids.
  int32_t value = 0;
  if (!FakeGameServer::ReadInt(*object, key, value)) return std::nullopt;
  return value;
}

}  // namespace

// Defined here so that the header needs neither the mutex nor the maps. The mutex guards both
// tables; factor is set in the constructor and only read afterwards.
struct LocalFeaturesC::State {
  struct Timed {
    int64_t level = 0, value = 0, kind = 0;
    int64_t commander = 0;  // 0: carried by nobody
  };
  mutable std::mutex mutex;
  int64_t factor = 0;
  std::map<int64_t, Timed> timed;      // by timed entry id
  std::map<int64_t, int64_t> entries;  // owned entry id to its timed entry id
};

LocalFeaturesC::LocalFeaturesC(const std::string& dataDir) : state_(std::make_unique<State>()) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "does not read");
  JsonData root;
  // A parse error is passed on through Refuse so that its message names the file like the other
  // faults. root is declared outside the block because the rows below are read from it.
  try {
    root = game::JsonCodec::Deserialize(*text);
  } catch (const std::exception& e) {
    Refuse(path, e.what());
  }
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "is not an object");
  state_->factor = Whole(*object, "convert_factor", path);
  // The timed entries have to be loaded before the owned ones, whose links are checked against
  // them.
  for (const JsonData& item : ListOf(*object, "timed_entries", path)) {
    const JsonObject* row = item.If<JsonObject>();
    if (row == nullptr) Refuse(path, "a timed entry is not an object");
    const int64_t id = Whole(*row, "id", path);
    // The assignment below would silently replace an earlier entry with the same id, so repeats
    // are caught first.
    if (state_->timed.contains(id)) Refuse(path, "timed entry " + std::to_string(id) + " is given twice");
    // The values follow the member order of Timed: level, value, kind, commander.
    state_->timed[id] = {Whole(*row, "level", path), Whole(*row, "value", path), Whole(*row, "kind", path),
                         Whole(*row, "commander", path)};
  }
  for (const JsonData& item : ListOf(*object, "entries", path)) {
    const JsonObject* row = item.If<JsonObject>();
    if (row == nullptr) Refuse(path, "an entry is not an object");
    const int64_t id = Whole(*row, "id", path);
    const int64_t timed = Whole(*row, "timed_entry", path);
    if (!state_->timed.contains(timed)) Refuse(path, "entry " + std::to_string(id) + " names no timed entry");
    // emplace leaves an existing entry as it is and reports false, which reveals the repeated id.
    if (!state_->entries.emplace(id, timed).second) Refuse(path, "entry " + std::to_string(id) + " is given twice");
  }
}

// Defaulted here, where State is complete; unique_ptr cannot destroy an incomplete type, so this
// cannot move into the header.
LocalFeaturesC::~LocalFeaturesC() = default;

JsonData LocalFeaturesC::TimedEntryList() const {
  std::lock_guard lock(state_->mutex);
  JsonList list;
  for (const auto& [id, t] : state_->timed) {
    JsonObject row;
    row.insert_or_assign(std::string(K::kItemId), Text(id));
    row.insert_or_assign(std::string(K::kEntryKind), JsonData(std::string(K::kTimedEntryKind)));
    row.insert_or_assign(std::string(K::kValue1), Text(t.level));
    row.insert_or_assign(std::string(K::kValue2), Text(t.value));
    row.insert_or_assign(std::string(K::kValue3), Text(t.kind));
    // The row tells only whether the entry is carried, not by whom.
    row.insert_or_assign(std::string(K::kStatus), Text(t.commander > 0 ? kCarried : kFree));
    list.push_back(JsonData(std::move(row)));
  }
  return JsonData(std::move(list));
}

JsonData LocalFeaturesC::EntryList() const {
  std::lock_guard lock(state_->mutex);
  JsonList list;
  for (const auto& [id, timed] : state_->entries) {
    JsonObject row;
    // The owned entry's id goes under kParams and the id of its timed entry under kId. Swapping
    // them would break the link: a client reading the demo list finds owned entry 2 with the value
    // 502.
    row.insert_or_assign(std::string(K::kParams), Text(id));
    row.insert_or_assign(std::string(K::kId), Text(timed));
    row.insert_or_assign(std::string(K::kPurchaseNumber), JsonData(std::string(game::EntryCountModel::kLinkedStateText)));
    row.insert_or_assign(std::string(K::kEntryCount), Text(1));
    list.push_back(JsonData(std::move(row)));
  }
  return JsonData(std::move(list));
}

JsonData LocalFeaturesC::SlotUpdate(const JsonData& params, const WalletChange& changeWallet) {
  const std::optional<int64_t> commander = Param(params, K::kCommanderId);
  std::array<std::optional<int64_t>, 3> slots = {Param(params, K::kSkillSlot1), Param(params, K::kSkillSlot2),
                                                 Param(params, K::kSkillSlot3)};
  {
    std::lock_guard lock(state_->mutex);
    // The whole request is checked before anything changes: a positive commander and three
    // readable slots, each 0 for empty or a listed id. One bad slot rejects all three, and the
    // code below can dereference them without another check.
    const bool whole = commander && *commander > 0 &&
                       std::all_of(slots.begin(), slots.end(), [&](const std::optional<int64_t>& s) {
                         return s && (*s == 0 || state_->timed.contains(*s));
                       });
    if (whole) {
      // Everything the commander held is released first and the named entries are marked after.
      // The other way round, the release would also clear the new marks. An entry carried by
      // another commander simply passes to this one.
      for (auto& [id, t] : state_->timed) {
        if (t.commander == *commander) t.commander = 0;
      }
      for (const auto& slot : slots) {
        if (*slot != 0) state_->timed[*slot].commander = *commander;
      }
    }
  }
  // A zero change fetches the current balance. Accepted and rejected requests get the same kind of
  // reply, so only the list shows whether the slots changed.
  return FakeGameServer::WalletReply(changeWallet({0, 0, 0, 0}));
}

JsonData LocalFeaturesC::Conversion(const JsonData& params, const WalletChange& changeWallet) {
  const std::optional<int64_t> entry = Param(params, K::kEntryId);
  int64_t amount = 0;
  {
    std::lock_guard lock(state_->mutex);
    // An unreadable id, an unknown one and an entry already converted all end here with amount 0,
    // so repeating a request pays nothing more.
    const auto held = entry ? state_->entries.find(*entry) : state_->entries.end();
    if (held != state_->entries.end()) {
      // The server's own level and factor decide the amount, not the client.
      const auto timed = state_->timed.find(held->second);
      // Level 6 with factor 1000 pays 6000. The amount is taken before the erase, which ends the
      // life of the entry it is read from.
      amount = timed->second.level * state_->factor;
      state_->timed.erase(timed);
      state_->entries.erase(held);
    }
  }
  return FakeGameServer::WalletReply(changeWallet({amount, 0, 0, 0}));
}

void ServeFeaturesC(FakeGameServer& server, const std::string& dataDir, LocalFeaturesC::WalletChange changeWallet) {
  // The handlers share ownership, so the object lives until the last of them is dropped. A bad
  // file throws here, before any reply on the server has been replaced.
  auto features = std::make_shared<LocalFeaturesC>(dataDir);
  server.SetReply(200001, [features](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, features->TimedEntryList());
  });
  server.SetReply(190001, [features](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, features->EntryList());
  });
  // changeWallet is copied into each handler that needs it, so the caller's own function object
  // need not outlive this call.
  server.SetReply(180005, [features, changeWallet](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, features->SlotUpdate(c.params, changeWallet));
  });
  server.SetReply(190002, [features, changeWallet](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, features->Conversion(c.params, changeWallet));
  });
}

}  // namespace localserver
