// The clan event window against the fake server through the real transport,
// on the demo event tables: opened by the HUD's event button, its level
// panel and claim states, the task and ranking pages, the count-up with its
// flying copies, and the state requests it sends by itself.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiTimed.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/ClanModel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/clan/MetaEventCompanionWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/tween/TweenEngine.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// One event state in the terms of the tests. The defaults give a running event with two tasks, 175
// points and nothing newly gained, so a test sets only the fields it is about.
struct Reply {
  int32_t points = 175;
  int32_t phase = 1;
  int32_t countdown = 3600;
  int32_t cooldown = 0;
  int32_t score = 40;
  bool claimed = false;
  // The first task leaves out meta_last and so has no multiplier; the second has 3. Their progress
  // is 2 of 4 and 1 of 5.
  std::string tasks = R"([{"meta_entry_id":1,"value1":2,"value2":4},
                          {"meta_entry_id":2,"value1":1,"value2":5,"meta_last":3}])";
  // Members without braces, because they are placed inside the meta_progress object. The keys
  // count the tasks from 1 in list order.
  std::string values = R"("1":10,"2":30)";
  // Left empty, it stands for one default member, not for an empty ranking; that would take "[]".
  std::string players;
  int32_t gain = 0;
  std::string completed;  // empty: no list
};

// Joins the fields into the reply's JSON text. The string fields go in as they are, without
// escaping, so they must already be valid JSON pieces.
std::string Payload(const Reply& r) {
  std::string players = r.players;
  if (players.empty()) {
    // In a member, value2 is the score and value3 the position. The score of 40 matches the
    // default score of the player.
    players = R"([{"user_id":"9000000001","text2":"Ann","value1":1,"value2":40,"value3":1}])";
  }
  std::string out = "{\"status\":0,\"meta_counter1\":" + std::to_string(r.points) +
                    ",\"meta_counter2\":" + std::to_string(r.phase) + ",\"meta_counter3\":" +
                    std::to_string(r.countdown) + ",\"meta_counter4\":" + std::to_string(r.cooldown) +
                    ",\"meta_entries\":" + r.tasks + ",\"meta_progress\":{\"progress_value\":" +
                    std::to_string(r.score) + ",\"progress_flag\":" + (r.claimed ? "1" : "0") +
                    (r.values.empty() ? "" : "," + r.values) + "},\"meta_players\":" + players +
                    ",\"meta_further\":" + std::to_string(r.gain);
  // The member is left out altogether when there is no list, so the window gets no completed tasks
  // at all.
  if (!r.completed.empty()) out += ",\"meta_ids\":" + r.completed;
  return out + "}";
}

// Sets just the four values that decide the level panel and the claim; tasks, ranking and
// countdown keep their defaults.
Reply LevelState(int32_t points, int32_t phase, int32_t score, bool claimed) {
  Reply r;
  r.points = points;
  r.phase = phase;
  r.score = score;
  r.claimed = claimed;
  return r;
}

// Puts demo tables and texts in place of the transport's own and gives the tests short ways to
// open the window, count commands and read ranking cells.
class MetaEventWindowTest : public testing::ApiTest {
 protected:
  // The base set-up runs first, since the server and the resource writing used here come from it.
  // Tables and texts are in place before a window can be opened.
  void SetUp() override {
    ApiTest::SetUp();
    std::vector<PackedTable> tables;
    for (const char* name : {"event_levels", "event_tasks", "data_items", "reward_groups", "reward_entries"}) {
      tables.push_back(TablePacker::Pack(name, DemoTable(name)));
    }
    WriteDataTables(tables);
    WriteEventTexts();
    MetaEventWindow::RegisterWindow();
    MetaEventCompanionWindow::RegisterWindow();
  }
  // The transport's texts ("#N") and the event's own.
  void WriteEventTexts() {
    // The size must exceed the highest index written: the keyed texts take 5590 and 5591, and the
    // title takes 5501.
    constexpr size_t kCount = 5600;
    std::vector<std::string> keys(kCount), texts(kCount);
    for (int32_t id : {3, 84, 85, 1218, 1219, 1230, 1237, 1238, 1241, 3910, 3911, 3915, 3916, 3917, 3918, 5020}) {
      texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
    }
    texts[3415] = "Your score: {0}";
    texts[3417] = "Level {0}";
    texts[3596] = "Tasks close in {0}";
    texts[3597] = "Rewards close in {0}";
    texts[3664] = "x{0}";
    texts[5501] = "Clan event";
    const std::pair<const char*, const char*> keyed[] = {{"event_task_battles", "Win battles"},
                                                         {"event_task_battles_info", "Win {0} battles."}};
    // Keys and texts are two parallel lists: a key at 5590 names the text at 5590. Both must
    // therefore be written at the same index before it moves on.
    size_t at = 5590;
    for (const auto& [key, text] : keyed) {
      keys[at] = key;
      texts[at++] = text;
    }
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(keys));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // The transport's table, read a moment ago, is cached: drop it.
    engine::Resources::UnloadUnusedAssets();
    // The reload and the language load come after the files are written and the cached table is
    // dropped; earlier, they could still pick up the old texts.
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
  // The state reply scripted, asked for and drawn.
  MetaEventWindow* Open(const Reply& r) {
    ScriptReply(460001, JsonCodec::Deserialize(Payload(r)));
    ServerApi::RequestMetaEvent();
    Exchange();
    // The window object is kept after closing, so finding it is not enough: it counts as opened
    // only if IsOpen agrees. Callers get null otherwise and stop at their ASSERT.
    auto* w = WindowManager::Instance().Get<MetaEventWindow>();
    return w != nullptr && w->IsOpen() ? w : nullptr;
  }
  // Having no box is fine here, so the loops can call it after cases that raised none.
  static void CloseBox() {
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox()) box->Close();
  }
  // A running total of what the server received. Tests with several cases take the difference from
  // a count made before the action.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  // Tells whether the element's pulse is running, read from its animation component rather than
  // from its visibility.
  static bool Playing(const engine::Ref<Element2D>& e) {
    return e->gameObject()->GetComponent<TimescaleIndependentAnimation>()->IsPlaying();
  }
  // The part is an index in the order of CellPart. The result is null when the row has no list
  // item, so a caller that dereferences it relies on the row being there.
  static Element2D* Cell(MetaEventWindow* w, int32_t row, size_t part) {
    auto* cell = dynamic_cast<ListItem2D*>(w->rankingList->GetItem(row));
    return cell != nullptr ? cell->parts[part]->GetComponent<Element2D>() : nullptr;
  }
  // The "?" is returned when the part is not a label or the row is missing, which makes a
  // comparison fail instead of crashing.
  static std::string CellText(MetaEventWindow* w, int32_t row, size_t part) {
    auto* label = dynamic_cast<Label2D*>(Cell(w, row, part));
    return label != nullptr ? label->GetText() : "?";
  }
};

// The request is sent by the HUD's click, not by the test, and the window appears only once the
// reply has come in.
TEST_F(MetaEventWindowTest, TheHudButtonOpensTheTaskPageWithTheLevelPanel) {
  MainHudWindow::RegisterWindow();
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  ScriptReply(460001, JsonCodec::Deserialize(Payload({})));
  hud->metaEventButton->Raise(UiEventKind::Click);
  Exchange();
  auto* w = WindowManager::Instance().Get<MetaEventWindow>();
  ASSERT_TRUE(w != nullptr && w->IsOpen());
  EXPECT_TRUE(w->taskPage->IsVisible());
  EXPECT_FALSE(w->rankingPage->IsVisible());
  EXPECT_TRUE(w->taskTab->IsOn());
  // Level 2 runs from 100 to 250: 175 points are half of it.
  EXPECT_EQ(w->pointsLabel->GetText(), "175/250");
  EXPECT_FLOAT_EQ(w->levelBar->GetValue(), 0.5f);
  EXPECT_EQ(w->levelLabel->GetText(), "Level 2");
  EXPECT_EQ(w->scoreLabel->GetText(), "Your score: 40");
  EXPECT_FLOAT_EQ(w->levelIcon->transform()->localScale().x, 1.0f);
  // Task 1 has no multiplier; the first task is selected.
  EXPECT_FALSE(w->badges[0]->IsVisible());
  EXPECT_EQ(w->taskProgressLabels[0]->GetText(), "2/4");
  EXPECT_FLOAT_EQ(w->taskBars[0]->GetValue(), 0.5f);
  EXPECT_EQ(w->taskNameLabel->GetText(), "Win battles");
  // The 3 filled into the text is not one of the task's progress numbers, which are 2 and 4.
  EXPECT_EQ(w->taskDescriptionLabel->GetText(), "Win 3 battles.");
  EXPECT_EQ(w->multiplierLabels[0]->GetText(), "");
  // The value of 10 with a multiplier of 1 gives 10 per unit.
  EXPECT_EQ(w->perUnitValueLabel->GetText(), "10");
  // Task 2 carries ×3 with value 30: the badge, and 10 per unit once chosen.
  EXPECT_TRUE(w->badges[1]->IsVisible());
  EXPECT_EQ(w->badgeLabels[1]->GetText(), "x3");
  // The click changes the selection by list index: tab 1 is the second task. The shared labels are
  // redrawn for it, with 30 / 3 = 10 per unit.
  w->taskTabs[1]->Raise(UiEventKind::Click);
  EXPECT_EQ(w->selectedTask, 1);
  EXPECT_EQ(w->perUnitValueLabel->GetText(), "10");
  EXPECT_EQ(w->multiplierLabels[1]->GetText(), "x3");
  EXPECT_EQ(w->shownValueLabel->GetText(), "5");
  // The tabs exclude one another, so choosing the second must have switched off the first.
  EXPECT_FALSE(w->taskTabs[0]->IsOn());

  w->companionButton->Raise(UiEventKind::Click);
  auto* companion = WindowManager::Instance().Get<MetaEventCompanionWindow>();
  ASSERT_TRUE(companion != nullptr && companion->IsOpen());
  EXPECT_EQ(companion->titleLabel->GetText(), "Clan event");
}

// The rows share one window object, and what a state does not set carries over from the row
// before. Their order therefore matters, and new rows should be placed with that in mind.
TEST_F(MetaEventWindowTest, TheLevelPanelFollowsPointsPhaseScoreAndClaim) {
  struct Case {
    const char* name;
    int32_t points, phase, score;
    bool claimed;
    std::string pointsText;
    float bar;
    // In these rows the pulse and the enabled icon go together, and the info button shows exactly
    // when the reward cannot be claimed.
    bool pulse, info, iconEnabled, claimedMark;
  } cases[] = {
      {"below the first threshold", 40, 1, 5, false, "40/100", 0.4f, false, true, false, false},
      {"past every threshold", 5000, 1, 5, false, "5000/4000", 1.0f, false, true, false, false},
      {"claim phase, score 0", 175, 2, 0, false, "175/250", 0.5f, false, true, false, false},
      {"claim phase, level 1", 40, 2, 5, false, "40/100", 0.4f, false, true, false, false},
      // A claimed reward leaves the pulse as it was: after one that stopped it.
      {"claimed", 175, 2, 1, true, "175/250", 0.5f, false, true, false, true},
      {"claim phase, score 1 at level 2", 175, 2, 1, false, "175/250", 0.5f, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MetaEventWindow* w = Open(LevelState(c.points, c.phase, c.score, c.claimed));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pointsLabel->GetText(), c.pointsText);
    // The bar runs from the level's lower threshold to its upper one: 40 of 100 gives 0.4 on level
    // 1. Past the last threshold of 4000 it stays at 1.
    EXPECT_FLOAT_EQ(w->levelBar->GetValue(), c.bar);
    EXPECT_EQ(Playing(w->claimableEffect), c.pulse);
    EXPECT_EQ(w->infoButton->IsVisible(), c.info);
    EXPECT_EQ(w->levelIconButton->IsEnabled(), c.iconEnabled);
    EXPECT_EQ(w->claimedMarker->IsVisible(), c.claimedMark);
    EXPECT_EQ(w->rankingPage->IsVisible(), c.phase == 2) << "the claim phase opens on the ranking";
    EXPECT_EQ(w->taskTab->IsEnabled(), c.phase != 2);
    w->Close();
  }
}

// Claiming needs the claim phase, a level above 1, a score and no earlier claim. The rows after
// the first break one of these conditions at a time.
TEST_F(MetaEventWindowTest, AClaimIsSentOnceAndRefusedWhereItCannotBeMade) {
  struct Case {
    const char* name;
    int32_t points, phase, score;
    bool claimed;
    size_t sent;
  } cases[] = {
      {"claimable", 175, 2, 1, false, 1},
      {"phase 1", 175, 1, 1, false, 0},
      {"level 1", 40, 2, 1, false, 0},
      {"no score", 175, 2, 0, false, 0},
      {"claimed", 175, 2, 1, true, 0},
  };
  // A refusal keeps the window open after the claim, so its flag and marker can still be read
  // below.
  ScriptReply(460002, JsonCodec::Deserialize(R"({"status":-8})"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MetaEventWindow* w = Open(LevelState(c.points, c.phase, c.score, c.claimed));
    ASSERT_NE(w, nullptr);
    const size_t before = Sent(460002);
    // Both calls come before the exchange, so the second cannot know the server's answer. One
    // request in total shows that the first call sets claimed right away.
    w->OnClaimClicked();
    w->OnClaimClicked();
    Exchange();
    EXPECT_EQ(Sent(460002) - before, c.sent);
    if (c.sent != 0) {
      // The server refused with -8, yet the flag stays set: it follows the sending of the claim,
      // not its answer.
      EXPECT_TRUE(w->claimed);
      EXPECT_TRUE(w->claimedMarker->IsVisible());
    }
    CloseBox();
    w->Close();
  }
}

TEST_F(MetaEventWindowTest, TheRankingShowsMedalsRewardsOwnNameAndPresence) {
  Reply r;
  r.points = 600;  // level 4: places get 50, 40 and 30
  // The first member carries the player's own id, which is what the name colour below depends on.
  // Bo stands second with a score of 0, and Di is outside the three rewarded places.
  r.players = R"([{"user_id":")" + std::string(userId_) + R"(","text2":"Me","value1":1,"value2":90,"value3":1},
                  {"user_id":"9000000002","text2":"Bo","value1":2,"value2":0,"value3":2},
                  {"user_id":"9000000003","text2":"Cy","value1":3,"value2":20,"value3":3},
                  {"user_id":"9000000004","text2":"Di","value1":3,"value2":10,"value3":4}])";
  MetaEventWindow* w = Open(r);
  ASSERT_NE(w, nullptr);
  w->rankingTab->Raise(UiEventKind::Click);
  ASSERT_TRUE(w->rankingPage->IsVisible());
  EXPECT_FALSE(w->taskPage->IsVisible());
  using W = MetaEventWindow;
  // The amount is compared only where reward is true, so the "?" of the fourth row is just a
  // filler.
  struct Row {
    std::string position, amount;
    bool medal1, medal2, medal3, reward;
  } rows[] = {
      {"1", "50", true, false, false, true},
      {"2", "-", false, true, false, true},  // a score of 0 earns nothing
      {"3", "30", false, false, true, true},
      {"4", "?", false, false, false, false},
  };
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellText(w, i, W::kPosition), rows[i].position);
    EXPECT_EQ(Cell(w, i, W::kMedal1)->IsVisible(), rows[i].medal1);
    EXPECT_EQ(Cell(w, i, W::kMedal2)->IsVisible(), rows[i].medal2);
    EXPECT_EQ(Cell(w, i, W::kMedal3)->IsVisible(), rows[i].medal3);
    EXPECT_EQ(Cell(w, i, W::kRewardAmount)->IsVisible(), rows[i].reward);
    if (rows[i].reward) {
      EXPECT_EQ(CellText(w, i, W::kRewardAmount), rows[i].amount);
    }
  }
  // The player's own name is drawn with full green and no red.
  const auto colour = dynamic_cast<Label2D*>(Cell(w, 0, W::kName))->GetTextColor();
  EXPECT_EQ(colour.g, 1.0f);
  EXPECT_EQ(colour.r, 0.0f);
  // No presence data: the markers are left as the cell came.
  EXPECT_FALSE(Cell(w, 1, W::kOnline)->IsVisible());
  // With presence data a member missing from it shows offline.
  ClanPresence::Instance().ApplyReply(R"({"users":["9000000002"]})");
  // The open window takes up new presence data while frames run; no further state reply is needed.
  // Bo is in the list and turns online, Cy is not and turns offline.
  Frame(0.25f);
  EXPECT_TRUE(Cell(w, 1, W::kOnline)->IsVisible());
  EXPECT_FALSE(Cell(w, 1, W::kOffline)->IsVisible());
  EXPECT_TRUE(Cell(w, 2, W::kOffline)->IsVisible());
  EXPECT_FALSE(Cell(w, 2, W::kOnline)->IsVisible());
}

// The count runs from 200 - 50 = 150 up to 200. Both ends lie on level 2, so the text keeps "/250"
// throughout.
TEST_F(MetaEventWindowTest, AGainCountsUpOverTwoSecondsAndFliesTenCopiesPerTask) {
  Reply r;
  r.points = 200;
  r.score = 90;
  r.gain = 50;
  r.completed = "[1,2]";
  MetaEventWindow* w = Open(r);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->animating);
  EXPECT_FALSE(w->completedTasks.has_value()) << "the list is consumed";
  EXPECT_TRUE(w->completionEffects[0]->IsVisible());
  EXPECT_TRUE(w->completionEffects[1]->IsVisible());
  // A frame without any time passing draws the start of the count.
  Frame(0.0f);
  EXPECT_EQ(w->pointsLabel->GetText(), "150/250");
  // The count-up follows the ease-in curve from points - gain to points.
  const float start = w->animationStart;
  // Frames shorter than the copies' spacing, so that spacing shows.
  for (int i = 0; i < 38; ++i) {
    Frame(0.05f);
    SCOPED_TRACE(i);
    const float t = (engine::Time::time() - start) / 2.0f;
    // Halfway, at t = 0.5, this gives 150 + 50 × (1 - 0.866) = 156.7. The label cuts the fraction
    // off and shows 156.
    const float expected = 150.0f + 50.0f * (1.0f - std::sqrt(1.0f - t * t));
    EXPECT_NEAR(w->currentPoints, expected, 1e-3f);
    EXPECT_EQ(w->pointsLabel->GetText(), std::to_string(static_cast<int32_t>(w->currentPoints)) + "/250");
  }
  // Ten copies per task, each task's 0.1 s apart (a wait ends in the first
  // frame at or after its time).
  ASSERT_EQ(w->copyStartTimes.size(), 20u);
  // The two tasks' copies set off alternately, so entries two apart belong to the same task.
  // Comparing neighbours would measure the gap between the tasks instead.
  for (size_t k = 2; k < w->copyStartTimes.size(); k += 2) {
    SCOPED_TRACE(k);
    const float gap = w->copyStartTimes[k] - w->copyStartTimes[k - 2];
    EXPECT_GE(gap, 0.1f - 1e-4f);
    // With frames of 0.05 s, a wait of 0.1 s can end up to one frame late, hence the upper bound
    // of 0.15 s.
    EXPECT_LT(gap, 0.15f + 1e-4f);
  }
  // These frames carry the time from 1.9 s past the end at 2 s, where the shown numbers must land
  // exactly on the state's values.
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(w->animating);
  EXPECT_EQ(w->pointsLabel->GetText(), "200/250");
  EXPECT_EQ(w->scoreLabel->GetText(), "Your score: 90");
  // The sound plays once for each of the two completed tasks, not for each of the 20 copies.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{123, 123}));
  // A later redraw does not start the count-up again.
  w->ShowTaskPage();
  EXPECT_FALSE(w->animating);
}

// Adding the half second of the exchange, the rows reach 19.5, 20, 40 and 10 s. The last row asks
// long before the 20 s are over, so its request comes from the countdown of 5 s.
TEST_F(MetaEventWindowTest, TheWindowAsksForTheStateOnceAtZeroAndTwentySecondsAfterTheLastState) {
  struct Case {
    const char* name;
    int32_t countdown;
    float wait;  // the exchange after it adds half a second
    size_t asked;
  } cases[] = {
      {"the countdown runs", 3600, 19.0f, 0},
      {"twenty seconds after the last state", 3600, 19.5f, 1},
      {"forty seconds, no state drawn since", 3600, 39.5f, 1},
      {"the countdown at zero", 5, 9.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply r;
    r.countdown = c.countdown;
    MetaEventWindow* w = Open(r);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->stateRequestSent) << "a drawn state re-arms the requests";
    // From here the server refuses, so no later state is drawn.
    ScriptReply(460001, JsonCodec::Deserialize(R"({"status":-9})"));
    const size_t before = Sent(460001);
    // The small margin keeps rounding from adding a frame: 19.0 s must be 76 frames, because one
    // too many would bring the first row close to its request.
    for (float t = 0.0f; t + 1e-4f < c.wait; t += 0.25f) Frame(0.25f);
    Exchange();
    EXPECT_EQ(Sent(460001) - before, c.asked);
    // The refusal draws no state, so the flag stays set. That is why the 40 s row still counts a
    // single request.
    EXPECT_EQ(w->stateRequestSent, c.asked != 0);
    if (c.countdown < 10) {
      EXPECT_EQ(w->countdownLabel->GetText(), std::string(MetaEventWindow::kCountdownEnded));
    } else {
      EXPECT_NE(w->countdownLabel->GetText(), std::string(MetaEventWindow::kCountdownEnded));
    }
    CloseBox();
    w->Close();
  }
}

TEST_F(MetaEventWindowTest, TheTaskActionWaitsOutItsCooldown) {
  Reply r;
  r.cooldown = 2;
  ScriptReply(460003, JsonCodec::Deserialize(R"({"status":0,"meta_value":30})"));
  MetaEventWindow* w = Open(r);
  ASSERT_NE(w, nullptr);
  // The button and its label follow the cooldown in the window's update, so a frame has to run
  // before they are read.
  Frame(0.25f);
  EXPECT_FALSE(w->taskActionButton->IsEnabled());
  EXPECT_FALSE(w->cooldownLabel->GetText().empty());
  // Called directly, past the disabled button, to show that the handler checks the cooldown
  // itself.
  w->OnTaskActionClicked();
  Exchange();
  EXPECT_EQ(Sent(460003), 0u) << "refused while cooling down";
  Advance(2.0f);
  EXPECT_TRUE(w->taskActionButton->IsEnabled());
  EXPECT_EQ(w->cooldownLabel->GetText(), "");
  const size_t states = Sent(460001);
  w->taskTabs[1]->Raise(UiEventKind::Click);
  w->taskActionButton->Raise(UiEventKind::Click);
  Exchange();
  ASSERT_EQ(Sent(460003), 1u);
  // The request names the task's id from the state, not its index: the selected index is 1, the id
  // 2.
  EXPECT_EQ(Params(460003), R"({"meta_entry_id":2})");
  // An accepted choice is followed by one request for a fresh state.
  EXPECT_EQ(Sent(460001) - states, 1u);
  EXPECT_FLOAT_EQ(w->taskActionCooldownStart, engine::Time::realtimeSinceStartup());
  Frame(0.25f);
  EXPECT_FALSE(w->taskActionButton->IsEnabled()) << "the reply's cooldown runs from its arrival";
}

// The info button shows the reward of the level the points work on, each
// reward entry's amounts on the label of its item kind; a tap on the popup
// hides it, and every opening starts with it hidden.
TEST_F(MetaEventWindowTest, TheRewardInfoShowsTheLevelsRewardByKindAndATapHidesIt) {
  struct Case {
    const char* name;
    int32_t points;
    std::array<std::string, 3> amounts;
  } cases[] = {
      // Kind 12 (gold) on the first label, kind 16 (gems) on the third;
      // no kind-22 entry leaves the second at its dash.
      {"level 2, the small chest", 175, {"1/500", "-", "1/20"}},
      {"level 4, the large chest", 600, {"1/2000", "-", "1/80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply r;
    r.points = c.points;
    MetaEventWindow* w = Open(r);
    ASSERT_NE(w, nullptr);
    // From the second case on this has something to prove, since the case before closed the window
    // with the popup showing.
    EXPECT_FALSE(w->rewardInfoPopup->IsVisible()) << "an opening hides it";
    w->infoButton->Raise(UiEventKind::Click);
    ASSERT_TRUE(w->rewardInfoPopup->IsVisible());
    EXPECT_EQ(w->rewardCaptionLabel->GetText(), std::string(MetaEventWindow::kRewardCaption));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(w->rewardAmountLabels[i]->GetText(), c.amounts[i]) << i;
    w->rewardInfoPopup->Raise(UiEventKind::Click);
    EXPECT_FALSE(w->rewardInfoPopup->IsVisible());
    // Shown again on purpose and left that way at closing, so that the next opening has a popup to
    // hide.
    w->infoButton->Raise(UiEventKind::Click);
    w->Close();
  }
}

// The countdown names what it counts down to: the tasks' end in the running
// phase, the claim's end in the claim phase.
TEST_F(MetaEventWindowTest, TheCountdownNamesThePhaseItCounts) {
  struct Case {
    int32_t phase;
    const char* text;
  } cases[] = {{1, "Tasks close in "}, {2, "Rewards close in "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Reply r;
    r.phase = c.phase;
    // 90 s outlast the single frame below, so the label still holds a running countdown and not
    // the ended one.
    r.countdown = 90;
    MetaEventWindow* w = Open(r);
    ASSERT_NE(w, nullptr);
    Frame(0.25f);
    const std::string shown = w->countdownLabel->GetText();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. The size check then makes sure that a time was filled in after it.
    EXPECT_EQ(shown.rfind(c.text, 0), 0u) << shown;
    EXPECT_GT(shown.size(), std::string(c.text).size()) << "followed by the time left";
    w->Close();
  }
}

}  // namespace
}  // namespace game
