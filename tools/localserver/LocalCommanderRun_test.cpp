// The commander window end to end: the client boots through the real
// transport against the local server in this process, on the packed demo
// content, and the HUD's commander button asks for the roster (180001) and
// opens the window. Its purchases go by touch and by the kit's click, and
// after each the client's wallet, counters and record stand where the
// server's replies put them.
//
// The demo roster (content/localserver/commanders.json): commander 1 owned
// at level 1, rank 1 with 900 rank points (its ninth rank level), wearing
// nothing; commander 4 sold for 200 premium at a 25 % offer; items 501
// (weight 1) and 502 (weight 2, yield 10) in the bag; 60 rank currency.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/BaseView.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/OwnedItem.h"
#include "game/json/JsonCodec.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

constexpr int32_t kOwnedCommander = 1;
constexpr int32_t kSoldCommander = 4;

class CommanderRun : public LocalRunPart {
 protected:
  // Frames for what a touch opened to settle.
  void LetSettle(int frames = 20) {
    StepUntil([] { return false; }, frames, kFrame);
  }
  // A part of a list cell.
  template <class T>
  static T* CellPart(game::Element2D* cell, size_t part) {
    auto* item = dynamic_cast<game::ListItem2D*>(cell);
    return item != nullptr && part < item->parts.size() && item->parts[part] ? item->parts[part]->GetComponent<T>()
                                                                             : nullptr;
  }
  // The variant page's cell of a variant (its id stands in part 5).
  static game::Element2D* VariantCell(game::UnitDetailWindow& w, int32_t variant) {
    if (!w.VariantList) return nullptr;
    for (const engine::Ref<game::Element2D>& cell : w.VariantList->GetItemList()) {
      game::Label2D* id = CellPart<game::Label2D>(cell.Get(), 5);
      if (id != nullptr && id->GetText() == std::to_string(variant)) return cell.Get();
    }
    return nullptr;
  }
  // A button of the item page's cell that carries the item.
  static game::Button2D* ItemButton(game::UnitDetailWindow& w, int32_t itemId, std::string_view child) {
    if (!w.itemList) return nullptr;
    for (const engine::Ref<game::Element2D>& cell : w.itemList->GetItemList()) {
      if (cell->GetData<game::OwnedItem>(game::UnitDetailWindow::kItemKey).itemId != itemId) continue;
      engine::Transform* part = cell->transform()->Find(std::string(child));
      return part != nullptr ? part->gameObject()->GetComponent<game::Button2D>() : nullptr;
    }
    return nullptr;
  }
  const LocalCommander::Item* ServerItem(int32_t itemId) {
    items_ = local_->commanders().items();
    for (const LocalCommander::Item& item : items_) {
      if (item.itemId == itemId) return &item;
    }
    return nullptr;
  }
  std::vector<LocalCommander::Item> items_;
  // The option button of the box that offers a price.
  ::testing::AssertionResult ConfirmOption() {
    game::MessageBoxPopup* box = nullptr;
    const bool open = StepUntil([&] {
      for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) {
        auto* candidate = dynamic_cast<game::MessageBoxPopup*>(h);
        if (candidate != nullptr && candidate->optionButton && candidate->optionButton->gameObject()->activeInHierarchy()) {
          box = candidate;
        }
      }
      return box != nullptr;
    }, 100, kFrame);
    if (!open) return ::testing::AssertionFailure() << "no box with a price; " << OpenWindows();
    Click(box->optionButton.Get());
    return ::testing::AssertionSuccess();
  }
  // The text of the notice on screen, for a failure's message.
  static std::string Notice() {
    game::MessageBoxPopup* box = game::PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() && box->message() ? "notice: " + *box->message() : "no notice";
  }
  ::testing::AssertionResult Answered(int32_t command, size_t count = 1) {
    if (!StepUntil([&] { return Sent(command) >= count; }, 400, kFrame)) {
      return ::testing::AssertionFailure() << command << " was not sent; " << OpenWindows();
    }
    LetSettle();
    return ::testing::AssertionSuccess();
  }
  std::string SentParams(int32_t command) {
    const auto sent = local_->core().CommandsOf(command);
    return sent.empty() ? "-" : game::JsonCodec::Serialize(sent.back().params);
  }
  LocalCommander::Record ServerRecord(int32_t commanderId) {
    for (const LocalCommander::Record& record : local_->commanders().records()) {
      if (record.commanderId == commanderId) return record;
    }
    return {};
  }
  // The client's wallet and points against the server's.
  void ExpectWalletsAgree(const char* after) {
    SCOPED_TRACE(after);
    const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
    const Wallet server = local_->wallet();
    EXPECT_EQ(wallet.GetResource1(), server[0]);
    EXPECT_EQ(wallet.GetResource2(), server[1]);
    EXPECT_EQ(wallet.GetResource3(), server[2]);
    EXPECT_EQ(wallet.GetPremium(), server[3]);
    EXPECT_EQ(game::PlayerData::GetCappedPoints(), local_->cappedPoints());
    EXPECT_EQ(game::PlayerData::GetCounterPoints(), local_->counterPoints());
    EXPECT_EQ(game::PlayerData::GetKind23Amount(), local_->commanders().rankCurrency());
  }

  // The demo base's main building stands where the training (above
  // kTrainingMainLevel) and the level-up (kLevelUpMainLevel) open.
  static void ExpectMainBuildingOpensThePages() {
    const int32_t level = game::BaseView::Instance().GetHighestLevelOfKind(game::BuildingKind::MainBuilding);
    EXPECT_GE(level, game::UnitDetailWindow::kLevelUpMainLevel);
    EXPECT_GT(level, game::UnitDetailWindow::kTrainingMainLevel);
  }

  // The HUD's commander button: the roster, then the window on its list.
  void OpenByHud(game::UnitDetailWindow*& window) {
    game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    ASSERT_TRUE(hud != nullptr && hud->commanderButton);
    const size_t asked = Sent(180001);
    TouchElement(hud->commanderButton.Get());
    ASSERT_TRUE(StepUntil([&] {
      window = game::WindowManager::Instance().Get<game::UnitDetailWindow>();
      return window != nullptr && window->IsOpen() && game::VeskerUI::IsTouchEnabled();
    }, 400, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
    EXPECT_EQ(Sent(180001), asked + 1) << "the button asks for the roster first";
    LetSettle();
  }
  // The commander's row of the list, selected by a tap, then its detail view.
  void OpenCommander(game::UnitDetailWindow& w, int32_t commanderId) {
    const auto at = std::find_if(w.ListRecords.begin(), w.ListRecords.end(),
                                 [commanderId](const auto& r) { return r->commanderId == commanderId; });
    ASSERT_NE(at, w.ListRecords.end()) << "commander " << commanderId << " is listed";
    const int32_t row = static_cast<int32_t>(at - w.ListRecords.begin());
    ASSERT_TRUE(w.CommanderList);
    Click(dynamic_cast<game::InteractiveElement2D*>(w.CommanderList->GetItem(row)));
    LetSettle(4);
    ASSERT_TRUE(w.SelectedRecord && w.SelectedRecord->commanderId == commanderId);
  }
  void OpenPage(game::UnitDetailWindow& w, int32_t page) {
    Click(w.pageTabButtons[static_cast<size_t>(page)].Get());
    LetSettle(4);
    ASSERT_EQ(w.PageMode, page);
    // The first visit's guide.
    if (w.GuideOverlay && w.GuideOverlay->activeSelf()) Click(w.guideCloseButton.Get());
  }
};

using CommanderRunTest = LocalRunFixture<CommanderRun>;

// A look bought and put on, an item worn and another dismantled, a
// training to the rank's last level and the rank-up it opens.
TEST_F(CommanderRunTest, ALookItemsTrainingAndTheRankGoByTouchAndTheWalletFollowsTheServer) {
  ASSERT_TRUE(BootToHome());
  ExpectMainBuildingOpensThePages();
  ExpectWalletsAgree("the login");
  game::UnitDetailWindow* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenByHud(w));
  ASSERT_EQ(w->ListRecords.front()->commanderId, kOwnedCommander) << "own commanders first";

  // A look: variant 2 of commander 1 for its price of 1, then put on.
  ASSERT_NO_FATAL_FAILURE(OpenCommander(*w, kOwnedCommander));
  Click(w->openButton.Get());
  LetSettle(4);
  ASSERT_NO_FATAL_FAILURE(OpenPage(*w, 4));
  game::Element2D* look = VariantCell(*w, 2);
  ASSERT_NE(look, nullptr) << "the variant page lists commander 1's looks";
  Click(CellPart<game::Button2D>(look, 2));
  ASSERT_TRUE(ConfirmBox());
  ASSERT_TRUE(Answered(180011));
  EXPECT_EQ(SentParams(180011), R"({"commander_id":1,"second_value":2})");
  EXPECT_EQ(ServerRecord(kOwnedCommander).ownedVariants, (std::vector<int32_t>{1, 2}));
  ExpectWalletsAgree("the look");
  const auto owned = game::ProgressRecordManager::Instance().FindRecord(kOwnedCommander);
  ASSERT_TRUE(owned);
  Click(CellPart<game::Button2D>(VariantCell(*w, 2), 7));
  ASSERT_TRUE(Answered(180012));
  EXPECT_EQ(owned->variant, 2);
  EXPECT_EQ(ServerRecord(kOwnedCommander).variant, 2);
  Click(w->variantCloseButton.Get());

  // The items: 501 worn within rank level 9's capacity of 4, 502 dismantled.
  ASSERT_NO_FATAL_FAILURE(OpenPage(*w, 3));
  ASSERT_TRUE(StepUntil([&] { return ItemButton(*w, 501, game::UnitDetailWindow::kItemMainButtonChild) != nullptr; },
                        200, kFrame)) << "the bag's items are listed";
  Click(ItemButton(*w, 501, game::UnitDetailWindow::kItemMainButtonChild));
  ASSERT_TRUE(Answered(200004));
  ASSERT_TRUE(Answered(200003, 2)) << "the equip's reply asks for the items anew";
  ASSERT_NE(ServerItem(501), nullptr);
  EXPECT_EQ(ServerItem(501)->holder, kOwnedCommander);
  EXPECT_EQ(w->UsedItemCapacity, 1);
  // Item 502 is of the second grade: its tab.
  ASSERT_TRUE(w->gradeTabs && w->gradeTabs->tabs.size() > 1);
  Click(w->gradeTabs->tabs[1].Get());
  LetSettle(4);
  Click(ItemButton(*w, 502, game::UnitDetailWindow::kDismantleButtonChild));
  ASSERT_TRUE(ConfirmBox());
  ASSERT_TRUE(Answered(200007));
  EXPECT_EQ(ServerItem(502), nullptr);
  EXPECT_EQ(game::PlayerData::GetKind22Amount(), local_->commanders().dismantleCurrency());
  EXPECT_EQ(local_->commanders().dismantleCurrency(), 10);
  EXPECT_EQ(ItemButton(*w, 502, game::UnitDetailWindow::kItemMainButtonChild), nullptr) << "it left the list";

  // The rank: a training to the last level for premium, then the rank-up
  // for 30 rank currency.
  ASSERT_NO_FATAL_FAILURE(OpenPage(*w, 2));
  ASSERT_TRUE(w->trainingButton && w->trainingButton->gameObject()->activeSelf());
  Click(w->trainingButton.Get());
  ASSERT_TRUE(w->trainingPanel && w->trainingPanel->gameObject()->activeSelf()) << "the training panel";
  Click(w->trainingPremiumButton.Get());
  ASSERT_TRUE(ConfirmOption());
  ASSERT_TRUE(Answered(180023));
  EXPECT_EQ(ServerRecord(kOwnedCommander).rankPoints, 1000);
  EXPECT_EQ(owned->GetCounterA(), 1000);
  ExpectWalletsAgree("the training");
  LetSettle();
  ASSERT_TRUE(w->rankUpButton && w->rankUpButton->gameObject()->activeSelf()) << "the last level opens the rank-up";
  Click(w->rankUpButton.Get());
  ASSERT_TRUE(ConfirmBox());
  ASSERT_TRUE(Answered(180024));
  EXPECT_EQ(ServerRecord(kOwnedCommander).rank, 2);
  EXPECT_EQ(owned->GetCounterB(), 2);
  EXPECT_EQ(local_->commanders().rankCurrency(), 30);
  ExpectWalletsAgree("the rank-up");
}

// The store's commander for premium at its offer, its level 2 for premium,
// the level's time skipped, and its first skill raised for capped points.
TEST_F(CommanderRunTest, AStoreCommanderIsUnlockedLevelledSkippedAndItsSkillRaisedByTouch) {
  ASSERT_TRUE(BootToHome());
  ExpectMainBuildingOpensThePages();
  game::UnitDetailWindow* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenByHud(w));

  // The unlock: 200 premium less 25 %.
  ASSERT_NO_FATAL_FAILURE(OpenCommander(*w, kSoldCommander));
  const int64_t premium = local_->wallet()[3];
  ASSERT_TRUE(w->priceGroup && w->priceGroup->gameObject()->activeSelf()) << "the store's price";
  Click(w->premiumPriceButton.Get());
  ASSERT_TRUE(ConfirmBox());
  ASSERT_TRUE(Answered(180020));
  EXPECT_EQ(local_->wallet()[3], premium - 150);
  EXPECT_EQ(ServerRecord(kSoldCommander).status, LocalCommander::kOwnedStatus);
  const auto record = game::ProgressRecordManager::Instance().FindRecord(kSoldCommander);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->UpdateState(), game::ProgressRecord::kStateAvailable);
  ExpectWalletsAgree("the unlock");
  // The notice of the new commander, closed by its button.
  game::CommanderPortraitWindow* notice = game::WindowManager::Instance().Get<game::CommanderPortraitWindow>();
  ASSERT_TRUE(notice != nullptr && notice->IsOpen()) << "the unlock shows the new commander";
  TouchElement(notice->buttonA.Get());
  EXPECT_FALSE(notice->IsOpen()) << "the touch went to " << lastPressed_;
  Click(w->openButton.Get());
  LetSettle(4);

  // Level 2: 100 experience of resource 3, which the demo player lacks, for
  // its premium.
  ASSERT_TRUE(w->levelButton && w->levelButton->gameObject()->activeInHierarchy()) << "the level button";
  Click(w->levelButton.Get());
  ASSERT_TRUE(w->levelUpPanel && w->levelUpPanel->gameObject()->activeSelf()) << "the level-up panel; " << Notice();
  Click(w->levelUpPremiumButton.Get());
  ASSERT_TRUE(ConfirmOption());
  ASSERT_TRUE(Answered(180019));
  EXPECT_EQ(SentParams(180019), R"({"commander_id":4,"kind":2})");
  EXPECT_EQ(ServerRecord(kSoldCommander).level, 2);
  EXPECT_EQ(record->level, 2);
  EXPECT_EQ(record->GetRemainingSeconds(), 0) << "a level starts no upgrade time";
  ExpectWalletsAgree("the level");

  // The first skill's level 2 for its 20 capped points.
  const int64_t capped = local_->cappedPoints();
  ASSERT_NO_FATAL_FAILURE(OpenPage(*w, 1));
  Click(w->skillSlots[0].button.Get());
  Click(w->skillUpgradeButton.Get());
  ASSERT_TRUE(w->skillUpgradePanel && w->skillUpgradePanel->gameObject()->activeSelf()) << "the upgrade panel";
  Click(w->skillPaymentButtons[0].Get());
  ASSERT_TRUE(Answered(180018)) << Notice();
  EXPECT_EQ(SentParams(180018), R"({"commander_id":4,"value":1,"kind":1})");
  EXPECT_EQ(ServerRecord(kSoldCommander).skillLevels[0], 2);
  EXPECT_EQ(record->GetSkillLevel(0), 2);
  EXPECT_EQ(local_->cappedPoints(), capped - 20);
  ExpectWalletsAgree("the skill");

  // Back from a battle the commander rests the 600 s of its level; the
  // next opening shows it, and the skip pays the price the client names
  // and the server's own.
  Click(w->closeButton.Get());
  LetSettle();
  local_->commandersForSetup().StartRest(kSoldCommander);
  ASSERT_NO_FATAL_FAILURE(OpenByHud(w));
  ASSERT_NO_FATAL_FAILURE(OpenCommander(*w, kSoldCommander));
  Click(w->openButton.Get());
  LetSettle(4);
  const auto rested = game::ProgressRecordManager::Instance().FindRecord(kSoldCommander);
  ASSERT_TRUE(rested);
  EXPECT_EQ(rested->level, 2) << "the roster's experience keeps the level";
  EXPECT_GT(rested->GetRemainingSeconds(), 10);
  ASSERT_TRUE(w->skipButton && w->skipButton->gameObject()->activeInHierarchy()) << "the skip";
  Click(w->skipButton.Get());
  ASSERT_TRUE(ConfirmBox()) << "more than 10 s ask first";
  ASSERT_TRUE(Answered(180017));
  EXPECT_EQ(ServerRecord(kSoldCommander).upgradeStart, 0) << "the server ended the rest";
  EXPECT_EQ(rested->GetRemainingSeconds(), 0);
  ExpectWalletsAgree("the skip");
}

}  // namespace
}  // namespace localserver
