// The buff list through the real transport: the buffs reply rebuilds the
// open list (dropping buffs whose deadline passed or whose start is still
// ahead, complete ones first), the detail's description formatted only
// when its placeholders fit, a kind-4 buff with its go button and no
// progress, a target of 0, and a claim that removes the buff and shows its
// notice for 3 s.

#include "game/screens/buffs/BuffListWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/models/BuffModel.h"
#include "game/screens/buffs/BuffDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using W = BuffListWindow;
using D = BuffDetailWindow;

// One buff as a test states it. `value` is the goal and `current` the progress, so equal numbers
// make a buff complete: 5 and 5. `target` is a separate field of the reply and plays no part in
// the bar.
struct Buff {
  int32_t id;
  int32_t kind;
  int32_t type;
  int32_t value;
  int32_t current;
  // Negative for a buff that begins later: -60 starts a minute from now.
  int64_t startAgo;  // seconds before now
  // A day, so a buff that began seconds ago is still running unless a test shortens this.
  int64_t duration = 86400;
  int32_t target = 0;
};

// Texts by id, then keyed texts after them.
bool LoadTexts(std::vector<std::string> texts, const std::vector<std::pair<std::string, std::string>>& keyed) {
  // The texts addressed by id get blank keys, which keeps both vectors the same length as the
  // keyed texts are appended: 3 texts and 2 keyed ones give 5 of each, and the ids of the first 3
  // don't move.
  std::vector<std::string> keys(texts.size());
  for (const auto& [key, text] : keyed) {
    keys.push_back(key);
    texts.push_back(text);
  }
  return testing::LoadTextsForTesting(texts, keys);
}

// Runs the window against scripted replies, with a small buff type table and text table of its
// own.
class BuffListTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MakeAbilityInterfaceRoot();
    // Each row holds a type, its name key, a third key and its description key; the name and
    // description keys match the texts loaded below.
    TableGrid types = {{"11", "b11", "i11", "b11_info"}, {"35", "b35", "i35", "b35_info"},
                       {"3", "b3", "i3", "b3_info"}};
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    // The folder must exist before the bundle is written. A failed ASSERT ends the setup here, so
    // the table is not missed later in some less clear way.
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kBuffTypeTable), types)}, 1)));
    // Sized by the highest text id used here; the other ids set below must be smaller than
    // kNotReadyText, or they would write past the end.
    std::vector<std::string> texts(D::kNotReadyText + 1);
    texts[D::kClaimText] = "Claim";
    texts[D::kNotReadyText] = "Not yet";
    texts[D::kCommanderLinkTexts[1]] = "To the commander";
    ASSERT_TRUE(LoadTexts(texts, {{"b11", "Combat"}, {"b11_info", "{0} by {1}"}, {"b35", "Hero"},
                                  {"b35_info", "{0} {1}%"}, {"b3", "Drill"}, {"b3_info", "Train {0}"}}));
    // The model is shared by the whole process, so buffs from an earlier test would otherwise
    // appear in this one's list.
    BuffModel::Instance().Reset();
    W::RegisterWindow();
    // Answers the claim, the command that the claim test counts.
    ScriptReply(350002, JsonData(JsonList{}));
    // A claim asks for the keyed lists and the player's data again.
    ScriptReply(KeyedListRequest::kCommand, JsonData(JsonList{}));
    ScriptReply(130001, JsonCodec::Deserialize(R"({"res1":"1","res2":"2","res3":"3","premium":"4"})"));
  }
  void TearDown() override {
    BuffModel::Instance().Reset();
    ApiTest::TearDown();
  }
  // Scripts the reply, opens the window and runs the exchange that delivers it, so the list is
  // built by the time this returns. The result may be null, which the tests check first.
  W* OpenWith(const std::vector<Buff>& buffs) {
    // Read once, so all start times in a reply are measured from the same moment.
    const int64_t now = GameClock::NowSeconds();
    std::string list;
    for (const Buff& b : buffs) {
      list += std::string(list.empty() ? "" : ",") + R"({"building_id":")" + std::to_string(b.id) +
              R"(","effect_kind":")" + std::to_string(b.type) + R"(","category":")" + std::to_string(b.kind) +
              R"(","value":")" + std::to_string(b.value) + R"(","second_value":")" + std::to_string(b.current) +
              R"(","building_type":")" + std::to_string(b.target) + R"(","buff_start":")" +
              std::to_string(now - b.startAgo) + R"(","duration":")" + std::to_string(b.duration) +
              R"(","active":"1","buff_ids":"2","buff_rewards":[{"reward_id":7,"amount":2}]})";
    }
    // Must come before the opening, which is what sends the request.
    ScriptReply(350001, JsonCodec::Deserialize(R"({"first_number":"0","buffs":[)" + list + "]}"));
    W* window = OpenWindow<W>();
    Exchange();
    return window;
  }
  // Reads the window's sorted copies, not the model, so the result shows the display order.
  static std::vector<int32_t> Ids(const W& w) {
    std::vector<int32_t> ids;
    for (const BuffModel::TimedBuff& b : w.buffs) ids.push_back(b.id);
    return ids;
  }
  // A press and a release at the same point make the tap. The ASSERT needs a void function and
  // leaves only this helper, not the test that called it.
  static void Click(Element2D* element) {
    auto* e = dynamic_cast<InteractiveElement2D*>(element);
    ASSERT_NE(e, nullptr);
    e->OnTouchBegan(0.0f, 0.0f);
    e->OnTouchEnded(0.0f, 0.0f);
  }
  // Takes the row's position in the list, not the buff's id.
  static Toggle2D* Mark(W& w, int32_t i) {
    return w.buffList->GetItem(i)->GetChildComponent<Toggle2D>(W::kSelectMarkChild);
  }
};

// Buff 2 leads with 5 of 5. Of the others, 3 began 50 s ago and 1 began 100 s ago, so the later
// start puts 3 before 1. Buff 4 began 200 s ago and lasted 100, and 5 begins in 60 s; both are
// dropped.
TEST_F(BuffListTest, TheRepliedListDropsPastAndFutureBuffsAndPutsCompleteOnesFirst) {
  W* window = OpenWith({{.id = 1, .kind = 1, .type = 3, .value = 5, .current = 1, .startAgo = 100},
                        {.id = 2, .kind = 1, .type = 3, .value = 5, .current = 5, .startAgo = 300},
                        {.id = 3, .kind = 2, .type = 3, .value = 5, .current = 0, .startAgo = 50},
                        {.id = 4, .kind = 1, .type = 3, .value = 5, .current = 0, .startAgo = 200, .duration = 100},
                        {.id = 5, .kind = 1, .type = 3, .value = 5, .current = 0, .startAgo = -60}});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Ids(*window), (std::vector<int32_t>{2, 3, 1})) << "4's deadline passed, 5 starts later";
  EXPECT_EQ(window->buffList->GetItemCount(), 3);
  EXPECT_TRUE(Mark(*window, 0)->IsOn());
  // The selection follows the sorted order, not the reply's, in which buff 1 came first.
  EXPECT_EQ(window->selectedId, 2);
  EXPECT_EQ(window->claimButton->GetText(), "Claim");
  EXPECT_TRUE(window->claimButton->IsEnabled());

  // A tap on the third cell selects buff 1, whose description has its value.
  Click(Mark(*window, 2));
  EXPECT_EQ(window->selectedId, 1);
  // Switched off by OnCellClicked, as the tap itself touched only the third row.
  EXPECT_FALSE(Mark(*window, 0)->IsOn());
  EXPECT_EQ(window->descriptionLabel->GetText(), "Train 5");
  // Progress is 1 of 5, so the button changes both its text and its state from those of buff 2.
  EXPECT_EQ(window->claimButton->GetText(), "Not yet");
  EXPECT_FALSE(window->claimButton->IsEnabled());
}

// Each case opens the window with a single buff, which is therefore the selected one.
TEST_F(BuffListTest, DescriptionsFormatOnlyWhenTheirPlaceholdersFitAndLinksShowNoProgress) {
  struct Case {
    const char* name;
    Buff buff;
    const char* description;
    bool progressShown;
    bool goShown;
    // Progress over goal: 1 of 5 gives 0.2, and a goal of 0 gives 0 whatever the progress.
    float bar;
  } cases[] = {
      {"type 11 needs three", {.id = 1, .kind = 1, .type = 11, .value = 5, .current = 1, .startAgo = 10, .target = 2},
       "{0} by {1}", true, false, 0.2f},
      {"type 35 leads to the commander",
       {.id = 2, .kind = 4, .type = 35, .value = 0, .current = 0, .startAgo = 10, .target = 1}, " 0%", false, true,
       0.0f},
      {"a target of 0", {.id = 3, .kind = 1, .type = 3, .value = 0, .current = 3, .startAgo = 10}, "Train 0", true,
       false, 0.0f},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, since all of them share the same checks.
    SCOPED_TRACE(c.name);
    W* window = OpenWith({c.buff});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->descriptionLabel->GetText(), c.description);
    EXPECT_EQ(window->progressBar->IsVisible(), c.progressShown);
    // Uses the same flag as the bar, because ShowDetail shows both for the tracked kinds only.
    EXPECT_EQ(window->claimButton->IsVisible(), c.progressShown);
    EXPECT_EQ(window->goButton->IsVisible(), c.goShown);
    if (c.goShown) {
      EXPECT_EQ(window->goButton->GetText(), "To the commander");
    }
    // Checked for the link buff too, whose bar is hidden: ShowDetail sets the value for all kinds,
    // and 0 of 0 must not divide.
    EXPECT_FLOAT_EQ(window->progressBar->GetValue(), c.bar);
    // Closed so that the next case opens it anew and asks for its own reply.
    window->Close();
  }
}

// Buff 1 is complete and so comes first and is selected on opening, which lets the test claim
// without a tap on a row.
TEST_F(BuffListTest, AClaimRemovesTheBuffAndItsNoticeGoesThreeSecondsLater) {
  W* window = OpenWith({{.id = 1, .kind = 1, .type = 3, .value = 5, .current = 5, .startAgo = 100},
                        {.id = 2, .kind = 1, .type = 3, .value = 5, .current = 1, .startAgo = 50}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->selectedId, 1);
  Click(window->claimButton.Get());
  Exchange();
  EXPECT_EQ(server_->CommandsOf(350002).size(), 1u);
  // The buff has to be gone from the window's copies and from the model alike, and the selection
  // has to move to the one left.
  EXPECT_EQ(Ids(*window), (std::vector<int32_t>{2}));
  EXPECT_EQ(BuffModel::Instance().buffs.count(1), 0u);
  EXPECT_EQ(window->selectedId, 2);
  EXPECT_TRUE(window->claimNotice->IsVisible());
  // Twelve frames of 0.25 s add up to the 3 s the notice waits. After the first eight, which add 2
  // s, it must still be there.
  for (int32_t i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_TRUE(window->claimNotice->IsVisible()) << "2.5 s after the claim";
  for (int32_t i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_FALSE(window->claimNotice->IsVisible());
}

}  // namespace
}  // namespace game
