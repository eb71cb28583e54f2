// The local server's workshop on the demo files: its state as the client's
// reader takes it, productions on the run's clock with the finish-now priced
// by the skip table, forging and dismantling from the material counts, the
// cell and slot purchases priced by the tables, and equipping within the
// slots.

#include "tools/localserver/LocalWorkshop.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;
using game::JsonData;

std::string Payload(const JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

JsonData Params(const std::string& text) { return JsonCodec::Deserialize(text); }

class LocalWorkshopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workshop_.Serve(
        server_,
        [this](const LocalWorkshop::Amounts& delta) {
          for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
          return wallet_;
        },
        [this](int64_t delta) { return points_ += delta; }, [this] { return now_; });
  }
  // The state as the client's reader reads it.
  std::shared_ptr<game::ExchangeStateRequest> Read(bool withJob) {
    auto message = std::make_shared<game::ExchangeStateRequest>(nullptr);
    message->skipJobSection = !withJob;
    const JsonData payload = JsonCodec::Deserialize(Payload(workshop_.StateReply(withJob)));
    EXPECT_TRUE(message->ReadReply(&payload));
    return message;
  }

  LocalWorkshop workshop_{LOCALSERVER_TEST_CONTENT_DIR};
  game::FakeGameServer server_;
  LocalWorkshop::Amounts wallet_{0, 0, 0, 1000};
  int64_t points_ = 0;
  int64_t now_ = 5000;
};

TEST_F(LocalWorkshopTest, TheStateReadsWholeOnTheClient) {
  const auto state = Read(true);
  EXPECT_TRUE(state->sectionsRead);
  EXPECT_TRUE(state->materialsRead);
  EXPECT_EQ(state->entries.size(), workshop_.items().size());
  ASSERT_TRUE(state->materialCounts);
  EXPECT_EQ(*state->materialCounts->find(211), workshop_.materialCount(211));
  EXPECT_EQ(state->level, workshop_.slotLevel());
  EXPECT_EQ(state->purchaseCount, workshop_.boughtCells());
  EXPECT_FALSE(state->jobSeconds) << "no production runs";
}

TEST_F(LocalWorkshopTest, AProductionRunsOnTheClockAndFinishesForTheSkipPrice) {
  // Recipe 12 of the demo table makes 212 from three of 211.
  const int32_t held = workshop_.materialCount(211);
  ASSERT_GE(held, 3);
  EXPECT_EQ(Payload(workshop_.StartProductionReply(Params(R"({"id":12,"material_key":213,"trade_value":212})"))),
            R"({"status":"0"})")
      << "another recipe's material";
  EXPECT_EQ(Payload(workshop_.StartProductionReply(Params(R"({"id":12,"material_key":211,"trade_value":212})"))),
            R"({"status":"1"})");
  EXPECT_EQ(workshop_.materialCount(211), held - 3);
  EXPECT_EQ(Payload(workshop_.StartProductionReply(Params(R"({"id":12,"material_key":211,"trade_value":212})"))),
            R"({"status":"0"})")
      << "one at a time";
  now_ += 20;
  EXPECT_EQ(Read(true)->jobSeconds, 40);
  // 40 s left on the demo skip table: ceil(40·0.05 + 1) = 3.
  const int32_t before = workshop_.materialCount(212);
  EXPECT_EQ(Payload(workshop_.FinishNowReply()), R"({"status":"1","premium":"997"})");
  EXPECT_EQ(wallet_[3], 997);
  EXPECT_EQ(workshop_.materialCount(212), before + 1);
  EXPECT_EQ(workshop_.job().product, 0);
  EXPECT_EQ(Payload(workshop_.FinishNowReply()), R"({"status":"0"})") << "nothing runs";
}

TEST_F(LocalWorkshopTest, ARunOutProductionIsCountedAndReportedOnce) {
  ASSERT_EQ(Payload(workshop_.StartProductionReply(Params(R"({"id":12,"material_key":211,"trade_value":212})"))),
            R"({"status":"1"})");
  const int32_t before = workshop_.materialCount(212);
  now_ += 60;
  const auto first = Read(true);
  EXPECT_EQ(first->jobValue, 212);
  EXPECT_FALSE(first->jobSeconds) << "finished: no seconds";
  EXPECT_EQ(workshop_.materialCount(212), before + 1);
  EXPECT_FALSE(Read(true)->jobValue);
}

TEST_F(LocalWorkshopTest, ForgingTakesTheMaterialAndDismantlingGivesTheReward) {
  const size_t items = workshop_.items().size();
  const int32_t held = workshop_.materialCount(211);
  // Recipe 11 forges a type-1 item from three of 211 and gives one back.
  workshop_.ForgeReply(Params(R"({"value3":11})"));
  ASSERT_EQ(workshop_.items().size(), items + 1);
  EXPECT_EQ(workshop_.materialCount(211), held - 3);
  const LocalWorkshop::Item forged = workshop_.items().back();
  EXPECT_EQ(forged.type, 1);
  EXPECT_EQ(forged.recipe, 11);
  workshop_.DismantleReply(Params("{\"id\":" + std::to_string(forged.id) + "}"));
  EXPECT_EQ(workshop_.items().size(), items);
  EXPECT_EQ(workshop_.materialCount(211), held - 2);
  // Short of material: nothing forged.
  for (int i = 0; i < 5; ++i) workshop_.ForgeReply(Params(R"({"value3":11})"));
  EXPECT_GE(workshop_.materialCount(211), 0);
  EXPECT_EQ(workshop_.items().size(), items + static_cast<size_t>((held - 2) / 3));
}

// A forged item's one stat is its definition's main effect (the craft item
// table's), with the recipe's value: the recipe's type names the definition,
// not the effect (armour's recipe type is 2, its main effect 3).
TEST_F(LocalWorkshopTest, AForgedItemCarriesItsDefinitionsMainEffect) {
  const std::pair<const char*, std::array<int32_t, 2>> cases[] = {
      {R"({"value3":11})", {1, 5}}, {R"({"value3":14})", {3, 5}}, {R"({"value3":17})", {4, 5}}};
  for (const auto& [recipe, stat] : cases) {
    const size_t items = workshop_.items().size();
    workshop_.ForgeReply(Params(recipe));
    ASSERT_EQ(workshop_.items().size(), items + 1) << recipe;
    EXPECT_EQ(workshop_.items().back().stats, (std::vector<std::array<int32_t, 2>>{stat})) << recipe;
  }
}

TEST_F(LocalWorkshopTest, CellsAndSlotLevelsArePricedByTheTables) {
  // The demo cells: eight free, then 100 and 200.
  EXPECT_EQ(Payload(workshop_.BuyCellReply()), R"({"status":"1","premium_balance":"900"})");
  wallet_[3] = 150;
  EXPECT_EQ(Payload(workshop_.BuyCellReply()), R"({"status":"-2"})");
  wallet_[3] = 200;
  EXPECT_EQ(Payload(workshop_.BuyCellReply()), R"({"status":"1","premium_balance":"0"})");
  EXPECT_EQ(Payload(workshop_.BuyCellReply()), R"({"status":"-1"})") << "every cell bought";
  EXPECT_EQ(workshop_.boughtCells(), 2);
  // Level 1 costs 50 premium or 100 points.
  points_ = 99;
  EXPECT_EQ(Payload(workshop_.SlotLevelReply(Params(R"({"kind":1})"))), R"({"level":"0"})");
  points_ = 100;
  EXPECT_EQ(Payload(workshop_.SlotLevelReply(Params(R"({"kind":1})"))), R"({"level":"1"})");
  EXPECT_EQ(points_, 0);
}

TEST_F(LocalWorkshopTest, EquippingStaysWithinTheSlots) {
  const auto items = workshop_.items();
  ASSERT_GE(items.size(), 2u);
  const std::string second = std::to_string(items[1].id);
  EXPECT_EQ(Payload(workshop_.EquipReply(Params("{\"value2\":" + second + ",\"active\":1}"))), R"({"status":"1"})");
  EXPECT_EQ(workshop_.items()[1].equipped, 1);
  EXPECT_EQ(Payload(workshop_.EquipReply(Params("{\"value2\":" + second + ",\"active\":0}"))), R"({"status":"1"})");
  EXPECT_EQ(workshop_.items()[1].equipped, 0);
  EXPECT_EQ(Payload(workshop_.EquipReply(Params(R"({"value2":999,"active":1})"))), R"({"status":"-1"})");
}

}  // namespace
}  // namespace localserver
