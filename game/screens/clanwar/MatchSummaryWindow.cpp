/*
 * Builds the clan war summary window and its list cells in code and runs its paging: members, two
 * battle logs that share one list, and statistics, with a detail panel that can cover them.
 * Registration publishes the prefab and hands the war poll and the war requests the hooks through
 * which they reach the window. Show binds the clicks; Open resets the view and asks for the side
 * details and statistics, whose replies come back later through the request hook. Page changes go
 * through SelectPage, which keeps toggles, visible content and log requests in step.
 */
#include "game/screens/clanwar/MatchSummaryWindow.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarRequests.h"
#include "game/models/ClanWarState.h"
#include "game/data/ResourceLoader.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7782;
// These paths tie the lists to their cells: BuildPrefab registers a builder under each and gives
// the same path to the list as its cell prefab, so the two uses must stay equal.
constexpr const char* kParticipantRowPath = "UI/Windows/MatchSummaryParticipantRow";
constexpr const char* kBattleRowPath = "UI/Windows/MatchSummaryBattleRow";
constexpr const char* kDetailCellPath = "UI/Windows/MatchSummaryDetailCell";
// Used both as the cell's touch rectangle and as the list's cell size. The two have to agree, or
// touches would not match the rows as they are laid out.
constexpr engine::Vector2 kRowSize{900.0f, 60.0f};
constexpr engine::Vector2 kBattleRowSize{900.0f, 110.0f};
// A scrolling list stands at its clip camera's depth (-20, its rows one in
// front): the detail panel, which covers the battle list, stands before both.
constexpr float kDetailPanelZ = -25.0f;
constexpr engine::Vector2 kCellSize{90.0f, 110.0f};
constexpr int32_t kHorizontal = 0;  // any direction but the vertical one

// Sets visibility only when the reference is bound, so callers can pass elements that a prefab may
// lack.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The parts go into the cell in the order of the names, and a part is known by its index from then
// on. A new or moved name therefore shifts the indexes in the icon table below and for whatever
// fills the row.
engine::GameObject* BuildParticipantRow(engine::Transform* parent) {
  PrefabBuilder b("ParticipantRow", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kRowSize.x, kRowSize.y};
  const char* names[MatchSummaryWindow::kParticipantParts] = {"Picture", "Name", "ReportLevel", "Level", "Attacks",
                                                              "Percent", "TallyA", "TallyB", "Pair"};
  // What each figure counts, by part: the level, the map marker, the
  // member's value, the two sides' tallies and the line-up.
  const std::pair<size_t, Icon> figures[] = {{2, Icon::Rank},      {3, Icon::Campaign},      {5, Icon::Star},
                                             {6, Icon::Unit},      {7, Icon::CappedPoints},  {8, Icon::Players}};
  // Part 0 is the picture; the others are labels 95 apart, from 155 for part 1 to 820 for part 8,
  // which keeps them within the 900 wide row.
  for (size_t i = 0; i < MatchSummaryWindow::kParticipantParts; ++i) {
    auto part = i == 0 ? b.Image(names[i], {30, -30}, {50, 50})
                       : b.Label(names[i], {60.0f + 95.0f * static_cast<float>(i), -30}, {90, 30});
    for (const auto& [at, icon] : figures) {
      if (at == i) b.LeadingIcon(part.get(), icon);
    }
    cell->parts.push_back(part->gameObject());
  }
  return b.root();
}

// The panel's parts take their names from the window's constants and are not added to the row's
// parts list, so they are to be found by name inside the panel.
void BuildMemberPanel(PrefabBuilder& b, std::string_view name, float x) {
  auto panel = b.Image(std::string(name), {x, -55}, {220, 100});
  // Everything built until Out becomes a child of the panel, with positions relative to it.
  // Without the matching Out the row's later parts would land inside the panel too.
  b.Into(panel.get());
  b.Image(std::string(MatchSummaryWindow::kPanelPicture), {-70, 0}, {60, 60});
  b.Label(std::string(MatchSummaryWindow::kPanelName), {40, 20}, {140, 30});
  b.Label(std::string(MatchSummaryWindow::kPanelLevel), {40, -20}, {140, 30});
  b.Out();
}

engine::GameObject* BuildBattleRow(engine::Transform* parent) {
  PrefabBuilder b("BattleRow", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kBattleRowSize.x, kBattleRowSize.y};
  BuildMemberPanel(b, MatchSummaryWindow::kLeftPanel, 120);
  BuildMemberPanel(b, MatchSummaryWindow::kRightPanel, 780);
  // The row's 27 parts in their fixed order: four of the layout, the two
  // result markers, figures, points, amounts, age, note, markers and stars.
  const char* names[MatchSummaryWindow::kBattleParts] = {
      "Frame",     "Versus",    "Divider",   "Shade",     "WonMark",  "LostMark",  "WonFigure",
      "LostFigure", "WonPoints", "LostPoints", "Extra1",  "Extra2",   "Extra3",    "Amount1",
      "Amount2",   "Amount3",   "Age",       "Note",      "NoteText", "NewMark",   "PendingMark",
      "Empty1",    "Empty2",    "Empty3",    "Full1",     "Full2",    "Full3"};
  // Ten parts to a line, in the gap between the two member panels: x runs from 260 to 620 and each
  // line is 30 lower. Part 13 is the fourth of the second line, at 380, -50; the division is done
  // in integers, which is what keeps a line level.
  for (size_t i = 0; i < MatchSummaryWindow::kBattleParts; ++i) {
    const float x = 260.0f + 40.0f * static_cast<float>(i % 10);
    const float y = -20.0f - 30.0f * static_cast<float>(i / 10);
    cell->parts.push_back(b.Label(names[i], {x, y}, {38, 26})->gameObject());
  }
  return b.root();
}

// Only the icon, count and name become numbered parts, in that order. The level and the mark are
// built inside the icon under the window's constant names and move with it.
engine::GameObject* BuildDetailCell(engine::Transform* parent) {
  PrefabBuilder b("DetailCell", parent);
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kCellSize.x, kCellSize.y};
  auto icon = b.Image("Icon", {45, -40}, {70, 70});
  b.Into(icon.get());
  b.Label(std::string(MatchSummaryWindow::kCellLevel), {0, 30}, {70, 20});
  b.Label(std::string(MatchSummaryWindow::kCellMark), {25, -25}, {20, 20});
  b.Out();
  auto count = b.Label("Count", {45, -85}, {90, 20});
  auto name = b.Label("Name", {45, -100}, {90, 20});
  cell->parts = {icon->gameObject(), count->gameObject(), name->gameObject()};
  return b.root();
}

// Builds one side's statistics and binds them into the column passed in, so both sides share one
// layout and differ only in x and in the fields filled.
void BuildStatsColumn(PrefabBuilder& b, float x, MatchSummaryWindow::StatsColumn& column) {
  b.Image("Emblem", {x, 150}, {64, 64}).Bind(column.emblem);
  b.Label("Name", {x, 100}, {240, 30}).Bind(column.name);
  for (size_t i = 0; i < MatchSummaryWindow::kStatCount; ++i) {
    // Lines are 26 apart: 60, 34, 8 and so on. The spare strip comes after the third, half a line
    // lower at -5, so it is built only if there are at least three statistics.
    const float y = 60.0f - 26.0f * static_cast<float>(i);
    b.Label("Stat" + std::to_string(i + 1), {x, y}, {200, 24}).Bind(column.stats[i]);
    if (i == 2) b.Image("Spare", {x, y - 13.0f}, {200, 2}).Bind(column.spare);
  }
}

}  // namespace

// Registers the cell prefabs before the lists that name them, then builds the window. Each binding
// ties an element to a field of the window, which the other methods use from then on. What is
// built between Into and Out belongs to that container and is shown or hidden with it.
engine::GameObject* MatchSummaryWindow::BuildPrefab(engine::Transform* parent) {
  for (auto [path, builder] : {std::pair{kParticipantRowPath, &BuildParticipantRow},
                               std::pair{kBattleRowPath, &BuildBattleRow}, std::pair{kDetailCellPath, &BuildDetailCell}}) {
    // The window can be built more than once, so a cell path already registered is left alone.
    if (!engine::Prefabs::Contains(path)) engine::Prefabs::Register(path, builder);
  }
  PrefabBuilder b("MatchSummary", parent);
  auto* w = b.Window<MatchSummaryWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The position in this table is the page number that SelectPage works with: 0 members, 1 own
  // log, 2 opponent log, 3 statistics. Reordering the keys would put the wrong caption on a page.
  const char* pageKeys[kPageCount] = {"war_summary_members", "war_summary_own_log", "war_summary_opponent_log",
                                      "war_summary_stats"};
  for (int32_t i = 0; i < kPageCount; ++i) {
    b.Toggle("Page" + std::to_string(i), {-360.0f + 180.0f * static_cast<float>(i), 290}, {170, 50})
        .TextKey(pageKeys[i])
        .Bind(w->pageToggles[static_cast<size_t>(i)]);
  }
  b.Button("Back", {-500, 290}, {80, 50}).TextKey("war_summary_back").Bind(w->backButton);
  b.Button("Close", {500, 290}, {56, 56}).Text("X").Bind(w->closeButton);

  b.Image("Members", {0, -20}, {1000, 540}).Bind(w->page0Container);
  b.Into(w->page0Container.Get());
  b.Toggle("OwnSide", {-300, 230}, {260, 60}).Bind(w->ownSideToggle);
  b.Image("OwnEmblem", {-400, 230}, {48, 48}).Bind(w->ownEmblem);
  b.Label("OwnName", {-280, 230}, {200, 30}).Bind(w->ownName);
  b.Toggle("OpponentSide", {300, 230}, {260, 60}).Bind(w->opponentSideToggle);
  b.Image("OpponentEmblem", {200, 230}, {48, 48}).Bind(w->opponentEmblem);
  b.Label("OpponentName", {320, 230}, {200, 30}).Bind(w->opponentName);
  b.LeadingIcon(b.Label("Summary1", {-300, 170}, {160, 30}).Bind(w->summaryNumber1), Icon::Star);
  b.LeadingIcon(b.Label("Summary2", {-100, 170}, {160, 30}).Bind(w->summaryNumber2), Icon::Star);
  for (size_t i = 0; i < w->topSlots.size(); ++i) {
    const float x = 100.0f + 130.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("TopPicture" + n, {x, 170}, {48, 48}).Bind(w->topSlots[i].picture);
    b.Label("TopName" + n, {x, 135}, {120, 24}).Bind(w->topSlots[i].name);
    b.Label("TopValue" + n, {x, 110}, {120, 24}).Bind(w->topSlots[i].value);
  }
  // Each list takes touches over its view: its cells' touch areas are
  // clipped to it.
  b.List("Participants", {-450, 90}, {kRowSize.x, kRowSize.y * 6},
         {.viewSize = {kRowSize.x, kRowSize.y * 6}, .cellSize = kRowSize, .cellPrefab = kParticipantRowPath,
          .hitsInView = true}).Bind(w->participantList);
  b.Out();

  b.Image("Statistics", {0, -20}, {1000, 540}).Bind(w->page3Container);
  b.Into(w->page3Container.Get());
  b.Label("OwnTier", {-250, 230}, {120, 30}).Bind(w->ownWarTier);
  b.Label("OpponentTier", {250, 230}, {120, 30}).Bind(w->opponentWarTier);
  BuildStatsColumn(b, -250, w->ownStats);
  BuildStatsColumn(b, 250, w->opponentStats);
  b.Out();

  // Built at the window's root instead of in a page container, because pages 1 and 2 share it;
  // SelectPage shows and hides it on its own.
  b.List("Battles", {-450, 240}, {kBattleRowSize.x, kBattleRowSize.y * 4},
         {.viewSize = {kBattleRowSize.x, kBattleRowSize.y * 4}, .cellSize = kBattleRowSize,
          .cellPrefab = kBattleRowPath, .hitsInView = true}).Bind(w->battleList);
  b.Image("RefreshHidden", {0, -280}, {400, 20}).Bind(w->refreshHidden);

  b.Image("Detail", {0, 0}, {900, 460}).Bind(w->detailPanel);
  // In front of the battle list and its rows, which it covers while shown.
  w->detailPanel->transform()->SetLocalPosition({0.0f, 0.0f, kDetailPanelZ});
  b.Into(w->detailPanel.Get());
  b.Button("DetailClose", {420, 200}, {56, 56}).Text("X").Bind(w->detailCloseButton);
  // One setup serves both lists, commanders and troops: eight cells of 90 make a view 720 wide and
  // one cell high, scrolled sideways.
  const PrefabBuilder::ListSetup detailCells{.viewSize = {kCellSize.x * 8, kCellSize.y}, .cellSize = kCellSize,
                                             .cellPrefab = kDetailCellPath, .direction = kHorizontal,
                                             .hitsInView = true};
  b.List("Commanders", {-400, 150}, {kCellSize.x * 8, kCellSize.y}, detailCells).Bind(w->commanderList);
  b.List("Troops", {-400, 10}, {kCellSize.x * 8, kCellSize.y}, detailCells).Bind(w->troopList);
  b.Button("Attack", {-260, -170}, {200, 60}).TextKey("war_card_attack").Bind(w->attackButton);
  b.Image("Spare", {0, -130}, {10, 10}).Bind(w->spareElement);
  b.Button("Visit", {0, -170}, {200, 60}).TextKey("war_card_visit").Bind(w->visitButton);
  b.Button("Replay", {260, -170}, {200, 60}).TextKey("war_card_replay").Bind(w->replayButton);
  b.Out();
  return b.root();
}

namespace {
// The summary's part of the war poll and of the summary replies: given
// when it registers and again when it shows.
void GiveWarSteps() {
  ClanWarPoller::screenSteps.leaveSummary = [] {
    if (auto* summary = WindowManager::Instance().Get<MatchSummaryWindow>()) summary->Close();
  };
  ClanWarRequests::screenStep = [](ClanWarRequests::Change change) {
    auto* summary = WindowManager::Instance().Get<MatchSummaryWindow>();
    // A reply can arrive after the window has gone; there is then nothing to refresh.
    if (summary == nullptr) return;
    const ClanWarRequests& requests = ClanWarRequests::Instance();
    switch (change) {
      case ClanWarRequests::Change::SideReport:
        summary->ShowSideReport();
        break;
      case ClanWarRequests::Change::ClanStats:
        summary->ShowClanStats();
        break;
      case ClanWarRequests::Change::OwnBattles:
        // The log is dereferenced without a check, so it has to be stored in the requests object
        // before the change is announced. The same holds for the opponents' log below.
        summary->ShowOwnBattleLog(*requests.ownBattles);
        break;
      case ClanWarRequests::Change::OpponentBattles:
        summary->ShowOpponentBattleLog(*requests.opponentBattles);
        break;
    }
  };
}
}  // namespace

// Giving the hooks this early is harmless, as they do nothing until a window exists. The row and
// the prefab are registered under the same path, by which the window manager's row finds its
// prefab.
void MatchSummaryWindow::RegisterWindow() {
  GiveWarSteps();
  WindowManager::Instance().AddRow<MatchSummaryWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MatchSummaryWindow::BuildPrefab);
}

void MatchSummaryWindow::Show() {
  Screen2DHandler::Show();
  GiveWarSteps();
  BindClick(backButton.Get(), this, &MatchSummaryWindow::OnBackPressed);
  // One handler serves all the page toggles; OnPageTabPressed tells them apart by the event's
  // sender.
  const UiEventHandler page = UiEventHandler::Bind(this, &MatchSummaryWindow::OnPageTabPressed);
  for (size_t i : {0, 2, 1, 3}) BindClick(pageToggles[i].Get(), page);
  BindClick(ownSideToggle.Get(), this, &MatchSummaryWindow::OnOwnSidePressed);
  BindClick(opponentSideToggle.Get(), this, &MatchSummaryWindow::OnOpponentSidePressed);
  BindEvent(battleList.Get(), UiEventKind::ItemClicked, this, &MatchSummaryWindow::OnBattleSelected);
  BindClick(detailCloseButton.Get(), this, &MatchSummaryWindow::OnDetailClosePressed);
  BindClick(visitButton.Get(), this, &MatchSummaryWindow::OnVisitPressed);
  BindClick(replayButton.Get(), this, &MatchSummaryWindow::OnReplayPressed);
  BindClick(attackButton.Get(), this, &MatchSummaryWindow::OnAttackPressed);
  // The close element leaves without the result window's screen.
  BindClick(closeButton.Get(), this, &MatchSummaryWindow::OnClosePressed);
}

// Puts the window back to its first state before asking for anything: detail panel hidden, members
// page in front, numbers blank. What an earlier opening showed is thus gone before the new replies
// fill the window.
void MatchSummaryWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Shown(detailPanel, false);
  if (pageToggles[0]) {
    pageToggles[0]->SetOn(true);
    // Page 0 sends no log request; a battle log is fetched only when its page is chosen.
    SelectPage(0);
  }
  summaryIcon1 = ResourceLoader::Instance().LoadCategory27Icon(kFirstIcon);
  summaryIcon2 = ResourceLoader::Instance().LoadCategory27Icon(kSecondIcon);
  if (summaryNumber1) {
    summaryNumber1->SetTexture(summaryIcon1);
    // Only the icon shows until a number is set; the empty text removes the one from an earlier
    // opening.
    summaryNumber1->SetText("");
  }
  if (summaryNumber2) {
    summaryNumber2->SetTexture(summaryIcon2);
    summaryNumber2->SetText("");
  }
  // Without a timing the tier labels stay blank.
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  // Both sides get the same tier, since it belongs to the war's timing and not to a clan.
  const std::string tier = timing != nullptr ? std::to_string(timing->tier) : std::string();
  if (ownWarTier) ownWarTier->SetText(tier);
  if (opponentWarTier) opponentWarTier->SetText(tier);
  Shown(refreshHidden, false);
  ShowClanHeads();
  // The replies come back through the request hook, which calls ShowSideReport and ShowClanStats
  // on the window that exists by then.
  ClanWarRequests::RequestSideDetails();
  ClanWarRequests::RequestStats();
  for (const TopSlot& slot : topSlots) Shown(slot.picture, false);
}

// Unlike OnBackPressed this does not make the overview's content visible again, and it also clears
// the requests' pending flags, which going back leaves as they are.
void MatchSummaryWindow::OnClosePressed(const UiEvent& /*event*/) {
  Close(false);
  ClanWarRequests::Instance().ClearPendingFlags();
}

void MatchSummaryWindow::OnBackPressed(const UiEvent& /*event*/) {
  Close();
  // The overview hid its content when this window opened over it.
  if (MatchResultWindow* overview = WindowManager::Instance().Get<MatchResultWindow>()) {
    overview->SetScreenVisible(true);
  }
}

// The one place where the page changes. An index outside the page range leaves the toggles and the
// visible content as they were, and no log is requested.
void MatchSummaryWindow::SelectPage(int32_t page) {
  currentPage = page;
  if (page < 0 || page >= kPageCount) return;
  for (int32_t i = 0; i < kPageCount; ++i) {
    // Sets every toggle, not just the new one, so that exactly one is on; the toggles do not
    // switch each other off here.
    if (pageToggles[static_cast<size_t>(i)]) pageToggles[static_cast<size_t>(i)]->SetOn(i == page);
  }
  Shown(page0Container, page == 0);
  Shown(page3Container, page == 3);
  // Both logs use this list, so going from page 1 to page 2 leaves it visible and it keeps the old
  // rows until the new log is shown.
  Shown(battleList, page == 1 || page == 2);
  if (page == 1) RequestOwnBattleLog();
  if (page == 2) RequestOpponentBattleLog();
}

// The toggle has already flipped when the click arrives, so its state tells the two cases apart.
// With page 1 showing, a tap on toggle 2 finds it on and SelectPage(2) turns toggle 1 off. A tap
// on toggle 1 finds it off: it is turned on again without SelectPage, so the log is not requested
// a second time.
void MatchSummaryWindow::OnPageTabPressed(const UiEvent& event) {
  auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle == nullptr) return;
  for (int32_t i = 0; i < kPageCount; ++i) {
    if (pageToggles[static_cast<size_t>(i)].Get() != toggle) continue;
    if (toggle->IsOn()) {
      SelectPage(i);
    } else {
      toggle->SetOn(true);  // the page already showing stays
    }
    return;
  }
}

}  // namespace game
