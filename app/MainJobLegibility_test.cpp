// The run fails on a legibility count above its window's baseline: a count
// that rises, or any count on a window the baseline does not list.
#include "app/MainJobLegibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/WindowTestFixture_test.h"

namespace app {
namespace {

Legibility Counts(std::array<int, Legibility::kCounts> counts) {
  Legibility l;
  l.counts = counts;
  return l;
}

TEST(MainJobLegibilityTest, ACountAboveItsBaselineIsReportedAndOneAtOrBelowIsNot) {
  // A listed window, or one measured clean where the table is empty.
  const std::string name = LegibilityBaseline().empty() ? "a window" : LegibilityBaseline().begin()->first;
  const std::array<int, Legibility::kCounts> allowed =
      LegibilityBaseline().empty() ? std::array<int, Legibility::kCounts>{} : LegibilityBaseline().begin()->second;
  ResetLegibilityTally();
  TallyLegibility(name, Counts(allowed));
  TallyLegibility("a window measured clean", Counts({}));
  EXPECT_EQ(LegibilityRises(), "") << "at the baseline";

  std::array<int, Legibility::kCounts> risen = allowed;
  risen[1] += std::max(4, allowed[1] / 4);
  ResetLegibilityTally();
  TallyLegibility(name, Counts(risen));
  EXPECT_EQ(LegibilityRises(), "") << "within the slack of the replies' timing";
  risen[1] += 1;
  ResetLegibilityTally();
  TallyLegibility(name, Counts(risen));
  EXPECT_EQ(LegibilityRises(), name + " L2 " + std::to_string(risen[1]) + " > " + std::to_string(allowed[1]));

  ResetLegibilityTally();
  TallyLegibility("a window the baseline does not list", Counts({0, 4, 0, 0, 0, 1}));
  EXPECT_EQ(LegibilityRises(), "a window the baseline does not list L6 1 > 0");
  // What a window draws (ink, contrast, later windows, clips, hosts) has a
  // smaller slack; a misread text none.
  ResetLegibilityTally();
  TallyLegibility("a window the baseline does not list", Counts({0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
  EXPECT_EQ(LegibilityRises(), "");
  // A text cut with an ellipsis is cut whatever the replies' timing.
  ResetLegibilityTally();
  TallyLegibility("a window the baseline does not list", Counts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(LegibilityRises(), "a window the baseline does not list L14 1 > 0");
  ResetLegibilityTally();
  TallyLegibility("a window the baseline does not list", Counts({0, 0, 0, 0, 0, 0, 1, 0, 3}));
  EXPECT_EQ(LegibilityRises(), "a window the baseline does not list L7 1 > 0, a window the baseline does not list L9 3 > 0");
  ResetLegibilityTally();
}

TEST(MainJobLegibilityTest, TextsThatReadAsAKeyAStrayDecimalANegativeLevelANullPeriodOrAFormatErrorAreMisread) {
  const std::pair<const char*, int> cases[] = {
      {"entry_lv4", 1},        {"0.00111111111111111 h", 1}, {"Training time 0.8", 0}, {"Lv. -1", 1},
      {"Lv -1", 1},            {"One request every 0 h", 1}, {"1,500", 0},            {"120.25", 1},
      {"Every 0.5 h", 0},      {"Lv. 12", 0},                {"Next level in 1d 2h", 0}, {"Hill fort", 0},
      {"-15", 0},              {"01:30", 0},                 {"Level -2", 1},         {"Needs stable level -1", 1},
      {"Level 3-5", 0},        {"Every 0s", 1},              {"every 0m 30s", 0},     {"every 05", 0},
      {"every 10 h", 0},
      {"Defence +8\n[format error: Index (zero based) must be greater than or equal to zero in \"{1}\"]", 1},
      {"[format error: Input string was not in a correct format. in \"Luck +{0\"]", 1},
      {"[format] your text", 0},
  };
  for (const auto& [text, misread] : cases) EXPECT_EQ(MisreadText(text), misread) << text;
}

TEST(MainJobLegibilityTest, ANumberAloneIsAStatNumberAndOneWithAWordIsNot) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true},        {"-5", true},      {"+2", true},         {"1,500", true},     {"3/3", true},
      {"40%", true},      {"#3", true},      {"0 0 0 ", true},     {"Level 4", false},  {"70 pts", false},
      {"59m 58s", false}, {"", false},       {"X", false},         {"-", false},        {"Recovered: 0 gold", false},
      {"1.0.0", false},   {"0.5", true},
  };
  for (const auto& [text, stat] : cases) EXPECT_EQ(IsStatNumber(text), stat) << text;
}

TEST(MainJobLegibilityTest, ATextCutShortWithAnEllipsisIsCutAndOneShownWholeIsNot) {
  struct Case {
    const char* text;
    std::u32string_view shown;
    bool cut;
  };
  const Case cases[] = {
      {"Find a clan", U"Find ...", true},
      {"1250", U"12...", true},
      {"Find a clan", U"Find a clan", false},
      {"Wait...", U"Wait...", false},                        // its own ellipsis, shown whole
      {"#ff0000Wait...", U"#ff0000Wait...", false},          // a colour tag takes no room
      {"#ff0000Player reward", U"#ff0000Player r...", true},
      {"", U"...", false},                                   // an emptied label keeps no text
  };
  for (const Case& c : cases) EXPECT_EQ(CutWithEllipsis(c.text, c.shown), c.cut) << c.text;
}

TEST(MainJobLegibilityTest, OnlyAPassageWithNoTextIsPicturedUnderTheWindowsThatCoverIt) {
  struct Case {
    int later;
    bool noText;
    const char* coveredBy;
    int counted;
    const char* note;
  };
  const Case cases[] = {
      {2, true, "EntryBoard, BoardStandings", 0, "pictured under EntryBoard, BoardStandings, which the game opened over it at once"},
      {1, false, "EntryBoard", 1, ""},  // a window with texts to read must be pictured clear
      {1, true, "", 1, ""},             // nothing named: the picture would not say what shows
      {0, true, "", 0, ""},
  };
  for (const Case& c : cases) {
    Legibility l;
    l.counts[9] = c.later;
    l.holdsNoText = c.noText;
    l.coveredBy = c.coveredBy;
    EXPECT_EQ(ExcusePassageCover(l), c.note) << c.coveredBy;
    EXPECT_EQ(l.counts[9], c.counted) << c.coveredBy;
  }
}

// A small window on a panel, built by each case: what it draws is measured.
class LegibleWindowTest : public game::WindowTest {
 protected:
  static constexpr const char* kPath = "UI/Test/Legible";
  static constexpr size_t kSilentButtons = 14, kEmptyFrames = 15, kWrittenTwice = 16;
  void SetUp() override {
    game::WindowTest::SetUp();
    engine::Prefabs::Register(kPath, [](engine::Transform* parent) {
      game::PrefabBuilder b("Legible", parent);
      b.Window<game::OtherWindow>();
      b.Image("Panel", {0, 0}, {900, 500});
      Build()(b);
      return b.root();
    });
    manager().AddRow<game::OtherWindow>(58, kPath);
  }
  static std::function<void(game::PrefabBuilder&)>& Build() {
    static std::function<void(game::PrefabBuilder&)> build;
    return build;
  }
  // The window built by `build`, opened and measured, then closed.
  Legibility Measured(std::function<void(game::PrefabBuilder&)> build) {
    Build() = std::move(build);
    game::OtherWindow* window = manager().GetOrCreate<game::OtherWindow>();
    window->Open();
    const Legibility counts = MeasureLegibility(window);
    window->Close();
    // Closed windows go at the frame's end: the next case builds its own.
    Step();
    Build() = {};
    return counts;
  }
};

// A row of counts built twice stands as a second row under the first (the
// workshop's material buttons); two different rows, or one value after
// each of two different icons (two resources' loot), are no copy.
TEST_F(LegibleWindowTest, ARowDrawnAgainUnderItAndAValueWrittenTwiceAreCounted) {
  struct Case {
    const char* name;
    std::vector<std::vector<const char*>> rows;
    int counted;
  };
  const Case rows[] = {
      {"a row drawn twice", {{"5", "2", "1", "4"}, {"5", "2", "1", "4"}}, 1},
      {"two rows of their own", {{"5", "2", "1", "4"}, {"5", "2", "7", "4"}}, 0},
      {"two words, no row", {{"5", "2"}, {"5", "2"}}, 0},
  };
  for (const Case& c : rows) {
    const Legibility counts = Measured([&c](game::PrefabBuilder& b) {
      for (size_t r = 0; r < c.rows.size(); ++r) {
        for (size_t k = 0; k < c.rows[r].size(); ++k) {
          // Each count in a cell of its own, a row's cells side by side.
          auto cell = b.Image("Cell", {-300.0f + 120.0f * static_cast<float>(k), 100.0f - 50.0f * static_cast<float>(r)},
                              {110, 44});
          b.Into(cell);
          b.Label("Count", {0, 0}, {80, 24}).Text(c.rows[r][k]);
          b.Out();
        }
      }
    });
    EXPECT_EQ(counts.counts[kWrittenTwice], c.counted) << c.name;
  }
  const std::pair<game::Icon, int> icons[] = {{game::Icon::Resource2, 0}, {game::Icon::Resource1, 1}};
  for (const auto& [second, counted] : icons) {
    const Legibility counts = Measured([second](game::PrefabBuilder& b) {
      b.LeadingIcon(b.Label("Loot1", {0, 100}, {120, 24}).Text("0"), game::Icon::Resource1);
      b.LeadingIcon(b.Label("Loot2", {0, 75}, {120, 24}).Text("0"), second);
    });
    EXPECT_EQ(counts.counts[kWrittenTwice], counted) << static_cast<int>(second);
  }
}

// An empty slot draws nothing, or its mark: a slot whose elements are all
// hidden is an empty frame as one holding none is. A check box says what it
// chooses by the caption beside it.
TEST_F(LegibleWindowTest, AnEmptySlotAndACheckBoxWithoutItsCaptionAreCounted) {
  const std::pair<bool, int> slots[] = {{false, 1}, {true, 0}};
  for (const auto& [filled, empty] : slots) {
    const Legibility counts = Measured([filled](game::PrefabBuilder& b) {
      auto slot = b.Image("Slot", {0, 0}, {56, 90});
      b.Into(slot);
      auto count = b.Label("Count", {0, 0}, {50, 24}).Text("2");
      if (!filled) count->SetVisible(false);
      b.Out();
    });
    EXPECT_EQ(counts.counts[kEmptyFrames], empty) << (filled ? "filled" : "empty");
  }
  const std::pair<const char*, int> boxes[] = {{"", 1}, {"English", 0}};
  for (const auto& [caption, silent] : boxes) {
    const std::string name = caption;
    const Legibility counts = Measured([name](game::PrefabBuilder& b) {
      game::ButtonLook::Dress(*b.Toggle("Check", {-100, 0}, {16, 16}).get());
      if (!name.empty()) b.Label("Name", {-30, 0}, {100, 22}).Text(name);
    });
    EXPECT_EQ(counts.counts[kSilentButtons], silent) << "caption \"" << caption << "\"";
  }
}

}  // namespace
}  // namespace app
