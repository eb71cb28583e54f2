// The item window's lists against the fake game server through the real
// transport: a long category loads in batches, and an entry selected the
// first time is reported seen once.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/GameItem.h"
#include "game/models/KeyedListRegistry.h"
#include "game/screens/shop_items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// An owned entry of the grouping kind, its key "item_<id>".
OwnedItemEntryPtr Entry(int32_t id, int32_t groupingKind, int32_t newFlag = 0) {
  auto row = std::make_shared<DataItemRow>();
  row->groupingKind = groupingKind;
  auto item = std::make_shared<GameItem>("item_" + std::to_string(id));
  item->Row = row;
  auto entry = std::make_shared<OwnedItemEntry>();
  entry->Item = item;
  entry->Count = 1;
  // Second is the new mark: 1 stands for an entry not yet seen, and the last test expects 0 after
  // its selection.
  entry->Second = newFlag;
  entry->EntryKey = "item_" + std::to_string(id);
  return entry;
}

class ItemWindowListTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The registry is shared by the whole process; entries of an earlier test would change the
    // counts, hence the reset here and again in TearDown.
    KeyedListRegistry::ResetForTesting();
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ObjectPlacementWindow::RegisterWindow();
  }
  void TearDown() override {
    KeyedListRegistry::ResetForTesting();
    ApiTest::TearDown();
  }
  static void Own(const OwnedItemEntryPtr& entry) {
    // Keyed by EntryKey: a second entry with the same id would replace the first and lower the
    // count.
    KeyedListRegistry::Instance().Entries.insert_or_assign(entry->EntryKey, entry);
  }
};

TEST_F(ItemWindowListTest, SeventeenEntriesLoadTenThenFiveThenTwo) {
  for (int32_t id = 1; id <= 17; ++id) Own(Entry(id, 1));
  // Of another kind, so it must not count towards the seventeen; it is the one entry expected
  // later in category 3.
  Own(Entry(90, 3));
  KeyedListRegistry::OpenItemWindow();
  ObjectPlacementWindow* window = ObjectPlacementWindow::GetOpen();
  ASSERT_NE(window, nullptr);
  ListView2D& list = *window->filteredList;
  EXPECT_EQ(list.GetItemCount(), 10);
  EXPECT_TRUE(window->moreToLoad);
  // At 0.1 a frame, a batch is expected with every second frame: nothing new, then 5, nothing new,
  // then the last 2.
  for (int32_t expected : {10, 15, 15, 17}) {
    Frame(0.1f);
    EXPECT_EQ(list.GetItemCount(), expected);
  }
  EXPECT_FALSE(window->moreToLoad);
  EXPECT_FALSE(window->emptyNotice->IsVisible());

  // Category 3 holds one entry; category 4 none, which shows the notice.
  window->categoryTabs[2]->OnTouchBegan(0.0f, 0.0f);
  // A touch that begins and ends at one point makes a tap; tab index 2 is category 3.
  window->categoryTabs[2]->OnTouchEnded(0.0f, 0.0f);
  EXPECT_EQ(window->categoryList->GetItemCount(), 1);
  window->categoryTabs[3]->OnTouchBegan(0.0f, 0.0f);
  window->categoryTabs[3]->OnTouchEnded(0.0f, 0.0f);
  EXPECT_EQ(window->categoryList->GetItemCount(), 0);
  EXPECT_TRUE(window->emptyNotice->IsVisible());
  EXPECT_FALSE(window->moreToLoad);

  // Opening again returns to category 1.
  window->Close();
  // The window was left on category 4, so this shows that opening resets the category and starts
  // again with a batch of 10.
  window->Open();
  EXPECT_EQ(window->category, 1);
  EXPECT_EQ(window->filteredList->GetItemCount(), 10);
}

TEST_F(ItemWindowListTest, ANewEntryIsReportedSeenOnceWithTheIdOfItsKey) {
  Own(Entry(41, 1));
  // The trailing 1 marks this entry new; 41 stays at 0 and must cause no report.
  Own(Entry(42, 1, 1));
  auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
  ASSERT_NE(window, nullptr);
  window->Open();
  // Cell 1 holds entry 42. Going to cell 0 and back makes the third call a real reselection, which
  // must send nothing more.
  window->SelectCell(1);
  window->SelectCell(0);
  window->SelectCell(1);
  Exchange();
  const auto sent = server_->CommandsOf(340008);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(JsonCodec::Serialize(sent[0].params).find("42"), std::string::npos) << JsonCodec::Serialize(sent[0].params);
  EXPECT_EQ(window->entries[1]->Second, 0);
}

}  // namespace
}  // namespace game
