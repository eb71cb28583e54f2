#include "tools/localserver/LocalBaseWindows.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// The columns of a boost option row: its id, then its length and price.
constexpr size_t kIdColumn = 0;
constexpr size_t kDurationColumn = 6;
constexpr size_t kPriceColumn = 7;
constexpr int32_t kSaved = 1;
constexpr int32_t kRefused = 0;
// A price the run's wallet does not hold, or another than the row's.
constexpr int64_t kRefusedCode = 400;

// Numbers go out as decimal text, which the client reads as it reads numbers.
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// An object of the pairs, put in one by one.
JsonData Obj(std::initializer_list<std::pair<std::string_view, JsonData>> members) {
  JsonObject object;
  for (const auto& [key, value] : members) object.insert_or_assign(std::string(key), value);
  return JsonData(std::move(object));
}

JsonData Result(int32_t result) { return FakeGameServer::Element(0, Obj({{K::kResult, Text(result)}})); }

const JsonObject& Object(const JsonData& params) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  return object != nullptr ? *object : kNone;
}

// A number sent as a JSON number or as decimal text.
bool ReadId(const JsonData& value, int32_t& out) {
  if (const int64_t* number = value.If<int64_t>()) {
    out = static_cast<int32_t>(*number);
    return true;
  }
  const std::string* text = value.If<std::string>();
  return text != nullptr && engine::TryParseInt32(*text, out);
}

}  // namespace

LocalBaseWindows::LocalBaseWindows(const std::string& dataDir) {
  try {
    for (const std::vector<std::string>& cells :
         game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, kAvatarFile))) {
      int32_t id = 0;
      if (!cells.empty() && engine::TryParseInt32(cells[kIdColumn], id)) avatarIds_.push_back(id);
    }
  } catch (const game::TablePackError&) {
    // no avatar can be chosen
  }
  game::TableGrid rows;
  try {
    rows = game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, kBoostFile));
  } catch (const game::TablePackError&) {
    return;  // no boosts sold
  }
  for (const std::vector<std::string>& cells : rows) {
    int32_t id = 0;
    BoostOption option;
    if (cells.size() <= kPriceColumn || !engine::TryParseInt32(cells[kIdColumn], id) ||
        !engine::TryParseInt32(cells[kDurationColumn], option.durationSeconds) ||
        !engine::TryParseInt32(cells[kPriceColumn], option.price)) {
      continue;
    }
    options_.insert_or_assign(id, option);
  }
}

void LocalBaseWindows::Serve(FakeGameServer& server, WalletChange changeWallet, Clock now) {
  {
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    now_ = std::move(now);
  }
  server.SetReply(140041, [this](const FakeGameServer::Command&) { return GarrisonsReply(); });
  server.SetReply(140042, [this](const FakeGameServer::Command& c) { return SaveGarrisonReply(c.params); });
  server.SetReply(140025, [this](const FakeGameServer::Command& c) { return AssignReply(c.params); });
  server.SetReply(360014, [this](const FakeGameServer::Command& c) { return BuyBoostReply(c.params); });
  server.SetReply(360015, [this](const FakeGameServer::Command&) { return BoostsReply(); });
  server.SetReply(120017, [this](const FakeGameServer::Command& c) { return SetAvatarReply(c.params); });
}

JsonData LocalBaseWindows::SetAvatarReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  return FakeGameServer::AvatarReply(params, avatarIds_, [this](int32_t id) { avatar_ = id; });
}

int32_t LocalBaseWindows::Avatar() const {
  std::lock_guard lock(mutex_);
  return avatar_;
}

JsonData LocalBaseWindows::GarrisonsReply() const {
  std::lock_guard lock(mutex_);
  JsonList presets;
  for (const auto& [building, units] : garrisons_) {
    // One pair per stationed unit, in the order saved: its type and its
    // level (0: the player's current level of the type), under the keys
    // the unit records share.
    JsonList list;
    for (const int32_t type : units) {
      JsonObject unit;
      unit.insert_or_assign(std::string(K::kUnitId), Text(type));
      unit.insert_or_assign(std::string(K::kUnitCount), Text(int64_t{0}));
      list.emplace_back(std::move(unit));
    }
    JsonObject preset;
    preset.insert_or_assign(std::string(K::kPresetId), Text(building));
    preset.insert_or_assign(std::string(K::kUnits), JsonData(std::move(list)));
    presets.emplace_back(std::move(preset));
  }
  return FakeGameServer::Element(0, JsonData(std::move(presets)));
}

JsonData LocalBaseWindows::SaveGarrisonReply(const JsonData& params) {
  const JsonObject& p = Object(params);
  int32_t building = 0;
  const JsonData* units = p.find(K::kUnits);
  const JsonList* list = units != nullptr ? units->If<JsonList>() : nullptr;
  if (!FakeGameServer::ReadInt(p, K::kPresetId, building) || list == nullptr) {
    return Result(kRefused);
  }
  std::vector<int32_t> types;
  for (const JsonData& entry : *list) {
    const JsonData* id = Object(entry).find(K::kUnitId);
    int32_t type = 0;
    if (id != nullptr && ReadId(*id, type)) types.push_back(type);
  }
  std::lock_guard lock(mutex_);
  garrisons_.insert_or_assign(building, std::move(types));
  return Result(kSaved);
}

JsonData LocalBaseWindows::AssignReply(const JsonData& params) {
  const JsonObject& p = Object(params);
  int32_t slot = 0;
  int32_t commander = 0;
  if (!FakeGameServer::ReadInt(p, K::kSlotId, slot) || !FakeGameServer::ReadInt(p, K::kCommanderId, commander)) {
    return Result(kRefused);
  }
  std::lock_guard lock(mutex_);
  if (commander == 0) {
    stationed_.erase(slot);
  } else {
    stationed_.insert_or_assign(slot, commander);
  }
  return Result(kSaved);
}

JsonData LocalBaseWindows::BuyBoostReply(const JsonData& params) {
  const JsonObject& p = Object(params);
  int32_t row = 0;
  int32_t target = 0;
  int32_t price = 0;
  if (!FakeGameServer::ReadInt(p, K::kId, row) || !FakeGameServer::ReadInt(p, K::kBoostValue, target) ||
      !FakeGameServer::ReadInt(p, K::kPremium, price)) {
    return FakeGameServer::Element(kRefusedCode);
  }
  std::lock_guard lock(mutex_);
  const auto option = options_.find(row);
  // The price is the table's: the client's number is only checked.
  if (option == options_.end() || option->second.price != price || !changeWallet_) {
    return FakeGameServer::Element(kRefusedCode);
  }
  const Amounts before = changeWallet_({});
  if (before[3] < price) return FakeGameServer::Element(kRefusedCode);
  const Amounts after = changeWallet_({0, 0, 0, -int64_t{price}});
  const int64_t now = now_ ? now_() : 0;
  int64_t& end = boostEnds_[target];
  end = std::max(end, now) + option->second.durationSeconds;
  return FakeGameServer::Element(0, Obj({{K::kPremium, Text(after[3])}}));
}

JsonData LocalBaseWindows::BoostsReply() const {
  std::lock_guard lock(mutex_);
  const int64_t now = now_ ? now_() : 0;
  JsonObject running;
  for (const auto& [target, end] : boostEnds_) {
    if (end > now) running.insert_or_assign(std::to_string(target), JsonData(std::to_string(end)));
  }
  const auto count = static_cast<int64_t>(running.size());
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kCount), Text(count));
  reply.insert_or_assign(std::string(K::kBoostTable1), JsonData(std::move(running)));
  reply.insert_or_assign(std::string(K::kBoostTable2), JsonData(JsonObject()));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

std::vector<int32_t> LocalBaseWindows::Garrison(int32_t buildingId) const {
  std::lock_guard lock(mutex_);
  const auto found = garrisons_.find(buildingId);
  return found != garrisons_.end() ? found->second : std::vector<int32_t>{};
}

void LocalBaseWindows::SetGarrison(int32_t buildingId, std::vector<int32_t> unitTypes) {
  std::lock_guard lock(mutex_);
  garrisons_.insert_or_assign(buildingId, std::move(unitTypes));
}

int32_t LocalBaseWindows::Stationed(int32_t slotId) const {
  std::lock_guard lock(mutex_);
  const auto found = stationed_.find(slotId);
  return found != stationed_.end() ? found->second : 0;
}

}  // namespace localserver
