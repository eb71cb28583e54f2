/*
 * Runs a workshop in memory: items forged from materials, taken apart or equipped, one timed
 * production job, and slot levels and cells that are bought. The constructor fills the state and
 * the recipe and price tables from files, and Serve connects wallet, points and clock and
 * registers the handlers. No timer ends a job; a finished one is settled when a later command
 * looks at the clock. The handlers share one mutex, and the methods ending in Locked expect it to
 * be held. Forging and dismantling answer with the whole state even when refused, while the
 * production, equipping and cell commands answer with a status.
 */
#include "tools/localserver/LocalWorkshop.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;
using namespace params;


constexpr int32_t kDone = 1;
// Used for an unknown item and for a cell past the end of the price table; kShort means too few
// slots or too little premium. The production commands refuse with 0 instead.
constexpr int32_t kRefused = -1;
constexpr int32_t kShort = -2;
constexpr int32_t kPayPoints = 1;
constexpr int32_t kPayPremium = 2;
// Items that can be equipped at slot level 0; each level adds one, so level 2 allows 6.
constexpr int32_t kBaseSlots = 4;

// The key is required: a missing one is refused just like a negative number or one above the
// int32_t range, which keeps the cast exact.
int32_t Amount(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  if (number == nullptr || *number < 0 || *number > std::numeric_limits<int32_t>::max()) {
    Refuse(path, "\"" + S(key) + "\" is not an amount");
  }
  return static_cast<int32_t>(*number);
}

// std::stof throws both for text that is no number and for a value out of range; the catch turns
// either into a refusal that names the path.
float CellFloat(const std::vector<std::string>& row, size_t index, const std::string& path) {
  if (index >= row.size()) Refuse(path, "a row without its factor");
  try {
    return std::stof(row[index]);
  } catch (const std::exception&) {
    Refuse(path, "a factor that is no number");
  }
}

game::TableGrid Table(const std::string& dataDir, const char* name) {
  const std::string path = engine::PathCombine(dataDir, std::string(name) + ".csv");
  if (!engine::FileIO::Exists(path)) Refuse(path, "missing");
  return game::TablePacker::ReadTableFile(path);
}

// Looks up with find because operator[] would insert a zero entry, which StateLocked would then
// send and DismantleReply would take for a known material.
int32_t Held(const std::map<int32_t, int32_t>& materials, int32_t id) {
  const auto found = materials.find(id);
  return found != materials.end() ? found->second : 0;
}

JsonData Status(int32_t status) {
  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), Text(status));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

}  // namespace

// Loads the saved state first, then the tables. As Refuse does not come back, a bad entry stops
// the loading instead of leaving a half-filled workshop.
LocalWorkshop::LocalWorkshop(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData data = ReadObjectFile(path);
  const JsonObject* root = data.If<JsonObject>();
  slotLevel_ = Amount(*root, "slot_level", path);
  boughtCells_ = Amount(*root, "bought_cells", path);
  const JsonData* materials = root->find("materials");
  if (materials == nullptr || materials->If<JsonObject>() == nullptr) Refuse(path, "\"materials\" is not an object");
  for (const auto& [key, count] : *materials->If<JsonObject>()) {
    int32_t id = 0;
    const int64_t* number = count.If<int64_t>();
    if (!engine::TryParseInt32(key, id) || number == nullptr || *number < 0) Refuse(path, "a material without its count");
    materials_[id] = static_cast<int32_t>(*number);
  }
  const JsonData* items = root->find("items");
  if (items == nullptr || items->If<JsonList>() == nullptr) Refuse(path, "\"items\" is not a list");
  for (const JsonData& entry : *items->If<JsonList>()) {
    const JsonObject* object = entry.If<JsonObject>();
    if (object == nullptr) Refuse(path, "an item that is not an object");
    Item item;
    item.id = Amount(*object, "id", path);
    item.definition = Amount(*object, "definition", path);
    item.recipe = Amount(*object, "recipe", path);
    item.level = Amount(*object, "level", path);
    item.type = Amount(*object, "type", path);
    item.equipped = Amount(*object, "equipped", path);
    const JsonData* stats = object->find("stats");
    // Stats are optional: an item without the list simply has none, but a malformed pair inside it
    // is refused.
    if (stats != nullptr && stats->If<JsonList>() != nullptr) {
      for (const JsonData& pair : *stats->If<JsonList>()) {
        const JsonList* two = pair.If<JsonList>();
        if (two == nullptr || two->size() != 2 || (*two)[0].If<int64_t>() == nullptr || (*two)[1].If<int64_t>() == nullptr) {
          Refuse(path, "a stat that is not [effect, value]");
        }
        item.stats.push_back({static_cast<int32_t>(*(*two)[0].If<int64_t>()), static_cast<int32_t>(*(*two)[1].If<int64_t>())});
      }
    }
    // Keeps the next id above the loaded ones whatever their order: after ids 9 and 3 it is at
    // least 10, so a forged item cannot share an id.
    nextItemId_ = std::max(nextItemId_, item.id + 1);
    items_.push_back(std::move(item));
  }
  const std::string tables = dataDir + "/";
  for (const auto& row : Table(dataDir, "exchange_catalogue")) {
    // Filled by position, with column 3 skipped, so the cells must stay in the order of the
    // struct's fields.
    forges_[Cell(row, 0, tables)] = Forge{Cell(row, 1, tables), Cell(row, 2, tables), Cell(row, 4, tables),
                                          Cell(row, 5, tables), Cell(row, 6, tables), Cell(row, 7, tables)};
  }
  for (const auto& row : Table(dataDir, "craft_items")) mainEffects_[Cell(row, 0, tables)] = Cell(row, 3, tables);
  for (const auto& row : Table(dataDir, "exchange_offers")) {
    productions_[Cell(row, 0, tables)] =
        Production{Cell(row, 1, tables), Cell(row, 2, tables), Cell(row, 3, tables), Cell(row, 4, tables)};
  }
  for (const auto& row : Table(dataDir, "exchange_tiers")) {
    // The first price is premium and the second points, as SlotLevelReply reads them; the key is
    // the level being bought.
    slotPrices_[Cell(row, 0, tables)] = {Cell(row, 1, tables), Cell(row, 2, tables)};
  }
  for (const auto& row : Table(dataDir, "inventory_cells")) cellPrices_.push_back(Cell(row, 1, tables));
  // SkipPrice stops at the first threshold above the time, so these rows must be in ascending
  // order of their first column.
  for (const auto& row : Table(dataDir, "price_steps_time")) {
    skipSteps_.push_back({static_cast<float>(Cell(row, 0, tables)), CellFloat(row, 1, tables), CellFloat(row, 2, tables),
                          CellFloat(row, 3, tables)});
  }
}

// Only 370001 asks for the job part of the state. The reply methods call these callbacks with
// mutex_ held, so a callback that came back into a locking method here would hang.
void LocalWorkshop::Serve(FakeGameServer& server, WalletChange changeWallet, Points points, Clock now) {
  {
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    points_ = std::move(points);
    now_ = std::move(now);
  }
  server.SetReply(370001, [this](const FakeGameServer::Command&) { return StateReply(true); });
  server.SetReply(370002, [this](const FakeGameServer::Command& c) { return ForgeReply(c.params); });
  server.SetReply(370003, [this](const FakeGameServer::Command& c) { return DismantleReply(c.params); });
  server.SetReply(370006, [this](const FakeGameServer::Command& c) { return SlotLevelReply(c.params); });
  server.SetReply(370007, [this](const FakeGameServer::Command& c) { return StartProductionReply(c.params); });
  server.SetReply(370008, [this](const FakeGameServer::Command&) { return FinishNowReply(); });
  server.SetReply(370009, [this](const FakeGameServer::Command& c) { return EquipReply(c.params); });
  server.SetReply(370010, [this](const FakeGameServer::Command&) { return BuyCellReply(); });
}

// Adds one product if the job's end has been reached, the exact second included, and frees the
// place for the next job. The material was already taken at the start. Returns false when there is
// no job or it still runs.
bool LocalWorkshop::SettleJobLocked(int64_t now) {
  if (job_.product == 0 || job_.endsAt > now) return false;
  ++materials_[job_.product];
  finishedProduct_ = job_.product;
  reportFinished_ = true;
  job_ = {};
  return true;
}

// Picks the last row whose threshold is not above the time, then prices the whole time with that
// row's three factors. With thresholds 0, 60 and 3600, 90 s uses the row for 60. Zero or negative
// time costs nothing, and so does a time below the first threshold.
int32_t LocalWorkshop::SkipPrice(int64_t seconds) const {
  if (seconds <= 0) return 0;
  const std::array<float, 4>* step = nullptr;
  for (const auto& row : skipSteps_) {
    if (row[0] > static_cast<float>(seconds)) break;
    step = &row;
  }
  if (step == nullptr) return 0;
  const int32_t amount = static_cast<int32_t>(std::min<int64_t>(seconds, std::numeric_limits<int32_t>::max()));
  return game::PriceTable::ComputePrice(amount, (*step)[1], (*step)[2], (*step)[3]);
}

// Needs mutex_ held. Without withJob the job key is left out altogether; with it and nothing to
// report, the key holds an empty object.
JsonData LocalWorkshop::StateLocked(bool withJob) {
  JsonObject reply;
  reply.insert_or_assign(S(K::kLevel), Text(slotLevel_));
  reply.insert_or_assign(S(K::kExchangePurchases), Text(boughtCells_));
  JsonObject entries;
  for (const Item& item : items_) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kId), Text(item.id));
    entry.insert_or_assign(S(K::kExchangeValue2), Text(item.definition));
    entry.insert_or_assign(S(K::kExchangeValue3), Text(item.recipe));
    entry.insert_or_assign(S(K::kExchangeValue4), Text(item.level));
    entry.insert_or_assign(S(K::kKind), Text(item.type));
    entry.insert_or_assign(S(K::kExchangeActive), Text(item.equipped));
    JsonList costs;
    for (const auto& [effect, value] : item.stats) {
      JsonObject cost;
      cost.insert_or_assign(S(K::kExchangeCostId), Text(effect));
      cost.insert_or_assign(S(K::kExchangeCostAmount), Text(value));
      costs.push_back(JsonData(std::move(cost)));
    }
    entry.insert_or_assign(S(K::kExchangeCosts), JsonData(std::move(costs)));
    entries.insert_or_assign(std::to_string(item.id), JsonData(std::move(entry)));
  }
  reply.insert_or_assign(S(K::kExchangeEntries), JsonData(std::move(entries)));
  JsonObject materials;
  for (const auto& [id, count] : materials_) materials.insert_or_assign(std::to_string(id), Text(count));
  reply.insert_or_assign(S(K::kExchangeMaterials), JsonData(std::move(materials)));
  if (withJob) {
    JsonObject job;
    // A running job goes before a finished one still to be reported: the flag then stays set until
    // a state is asked for with no job running.
    if (job_.product != 0) {
      job.insert_or_assign(S(K::kExchangeJobValue), Text(job_.product));
      job.insert_or_assign(S(K::kExchangeJobMaterial), Text(job_.consumed));
      job.insert_or_assign(S(K::kExchangeJobSeconds), Text(job_.endsAt - Now()));
    } else if (reportFinished_) {
      // Reported once without seconds: the client shows it as collected.
      job.insert_or_assign(S(K::kExchangeJobValue), Text(finishedProduct_));
      reportFinished_ = false;
    }
    reply.insert_or_assign(S(K::kExchangeJob), JsonData(std::move(job)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalWorkshop::StateReply(bool withJob) {
  std::lock_guard lock(mutex_);
  // Settled before the state is built, so a job that has just ended shows up in the material
  // counts and not as still running.
  SettleJobLocked(Now());
  return StateLocked(withJob);
}

// Needs a known recipe of type 1 to 3, a main effect for that type and enough material. With 4
// held and 5 needed, nothing is taken and the unchanged state goes back. The new item starts at
// level 1 with a single stat: the main effect with the recipe's value.
JsonData LocalWorkshop::ForgeReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t recipeId = IntParam(params, K::kExchangeValue3);
  const auto forge = forges_.find(recipeId);
  // Forged only from what the recipe's material count covers.
  // The recipe's type is the item's definition, whose main effect the
  // forged item carries.
  const auto effect = forge != forges_.end() ? mainEffects_.find(forge->second.type) : mainEffects_.end();
  if (forge != forges_.end() && forge->second.type >= 1 && forge->second.type <= 3 && effect != mainEffects_.end() &&
      Held(materials_, forge->second.material) >= forge->second.amount) {
    materials_[forge->second.material] -= forge->second.amount;
    Item item;
    item.id = nextItemId_++;
    item.definition = forge->second.type;
    item.recipe = recipeId;
    item.level = 1;
    item.type = forge->second.type;
    item.stats.push_back({effect->second, forge->second.value});
    items_.push_back(std::move(item));
  }
  return StateLocked(false);
}

// An equipped item stays as it is. The reward is added only to a material that already has an
// entry, even one at 0; the item is removed either way.
JsonData LocalWorkshop::DismantleReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t id = IntParam(params, K::kId);
  const auto item = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
  if (item != items_.end() && item->equipped < 1) {
    const auto forge = forges_.find(item->recipe);
    if (forge != forges_.end() && materials_.contains(forge->second.rewardKey)) {
      materials_[forge->second.rewardKey] += forge->second.rewardAmount;
    }
    items_.erase(item);
  }
  return StateLocked(false);
}

// Buys the level after the current one, for premium or points as the client chooses. Without a
// price row for it, or with too small a balance, the reply carries the old level. Calling points_
// with 0 reads the balance.
JsonData LocalWorkshop::SlotLevelReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t kind = IntParam(params, K::kKind);
  const auto price = slotPrices_.find(slotLevel_ + 1);
  if (price != slotPrices_.end()) {
    if (kind == kPayPremium && changeWallet_ && changeWallet_(Amounts{})[3] >= price->second[0]) {
      changeWallet_(Amounts{0, 0, 0, -int64_t{price->second[0]}});
      ++slotLevel_;
    } else if (kind == kPayPoints && points_ && points_(0) >= price->second[1]) {
      points_(-int64_t{price->second[1]});
      ++slotLevel_;
    }
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kLevel), Text(slotLevel_));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalWorkshop::StartProductionReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int64_t now = Now();
  // An ended job must be settled first, or it would still hold the only place and could not supply
  // its product to this recipe.
  SettleJobLocked(now);
  const auto recipe = productions_.find(IntParam(params, K::kId));
  // One at a time, and only the table's recipe from what is held.
  if (job_.product != 0 || recipe == productions_.end() ||
      recipe->second.consumed != IntParam(params, K::kExchangeMaterialKey) ||
      recipe->second.product != IntParam(params, K::kExchangeTradeValue) ||
      Held(materials_, recipe->second.consumed) < recipe->second.amount) {
    return Status(0);
  }
  materials_[recipe->second.consumed] -= recipe->second.amount;
  // Uses the same clock reading as the settling above: started at 1000, a 60 s recipe ends at
  // 1060.
  job_ = Job{recipe->second.product, recipe->second.consumed, now + recipe->second.seconds};
  return Status(kDone);
}

// Does not settle first, but a job already past its end has no time left, so SkipPrice makes it
// free.
JsonData LocalWorkshop::FinishNowReply() {
  std::lock_guard lock(mutex_);
  const int64_t now = Now();
  if (job_.product == 0 || !changeWallet_) return Status(0);
  const int32_t price = SkipPrice(job_.endsAt - now);
  if (changeWallet_(Amounts{})[3] < price) return Status(0);
  const Amounts wallet = changeWallet_(Amounts{0, 0, 0, -int64_t{price}});
  // SettleJobLocked accepts only a job whose end has come, so the end is moved to now before the
  // call. The report flag is cleared afterwards because settling sets it.
  job_.endsAt = now;
  SettleJobLocked(now);
  // The client collects it itself: no finished report follows.
  reportFinished_ = false;
  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), Text(kDone));
  reply.insert_or_assign(S(K::kPremium), Text(wallet[3]));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// kExchangeValue2 carries the item's id here, whereas StateLocked sends the definition under the
// same key. A switch value other than 1 takes the item off.
JsonData LocalWorkshop::EquipReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t id = IntParam(params, K::kExchangeValue2);
  const int32_t on = IntParam(params, K::kExchangeActive) == 1 ? 1 : 0;
  const auto item = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
  if (item == items_.end()) return Status(kRefused);
  const auto equipped = std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.equipped > 0; });
  // Only an item not yet equipped counts against the limit, so repeating the command for an
  // equipped one succeeds even when the slots are full.
  if (on == 1 && item->equipped < 1 && equipped >= kBaseSlots + slotLevel_) return Status(kShort);
  item->equipped = on;
  return Status(kDone);
}

JsonData LocalWorkshop::BuyCellReply() {
  std::lock_guard lock(mutex_);
  int32_t free = 0;
  // Counts the free cells as everything up to the last one without a price. For prices 0, 0, 0,
  // 50, 80 that is 3, and with one cell bought the next is index 4, at 80.
  for (size_t i = 0; i < cellPrices_.size(); ++i) {
    if (cellPrices_[i] <= 0) free = static_cast<int32_t>(i) + 1;
  }
  const size_t next = static_cast<size_t>(free + boughtCells_);
  if (next >= cellPrices_.size()) return Status(kRefused);
  const int32_t price = cellPrices_[next];
  if (!changeWallet_ || changeWallet_(Amounts{})[3] < price) return Status(kShort);
  const Amounts wallet = changeWallet_(Amounts{0, 0, 0, -int64_t{price}});
  ++boughtCells_;
  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), Text(kDone));
  reply.insert_or_assign(S(K::kExchangePremiumBalance), Text(wallet[3]));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// Returns a copy, so the caller can go through the items after the lock is released.
std::vector<LocalWorkshop::Item> LocalWorkshop::items() const {
  std::lock_guard lock(mutex_);
  return items_;
}

int32_t LocalWorkshop::materialCount(int32_t material) const {
  std::lock_guard lock(mutex_);
  const auto found = materials_.find(material);
  return found != materials_.end() ? found->second : 0;
}

int32_t LocalWorkshop::slotLevel() const {
  std::lock_guard lock(mutex_);
  return slotLevel_;
}

int32_t LocalWorkshop::boughtCells() const {
  std::lock_guard lock(mutex_);
  return boughtCells_;
}

LocalWorkshop::Job LocalWorkshop::job() const {
  std::lock_guard lock(mutex_);
  return job_;
}

}  // namespace localserver
