/*
 * Holds the layout slots, the sceneries and the two selections in memory, and answers the editor's
 * commands from them. The constructor fills prices, locks and sceneries from the data file, and
 * Serve then binds command numbers to the reply methods, which check the parameters, change the
 * state and build the payload. One non-recursive mutex guards the state, so a method that needs
 * LayoutOf calls it before taking the lock. Purchases call the wallet function with the lock held,
 * so that function must not call back into this object. Nothing is written back to the file.
 */
#include "tools/localserver/LocalLayout.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/LocalServerSetupKeys.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/core/EnumCode.h"
#include "game/json/JsonCodec.h"
#include "game/models/LayoutPage.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

constexpr int32_t kSlotCount = 8;
constexpr int32_t kAccepted = 1;
constexpr int32_t kRefused = -1;
constexpr int32_t kLockedSlot = -4;
// A purchase the server refuses: no premium, or a price that is not the slot's.
constexpr int32_t kPurchaseRefused = -1;

std::string S(std::string_view text) { return std::string(text); }

// Marked noreturn because it always throws: the constructor's checks rely on it and use the
// pointer right after them.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// A whole number under the key (also as a decimal text, as the client
// writes some); nullopt when absent or of another shape.
std::optional<int64_t> IntOf(const JsonData& params, std::string_view key) {
  const JsonObject* object = params.If<JsonObject>();
  if (object == nullptr) return std::nullopt;
  const JsonData* value = object->find(key);
  if (value == nullptr) return std::nullopt;
  if (const int64_t* number = value->If<int64_t>()) return *number;
  if (const std::string* text = value->If<std::string>()) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // The whole text must be the number: "12" reads as 12, while "12a" stops early and gives
    // nullopt. Empty text, a leading space and a leading plus sign fail too, since from_chars
    // accepts none of them.
    if (error == std::errc() && end == text->data() + text->size()) return number;
  }
  return std::nullopt;
}

// Takes the 64-bit value so that the range is checked before a caller narrows it to int32_t; a
// huge number cannot wrap round into a valid slot.
bool IsSlot(int64_t slot) { return slot >= 1 && slot <= kSlotCount; }

// A missing or wrongly shaped list gives no placements, the same as an empty list, so the caller
// cannot tell them apart.
std::vector<LocalLayout::Placement> PlacementsOf(const JsonData& params, std::string_view key) {
  std::vector<LocalLayout::Placement> placements;
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* found = object != nullptr ? object->find(key) : nullptr;
  const JsonList* list = found != nullptr ? found->If<JsonList>() : nullptr;
  if (list == nullptr) return placements;
  for (const JsonData& element : *list) {
    const auto id = IntOf(element, K::kBuildingId);
    const auto x = IntOf(element, K::kPositionX);
    const auto y = IntOf(element, K::kPositionY);
    // A malformed entry is skipped, not guessed.
    if (id && x && y) placements.push_back({*id, *x, *y});
  }
  return placements;
}

// Numbers go out as decimal texts, as the game server writes them.
JsonData Number(int64_t value) { return JsonData(std::to_string(value)); }
JsonData Status(int32_t status) { return JsonData(JsonObject{{S(K::kStatus), Number(status)}}); }
JsonData Result(int32_t result) { return JsonData(JsonObject{{S(K::kResult), Number(result)}}); }

}  // namespace

// Every fault in a required part throws, so an object that exists has a price table and a scenery
// list. The price percent and the selections may be absent and then keep their defaults.
LocalLayout::LocalLayout(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  const JsonData* prices = object->find("slot_prices");
  const JsonObject* priceTable = prices != nullptr ? prices->If<JsonObject>() : nullptr;
  if (priceTable == nullptr) Refuse(path, "\"slot_prices\" is not an object");
  for (const auto& [key, value] : *priceTable) {
    int32_t slot = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), slot);
    const int64_t* price = value.If<int64_t>();
    // The key must be digits to its end and name a slot from 1 to 8: "3" passes, "3x" and "9" are
    // refused. The price must be a JSON number here, not a text, and 0 is allowed.
    if (error != std::errc() || end != key.data() + key.size() || !IsSlot(slot) || price == nullptr || *price < 0) {
      Refuse(path, "slot price \"" + key + "\" is not a slot and an amount");
    }
    prices_[slot] = *price;
    // Having a price is what makes a slot start locked; a slot that is not in the table is open
    // from the beginning. Locked slots are therefore a subset of the priced ones, which Unlock
    // relies on.
    locked_.insert(slot);
  }
  const JsonData* sceneries = object->find("sceneries");
  const JsonList* list = sceneries != nullptr ? sceneries->If<JsonList>() : nullptr;
  if (list == nullptr) Refuse(path, "\"sceneries\" is not a list");
  for (const JsonData& element : *list) {
    const auto id = IntOf(element, "id");
    const auto price = IntOf(element, "price");
    const JsonObject* entry = element.If<JsonObject>();
    const JsonData* owned = entry != nullptr ? entry->find("owned") : nullptr;
    const bool* ownedFlag = owned != nullptr ? owned->If<bool>() : nullptr;
    if (!id || !price || *price < 0 || ownedFlag == nullptr) Refuse(path, "a scenery is not an id, a price and a flag");
    sceneries_.push_back({*id, *price, *ownedFlag});
  }
  // Clamped so that the percent can lower a price but not raise it or turn it negative: 250
  // becomes 100 and -5 becomes 0. A value that does not read as a number leaves the default of
  // 100.
  if (const auto percent = IntOf(root, "price_percent")) pricePercent_ = std::clamp<int64_t>(*percent, 0, 100);
  if (const JsonData* selections = object->find("selections")) {
    const JsonList* pair = selections->If<JsonList>();
    if (pair == nullptr || pair->size() != 2) Refuse(path, "\"selections\" is not two numbers");
    for (size_t i = 0; i < 2; ++i) {
      const int64_t* value = (*pair)[i].If<int64_t>();
      if (value == nullptr) Refuse(path, "\"selections\" is not two numbers");
      selections_[i] = static_cast<int32_t>(*value);
    }
  }
}

// The wallet function is stored before the handlers are set, so the first purchase already finds
// it. Without one, purchases are refused.
void LocalLayout::Serve(FakeGameServer& server, WalletChange changeWallet) {
  {
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
  }
  server.SetReply(140033, [this](const FakeGameServer::Command&) { return FakeGameServer::Element(0, StatesReply()); });
  server.SetReply(140031, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, SlotReply(c.params));
  });
  server.SetReply(140032, [this](const FakeGameServer::Command& c) {
    JsonData reply;
    // A refused purchase travels as the element's own code with the reply left unset; the other
    // handlers send code 0 and put their status inside the payload.
    const int32_t code = Unlock(c.params, reply);
    return FakeGameServer::Element(code, reply);
  });
  server.SetReply(140044, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, CopyReply(c.params));
  });
  server.SetReply(140047, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, SaveReply(c.params, false));
  });
  server.SetReply(140048, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, SaveReply(c.params, true));
  });
  server.SetReply(140049, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, ActivateReply(c.params));
  });
  server.SetReply(360001, [this](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, SceneriesReply());
  });
  server.SetReply(360002, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, BuySceneryReply(c.params));
  });
  server.SetReply(360003, [this](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, SelectionsReply());
  });
  server.SetReply(360004, [this](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, SelectReply(c.params));
  });
}

void LocalLayout::SetBaseRows(BaseRows base) {
  std::lock_guard lock(mutex_);
  base_ = std::move(base);
}

// Looks for saved placements first and falls back to the base's rows for the active home slot
// alone. A slot saved with an empty list counts as having none, so it falls back too.
std::vector<LocalLayout::Placement> LocalLayout::LayoutOf(int32_t slot) const {
  BaseRows base;
  {
    std::lock_guard lock(mutex_);
    const auto found = slots_.find(slot);
    if (found != slots_.end() && !found->second.empty()) return found->second;
    if (slot != activeHome_ || !base_) return {};
    // The function is copied and then called with the lock released, so it may take its time or
    // call into this object without a deadlock.
    base = base_;
  }
  std::vector<Placement> placements;
  for (const std::string& row : base()) {
    std::array<int64_t, 5> fields{};
    size_t start = 0;
    bool read = true;
    for (size_t i = 0; i < fields.size() && read; ++i) {
      // The first four fields end at a bar and the last at the end of the row. With "12|3|5|10|20"
      // the fields are 12, 3, 5, 10 and 20, and the placement takes id 12, x 10 and y 20; type and
      // level are read but dropped. A row with too few bars, or with other characters after a
      // number, is left out.
      const size_t bar = i + 1 == fields.size() ? row.size() : row.find('|', start);
      read = bar != std::string::npos &&
             std::from_chars(row.data() + start, row.data() + bar, fields[i]).ptr == row.data() + bar;
      start = bar + 1;
    }
    if (read) placements.push_back({fields[0], fields[3], fields[4]});
  }
  return placements;
}

JsonData LocalLayout::StatesReply() const {
  std::array<bool, kSlotCount> filledSlots{};
  // Gathered before the lock is taken, because LayoutOf locks the same mutex and would deadlock
  // inside it. Slot 1 sits at index 0.
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) filledSlots[static_cast<size_t>(slot - 1)] = !LayoutOf(slot).empty();
  std::lock_guard lock(mutex_);
  JsonList states;
  JsonList marked;
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    const bool filled = filledSlots[static_cast<size_t>(slot - 1)];
    // The first value is "1" for an open slot and "0" for a locked one; the second is "1" when the
    // slot has placements, the base's rows included.
    states.push_back(JsonData(JsonObject{{S(K::kLayoutNumber), std::to_string(slot)},
                                         {S(K::kLayoutSlotValue1), locked_.contains(slot) ? "0" : "1"},
                                         {S(K::kLayoutSlotValue2), filled ? "1" : "0"}}));
    if (marked_.contains(slot)) marked.push_back(JsonData(static_cast<int64_t>(slot)));
  }
  return JsonData(JsonObject{{S(K::kLayoutCurrent), std::to_string(activeHome_)},
                             {S(K::kLayoutSecond), std::to_string(activeWar_)},
                             {S(K::kPlacements1), JsonData(std::move(states))},
                             {S(K::kLayoutMarked), JsonData(std::move(marked))}});
}

JsonData LocalLayout::SlotReply(const JsonData& params) const {
  JsonList placements;
  const auto slot = IntOf(params, K::kLayoutNumber);
  // A missing or out-of-range slot is answered with an empty list, just like a slot that holds
  // nothing.
  if (slot && IsSlot(*slot)) {
    for (const Placement& p : LayoutOf(static_cast<int32_t>(*slot))) {
      placements.push_back(JsonData(JsonObject{
          {S(K::kBuildingId), JsonData(p.id)}, {S(K::kPositionX), JsonData(p.x)}, {S(K::kPositionY), JsonData(p.y)}}));
    }
  }
  return JsonData(JsonObject{{S(K::kPlacements1), JsonData(std::move(placements))}});
}

int32_t LocalLayout::Unlock(const JsonData& params, JsonData& reply) {
  std::lock_guard lock(mutex_);
  const auto slot = IntOf(params, K::kLayoutNumber);
  const auto price = IntOf(params, K::kPremium);
  // A slot leaves the locked set once bought, so a second purchase ends here and is not charged
  // again.
  if (!slot || !price || !locked_.contains(static_cast<int32_t>(*slot))) return kPurchaseRefused;
  const int32_t number = static_cast<int32_t>(*slot);
  // In order: 4 after 3, 5 after 4, 8 after 7.
  if ((number == 4 || number == 5 || number == 8) && locked_.contains(number - 1)) return kPurchaseRefused;
  // The price the client sends must equal the stored one, so the player pays what was shown. The
  // lookup adds no entry, since a locked slot has a price.
  if (prices_[number] != *price || !changeWallet_) return kPurchaseRefused;
  // A change of zero reads the balance without altering it. With a price of 300 and 250 premium
  // the purchase stops before the wallet is touched.
  const Amounts before = changeWallet_({0, 0, 0, 0});
  if (before[3] < *price) return kPurchaseRefused;
  const Amounts after = changeWallet_({0, 0, 0, -*price});
  locked_.erase(number);
  reply = JsonData(JsonObject{{S(K::kPremium), std::to_string(after[3])}});
  return 0;
}

JsonData LocalLayout::CopyReply(const JsonData& params) {
  const auto from = IntOf(params, K::kMode);
  const auto to = IntOf(params, K::kLayoutSlot);
  if (!from || !to || !IsSlot(*from) || !IsSlot(*to)) return Result(kRefused);
  // Copied before the lock is taken, because LayoutOf takes it itself. From an unsaved active home
  // slot this copies the base's rows, so the target then holds a saved layout of its own.
  std::vector<Placement> copied = LayoutOf(static_cast<int32_t>(*from));
  std::lock_guard lock(mutex_);
  if (locked_.contains(static_cast<int32_t>(*to))) return Result(kLockedSlot);
  slots_[static_cast<int32_t>(*to)] = std::move(copied);
  // The target takes over the source's mark, set or cleared, because its earlier mark belonged to
  // the layout just replaced.
  if (marked_.contains(static_cast<int32_t>(*from))) {
    marked_.insert(static_cast<int32_t>(*to));
  } else {
    marked_.erase(static_cast<int32_t>(*to));
  }
  return Result(kAccepted);
}

// Serves both save commands: 140048 passes true and clears the slot's mark, 140047 passes false
// and sets it. The sent list replaces the slot's placements as a whole and is not merged with
// them.
JsonData LocalLayout::SaveReply(const JsonData& params, bool complete) {
  std::lock_guard lock(mutex_);
  const auto slot = IntOf(params, K::kLayoutNumber);
  if (!slot || !IsSlot(*slot)) return Status(kRefused);
  const int32_t number = static_cast<int32_t>(*slot);
  if (locked_.contains(number)) return Status(kLockedSlot);
  slots_[number] = PlacementsOf(params, K::kPlacements1);
  if (complete) {
    marked_.erase(number);
  } else {
    marked_.insert(number);
  }
  return Status(kAccepted);
}

JsonData LocalLayout::ActivateReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const auto slot = IntOf(params, K::kLayoutNumber);
  if (!slot || !IsSlot(*slot)) return Status(kRefused);
  const int32_t number = static_cast<int32_t>(*slot);
  if (locked_.contains(number)) return Status(kLockedSlot);
  // Slots 1 to 5 are home layouts and 6 to 8 war layouts, each group with its own active slot, so
  // activating 7 leaves the active home slot alone.
  if (number < 6) {
    activeHome_ = number;
  } else {
    activeWar_ = number;
  }
  return Status(kAccepted);
}

JsonData LocalLayout::SceneriesReply() const {
  std::lock_guard lock(mutex_);
  JsonList entries;
  for (const Scenery& scenery : sceneries_) {
    entries.push_back(JsonData(JsonObject{{S(K::kSlotEntryId), std::to_string(scenery.id)},
                                          {S(K::kStatus), scenery.owned ? "1" : "0"}}));
  }
  return JsonData(JsonObject{{S(K::kSlotPricePercent), std::to_string(pricePercent_)},
                             {S(K::kSlotEntries), JsonData(std::move(entries))}});
}

JsonData LocalLayout::BuySceneryReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const auto id = IntOf(params, K::kSlotEntryId);
  // The test of the id comes first so that a missing id matches no scenery instead of being
  // dereferenced; the search then ends in the refusal below.
  auto found = std::find_if(sceneries_.begin(), sceneries_.end(), [&](const Scenery& s) { return id && s.id == *id; });
  if (found == sceneries_.end() || found->owned || !changeWallet_) return Status(kRefused);
  // Whole-number division rounds down: a price of 99 at 50 percent is 4950 / 100, so 49 premium.
  const int64_t price = found->price * pricePercent_ / 100;
  const Amounts before = changeWallet_({0, 0, 0, 0});
  if (before[3] < price) return Status(kRefused);
  const Amounts after = changeWallet_({0, 0, 0, -price});
  found->owned = true;
  return JsonData(JsonObject{{S(K::kStatus), Number(kAccepted)}, {S(K::kPremium), Number(after[3])}});
}

JsonData LocalLayout::SelectionsReply() const {
  std::lock_guard lock(mutex_);
  return JsonData(JsonObject{{S(K::kSlotPresetA), std::to_string(selections_[0])},
                             {S(K::kSlotPresetB), std::to_string(selections_[1])}});
}

JsonData LocalLayout::SelectReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const auto mode = IntOf(params, K::kSlotLayoutMode);
  const auto id = IntOf(params, K::kSlotEntryId);
  // A scenery must be owned before it can be selected; an unknown id and an unowned one get the
  // same refusal.
  const bool owned = id && std::any_of(sceneries_.begin(), sceneries_.end(),
                                       [&](const Scenery& s) { return s.id == *id && s.owned; });
  if (!mode || !owned) return Status(kRefused);
  // Preset A for the home page, B for the war page; no other page.
  size_t selection = 0;
  if (game::Is(static_cast<int32_t>(*mode), game::LayoutPage::War)) {
    selection = 1;
  } else if (!game::Is(static_cast<int32_t>(*mode), game::LayoutPage::Home)) {
    return Status(kRefused);
  }
  selections_[selection] = static_cast<int32_t>(*id);
  return Status(kAccepted);
}

std::optional<JsonData> LocalLayout::SetupReply(std::string_view op, const JsonObject& args) {
  using Keys = game::LocalServerSetupKeys;
  // Nothing means that the operation is not one of this class, which differs from an error reply
  // for bad arguments.
  if (op != Keys::kLayoutSlotCopy) return std::nullopt;
  const auto number = [&args](std::string_view key) -> std::optional<int64_t> {
    const JsonData* value = args.find(key);
    const int64_t* n = value != nullptr ? value->If<int64_t>() : nullptr;
    return n != nullptr ? std::optional<int64_t>(*n) : std::nullopt;
  };
  const auto to = number(Keys::kId);
  const auto from = number(Keys::kValue);
  if (!to || !from || !IsSlot(*to) || (*from != 0 && !IsSlot(*from))) {
    return JsonData(JsonObject{{S(Keys::kError), JsonData(std::string("a slot and a slot to copy (or 0) expected"))}});
  }
  // Read before the lock, as in CopyReply. A source of 0 needs no reading, since the slot is then
  // erased.
  std::vector<Placement> copied = *from != 0 ? LayoutOf(static_cast<int32_t>(*from)) : std::vector<Placement>{};
  std::lock_guard lock(mutex_);
  const auto target = slots_.find(static_cast<int32_t>(*to));
  // Looks at the saved placements alone, so an active home slot that merely shows the base's rows
  // counts as not held.
  const bool held = target != slots_.end() && !target->second.empty();
  if (*from == 0) {
    slots_.erase(static_cast<int32_t>(*to));
  } else {
    slots_[static_cast<int32_t>(*to)] = std::move(copied);
  }
  return JsonData(JsonObject{{S(Keys::kBefore), JsonData(held)}});
}

bool LocalLayout::IsLocked(int32_t slot) const {
  std::lock_guard lock(mutex_);
  return locked_.contains(slot);
}

// Gives the saved placements as they are, without the fallback to the base's rows that LayoutOf
// has.
std::vector<LocalLayout::Placement> LocalLayout::Slot(int32_t slot) const {
  std::lock_guard lock(mutex_);
  const auto found = slots_.find(slot);
  return found != slots_.end() ? found->second : std::vector<Placement>{};
}

int32_t LocalLayout::ActiveSlot() const {
  std::lock_guard lock(mutex_);
  return activeHome_;
}

int32_t LocalLayout::Selection(int32_t mode) const {
  std::lock_guard lock(mutex_);
  // Mode 1 reads the first selection and mode 2 the second; 0 answers for other modes.
  return mode == 1 || mode == 2 ? selections_[static_cast<size_t>(mode - 1)] : 0;
}

}  // namespace localserver
