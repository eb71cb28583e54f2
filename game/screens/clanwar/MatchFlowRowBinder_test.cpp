// The reinforcement lists' row binders on cells built like the window's:
// the member row's fill bars and click, the commander row's badge, used
// mark and cell without parts, the unit group row's count and remove, and
// the unit count row hidden without an item.

#include "game/screens/clanwar/CommanderRowBinder.h"
#include "game/screens/clanwar/MemberRowBinder.h"
#include "game/screens/clanwar/UnitCountRowBinder.h"
#include "game/screens/clanwar/UnitGroupRowBinder.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/WarScreenFixture_test.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Texture2D.h"
#include "game/models/ClanModel.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"

namespace game {
namespace {

// Gives each test freshly built cells on top of the war screen fixture. Build makes a prefab from
// a builder function, and Holder is the common cell that carries every child name these binders
// search for.
class WarRowBinderTest : public testing::WarScreenTest {
 protected:
  void SetUp() override {
    WarScreenTest::SetUp();
  }
  void TearDown() override {
    // The used commander ids live in a singleton that outlasts the test, so they are cleared here;
    // otherwise the next test would start with commander 7 already used.
    ClanModel::Instance().WarUsedCommanderIds.clear();
    WarScreenTest::TearDown();
  }
  // The built object woken whole, as a list's cell is.
  static engine::GameObject* Build(const std::function<engine::GameObject*(engine::Transform*)>& builder) {
    // The counter gives each build a path of its own, Test/WarRow1, then Test/WarRow2, so no
    // builder is registered over an earlier one.
    static int serial = 0;
    const std::string path = "Test/WarRow" + std::to_string(++serial);
    engine::Prefabs::Register(path, builder);
    return engine::Prefabs::Build(path, nullptr, true, [](engine::GameObject&) {});
  }
  // A holder with the named children the binders look for.
  static Label2D* Holder() {
    return Build(&BuildHolder)->GetComponent<Label2D>();
  }
  // The Label2D on the root is what Holder returns and what the binders receive as their holder.
  // The children are a superset: a binder takes the names it knows and ignores the rest.
  static engine::GameObject* BuildHolder(engine::Transform* parent) {
    PrefabBuilder b("Half", parent);
    b.root()->AddComponent<Label2D>();
    b.Image("Picture", {0, 0}, {40, 40});
    b.Label("Name", {0, 0}, {80, 20});
    b.Label("Level", {0, 0}, {80, 20});
    b.Label("Count", {0, 0}, {80, 20});
    b.Image("Icon", {0, 0}, {40, 40});
    b.Element<ProgressBar2D>("UnitsBar", {0, 0}, {80, 10});
    b.Element<ProgressBar2D>("CommandersBar", {0, 0}, {80, 10});
    b.Toggle("Button", {0, 0}, {200, 80});
    b.Button("Remove", {0, 0}, {30, 30});
    b.Image("RemoveFrame", {0, 0}, {30, 30});
    b.Image("Mark", {0, 0}, {10, 10});
    return b.root();
  }
};

TEST_F(WarRowBinderTest, AMemberRowFillsItsBarsAndReportsTapsOnlyWithAParticipant) {
  // The fill is used divided by max: 3 of 10 gives 0.3 and 5 of 5 gives a full bar. The 0 of 0
  // case pins that a zero maximum yields an empty bar instead of a division by zero.
  const struct {
    int32_t used, max;
    float fill;
  } cases[] = {{3, 10, 0.3f}, {0, 0, 0.0f}, {5, 5, 1.0f}};
  for (const auto& c : cases) {
    Label2D* holder = Holder();
    MemberRowBinder row;
    int taps = 0;
    row.SetClickCallback([&](MatchFlowRowBinder&) { ++taps; });
    row.Bind(holder);
    // The callback is already set and the row bound, so only the absent participant can hold this
    // tap back. The same tap after FillParticipant must count once.
    Tap(row.rowButton.Get());
    EXPECT_EQ(taps, 0) << "no participant yet";
    auto p = std::make_shared<ClanWarOwnParticipant>();
    p->name = "Ann";
    p->lineupValue1 = c.used;
    p->lineupValue2 = c.max;
    row.FillParticipant(p);
    EXPECT_FLOAT_EQ(row.unitsBar->GetValue(), c.fill) << c.used << "/" << c.max;
    EXPECT_FLOAT_EQ(row.commandersBar->GetValue(), 0.0f) << "commanders max 0";
    EXPECT_EQ(row.nameLabel->GetText(), "Ann");
    Tap(row.rowButton.Get());
    EXPECT_EQ(taps, 1);
  }
}

TEST_F(WarRowBinderTest, ACommanderRowShowsItsBadgeAndMarksAUsedCommander) {
  // The cell is a ListItem2D with ten parts, because the commander row takes its widgets from the
  // parts by position and not by child name.
  auto* cell = Build([](engine::Transform* parent) {
                 PrefabBuilder b("Cell", parent);
                 auto* item = b.root()->AddComponent<ListItem2D>();
                 // The first part, the picture, takes touches: a used commander's is switched off.
                 item->parts.push_back(b.Button("Part0", {0, 0}, {20, 20})->gameObject());
                 for (int i = 1; i < 10; ++i) {
                   item->parts.push_back(b.Label("Part" + std::to_string(i), {0, 0}, {20, 20})->gameObject());
                 }
                 b.Toggle("Button", {0, 0}, {100, 100});
                 return b.root();
               })->GetComponent<ListItem2D>();
  // The model keeps used ids as text while the entry carries a number, so id 7 has to match the
  // string 7.
  ClanModel::Instance().WarUsedCommanderIds = {"7"};
  const struct {
    int32_t id;
    bool badge;
    bool pictureEnabled;
  } cases[] = {{7, true, false}, {8, false, true}};
  for (const auto& c : cases) {
    CommanderRowBinder row;
    row.Bind(cell);
    ASSERT_TRUE(row.pictureLabel);
    // Both cases bind the same cell, and the first leaves the picture disabled. Enabling it before
    // each fill makes the result depend on that case's commander alone.
    row.pictureLabel->Enable();
    RowEntry entry;
    entry.id = c.id;
    entry.name = "Vera";
    // For commander 8 the badge texture stays null, and the badge label must then be hidden.
    if (c.badge) entry.badge = std::make_shared<engine::Texture2D>(4, 4);
    row.Fill(entry);
    EXPECT_EQ(row.nameLabel->GetText(), "Vera");
    EXPECT_EQ(row.badgeLabel->IsVisible(), c.badge) << c.id;
    // The picture is held as a Label2D, so the cast reaches the button whose enabled state shows
    // whether the commander is used.
    EXPECT_EQ(dynamic_cast<Button2D*>(row.pictureLabel.Get())->IsEnabled(), c.pictureEnabled) << c.id;
  }
  // A holder that is no list cell binds nothing of the parts.
  CommanderRowBinder bare;
  bare.Bind(Holder());
  EXPECT_FALSE(bare.pictureLabel);
  EXPECT_FALSE(bare.badgeLabel);
}

// The remove tap must hand over the very binder that was tapped, with its entry still readable.
TEST_F(WarRowBinderTest, AUnitGroupRowShowsItsCountAndReportsItsRemove) {
  Label2D* holder = Holder();
  UnitGroupRowBinder row;
  MatchFlowRowBinder* removed = nullptr;
  row.SetRemoveCallback([&](MatchFlowRowBinder& r) { removed = &r; });
  row.Bind(holder);
  RowEntry entry;
  entry.name = "Archer";
  entry.count = 4;
  entry.level = 2;
  entry.key = "3_2";
  row.Fill(entry);
  // In this row the name label carries the count, so it reads 4 and not Archer.
  EXPECT_EQ(row.nameLabel->GetText(), "4");
  // Hiding the remove button must hide its companion element too. It is shown again before the tap
  // below.
  row.SetRemoveVisible(false);
  EXPECT_FALSE(row.removeCompanion->IsVisible());
  row.SetRemoveVisible(true);
  Tap(row.removeButton.Get());
  ASSERT_EQ(removed, &row);
  EXPECT_EQ(removed->GetEntry().key, "3_2");
}

// Covers the two states of the row, without an item and with one, and then the dimmed button look.
TEST_F(WarRowBinderTest, AUnitCountRowHidesWithoutAnItemAndKeepsTakingClicksWhileBusy) {
  auto* holder = Build([](engine::Transform* parent) {
                   PrefabBuilder b("Row", parent);
                   b.root()->AddComponent<Label2D>();
                   b.Image("Icon", {0, 0}, {40, 40});
                   b.Label("Count", {0, 0}, {80, 20});
                   b.Button("Button", {0, 0}, {100, 40});
                   return b.root();
                 })->GetComponent<Label2D>();
  UnitCountRowBinder row;
  int taps = 0;
  row.SetClickCallback([&](MatchFlowRowBinder&) { ++taps; });
  row.Bind(holder);
  // A null item hides the whole holder. The handler is called directly here, since the row itself
  // has to swallow the click while it has no item.
  row.FillItem(nullptr);
  EXPECT_FALSE(holder->IsVisible());
  row.OnButtonClicked();
  EXPECT_EQ(taps, 0) << "an empty row";
  RowEntry item;
  item.name = "Giant";
  item.count = 6;
  row.FillItem(&item);
  EXPECT_TRUE(holder->IsVisible());
  EXPECT_EQ(row.nameLabel->GetText(), "6");
  // SetButtonLook changes the look alone: the button stays enabled and the next click is still
  // reported, which takes the count from 0 to 1.
  row.SetButtonLook(false);
  ASSERT_TRUE(row.button);
  EXPECT_TRUE(row.button->IsEnabled());
  row.OnButtonClicked();
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace game
