// The four pages of the clan war summary: one side's participants, both
// clans' statistics, the two battle logs and a battle's detail with its
// visit, replay and attack actions.

#include <string>

#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarRequests.h"
#include "game/models/ClanWarState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Analytics names of the replay action.
constexpr std::string_view kReplayCategory = "clan_war";
constexpr std::string_view kReplayAction = "war_replay";
constexpr std::string_view kReplayLabel = "summary";
constexpr std::string_view kReplayUserKey = "user_id";
constexpr std::string_view kReplayEvent = "war_replay";
constexpr std::string_view kReplayModeKey = "mode";
constexpr std::string_view kReplayReferenceKey = "reference";
constexpr std::string_view kReplayStarsKey = "stars";

// Returns a reference instead of a copy, so a caller that wants to extend the text has to build
// its own string first, as commanderCell does when it appends to a name.
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Tests the reference before using it, so an element that is not bound is skipped and the callers
// can switch whole groups without checking each one.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Null covers several cases at once: the cell is no ListItem2D, the index lies past its parts,
// that part is unset, or its object has no T. Callers therefore need a single test, and the row
// code can address a part that a cell does not have.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

void PartShown(Element2D* cell, size_t index, bool shown) {
  if (auto* part = Part<Element2D>(cell, index)) part->SetVisible(shown);
}

void PartText(Element2D* cell, size_t index, std::string_view text) {
  if (auto* part = Part<Label2D>(cell, index)) part->SetText(text);
}

// Looks a child up by name and accepts a null parent, so the result of PartObject can be passed
// straight in.
template <class T>
T* Child(engine::Transform* under, std::string_view name) {
  if (under == nullptr) return nullptr;
  engine::Transform* found = under->Find(std::string(name));
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The object of a cell's part, whose named children some cells carry.
engine::Transform* PartObject(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->transform();
}

// The battle time is scaled by 1000 for the clock. The product is formed in 64 bits: 1,700,000,000
// becomes 1,700,000,000,000, which a 32-bit integer could not hold.
int32_t AgeSeconds(int64_t battleTime) { return GameClock::SecondsSince(battleTime * 1000); }

std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

// ---- page 0 ----

void MatchSummaryWindow::ShowClanHeads() {
  // Fills each side's emblem and name only when its summary exists; otherwise that side's labels
  // keep what they showed before.
  const ClanWarModel& model = ClanWarModel::Instance();
  const std::shared_ptr<ClanWarSideSummary>& own = model.GetOwnSummary();
  const std::shared_ptr<ClanWarSideSummary>& opponent = model.GetOpponentSummary();
  ResourceLoader& loader = ResourceLoader::Instance();
  if (own) {
    if (ownEmblem) ownEmblem->SetTexture(loader.LoadPrefixedIcon(Decimal(own->emblem)));
    if (ownName) ownName->SetText(own->clanName);
  }
  if (opponent) {
    if (opponentEmblem) opponentEmblem->SetTexture(loader.LoadPrefixedIcon(Decimal(opponent->emblem)));
    if (opponentName) opponentName->SetText(opponent->clanName);
  }
  // Puts the toggles and ownSideSelected back on the own side together, because ShowSideReport
  // reads only the flag. The participant rows are not refreshed here; that takes a separate
  // ShowSideReport call.
  if (ownSideToggle) ownSideToggle->SetOn(true);
  if (opponentSideToggle) opponentSideToggle->SetOn(false);
  ownSideSelected = true;
}

// Draws the side chosen by ownSideSelected from the report ClanWarRequests holds at this moment.
// It sends no request itself, so a reply that arrives later needs another call to become visible.
// With no report, the null arguments empty the list and hide the top slots.
void MatchSummaryWindow::ShowSideReport() {
  const std::shared_ptr<ClanWarMemberStats>& report = ClanWarRequests::Instance().GetSideDetails(ownSideSelected);
  if (!report) {
    FillParticipantRows(nullptr);
    FillTopEntries(nullptr);
    return;
  }
  FillParticipantRows(report.get());
  // Turns the optional ranking into a plain pointer, null when there is none, which FillTopEntries
  // takes as the sign to leave its slots hidden.
  FillTopEntries(report->ranking ? &*report->ranking : nullptr);
  // Without the side's summary the figures stay blank.
  const ClanWarSideSummary* summary = report->summary.get();
  if (summaryNumber1) {
    summaryNumber1->SetText(summary != nullptr ? Decimal(summary->sideValueA) + std::string(kPercentSuffix) : "");
  }
  if (summaryNumber2) {
    summaryNumber2->SetText(summary != nullptr ? Decimal(summary->sideValueB) + std::string(kPercentSuffix) : "");
  }
}

// Rebuilds the list from nothing. Clearing comes before the check of the report, so a null report
// or one without members leaves an empty list and not the rows of the side shown before.
void MatchSummaryWindow::FillParticipantRows(const ClanWarMemberStats* report) {
  if (!participantList) return;
  participantList->Clear();
  if (report == nullptr || !report->members || report->members->empty()) return;
  const std::vector<std::shared_ptr<ClanWarParticipant>>& members = *report->members;
  const std::vector<Element2D*> cells = participantList->AddItems(static_cast<int32_t>(members.size()));
  const ClanWarModel& model = ClanWarModel::Instance();
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  // True only while the first two countdowns have run out and the third is still running: 0, 0,
  // 3600 gives true, while 0, 0, 0 and 10, 0, 3600 give false. Without timing it is false, and the
  // lineup pair in part 8 stays visible.
  const bool finalPhase =
      timing != nullptr && timing->phase1Seconds <= 0 && timing->phase2Seconds <= 0 && timing->phase3Seconds > 0;
  // Bounded by both lengths, so it holds even if the list hands back fewer cells than asked for. A
  // null member is skipped without moving the others up: cell i belongs to member i.
  for (size_t i = 0; i < cells.size() && i < members.size(); ++i) {
    Element2D* cell = cells[i];
    if (!members[i]) continue;
    const ClanWarParticipant& p = *members[i];
    if (auto* picture = Part<Label2D>(cell, 0)) ProfilePictureCache::Instance().ShowPicture(picture, p.avatar);
    PartText(cell, 1, p.name);
    PartText(cell, 2, Decimal(p.level));
    PartText(cell, 3, Decimal(p.markerNumber));
    // Counts down from two attacks: with none used the text is "2 left", with both used "0 left".
    // The result is not clamped, so attacksUsed is expected to lie between 0 and 2.
    PartText(cell, 4, Decimal(2 - p.attacksUsed) + std::string(kAttacksSuffix));
    PartText(cell, 5, Decimal(p.memberValueA));
    // These two values come from the war model by user id, not from the participant record that
    // fills the other parts.
    PartText(cell, 6, Decimal(model.GetSideValueA(p.userId)));
    PartText(cell, 7, Decimal(model.GetSideValueB(p.userId)));
    // Joins both lineup values, for example 3 and 5, into "3 / 5". The next line hides the whole
    // part during the final phase.
    PartText(cell, 8, Decimal(p.lineupValue1) + std::string(kPairSeparator) + Decimal(p.lineupValue2));
    PartShown(cell, 8, !finalPhase);
  }
}

// Hides every slot first, so a null or short ranking leaves no names from the other side behind.
// With two entries, for example, the third slot stays hidden.
void MatchSummaryWindow::FillTopEntries(const std::vector<ClanWarRankEntry>* top) {
  for (const TopSlot& slot : topSlots) {
    Shown(slot.picture, false);
    Shown(slot.name, false);
    Shown(slot.value, false);
  }
  if (top == nullptr) return;
  for (size_t k = 0; k < topSlots.size() && k < top->size(); ++k) {
    const TopSlot& slot = topSlots[k];
    const ClanWarRankEntry& entry = (*top)[k];
    Shown(slot.name, true);
    if (slot.name) slot.name->SetText(entry.name);
    Shown(slot.picture, true);
    Shown(slot.value, true);
    if (slot.value) {
      // A rankValue of 120 reads "+120 pts".
      slot.value->SetText(std::string(kGainPrefix) + Decimal(entry.rankValue) + std::string(kTopSuffix));
    }
    // The slot was made visible just above and is hidden again here if there is no picture to
    // show. The following entry keeps its own slot and does not move up.
    if (slot.picture && !entry.avatar.empty()) {
      ProfilePictureCache::Instance().ShowPicture(slot.picture.Get(), entry.avatar);
    } else {
      // An entry without a picture is not shown; its slot stays empty.
      Shown(slot.name, false);
      Shown(slot.picture, false);
      Shown(slot.value, false);
    }
  }
}

// Sets both toggles explicitly so that exactly one is on, and changes ownSideSelected before
// ShowSideReport, which picks the report by that flag. OnOpponentSidePressed mirrors this.
void MatchSummaryWindow::OnOwnSidePressed(const UiEvent& /*event*/) {
  ownSideSelected = true;
  if (ownSideToggle) ownSideToggle->SetOn(true);
  if (opponentSideToggle) opponentSideToggle->SetOn(false);
  ShowSideReport();
}

void MatchSummaryWindow::OnOpponentSidePressed(const UiEvent& /*event*/) {
  ownSideSelected = false;
  if (ownSideToggle) ownSideToggle->SetOn(false);
  if (opponentSideToggle) opponentSideToggle->SetOn(true);
  ShowSideReport();
}

// ---- page 3 ----

namespace {

// The column's labels show the record's statistics in this order (1-based).
constexpr std::array<int32_t, MatchSummaryWindow::kStatCount> kColumnOrder = {1, 2, 3, 8, 9, 10, 4, 6, 5, 7, 11, 12};

// Gives statistic n, counted from 1, out of the record. There is no range check: n must be 1 to
// 12, which kColumnOrder keeps to. A new statistic means changing this array, kColumnOrder and
// kStatCount together.
int32_t Statistic(const ClanWarSideStats& s, int32_t n) {
  const int32_t values[MatchSummaryWindow::kStatCount] = {
      s.warValue,    s.statValue1, s.statValue2, s.statValue3, s.statValue4,  s.statValue5,
      s.statValue6,  s.statValue7, s.statValue8, s.statValue9, s.statValue10, s.tieBreakValue};
  return values[n - 1];
}

// Label i shows statistic kColumnOrder[i], not statistic i + 1. The fourth label (i = 3) maps to
// 8, which Statistic reads from values[7], that is statValue7.
void FillColumn(const MatchSummaryWindow::StatsColumn& column, const ClanWarSideStats& stats, int32_t emblem,
                const std::string& name) {
  if (column.emblem) column.emblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(emblem)));
  if (column.name) column.name->SetText(name);
  for (size_t i = 0; i < column.stats.size(); ++i) {
    if (column.stats[i]) column.stats[i]->SetText(std::to_string(Statistic(stats, kColumnOrder[i])));
  }
}

}  // namespace

// The two records are tested separately, so one column can be filled while the other still waits
// for its data. The first record belongs to the own clan, the second to the opponent.
void MatchSummaryWindow::ShowClanStats() {
  const ClanWarRequests& requests = ClanWarRequests::Instance();
  if (requests.GetStatsFirst()) FillOwnClanStats(*requests.GetStatsFirst());
  if (requests.GetStatsSecond()) FillOpponentClanStats(*requests.GetStatsSecond());
}

// The own name and emblem come from the clan model, so this column does not depend on a war
// summary being present.
void MatchSummaryWindow::FillOwnClanStats(const ClanWarSideStats& stats) {
  const ClanInfo& clan = ClanModel::Instance().ownClan;
  FillColumn(ownStats, stats, clan.emblem, clan.name);
}

void MatchSummaryWindow::FillOpponentClanStats(const ClanWarSideStats& stats) {
  const std::shared_ptr<ClanWarSideSummary>& summary = ClanWarModel::Instance().GetOpponentSummary();
  // Without the opponent's summary the statistics are still shown, under emblem 0 and an empty
  // name.
  FillColumn(opponentStats, stats, summary ? summary->emblem : 0, summary ? summary->clanName : std::string());
}

// ---- pages 1 and 2 ----

void MatchSummaryWindow::RequestOwnBattleLog() {
  // Both logs share this one list, so it is emptied before asking; otherwise the rows of the other
  // log would stay on screen until the reply arrives.
  if (battleList) battleList->Clear();
  ClanWarRequests::Instance().ShowOwnBattles();
}

void MatchSummaryWindow::RequestOpponentBattleLog() {
  if (battleList) battleList->Clear();
  ClanWarRequests::Instance().ShowOpponentBattles();
}

void MatchSummaryWindow::ShowOwnBattleLog(const std::vector<ClanWarBattleLogEntry>& entries) {
  // A reply can come in after the player has moved to another page. The page check drops it then,
  // so that it does not overwrite the shared list with the wrong log.
  if (currentPage == 1) FillBattleLog(entries, true);
}

void MatchSummaryWindow::ShowOpponentBattleLog(const std::vector<ClanWarBattleLogEntry>& entries) {
  if (currentPage == 2) FillBattleLog(entries, false);
}

// Replaces both the rows and battleEntries. They must keep the same order and length, because the
// list's selected index is later used directly as an index into battleEntries.
void MatchSummaryWindow::FillBattleLog(const std::vector<ClanWarBattleLogEntry>& entries, bool ownSide) {
  if (!battleList) return;
  battleList->Clear();
  const std::vector<Element2D*> cells = battleList->AddItems(static_cast<int32_t>(entries.size()));
  // The window keeps its own copy, which FillBattleRow may modify and the detail actions read
  // later. Assigning it invalidates pointers obtained earlier from GetSelectedBattle.
  battleEntries = entries;
  for (size_t i = 0; i < cells.size() && i < battleEntries.size(); ++i) FillBattleRow(cells[i], battleEntries[i], ownSide);
}

// Fills one freshly added row. Many parts are only ever hidden here and not shown again, so the
// row must start in its prefab state, which FillBattleLog provides by clearing the list and adding
// new items.
void MatchSummaryWindow::FillBattleRow(Element2D* row, ClanWarBattleLogEntry& entry, bool ownSide) {
  if (row == nullptr) return;
  engine::Transform* rowObject = row->transform();
  const ClanWarParticipant* memberA = entry.attacker.get();
  const ClanWarParticipant* memberB = entry.defender.get();
  // The own log puts the attacker on the left, the opponent's log puts the defender there. If a
  // participant is missing, its panel is left untouched.
  FillMemberPanel(rowObject->Find(std::string(kLeftPanel)), ownSide ? memberA : memberB);
  FillMemberPanel(rowObject->Find(std::string(kRightPanel)), ownSide ? memberB : memberA);

  const bool won = entry.won;
  const std::string figure = Decimal(entry.resultPercent) + std::string(kPercentSuffix);
  // Taken from the page toggle and not from ownSide; it decides the sign of the amounts and
  // whether part 20 can appear. An unbound toggle counts as not being the opponent's page.
  const bool opponentPage = pageToggles[2] && pageToggles[2]->IsOn();
  if (entry.entryKind == kAttackEntry || entry.entryKind == kDefenceEntry) {
    // Parts 4 and 5 are the won and lost variants, and the percentage goes to the matching label,
    // 6 or 7. A won battle at 85 writes "85%" into part 6.
    PartShown(row, 4, won);
    PartShown(row, 5, !won);
    PartText(row, won ? 6 : 7, figure);
    if (entry.entryKind == kDefenceEntry) {
      // Defence entries carry no points, so the points labels 8 and 9 are hidden along with parts
      // 10 to 12.
      for (size_t i = 8; i <= 12; ++i) PartShown(row, i, false);
    } else {
      // The sign comes from the outcome, not from the number: a change of 12 reads "+12" when won
      // and "-12" when lost. Zero gives a lone dash in either case.
      const std::string points = entry.pointsChange == 0
                                     ? std::string(kZeroText)
                                     : std::string(won ? kGainPrefix : kLossPrefix) + Decimal(entry.pointsChange);
      PartText(row, won ? 8 : 9, points);
      // The three amounts go to parts 13, 14 and 15. Their sign depends on the page, minus on the
      // opponent's log and plus on the own one, and not on who won.
      const int32_t amounts[3] = {entry.resultValue1, entry.resultValue2, entry.resultValue3};
      for (size_t i = 0; i < 3; ++i) {
        const std::string prefix(opponentPage ? kLossPrefix : kGainPrefix);
        PartText(row, 13 + i, amounts[i] == 0 ? std::string(kZeroText) : prefix + DeviceUtil::FormatCount(amounts[i]));
      }
    }
  } else {
    // An unknown type is logged and then carries on: age, note and stars below are still filled
    // in, only the outcome and the amounts are left out.
    DebugLog::Info("war battle log: entry of type " + Decimal(entry.entryKind) + " shows its common part");
  }

  const int32_t age = AgeSeconds(entry.battleTime);
  // The formatted age is also stored in the window's copy of the entry, which is why the entry is
  // passed as non-const.
  entry.agoText = DurationFormatter::Format(age);
  if (Part<Label2D>(row, 16) != nullptr) PartText(row, 16, SafeFormat::Format(Text(kAgeText), entry.agoText));
  if (Part<Element2D>(row, 17) != nullptr) {
    // Part 18 takes the note's text; with an empty note part 17 is hidden instead.
    if (!entry.note.empty()) {
      PartText(row, 18, entry.note);
    } else {
      PartShown(row, 17, false);
    }
  }
  // Only hides the marker. At exactly 86400 seconds it is still shown, from 86401 on it is gone.
  if (AgeSeconds(entry.battleTime) > kNewBattleSeconds) PartShown(row, 19, false);
  if (entry.entryKind == kAttackEntry) {
    // Needs three things at once: an attack entry, the opponent's page, and a state other than
    // kReportedState. In all other cases the part is hidden.
    PartShown(row, 20, opponentPage && entry.state != kReportedState);
  } else {
    PartShown(row, 20, false);
  }
  // Parts 21 to 23 are the empty stars, 24 to 26 the full ones. With two stars, 24 and 25 are
  // shown full and 23 empty. A negative count hides all six, while zero shows three empty ones.
  for (int32_t star = 1; star <= 3; ++star) {
    const size_t empty = 20 + static_cast<size_t>(star);
    const size_t full = 23 + static_cast<size_t>(star);
    if (entry.stars < 0) {
      PartShown(row, empty, false);
      PartShown(row, full, false);
    } else {
      PartShown(row, empty, entry.stars < star);
      PartShown(row, full, entry.stars >= star);
    }
  }
}

// Finds its labels by child name, so renaming a child in the prefab silently leaves that label
// unfilled. The panels of both sides use the same names.
void MatchSummaryWindow::FillMemberPanel(engine::Transform* panel, const ClanWarParticipant* participant) {
  if (panel == nullptr || participant == nullptr) return;
  if (auto* picture = Child<Label2D>(panel, kPanelPicture)) {
    ProfilePictureCache::Instance().ShowPicture(picture, participant->avatar);
  }
  if (auto* name = Child<Label2D>(panel, kPanelName)) name->SetText(participant->name);
  if (auto* level = Child<Label2D>(panel, kPanelLevel)) {
    std::string text = SafeFormat::Format(Text(kLevelText), Decimal(participant->level));
    if (std::shared_ptr<const PlayerLevelRow> row = GameDataRegistry::Instance().GetPlayerLevelRow(participant->level)) {
      // The loss prefix serves only as a dash between level and title here. A level without a row
      // in the game data shows the level text alone.
      text += std::string(kLossPrefix) + row->GetTitle();
    }
    level->SetText(text);
  }
}

// Stores the row's index and not a pointer, so the entry is looked up anew, with its bounds
// checked, by each action that follows.
void MatchSummaryWindow::OnBattleSelected(const UiEvent& /*event*/) {
  if (battleList) selectedBattleIndex = battleList->GetSelectedIndex();
  ShowBattleDetail();
}

// ---- the battle's detail and actions ----

ClanWarBattleLogEntry* MatchSummaryWindow::GetSelectedBattle() {
  // Null when the log is empty or the index is outside it, for example a negative index for no
  // selection. The pointer refers into battleEntries and holds only until the log is filled again.
  if (battleEntries.empty() || selectedBattleIndex < 0 ||
      selectedBattleIndex >= static_cast<int32_t>(battleEntries.size())) {
    return nullptr;
  }
  return &battleEntries[static_cast<size_t>(selectedBattleIndex)];
}

bool MatchSummaryWindow::IsReplayable(const ClanWarBattleLogEntry& battle) {
  // Both conditions must hold. The age limit is inclusive and lies one second short of 48 hours:
  // 172799 passes, 172800 does not. The age is measured at the call, so the answer for the same
  // battle can change over time.
  return AgeSeconds(battle.battleTime) <= kReplaySeconds && battle.clientVersion == BattleCommandLog::GetClientVersion();
}

void MatchSummaryWindow::ShowBattleDetail() {
  Shown(detailPanel, true);
  const ClanWarBattleLogEntry* battle = GetSelectedBattle();
  if (battle == nullptr) return;
  GameDataRegistry& data = GameDataRegistry::Instance();
  ResourceLoader& loader = ResourceLoader::Instance();
  if (ListView2D* list = troopList.Get()) {
    list->Clear();
    // One list takes both groups. With three entries in unitsUsed and two in countsById, five
    // cells are added: 0 to 2 for the first group, 3 and 4 for the second.
    const size_t n = battle->unitsUsed.size() + battle->countsById.size();
    const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(n));
    size_t j = 0;
    // Takes the next free cell and fills what both groups have in common. The counter j is
    // captured by reference, so the second loop continues where the first stopped. Null means the
    // cells have run out, and the loops end on it. An id without a troop row still gets its count,
    // but no icon.
    const auto troopCell = [&](int32_t id, int32_t count) -> Element2D* {
      if (j >= cells.size()) return nullptr;
      Element2D* cell = cells[j++];
      if (std::shared_ptr<const TroopRow> row = data.GetTroopRow(id)) {
        if (auto* icon = Part<Label2D>(cell, 0)) IconSheet::ShowOr(icon, loader.LoadCategory3Icon(row->iconName), IconSheet::ForTroop(row.get()));
      }
      PartText(cell, 1, std::string(kCountPrefix) + Decimal(count));
      return cell;
    };
    for (const auto& [id, count] : battle->unitsUsed) {
      Element2D* cell = troopCell(id, count);
      if (cell == nullptr) break;
      // Part 2 tells the groups apart: hidden for unitsUsed, shown for countsById.
      PartShown(cell, 2, false);
      // The level is optional. If the map has none for this id, the label keeps its prefab text.
      if (const int32_t* level = battle->unitLevels.find(id)) {
        if (auto* label = Child<Label2D>(PartObject(cell, 0), kCellLevel)) {
          label->SetText(std::string(kLevelPrefix) + Decimal(*level));
        }
      }
    }
    for (const auto& [id, count] : battle->countsById) {
      Element2D* cell = troopCell(id, count);
      if (cell == nullptr) break;
      PartShown(cell, 2, true);
      // This group has no levels to show, so the level label and the mark inside the icon are both
      // hidden.
      if (auto* a = Child<Element2D>(PartObject(cell, 0), kCellLevel)) a->SetVisible(false);
      if (auto* b = Child<Element2D>(PartObject(cell, 0), kCellMark)) b->SetVisible(false);
    }
    if (!cells.empty()) {
      // The position is read only after centring, so the x and y that result from it are kept and
      // just the depth is replaced. An empty list is not moved.
      list->CenterContent();
      const engine::Vector3 at = list->transform()->localPosition();
      list->transform()->SetLocalPosition({at.x, at.y, kTroopListZ});
    }
  }
  if (ListView2D* list = commanderList.Get()) {
    list->Clear();
    const std::vector<Element2D*> cells =
        list->AddItems(static_cast<int32_t>(battle->commanderIds.size() + battle->squadIds.size()));
    size_t j = 0;
    // Shared by commanders and squads, which differ in the level map passed in, the name's suffix
    // and the hidden mark. An id without a row has no icon, and its name is empty apart from the
    // squad suffix.
    const auto commanderCell = [&](int32_t id, const PlayerBattleData::IdMap& levels, bool squad) {
      if (j >= cells.size()) return;
      Element2D* cell = cells[j++];
      PartText(cell, 1, "");
      std::string name;
      if (std::shared_ptr<const CommanderRow> row = data.GetCommanderRow(id)) {
        if (auto* icon = Part<Label2D>(cell, 0)) icon->SetTexture(loader.LoadCategory5Icon(row->imageName));
        name = row->GetName();
      }
      PartText(cell, 2, squad ? name + Text(kSquadCommanderText) : name);
      if (const int32_t* level = levels.find(id)) {
        if (auto* label = Child<Label2D>(PartObject(cell, 0), kCellLevel)) {
          label->SetText(std::string(kLevelPrefix) + Decimal(*level));
        }
      }
      if (squad) {
        if (auto* b = Child<Element2D>(PartObject(cell, 0), kCellMark)) b->SetVisible(false);
      }
    };
    // Commanders come first, squads after them, in one run of cells counted by the shared j.
    for (int32_t id : battle->commanderIds) commanderCell(id, battle->commanderLevels, false);
    for (int32_t id : battle->squadIds) commanderCell(id, battle->squadLevels, true);
    if (!cells.empty()) {
      list->CenterContent();
      const engine::Vector3 at = list->transform()->localPosition();
      list->transform()->SetLocalPosition({at.x, at.y, kCommanderListZ});
    }
  }
  if (replayButton) {
    replayButton->SetVisible(true);
    // The button stays visible either way and only changes between usable and greyed out. This is
    // decided when the detail is drawn and is not updated while the panel stays open.
    if (IsReplayable(*battle)) {
      replayButton->Enable();
      replayButton->ShowAvailable();
    } else {
      replayButton->Disable();
      replayButton->ShowUnavailable();
    }
  }
}

void MatchSummaryWindow::OnDetailClosePressed(const UiEvent& /*event*/) { Shown(detailPanel, false); }

// Turns the battle's defender into the selected player for the visit and attack actions. If there
// is no battle or no defender, neither the selected player nor the marked battle id changes.
void MatchSummaryWindow::SetTargetFromBattle() {
  const ClanWarBattleLogEntry* battle = GetSelectedBattle();
  if (battle == nullptr || !battle->defender) return;
  const ClanWarParticipant& member = *battle->defender;
  PlayerSummary record;
  record.userId = member.userId;
  record.nickname = member.name;
  record.avatar = member.avatar;
  record.noteText = member.note;
  // The score is taken from the battle entry, whereas the fields around it come from the defender.
  record.score = battle->extraValue;
  record.level = member.level;
  // The extra part of the record: the battle's extra count and values.
  if (battle->extraValue2 >= 1) {
    // Reached only when extraValue2 is at least 1. At 0 the record keeps its default values for
    // these fields.
    record.inClan = true;
    record.extraNumber1 = battle->extraValue2;
    record.extraNumber3 = battle->subValue1;
    record.extraNumber4 = battle->subValue2;
  }
  // The player and the battle id are set together, from the same entry, so that a battle started
  // afterwards refers to the right one.
  FriendListService::Instance().SetSelectedPlayer(std::move(record));
  GameFlowController::Instance().SetMarkedBattleId(battle->battleId);
}

void MatchSummaryWindow::OnVisitPressed(const UiEvent& /*event*/) {
  if (GetSelectedBattle() == nullptr) return;
  SetTargetFromBattle();
  // Get can return null when that window does not exist, and it is not created just to clear its
  // flag.
  if (MatchResultWindow* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ClearPendingFlag();
  ClanWarModel::Instance().SetNoticePending(true);
  // The wait window opens only with a selected player, but this window closes in either case.
  if (FriendListService::Instance().GetSelectedPlayer() != nullptr) {
    ServerWaitWindow::OpenForVisit();
  }
  Close();
}

void MatchSummaryWindow::OnReplayPressed(const UiEvent& /*event*/) {
  ClanWarBattleLogEntry* battle = GetSelectedBattle();
  if (battle == nullptr) return;
  Close();
  if (MatchResultWindow* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ClearPendingFlag();
  // Recorded before the wait window begins the replay below, so the id is already in place when
  // that starts.
  BattleCommandLog::Instance().RequestedBattleId = battle->battleId;
  std::string mode;
  // Only a lost attack entry gets a mode and sets the scene's replay mark, 1 from the opponent's
  // log and 0 from the own one. Otherwise the mark is left alone and the mode is reported as an
  // empty string.
  if (!battle->won && battle->entryKind == kAttackEntry) {
    const bool opponentPage = pageToggles[2] && pageToggles[2]->IsOn();
    if (SceneRefs::sceneController) SceneRefs::sceneController->SetReplayMark(opponentPage ? 1 : 0);
    mode = std::string(opponentPage ? kOpponentReplayMode : kOwnReplayMode);
  }
  // Falls back to the entry's own user id when there is no defender. The same id goes to the
  // replay and to the analytics event.
  const std::string memberB = battle->defender ? battle->defender->userId : battle->userId;
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginWarReplay(true, memberB);
  }
  AnalyticsBridge::TrackDesignEvent(kReplayCategory, kReplayAction, kReplayLabel, 0,
                                    {{std::string(kReplayUserKey), memberB}});
  AnalyticsBridge::TrackCustomEvent(kReplayEvent, {{std::string(AnalyticsBridge::kActionKey), std::string(kReplayAction)},
                                                   {std::string(kReplayModeKey), mode},
                                                   {std::string(kReplayReferenceKey), battle->entryText},
                                                   {std::string(kReplayStarsKey), Decimal(battle->stars)}});
  engine::PlayerPrefs::SetInt(kReplayFigureKey, battle->resultPercent);
}

void MatchSummaryWindow::OnAttackPressed(const UiEvent& /*event*/) {
  if (GetSelectedBattle() == nullptr) return;
  // Checked before the target is set, so a refusal changes neither the selected player nor the
  // marked battle, and the window stays open behind the message.
  if (!GameFlowController::HasTroops()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNoTroopsText));
    return;
  }
  SetTargetFromBattle();
  // Closes only once the battle has been started; without a selected player the window stays open,
  // unlike in OnVisitPressed.
  if (FriendListService::Instance().GetSelectedPlayer() != nullptr) {
    GameFlowController::Instance().StartMarkedPlayerBattle();
    Close();
  }
}

}  // namespace game
