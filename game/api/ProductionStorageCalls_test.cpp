// The production storage calls and the batch finish against the fake game
// server through the real transport: the storage amounts (150008), the saved
// compositions (150011), the finish of a list of buildings (210018) and a
// typed text (420008), each with a refusal.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/core/ClientSession.h"
#include "game/models/UnitProductionModel.h"
#include "game/json/JsonCodec.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;

// Restarts the client session before the base class sets up and again before it tears down. The
// tests write into UnitProductionModel through its static Instance(), so that state is not tied to
// the life of the test object and has to be cleared apart from it.
class ProductionStorageCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  // A bare element with result code 1503 and no payload. ExpectRefused compares with the same
  // number, so the two have to change together.
  static JsonData Refusal() { return FakeGameServer::Element(1503); }
  // The last queued message, refused: dropped with its code, the error box up.
  void ExpectRefused() {
    // Copied out of the queue before the run, because the checks read the message after the
    // transport has given up on it. The caller must have queued its command first: there has to be
    // a last element to take.
    auto message = net().commands().back();
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_TRUE(message->dropped);
    EXPECT_EQ(message->resultCode, 1503);
  }
  // Flattens the orders to one text, type index, "x" and count: type 3 with count 5 gives "3x5;".
  // One comparison then covers the number of orders, their sequence and their contents.
  static std::string Orders() {
    std::string out;
    for (const UnitProductionOrder& o : UnitProductionModel::Instance().retrainOrders) {
      out += std::to_string(TroopIndex(o.unitType)) + "x" + std::to_string(o.count) + ";";
    }
    return out;
  }
  // Puts the retrain cost in the wallet's order (three resources, then premium) so that it can be
  // compared with an Amounts literal.
  static Amounts Cost() {
    const ResourceBundle& c = UnitProductionModel::Instance().retrainCost;
    return {c.GetResource1(), c.GetResource2(), c.GetResource3(), c.GetPremium()};
  }
};

TEST_F(ProductionStorageCallTest, StorageAmountsReplaceTheRetrainCostAndOrders) {
  // An order the reply does not contain. If the reply were appended instead of replacing the list,
  // "9x9;" would still lead the text checked below.
  UnitProductionModel::Instance().retrainOrders = {{TroopType{9}, 9}};
  server_->SetReply(150008, [](const FakeGameServer::Command&) {
    // Mixes numbers sent as text with plain ones, leaves out res2 and puts a bare 4 among the
    // orders. The missing amount becomes 0 and the 4 is skipped, which leaves "3x5;11x1;".
    return FakeGameServer::Element(
        0, JsonObject{{"res1", "40"},
                      {"res3", "7"},
                      {"premium", "2"},
                      {"list", JsonList{JsonObject{{"unit_id", 3}, {"unit_count", "5"}}, JsonData(4),
                                        JsonObject{{"unit_id", "11"}, {"unit_count", 1}}}}});
  });
  // Four amounts that all differ from the reply's 40, 0, 7 and 2, so a write to the wallet by
  // mistake would show.
  SetWallet(1, 2, 3, 4);
  ServerApi::RequestStorageAmounts();
  EXPECT_FALSE(WaitShown());
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(150008).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(150008).at(0).params), "{}");
  EXPECT_EQ(Cost(), (Amounts{40, 0, 7, 2}));
  EXPECT_EQ(Orders(), "3x5;11x1;");
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 4})) << "the storage amounts are not the wallet";

  server_->SetReply(150008, [](const FakeGameServer::Command&) { return Refusal(); });
  ServerApi::RequestStorageAmounts();
  ExpectRefused();
  // Still the values of the accepted reply: a refusal neither clears nor overwrites them.
  EXPECT_EQ(Cost(), (Amounts{40, 0, 7, 2}));
  EXPECT_EQ(Orders(), "3x5;11x1;");
}

TEST_F(ProductionStorageCallTest, SavedCompositionsWaitAndReplaceTheSlots) {
  // Slot 9 is absent from the reply and must be gone afterwards, which shows that the whole map is
  // replaced and not merged.
  UnitProductionModel::Instance().savedCompositions.insert_or_assign(9, std::vector<std::string>{"old"});
  server_->SetReply(150011, [](const FakeGameServer::Command&) {
    // Each slot holds a list of objects, and each pair in them becomes one text, key and value
    // joined by an underscore: "3" with "20" gives "3_20". Slot 2 has an empty list and still gets
    // its entry, with no texts.
    return FakeGameServer::Element(0, JsonObject{{"1", JsonList{JsonObject{{"3", "20"}, {"7", 4}}}}, {"2", JsonList{}}});
  });
  // This is the call that sends 150011. Unlike the storage amounts it shows the wait indicator,
  // from the call until its reply has been handled.
  ServerApi::RequestResetNotice();
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  std::string slots;
  for (const auto& [slot, texts] : UnitProductionModel::Instance().savedCompositions) {
    slots += std::to_string(slot) + "=";
    for (const std::string& t : texts) slots += t + ",";
    slots += ";";
  }
  EXPECT_EQ(slots, "1=3_20,7_4,;2=;");

  server_->SetReply(150011, [](const FakeGameServer::Command&) { return Refusal(); });
  ServerApi::RequestResetNotice();
  ExpectRefused();
  // A dropped command has to take the indicator down as well, or it would stay up with no reply
  // left to hide it.
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(UnitProductionModel::Instance().savedCompositions.size(), 2u);
}

TEST_F(ProductionStorageCallTest, AnIdListIsSentWithItsIdsAndTheWalletIsChecked) {
  ServerApi::SubmitIdList({});
  EXPECT_TRUE(net().commands().empty()) << "an empty list sends nothing";

  struct Case {
    const char* name;
    JsonData payload;
    Amounts wallet;
  };
  // Each case starts from 100, 20, 30, 5. The last payload is a list and so carries no amounts; it
  // must leave the wallet alone and not zero it.
  const Case cases[] = {
      {"a differing amount sets all four", JsonObject{{"res1", "90"}, {"res2", "20"}, {"res3", "30"}, {"premium", "5"}},
       {90, 20, 30, 5}},
      {"the same amounts change nothing", JsonObject{{"res1", "100"}, {"res2", "20"}, {"res3", "30"}, {"premium", "5"}},
       {100, 20, 30, 5}},
      {"a list payload reads as empty", JsonList{JsonData(1)}, {100, 20, 30, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(100, 20, 30, 5);
    // The reply captures the case by reference, so it has to be used up within this pass; the
    // flush below sees to that.
    server_->SetReply(210018, [&c](const FakeGameServer::Command&) { return FakeGameServer::Element(0, c.payload); });
    ServerApi::SubmitIdList({12, 40});
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    // Takes the last command because the fake server's record keeps growing from case to case.
    EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(210018).back().params), R"({"ids":[12,40]})");
    EXPECT_EQ(Wallet(), c.wallet);
  }

  server_->SetReply(210018, [](const FakeGameServer::Command&) { return Refusal(); });
  SetWallet(100, 20, 30, 5);
  ServerApi::SubmitIdList({3});
  ExpectRefused();
  EXPECT_EQ(Wallet(), (Amounts{100, 20, 30, 5}));
}

TEST_F(ProductionStorageCallTest, ATypedTextGoesWithItsTargetAndRefusalStatusesShowTheirBox) {
  struct Case {
    const char* status;
    int32_t text;  // 0: no box
  };
  // A negative status does not by itself mean a box: -3 shows none, just like 1, while -4 and -5
  // share text 3406.
  for (const Case& c : {Case{"1", 0}, Case{"-1", 3371}, Case{"-2", 3372}, Case{"-4", 3406}, Case{"-5", 3406},
                        Case{"-3", 0}}) {
    SCOPED_TRACE(c.status);
    // A new session for each case, since a box left by one would be found by the next: "-3"
    // expects none right after "-5" has raised one.
    RestartSession();
    server_->SetReply(420008, [&c](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{"status", JsonData(c.status)}});
    });
    ServerApi::SubmitCode(JsonData(int32_t{5}), "hi there");
    EXPECT_TRUE(WaitShown());
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(420008).back().params), R"({"target":5,"text":"hi there"})");
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    // Comparing the two conditions checks both directions, a box where a text is expected and none
    // where the text is 0.
    ASSERT_EQ(box != nullptr, c.text != 0);
    if (box != nullptr) {
      EXPECT_EQ(box->message(), LocalizedStringTable::Instance().GetText(c.text));
    }
  }

  // A refusal by result code, in contrast to the statuses above, which arrive in an accepted reply
  // with code 0. The command is dropped here and the general error box appears.
  server_->SetReply(420008, [](const FakeGameServer::Command&) { return Refusal(); });
  ServerApi::SubmitCode(JsonData(int32_t{5}), "again");
  ExpectRefused();
  EXPECT_FALSE(WaitShown());
}

}  // namespace
}  // namespace game
