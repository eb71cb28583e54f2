#pragma once
// The standings of the entry board's six sides: a table in rank order, the
// detail of one side (its items and members) stepped through in rank order,
// a leaderboard of up to six players and a help panel. Only the replies of
// the standings (430007) and the results (430019) fill it; the return flag
// they carry decides whether closing also closes the entry board.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class BoardStandingsWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BoardStandings";
  static constexpr int32_t kSideCount = 6;
  static constexpr size_t kItemRows = 12;
  static constexpr size_t kMemberRows = 30;
  static constexpr size_t kLeaderRows = 6;

  static constexpr int32_t kHeaderText = 3257;       // "{0}": board id
  static constexpr int32_t kRankText = 2644;         // "{0}": rank
  static constexpr int32_t kScoreText = 2645;        // "{0}": score
  static constexpr int32_t kSideCountText = 2646;    // "{0}": count
  static constexpr int32_t kBonusRewardText = 3318;  // "{0}" reward, "{1}" bonus
  static constexpr int32_t kLeaderRankText = 3312;   // "{0}": place
  static constexpr int32_t kLeaderPointsText = 3319;
  static constexpr int32_t kLeaderCountText = 3313;
  static constexpr int32_t kLevelText = 8;
  static constexpr int32_t kTitleText = 3221;
  static constexpr int32_t kNoLeaderboardText = 3314;
  static constexpr int32_t kPercentText = 5318;      // "{0}": a percentage, as the board shows it
  static constexpr int32_t kItemRateText = 2615;     // "{0}": amount per hour
  static constexpr int32_t kItemIntervalText = 2620; // "{0}": minutes
  // The detail panel's item rows change what they show this often.
  static constexpr float kCycleSeconds = 3.0f;

  struct SideMember {
    std::string id;
    int32_t points = 0;
    float reward = 0.0f;
    std::string name;
  };
  struct ItemAmount {
    int32_t itemId = 0;
    int32_t baseAmount = 0;
  };
  struct LeaderEntry {
    int32_t id = 0;
    std::string name;
    std::string picture;
    int32_t level = 0;
    std::string avatarId;
    std::string labelText;
    int32_t points = 0;
    int32_t secondCount = 0;
    int32_t countA = 0;
    int32_t countB = 0;
    int32_t countC = 0;
    int32_t side = 0;
  };

  // The standings table's rows, in rank order.
  struct StandingsRow {
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> rank, name, score, percent, held;
    std::array<engine::Ref<engine::GameObject>, kSideCount> markers;
  };
  struct ItemRow {
    engine::Ref<engine::GameObject> row;
    // Sides 0..5 produce it; the seventh: nobody does.
    std::array<engine::Ref<engine::GameObject>, kSideCount + 1> markers;
    engine::Ref<Label2D> value, name;
  };
  struct MemberRow {
    engine::Ref<engine::GameObject> row;
    std::array<engine::Ref<engine::GameObject>, kSideCount> markers;
    engine::Ref<Label2D> rank, name, points, reward;
  };
  struct LeaderRow {
    engine::Ref<engine::GameObject> row;
    engine::Ref<Label2D> rank, labelText, points, secondCount, countAB, countC, level, name;
    engine::Ref<Label2D> picture, avatar, levelIcon;
    std::array<engine::Ref<engine::GameObject>, kSideCount> markers;
  };

  engine::Ref<engine::GameObject> detailPanel, standingsPanel, helpPanel, leaderboardPanel;
  // Detail panel.
  engine::Ref<Button2D> detailCloseButton, previousButton, nextButton, backButton;
  std::array<engine::Ref<Label2D>, kSideCount> tabHighlights, tabLabels;
  engine::Ref<Label2D> iconLabel, rankLabel, nameLabel, scoreLabel, sideCountLabel, bonusLabel;
  engine::Ref<ScrollView2D> memberScroll;
  std::array<ItemRow, kItemRows> itemRows;
  std::array<MemberRow, kMemberRows> memberRows;
  // Standings panel.
  engine::Ref<Label2D> headerLabel;
  engine::Ref<Button2D> standingsCloseButton, helpButton, leaderboardButton;
  std::array<StandingsRow, kSideCount> standingsRows;
  // Help panel.
  engine::Ref<Button2D> helpCloseButton;
  // Leaderboard panel.
  engine::Ref<Button2D> reloadButton, leaderboardCloseButton;
  engine::Ref<Label2D> emptyListLabel;
  engine::Ref<engine::GameObject> listObject;
  std::array<LeaderRow, kLeaderRows> leaderRows;

  std::array<int32_t, kSideCount> scores{};
  std::array<int32_t, kSideCount> ranks{};
  std::array<int32_t, kSideCount> sideCounts{};
  std::array<std::string, kSideCount> sideNames;
  std::array<std::string, kSideCount> sideIcons;
  std::map<int32_t, std::vector<SideMember>> membersBySide;
  std::map<int32_t, std::vector<ItemAmount>> itemsBySide;
  int32_t itemRowCount = 0;
  std::vector<int32_t> rankOrder;
  int32_t orderPosition = 0;
  bool returnFlag = false;
  int32_t shownSide = -1;
  std::optional<std::vector<LeaderEntry>> cachedLeaderboard;
  // The standings panel was shown once; its leaderboard button was decided
  // then.
  bool standingsPanelMade = false;
  // The detail panel's item rows: when they last changed (Time.time) and
  // what they show: 0 the amounts, 1 the rates, 2 the intervals.
  float cycleTime = 0.0f;
  int32_t cyclePhase = 0;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The sides in rank order: highest score first, a tie to the lower side
  // index.
  static std::vector<int32_t> RankOrder(const std::array<int32_t, kSideCount>& scores);
  // A side's whole percentage of the total (a total of 0 counts as 1).
  static int32_t Percent(int32_t score, const std::array<int32_t, kSideCount>& scores);

  void Show() override;
  // The detail panel's item rows change every three seconds while it shows.
  void Update() override;
  using Screen2DHandler::Close;
  // Closes; from the board outside its battle phase and without the return
  // flag the board closes too and the HUD comes back.
  void Close(bool flag) override;

  void SetStandings(const std::array<int32_t, kSideCount>& sideScores,
                    const std::array<std::string, kSideCount>& names,
                    const std::array<int32_t, kSideCount>& counts,
                    const std::array<std::string, kSideCount>& icons,
                    std::map<int32_t, std::vector<SideMember>> members,
                    std::map<int32_t, std::vector<ItemAmount>> items, bool returnFlag);
  void FillStandings();
  // Sides outside 0..5 show nothing.
  void ShowSideDetail(int32_t side);
  void ShowLeaderboard(std::vector<LeaderEntry> entries, bool returnFlag);

  void ShowDetailPanel(bool show);
  void ShowStandingsPanel(bool show);
  void ShowHelpPanel(bool show);
  void ShowLeaderboardPanel(bool show);

  void OnSideRow(const UiEvent& event);
  void OnPreviousSide(const UiEvent& event);
  void OnNextSide(const UiEvent& event);
  void OnLeaderboard(const UiEvent& event);
  void OnReloadStandings(const UiEvent& event);

  // A member's reward: 0 for 0 points, else the whole part of the stage's
  // reward base times the rank's reward factor times the board's member
  // factor, plus the side's share of the board's pool, plus the points times
  // the reward per point. A total of 0 counts as 1.
  static float MemberReward(int32_t points, int32_t rank, int32_t sideScore, float total);

  // The data key under which a standings row carries its side.
  static constexpr std::string_view kSideKey = "side";

 private:
  void OnCloseClicked(const UiEvent&) { Close(); }
  void OnShowHelp(const UiEvent&) { ShowHelpPanel(true); }
  void OnHideHelp(const UiEvent&) { ShowHelpPanel(false); }
  void OnBackToStandings(const UiEvent&) { FillStandings(); }
  void ShowSideAt(int32_t position);
  // The shown side's item rows on their amounts and names.
  void ShowItemAmounts();
};

}  // namespace game
