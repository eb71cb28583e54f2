#pragma once
// The clan war's summary: four pages over the current war. Page 0 shows one
// side's participants (two side toggles), pages 1 and 2 the battle logs of
// the own and the opposing clan with a detail panel for a battle, page 3 both
// clans' statistics. The window asks ClanWarRequests for its data; the
// replies call it back while it is registered. Destroyed on close.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class Toggle2D;
class UiEvent;
struct ClanWarMemberStats;
struct ClanWarRankEntry;
struct ClanWarSideStats;

class MatchSummaryWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MatchSummary";
  static constexpr int32_t kPageCount = 4;
  static constexpr int32_t kAgeText = 1563;
  static constexpr int32_t kLevelText = 8;
  static constexpr int32_t kSquadCommanderText = 4383;
  static constexpr int32_t kNoTroopsText = 82;
  // A battle of the log younger than this shows its new marker.
  static constexpr int32_t kNewBattleSeconds = 86400;
  // A battle is replayable up to this age, by the client version it was
  // recorded with.
  static constexpr int32_t kReplaySeconds = 172799;
  // Entry types of the battle log.
  static constexpr int32_t kAttackEntry = 1;
  static constexpr int32_t kDefenceEntry = 2;
  // A battle entry's state once its battle has been reported back.
  static constexpr int32_t kReportedState = 6;
  static constexpr float kTroopListZ = -40.1f;
  static constexpr float kCommanderListZ = -9.1f;
  // The short fixed texts around the numbers.
  static constexpr std::string_view kGainPrefix = "+";       // F1
  static constexpr std::string_view kLossPrefix = "-";       // F2
  static constexpr std::string_view kPercentSuffix = "%";    // F3
  static constexpr std::string_view kPairSeparator = " / ";  // F4
  static constexpr std::string_view kTopSuffix = " pts";     // F5
  static constexpr std::string_view kAttacksSuffix = " left";  // F6
  static constexpr std::string_view kCountPrefix = "x";      // F7
  static constexpr std::string_view kLevelPrefix = "Lv.";    // F8
  static constexpr std::string_view kZeroText = "-";         // F9
  static constexpr std::string_view kOpponentReplayMode = "opponent_log";  // M1
  static constexpr std::string_view kOwnReplayMode = "own_log";            // M2
  static constexpr std::string_view kFirstIcon = "war_bonus_a";
  static constexpr std::string_view kSecondIcon = "war_bonus_b";
  // The last replayed war battle's result figure, for the replay's result.
  static constexpr std::string_view kReplayFigureKey = "war_replay_figure";
  // Named children of the battle rows and of the detail cells.
  static constexpr std::string_view kLeftPanel = "Left";
  static constexpr std::string_view kRightPanel = "Right";
  static constexpr std::string_view kPanelPicture = "Picture";
  static constexpr std::string_view kPanelName = "Name";
  static constexpr std::string_view kPanelLevel = "Level";
  static constexpr std::string_view kCellLevel = "Level";
  static constexpr std::string_view kCellMark = "Mark";
  static constexpr size_t kParticipantParts = 9;
  static constexpr size_t kBattleParts = 27;
  static constexpr size_t kStatCount = 12;

  struct TopSlot {
    engine::Ref<Label2D> picture;
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> value;
  };
  struct StatsColumn {
    engine::Ref<Label2D> emblem;
    engine::Ref<Label2D> name;
    // Statistic labels 1..12 in the column's order; the column's spare
    // element sits between the third and the fourth.
    std::array<engine::Ref<Label2D>, kStatCount> stats;
    engine::Ref<Element2D> spare;
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: back to page 0 on the own side, detail panel and top
  // pictures hidden, both side reports and the statistics asked for.
  void Open(bool flag) override;
  // The overview's opening of the window.
  void OpenWindow() { Open(); }

  void OnClosePressed(const UiEvent& event);
  void OnBackPressed(const UiEvent& event);
  void SelectPage(int32_t page);
  void OnPageTabPressed(const UiEvent& event);

  // ---- page 0: participants ----
  void ShowClanHeads();
  void ShowSideReport();
  void FillParticipantRows(const ClanWarMemberStats* report);
  void FillTopEntries(const std::vector<ClanWarRankEntry>* top);
  void OnOwnSidePressed(const UiEvent& event);
  void OnOpponentSidePressed(const UiEvent& event);

  // ---- page 3: statistics ----
  void ShowClanStats();
  void FillOwnClanStats(const ClanWarSideStats& stats);
  void FillOpponentClanStats(const ClanWarSideStats& stats);

  // ---- pages 1 and 2: battle logs ----
  void RequestOwnBattleLog();
  void RequestOpponentBattleLog();
  void ShowOwnBattleLog(const std::vector<ClanWarBattleLogEntry>& entries);
  void ShowOpponentBattleLog(const std::vector<ClanWarBattleLogEntry>& entries);
  void FillBattleLog(const std::vector<ClanWarBattleLogEntry>& entries, bool ownSide);
  void FillBattleRow(Element2D* row, ClanWarBattleLogEntry& entry, bool ownSide);
  static void FillMemberPanel(engine::Transform* panel, const ClanWarParticipant* participant);
  void OnBattleSelected(const UiEvent& event);

  // ---- the battle's detail and actions ----
  void ShowBattleDetail();
  ClanWarBattleLogEntry* GetSelectedBattle();
  void OnDetailClosePressed(const UiEvent& event);
  void SetTargetFromBattle();
  void OnVisitPressed(const UiEvent& event);
  void OnReplayPressed(const UiEvent& event);
  void OnAttackPressed(const UiEvent& event);
  // The battle may be replayed: young enough and recorded by this client.
  static bool IsReplayable(const ClanWarBattleLogEntry& battle);

  std::array<engine::Ref<Toggle2D>, kPageCount> pageToggles;
  engine::Ref<Button2D> backButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> page0Container;
  engine::Ref<Toggle2D> ownSideToggle;
  engine::Ref<Label2D> ownEmblem;
  engine::Ref<Label2D> ownName;
  engine::Ref<Toggle2D> opponentSideToggle;
  engine::Ref<Label2D> opponentEmblem;
  engine::Ref<Label2D> opponentName;
  engine::Ref<Label2D> summaryNumber1;
  engine::Ref<Label2D> summaryNumber2;
  std::array<TopSlot, 3> topSlots;
  engine::Ref<ListView2D> participantList;
  engine::Ref<Element2D> page3Container;
  engine::Ref<Label2D> ownWarTier;
  engine::Ref<Label2D> opponentWarTier;
  StatsColumn ownStats;
  StatsColumn opponentStats;
  engine::Ref<ListView2D> battleList;
  engine::Ref<Element2D> detailPanel;
  engine::Ref<Button2D> detailCloseButton;
  engine::Ref<ListView2D> commanderList;
  engine::Ref<ListView2D> troopList;
  engine::Ref<Element2D> refreshHidden;
  engine::Ref<Button2D> attackButton;  // action button 1
  engine::Ref<Element2D> spareElement;
  engine::Ref<Button2D> visitButton;   // action button 2
  engine::Ref<Button2D> replayButton;  // also action button 3
  int32_t selectedBattleIndex = 0;
  std::shared_ptr<engine::Texture> summaryIcon1;
  std::shared_ptr<engine::Texture> summaryIcon2;
  bool ownSideSelected = true;
  int32_t currentPage = 0;
  std::vector<ClanWarBattleLogEntry> battleEntries;
};

}  // namespace game
