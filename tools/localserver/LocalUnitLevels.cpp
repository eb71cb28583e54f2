/*
 * Turns the upgrade commands into changes of a level map and a three-place lane array, both
 * guarded by one mutex. The constructor loads the levels, the battle factors and the price table;
 * Serve then supplies wallet, clock and prices and registers the handlers. A type's level rises
 * only when its upgrade ends, so the table row after its current level describes the running
 * upgrade throughout. A refused command gets the same shape of reply as an accepted one, with
 * nothing changed.
 */
#include "tools/localserver/LocalUnitLevels.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitStatsModel.h"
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


// The upgrade table's columns: unit type, level, the three resource costs
// and the seconds of the upgrade to that level.
constexpr size_t kTypeColumn = 0;
constexpr size_t kLevelColumn = 1;
// First of three adjacent cost columns: the constructor adds the resource index and so reads 9, 10
// and 11.
constexpr size_t kCostColumn = 9;
constexpr size_t kSecondsColumn = 12;

}  // namespace

// The result can lie outside 1 to 3, so callers test the range before they index lanes_ with
// number - 1.
int32_t LocalUnitLevels::LaneOf(int32_t unitType) { return game::UnitStatsModel::GetLaneOfType(game::TroopTypeOf(unitType)); }

// Refuse must not return: the pointers just tested are dereferenced right after it. Both sections
// of the JSON file may be missing, the level table may not.
LocalUnitLevels::LocalUnitLevels(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData data = ReadObjectFile(path);
  const JsonObject* root = data.If<JsonObject>();
  if (const JsonData* levels = root->find("levels")) {
    const JsonObject* object = levels->If<JsonObject>();
    if (object == nullptr) Refuse(path, "\"levels\" is not an object");
    for (const auto& [key, value] : *object) {
      int32_t type = 0;
      const int64_t* level = value.If<int64_t>();
      if (!engine::TryParseInt32(key, type) || level == nullptr || *level < 1 || *level > 1000) {
        Refuse(path, "a level that is not a unit type and a level from 1");
      }
      levels_[type] = static_cast<int32_t>(*level);
    }
  }
  if (const JsonData* factors = root->find("factors")) {
    const JsonList* list = factors->If<JsonList>();
    if (list == nullptr) Refuse(path, "\"factors\" is not a list");
    for (const JsonData& entry : *list) {
      const JsonObject* object = entry.If<JsonObject>();
      const JsonData* id = object != nullptr ? object->find("id") : nullptr;
      const JsonData* values = object != nullptr ? object->find("factors") : nullptr;
      const JsonList* four = values != nullptr ? values->If<JsonList>() : nullptr;
      if (id == nullptr || id->If<int64_t>() == nullptr || four == nullptr || four->size() != 4) {
        Refuse(path, "a factor entry without its id and four factors");
      }
      std::array<std::string, 4> texts;
      for (size_t i = 0; i < 4; ++i) {
        const std::string* factor = (*four)[i].If<std::string>();
        float parsed = 0.0f;
        // Parsed only to prove that the text is a number; the text itself is kept, so FactorReply
        // sends the digits as the file has them.
        if (factor == nullptr || !engine::TryParseFloat(*factor, parsed)) Refuse(path, "a factor that is no decimal text");
        texts[i] = *factor;
      }
      factors_.emplace_back(static_cast<int32_t>(*id->If<int64_t>()), texts);
    }
  }
  const std::string tablePath = engine::PathCombine(dataDir, kLevelTable);
  if (!engine::FileIO::Exists(tablePath)) Refuse(tablePath, "missing");
  for (const auto& row : game::TablePacker::ReadTableFile(tablePath)) {
    Level level;
    for (size_t r = 0; r < level.cost.size(); ++r) level.cost[r] = Cell(row, kCostColumn + r, tablePath);
    level.seconds = Cell(row, kSecondsColumn, tablePath);
    // Keyed by the level being reached: the row {16, 2} holds the cost of going from 1 to 2. A
    // later row for the same pair replaces the earlier one.
    table_[{Cell(row, kTypeColumn, tablePath), Cell(row, kLevelColumn, tablePath)}] = level;
  }
}

// Lets go of the lock before registering the handlers, which lock for themselves. The reply
// methods run these callbacks while holding mutex_, which is not recursive, so a callback must not
// call back into a method that locks it.
void LocalUnitLevels::Serve(FakeGameServer& server, WalletChange changeWallet, Clock now, Price price) {
  {
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    now_ = std::move(now);
    price_ = std::move(price);
  }
  server.SetReply(160001, [this](const FakeGameServer::Command&) { return LevelsReply(); });
  server.SetReply(160002, [this](const FakeGameServer::Command& c) { return StartReply(c.params); });
  server.SetReply(160003, [this](const FakeGameServer::Command& c) { return DoneReply(c.params); });
  server.SetReply(160004, [this](const FakeGameServer::Command& c) { return FinishNowReply(c.params); });
  server.SetReply(160005, [this](const FakeGameServer::Command&) { return LanesReply(); });
  server.SetReply(160006, [this](const FakeGameServer::Command& c) { return InstantReply(c.params); });
  server.SetReply(360013, [this](const FakeGameServer::Command& c) { return FreeFinishReply(c.params); });
  server.SetReply(410018, [this](const FakeGameServer::Command&) { return FactorReply(); });
}

// The caller must hold mutex_; level() is the locking way in from outside.
int32_t LocalUnitLevels::LevelLocked(int32_t unitType) const {
  const auto found = levels_.find(unitType);
  return found != levels_.end() ? found->second : 1;
}

// Null when the table has no row for the next level, which is how a type at its top level shows.
const LocalUnitLevels::Level* LocalUnitLevels::NextLocked(int32_t unitType) const {
  const auto found = table_.find({unitType, LevelLocked(unitType) + 1});
  return found != table_.end() ? &found->second : nullptr;
}

// Null also when the lane is busy with another type, so a command naming type 12 cannot end type
// 16's upgrade in the same lane.
LocalUnitLevels::Lane* LocalUnitLevels::RunningLocked(int32_t unitType) {
  const int32_t number = LaneOf(unitType);
  if (number < 1 || number > 3) return nullptr;
  Lane& lane = lanes_[static_cast<size_t>(number - 1)];
  return lane.unitType == unitType ? &lane : nullptr;
}

JsonData LocalUnitLevels::WalletReply(const Amounts& wallet) const {
  JsonObject reply;
  reply.insert_or_assign(S(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(S(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(S(K::kWallet3), Text(wallet[2]));
  reply.insert_or_assign(S(K::kPremium), Text(wallet[3]));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalUnitLevels::LevelsReply() const {
  std::lock_guard lock(mutex_);
  JsonList list;
  for (const auto& [type, level] : levels_) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kUnitType), Text(type));
    entry.insert_or_assign(S(K::kLevel), Text(level));
    list.push_back(JsonData(std::move(entry)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

JsonData LocalUnitLevels::LanesReply() const {
  std::lock_guard lock(mutex_);
  const std::array<std::string_view, 3> keys = {K::kLane1, K::kLane2, K::kLane3};
  JsonObject reply;
  for (size_t i = 0; i < lanes_.size(); ++i) {
    // Idle lanes are left out, so with nothing running the reply is an empty object.
    if (lanes_[i].unitType == 0) continue;
    JsonObject lane;
    lane.insert_or_assign(S(K::kUnitType), Text(lanes_[i].unitType));
    lane.insert_or_assign(S(K::kStart), Text(lanes_[i].start));
    reply.insert_or_assign(S(keys[i]), JsonData(std::move(lane)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalUnitLevels::StartReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t type = IntParam(params, K::kUnitType);
  const int32_t number = LaneOf(type);
  const Level* next = NextLocked(type);
  // A change of zero reads the balances without moving them. Before Serve has set a callback the
  // wallet counts as empty.
  Amounts wallet = changeWallet_ ? changeWallet_(Amounts{}) : Amounts{};
  // A free lane, a next level in the table and the resources it costs.
  if (number >= 1 && number <= 3 && next != nullptr && lanes_[static_cast<size_t>(number - 1)].unitType == 0 &&
      wallet[0] >= next->cost[0] && wallet[1] >= next->cost[1] && wallet[2] >= next->cost[2]) {
    // Checked, charged and started under one lock, so two start commands cannot both take the
    // lane. From 1000 of each resource, an upgrade costing 300 and 50 leaves 700 and 950.
    wallet = changeWallet_(Amounts{-next->cost[0], -next->cost[1], -next->cost[2], 0});
    lanes_[static_cast<size_t>(number - 1)] = Lane{type, Now()};
  }
  return WalletReply(wallet);
}

// Answers with an empty object whether or not the upgrade ended. One of 1800 s is still running
// after 1799 s and ends at 1800 s.
JsonData LocalUnitLevels::DoneReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t type = IntParam(params, K::kUnitType);
  Lane* lane = RunningLocked(type);
  const Level* next = NextLocked(type);
  // Only a lane whose time has run out on the server's clock.
  if (lane != nullptr && next != nullptr && Now() - lane->start >= next->seconds) {
    levels_[type] = LevelLocked(type) + 1;
    *lane = {};
  }
  return FakeGameServer::Element(0, JsonData(JsonObject()));
}

JsonData LocalUnitLevels::FinishNowReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t type = IntParam(params, K::kUnitType);
  Lane* lane = RunningLocked(type);
  const Level* next = NextLocked(type);
  Amounts wallet = changeWallet_ ? changeWallet_(Amounts{}) : Amounts{};
  if (lane != nullptr && next != nullptr) {
    // An overdue lane has zero seconds left, not a negative number; one started at 10000 for 1800
    // s has 1200 left at 10600. The bound in the next line keeps the cast in range should the
    // clock read earlier than the start.
    const int64_t left = std::max<int64_t>(next->seconds - (Now() - lane->start), 0);
    const int64_t price = price_ ? price_(kTimeList, static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX))) : 0;
    if (wallet[3] >= price) {
      wallet = changeWallet_(Amounts{0, 0, 0, -price});
      levels_[type] = LevelLocked(type) + 1;
      *lane = {};
    }
  }
  return WalletReply(wallet);
}

// Raises the level without occupying the lane, yet needs it idle: otherwise a running upgrade's
// next row, and with it its duration, would change halfway. Premium pays for everything; the
// resources are not touched.
JsonData LocalUnitLevels::InstantReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t type = IntParam(params, K::kUnitType);
  const int32_t number = LaneOf(type);
  const Level* next = NextLocked(type);
  Amounts wallet = changeWallet_ ? changeWallet_(Amounts{}) : Amounts{};
  if (number >= 1 && number <= 3 && next != nullptr && lanes_[static_cast<size_t>(number - 1)].unitType == 0 && price_) {
    int64_t price = price_(kTimeList, next->seconds);
    // The resource index doubles as the price list number. At one premium per started minute and
    // per started hundred, 5400 s, 900 and 40 make 90 + 9 + 1 = 100.
    for (size_t r = 0; r < next->cost.size(); ++r) price += price_(r, static_cast<int32_t>(next->cost[r]));
    if (wallet[3] >= price) {
      wallet = changeWallet_(Amounts{0, 0, 0, -price});
      levels_[type] = LevelLocked(type) + 1;
    }
  }
  return WalletReply(wallet);
}

// Looks at neither the time left nor the wallet. The type comes under kTypeId here, not under
// kUnitType as in the other commands.
JsonData LocalUnitLevels::FreeFinishReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t type = IntParam(params, K::kTypeId);
  if (Lane* lane = RunningLocked(type)) {
    levels_[type] = LevelLocked(type) + 1;
    *lane = {};
  }
  return FakeGameServer::Element(0, JsonData(JsonObject()));
}

JsonData LocalUnitLevels::FactorReply() const {
  std::lock_guard lock(mutex_);
  // This order must match the order of the four values in the file's entries.
  const std::array<std::string_view, 4> keys = {K::kFactor1, K::kFactor2, K::kFactor3, K::kFactor4};
  JsonList list;
  for (const auto& [id, factors] : factors_) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kId), Text(id));
    for (size_t i = 0; i < keys.size(); ++i) entry.insert_or_assign(S(keys[i]), JsonData(factors[i]));
    list.push_back(JsonData(std::move(entry)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

int32_t LocalUnitLevels::level(int32_t unitType) const {
  std::lock_guard lock(mutex_);
  return LevelLocked(unitType);
}

// Returns a copy; a number outside 1 to 3 gives an idle lane instead of reading past the array.
LocalUnitLevels::Lane LocalUnitLevels::lane(int32_t number) const {
  std::lock_guard lock(mutex_);
  return number >= 1 && number <= 3 ? lanes_[static_cast<size_t>(number - 1)] : Lane{};
}

}  // namespace localserver
