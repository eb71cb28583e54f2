/*
 * Builds the player's statistics window in code and fills its labels from the text counters in
 * BattleStatsModel. RegisterWindow ties the window row and the prefab path to BuildPrefab, which
 * lays out four columns and binds their value labels to the window's arrays. A counter's place in
 * kStats decides both the caption built for a row and the key read for its label, so BuildPrefab
 * and FillStats have to agree on that order. Show binds both buttons to closing, and Open rereads
 * the model after the base has opened. Three labels show a ratio of two counters instead of the
 * counter's own text.
 */
#include "game/screens/profile/BattleStatsWindow.h"

#include <cstdio>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "game/models/BattleStatsModel.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 94;

using Stats = BattleStatsModel;
namespace K = ProtocolKeys;

// The window fills the client's screen: the close button in a band on top,
// the back button in one below, the four groups in equal columns between,
// each stat a row of its caption and its value.
constexpr engine::Vector2 kScreen{1136.0f, 640.0f};
constexpr float kMargin = 4.0f;
constexpr float kGap = 4.0f;
constexpr float kButtonBand = 56.0f;
// The longest group sets the limit: 17 rows of 28 take 476 of the 512 units left between the bands
// (640 less two margins of 4 and two bands of 56 with a gap of 4 each). Rows of 31 would need 527
// and run into the back button's band.
constexpr float kRowHeight = 28.0f;
constexpr float kValueWidth = 56.0f;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 2;

// N comes from the label array, so a column gets as many rows as its group has labels. firstStat
// counts from 0 into kStats. The column is taken by value: cutting rows off its top leaves the
// caller's area as it was.
template <size_t N>
void AddColumn(PrefabBuilder& b, std::array<engine::Ref<Label2D>, N>& labels, size_t firstStat, LayoutArea column) {
  for (size_t i = 0; i < N; ++i) {
    const BattleStatsWindow::StatKey& stat = BattleStatsWindow::kStats[firstStat + i];
    LayoutArea row = column.TakeTop(kRowHeight);
    // Cut off before the caption is placed, because the caption then takes the whole width that
    // remains in the row.
    const LayoutArea value = row.TakeRight(kValueWidth, kGap);
    const std::string name(stat.key);
    // The caption ends where its value begins: the two read as one line.
    b.Label("Caption_" + name, row.centre, {row.size.x, kRowHeight - 2})
        .TextKey(std::string(stat.caption))
        .Fit()
        .AlignInBox(kAlignRight);
    b.Label("Value_" + name, value.centre, {value.size.x, kRowHeight - 2}).Fit().AlignInBox(kAlignLeft).Bind(labels[i]);
  }
}

}  // namespace

// In the reply's order: the counters the battle flow feeds by the model's
// keys (the reply's names at those places), the others by the names.
const std::array<BattleStatsWindow::StatKey, BattleStatsWindow::kStatCount> BattleStatsWindow::kStats = {{
    {K::kStatNames[0], "stats_score_rate"},
    {Stats::kCampaignProgressKey, "stats_campaign_progress"},
    {"campaign_resource1", "stats_campaign_resource1"},
    {"campaign_resource2", "stats_campaign_resource2"},
    {"campaign_resource3", "stats_campaign_resource3"},
    {K::kStatNames[5], "stats_campaign_best_time"},
    {Stats::kBattlesKey, "stats_battles"},
    {K::kStatNames[7], "stats_defences"},
    {Stats::kWinsKey, "stats_wins"},
    {K::kStatNames[9], "stats_defences_won"},
    {Stats::kStarsWonKey, "stats_stars_won"},
    {Stats::kBestWinStreakKey, "stats_best_win_streak"},
    {K::kStatNames[12], "stats_trophies_best"},
    {Stats::kHigherLevelKey, "stats_battles_higher"},
    {Stats::kEqualLevelKey, "stats_battles_equal"},
    {Stats::kLowerLevelKey, "stats_battles_lower"},
    {"attack_resource1", "stats_attack_resource1"},
    {"attack_resource2", "stats_attack_resource2"},
    {"attack_resource3", "stats_attack_resource3"},
    {K::kStatNames[19], "stats_attack_premium"},
    {"attack_units", "stats_attack_units"},
    {"attack_commanders", "stats_attack_commanders"},
    {K::kStatNames[22], "stats_revenge_attacks"},
    {K::kStatNames[23], "stats_clan_donations"},
    {K::kStatNames[24], "stats_clan_requests"},
    {K::kStatNames[25], "stats_clan_war_attacks"},
    {K::kStatNames[26], "stats_clan_war_stars"},
    {Stats::kChoiceFalseKey, "stats_choice_no"},
    {Stats::kChoiceTrueKey, "stats_choice_yes"},
    {K::kStatNames[29], "stats_shields_used"},
    {K::kStatNames[30], "stats_boosts_used"},
    {K::kStatNames[31], "stats_items_used"},
    {K::kStatNames[32], "stats_commanders_levelled"},
    {K::kStatNames[33], "stats_skills_used"},
    {K::kStatNames[34], "stats_buildings_upgraded"},
    {K::kStatNames[35], "stats_units_trained"},
    {K::kStatNames[36], "stats_obstacles_removed"},
    {K::kStatNames[37], "stats_gifts_sent"},
    {K::kStatNames[38], "stats_days_played"},
}};

engine::GameObject* BattleStatsWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BattleStats", parent);
  auto* w = b.Window<BattleStatsWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Backdrop", {0, 0}, kScreen);
  LayoutArea area = LayoutArea::Of(kScreen).Inset(kMargin);
  const LayoutArea top = area.TakeTop(kButtonBand, kGap);
  const LayoutArea bottom = area.TakeBottom(kButtonBand, kGap);
  const std::vector<LayoutArea> columns = area.Row(4, kGap);
  // The start places are running sums of the group sizes: 0, 6, 23 and 36. The last group's 3 rows
  // end at 39, which is kStatCount. A group that changes size moves the ones after it here, but
  // FillStats holds its places as plain numbers and has to be changed by hand.
  AddColumn(b, w->statLabelsA, 0, columns[0]);
  AddColumn(b, w->statLabelsB, kGroupASize, columns[1]);
  AddColumn(b, w->statLabelsC, kGroupASize + kGroupBSize, columns[2]);
  AddColumn(b, w->statLabelsD, kGroupASize + kGroupBSize + kGroupCSize, columns[3]);
  const LayoutArea close = top.Anchored({kButtonBand, kButtonBand}, 1, 0);
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  b.Button("Back", bottom.centre, {180, kButtonBand}).TextKey("stats_back").Bind(w->backButton);
  return b.root();
}

void BattleStatsWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<BattleStatsWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &BattleStatsWindow::BuildPrefab);
}

void BattleStatsWindow::Show() {
  Screen2DHandler::Show();
  const UiEventHandler close = UiEventHandler::Bind(this, &BattleStatsWindow::OnClose);
  // One handler serves both buttons, and an unbound one is skipped.
  for (const engine::Ref<Button2D>& button : {closeButton, backButton}) {
    if (!button) continue;
    BindClick(button, close);
  }
}

void BattleStatsWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  FillStats();
}

void BattleStatsWindow::OnClose(const UiEvent&) { Close(); }

std::string BattleStatsWindow::GetStatText(std::string_view key) {
  const std::string* text = BattleStatsModel::Instance().values.find(std::string(key));
  return text != nullptr ? *text : std::string(kDefaultText);
}

// Presence is tested first, so the model is asked for a value only when it holds the counter.
int64_t BattleStatsWindow::GetStatNumber(std::string_view key) {
  const BattleStatsModel& model = BattleStatsModel::Instance();
  return model.values.find(std::string(key)) != nullptr ? model.GetValue(key) : 0;
}

void BattleStatsWindow::SetStatLabel(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string BattleStatsWindow::Ratio(std::string_view n, std::string_view d, bool percent) {
  const BattleStatsModel& model = BattleStatsModel::Instance();
  // Tested on the stored texts, because GetStatNumber gives 0 both for an absent counter and for
  // one that holds 0, and the two are shown differently.
  if (model.values.find(std::string(n)) == nullptr || model.values.find(std::string(d)) == nullptr) {
    return std::string(kDefaultText);
  }
  const int64_t x = GetStatNumber(n);
  const int64_t y = GetStatNumber(d);
  // A count over nothing has no share to show.
  if (x != 0 && y == 0) return std::string(kDefaultText);
  // A zero count skips the division, so 0 over 0 gives 0 and not NaN. For 7 over 20 the value is
  // 0.35, which the percentage turns into 35.
  float value = x == 0 ? 0.0f : static_cast<float>(x) / static_cast<float>(y);
  if (percent) value *= 100.0f;
  char text[48];
  // No decimals are kept, so the value is rounded: 110 over 70 is about 1.57 and shows as 2.
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  return text + std::string(percent ? kPercentSuffix : "");
}

void BattleStatsWindow::FillStats() {
  // Places count from 1 here, while kStats counts from 0: key(7) reads kStats[6], the battles
  // counter. key(0) would index far outside the array.
  const auto key = [](size_t stat) { return kStats[stat - 1].key; };
  // An absent counter shows the default text alone.
  const auto withSuffix = [](std::string_view stat, std::string_view suffix) {
    const std::string text = GetStatText(stat);
    return text == kDefaultText ? text : text + std::string(suffix);
  };
  SetStatLabel(statLabelsA[0], withSuffix(key(1), kPercentSuffix));
  SetStatLabel(statLabelsA[1], withSuffix(key(2), kProgressSuffix));
  for (size_t i = 2; i < kGroupASize; ++i) SetStatLabel(statLabelsA[i], GetStatText(key(i + 1)));
  SetStatLabel(statLabelsB[0], GetStatText(key(7)));
  SetStatLabel(statLabelsB[1], GetStatText(key(8)));
  // Wins over battles and defences won over defences are percentages; stars won over battles is a
  // plain number. The counters 9, 10 and 11 therefore never appear as their own text.
  SetStatLabel(statLabelsB[2], Ratio(key(9), key(7), true));
  SetStatLabel(statLabelsB[3], Ratio(key(10), key(8), true));
  SetStatLabel(statLabelsB[4], Ratio(key(11), key(7), false));
  // B6 to B17 show the twelfth to the twenty-third counter.
  for (size_t i = 5; i < kGroupBSize; ++i) SetStatLabel(statLabelsB[i], GetStatText(key(i + 7)));
  // The offset is the group's first place: i from 0 to 12 reads counters 24 to 36, and the next
  // line reads 37 to 39.
  for (size_t i = 0; i < kGroupCSize; ++i) SetStatLabel(statLabelsC[i], GetStatText(key(i + 24)));
  for (size_t i = 0; i < kGroupDSize; ++i) SetStatLabel(statLabelsD[i], GetStatText(key(i + 37)));
}

}  // namespace game
