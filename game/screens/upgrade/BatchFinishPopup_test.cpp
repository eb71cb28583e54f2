// The batch finish popup against the fake game server: it lists the pending
// kind-11 buildings, pays them through the main scene's payment check and
// finishes them with one id list (210018).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/api/PaymentOfferFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/upgrade/BatchFinishPopup.h"
#include "game/base/BaseView.h"

namespace game {
namespace {

// The batch finish pays the pending kind-11 buildings through the same
// payment check, and finishes them with one id list.
class BatchFinishTest : public PaymentOfferTest {
 protected:
  // The wallet is read when the command is answered, not when the reply is set up, so the server
  // hands back amounts already reduced by the payment. A payment of 50 out of 100 comes back as 50
  // and the client's wallet does not jump.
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
    record->kind = static_cast<BuildingKind>(kind);
    record->typeId = typeId;
    record->level = 1;
    record->footprint = {1, 1};
    record->state = Building::kStateIdle;
    record->pending = pending;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    auto row = std::make_shared<BuildingLevelRow>();
    row->level = 1;
    // Only the first of the four amounts carries the cost, so the payment tests put their covering
    // or missing sum into the first wallet amount.
    row->cost = ResourceBundle(cost, 0, 0, 0);
    // The row is attached to this one building, so two buildings of the same type can have
    // different costs, such as 30 and 25 for type 101.
    building->SetCurrentLevelRow(row);
    return building;
  }
  BatchFinishPopup* OpenPopup() {
    auto* popup = WindowManager::Instance().GetOrCreate<BatchFinishPopup>();
    // Setup also opens the popup, so the buildings must be placed before this helper is called.
    // The callback only counts, which shows whether and how often the owner's finish runs.
    popup->Setup([this] { ++ownerFinishes_; });
    return popup;
  }
  // The ids keep the order of the popup's list, so a comparison checks the order as well as the
  // members.
  static std::vector<int32_t> PendingIds(const BatchFinishPopup& popup) {
    std::vector<int32_t> ids;
    for (const auto& b : popup.pendingBuildings()) ids.push_back(b->GetDataId());
    return ids;
  }
  static std::string SlotCount(const BatchFinishPopup& popup, size_t slot) {
    auto* label = popup.typeSlots[slot]->GetChildComponent<Label2D>(BatchFinishPopup::kSlotCountChild);
    // A missing label gives "?", which fails as a text mismatch instead of dereferencing null.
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
  // In the first case placement 2 is not pending and placement 3 is kind 5, so ids 1 and 4 remain
  // and cost 30 + 25 = 55. In the second, type 104 takes the first slot over from 101 and shows
  // its own count of 2; the cost still covers all five: 1 + 2 + 3 + 4 + 4 = 14.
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
  // The order of the cases matters: the first hides two slots, the second needs all three visible
  // again, and the third hides the last one once more.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Buildings of the previous case would otherwise be listed too, and the placement ids start
    // again from 1.
    BaseView::Instance().Reset();
    int32_t id = 0;
    for (const Placement& p : c.placements) Place(++id, p.kind, p.typeId, p.cost, p.pending);
    BatchFinishPopup* popup = OpenPopup();
    EXPECT_EQ(PendingIds(*popup), c.ids);
    EXPECT_EQ(popup->cost(), c.cost);
    EXPECT_EQ(popup->costLabel->GetText(), std::to_string(c.cost));
    for (size_t slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(popup->typeSlots[slot]->IsVisible(), c.counts[slot] != nullptr) << slot;
      // The count of a hidden slot is not compared, so text left in it from an earlier case does
      // not matter.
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
  // Time passes and the queue is flushed first, so an empty command list means that nothing was
  // sent, not that it was still waiting.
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
  // The click is raised on the button, so its binding to the payment is tested along with the
  // payment itself.
  popup->payButton->Raise(UiEventKind::Click);

  // These checks run before the flush: the buildings are settled, the 30 + 20 is taken from the
  // wallet and the popup is closed without waiting for the server.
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
  // Both buildings go out in a single command, with the ids in list order.
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"ids":[7,9]})");
  EXPECT_EQ(Wallet()[0], 50);
}

TEST_F(BatchFinishTest, AnUncoveredPaymentClosesAndFinishesOnceTheOfferIsBought) {
  // The first amount is 40 short of the cost of 50, so the payment check has to offer a purchase
  // with the premium amount.
  SetWallet(10, 0, 0, 500);
  Building* building = Place(7, 11, 101, 50, true);
  BatchFinishPopup* popup = OpenPopup();
  popup->payButton->Raise(UiEventKind::Click);
  // The popup closes although nothing is paid yet, while the building stays pending and the owner
  // is not called until the purchase succeeds.
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(building->record()->pending);
  EXPECT_EQ(ownerFinishes_, 0);
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);

  // The reply is set before the click that triggers the purchase. It raises the first amount to
  // exactly the cost of 50, so the finish leaves 0.
  ReplyWallet(JsonObject{{"res1", "50"}, {"res2", "0"}, {"res3", "0"}, {"premium", "496"}});
  dialog->costButton->Raise(UiEventKind::Click);
  Advance(1.0f);
  // The finish follows only after the purchase has been answered, so a single flush may not be
  // enough and the test pumps until the command appears.
  ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(210018).empty(); }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(210018)[0].params), R"({"ids":[7]})");
  EXPECT_FALSE(building->record()->pending);
  EXPECT_EQ(ownerFinishes_, 1);
  EXPECT_EQ(Wallet()[0], 0) << "the purchased amount pays the finish";
}

}  // namespace
}  // namespace game
