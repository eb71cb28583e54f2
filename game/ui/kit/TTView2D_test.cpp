/*
 * Drives the stacked entry view, the tab view and the press-select list through a shared fixture,
 * comparing entry positions, the order of raised events and the rectangles that are really drawn.
 * Each test builds its elements under an inactive holder, fills in their settings, switches the
 * holder on and only then adds entries or taps. Taps are given in interface units around the
 * screen's centre and turned into screen pixels. Tests that care about events put a recorder on
 * the element once it is active, so the log holds only what the test itself causes.
 */
#include "game/ui/kit/TTView2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/PressSelectListView2D.h"
#include "game/ui/kit/ScrollBar2D.h"
#include "game/ui/kit/TabView2D.h"

namespace game {
namespace {

using testing::KitTest;

// Shifts a coordinate measured from the centre of a 960 by 640 screen to one measured from its
// bottom-left corner: -75 becomes 405, and 0 becomes 480.
constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }

// The stacked entry view, the tab view and the press-select list.
class KitViewsTest : public KitTest {
 protected:
  // Registers the entry templates under names the tests look up, then makes the holder. The holder
  // stays inactive so that view sizes, templates and bars are set before the elements come alive.
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    // An entry: a cell whose second part is named after the message.
    engine::Prefabs::Register("Test/Entry", [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Entry", parent);
      go->SetLayer(VeskerUI::kInterfaceLayer);
      go->transform()->SetLocalPosition({0, 0, -1});
      auto* cell = go->AddComponent<ListItem2D>();
      // Cells are 70 high here. The press-select test relies on this to aim at a given cell, while
      // the stacked view is told each entry's height separately.
      cell->hitRect = {0, 0, 150, 70};
      cell->parts.emplace_back(engine::GameObject::Create("Icon", go->transform()));
      cell->parts.emplace_back(engine::GameObject::Create("Message", go->transform()));
      return go;
    });
    // Has no ListItem2D and so no parts, which makes it the odd one out when entries are searched
    // by name.
    engine::Prefabs::Register("Test/Plain", [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Plain", parent);
      go->AddComponent<InteractiveElement2D>();
      return go;
    });
    holder_ = engine::GameObject::Create("Holder");
    holder_->SetActive(false);
  }
  // Logs the kinds in the order they are raised, so one comparison checks both which events came
  // and their sequence.
  void Record(EventDispatcher* d) {
    for (std::string_view kind : {UiEventKind::Changed, UiEventKind::ItemClicked, UiEventKind::SelectionRepeated,
                                  UiEventKind::PressSelected}) {
      d->AddListener(kind, UiEventHandler([this](const UiEvent& e) { events_.push_back(e.GetKind()); }));
    }
  }

  engine::GameObject* holder_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(KitViewsTest, StackedEntriesFromTheBottom) {
  PrefabBuilder b("Screen", holder_->transform());
  auto* view = b.Element<TTView2D>("Chat", {-75, 100}).get();
  view->viewSize = {150, 200};
  view->templates.emplace_back(engine::Prefabs::GetTemplate("Test/Entry"));
  view->templates.emplace_back(engine::Prefabs::GetTemplate("Test/Plain"));
  holder_->SetActive(true);

  view->AddEntry(view->CreateEntry(0), 40);
  view->AddEntry(view->CreateEntry(0), 60);
  view->LayoutFromBottom();
  // A rest position is the entry's top edge, measured down from the view's top. The newest, 60
  // high, stands on the bottom at -200 + 60 = -140, and the older one, 40 high, on top of it at
  // -140 + 40 = -100.
  EXPECT_EQ(view->GetRestPosition(1).y, -140.0f);
  EXPECT_EQ(view->GetRestPosition(0).y, -100.0f);
  // The entries fill only 100, yet the content counts as the full view height, which leaves no
  // room to scroll.
  EXPECT_EQ(view->contentSize.y, 200.0f);

  view->AppendAnimated(view->CreateEntry(0), 50);
  // Every entry starts lower by the new one's height of 50, so the whole stack rises together. The
  // rest positions are final at once: the new entry rests at -200 + 50 = -150 while its offset is
  // still -50.
  EXPECT_EQ(view->GetAnimationOffset(2), (engine::Vector3{0, -50, 0})) << "the new entry rises from below";
  EXPECT_EQ(view->GetAnimationOffset(0), (engine::Vector3{0, -50, 0}));
  EXPECT_EQ(view->GetRestPosition(2).y, -150.0f);

  // Held through a Ref because the entry is about to be destroyed; the Ref then tests false
  // instead of dangling.
  engine::Ref<Element2D> first(view->GetEntry(0));
  // Three entries are present, so 28 more make 31, one over the default limit of 30, and just the
  // oldest is dropped.
  for (int i = 0; i < 28; ++i) view->AddEntry(view->CreateEntry(0), 10);
  EXPECT_EQ(view->GetEntryCount(), 30);
  EXPECT_NE(view->GetEntry(0), first.Get());
  // The entry leaves the list at once, but its destruction is checked only after a frame has run.
  Step();
  EXPECT_FALSE(first) << "the oldest entry is destroyed";
  EXPECT_FALSE(view->InsertAtTop(view->CreateEntry(0), 10)) << "a full view takes nothing on top";

  // A plain element among the entries is passed over, not taken for a cell.
  view->Clear();
  view->AddEntry(view->CreateEntry(1), 10);
  Element2D* named = view->CreateEntry(0);
  // The search goes by the name of the cell's second part, not by the name of the entry object
  // itself.
  static_cast<ListItem2D*>(named)->parts[1]->SetName("m2");
  view->AddEntry(named, 10);
  EXPECT_FALSE(view->RemoveEntryByName("m9"));
  EXPECT_TRUE(view->RemoveEntryByName("m2"));
  // The plain element is the one left, so the removal took the named cell and not its neighbour.
  EXPECT_EQ(view->GetEntryCount(), 1);
}

TEST_F(KitViewsTest, StackedScrollBarRunsFromTheOldestToTheNewest) {
  PrefabBuilder b("Screen", holder_->transform());
  auto* view = b.Element<TTView2D>("Chat", {-75, 100}).get();
  view->viewSize = {150, 200};
  view->templates.emplace_back(engine::Prefabs::GetTemplate("Test/Entry"));
  auto* bar = b.Element<ScrollBar2D>("Bar", {0, 0}).get();
  bar->thumb = b.Quad("Thumb", bar->transform(), {10, 10});
  // The bar and its thumb are wired before the holder is switched on, so the view has them from
  // its first layout.
  view->scrollBar = bar;
  holder_->SetActive(true);
  for (int i = 0; i < 4; ++i) view->AddEntry(view->CreateEntry(0), 100);
  view->LayoutFromBottom();  // 400 of entries in 200
  view->RecalculateHeight();
  EXPECT_FLOAT_EQ(bar->thumb->GetLocalPosition().y, -50.0f) << "position 1 at offset 0: the newest";
  // The far end of the range: view height 200 less content height 400 gives -200, where the oldest
  // entry is at the top.
  view->SetScrollOffset(-200);
  EXPECT_FLOAT_EQ(bar->thumb->GetLocalPosition().y, 0.0f) << "position 0 at the oldest end";
}

TEST_F(KitViewsTest, TabsActAsARadioGroup) {
  PrefabBuilder b("Screen", holder_->transform());
  auto* tabs = b.Element<TabView2D>("Tabs", {0, 0}).get();
  b.Into(tabs);
  std::vector<Toggle2D*> toggles;
  for (int i = 0; i < 3; ++i) {
    toggles.push_back(b.Toggle("Tab" + std::to_string(i), {-100.0f + 100.0f * static_cast<float>(i), 0}, {80, 40}));
    // All three start switched on, which breaks the radio rule on purpose. Activation has to sort
    // this out and leave only tab 0, the default index, on.
    toggles.back()->SetOn(true);
    tabs->tabs.emplace_back(toggles.back());
  }
  b.Out();
  holder_->SetActive(true);
  Record(tabs);
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_FALSE(toggles[1]->IsOn());
  EXPECT_TRUE(events_.empty());

  // Tab 0 is already selected, so this tap reports a repeat. The tap on tab 1 below reports a
  // change, and both are followed by an item click.
  Begin(Px(-100), Py(0));
  End();
  Step();
  Begin(Px(0), Py(0));
  End();
  EXPECT_EQ(events_, (std::vector<std::string>{"sel_repeated", "item_clicked", "changed", "item_clicked"}));
  EXPECT_EQ(tabs->GetSelectedIndex(), 1);
  EXPECT_FALSE(toggles[0]->IsOn());
  events_.clear();
  // No tab has index -1, so the first call clears the selection and counts as a change, and the
  // second repeats it. Selecting from code raises no item click, unlike a tap.
  tabs->SelectTab(-1);
  tabs->SelectTab(-1);
  EXPECT_EQ(events_, (std::vector<std::string>{"changed", "sel_repeated"}));
  EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(KitViewsTest, PressSelectsBeforeTheRelease) {
  PrefabBuilder b("Screen", holder_->transform());
  auto* list = b.Element<PressSelectListView2D>("List", {-75, 150}).get();
  list->viewSize = {150, 300};
  list->hitRect = {0, 0, 150, 300};
  list->initialCount = 0;
  list->templates.emplace_back(engine::Prefabs::GetTemplate("Test/Entry"));
  holder_->SetActive(true);
  list->AddItems(3);
  list->SelectItem(0);
  list->SetSelectionLocked(true);
  Record(list);
  // The list's top is at 150 and cells are 70 high, so 35 reaches the middle of cell 0 and another
  // 140 goes two cells down, to y = -25.
  Begin(Px(0), Py(150 - 35 - 140));  // cell 2
  // Checked before End, so the selection comes from the press alone.
  EXPECT_EQ(events_, (std::vector<std::string>{"changed", "press_selected"}));
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  End();
  EXPECT_EQ(events_.size(), 2u) << "a locked list takes no tap on release";
  Step();
  events_.clear();
  // Cell 2 is selected already, so a second press reports the press but no change.
  Begin(Px(0), Py(150 - 35 - 140));
  EXPECT_EQ(events_, (std::vector<std::string>{"press_selected"}));
}

// Entries past the view's top (the oldest, stacked from the bottom) are
// drawn only where the view stands, never over the window around it.
TEST_F(KitViewsTest, StackedEntriesAreDrawnOnlyInsideTheView) {
  engine::Prefabs::Register("Test/Filled", [](engine::Transform* parent) {
    PrefabBuilder row("Filled", parent);
    row.ListCell<ListItem2D>({150, 100});
    // Centred at half the cell's size, so the image covers the cell from its top-left corner and
    // any part of an entry outside the view would show up as drawn pixels.
    row.Image("Fill", {75, -50}, {150, 100});
    return row.root();
  });
  PrefabBuilder b("Screen", holder_->transform());
  auto* view = b.Element<TTView2D>("Chat", {-75, 100}).get();
  view->viewSize = {150, 200};
  view->templates.emplace_back(engine::Prefabs::GetTemplate("Test/Filled"));
  holder_->SetActive(true);
  for (int i = 0; i < 4; ++i) view->AddEntry(view->CreateEntry(0), 100);
  view->LayoutFromBottom();  // 400 of entries in 200: two lie above the view
  Step();
  engine::SoftwareRaster::DrawScreen();
  const int left = static_cast<int>(Px(-75)), right = static_cast<int>(Px(75));
  // Raster rows count down from the top while Py counts up from the bottom, hence the subtraction
  // from 640: the view covers rows 220 to 420 and columns 405 to 555.
  const int top = static_cast<int>(640 - Py(100)), bottom = static_cast<int>(640 - Py(-100));
  int drawn = 0;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    const engine::MeshRenderer* renderer = d.renderer.Get();
    // Skips renderers that are gone, that drew no pixel or that belong to something other than
    // this view.
    if (renderer == nullptr || d.pixels == 0 || !renderer->transform()->IsChildOf(view->transform())) continue;
    ++drawn;
    // One pixel of slack on each side allows for rounding at the edges.
    EXPECT_GE(d.x0, left - 1);
    EXPECT_LE(d.x1, right + 1);
    EXPECT_GE(d.y0, top - 1);
    EXPECT_LE(d.y1, bottom + 1);
  }
  // Without this the test would pass when nothing is drawn, since the loop would then check no
  // rectangle.
  EXPECT_GT(drawn, 0) << "the entries in view are drawn";
}

}  // namespace
}  // namespace game
