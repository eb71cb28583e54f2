/*
 * Drives a real list through touches and frame steps and checks its cells, selection and events.
 * SetUp registers a small cell prefab; MakeList builds a list from it, collects four kinds of
 * event in events_ in the order raised, and adds the cells. The tests then call the list directly
 * or touch it with Begin, Move and End, and use Step or Steps to let slides and flings play out. A
 * test that counts events clears events_ first when its own preparation raised some.
 */
#include "game/ui/kit/ListView2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/UiEventHandler.h"

namespace game {
namespace {

using testing::KitTest;

// Touches are given from a corner while the layout is measured from the middle, hence the shift.
// The second row's middle is at 150 - 35 - 70 = 45, which Py turns into 365.
constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }
constexpr std::string_view kCellPath = "Test/ListCell";

// A vertical list of 150 x 70 cells in a 150 x 300 view whose top-left
// corner is at (-75, 150); its cells are built from a small cell prefab.
class ListViewTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    engine::Prefabs::Register(std::string(kCellPath), [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Cell", parent);
      go->SetLayer(VeskerUI::kInterfaceLayer);
      go->transform()->SetLocalPosition({0, 0, -1});  // in front of the list's own collider
      auto* cell = go->AddComponent<ListItem2D>();
      cell->hitRect = {0, 0, 150, 70};
      return go;
    });
  }
  ListView2D* MakeList(int32_t initial, float viewHeight = 300, int32_t perLine = 1, bool touchArea = true) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The holder stays inactive while the list is put together, so the list wakes with its
    // settings already in place.
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    // Set up as the windows set theirs up, from one description.
    list_ = b.List("List", {-75, 150}, {},
                   {.viewSize = {150, viewHeight}, .cellPrefab = std::string(kCellPath), .cellsPerLine = perLine,
                    .hitsInView = touchArea});
    holder->SetActive(true);
    for (std::string_view kind : {UiEventKind::Changed, UiEventKind::ItemClicked, UiEventKind::ScrollStopped,
                                  UiEventKind::BounceAtEnd}) {
      list_->AddListener(kind, UiEventHandler([this](const UiEvent& e) { events_.push_back(e.GetKind()); }));
    }
    // A frame passes before the cells are added, so the list has started by then.
    Step();
    list_->AddItems(initial);
    return list_;
  }
  int Count(std::string_view kind) const { return static_cast<int>(std::count(events_.begin(), events_.end(), kind)); }

  ListView2D* list_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(ListViewTest, InsertingSlidesTheCellsAndMovesTheSelection) {
  MakeList(3);
  ASSERT_EQ(list_->GetItemCount(), 3);
  Element2D* first = list_->GetItem(0);
  list_->SelectItem(1);
  list_->InsertItems(0, 2);
  ASSERT_EQ(list_->GetItemCount(), 5);
  EXPECT_EQ(list_->GetItem(2), first);
  EXPECT_EQ(list_->GetSelectedIndex(), 3);
  // The two new cells rest at 0 and -70 and both start at y = 70, just above the view. The three
  // old ones moved down by 140 and start 140 higher, where they stood.
  const engine::Vector3 expected[] = {{0, 70, 0}, {0, 140, 0}, {0, 140, 0}, {0, 140, 0}, {0, 140, 0}};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list_->GetAnimationOffset(i), expected[i]) << i;
    EXPECT_EQ(list_->GetItem(i)->index, i);
    EXPECT_EQ(list_->GetRestPosition(i).y, -70.0f * static_cast<float>(i));
  }
  Step();
  // One frame may use up less than 40% of the slide, so the cell must still be above -56.
  EXPECT_GT(first->GetLocalPosition().y, -140.0f + 140.0f * 0.6f) << "the first old cell starts where it stood";
  Steps(30);
  EXPECT_FALSE(list_->animating());
  EXPECT_NEAR(first->GetLocalPosition().y, -140.0f, 4.0f);
  // Offsets of 4 units or less are dropped to zero in one go, so the final positions match the
  // rest positions and not just come near them.
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(list_->GetItem(i)->GetLocalPosition().y, list_->GetRestPosition(i).y)
        << i << ": the slide's last units are not left standing";
  }

  EXPECT_EQ(list_->DumpState(), "list of 5, selected 3, scroll offset 0\n    [0]\n    [1]\n    [2]\n    [3]\n    [4]");

  list_->InsertItems(9, 1);  // past the end: an append, nothing animates
  EXPECT_EQ(list_->GetItemCount(), 6);
  EXPECT_FALSE(list_->animating());
}

TEST_F(ListViewTest, RemovingTheSelectedCellSelectsItsNeighbour) {
  MakeList(3);
  list_->SelectItem(2);
  events_.clear();
  list_->RemoveItemAt(2);
  EXPECT_EQ(list_->GetSelectedIndex(), 1);
  EXPECT_EQ(Count(UiEventKind::Changed), 1);
  list_->SelectItem(1);  // again: nothing raised
  EXPECT_EQ(Count(UiEventKind::Changed), 1);
  // Removing a cell before the selected one only renumbers the selection, so the Changed count
  // stays at 1 until the next removal.
  list_->RemoveItemAt(0);
  EXPECT_EQ(list_->GetSelectedIndex(), 0);
  list_->RemoveItemAt(0);
  // With no neighbour left the selection becomes -1, and this counts as the second change.
  EXPECT_EQ(list_->GetSelectedIndex(), -1);
  EXPECT_EQ(Count(UiEventKind::Changed), 2);
  list_->RemoveItemAt(0);  // empty: nothing
  EXPECT_EQ(list_->GetItemCount(), 0);
}

TEST_F(ListViewTest, TapsSelectUnlessLocked) {
  MakeList(3);
  Begin(Px(0), Py(150 - 35 - 70));  // the second cell
  End();
  EXPECT_EQ(list_->GetSelectedIndex(), 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"changed", "item_clicked"}));
  events_.clear();
  Step();
  list_->SetSelectionLocked(true);
  Begin(Px(0), Py(150 - 35));
  End();
  EXPECT_TRUE(events_.empty());
}

TEST_F(ListViewTest, AListGivenNoTouchAreaStillTakesTapsOnItsCells) {
  MakeList(3, 300, 1, false);
  Begin(Px(0), Py(150 - 35 - 70));  // the second cell
  End();
  EXPECT_EQ(list_->GetSelectedIndex(), 1);
  // Below the view its cells stay clipped.
  MakeList(6, 140, 1, false);
  // The view reaches from 150 down to 10, while the fourth cell's middle would be at -95.
  Begin(Px(0), Py(150 - 35 - 70 * 3));  // the fourth cell, past the view
  End();
  EXPECT_NE(list_->GetSelectedIndex(), 3);
}

TEST_F(ListViewTest, ARowsOwnButtonTakesTheTouchOverItsCell) {
  constexpr std::string_view kButtonCellPath = "Test/ListButtonCell";
  // Static, so the prefab's click handler can reach it without a capture. It is set to zero
  // separately because the initialiser runs only once in a process, even if the test is repeated.
  static int clicks = 0;
  clicks = 0;
  engine::Prefabs::Register(std::string(kButtonCellPath), [](engine::Transform* parent) {
    PrefabBuilder b("ButtonCell", parent);
    b.ListCell<ListItem2D>({150, 70});
    auto button = b.Button("Act", {110, -35}, {60, 40});
    button->AddListener(UiEventKind::Click, UiEventHandler([](const UiEvent&) { ++clicks; }));
    return b.root();
  });
  MakeList(0);
  list_->templates.clear();
  list_->templates.emplace_back(engine::Prefabs::GetTemplate(kButtonCellPath));
  list_->AddItems(2);
  Step();
  Begin(Px(-75 + 110), Py(150 - 35 - 70));  // the second row's button
  End();
  EXPECT_EQ(clicks, 1) << "the button took the touch, not only its cell";
  // The button covers x from 5 to 65 and this touch is at -55, so it meets the cell alone.
  Begin(Px(-75 + 20), Py(150 - 35));  // the first row, beside its button
  End();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list_->GetSelectedIndex(), 0);
}

TEST_F(ListViewTest, APanelOpenedOverAScrollingListTakesTheTouchesOverItsCells) {
  MakeList(6);  // more rows than the view holds: the list scrolls
  int clicks = 0;
  // Built as the list was, asleep until its holder wakes.
  engine::GameObject* holder = list_->transform()->parent()->parent()->gameObject();
  holder->SetActive(false);
  // The card is made under the list's own parent, as a sibling of the list and not as one of its
  // cells.
  PrefabBuilder b("Card", list_->transform()->parent());
  auto card = b.Image("Card", {0, 0}, {300, 300});
  PrefabBuilder::OverCells(*card.get());
  b.Into(card.get());
  // Centred at y = 45, exactly over the middle of the second row, so both could claim the touch.
  auto further = b.Button("Further", {0, 150 - 35 - 70}, {150, 60});  // over the second row
  further->AddListener(UiEventKind::Click, UiEventHandler([&clicks](const UiEvent&) { ++clicks; }));
  b.Out();
  holder->SetActive(true);
  Step();
  Begin(Px(0), Py(150 - 35 - 70));
  End();
  EXPECT_EQ(clicks, 1) << "the card's button, not the row under it";
  EXPECT_NE(list_->GetSelectedIndex(), 1);
}

TEST_F(ListViewTest, PagingSnapsToACellAndStopsOnce) {
  MakeList(20);
  Begin(Px(0), Py(0));
  for (int i = 1; i <= 5; ++i) Move(Px(0), Py(25.0f * static_cast<float>(i)));
  End();
  Steps(120);
  EXPECT_FALSE(list_->inertia());
  EXPECT_EQ(Count(UiEventKind::ScrollStopped), 1);
  const float y = list_->offset().y;
  EXPECT_GT(y, 0.0f);
  // Exact equality holds because the snap writes the page number times the cell size into the
  // offset.
  EXPECT_EQ(y, 70.0f * static_cast<float>(list_->page()));
}

TEST_F(ListViewTest, DragBeyondTheEndBouncesOnceThenStops) {
  // The furthest resting offset is 350 - 300 = 50, and the drag of 120 goes well past it.
  MakeList(5);  // 350 high in 300
  Begin(Px(0), Py(0));
  for (int i = 1; i <= 6; ++i) Move(Px(0), Py(20.0f * static_cast<float>(i)));
  End();
  Steps(120);
  EXPECT_EQ(Count(UiEventKind::BounceAtEnd), 1);
  EXPECT_EQ(Count(UiEventKind::ScrollStopped), 1);
  EXPECT_NEAR(list_->offset().y, 50.0f, 2.1f);
}

TEST_F(ListViewTest, CellsPerLineMakeLinesAndContentSize) {
  MakeList(7, 100, 3);
  EXPECT_EQ(list_->contentSize, (engine::Vector2{150, 210}));
  // Cell 6 opens the third line, hence -140; cell 5 closes the second, two cells to the right.
  EXPECT_EQ(list_->GetCellPosition(6), (engine::Vector3{0, -140, 0}));
  EXPECT_EQ(list_->GetCellPosition(5), (engine::Vector3{300, -70, 0}));
}

}  // namespace
}  // namespace game
