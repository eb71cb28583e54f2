// The commander window's part of the commander calls' replies against the
// fake game server: the variant bought for the shown commander, the payment
// buttons held over a skill upgrade, the record taken again after a level
// up, the counters raised and read, with the price and sound the window
// plays, and a used item taken out of the collection. What the calls themselves do is CommanderCallTest's.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCommander.h"
#include "game/json/JsonCodec.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/PlayerData.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

JsonData Json(const char* text) { return JsonCodec::Deserialize(text); }

// Every test starts and ends with an empty roster and item collection, so a test has to add the
// records and items it relies on.
class UnitDetailWindowCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
    Register<UnitDetailWindow>(9101);
    // The commander window asks for the own squad when it first opens.
    ScriptReply(220017, JsonData());
  }
  // Runs in the reverse order of SetUp, so the models are emptied while the base fixture is still
  // up.
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  // Both models are singletons that outlive a single test; without this, records or items from one
  // test would show up in the next.
  static void ResetModels() {
    ProgressRecordManager::Instance().Reset();
    ItemCollectionModel::Instance().Reset();
  }
  static ProgressRecordManager& Roster() { return ProgressRecordManager::Instance(); }
  // The returned pointer is the one put in the roster, so a setter called on it changes the
  // roster's record. A second call for the same id replaces the earlier record, which lets looping
  // tests start each pass afresh.
  static ProgressRecordManager::RecordPtr AddRecord(int32_t commanderId) {
    auto record = ProgressRecordManager::CreateRecord(commanderId);
    Roster().records.insert_or_assign(commanderId, record);
    return record;
  }
  // The window open on its own copy of commander 5's record.
  static UnitDetailWindow& OpenOnCommanderFive() {
    // The window's record is created apart from the roster's, so a test can tell a change made to
    // one from a change made to the other.
    UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
    window.SelectedRecord = ProgressRecordManager::CreateRecord(5);
    return window;
  }
};

TEST_F(UnitDetailWindowCallTest, AVariantBoughtForTheShownCommanderIsOwnedThere) {
  AddRecord(5);
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  Exchange();  // what the opening asks for
  window.SelectedRecord = ProgressRecordManager::CreateRecord(5);
  SetWallet(1, 2, 3, 40);
  ScriptReply(180011, Json(R"({"premium":"25","status":"2"})"));
  ScriptReply(180022, Json("{}"));
  ServerApi::BuyCommanderVariant(5, 3);
  Advance(0.5f);
  // The purchase is followed by a 180022 request, and the wait ends once that is the latest
  // command. The empty() check comes first because back() on an empty list is undefined.
  ASSERT_TRUE(PumpUntil([] { return !net().commands().empty() && net().commands().back()->command == 180022; }));
  ASSERT_FALSE(window.SelectedRecord->ownedVariants.empty());
  EXPECT_EQ(window.SelectedRecord->ownedVariants.back(), 3) << "the shown commander owns the variant";
  Exchange();
  // Another commander's variant leaves the window's view.
  ScriptReply(180011, Json(R"({"premium":"38","status":"1"})"));
  ServerApi::BuyCommanderVariant(6, 9);
  Advance(0.5f);
  ASSERT_TRUE(PumpUntil([] { return !net().commands().empty() && net().commands().back()->command == 180022; }));
  // Compares the whole list, so it fails if 9 was added and also if 3 was added twice.
  EXPECT_EQ(window.SelectedRecord->ownedVariants, (std::vector<int32_t>{3}));
}

TEST_F(UnitDetailWindowCallTest, ASkillUpgradeTakesThePaymentButtonsInputUntilItsReply) {
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  engine::GameObject* holder = engine::GameObject::Create("PayButtons");
  // The loop variable is a reference, so each new button is stored in the window's own slot.
  for (engine::Ref<Button2D>& button : window.skillPaymentButtons) button = holder->AddComponent<Button2D>();
  const auto enabled = [&window] {
    return window.skillPaymentButtons[0]->IsEnabled() && window.skillPaymentButtons[1]->IsEnabled();
  };
  // Not simply the negation of enabled: with one button on and the other off, both checks are
  // false.
  const auto disabled = [&window] {
    return !window.skillPaymentButtons[0]->IsEnabled() && !window.skillPaymentButtons[1]->IsEnabled();
  };
  ScriptReply(180018, Json(R"({"premium":"44","capped_points":"120"})"));
  ServerApi::UpgradeCommanderSkill(5, 2, 2);
  // Checked before Exchange, so the buttons must already be off when the call returns, not at some
  // later frame.
  EXPECT_TRUE(disabled());
  Exchange();
  EXPECT_TRUE(enabled());
  engine::Object::Destroy(holder);
}

TEST_F(UnitDetailWindowCallTest, ALevelUpGivesTheWindowTheRosterRecordAgain) {
  // Whichever commander the reply names, the window reads its own again.
  for (int32_t commanderId : {5, 66}) {
    SCOPED_TRACE(commanderId);
    auto record = AddRecord(5);
    UnitDetailWindow& window = OpenOnCommanderFive();
    ScriptReply(180019, Json(R"({"res3":"30","premium":"40","second_value":"3"})"));
    ServerApi::LevelUpCommander(commanderId, 2);
    Exchange();
    // The window began with a separate record for commander 5, so equality with the roster's
    // pointer means it was replaced, not merely updated.
    EXPECT_EQ(window.SelectedRecord, record) << "the window took the record again";
  }
}

TEST_F(UnitDetailWindowCallTest, CounterARaisedChargesThePriceWithTheWindowOpen) {
  struct Case {
    const char* name;
    int32_t kind;
    const char* reply;
    int32_t counter;
    WalletAmounts wallet;
  };
  // The reply carries the price, not the new balance: res3 of 30 takes the third amount from 100
  // to 70, and premium of 30 does the same to the fourth. The counter takes record_value as given,
  // so 1 becomes 5 in the second case. With result -1, both the price and record_value 8 are
  // ignored.
  const Case cases[] = {
      {"kind 1 takes resource 3", 1, R"({"res3":30,"record_value":4})", 4, {100, 100, 70, 100}},
      {"kind 2 spends premium", 2, R"({"premium":30,"record_value":5})", 5, {100, 100, 100, 70}},
      {"refused: nothing", 1, R"({"result":-1,"res3":30,"record_value":8})", 1, {100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddRecord(5)->SetCounterA(1);
    UnitDetailWindow& window = OpenOnCommanderFive();
    window.SelectedRecord->SetCounterA(1);
    // Set again on each pass, or the 70 left by the first case would carry into the next.
    SetWallet(100, 100, 100, 100);
    ScriptReply(180023, Json(c.reply));
    ServerApi::RaiseCommanderCounterA(5, c.kind);
    Exchange();
    EXPECT_EQ(Wallet(), c.wallet);
    EXPECT_EQ(window.SelectedRecord->GetCounterA(), c.counter);
  }
}

TEST_F(UnitDetailWindowCallTest, CounterBRaisedShowsInTheWindowWithItsSound) {
  AddRecord(5)->SetCounterB(2);
  UnitDetailWindow& window = OpenOnCommanderFive();
  window.SelectedRecord->SetCounterB(2);
  PlayerData::SetKind23Amount(100);
  // This reply holds no counter value, so the 3 expected below comes from adding one to the 2 set
  // above.
  ScriptReply(180024, Json(R"({"result":1})"));
  ServerApi::RaiseCommanderCounterB(5, 30);
  Exchange();
  EXPECT_EQ(window.SelectedRecord->GetCounterB(), 3);
  EXPECT_EQ(Sounds().back(), UnitDetailWindow::kRankUpSound);
}

TEST_F(UnitDetailWindowCallTest, TheCounterReadResetsTheTrainingPanel) {
  AddRecord(5);
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  // Starts at a value other than -1, so the check below passes only if the mode was really
  // written.
  window.TrainingPanelMode = 1;
  ScriptReply(180025, Json(R"({"record_value":12})"));
  ServerApi::RequestCommanderCounterA(5);
  Exchange();
  EXPECT_EQ(window.TrainingPanelMode, -1);
}

TEST_F(UnitDetailWindowCallTest, AUsedItemLeavesTheCollection) {
  AddRecord(5);
  OpenWindow<UnitDetailWindow>();
  OwnedItem first;
  first.itemId = 8;
  OwnedItem second;
  second.itemId = 9;
  ItemCollectionModel::Instance().ownedItems = std::vector<OwnedItem>{first, second};
  ScriptReply(200007, Json(R"({"result":1,"kind22_amount":17})"));
  ServerApi::UseItem(8);
  Exchange();
  Step(0.0f);
  // These two checks stop the test before it could read an empty optional or call front() on an
  // empty list.
  ASSERT_TRUE(ItemCollectionModel::Instance().ownedItems.has_value());
  ASSERT_EQ(ItemCollectionModel::Instance().ownedItems->size(), 1u);
  // The item left is 9, so the entry removed was the one whose itemId matched the 8 passed to
  // UseItem.
  EXPECT_EQ(ItemCollectionModel::Instance().ownedItems->front().itemId, 9);
}

}  // namespace
}  // namespace game
