// The main scene's payment checks against the fake game server: a payment
// the wallet cannot cover becomes an offer priced from the price lists; an
// accepted offer spends premium at once, sends the purchase with the wallet
// and runs the caller's follow-up on its reply. The batch finish pays
// through it.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/base/PlayerProfile.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/shared/BatchFinishPopup.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/screens/shared/ResourceConfirmPopup.h"

namespace game {
namespace {

using testing::ApiTest;

class PaymentOfferTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetTables();
    // Every price list: from 1 on, a tenth of the amount, rounded up.
    std::vector<PackedTable> tables;
    for (std::string_view name : ResourceNames::kPriceStepTables) {
      tables.push_back(TablePacker::Pack(std::string(name), {{"1", "0.1", "0", "1", "x"}}));
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    PlayerData::SetCapacity1(1000);
    PlayerData::SetCapacity2(1000);
    PlayerData::SetCapacity3(1000);
  }
  void TearDown() override {
    ResetTables();
    PlayerProfile::Instance().Reset();
    ApiTest::TearDown();
  }
  static void ResetTables() {
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
  }
  static MainSceneController& scene() { return *SceneRefs::sceneController; }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  // The newest open choice dialog.
  static ChoiceDialogPopup* OpenDialog() {
    ChoiceDialogPopup* found = nullptr;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (auto* dialog = dynamic_cast<ChoiceDialogPopup*>(handler); dialog && dialog->IsOpen()) found = dialog;
    }
    return found;
  }
  void ReplyWallet(JsonObject wallet) {
    server_->SetReply(130004,
                      [wallet](const FakeGameServer::Command&) { return FakeGameServer::Element(0, wallet); });
  }
  // A building of the base whose work has `left` seconds to go, the only work.
  Building* BusyBuilding(int32_t left) {
    Building* building = AddBuilding(21, 5, 2);
    building->SetState(Building::kStateWorking);
    building->SetRemainingWorkSeconds(left);
    PlayerProfile::Instance().AddToWorkList(*building);
    PlayerData::GetInfo().workerCount = 1;
    return building;
  }
};

TEST_F(PaymentOfferTest, ACostWithPremiumChecksOnlyThePremium) {
  SetWallet(0, 0, 0, 50);
  const ResourceBundle cost(900, 900, 900, 50);
  EXPECT_TRUE(scene().RequestPayment(&cost, nullptr, nullptr));
  SetWallet(0, 0, 0, 49);
  EXPECT_FALSE(scene().RequestPayment(&cost, nullptr, nullptr));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, Text(574));
  EXPECT_EQ(boxes()[0].text, Text(94));
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(PaymentOfferTest, ACostAboveTheCapacityIsRefusedWhateverThePremium) {
  SetWallet(0, 0, 0, 99999);
  const ResourceBundle cost(1200, 0, 0, 0);
  EXPECT_FALSE(scene().RequestPayment(&cost, nullptr, nullptr));
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_EQ(scene().currentOffer(), nullptr);
  ASSERT_NE(PopupManager::Instance().GetNotice(), nullptr) << "the one-text message";
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(server_->CommandsOf(130004).empty());
  EXPECT_EQ(Wallet()[3], 99999);
}

TEST_F(PaymentOfferTest, AnAcceptedOfferSpendsPremiumSendsThePurchaseAndRunsTheFollowUpOnTheReply) {
  SetWallet(100, 0, 5, 500);
  int followUps = 0;
  const ResourceBundle cost(300, 0, 0, 0);  // 200 missing: 20 premium
  EXPECT_FALSE(scene().RequestPayment(&cost, nullptr, [&] { ++followUps; }));
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->titleLabel);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(572));
  ReplyWallet(JsonObject{{"res1", "300"}, {"res2", "0"}, {"res3", "5"}, {"premium", "480"}});

  dialog->costButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 480) << "spent on the client at once";
  EXPECT_EQ(followUps, 0) << "not before the server confirmed";
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(Wallet(), (WalletAmounts{300, 0, 5, 480}));
  const auto sent = server_->CommandsOf(130004);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params),
            R"({"res1":200,"res2":0,"res3":0,"fourth_amount":0,"purchase_number":"0"})");
}

TEST_F(PaymentOfferTest, EachDialogBuysTheOfferItWasShownFor) {
  SetWallet(0, 0, 0, 500);
  std::vector<std::string> ran;
  const ResourceBundle first(100, 0, 0, 0), second(0, 0, 300, 0);
  scene().RequestPayment(&first, nullptr, [&] { ran.push_back("first"); });
  ChoiceDialogPopup* firstDialog = OpenDialog();
  ASSERT_NE(firstDialog, nullptr);
  scene().RequestPayment(&second, nullptr, [&] { ran.push_back("second"); });
  ASSERT_NE(OpenDialog(), firstDialog);
  ReplyWallet(JsonObject{{"res1", "100"}, {"res2", "0"}, {"res3", "0"}, {"premium", "490"}});

  firstDialog->costButton->Raise(UiEventKind::Click);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return !ran.empty(); }));
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":100,"res2":0,"res3":0,"fourth_amount":0,"purchase_number":"0"})");
  EXPECT_EQ(Wallet()[3], 490);
}

TEST_F(PaymentOfferTest, ABusyWorkerIsFreedForFreeWithinTheLimitAndOfferedBeyondIt) {
  PlayerData::GetInfo().freeFinishActive = 1;
  PlayerData::GetInfo().freeFinishLimit = 300;
  SetWallet(0, 0, 0, 100);
  int followUps = 0;

  Building* building = BusyBuilding(200);
  EXPECT_FALSE(scene().EnsureFreeWorker(nullptr, [&] { ++followUps; }));
  EXPECT_EQ(followUps, 1) << "the caller's follow-up, at once";
  EXPECT_EQ(building->GetLevel(), 3);
  // The finished upgrade's sound, then the freed worker's.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{Building::kUpgradeSound, MainSceneController::kBusyWorkerSound}));
  EXPECT_TRUE(boxes().empty());
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(360012).at(0).params), R"({"data_id":21})");

  PlayerProfile::Instance().Reset();
  BaseView::Instance().Reset();
  BusyBuilding(400);
  EXPECT_FALSE(scene().EnsureFreeWorker(nullptr, [&] { ++followUps; }));
  EXPECT_EQ(followUps, 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, Text(570));
  EXPECT_EQ(boxes()[0].text, Text(101));
  EXPECT_EQ(Sounds().size(), 3u);
  EXPECT_EQ(Wallet()[3], 100) << "nothing paid before the player accepts";
}

TEST_F(PaymentOfferTest, AcceptingAfterThePremiumDroppedLeadsToTheShopAndDeclinedOffersDropTheirFollowUp) {
  struct Case {
    const char* name;
    std::function<bool(std::function<void()>)> request;
    bool decline;
  };
  const ResourceBundle cost(300, 0, 0, 0);
  const Case cases[] = {
      {"resources, premium spent meanwhile", [&](auto f) { return scene().RequestPayment(&cost, nullptr, f); }, false},
      {"resources, declined", [&](auto f) { return scene().RequestPayment(&cost, nullptr, f); }, true},
      {"capped points, premium spent meanwhile",
       [](auto f) { return scene().RequestCappedPointsPayment(60, nullptr, f); }, false},
      {"capped points, declined", [](auto f) { return scene().RequestCappedPointsPayment(60, nullptr, f); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(0, 0, 0, 500);
    PlayerData::SetCappedPoints(10);
    int followUps = 0;
    EXPECT_FALSE(c.request([&] { ++followUps; }));
    ChoiceDialogPopup* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const size_t boxesBefore = boxes().size();
    if (c.decline) {
      dialog->costCancelButton->Raise(UiEventKind::Click);
      EXPECT_EQ(boxes().size(), boxesBefore);
    } else {
      SetWallet(0, 0, 0, 1);
      dialog->costButton->Raise(UiEventKind::Click);
      ASSERT_EQ(boxes().size(), boxesBefore + 1);
      EXPECT_EQ(boxes().back().title, Text(574));
    }
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(followUps, 0);
    EXPECT_TRUE(server_->CommandsOf(130004).empty());
  }
}

TEST_F(PaymentOfferTest, MissingCappedPointsAreBoughtAsTheFourthAmount) {
  SetWallet(0, 0, 0, 500);
  PlayerData::SetCappedPoints(10);
  int followUps = 0;
  EXPECT_TRUE(scene().RequestCappedPointsPayment(10, nullptr, [&] { ++followUps; }));
  EXPECT_FALSE(scene().RequestCappedPointsPayment(60, nullptr, [&] { ++followUps; }));  // 50 missing: 5 premium
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(4133));
  ReplyWallet(JsonObject{{"res1", "0"}, {"res2", "0"}, {"res3", "0"}, {"premium", "495"}});
  dialog->costButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 495);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":0,"res2":0,"res3":0,"fourth_amount":50,"purchase_number":"0"})");
}

TEST_F(PaymentOfferTest, TheBattleVariantRunsTheFollowUpAMomentAfterTheReply) {
  SetWallet(0, 0, 0, 500);
  int followUps = 0;
  const ResourceBundle cost(0, 100, 0, 0);
  EXPECT_FALSE(scene().RequestPaymentWithTracking(&cost, nullptr, [&] { ++followUps; }));
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(573));
  ReplyWallet(JsonObject{{"res1", "0"}, {"res2", "100"}, {"res3", "0"}, {"premium", "490"}});
  dialog->costButton->Raise(UiEventKind::Click);
  Advance(0.25f);
  ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(130004).empty() && !WaitShown(); }));
  EXPECT_EQ(followUps, 0);
  Advance(1.5f);
  EXPECT_EQ(followUps, 1);
}

TEST_F(PaymentOfferTest, TheThreeResourceDialogBuysEveryMissingAmount) {
  SetWallet(0, 50, 0, 500);
  int followUps = 0;
  const ResourceBundle cost(100, 250, 300, 0);  // 100, 200 and 300 missing: 10 + 20 + 30 premium
  EXPECT_FALSE(scene().RequestPaymentAllResources(&cost, nullptr, [&] { ++followUps; }));
  ResourceConfirmPopup* dialog = nullptr;
  for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
    if (auto* d = dynamic_cast<ResourceConfirmPopup*>(handler)) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(1304));
  ReplyWallet(JsonObject{{"res1", "100"}, {"res2", "250"}, {"res3", "300"}, {"premium", "440"}});
  dialog->costButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 440);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":100,"res2":200,"res3":300,"fourth_amount":0,"purchase_number":"0"})");
}


// The batch finish pays the pending kind-11 buildings through the same
// payment check, and finishes them with one id list.
class BatchFinishTest : public PaymentOfferTest {
 protected:
  void SetUp() override {
    PaymentOfferTest::SetUp();
    BatchFinishPopup::RegisterWindow();
    server_->SetReply(210018, [this](const FakeGameServer::Command&) {
      const WalletAmounts w = Wallet();
      return FakeGameServer::Element(0, JsonObject{{"res1", std::to_string(w[0])}, {"res2", std::to_string(w[1])},
                                                   {"res3", std::to_string(w[2])}, {"premium", std::to_string(w[3])}});
    });
  }
  // A building whose level row's finish cost is `cost`.
  static Building* Place(int32_t id, int32_t kind, int32_t typeId, int32_t cost, bool pending) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->kind = kind;
    record->typeId = typeId;
    record->level = 1;
    record->footprint = {1, 1};
    record->state = Building::kStateIdle;
    record->pending = pending;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    auto row = std::make_shared<BuildingLevelRow>();
    row->level = 1;
    row->cost = ResourceBundle(cost, 0, 0, 0);
    building->SetCurrentLevelRow(row);
    return building;
  }
  BatchFinishPopup* OpenPopup() {
    auto* popup = WindowManager::Instance().GetOrCreate<BatchFinishPopup>();
    popup->Setup([this] { ++ownerFinishes_; });
    return popup;
  }
  static std::vector<int32_t> PendingIds(const BatchFinishPopup& popup) {
    std::vector<int32_t> ids;
    for (const auto& b : popup.pendingBuildings()) ids.push_back(b->GetDataId());
    return ids;
  }
  static std::string SlotCount(const BatchFinishPopup& popup, size_t slot) {
    auto* label = popup.typeSlots[slot]->GetChildComponent<Label2D>(BatchFinishPopup::kSlotCountChild);
    return label != nullptr ? label->GetText() : "?";
  }
  int ownerFinishes_ = 0;
};

TEST_F(BatchFinishTest, ThePendingBuildingsOfKindElevenAreListedWithTheirCostAndTypeSlots) {
  struct Placement {
    int32_t kind, typeId, cost;
    bool pending;
  };
  struct Case {
    const char* name;
    std::vector<Placement> placements;
    std::vector<int32_t> ids;  // placement ids are 1, 2, ... in order
    int32_t cost;
    std::array<const char*, 3> counts;  // nullptr: the slot is hidden
  };
  const Case cases[] = {
      {"one type; other kinds and settled ones stay out",
       {{11, 101, 30, true}, {11, 101, 30, false}, {5, 101, 30, true}, {11, 101, 25, true}},
       {1, 4},
       55,
       {"2", nullptr, nullptr}},
      {"a fourth type shows over the first, the hidden slots come back",
       {{11, 101, 1, true}, {11, 102, 2, true}, {11, 103, 3, true}, {11, 104, 4, true}, {11, 104, 4, true}},
       {1, 2, 3, 4, 5},
       14,
       {"2", "1", "1"}},
      {"two types", {{11, 102, 7, true}, {11, 101, 7, true}, {11, 102, 7, true}}, {1, 2, 3}, 21, {"2", "1", nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseView::Instance().Reset();
    int32_t id = 0;
    for (const Placement& p : c.placements) Place(++id, p.kind, p.typeId, p.cost, p.pending);
    BatchFinishPopup* popup = OpenPopup();
    EXPECT_EQ(PendingIds(*popup), c.ids);
    EXPECT_EQ(popup->cost(), c.cost);
    EXPECT_EQ(popup->costLabel->GetText(), std::to_string(c.cost));
    for (size_t slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(popup->typeSlots[slot]->IsVisible(), c.counts[slot] != nullptr) << slot;
      if (c.counts[slot] != nullptr) {
        EXPECT_EQ(SlotCount(*popup, slot), c.counts[slot]) << slot;
      }
    }
    EXPECT_FLOAT_EQ(popup->slotDepthElement->transform()->localPosition().z, -0.1f);
    popup->Close(false);
  }

  // Cancel forgets the list and leaves the buildings pending.
  BaseView::Instance().Reset();
  Building* building = Place(8, 11, 101, 30, true);
  BatchFinishPopup* popup = OpenPopup();
  ASSERT_EQ(popup->pendingBuildings().size(), 1u);
  popup->cancelButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(popup->pendingBuildings().empty());
  EXPECT_TRUE(building->record()->pending);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(server_->CommandsOf(210018).empty());
  EXPECT_EQ(ownerFinishes_, 0);
}

TEST_F(BatchFinishTest, ACoveredPaymentFinishesThemAllWithOneIdList) {
  SetWallet(100, 0, 0, 0);
  Building* first = Place(7, 11, 101, 30, true);
  Building* second = Place(9, 11, 102, 20, true);
  BatchFinishPopup* popup = OpenPopup();
  popup->payButton->Raise(UiEventKind::Click);

  for (Building* b : {first, second}) {
    EXPECT_FALSE(b->record()->pending);
    EXPECT_EQ(b->GetState(), Building::kStateIdle);
  }
  EXPECT_EQ(Wallet()[0], 50);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(popup->pendingBuildings().empty());
  EXPECT_EQ(ownerFinishes_, 1);
  EXPECT_EQ(OpenDialog(), nullptr);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  const auto sent = server_->CommandsOf(210018);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"ids":[7,9]})");
  EXPECT_EQ(Wallet()[0], 50);
}

TEST_F(BatchFinishTest, AnUncoveredPaymentClosesAndFinishesOnceTheOfferIsBought) {
  SetWallet(10, 0, 0, 500);
  Building* building = Place(7, 11, 101, 50, true);
  BatchFinishPopup* popup = OpenPopup();
  popup->payButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(building->record()->pending);
  EXPECT_EQ(ownerFinishes_, 0);
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);

  ReplyWallet(JsonObject{{"res1", "50"}, {"res2", "0"}, {"res3", "0"}, {"premium", "496"}});
  dialog->costButton->Raise(UiEventKind::Click);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(210018).empty(); }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(210018)[0].params), R"({"ids":[7]})");
  EXPECT_FALSE(building->record()->pending);
  EXPECT_EQ(ownerFinishes_, 1);
  EXPECT_EQ(Wallet()[0], 0) << "the purchased amount pays the finish";
}

}  // namespace
}  // namespace game
