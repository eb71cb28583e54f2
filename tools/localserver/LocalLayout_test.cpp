// The local server's layout slots and sceneries on the demo file: slots
// bought in order and at their price, saves and activations kept for the
// run, and sceneries bought at the sale price and then selectable.

#include "tools/localserver/LocalLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

game::JsonData Json(const char* text) { return JsonCodec::Deserialize(text); }

class LocalLayoutTest : public ::testing::Test {
 protected:
  LocalLayout::WalletChange Wallet() {
    return [this](const LocalLayout::Amounts& delta) {
      for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
      return wallet_;
    };
  }
  LocalLayout layout_{LOCALSERVER_TEST_CONTENT_DIR};
  LocalLayout::Amounts wallet_{0, 0, 0, 1200};
};

TEST_F(LocalLayoutTest, SlotsAreBoughtInOrderAtTheirPriceAndKeepWhatIsSaved) {
  game::FakeGameServer server;
  layout_.Serve(server, Wallet());
  struct Case {
    const char* params;
    int32_t code;
    int64_t premium;
  } cases[] = {
      {R"({"layout_number":4,"premium":500})", -1, 1200},  // 3 is still locked
      {R"({"layout_number":3,"premium":1})", -1, 1200},    // not its price
      {R"({"layout_number":3,"premium":200})", 0, 1000},
      {R"({"layout_number":3,"premium":200})", -1, 1000},  // open already
      {R"({"layout_number":7,"premium":1000})", 0, 0},
      {R"({"layout_number":4,"premium":500})", -1, 0},     // no premium left
      {R"({"layout_number":1})", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    game::JsonData reply;
    EXPECT_EQ(layout_.Unlock(Json(c.params), reply), c.code);
    EXPECT_EQ(wallet_[3], c.premium);
  }
  EXPECT_FALSE(layout_.IsLocked(3));
  EXPECT_TRUE(layout_.IsLocked(4));

  EXPECT_EQ(JsonCodec::Serialize(layout_.SaveReply(
                Json(R"({"layout_number":2,"placements1":[{"building_id":5,"pos_x":4,"pos_y":7},{"pos_x":1}]})"),
                false)),
            R"({"status":"1"})");
  EXPECT_EQ(JsonCodec::Serialize(layout_.SlotReply(Json(R"({"layout_number":2})"))),
            R"({"placements1":[{"building_id":5,"pos_x":4,"pos_y":7}]})")
      << "the malformed entry skipped";
  EXPECT_EQ(JsonCodec::Serialize(layout_.SaveReply(Json(R"({"layout_number":4,"placements1":[]})"), true)),
            R"({"status":"-4"})");
  EXPECT_EQ(JsonCodec::Serialize(layout_.CopyReply(Json(R"({"mode":"2","layout_slot":"3"})"))), R"({"result":"1"})");
  EXPECT_EQ(layout_.Slot(3).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(layout_.ActivateReply(Json(R"({"mode":1,"layout_number":3})"))), R"({"status":"1"})");
  EXPECT_EQ(layout_.ActiveSlot(), 3);
  const std::string states = JsonCodec::Serialize(layout_.StatesReply());
  EXPECT_NE(states.find(R"("layout_current":"3")"), std::string::npos) << states;
  EXPECT_NE(states.find(R"("layout_marked":[2,3])"), std::string::npos) << states;
}

TEST_F(LocalLayoutTest, SceneriesAreBoughtAtTheSalePriceAndOnlyOwnedOnesAreSelected) {
  game::FakeGameServer server;
  layout_.Serve(server, Wallet());
  EXPECT_EQ(JsonCodec::Serialize(layout_.SelectReply(Json(R"({"layout_mode":1,"slot_entry_id":3})"))),
            R"({"status":"-1"})")
      << "not owned";
  // 250 at 80 %.
  EXPECT_EQ(JsonCodec::Serialize(layout_.BuySceneryReply(Json(R"({"slot_entry_id":3})"))),
            R"({"status":"1","premium":"1000"})");
  EXPECT_EQ(JsonCodec::Serialize(layout_.BuySceneryReply(Json(R"({"slot_entry_id":3})"))), R"({"status":"-1"})");
  EXPECT_EQ(JsonCodec::Serialize(layout_.SelectReply(Json(R"({"layout_mode":2,"slot_entry_id":3})"))),
            R"({"status":"1"})");
  EXPECT_EQ(layout_.Selection(2), 3);
  EXPECT_EQ(JsonCodec::Serialize(layout_.SelectionsReply()), R"({"preset_a":"1","preset_b":"3"})");
  const std::string list = JsonCodec::Serialize(layout_.SceneriesReply());
  EXPECT_NE(list.find(R"({"slot_entry_id":"3","status":"1"})"), std::string::npos) << list;
}

// The active home slot is the base itself until a layout is saved there:
// it holds the base's rows as they stand (a row that does not read
// skipped), and a copy from it takes them; the other slots stay empty.
TEST_F(LocalLayoutTest, TheActiveSlotWithoutASavedLayoutIsTheBase) {
  std::vector<std::string> base = {"5|4|1|19|5", "6|4|x|1|1"};
  layout_.SetBaseRows([&base] { return base; });
  const std::string states = JsonCodec::Serialize(layout_.StatesReply());
  EXPECT_NE(states.find(R"({"layout_number":"1","layout_slot1":"1","layout_slot2":"1"})"), std::string::npos) << states;
  EXPECT_NE(states.find(R"({"layout_number":"2","layout_slot1":"1","layout_slot2":"0"})"), std::string::npos) << states;
  base.push_back("7|4|1|2|2");
  EXPECT_EQ(JsonCodec::Serialize(layout_.SlotReply(Json(R"({"layout_number":1})"))),
            R"({"placements1":[{"building_id":5,"pos_x":19,"pos_y":5},{"building_id":7,"pos_x":2,"pos_y":2}]})");
  EXPECT_EQ(JsonCodec::Serialize(layout_.SlotReply(Json(R"({"layout_number":2})"))), R"({"placements1":[]})");
  EXPECT_EQ(JsonCodec::Serialize(layout_.CopyReply(Json(R"({"mode":"1","layout_slot":"2"})"))), R"({"result":"1"})");
  ASSERT_EQ(layout_.Slot(2).size(), 2u);
  EXPECT_EQ(layout_.Slot(2)[0].x, 19);
  // A layout saved in the active slot stands for it from then on.
  layout_.SaveReply(Json(R"({"layout_number":1,"placements1":[{"building_id":5,"pos_x":4,"pos_y":7}]})"), true);
  EXPECT_EQ(JsonCodec::Serialize(layout_.SlotReply(Json(R"({"layout_number":1})"))),
            R"({"placements1":[{"building_id":5,"pos_x":4,"pos_y":7}]})");
}

// The set-up's copy gives a slot another's saved layout, or empties it,
// and says whether it held one; a slot out of range is refused.
TEST_F(LocalLayoutTest, TheSetUpsCopyFillsOrEmptiesASlot) {
  const auto copy = [this](const char* args) {
    const game::JsonData parsed = Json(args);
    const std::optional<game::JsonData> reply = layout_.SetupReply("layout_slot_copy", *parsed.If<game::JsonObject>());
    return reply ? JsonCodec::Serialize(*reply) : std::string("none");
  };
  layout_.SaveReply(Json(R"({"layout_number":1,"placements1":[{"building_id":5,"pos_x":4,"pos_y":7}]})"), true);
  layout_.SetBaseRows([] { return std::vector<std::string>{"8|4|1|1|1"}; });
  EXPECT_EQ(copy(R"({"id":2,"value":1})"), R"({"before":false})");
  ASSERT_EQ(layout_.Slot(2).size(), 1u);
  EXPECT_EQ(layout_.Slot(2)[0].x, 4) << "a saved layout is not replaced by the base's";
  const std::string states = JsonCodec::Serialize(layout_.StatesReply());
  EXPECT_NE(states.find(R"({"layout_number":"2","layout_slot1":"1","layout_slot2":"1"})"), std::string::npos) << states;
  EXPECT_EQ(copy(R"({"id":2,"value":0})"), R"({"before":true})");
  EXPECT_TRUE(layout_.Slot(2).empty());
  EXPECT_NE(copy(R"({"id":9,"value":1})").find("error"), std::string::npos);
  const game::JsonData other = Json(R"({"id":2,"value":1})");
  EXPECT_FALSE(layout_.SetupReply("layout", *other.If<game::JsonObject>()));
}

}  // namespace
}  // namespace localserver
