/*
 * Drives the purchase listener against a scripted store and a fake game server, and checks the
 * pending file's bytes separately. A purchase runs in stages: Buy starts it and steps one frame so
 * the store reports it, the listener records it in memory and on file, and Flush lets the server's
 * reply arrive, which sets the wallet and confirms the transaction. Checks placed between Buy and
 * Flush therefore see the purchase still open. The fixture plays the server's memory, so its total
 * and credited receipts outlive a stopped client. Scene, store scripts and replies have to be set
 * before the step that uses them.
 */
#include "game/core/ClientSession.h"
#include "game/platform/PurchaseListener.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/Purchasing.h"
#include "game/api/NetTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/flow/RewardInboxModel.h"
#include "game/json/JsonData.h"
#include "game/models/HudLink.h"
#include "game/net/NetworkManager.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/store/PurchaseReportRequest.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/models/PlayerWallet.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// Takes ints because a brace list of char would reject values such as 0xFF as narrowing where char
// is signed. Appending one by one also keeps zero bytes, at which a plain string literal would
// end.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// ---- the pending file, checked against bytes worked out by hand ----

TEST(PendingPurchaseFileTest, TextsAndLayouts) {
  EXPECT_EQ(PendingPurchase::EncodeText("abc"), Bytes({0x03, 0x61, 0x62, 0x63}));
  EXPECT_EQ(PendingPurchase::EncodeText(""), Bytes({0x00}));
  // Lengths up to 127 fit in one byte, so 200 is long enough to need a second: 72 in the low seven
  // bits plus 1 * 128.
  const std::string long200(200, 'x');
  EXPECT_EQ(PendingPurchase::EncodeText(long200), Bytes({0xC8, 0x01}) + long200) << "200 = 0x48 | 0x80, then 1";

  // Marker, version 2, "u", one record ("u", "t", "p", "i").
  const std::string current = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x02, 0, 0, 0, 0x01, 'u', 0x01, 0, 0, 0,
                                     0x01, 'u', 0x01, 't', 0x01, 'p', 0x01, 'i'});
  // The expected string is 23 bytes: 5 of marker, 4 of version, 2 for the listener's user, 4 of
  // count and 8 for the record's four texts.
  EXPECT_EQ(PendingPurchase::EncodeFile("u", {{"u", "t", "p", "i"}}), current);

  // For rows with ok false the last two members are not compared; the loop checks instead that the
  // outputs kept their earlier values.
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    std::string userId;
    // Flattened to plain strings because PendingPurchase declares no equality operator, while two
    // string vectors compare directly.
    std::vector<std::string> fields;  // per record: user, transaction, payload, product
  };
  // The bad rows fail at different points. "cut short" leaves a length byte of 1 with no text
  // after it; the count 0x2710 promises 10000 records where no bytes follow; four 0xFF bytes make
  // a count of -1; version 3 is not the known 2. The last row differs from the marker only in its
  // fifth byte: 0x0F fills bits 28 to 31, while 0x1F also sets bit 32, which no int32 can hold.
  const Case cases[] = {
      {"current layout", current, true, "u", {"u", "t", "p", "i"}},
      // The first layout: "me", two records of user and transaction id only.
      {"first layout",
       Bytes({0x02, 'm', 'e', 0x02, 0, 0, 0, 0x01, 'a', 0x02, 't', '1', 0x00, 0x02, 't', '2'}),
       true,
       "me",
       {"a", "t1", "", "", "", "t2", "", ""}},
      {"cut short", current.substr(0, current.size() - 1), false, "", {}},
      {"count past the bytes", Bytes({0x00, 0x10, 0x27, 0, 0}), false, "", {}},
      {"negative count", Bytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF}), false, "", {}},
      {"unknown version", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x03, 0, 0, 0, 0x00, 0, 0, 0, 0}), false, "", {}},
      {"length past 31 bits", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x1F}), false, "", {}},
  };
  for (const Case& c : cases) {
    // A value no file here contains, so a decode that fails after already writing the user id
    // would be noticed.
    std::string userId = "before";
    std::vector<PendingPurchase> records;
    EXPECT_EQ(PendingPurchase::DecodeFile(c.bytes, userId, records), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(userId, "before") << c.name;
      EXPECT_TRUE(records.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(userId, c.userId) << c.name;
    std::vector<std::string> fields;
    for (const auto& r : records) fields.insert(fields.end(), {r.userId, r.transactionId, r.receiptPayload, r.productId});
    EXPECT_EQ(fields, c.fields) << c.name;
  }
}

// ---- the listener against the store stand-in and the fake server ----

constexpr const char* kProduct = "premium.pack2";

// Builds a package row as text cells, all "0" except those the tests rely on: the product id in
// cell 7 and the price in cell 8. The price stays text so that a row can also hold something that
// is not a number.
std::vector<std::string> PackageRow(int id, const std::string& productId, const std::string& price) {
  std::vector<std::string> row(18, "0");
  row[0] = std::to_string(id);
  row[1] = "1";
  row[7] = productId;
  row[8] = price;
  return row;
}

// Fixture holding the server's side of the account. The wallet starts at 0 and premium_ at 1000,
// so a first credited purchase shows as 1100: the client has to take over the server's total,
// since adding 100 itself would give 100.
class PurchaseListenerTest : public NetTest {
 protected:
  void SetUp() override {
    extraTexts_ = {1304, 2420, 2421, 2452, 4020};
    ClientSession::Restart();
    NetTest::SetUp();
    // The listener reads this file when it wakes, so a record left by an earlier test would appear
    // as an extra pending purchase.
    engine::FileIO::Delete(PurchaseListener::PendingFilePath());
    // The prices cover three cases of the thank-you text: 4.99 is not among the special prices,
    // 2.99 is, and "lots" is not a number.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kPackageTable),
                                       {PackageRow(1, "premium.pack1", "4.99"), PackageRow(2, kProduct, "2.99"),
                                        PackageRow(3, "premium.pack3", "lots")})});
    // Only this product is known to the store, so the listener's product list holds one entry
    // although its primary catalogue names six.
    engine::Purchasing::ScriptStoreProduct(kProduct, {"$2.99", "2.99", "USD", "Pack", "A pack"});
    // In the main scene a reported purchase is sent at once; tests of the deferred path switch to
    // scene 0 before they start the listener.
    SceneSwitcher::Instance().SetCurrentScene(PurchaseListener::kMainScene);
    // The store bonus a verified purchase asks for again: none running.
    server_->SetReply(290007, [](const FakeGameServer::Command&) {
      return FakeGameServer::Element(
          0, JsonObject{{"status", "0"}, {"end_time", "0"}, {"value", "0"}, {"package_id", "0"}});
    });
    server_->SetReply(PurchaseReportRequest::kCommand, [this](const FakeGameServer::Command& c) {
      // A real server credits a transaction once; its amount is the wallet after it.
      const std::string receipt = c.params.Get<JsonObject>().at(K::kReceipt).Get<std::string>();
      // Keyed by receipt so that a resend repeats the same total: the first report moves 1000 to
      // 1100, and a second with the same receipt answers 1100 again. The status plays no part
      // here, so refused replies carry the raised amount too.
      if (!receipt.empty() && !credited_.contains(receipt)) {
        credited_.insert(receipt);
        premium_ += 100;
      }
      // status_ is read when the command is answered, so a test may change it up to that moment.
      return FakeGameServer::Element(0, JsonObject{{std::string(K::kStatus), JsonData(status_)},
                                                   {std::string(K::kPremium), JsonData(std::to_string(premium_))}});
    });
  }
  // The listener goes before its file is deleted, so it cannot write the file again afterwards.
  // The clan flags are reset because they live in singletons that outlast the test.
  void TearDown() override {
    if (auto listener = PurchaseListener::Instance()) engine::Object::DestroyImmediate(listener->gameObject());
    engine::FileIO::Delete(PurchaseListener::PendingFilePath());
    ClientSession::Restart();
    ClientSettings::Instance().SetClanThankYou(true);
    ClanModel::Instance().inClan = false;
    NetTest::TearDown();
  }

  // A fresh client: the listener wakes (reading the pending file) and
  // initialises the store.
  PurchaseListener& Start() {
    // The store answers the initialisation on the next frame, which is why a step comes before the
    // check. EXPECT is used because ASSERT cannot be used in a function that returns a value.
    PurchaseListener& listener = PurchaseListener::Create();
    PurchaseListener::InitializeStore(&listener);
    Step(0.0f);
    EXPECT_TRUE(listener.IsInitialized());
    return listener;
  }
  // The client stops (its listener and its transport go) and starts again
  // on the same server, over the files it saved.
  void Stop() {
    // Destroys the listener, so references from an earlier Start dangle after this call. Unlike
    // TearDown it keeps the pending file, and the server keeps its total and credited receipts;
    // that is what a restart test depends on.
    if (auto listener = PurchaseListener::Instance()) engine::Object::DestroyImmediate(listener->gameObject());
    ClientSession::Restart();
    StartClient();
    SceneSwitcher::Instance().SetCurrentScene(PurchaseListener::kMainScene);
  }
  // On return the purchase is recorded but unanswered, and the state is still busy. Call Flush to
  // get the server's reply.
  void Buy(PurchaseListener& listener) {
    PurchaseListener::BuyProduct(&listener, kProduct, 0, userId_);
    Step(0.0f);  // the store answers next frame
  }
  // Counts the reports that reached the server, resends included, so a purchase sent twice shows
  // up here even when it is credited once.
  size_t Reports() { return server_->CommandsOf(PurchaseReportRequest::kCommand).size(); }
  static const engine::Purchasing::Calls& Store() { return engine::Purchasing::calls(); }

  // Status text of the next reply: "1" is verified, "-5" refused quietly, and "0" stands for an
  // ordinary refusal.
  std::string status_ = "1";
  int premium_ = 1000;
  std::set<std::string> credited_;
};

// The checks before Flush describe the open purchase, those after it the answered one. Both halves
// matter: a transaction confirmed too early could not be offered again after a restart.
TEST_F(PurchaseListenerTest, APurchaseStaysOpenUntilTheServerAnswersAndSetsTheServersPremium) {
  engine::AttributionSdk::SetDeveloperKey("dev-key");
  PurchaseListener& listener = Start();
  Buy(listener);
  ASSERT_EQ(listener.pending().size(), 1u);
  // A copy, because the reply removes the record from pending() and its receipt is still compared
  // further down.
  const PendingPurchase record = listener.pending()[0];
  EXPECT_EQ(record.userId, userId_);
  EXPECT_EQ(record.productId, kProduct);
  EXPECT_FALSE(record.receiptPayload.empty());
  EXPECT_EQ(listener.state(), PurchaseListener::kStateBusy);
  EXPECT_EQ(engine::Purchasing::pendingPurchases(), std::vector<std::string>{kProduct}) << "left open at the store";
  EXPECT_TRUE(Store().confirmed.empty());
  {
    std::string userId;
    std::vector<PendingPurchase> onFile;
    // Read before the server answers: a client stopped at this point has to find the receipt on
    // file, not only the ids.
    ASSERT_TRUE(PendingPurchase::DecodeFile(*engine::FileIO::ReadAllBytes(PurchaseListener::PendingFilePath()), userId,
                                            onFile));
    ASSERT_EQ(onFile.size(), 1u);
    EXPECT_EQ(onFile[0].receiptPayload, record.receiptPayload);
  }

  ASSERT_TRUE(Flush());
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 1100) << "the server's amount";
  EXPECT_TRUE(listener.pending().empty());
  EXPECT_EQ(listener.state(), PurchaseListener::kStateAnswered);
  EXPECT_EQ(Store().confirmed, std::vector<std::string>{kProduct});
  EXPECT_TRUE(engine::Purchasing::pendingPurchases().empty());
  ASSERT_FALSE(boxes().empty());
  // Package 2 costs 2.99, one of the special prices, so the text is 2452 whatever the clan state.
  EXPECT_EQ(boxes().back().text, "#2452") << "a price of 2.99";
  const JsonObject params = server_->CommandsOf(PurchaseReportRequest::kCommand).at(0).params.Get<JsonObject>();
  EXPECT_EQ(params.at(K::kReceipt).Get<std::string>(), record.receiptPayload);
  EXPECT_EQ(params.at(K::kPlayerId).Get<std::string>(), userId_);
  EXPECT_FALSE(log().Contains(record.receiptPayload)) << "no receipt in the log";
  // The revenue at the store's price.
  ASSERT_EQ(engine::AttributionSdk::events().size(), 1u);
  const auto& revenue = engine::AttributionSdk::events()[0].values;
  EXPECT_EQ(*revenue.find("purchase_price"), "2.99");
  EXPECT_EQ(*revenue.find("purchase_currency"), "USD");
}

// A verified purchase of a package frees the package's reward waiting in
// the inbox, and its revenue report is followed by the product's event,
// once however often the product is bought in a row.
TEST_F(PurchaseListenerTest, AVerifiedPackageFreesItsInboxRewardAndRecordsTheProductOnce) {
  ClientSession::ReloadContent();
  std::vector<std::string> row = PackageRow(2, kProduct, "2.99");
  // The helper makes 18 cells, so the row has to grow before cell 18 can be written.
  row.resize(19, "0");
  row[18] = "1";  // the inbox group it unlocks
  // Both inbox rows carry "1" in their second cell, the same value as the package's cell 18, so
  // either of them can be freed by this purchase.
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kPackageTable), {row}),
                   TablePacker::Pack(std::string(ResourceNames::kInboxTable),
                                     {{"a", "1", "0", "0"}, {"b", "1", "0", "0"}})});
  RewardInboxModel& inbox = RewardInboxModel::Instance();
  inbox.Reset();
  inbox.entries.insert_or_assign("a", std::string(RewardInboxModel::StatePending));
  inbox.entries.insert_or_assign("b", std::string(RewardInboxModel::StatePending));
  // Replaces the fixture's reply with one that marks the purchase as a package, without which the
  // package steps would not be tested. It adds 100 for each report without looking at the receipt.
  server_->SetReply(PurchaseReportRequest::kCommand, [this](const FakeGameServer::Command&) {
    premium_ += 100;
    return FakeGameServer::Element(0, JsonObject{{std::string(K::kStatus), JsonData(status_)},
                                                 {std::string(K::kPremium), JsonData(std::to_string(premium_))},
                                                 {std::string(K::kPurchaseMark),
                                                  JsonData(std::string(PurchaseListener::kPackageKind))}});
  });
  // The product event is counted from log lines further down, so both switches have to be on
  // before the first purchase.
  AnalyticsBridge::LogProperties = true;
  DebugLog::SetEnabled(true);
  PurchaseListener& listener = Start();
  for (int bought = 1; bought <= 2; ++bought) {
    SCOPED_TRACE(bought);
    Buy(listener);
    ASSERT_TRUE(Flush());
    // Gives 1100 after the first purchase and 1200 after the second, while the claimable rewards
    // go from 1 to 2.
    EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 1000 + 100 * bought);
    EXPECT_EQ(inbox.CountClaimable(), bought) << "one reward of the group per purchase";
  }
  size_t productEvents = 0;
  for (const auto& line : log().lines()) {
    productEvents += line.text.find("analytics event " + std::string(PurchaseListener::kProductPurchaseEvent) +
                                    " property product = " + kProduct) != std::string::npos
                         ? 1
                         : 0;
  }
  // Two purchases went through, so a count of 2 would mean the event was repeated for the same
  // product.
  EXPECT_EQ(productEvents, 1u);
  inbox.Reset();
}

TEST_F(PurchaseListenerTest, AClientStoppedBeforeTheAnswerResendsWithTheReceiptAndIsCreditedOnce) {
  PurchaseListener& first = Start();
  // Has to be set before Buy, as it holds back the batch that carries the report. The server gets
  // the report but the client does not get the answer.
  server_->InjectFault(FakeGameServer::Fault::Delay, 1, FakeGameServer::Target::Batch);
  Buy(first);
  // Copied out now, because Stop destroys the listener that owns the record.
  const std::string payload = first.pending().at(0).receiptPayload;
  // Waits until the report has reached the server; stopping earlier could lose the request itself,
  // and the case of a lost answer would not be tested.
  ASSERT_TRUE(PumpUntil([this] { return Reports() == 1; }));
  Stop();
  // The late answer now finds no listener to take it, so the wallet stays at 0.
  server_->ReleaseDelayed();
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 0);

  // The restart: the file gives the record back, and the store offers the open purchase again.
  PurchaseListener& second = Start();
  ASSERT_EQ(second.pending().size(), 1u);
  EXPECT_EQ(second.pending()[0].receiptPayload, payload);
  // After the restart the same purchase comes from two sides, the file and the store. The ids in
  // flight keep this call from sending it a second time, hence two reports in total and not three.
  second.ResendPending();  // the main scene's set-up
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Reports(), 2u) << "the lost one and one after the restart";
  EXPECT_EQ(server_->CommandsOf(PurchaseReportRequest::kCommand)
                .back()
                .params.Get<JsonObject>()
                .at(K::kReceipt)
                .Get<std::string>(),
            payload);
  // 1100 and not 1200: the receipt is the same in both reports, so the server credits it once.
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 1100);
  EXPECT_TRUE(second.pending().empty());
  EXPECT_EQ(Store().confirmed, std::vector<std::string>{kProduct});
  EXPECT_FALSE(log().Contains(payload));
}

TEST_F(PurchaseListenerTest, RepliesByResult) {
  struct Case {
    const char* name;
    std::string status;
    // Set between Buy and Flush, so the purchase is made by one account and answered under
    // another.
    std::string replyUser;  // the account current when the reply arrives
    int32_t state;
    int32_t premium;
  };
  // The fake server answers with 1100 in all four rows, so a wallet of 0 shows that the client
  // ignored the amount. A quiet refusal leaves the state busy, while a plain one sets it to
  // failed.
  const Case cases[] = {
      {"verified", "1", "user-1", PurchaseListener::kStateAnswered, 1100},
      {"another account is not credited", "1", "user-2", PurchaseListener::kStateAnswered, 0},
      {"refused quietly", "-5", "user-1", PurchaseListener::kStateBusy, 0},
      {"refused", "0", "user-1", PurchaseListener::kStateFailed, 0},
  };
  for (const Case& c : cases) {
    // Rows share one test, so what the previous row changed is put back: the wallet, the account
    // (the second row leaves user-2), the server's total and its credited receipts. Otherwise the
    // expected 1100 would depend on the order of the rows.
    RestartSession();
    PlayerWallet::SetPremiumResource(0);
    AccountSession::Instance().SetUserId(userId_);
    premium_ = 1000;
    credited_.clear();
    status_ = c.status;
    PurchaseListener& listener = Start();
    Buy(listener);
    AccountSession::Instance().SetUserId(c.replyUser);
    ASSERT_TRUE(Flush()) << c.name;
    EXPECT_EQ(listener.state(), c.state) << c.name;
    EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), c.premium) << c.name;
    // Refused purchases are dropped and confirmed as well; if they stayed, they would be sent
    // again every 30 s.
    EXPECT_TRUE(listener.pending().empty()) << c.name << ": removed whatever the result";
    EXPECT_EQ(Store().confirmed.size(), 1u) << c.name;
  }
}

TEST_F(PurchaseListenerTest, TwoReportsOfOneTransactionMakeOneRecord) {
  SceneSwitcher::Instance().SetCurrentScene(0);  // outside the main scene: deferred
  PurchaseListener& listener = Start();
  engine::Product product;
  // Built by hand and passed straight to the callback, so that the same transaction id can be
  // reported twice.
  product.id = kProduct;
  product.transactionID = "txn-1";
  product.receipt = R"({"payload":"cmVjZWlwdA=="})";
  // Only the difference is checked, so writes made while starting do not count.
  const int32_t writes = listener.fileWrites();
  EXPECT_EQ(listener.ProcessPurchase(product), engine::PurchaseProcessingResult::Pending);
  EXPECT_EQ(listener.ProcessPurchase(product), engine::PurchaseProcessingResult::Pending);
  EXPECT_EQ(listener.pending().size(), 1u);
  EXPECT_EQ(listener.deferred().size(), 1u);
  EXPECT_EQ(listener.fileWrites(), writes + 1);

  // Receipts that give nothing to verify are left open and recorded nowhere.
  for (const char* receipt : {R"({"payload":""})", R"({"payload":3})", "[]", "not json"}) {
    // A new transaction id, so that the check for duplicates cannot be what keeps these out of the
    // list. The receipts fail in turn by an empty payload, a payload that is a number, an array
    // instead of an object, and text that is not JSON.
    product.transactionID = "txn-2";
    product.receipt = receipt;
    EXPECT_EQ(listener.ProcessPurchase(product), engine::PurchaseProcessingResult::Pending) << receipt;
  }
  EXPECT_EQ(listener.pending().size(), 1u);

  SceneSwitcher::Instance().SetCurrentScene(PurchaseListener::kMainScene);
  listener.ResendPending();
  ASSERT_TRUE(Flush());
  // Two callbacks for txn-1 end in a single report, and the unusable receipts of txn-2 add none.
  EXPECT_EQ(Reports(), 1u);
  EXPECT_TRUE(listener.deferred().empty());
  EXPECT_TRUE(listener.pending().empty());
}

TEST_F(PurchaseListenerTest, ThePurchaseOfAnotherSceneWaitsForTheResendInTheMainScene) {
  SceneSwitcher::Instance().SetCurrentScene(0);
  PurchaseListener& listener = Start();
  Buy(listener);
  EXPECT_EQ(listener.deferred().size(), 1u);
  // Longer than the 30 s resend interval, so the scene alone is holding the report back.
  Advance(40.0f);
  EXPECT_EQ(Reports(), 0u) << "nothing is sent outside the main scene";

  SceneSwitcher::Instance().SetCurrentScene(PurchaseListener::kMainScene);
  // One second is enough, as the interval already ran out in the other scene.
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Reports(), 1u);
  EXPECT_TRUE(listener.pending().empty());
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 1100);
}

TEST_F(PurchaseListenerTest, StoreStates) {
  PurchaseListener& listener = Start();
  EXPECT_EQ(listener.state(), PurchaseListener::kStateReady);
  ASSERT_NE(PurchaseListener::GetProducts(), nullptr);
  EXPECT_EQ(PurchaseListener::GetProducts()->size(), 1u) << "only the products the store has";

  Buy(listener);
  EXPECT_EQ(listener.state(), PurchaseListener::kStateBusy);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(listener.state(), PurchaseListener::kStateAnswered);
  // A purchase of a product still open fails without changing the state.
  listener.OnPurchaseFailed(engine::Product{}, engine::PurchaseFailureReason::ExistingPurchasePending);
  EXPECT_EQ(listener.state(), PurchaseListener::kStateAnswered);
  // Applies to the next purchase only, and unlike the pending-purchase failure above it does
  // change the state.
  engine::Purchasing::ScriptNextPurchaseFailure(engine::PurchaseFailureReason::UserCancelled);
  Buy(listener);
  EXPECT_EQ(listener.state(), PurchaseListener::kStateFailed);

  Stop();
  engine::Purchasing::ScriptInitializeFailure(engine::InitializationFailureReason::AppNotKnown);
  PurchaseListener& failed = PurchaseListener::Create();
  PurchaseListener::InitializeStore(&failed);
  Step(0.0f);
  EXPECT_EQ(failed.state(), PurchaseListener::kStateInitFailed);
  EXPECT_EQ(PurchaseListener::GetProducts(), nullptr);
  PurchaseListener::BuyProduct(&failed, kProduct, 0, userId_);
  // The three are the one in Start, the scripted failure and the one BuyProduct triggers; the
  // count runs on across Stop.
  EXPECT_EQ(Store().initialize, 3) << "a purchase before the store is ready initialises it again";
}

TEST_F(PurchaseListenerTest, ThankYouText) {
  struct Case {
    const char* product;
    bool clanSwitch;
    bool inClan;
    int32_t text;
  };
  // The special price wins in the first row although the clan switch is on. With the switch on,
  // 4.99 gives 2420 inside a clan and 2421 outside; with it off, being in a clan makes no
  // difference and the plain 4020 is used. A price that is no number counts as an ordinary one,
  // and an unknown product needs no table row.
  for (const Case& c : {Case{kProduct, true, false, 2452}, Case{"premium.pack1", true, true, 2420},
                        Case{"premium.pack1", true, false, 2421}, Case{"premium.pack1", false, true, 4020},
                        Case{"premium.pack3", true, false, 2421}, Case{"unknown", false, false, 4020}}) {
    ClientSettings::Instance().SetClanThankYou(c.clanSwitch);
    ClanModel::Instance().inClan = c.inClan;
    EXPECT_EQ(PurchaseListener::ThanksTextFor(c.product), c.text) << c.product;
  }
}

// What the open heads-up display is handed: the purchases it buys.
class RecordingHud : public HudLink {
 public:
  bool IsOnTop() const override { return true; }
  void HoldFlowBriefly() override {}
  void RefreshPlayerPicture() override {}
  void BuyProduct(const std::string& productId, int32_t quantity) override {
    // Keeps product and quantity in one text, such as "premium.pack2 x1", so a single comparison
    // checks both.
    bought.push_back(productId + " x" + std::to_string(quantity));
  }
  std::vector<std::string> bought;
};

// A purchase a billboard delivers is handed to the open heads-up display,
// which buys it; while a store purchase runs the billboard's is dropped.
TEST_F(PurchaseListenerTest, ABillboardPurchaseIsHandedToTheOpenHudUnlessAStorePurchaseRuns) {
  PurchaseListener& listener = Start();
  // Static so that the lambda below can name it without a capture; it therefore has to be cleared
  // by hand.
  static RecordingHud hud;
  hud.bought.clear();
  // openStep is shared by the whole program, so the earlier value is kept and put back at the end.
  const HudLink::OpenStep given = HudLink::openStep;
  HudLink::openStep = [] { return static_cast<HudLink*>(&hud); };
  AnalyticsListener* bridge = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsListener>();
  const engine::BillboardPurchase purchase{"offer_bonus", kProduct, 1};

  // The state is set directly, which is enough to look like a running store purchase without
  // starting one.
  listener.SetState(PurchaseListener::kStateBusy);
  bridge->OnBillboardPurchase(purchase);
  // A dropped purchase must leave the busy flag down, or the next billboard purchase could be
  // blocked by one that never ran.
  EXPECT_FALSE(AnalyticsBridge::PurchaseBusy);
  EXPECT_TRUE(hud.bought.empty());

  listener.SetState(PurchaseListener::kStateReady);
  bridge->OnBillboardPurchase(purchase);
  EXPECT_TRUE(AnalyticsBridge::PurchaseBusy);
  EXPECT_EQ(hud.bought, std::vector<std::string>{std::string(kProduct) + " x1"});
  HudLink::openStep = given;
  // The flag is still up after the hand-over and is static, so it would carry over into later
  // tests.
  AnalyticsBridge::PurchaseBusy = false;
}

TEST_F(PurchaseListenerTest, ARunningStoreBonusHandsTheProductsToTheListener) {
  PurchaseListener& listener = Start();
  // Start already ends in the ready state, so the state is moved away first; otherwise the final
  // check would pass without any reply.
  listener.SetState(PurchaseListener::kStateFailed);
  const int64_t now = GameClock::NowSeconds();
  // Replaces the idle bonus from SetUp with one that is running: its end lies 600 s ahead of the
  // game clock, and it names package 2, the row of the product the store knows.
  server_->SetReply(290007, [now](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"status", "1"},
                                                 {"end_time", JsonData(std::to_string(now + 600))},
                                                 {"value", "2"},
                                                 {"package_id", "2"}});
  });
  ServerApi::RequestStoreBonusStatus();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(listener.state(), PurchaseListener::kStateReady);
}

}  // namespace
}  // namespace game
