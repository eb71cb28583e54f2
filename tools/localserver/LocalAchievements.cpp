#include "tools/localserver/LocalAchievements.h"

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/platform/AchievementService.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

using params::Refuse;
using params::S;

int32_t IntOf(const JsonObject& o, std::string_view key, const std::string& path) {
  const JsonData* value = o.find(key);
  if (value == nullptr) return 0;
  const int64_t* number = value->If<int64_t>();
  if (number == nullptr || *number < 0 || *number > 1000000000) Refuse(path, "\"" + S(key) + "\" is not a count");
  return static_cast<int32_t>(*number);
}

std::string ListReply(JsonData list) {
  return game::JsonCodec::Serialize(JsonData(JsonObject{{S(K::kList), std::move(list)}}));
}

}  // namespace

LocalAchievements::LocalAchievements(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  for (const JsonData& item : params::ReadListFile(path)) {
    const JsonObject* o = item.If<JsonObject>();
    if (o == nullptr) Refuse(path, "an achievement that is not an object");
    Record record{IntOf(*o, "id", path), IntOf(*o, "state", path), IntOf(*o, "count", path), IntOf(*o, "premium", path)};
    if (record.id <= 0 || record.state > kClaimed) Refuse(path, "an achievement without an id or of an unknown state");
    records_.push_back(record);
  }
}

void LocalAchievements::Serve(game::FakeGameServer& server, const std::string& signing, WalletChange changeWallet) {
  {
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
  }
  for (std::string_view path : {game::AchievementService::kRegisterPath, game::AchievementService::kProgressPath}) {
    server.ServeSigned("/" + S(path), signing, [](const game::FakeGameServer::Signed&) { return S("{}"); });
  }
  server.ServeSigned("/" + S(game::AchievementService::kLoadPath), signing,
                     [this](const game::FakeGameServer::Signed&) { return Load(); });
  server.ServeSigned("/" + S(game::AchievementService::kClaimPath), signing,
                     [this](const game::FakeGameServer::Signed& request) { return Claim(request.params); });
}

std::string LocalAchievements::Load() const {
  std::lock_guard lock(mutex_);
  JsonList list;
  for (const Record& r : records_) {
    JsonObject values{{S(K::kState), JsonData(std::to_string(r.state))}, {S(K::kCount), JsonData(std::to_string(r.count))}};
    list.push_back(JsonData(JsonObject{{S(K::kId), JsonData(std::to_string(r.id))},
                                       {S(K::kAchievementValues), JsonData(JsonList{JsonData(std::move(values))})}}));
  }
  return ListReply(JsonData(std::move(list)));
}

std::string LocalAchievements::Claim(const std::vector<std::pair<std::string, std::string>>& params) {
  int32_t id = 0;
  for (const auto& [key, value] : params) {
    if (key == K::kId && !engine::TryParseInt32(value, id)) id = 0;
  }
  Amounts pay{};
  WalletChange changeWallet;
  {
    std::lock_guard lock(mutex_);
    Record* record = nullptr;
    for (Record& r : records_) {
      if (r.id == id) record = &r;
    }
    // Claimed once, and only once reached.
    if (record == nullptr || record->state != kClaimable) return ListReply(JsonData(JsonObject()));
    record->state = kClaimed;
    pay[3] = record->premium;
    changeWallet = changeWallet_;
  }
  if (changeWallet) changeWallet(pay);
  return ListReply(JsonData(JsonObject{{S(K::kId), JsonData(std::to_string(id))}}));
}

std::vector<LocalAchievements::Record> LocalAchievements::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

}  // namespace localserver
