// The clan's troop and commander picker as the base action bar opens it,
// free or paid, against the fake game server through the real transport:
// the slots' selection, the free request at cost 0, the paid confirmation
// and its charge, and a paid confirm without both picks.

#include "game/screens/clanwar/IconSlotGridWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/WarScreenFixture_test.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/clan/ClanPaidActionRequest.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

constexpr int32_t kCost = 30;

class IconSlotGridWindowTest : public testing::WarScreenTest {
 protected:
  void SetUp() override {
    WarScreenTest::SetUp();
    std::vector<std::string> texts(4500);
    texts[IconSlotGridWindow::kPaidTitleText] = "Request";
    texts[IconSlotGridWindow::kPaidText] = "Pay {0}?";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    // The game constants with the paid action's price.
    TableGrid constants = DemoTable("game_constants");
    for (auto& row : constants) {
      if (!row.empty() && row[0] == "premium_action_cost") row.at(1) = std::to_string(kCost);
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack("game_constants", constants)}, 1)));
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
    ASSERT_EQ(IconSlotGridWindow::PaidCost(), kCost);
    IconSlotGridWindow::RegisterWindow();
    SetWallet(0, 0, 0, 100);
  }
  // Opened as the bar opens it: got or created, opened, then paid mode.
  IconSlotGridWindow* OpenGrid(bool paid) {
    auto* grid = WindowManager::Instance().GetOrCreate<IconSlotGridWindow>();
    if (grid == nullptr) return nullptr;
    grid->Open();
    if (paid) grid->SetPaidMode();
    Frame(0.25f);
    return grid;
  }
  // Until the server has the request (its reply asks for more).
  void Send() {
    Advance(0.5f);
    ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(ClanPaidActionRequest::kCommand).empty(); }));
  }
  static bool GridOpen() {
    auto* grid = WindowManager::Instance().Get<IconSlotGridWindow>();
    return grid != nullptr && grid->IsOpen();
  }
  // The requests the server received: cost, troop, commander.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const auto& c : server_->CommandsOf(ClanPaidActionRequest::kCommand)) out.push_back(JsonCodec::Serialize(c.params));
    return out;
  }
  static std::string Request(int32_t cost, int32_t troop, int32_t commander) {
    return R"({"premium":)" + std::to_string(cost) + R"(,"unit_id":)" + std::to_string(troop) +
           R"(,"commander_id":)" + std::to_string(commander) + "}";
  }
};

TEST_F(IconSlotGridWindowTest, SlotsTakeTheirIdsFromTheirParentsAndHoldOneSelectionPerGroup) {
  IconSlotGridWindow* grid = OpenGrid(false);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->troopIds[0], 1);
  EXPECT_EQ(grid->troopIds[17], 18);
  EXPECT_EQ(grid->commanderIds[15], 16);
  Tap(grid->troopSlots[2].Get());
  Tap(grid->commanderSlots[1].Get());
  Tap(grid->troopSlots[2].Get());  // again: nothing changes
  EXPECT_EQ(grid->selectedTroopId, 3);
  EXPECT_TRUE(grid->troopSlots[2]->IsOn());
  Tap(grid->troopSlots[4].Get());
  EXPECT_EQ(grid->selectedTroopId, 5);
  EXPECT_FALSE(grid->troopSlots[2]->IsOn());
  EXPECT_TRUE(grid->troopSlots[4]->IsOn());
  EXPECT_EQ(grid->selectedCommanderId, 2) << "the other group keeps its pick";
  EXPECT_TRUE(grid->commanderSlots[1]->IsOn());
}

TEST_F(IconSlotGridWindowTest, AFreeConfirmSendsCostZeroAndClosesEvenAfterAPaidOpening) {
  IconSlotGridWindow* grid = OpenGrid(true);
  ASSERT_NE(grid, nullptr);
  Tap(grid->closeButton1.Get());
  Frame(0.25f);
  grid = OpenGrid(false);
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->paidMode);
  Tap(grid->troopSlots[6].Get());
  Tap(grid->confirmButton.Get());
  EXPECT_EQ(Box(), nullptr) << "no price to confirm";
  Send();
  EXPECT_EQ(Requests(), (std::vector<std::string>{Request(0, 7, -1)})) << "no commander picked: -1";
  Frame(0.25f);
  EXPECT_FALSE(GridOpen());
  EXPECT_EQ(Wallet()[3], 100);
}

TEST_F(IconSlotGridWindowTest, APaidConfirmAsksForThePriceAndChargesItOnAcceptance) {
  IconSlotGridWindow* grid = OpenGrid(true);
  ASSERT_NE(grid, nullptr);
  // Half a pair asks nothing and sends nothing.
  Tap(grid->troopSlots[0].Get());
  Tap(grid->confirmButton.Get());
  EXPECT_EQ(Box(), nullptr);

  Tap(grid->commanderSlots[0].Get());
  Tap(grid->confirmButton.Get());
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->titleLabel->GetText(), "Request");
  EXPECT_EQ(box->messageLabel->GetText(), "Pay 30?");
  Tap(box->secondButton.Get());
  Frame(0.25f);
  EXPECT_TRUE(GridOpen()) << "dismissed: the picks stay";
  EXPECT_EQ(grid->selectedTroopId, 1);

  Tap(grid->confirmButton.Get());
  box = Box();
  ASSERT_NE(box, nullptr);
  Tap(box->firstButton.Get());
  EXPECT_EQ(Wallet()[3], 100 - kCost) << "charged at once";
  Send();
  EXPECT_EQ(Requests(), (std::vector<std::string>{Request(kCost, 1, 1)}));
  Frame(0.25f);
  EXPECT_FALSE(GridOpen());
}

}  // namespace
}  // namespace game
