// The item window's lists against the fake game server through the real
// transport: a long category loads in batches, and an entry selected the
// first time is reported seen once.

#include <gtest/gtest.h>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"

#include <memory>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/GameItem.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ObjectRegistry.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// An owned entry of the grouping kind, its key "item_<id>".
OwnedItemEntryPtr Entry(int32_t id, ItemGroupingKind groupingKind, int32_t newFlag = 0, int32_t subCategory = 0) {
  // The row is attached to the item directly, so the grouping comes from the arguments and not
  // from a loaded item table.
  auto row = std::make_shared<DataItemRow>();
  row->groupingKind = groupingKind;
  row->groupingValue = subCategory;
  auto item = std::make_shared<GameItem>("item_" + std::to_string(id));
  item->Row = row;
  auto entry = std::make_shared<OwnedItemEntry>();
  entry->Item = item;
  entry->Count = 1;
  entry->Second = newFlag;
  // The number after the underscore is what the window reports as the entry's id, so tests can
  // look for it in the sent command.
  entry->EntryKey = "item_" + std::to_string(id);
  return entry;
}

// Each test fills the registry through Own before the window opens, because the lists are filled
// from it at that point.
class ItemWindowListTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Answers the commands a test does not script, such as the seen report.
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ObjectPlacementWindow::RegisterWindow();
  }
  // The interface kit's root with its camera: the kit's clock runs the
  // panel's clips.
  static engine::Camera* MakeKitRoot() {
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    // Inactive until the interface camera is assigned, so the kit does not start without it.
    root->SetActive(false);
    engine::Camera* camera = root->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // An orthographic size is half the visible height, so one unit spans one pixel: a height of
    // 600 gives 300.
    camera->SetOrthographicSize(static_cast<float>(engine::Screen::height()) / 2.0f);
    root->AddComponent<VeskerUI>()->interfaceCamera = camera;
    root->SetActive(true);
    return camera;
  }
  static void Own(const OwnedItemEntryPtr& entry) {
    // An entry with a key already present replaces the earlier one.
    KeyedListRegistry::Instance().Entries.insert_or_assign(entry->EntryKey, entry);
  }
};

TEST_F(ItemWindowListTest, SeventeenEntriesLoadTenThenFiveThenTwo) {
  // Seventeen takes the loading through a first batch of 10, a full batch of 5 and a remainder of
  // 2. The entry of another category added next must not be counted.
  for (int32_t id = 1; id <= 17; ++id) Own(Entry(id, ItemGroupingKind::FilteredFirst));
  Own(Entry(90, ItemGroupingKind::PlainThird));
  KeyedListRegistry::OpenItemWindow();
  ObjectPlacementWindow* window = ObjectPlacementWindow::GetOpen();
  ASSERT_NE(window, nullptr);
  ListView2D& list = *window->filteredList;
  EXPECT_EQ(list.GetItemCount(), 10);
  EXPECT_TRUE(window->moreToLoad);
  // Two frames of 0.1 s make up one load interval, so the count changes on the second and fourth
  // frames only.
  for (int32_t expected : {10, 15, 15, 17}) {
    Frame(0.1f);
    EXPECT_EQ(list.GetItemCount(), expected);
  }
  EXPECT_FALSE(window->moreToLoad);
  EXPECT_FALSE(window->emptyNotice->IsVisible());

  // Category 3 holds one entry; category 4 none, which shows the notice.
  window->categoryTabs[2]->OnTouchBegan(0.0f, 0.0f);
  // A click takes both halves, the touch beginning and its end on the same tab.
  window->categoryTabs[2]->OnTouchEnded(0.0f, 0.0f);
  EXPECT_EQ(window->categoryList->GetItemCount(), 1);
  window->categoryTabs[3]->OnTouchBegan(0.0f, 0.0f);
  window->categoryTabs[3]->OnTouchEnded(0.0f, 0.0f);
  // An empty category also has to clear the loading flag, or later frames would go on trying to
  // append.
  EXPECT_EQ(window->categoryList->GetItemCount(), 0);
  EXPECT_TRUE(window->emptyNotice->IsVisible());
  EXPECT_FALSE(window->moreToLoad);

  // Opening again returns to category 1.
  window->Close();
  // The window was closed on category 4, so this shows that opening resets the category and
  // refills the list.
  window->Open();
  EXPECT_EQ(window->category, ItemGroupingKind::FilteredFirst);
  EXPECT_EQ(window->filteredList->GetItemCount(), 10);
}

TEST_F(ItemWindowListTest, ANewEntryIsReportedSeenOnceWithTheIdOfItsKey) {
  Own(Entry(41, ItemGroupingKind::FilteredFirst));
  Own(Entry(42, ItemGroupingKind::FilteredFirst, 1));
  auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
  ASSERT_NE(window, nullptr);
  window->Open();
  // Entry 42 carries the new mark and 41 does not. Selecting 42 a second time must send nothing,
  // since the first selection cleared its mark.
  window->SelectCell(1);
  window->SelectCell(0);
  window->SelectCell(1);
  // The commands reach the fake server only through this exchange, so they are counted after it.
  Exchange();
  const auto sent = server_->CommandsOf(340008);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(JsonCodec::Serialize(sent[0].params).find("42"), std::string::npos) << JsonCodec::Serialize(sent[0].params);
  EXPECT_EQ(window->entries[1]->Second, 0);
}

TEST_F(ItemWindowListTest, SubFiltersNarrowTheListAndNameTheirChoice) {
  // Text n reads "tn", so a caption reveals the id it was set from. The table has to reach past
  // 2589, the highest caption id.
  std::vector<std::string> texts(3000);
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = "t" + std::to_string(i);
  ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
  MakeKitRoot();
  // The sub-categories equal the filter values: 11 matches two of the three entries, and 25 one of
  // the two in the second category.
  Own(Entry(1, ItemGroupingKind::FilteredFirst, 0, 11));
  Own(Entry(2, ItemGroupingKind::FilteredFirst, 0, 11));
  Own(Entry(3, ItemGroupingKind::FilteredFirst, 0, 12));
  Own(Entry(4, ItemGroupingKind::FilteredSecond, 0, 21));
  Own(Entry(5, ItemGroupingKind::FilteredSecond, 0, 25));
  KeyedListRegistry::OpenItemWindow();
  ObjectPlacementWindow* window = ObjectPlacementWindow::GetOpen();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(KeyedListRegistry::Instance().PlacementMode) << "the inventory knows the window is open";
  EXPECT_EQ(window->filterCaption->GetText(), "t807");
  const auto tap = [](Button2D* button) {
    ASSERT_NE(button, nullptr);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  };
  const auto tabOf = [](const engine::Ref<TabView2D>& panel, size_t index) {
    return dynamic_cast<Button2D*>(panel->tabs.at(index).Get());
  };

  tap(window->filterButton.Get());
  EXPECT_TRUE(window->filterTabs1->IsVisible());
  EXPECT_FALSE(window->filterTabs2->IsVisible());
  window->filteredList->SelectItem(2);
  // The same kind of selection succeeds further down, once choosing a tab has closed the panel.
  EXPECT_EQ(window->selectedIndex, -1) << "no selection under an open sub-filter panel";
  // Tab 1 carries filter 11, one past the base of 10, hence caption 668 and the two entries of
  // sub-category 11.
  tap(tabOf(window->filterTabs1, 1));
  EXPECT_EQ(window->filter1, 11);
  EXPECT_EQ(window->filterCaption->GetText(), "t668");
  EXPECT_FALSE(window->filterTabs1->IsVisible());
  EXPECT_EQ(window->filteredList->GetItemCount(), 2);
  window->filteredList->SelectItem(1);
  EXPECT_EQ(window->selectedIndex, 1);

  // The second category starts on all its entries; its own panel narrows it.
  tap(window->categoryTabs[1].Get());
  EXPECT_EQ(window->filterCaption->GetText(), "t807");
  EXPECT_EQ(window->filteredList->GetItemCount(), 2);
  tap(window->filterButton.Get());
  EXPECT_FALSE(window->filterTabs1->IsVisible());
  EXPECT_TRUE(window->filterTabs2->IsVisible());
  // Tab 5 carries filter 25, whose distance of 5 from the base of 20 picks caption 741.
  tap(tabOf(window->filterTabs2, 5));
  EXPECT_EQ(window->filter2, 25);
  EXPECT_EQ(window->filterCaption->GetText(), "t741");
  EXPECT_EQ(window->filteredList->GetItemCount(), 1);
  // Categories 3 and 4 have no sub-filters.
  tap(window->categoryTabs[2].Get());
  tap(window->filterButton.Get());
  EXPECT_FALSE(window->filterTabs1->IsVisible());
  EXPECT_FALSE(window->filterTabs2->IsVisible());

  // Covers both ends of each table: 10 and 17 for the first, 20 and 29 for the second. The gap at
  // 18 and 19 and the neighbours 9 and 30 give 0.
  for (const auto& [filter, text] : std::vector<std::pair<int32_t, int32_t>>{
           {10, 807}, {17, 805}, {18, 0}, {19, 0}, {20, 807}, {29, 2201}, {30, 0}, {9, 0}}) {
    EXPECT_EQ(ObjectPlacementWindow::FilterCaptionText(filter), text) << filter;
  }

  // Closing ends the session: the flag goes off and the board value is asked for.
  tap(window->closeButton.Get());
  EXPECT_FALSE(KeyedListRegistry::Instance().PlacementMode);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(120014).size(), 1u);
  // The loop is bounded, so a panel that never finishes sliding out fails the check below instead
  // of hanging the test.
  for (int i = 0; i < 9 && window->IsOpen(); ++i) Frame(0.1f);
  EXPECT_FALSE(window->IsOpen()) << "once the panel has slid out";
}

// Follows the drag area through one full cycle: untouched while the panel slides in, bounded by
// its edge once it rests, the full screen width after closing, and bounded again on reopening.
TEST_F(ItemWindowListTest, TheSlidInPanelBoundsTheDragAreaUntilTheWindowCloses) {
  engine::Camera* camera = MakeKitRoot();
  KeyedListRegistry::OpenItemWindow();
  ObjectPlacementWindow* window = ObjectPlacementWindow::GetOpen();
  ASSERT_NE(window, nullptr);
  ObjectRegistry& registry = ObjectRegistry::Instance();
  Frame(0.1f);
  EXPECT_EQ(registry.PanelRect.width, 0.0f) << "still sliding in";
  for (int i = 0; i < 9; ++i) Frame(0.1f);
  // Measured only after the slide has ended, since the edge moves with the panel. The camera turns
  // its world position into the screen pixels the rectangle is kept in.
  const float edge = camera->WorldToScreenPoint(window->panelEdge->transform()->position()).x;
  EXPECT_GT(edge, 0.0f);
  EXPECT_FLOAT_EQ(registry.PanelRect.width, edge);
  EXPECT_FLOAT_EQ(registry.PanelRect.height, static_cast<float>(engine::Screen::height()));
  window->EndSession();
  EXPECT_TRUE(window->IsOpen()) << "the panel slides out first";
  // Ending the session only starts the slide out; the area keeps its bound until the window has
  // really closed.
  EXPECT_FLOAT_EQ(registry.PanelRect.width, edge);
  for (int i = 0; i < 9 && window->IsOpen(); ++i) Frame(0.1f);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_FLOAT_EQ(registry.PanelRect.width, static_cast<float>(ScreenResolution::GetWidth()));
  // Opened again, the panel bounds the area once more.
  window->Open();
  for (int i = 0; i < 9; ++i) Frame(0.1f);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_FLOAT_EQ(registry.PanelRect.width, edge);
}

}  // namespace
}  // namespace game
