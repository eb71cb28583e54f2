/*
 * Keeps a player's unit training for one run of the local server: a queue for each building, the
 * army the finished units join, and the saved presets. The constructor fills the start state from
 * scripted replies and reads costs and times from the data tables; Serve then hands over the
 * wallet, clock and price functions and registers the handlers. No timer runs: queues catch up
 * with the clock when they are listed or finished early. Handlers take mutex_ before touching the
 * shared state, and the helpers they call expect it held. A wallet change of zeros is how the
 * balance is read.
 */
#include "tools/localserver/LocalTraining.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// The troop table's columns the server prices and times units by.
constexpr size_t kIdColumn = 0;
constexpr size_t kSpaceColumn = 7;
constexpr size_t kCodeAColumn = 8;
constexpr size_t kAmountAColumn = 9;
constexpr size_t kCodeBColumn = 10;
constexpr size_t kAmountBColumn = 11;
// The highest column in use, so the constructor's one length check against it covers the lower
// ones too.
constexpr size_t kSecondsColumn = 14;
// The cost codes of the three resources and of premium.
constexpr int32_t kPremiumCode = 5;
constexpr int32_t kAccepted = 1;
constexpr int32_t kRefused = 0;
// The game constants priced as presets 2 and 3.
constexpr std::string_view kPresetPriceKeys[2] = {"production_slot_value", "production_slot_price"};
// Joins a unit type and its count in a preset's stored text: 2 units of type 16 are "16_2".
constexpr char kPresetSeparator = '_';

// Numbers in most replies here travel as JSON strings.
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// Finds the object in a command's parameters, unwrapping lists around it. Any other shape gives an
// empty object, so later lookups find nothing and need no null check. The result refers into
// params and must not outlive it.
const JsonObject& Object(const JsonData& params) {
  // Static, because the function returns a reference to it.
  static const JsonObject kNone;
  // 150001 sends its object inside a list of one.
  if (const JsonList* list = params.If<JsonList>(); list != nullptr && !list->empty()) return Object(list->front());
  const JsonObject* object = params.If<JsonObject>();
  return object != nullptr ? *object : kNone;
}

bool ReadNumber(const JsonData& value, int32_t& out) {
  if (const int64_t* number = value.If<int64_t>()) {
    // Checked before the cast, which would otherwise turn a number too large for 32 bits into a
    // different one.
    if (*number < INT32_MIN || *number > INT32_MAX) return false;
    out = static_cast<int32_t>(*number);
    return true;
  }
  const std::string* text = value.If<std::string>();
  return text != nullptr && engine::TryParseInt32(*text, out);
}

// {"<type>": "<count>", ...}, or a list of such single-pair objects; false
// for any other shape or a count below 0.
bool ReadUnits(const JsonData* value, LocalTraining::Units& out) {
  // A missing list counts as no units and is no fault, so a request without it empties the queue
  // or the preset it names.
  if (value == nullptr) return true;
  const auto readObject = [&out](const JsonObject& object) {
    for (const auto& [key, count] : object) {
      int32_t type = 0, n = 0;
      // Pairs read before the faulty one stay in out, so a caller that needs all or nothing has to
      // check the result.
      if (!engine::TryParseInt32(key, type) || !ReadNumber(count, n) || n < 0) return false;
      // Zero counts are dropped here. Advance and QueueReply rely on it: they lower the front
      // count and remove the entry when it reaches exactly 0, which a count starting at 0 would
      // skip.
      if (n > 0) out.emplace_back(type, n);
    }
    return true;
  };
  if (const JsonObject* object = value->If<JsonObject>()) return readObject(*object);
  if (const JsonList* list = value->If<JsonList>()) {
    for (const JsonData& element : *list) {
      const JsonObject* object = element.If<JsonObject>();
      if (object == nullptr || !readObject(*object)) return false;
    }
    return true;
  }
  return false;
}

// Adds up all entries of the type, since a queue may hold it in several places: 2 of type 16, 1 of
// type 17 and 1 more of type 16 give 3 for type 16.
int32_t CountOf(const LocalTraining::Units& units, int32_t type) {
  int32_t n = 0;
  for (const auto& [t, c] : units) {
    if (t == type) n += c;
  }
  return n;
}

}  // namespace

LocalTraining::LocalTraining(const std::string& dataDir, const std::map<int32_t, JsonData>& scripted) {
  // The scripted 150003 reply is only the starting army; later replies are built from army_.
  if (const auto army = scripted.find(150003); army != scripted.end()) ReadUnits(&army->second, army_);
  if (const auto presets = scripted.find(150011); presets != scripted.end()) {
    if (const JsonObject* table = presets->second.If<JsonObject>()) {
      for (const auto& [key, list] : *table) {
        int32_t number = 0;
        Units units;
        // A preset with an unreadable number or list is left out, and the others still load.
        if (!engine::TryParseInt32(key, number) || !ReadUnits(&list, units)) continue;
        auto& texts = presets_[number];
        for (const auto& [type, count] : units) texts.push_back(std::to_string(type) + kPresetSeparator + std::to_string(count));
      }
    }
  }
  // Every player owns the first preset.
  if (presets_.empty()) presets_[1] = {};
  try {
    for (const std::vector<std::string>& row : game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, kTroopFile))) {
      int32_t id = 0;
      Troop troop;
      // The length test comes first, so the column reads after it stay within the row. A row with
      // any unreadable column is skipped whole, which leaves its unit unknown and refused in
      // queues and presets.
      if (row.size() <= kSecondsColumn || !engine::TryParseInt32(row[kIdColumn], id) ||
          !engine::TryParseInt32(row[kSpaceColumn], troop.space) ||
          !engine::TryParseInt32(row[kCodeAColumn], troop.cost[0].first) ||
          !engine::TryParseInt32(row[kAmountAColumn], troop.cost[0].second) ||
          !engine::TryParseInt32(row[kCodeBColumn], troop.cost[1].first) ||
          !engine::TryParseInt32(row[kAmountBColumn], troop.cost[1].second) ||
          !engine::TryParseInt32(row[kSecondsColumn], troop.seconds)) {
        continue;
      }
      troops_[id] = troop;
    }
  } catch (const game::TablePackError&) {
    // Without the table no unit is trained.
  }
  try {
    for (const std::vector<std::string>& row :
         game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, kConstantsFile))) {
      for (size_t i = 0; i < presetPrices_.size(); ++i) {
        int32_t price = 0;
        // The first key prices the second preset and the second key the third, the order in which
        // UnlockPresetReply indexes them.
        if (row.size() > 1 && row[0] == kPresetPriceKeys[i] && engine::TryParseInt32(row[1], price)) {
          presetPrices_[i] = price;
        }
      }
    }
  } catch (const game::TablePackError&) {
    // Presets then cost nothing.
  }
}

void LocalTraining::Serve(FakeGameServer& server, WalletChange changeWallet, Clock now, TimePrice timePrice) {
  {
    // The functions are stored before the handlers are registered, so no handler can call an empty
    // one. The handlers hold this pointer, so the object has to outlive their use by the server.
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    now_ = std::move(now);
    timePrice_ = std::move(timePrice);
  }
  server.SetReply(150001, [this](const FakeGameServer::Command& c) { return QueueReply(c.params); });
  server.SetReply(150002, [this](const FakeGameServer::Command&) { return QueuesReply(); });
  server.SetReply(150003, [this](const FakeGameServer::Command&) { return ArmyReply(); });
  server.SetReply(150004, [this](const FakeGameServer::Command& c) { return FinishNowReply(c.params); });
  server.SetReply(150008, [this](const FakeGameServer::Command&) { return StorageReply(); });
  server.SetReply(150009, [this](const FakeGameServer::Command&) { return WalletOnlyReply(); });
  server.SetReply(150010, [this](const FakeGameServer::Command& c) { return FinishAllReply(c.params); });
  server.SetReply(150011, [this](const FakeGameServer::Command&) { return PresetsReply(); });
  server.SetReply(150012, [this](const FakeGameServer::Command&) { return UnlockPresetReply(); });
  server.SetReply(150013, [this](const FakeGameServer::Command& c) { return SavePresetReply(c.params); });
}

// The wallet change for training one unit, so costs are negative: 50 of code 1 and 20 of code 3
// give {-50, 0, -20, 0}. An unknown type gives all zeros, which is why QueueReply turns such types
// away first.
LocalTraining::Amounts LocalTraining::CostOf(int32_t unitType) const {
  Amounts delta{};
  const auto troop = troops_.find(unitType);
  if (troop == troops_.end()) return delta;
  for (const auto& [code, amount] : troop->second.cost) {
    // Codes 1 to 3 map to wallet places 0 to 2, and a code that is neither one of these nor
    // premium adds no cost.
    if (code >= 1 && code <= 3) delta[static_cast<size_t>(code - 1)] -= amount;
    if (code == kPremiumCode) delta[3] -= amount;
  }
  // A cost with premium is paid with the premium alone, as the client pays it.
  if (delta[3] < 0) delta[0] = delta[1] = delta[2] = 0;
  return delta;
}

JsonData LocalTraining::WalletElement(const Amounts& wallet) const {
  return FakeGameServer::Element(0, FakeGameServer::WalletReply(wallet));
}

// Takes no lock itself, as its callers already hold mutex_. A type new to the army goes to the
// end, so the existing order stays.
void LocalTraining::AddToArmy(int32_t unitType, int32_t count) {
  for (auto& [type, n] : army_) {
    if (type != unitType) continue;
    n += count;
    return;
  }
  army_.emplace_back(unitType, count);
}

// Takes all of count or nothing. A negative count gives units back: -2 adds two. A count of 0
// still answers false for a type the army does not hold.
bool LocalTraining::TakeFromArmy(int32_t unitType, int32_t count) {
  std::lock_guard lock(mutex_);
  if (count < 0) {
    AddToArmy(unitType, -count);
    return true;
  }
  const auto it = std::find_if(army_.begin(), army_.end(), [unitType](const auto& e) { return e.first == unitType; });
  if (it == army_.end() || it->second < count) return false;
  it->second -= count;
  // Entries that reach 0 are removed, so the army replies do not list types with no units left.
  if (it->second == 0) army_.erase(it);
  return true;
}

// Moves the units finished by now into the army, one at a time from the front. With 3 units of 30
// seconds, a start of 1000 and now 1070, two join the army, the start becomes 1060 and the third
// has 10 seconds behind it.
void LocalTraining::Advance(Queue& queue, int64_t now) {
  while (!queue.items.empty()) {
    auto& [type, count] = queue.items.front();
    const auto troop = troops_.find(type);
    // A type missing from the table takes 0 seconds and is delivered at once; the count still
    // falls on each pass, so the loop ends.
    const int32_t seconds = troop != troops_.end() ? troop->second.seconds : 0;
    if (now - queue.startSeconds < seconds) return;
    // Moved on by the unit's own time and not set to now, so the time already spent on the next
    // unit is kept.
    queue.startSeconds += seconds;
    AddToArmy(type, 1);
    // Erasing invalidates the type and count references, so they must not be read after this.
    if (--count == 0) queue.items.erase(queue.items.begin());
  }
  // Reached only with an empty queue: idle time must not count towards units queued later.
  queue.startSeconds = now;
}

void LocalTraining::AdvanceAll(int64_t now) {
  for (auto& [id, queue] : queues_) Advance(queue, now);
}

// Replaces a building's queue with the list the client sends and charges only the difference: 3
// queued and 5 sent pays for 2. Each refusal answers the current wallet, with the queue's units
// unpaid and unreplaced.
JsonData LocalTraining::QueueReply(const JsonData& params) {
  const JsonObject& values = Object(params);
  int32_t buildingId = 0, delivered = 0;
  Units sent;
  const bool read = FakeGameServer::ReadInt(values, K::kBuildingId, buildingId) &&
                    ReadUnits(values.find(K::kUnitCounts), sent);
  // The delivered unit is optional; without it the value stays 0 and the delivery step is skipped.
  FakeGameServer::ReadInt(values, K::kExtraValue, delivered);
  std::lock_guard lock(mutex_);
  const Amounts wallet = changeWallet_(Amounts{});
  if (!read || buildingId <= 0) return WalletElement(wallet);
  const int64_t now = now_();
  // Creates an empty queue for a building seen for the first time. It may stay empty if the
  // request is refused, and QueuesReply passes over it.
  Queue& queue = queues_[buildingId];
  if (queue.items.empty()) queue.startSeconds = now;
  // A unit the client delivered joins the army; the next one starts now.
  if (delivered > 0 && !queue.items.empty() && queue.items.front().first == delivered) {
    // Has to come before the comparison below. With 3 queued and one delivered, a sent list of 2
    // then changes nothing; counted against 3, it would refund a unit the army already has. The
    // delivery stands even if the new list is refused.
    AddToArmy(delivered, 1);
    if (--queue.items.front().second == 0) queue.items.erase(queue.items.begin());
    queue.startSeconds = now;
  }
  // Units gained are paid, units lost refunded, at the table's costs.
  Amounts delta{};
  // The types of both lists, each once, so a type that is only in the old queue is refunded and
  // one that is in both is not charged twice.
  std::vector<int32_t> types;
  for (const auto& [t, c] : queue.items) types.push_back(t);
  for (const auto& [t, c] : sent) types.push_back(t);
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  for (int32_t type : types) {
    // One unknown type refuses the whole list, before anything is paid or replaced.
    if (troops_.count(type) == 0) return WalletElement(wallet);
    const int64_t change = CountOf(sent, type) - CountOf(queue.items, type);
    const Amounts unit = CostOf(type);
    for (size_t r = 0; r < delta.size(); ++r) {
      // Premium paid for a unit is not given back.
      if (change < 0 && r == 3) continue;
      // The unit cost is negative, so a gain lowers the wallet and a loss raises it: 5 queued, 3
      // sent and a cost of -50 give -2 times -50, a refund of 100.
      delta[r] += unit[r] * change;
    }
  }
  for (size_t r = 0; r < delta.size(); ++r) {
    // Tested on the summed change, so refunds for dropped units can pay for added ones in the same
    // request.
    if (wallet[r] + delta[r] < 0) return WalletElement(wallet);  // short: the server's queue stands
  }
  // Read before sent is moved into the queue. If the front type is the same, the start time stays
  // and the unit in training keeps its progress; otherwise the new front unit starts now.
  const bool headKept = !queue.items.empty() && !sent.empty() && queue.items.front().first == sent.front().first;
  queue.items = std::move(sent);
  if (!headKept) queue.startSeconds = now;
  return WalletElement(changeWallet_(delta));
}

// Finishes one building's queue for premium. The client's premium field must be readable, but its
// amount is not used: the price is worked out here.
JsonData LocalTraining::FinishNowReply(const JsonData& params) {
  const JsonObject& values = Object(params);
  int32_t buildingId = 0, premium = 0;
  std::lock_guard lock(mutex_);
  const Amounts wallet = changeWallet_(Amounts{});
  if (!FakeGameServer::ReadInt(values, K::kBuildingId, buildingId) ||
      !FakeGameServer::ReadInt(values, K::kPremium, premium)) {
    return WalletElement(wallet);
  }
  const auto found = queues_.find(buildingId);
  if (found == queues_.end()) return WalletElement(wallet);
  Queue& queue = found->second;
  const int64_t now = now_();
  // Units already done join the army first, so only the time still to run is priced.
  Advance(queue, now);
  // Priced before Deliver, which empties the queue and would bring the price to 0.
  const int64_t price = FinishPrice(queue, now);
  // The server's price, however the client priced it, and only when the wallet holds it.
  if (price > wallet[3]) return WalletElement(wallet);
  Deliver(queue, now);
  return WalletElement(changeWallet_(Amounts{0, 0, 0, -price}));
}

JsonData LocalTraining::FinishAllReply(const JsonData& params) {
  const JsonObject& values = Object(params);
  int32_t premium = 0;
  std::lock_guard lock(mutex_);
  const Amounts wallet = changeWallet_(Amounts{});
  if (!FakeGameServer::ReadInt(values, K::kPremium, premium)) return WalletElement(wallet);
  const int64_t now = now_();
  AdvanceAll(now);
  // Each queue priced on its own, as the client sums the skip of each
  // building; the queues the server holds are finished, whatever units the
  // client listed.
  int64_t price = 0;
  for (const auto& [id, queue] : queues_) price += FinishPrice(queue, now);
  // All or nothing: if the wallet cannot cover the sum, no queue is finished, though units already
  // done have joined the army.
  if (price > wallet[3]) return WalletElement(wallet);
  for (auto& [id, queue] : queues_) Deliver(queue, now);
  return WalletElement(changeWallet_(Amounts{0, 0, 0, -price}));
}

// The price of the time a queue still needs. Three units of 30 seconds with 10 seconds spent on
// the first come to 90 - 10 = 80 seconds, which timePrice_ turns into premium.
int64_t LocalTraining::FinishPrice(const Queue& queue, int64_t now) const {
  if (queue.items.empty()) return 0;
  int64_t remaining = 0;
  for (const auto& [type, count] : queue.items) {
    const auto troop = troops_.find(type);
    // Widened to 64 bits before multiplying, so a long time with a large count does not overflow.
    remaining += int64_t{troop != troops_.end() ? troop->second.seconds : 0} * count;
  }
  const auto head = troops_.find(queue.items.front().first);
  // Only the front unit is in training, so at most its own time is taken off.
  remaining -= std::min<int64_t>(now - queue.startSeconds, head != troops_.end() ? head->second.seconds : 0);
  // The clamp keeps the conversion to 32 bits in range. Without a price function finishing is
  // free.
  return timePrice_ ? timePrice_(static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX))) : 0;
}

void LocalTraining::Deliver(Queue& queue, int64_t now) {
  for (const auto& [type, count] : queue.items) AddToArmy(type, count);
  queue.items.clear();
  queue.startSeconds = now;
}

// Brings the queues up to date before listing them, so the elapsed seconds belong to the unit now
// at the front and not to finished ones.
JsonData LocalTraining::QueuesReply() {
  std::lock_guard lock(mutex_);
  const int64_t now = now_();
  AdvanceAll(now);
  JsonList list;
  for (const auto& [id, queue] : queues_) {
    if (queue.items.empty()) continue;
    JsonObject counts;
    for (const auto& [type, count] : queue.items) counts.insert_or_assign(std::to_string(type), Text(count));
    JsonObject element;
    element.insert_or_assign(std::string(K::kBuildingId), Text(id));
    element.insert_or_assign(std::string(K::kElapsedSeconds), Text(now - queue.startSeconds));
    element.insert_or_assign(std::string(K::kUnitCounts), JsonData(std::move(counts)));
    list.push_back(JsonData(std::move(element)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

// Answers the army as it stands and does not advance the queues, so a unit whose time has run out
// appears once a queue listing or a finish has moved it.
JsonData LocalTraining::ArmyReply() const {
  std::lock_guard lock(mutex_);
  JsonObject counts;
  for (const auto& [type, count] : army_) counts.insert_or_assign(std::to_string(type), Text(count));
  JsonList list;
  list.push_back(JsonData(std::move(counts)));
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

JsonData LocalTraining::StorageReply() const {
  // The retrain orders and their cost: the run keeps none.
  JsonObject reply = FakeGameServer::WalletReply(Amounts{}).Get<JsonObject>();
  // An empty list beside zero amounts; no member is read, so this reply needs no lock.
  reply.insert_or_assign(std::string(K::kList), JsonData(JsonList{}));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalTraining::WalletOnlyReply() const {
  std::lock_guard lock(mutex_);
  return WalletElement(changeWallet_(Amounts{}));
}

// Turns each stored text back into a single-pair object, so "16_2" becomes {"16":"2"}. A text
// without the separator is left out.
JsonData LocalTraining::PresetsReply() const {
  std::lock_guard lock(mutex_);
  JsonObject table;
  for (const auto& [number, texts] : presets_) {
    JsonList pairs;
    for (const std::string& text : texts) {
      const size_t cut = text.find(kPresetSeparator);
      if (cut == std::string::npos) continue;
      JsonObject pair;
      pair.insert_or_assign(text.substr(0, cut), JsonData(text.substr(cut + 1)));
      pairs.push_back(JsonData(std::move(pair)));
    }
    table.insert_or_assign(std::to_string(number), JsonData(std::move(pairs)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(table)));
}

// Sells the next preset for premium. The number owned picks the price: with one owned,
// presetPrices_[0] buys the second. Once every price is used up, the request is refused.
JsonData LocalTraining::UnlockPresetReply() {
  std::lock_guard lock(mutex_);
  JsonObject reply;
  const size_t owned = presets_.size();
  const Amounts wallet = changeWallet_(Amounts{});
  // The range tests stand before the price lookup because they keep owned - 1 a valid index.
  if (owned < 1 || owned > presetPrices_.size() || wallet[3] < presetPrices_[owned - 1]) {
    reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{kRefused}));
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  }
  const Amounts after = changeWallet_(Amounts{0, 0, 0, -presetPrices_[owned - 1]});
  // Relies on presets being numbered from 1 without gaps, so that the count plus one is a free
  // number.
  presets_[static_cast<int32_t>(owned) + 1] = {};
  reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{kAccepted}));
  // The premium left after paying, taken from the wallet's own answer and sent only on success.
  reply.insert_or_assign(std::string(K::kSecondValue), Text(after[3]));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// Overwrites a preset the player already owns, free of charge. An unknown unit type refuses the
// whole save and the old content stays; an empty list is accepted and clears the preset.
JsonData LocalTraining::SavePresetReply(const JsonData& params) {
  const JsonObject& values = Object(params);
  int32_t number = 0;
  Units units;
  const bool read = FakeGameServer::ReadInt(values, K::kValue, number) && ReadUnits(values.find(K::kUnitCounts), units);
  std::lock_guard lock(mutex_);
  JsonObject reply;
  const auto preset = presets_.find(number);
  const bool known = std::all_of(units.begin(), units.end(), [this](const auto& u) { return troops_.count(u.first) != 0; });
  if (!read || preset == presets_.end() || !known) {
    reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{kRefused}));
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  }
  preset->second.clear();
  for (const auto& [type, count] : units) {
    preset->second.push_back(std::to_string(type) + kPresetSeparator + std::to_string(count));
  }
  reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{kAccepted}));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// With true it copies the presets aside, replacing an earlier copy; with false it puts them back.
// The copy serves once, so a second restore without a new copy answers false and changes nothing.
bool LocalTraining::KeepPresets(bool keep) {
  std::lock_guard lock(mutex_);
  if (keep) {
    keptPresets_ = presets_;
    return true;
  }
  if (!keptPresets_) return false;
  // The exchange empties keptPresets_ as well; moving out of the optional alone would leave it
  // looking filled.
  presets_ = std::move(*std::exchange(keptPresets_, std::nullopt));
  return true;
}

// Returns a copy, so the caller reads it without the lock. It is not advanced to the current time,
// and an unknown building gives an empty queue.
LocalTraining::Queue LocalTraining::QueueOf(int32_t buildingId) const {
  std::lock_guard lock(mutex_);
  const auto found = queues_.find(buildingId);
  return found != queues_.end() ? found->second : Queue{};
}

LocalTraining::Units LocalTraining::Army() const {
  std::lock_guard lock(mutex_);
  return army_;
}

std::map<int32_t, std::vector<std::string>> LocalTraining::Presets() const {
  std::lock_guard lock(mutex_);
  return presets_;
}

}  // namespace localserver
