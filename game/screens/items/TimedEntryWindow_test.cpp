// The timed entry window against the fake game server through the real
// transport: the count against the maximum, the grade marks, selling with
// its count-up, upgrading at and below the cost, converting a carried
// entry (190002), and picking an entry for a commander's slot (180005).

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "game/core/DeviceUtil.h"
#include "game/core/StringTableFixture_test.h"

#include "game/models/EntryCountModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/TimedEntry.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/PlayerData.h"
#include "game/screens/items/TimedEntryWindow.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

// An entry with its level, sale value and upgrade cost as its values.
class FixtureEntry : public TimedEntry {
 public:
  // The three figures go in as the entry's values, and the overrides below read them back: level
  // from value1, sale refund from value2, upgrade cost from value3.
  FixtureEntry(int32_t id, int32_t level, int32_t sale, int32_t cost) : TimedEntry(id, 1) { SetValues(level, sale, cost); }
  int32_t GetLevel() const override { return value1; }
  // The list puts the highest level first, so a test knows its rows from the levels it adds:
  // levels 5 and 2 give rows 0 and 1.
  float GetSortKey() const override { return static_cast<float>(value1); }
  std::string GetName() const override { return "entry " + std::to_string(id); }
  int32_t GetRefund() const override { return value2; }
  int32_t GetUpgradeCost() const override { return value3; }
  // Level 10 is the top, the same number as the window's grade marks, so a full row of marks and a
  // refused upgrade go together.
  bool CanUpgrade() const override { return value1 < 10; }
  // The && stops at the top level before the increment, so a level 10 entry stays at 10 and
  // reports false. Below it the level rises first and the comparison then yields true: 3 becomes
  // 4.
  bool Upgrade() override { return CanUpgrade() && ++value1 > 0; }
};

// One in a grade's dim purple, which does not read on the panel as it is.
class PurpleEntry : public FixtureEntry {
 public:
  using FixtureEntry::FixtureEntry;
  // Blue is above red and red above green; the colour test checks that this order survives the
  // lightening.
  engine::Color GetColour() const override { return {0.55f, 0.3f, 0.85f, 1.0f}; }
};

// The models behind the window are singletons that outlive a test, so the fixture empties them on
// both sides of each one. The helpers then drive the window through the events its controls raise.
class TimedEntryWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Clear();
    // Commands a test has not scripted get this reply, so only tests that care about an answer
    // need ScriptReply.
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    TimedEntryWindow::RegisterWindow();
  }
  void TearDown() override {
    Clear();
    ApiTest::TearDown();
  }
  // Tests also call this between the rounds of a loop, to use the same entry ids again. It does
  // not set the PlayerData values; a test that depends on those sets them itself.
  static void Clear() {
    EntryCountModel::Instance().Reset();
    ProgressRecordManager::Instance().Reset();
    ProgressRecordManager::Instance().entryEditCommander = 0;
    ProgressRecordManager::Instance().entryEditSlot = 0;
    ProgressRecordManager::Instance().entryEditEntry = 0;
  }
  // The server takes the wallet as the client holds it now.
  void ReplyWithWallet(int32_t command) {
    // The wallet is read at the moment of this call. Call it after the action that changes the
    // wallet and before Exchange, or the reply would carry the earlier amounts.
    const auto w = Wallet();
    ScriptReply(command, JsonObject{{"res1", std::to_string(w[0])}, {"res2", std::to_string(w[1])},
                                    {"res3", std::to_string(w[2])}, {"premium", std::to_string(w[3])}});
  }
  // Entry `id` (timed entry 100 + id).
  static void Add(int32_t id, int32_t level, int32_t sale = 0, int32_t cost = 0) {
    // Two ids are in play: Add(1, ...) is found as 101 in the registry and as 1 in the count
    // model. Commander slots hold the 101 form.
    TimedEntryRegistry::Instance().AddEntry(std::make_unique<FixtureEntry>(100 + id, level, sale, cost), id);
  }
  static TimedEntryWindow* Open() { return TimedEntryWindow::ShowBrowse(); }
  static void Click(Element2D* element) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line after the failure is recorded.
    ASSERT_NE(element, nullptr);
    element->Raise(UiEventKind::Click);
  }
  static ItemCell2D* Cell(TimedEntryWindow& w, int32_t row) {
    // The cast gives null when the item is not an ItemCell2D.
    return dynamic_cast<ItemCell2D*>(w.entryList->GetItem(row));
  }
  static void TapRow(TimedEntryWindow& w, int32_t row) {
    // The click event raised next carries no row, so the row has to be selected first.
    w.entryList->SelectItem(row);
    w.entryList->Raise(UiEventKind::ItemClicked);
  }
  static MessageBoxPopup* Box() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    // A box that exists but is closed counts as none, so a non-null result means the question is
    // on screen now.
    return box != nullptr && box->IsOpen() ? box : nullptr;
  }
  static bool Near(const engine::Color& a, const engine::Color& b) {
    // The comparison is exact. That suits the plain white, red and green expected here, but not a
    // colour that was calculated.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  }
};

// The header shows each resource's stored limit, lit once the wallet
// reaches it, the bars of wallet against limit, and the four amounts.
TEST_F(TimedEntryWindowTest, TheHeaderLightsAResourceAtItsLimit) {
  PlayerData::SetCapacity1(5000);
  PlayerData::SetCapacity2(2000);
  PlayerData::SetEntryCurrency(42);
  // The order is resource 1, resource 2, a third resource, premium. Resource 1 stays below its
  // limit of 5,000 while resource 2 is 500 over its 2,000.
  SetWallet(1000, 2500, 0, 7);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const auto lit = [](const engine::Ref<Label2D>& label) {
    const UITextInstance* text = label->GetTextInstance();
    // A label without a text instance counts as unlit.
    return text != nullptr && text->IsHighlighted();
  };
  // The leading space is kLimitSeparator, which the limit labels put before the number.
  EXPECT_EQ(window->limitLabels[0]->GetText(), " 5,000");
  EXPECT_EQ(window->limitLabels[1]->GetText(), " 2,000");
  EXPECT_FALSE(lit(window->limitLabels[0])) << "1,000 of 5,000";
  EXPECT_TRUE(lit(window->limitLabels[1])) << "2,500 of 2,000";
  // 1,000 / 5,000 gives 0.2. The second bar would come to 2,500 / 2,000 = 1.25 and is held at 1.
  EXPECT_FLOAT_EQ(window->progressBars[0]->GetValue(), 0.2f);
  EXPECT_FLOAT_EQ(window->progressBars[1]->GetValue(), 1.0f);
  const std::vector<std::string> amounts = {window->amountLabels[0]->GetText(), window->amountLabels[1]->GetText(),
                                            window->amountLabels[2]->GetText(), window->amountLabels[3]->GetText()};
  // The third label is premium, 7; the wallet's third resource, 0 here, has no label in this
  // header.
  EXPECT_EQ(amounts, (std::vector<std::string>{"1,000", "2,500", "7", "42"}));
  // Clear leaves these values as they are, so they are put back to zero for the tests that follow.
  PlayerData::SetCapacity1(0);
  PlayerData::SetCapacity2(0);
  PlayerData::SetEntryCurrency(0);
}

// A tapped row hides the action popups and offers the upgrade only for an
// entry that can still be upgraded.
TEST_F(TimedEntryWindowTest, ATappedRowOffersTheUpgradeOnlyBelowTheTopLevel) {
  Add(1, 10);
  Add(2, 4);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->entryList->GetItemCount(), 2);
  ASSERT_FALSE(window->popupUpgradeButtons.empty());
  // The highest level lists first.
  for (const auto& [row, below] : {std::pair{0, false}, std::pair{1, true}}) {
    TapRow(*window, row);
    ASSERT_TRUE(window->selectedEntry.has_value());
    for (const auto& button : window->popupUpgradeButtons) {
      ASSERT_TRUE(button);
      EXPECT_EQ(button->IsVisible(), below) << "row " << row;
    }
  }
}

TEST_F(TimedEntryWindowTest, TheCountTurnsRedAtTheMaximumAndAnEmptyModelShowsItsMarker) {
  // 149 and 150 sit on either side of the maximum, and 0 is the one case that shows the empty
  // marker in place of the detail panel.
  const struct {
    int32_t entries;
    bool red;
  } cases[] = {{0, false}, {149, false}, {150, true}};
  for (const auto& c : cases) {
    // Every round adds ids from 1 again, so the entries of the round before must be gone first.
    Clear();
    for (int32_t id = 1; id <= c.entries; ++id) Add(id, 1);
    TimedEntryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->countLabel->GetText(), std::to_string(c.entries) + "/150") << c.entries;
    EXPECT_TRUE(Near(window->countLabel->GetTextColor(), c.red ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1)))
        << c.entries;
    EXPECT_EQ(window->emptyMarker->IsVisible(), c.entries == 0) << c.entries;
    EXPECT_EQ(window->detailRoot->IsVisible(), c.entries != 0) << c.entries;
    EXPECT_EQ(window->entryList->GetItemCount(), c.entries);
    for (const auto& tab : window->tabButtons) EXPECT_FALSE(tab->IsVisible());
    // Closing here makes the next round a real opening, which builds the list from that round's
    // entries.
    window->closeButton->Raise(UiEventKind::Click);
  }
}

TEST_F(TimedEntryWindowTest, AGradeLightsThatManyMarksAndTheSecondObjectsStayHidden) {
  Add(1, 7);
  Add(2, 10);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->entryList->GetItemCount(), 2);
  // Higher levels sort first.
  const struct {
    int32_t row, grade;
  } rows[] = {{0, 10}, {1, 7}};
  for (const auto& r : rows) {
    ItemCell2D* cell = Cell(*window, r.row);
    for (int32_t d = 1; d <= TimedEntryWindow::kGradeMarks; ++d) {
      // Mark d is the element d - 1 places after kCellMark1 and shows when the grade is at least
      // d: grade 7 shows marks 1 to 7 and hides 8 to 10.
      EXPECT_EQ(cell->GetElement(TimedEntryWindow::kCellMark1 + static_cast<size_t>(d - 1))->IsVisible(), r.grade >= d)
          << r.row << " mark " << d;
    }
    // Row 0 is the telling one: its marks 8 to 10 are all lit, yet their second objects must not
    // appear.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(cell->GetElement(TimedEntryWindow::kCellSecond8 + i)->IsVisible());
  }
  // The level-10 entry cannot rise: its upgrade buttons go when a row is tapped.
  TapRow(*window, 0);
  for (const auto& button : window->popupUpgradeButtons) EXPECT_FALSE(button->IsVisible());
  TapRow(*window, 1);
  // The same buttons serve every row, so this also shows that the hiding done for the level 10 row
  // is undone by the next tap.
  for (const auto& button : window->popupUpgradeButtons) EXPECT_TRUE(button->IsVisible());
}

TEST_F(TimedEntryWindowTest, SellingCountsTheEntryPointsUpAndDropsTheRowOnThisClientOnly) {
  PlayerData::SetEntryCurrency(100);
  Add(1, 3, 40);
  Add(2, 1, 5);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // No row has been tapped: opening selects the first row, which is entry 1 because level 3 sorts
  // above level 1.
  ASSERT_EQ(window->selectedEntry->id, 1);
  Click(window->popupSellButtons[0].Get());
  ASSERT_TRUE(window->sellPanel->IsVisible());
  EXPECT_EQ(window->sellNameLabel->GetText(), "entry 101");
  EXPECT_EQ(window->sellValueLabel->GetText(), "40");
  Click(window->sellConfirmButton.Get());
  EXPECT_FALSE(window->sellPanel->IsVisible());
  // The whole 40 is credited at once, 100 + 40 = 140; only the label takes time to catch up.
  EXPECT_EQ(PlayerData::GetEntryCurrency(), 140);
  EXPECT_EQ(EntryCountModel::Instance().GetEntry(1), nullptr);
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(101), nullptr);
  EXPECT_EQ(window->entryList->GetItemCount(), 1);
  EXPECT_EQ(window->selectedEntry->id, 2) << "the next row is selected";
  EXPECT_EQ(Sounds().back(), TimedEntryWindow::kSellSound);
  Frame(0.25f);
  // The count-up lasts 0.5 seconds, so after 0.25 half of the 40 has been added: 100 + 20 = 120.
  EXPECT_EQ(window->amountLabels[3]->GetText(), "120") << "halfway through the count-up";
  // These two frames bring the time to 0.75 seconds, past the end of the count-up, so the checks
  // do not depend on what happens at exactly 0.5.
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(window->countUpRunning);
  EXPECT_EQ(window->amountLabels[3]->GetText(), "140");
  // The exchange gives any queued command the chance to go out; without it a count of zero would
  // prove little.
  Exchange();
  EXPECT_EQ(server_->requestCount(), 0u) << "no command reports a sale";
}

TEST_F(TimedEntryWindowTest, ASaleOfACarriedEntryAsksFirst) {
  Add(1, 3, 40);
  ProgressRecordManager::Instance().EnsureAvailable(5);
  // Only the entry is told of its commander and no roster slot is filled, so the marker and the
  // question must follow from the entry's own state.
  TimedEntryRegistry::Instance().Find(101)->Equip(5);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->assignedMarker->IsVisible());
  Click(window->popupSellButtons[0].Get());
  EXPECT_FALSE(window->sellPanel->IsVisible());
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  // The first button is the one that agrees; only then does the sell panel open, and the sale
  // still needs its own confirmation there.
  Click(box->firstButton.Get());
  EXPECT_TRUE(window->sellPanel->IsVisible());
}

TEST_F(TimedEntryWindowTest, AnUpgradeNeedsTheWholeCost) {
  // Exactly the cost is enough and leaves 0. One point less changes neither the level nor the
  // points.
  const struct {
    int32_t points, level, left;
  } cases[] = {{30, 4, 0}, {29, 3, 29}};
  for (const auto& c : cases) {
    Clear();
    PlayerData::SetEntryCurrency(c.points);
    Add(1, 3, 0, 30);
    TimedEntryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Counted after the opening, so the difference further down covers only what the upgrade
    // plays, whatever earlier rounds added.
    const size_t before = Sounds().size();
    Click(window->popupUpgradeButtons[0].Get());
    ASSERT_TRUE(window->upgradePanel->IsVisible());
    EXPECT_EQ(window->upgradeCostLabel->GetText(), "30");
    Click(window->upgradeConfirmButton.Get());
    // The panel closes whether the upgrade went through or not.
    EXPECT_FALSE(window->upgradePanel->IsVisible()) << c.points;
    EXPECT_EQ(TimedEntryRegistry::Instance().Find(101)->GetLevel(), c.level) << c.points;
    EXPECT_EQ(PlayerData::GetEntryCurrency(), c.left) << c.points;
    // This is the fourth mark. It lights only if the row was bound again after the rise from 3 to
    // 4, as the window is not reopened.
    EXPECT_EQ(Cell(*window, 0)->GetElement(TimedEntryWindow::kCellMark1 + 3)->IsVisible(), c.level == 4) << c.points;
    EXPECT_EQ(Sounds().size() - before, c.level == 4 ? 1u : 0u) << c.points;
    window->closeButton->Raise(UiEventKind::Click);
  }
}

TEST_F(TimedEntryWindowTest, ConvertingACarriedEntryEmptiesTheSlotPaysResource1AndReportsTheRemoval) {
  SetWallet(100, 0, 0, 0);
  Add(1, 3);
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  roster.EnsureAvailable(5);
  // A carried entry is recorded on both sides, in the commander's slot and on the entry itself, so
  // both are set up here.
  roster.FindRecord(5)->entrySlots.insert_or_assign(2, 101);
  TimedEntryRegistry::Instance().Find(101)->Equip(5);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Read before the conversion, since the entry no longer exists afterwards.
  const int32_t amount = EntryCountModel::Instance().GetEntry(1)->GetConvertAmount();
  ASSERT_GT(amount, 0);
  EXPECT_EQ(window->convertAmountLabel->GetText(), DeviceUtil::FormatCount(amount));
  Click(window->convertButton.Get());
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  Click(box->firstButton.Get());
  EXPECT_EQ(roster.FindRecord(5)->GetEntrySlot(2), 0);
  // The payment stops at the capacity: the wallet holds 100 plus the amount, or the capacity if
  // that is smaller.
  EXPECT_EQ(Wallet()[0], std::min(100 + amount, MainSceneController::GetCapacity1()));
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(101), nullptr);
  EXPECT_EQ(window->entryList->GetItemCount(), 0);
  ReplyWithWallet(190002);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(190002).size(), 1u);
  // The command names the entry by its count model id, 1, not by the 101 that the slot held.
  EXPECT_EQ(Params(190002), R"({"entry_id":"1"})");
}

TEST_F(TimedEntryWindowTest, EquipModePutsThePickedEntryIntoTheCurrentSlot) {
  Add(1, 5);
  Add(2, 2);
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  roster.EnsureAvailable(5);
  roster.FindRecord(5)->entrySlots.insert_or_assign(1, 101);
  TimedEntryRegistry::Instance().Find(101)->Equip(5);

  // In browse mode the equip button does nothing.
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // The handler is called directly because browse mode shows no equip button to click.
  window->OnEquipClicked(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_TRUE(window->IsOpen());
  window->closeButton->Raise(UiEventKind::Click);

  EXPECT_EQ(TimedEntryWindow::ShowForSlot(5, 4), nullptr);
  window = TimedEntryWindow::ShowForSlot(5, 1);
  ASSERT_NE(window, nullptr);
  // ShowForSlot takes the slot's present entry from the commander's record; this is how row 0 is
  // recognised as already in place.
  EXPECT_EQ(roster.entryEditEntry, 101);
  EXPECT_TRUE(window->backButton->IsVisible());
  EXPECT_FALSE(window->browseOnly->IsVisible());
  EXPECT_TRUE(window->detailEquipOnly->IsVisible());
  // Row 0 holds the entry already in the slot: disabled, no equip button.
  EXPECT_FALSE(Cell(*window, 0)->IsEnabled());
  EXPECT_FALSE(Cell(*window, 0)->GetElement(TimedEntryWindow::kCellEquip)->IsVisible());
  TapRow(*window, 1);
  Element2D* equip = Cell(*window, 1)->GetElement(TimedEntryWindow::kCellEquip);
  ASSERT_TRUE(equip->IsVisible());
  Click(equip);
  // Equipping ends the visit, so the window closes by itself.
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(roster.FindRecord(5)->GetEntrySlot(1), 102);
  EXPECT_EQ(Sounds().back(), TimedEntryWindow::kEquipSound);
  ReplyWithWallet(180005);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180005).size(), 1u);
  // All three slots are sent, with 0 for an empty one, and they carry registry ids such as 102,
  // unlike the conversion command.
  EXPECT_EQ(Params(180005), R"({"commander_id":"5","skill_slot1":"102","skill_slot2":"0","skill_slot3":"0","value":"0"})");
}

TEST_F(TimedEntryWindowTest, ANameInADimGradeColourIsLightenedToReadKeepingItsHue) {
  // Registered directly because Add builds a plain FixtureEntry, which would lack the purple.
  TimedEntryRegistry::Instance().AddEntry(std::make_unique<PurpleEntry>(101, 3, 0, 0), 1);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->entryList->GetItemCount(), 1);
  TapRow(*window, 0);
  // The panel fill has channels from 0 to 255, while engine::Color runs from 0 to 1.
  const engine::Color panel(TextContrast::kPanelFill.r / 255.0f, TextContrast::kPanelFill.g / 255.0f,
                            TextContrast::kPanelFill.b / 255.0f, 1.0f);
  // The name is drawn twice, in the row and in the detail panel, and each label has to be
  // readable.
  for (Label2D* name : {Cell(*window, 0)->GetElementAs<Label2D>(TimedEntryWindow::kCellName), window->detailName.Get()}) {
    ASSERT_NE(name, nullptr);
    const engine::Color c = name->GetTextColor();
    EXPECT_GE(TextContrast::Ratio(c, panel), TextContrast::kLeast) << name->gameObject()->name();
    EXPECT_TRUE(c.b > c.r && c.r > c.g) << "still purple: " << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(TimedEntryWindowTest, AStatDifferenceShowsItsSignInItsColourOrHides) {
  Add(1, 1);
  TimedEntryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Label2D* label = window->statDeltaLabels[0].Get();
  // A rise gets an added plus sign, while a fall already has its minus from the number. One
  // decimal is kept, so 0.44 reads +0.4. The text and colour of the zero case are never compared,
  // as its label is hidden.
  const struct {
    float d;
    bool shown;
    const char* text;
    engine::Color colour;
  } cases[] = {{0.0f, false, "", {}}, {2.5f, true, "+2.5", {0, 1, 0, 1}}, {-1.5f, true, "-1.5", {1, 0, 0, 1}},
               {0.44f, true, "+0.4", {0, 1, 0, 1}}};
  for (const auto& c : cases) {
    TimedEntryWindow::ShowStatDelta(label, c.d);
    EXPECT_EQ(label->IsVisible(), c.shown) << c.d;
    if (!c.shown) continue;
    EXPECT_EQ(label->GetText(), c.text);
    EXPECT_TRUE(Near(label->GetTextColor(), c.colour)) << c.d;
  }
}


// The first opening's mode and whether the second, in the other mode,
// offers the equip buttons; each order in a session of its own, with a
// window of its own.
struct OpeningOrderCase {
  // Names the case in failure messages.
  const char* order;
  bool browseFirst;
  // Equal to browseFirst in both cases, since the second opening is always in the other mode.
  bool equipAfter;
};
// Takes over the whole fixture and adds GetParam. Each parameter runs as a separate test with its
// own SetUp and TearDown.
class TimedEntryOpeningOrderTest : public TimedEntryWindowTest,
                                   public ::testing::WithParamInterface<OpeningOrderCase> {};

// The window is kept between openings, and each opening rebuilds its rows:
// right after an opening in either mode, after a visit in the other one,
// every shown caption taken from a key shows its text, and each mode's
// own parts alone are shown.
TEST_P(TimedEntryOpeningOrderTest, AnOpeningAfterAVisitInTheOtherModeShowsEveryCaption) {
  std::vector<std::string> texts = {"Sell", "Upgrade", "Equip", "Convert", "Sales stay here", "None",
                                    "Health", "Speed", "Attack", "Shield"};
  // Texts and keys pair up by position, so a new caption has to be added at the same place in both
  // lists.
  ASSERT_TRUE(testing::LoadTextsForTesting(texts, {"timed_entries_sell", "timed_entries_upgrade", "timed_entries_equip",
                                                   "timed_entries_convert", "timed_entries_local",
                                                   "timed_entries_empty", "entry_stat_health", "entry_stat_speed",
                                                   "entry_stat_attack", "entry_stat_shield"}));
  // Neither entry is in a slot, so in equip mode row 0 can be picked and shows its button, unlike
  // a row whose entry already fills the slot.
  Add(1, 5);
  Add(2, 2);
  ProgressRecordManager::Instance().EnsureAvailable(5);
  // Returns the keys of the blank captions rather than a yes or no, so a failure names them.
  // Labels that are inactive or have no key are passed over.
  const auto blankCaptions = [](const TimedEntryWindow& w) {
    std::string blank;
    for (Label2D* label : w.gameObject()->GetComponentsInChildren<Label2D>()) {
      if (label->gameObject()->activeInHierarchy() && !label->textKey.empty() && label->GetText().empty()) {
        blank += " " + label->textKey;
      }
    }
    return blank;
  };
  const auto browse = [] { return TimedEntryWindow::ShowBrowse(); };
  const auto forSlot = [] { return TimedEntryWindow::ShowForSlot(5, 1); };
  const OpeningOrderCase& c = GetParam();
  // The lambdas are of different types, but without captures both convert to the same function
  // pointer, which lets ?: choose between them. Giving either one a capture would stop this
  // compiling.
  const std::function<TimedEntryWindow*()> first = c.browseFirst ? browse : forSlot;
  const std::function<TimedEntryWindow*()> second = c.browseFirst ? forSlot : browse;
  TimedEntryWindow* window = first();
  ASSERT_NE(window, nullptr) << c.order;
  Frame(0.25f);
  window->closeButton->Raise(UiEventKind::Click);
  Frame(0.25f);
  window = second();
  ASSERT_NE(window, nullptr) << c.order;
  // Checked before any frame has run, so a caption that is filled in only by a later update fails
  // here.
  EXPECT_EQ(blankCaptions(*window), "") << c.order;
  auto* equip = dynamic_cast<Button2D*>(Cell(*window, 0)->GetElement(TimedEntryWindow::kCellEquip));
  EXPECT_EQ(equip->IsVisible(), c.equipAfter) << c.order;
  // The caption must be in place even where the button is hidden, as in the browse case.
  EXPECT_EQ(equip->GetText(), "Equip") << c.order;
  EXPECT_EQ(window->backButton->IsVisible(), c.equipAfter) << c.order;
  EXPECT_EQ(window->browseOnly->IsVisible(), !c.equipAfter) << c.order;
  EXPECT_EQ(window->detailEquipOnly->IsVisible(), c.equipAfter) << c.order;
  EXPECT_EQ(window->detailBrowseB->IsVisible(), !c.equipAfter) << c.order;
  if (c.equipAfter) {
    // A row tapped later shows its equip button in the tap's frame.
    TapRow(*window, 1);
    EXPECT_EQ(blankCaptions(*window), "") << c.order << ", the second row tapped";
  }
  Frame(0.25f);
  // Checked again because the frame's update must not blank a caption that was there at the
  // opening.
  EXPECT_EQ(blankCaptions(*window), "") << c.order << ", a frame later";
  window->Close();
}

INSTANTIATE_TEST_SUITE_P(Orders, TimedEntryOpeningOrderTest,
                         ::testing::Values(OpeningOrderCase{"browse, then a slot", true, true},
                                           OpeningOrderCase{"a slot, then browse", false, false}));

}  // namespace
}  // namespace game
