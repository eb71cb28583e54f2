// The roster's variant data (180022) against the fake game server: the bonus
// period goes into the roster manager as far as the reply reached, also when
// it is refused part-way; each table is replaced only by a list that read
// whole, and the data counts as loaded once the reply read to its end.

#include <gtest/gtest.h>

#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCommander.h"
#include "game/core/ClientSession.h"
#include "game/json/JsonCodec.h"
#include "game/models/ProgressRecordManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// The client session is restarted before the shared fixture is set up and again before it is torn
// down, so both steps run on a new session.
class VariantDataCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
};

// Both tables start with 9=9, a row no reply carries, so one compared string tells the outcomes
// apart: 9=9 means the table was kept, new pairs mean it was replaced, and an empty part means an
// empty list replaced it.
TEST_F(VariantDataCallTest, TheBonusPeriodFillsTheManagerAndKeepsTablesThatDoNotRead) {
  const char* lists = R"("bonus_list":[{"bonus_id":"3","percent":"0.15"},{"bonus_id":"4","percent":"1"}],
                         "commander_bonus":[{"commander_id":"7","commander_percent":"0.5"}])";
  struct Case {
    const char* name;
    std::string payload;
    // False for a reply that is refused: the case then waits for the error box instead of a
    // finished exchange.
    bool answered;
    std::string read;  // start,end,c|variant values|discounts|loaded
  };
  // Ends in a comma with its brace open; each payload that uses it adds the lists and the closing
  // brace.
  const std::string head = R"({"start":"2215000000","end_time":"2215086400","bonus_value_c":"1",)";
  // Percents are texts turned into whole hundredths: 0.15 gives 15 and 1 gives 100, while 0.155
  // would be 15.5 and refuses the list. A list of the wrong kind is passed over and the data still
  // loads, but a missing bonus_list refuses the reply.
  const Case cases[] = {
      {"whole", head + lists + "}", true, "2215000000,2215086400,1|3=15 4=100|7=50|loaded"},
      {"lists not lists", head + R"("bonus_list":{},"commander_bonus":"x"})", true,
       "2215000000,2215086400,1|9=9|9=9|loaded"},
      {"third value missing", R"({"start":"5","end_time":"6"})", true, "5,6,0|9=9|9=9|"},
      {"start missing", R"({"end_time":"6"})", true, "0,0,0|9=9|9=9|"},
      {"not an object", "[]", true, "0,0,0|9=9|9=9|"},
      {"start not a text", R"({"start":5})", false, "0,0,0|9=9|9=9|"},
      {"bonus list missing", head + R"("commander_bonus":[]})", false, "2215000000,2215086400,1|9=9|9=9|"},
      {"percent not whole", head + R"("bonus_list":[{"bonus_id":"3","percent":"0.155"}],"commander_bonus":[]})",
       false, "2215000000,2215086400,1|9=9|9=9|"},
      {"id twice", head + R"("bonus_list":[{"bonus_id":"3","percent":"0.1"},{"bonus_id":"3","percent":"0.2"}],
           "commander_bonus":[]})", false, "2215000000,2215086400,1|9=9|9=9|"},
      {"element not an object", head + R"("bonus_list":[],"commander_bonus":[1]})", false,
       "2215000000,2215086400,1||9=9|"},
  };
  ProgressRecordManager& manager = ProgressRecordManager::Instance();
  auto table = [](const engine::OrderedMap<int32_t, int32_t>& t) {
    std::string out;
    for (const auto& [k, v] : t) out += (out.empty() ? "" : " ") + std::to_string(k) + "=" + std::to_string(v);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net().Reset();
    // The manager is a shared instance, so the last case's values must go before the seeds are
    // written.
    manager.Reset();
    manager.variantValues.insert_or_assign(9, 9);
    manager.unlockDiscounts.insert_or_assign(9, 9);
    ScriptReply(180022, JsonCodec::Deserialize(c.payload));
    ServerApi::RequestVariantData();
    if (c.answered) {
      Exchange();
    } else {
      Advance(0.5f);
      ASSERT_TRUE(RunUntilErrorBox());
    }
    EXPECT_EQ(std::to_string(manager.bonusStart) + "," + std::to_string(manager.bonusEnd) + "," +
                  std::to_string(manager.showVariantValues) + "|" + table(manager.variantValues) + "|" +
                  table(manager.unlockDiscounts) + "|" + (manager.bonusLoaded ? "loaded" : ""),
              c.read);
    for (auto& box : boxes()) box.onButton();
    Settle();
  }
}

}  // namespace
}  // namespace game
