// The local server's collect starts and collections, spoken through the
// client's own messages: a building never collected from started producing
// long enough ago to be ready, and keeps that start; a collection credits
// its amounts, answers the wallet after and restarts the building at the
// collection's time; a bad collection changes nothing.

#include "tools/localserver/LocalCollect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/messages/base/ResourceCollectRequest.h"
#include "game/net/messages/base/TimerPairsRequest.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonObject;
using Wallet = LocalCollect::Wallet;

TEST(LocalCollectTest, UncollectedBuildingsAreReadyAndACollectionCreditsAndRestartsTheBuilding) {
  int64_t now = 2'000'000;
  std::vector<int32_t> ids = {3, 7};
  LocalCollect collect([&ids] { return ids; }, [&now] { return now; });
  const auto times = [&collect] {
    game::TimerPairsRequest reader(nullptr);
    const JsonData payload = collect.Times();
    EXPECT_TRUE(reader.ReadReply(&payload));
    return reader.entries;
  };
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const std::string ready = std::to_string(now - LocalCollect::kProducedSeconds);
  EXPECT_EQ(times(), (Pairs{{"3", ready}, {"7", ready}}));
  now += 600;
  ids.push_back(9);
  EXPECT_EQ(times(), (Pairs{{"3", ready}, {"7", ready}, {"9", std::to_string(now - LocalCollect::kProducedSeconds)}}))
      << "a start stays as first given";

  Wallet wallet{100, 200, 300, 40};
  const auto change = [&wallet](const Wallet& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  };
  struct Case {
    int32_t building, amount2;
    bool credited;
  };
  for (const Case c : {Case{7, 150, true}, Case{0, 150, false}, Case{3, -5, false}}) {
    SCOPED_TRACE(c.building);
    const Wallet before = wallet;
    game::ResourceCollectRequest message(nullptr);
    message.buildingId = c.building;
    message.amount2 = c.amount2;
    message.collectTime = (now + 5) * 1000;
    const JsonData reply = collect.Collect(*message.GetParams(), change);
    if (!c.credited) {
      EXPECT_EQ(wallet, before);
      EXPECT_EQ(collect.StartOf(3), std::stoll(ready)) << "a refusal restarts nothing";
      continue;
    }
    EXPECT_EQ(wallet, (Wallet{100, 350, 300, 40}));
    EXPECT_NE(reply.If<JsonObject>(), nullptr);
    EXPECT_EQ(collect.StartOf(7), now + 5) << "restarted at the collection's time";
  }
}

}  // namespace
}  // namespace localserver
