/*
 * Loads an optional discount from a JSON file and offers it two ways: as a buff list reply for the
 * client and as a reduced price for a given amount. Both share one start time, set by whichever
 * asks first, so the listed times and the prices agree. One mutex guards that start and the clock
 * handed over by Serve.
 */
#include "tools/localserver/LocalBuffs.h"

#include <optional>
#include <string_view>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/math/Convert.h"
#include "game/core/EnumCode.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/buffs/BuffSwitchState.h"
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

// The buff list's plain category: its value is the percent.
constexpr int32_t kPlainCategory = 1;
// The buff's id in the list.
constexpr int32_t kDiscountId = 1;

}  // namespace

// A file without a discount leaves percent_ and seconds_ at 0, which the other methods take as no
// discount.
LocalBuffs::LocalBuffs(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData data = ReadObjectFile(path);
  const JsonObject* root = data.If<JsonObject>();
  const JsonData* discount = root->find("discount");
  if (discount == nullptr) return;
  const JsonObject* d = discount->If<JsonObject>();
  const JsonData* percent = d != nullptr ? d->find("percent") : nullptr;
  const JsonData* seconds = d != nullptr ? d->find("seconds") : nullptr;
  const int64_t* p = percent != nullptr ? percent->If<int64_t>() : nullptr;
  const int64_t* s = seconds != nullptr ? seconds->If<int64_t>() : nullptr;
  // Ranges are checked at 64 bits, before percent is narrowed. A discount that is not an object
  // ends here too, through the null p.
  if (p == nullptr || s == nullptr || *p < 0 || *p > 100 || *s < 0) {
    Refuse(path, "a discount without a percent of 0 to 100 and its seconds");
  }
  percent_ = static_cast<int32_t>(*p);
  seconds_ = *s;
}

void LocalBuffs::Serve(FakeGameServer& server, Clock now) {
  {
    std::lock_guard lock(mutex_);
    now_ = std::move(now);
  }
  // The handler keeps this, so the object has to outlive the server's use of it.
  server.SetReply(350001, [this](const FakeGameServer::Command&) { return BuffListReply(); });
}

JsonData LocalBuffs::BuffListReply() const {
  std::lock_guard lock(mutex_);
  JsonList list;
  if (percent_ > 0) {
    JsonObject buff;
    buff.insert_or_assign(S(K::kBuildingId), Text(kDiscountId));
    buff.insert_or_assign(S(K::kEffectKind), Text(kDiscountType));
    buff.insert_or_assign(S(K::kCategory), Text(kPlainCategory));
    buff.insert_or_assign(S(K::kValue), Text(percent_));
    // The clock runs with mutex_ held, so it must not call back into this object.
    buff.insert_or_assign(S(K::kBuffStart), Text(StartLocked(now_ ? now_() : 0)));
    buff.insert_or_assign(S(K::kDuration), Text(seconds_));
    buff.insert_or_assign(S(K::kActive), Text(game::Code(game::BuffSwitchState::On)));
    list.push_back(JsonData(std::move(buff)));
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kBuffList), JsonData(std::move(list)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// The caller holds mutex_. The first time seen stays: after 5000, a call with 5099 still gives
// 5000.
int64_t LocalBuffs::StartLocked(int64_t now) const {
  if (!start_) start_ = now;
  return *start_;
}

int32_t LocalBuffs::DiscountPercent(int64_t now) const {
  std::lock_guard lock(mutex_);
  const int64_t start = StartLocked(now);
  // The end is exclusive: a start of 5000 with 100 seconds covers 5099 but not 5100.
  return now >= start && now < start + seconds_ ? percent_ : 0;
}

int64_t LocalBuffs::ApplyDiscount(int64_t amount, int64_t now) const {
  const int32_t percent = DiscountPercent(now);
  if (percent <= 0) return amount;
  // In single precision, as the client computes the price it sends.
  const float factor = 1.0f + static_cast<float>(percent) / -100.0f;
  // At 20 percent, 62 becomes 49.6 and then 49.
  const int32_t result = engine::SaturateToInt32(static_cast<float>(amount) * factor);
  return result <= 1 ? 1 : result;
}

}  // namespace localserver
