/*
 * Shows the board's results in one window with four panels: the table of sides, one side's detail,
 * a leaderboard and help. Steps registered here turn server replies into plain records, open the
 * window and pass them to SetStandings or ShowLeaderboard. SetStandings works out ranks and member
 * rewards, then shows the table if the board window exists, or one side's detail if it doesn't.
 * Clicks move between panels and sides through rankOrder and orderPosition, while Update rotates
 * the item texts of a visible detail panel. Data goes in after opening, because Show hides the
 * panels and clears returnFlag.
 */
#include "game/screens/entry_board/BoardStandingsWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "game/api/ServerApi.h"
#include "engine/math/Convert.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiBoard.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BoardItemRow.h"
#include "game/data/rows/BoardRankRow.h"
#include "game/models/PlayerStateModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/net/messages/board/BoardMemberListRequest.h"
#include "game/net/messages/board/BoardSidesRequest.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7765;
// Serves both as the spacing of the member rows in the prefab and as the height per member of the
// scroll content, so the two stay in step.
constexpr float kMemberRowHeight = 32.0f;
constexpr float kMemberListPadding = 250.0f;
constexpr engine::Vector2 kHelpPosition{512.0f, 0.0f};
// The rows' inner margin and the gap between their columns.
constexpr float kRowInset = 4.0f;
constexpr float kColumnGap = 6.0f;
constexpr float kMarkerSize = 16.0f;
constexpr float kMarkerGap = 2.0f;

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// Skips SetActive when the object is already in the wanted state, and ignores an unbound
// reference. The label overload below changes visibility instead of the object's active state.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetShown(const engine::Ref<Label2D>& label, bool shown) {
  if (label) label->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

engine::GameObject* Marker(PrefabBuilder& b, std::string name, engine::Vector2 at) {
  engine::Ref<Label2D> image;
  b.Image(std::move(name), at, {kMarkerSize, kMarkerSize}).Bind(image);
  return image->gameObject();
}

// The next column of a row, cut off its left.
LayoutArea Column(LayoutArea& row, float width) { return row.TakeLeft(width, kColumnGap); }

// A text in its own column, cut to it where longer.
void ColumnLabel(PrefabBuilder& b, std::string name, const LayoutArea& cell, engine::Ref<Label2D>& field) {
  b.Label(std::move(name), cell.centre, cell.size).Fit().Bind(field);
}

// Clears the button's click listeners before adding one. Show and FillStandings wire the same
// buttons again on later calls, and without the clearing one click would run its handler several
// times.
void Wire(const engine::Ref<Button2D>& button, BoardStandingsWindow* w,
          void (BoardStandingsWindow::*handler)(const UiEvent&)) {
  if (!button) return;
  button->RemoveAllListeners(UiEventKind::Click);
  button->AddListener(UiEventKind::Click, UiEventHandler::Bind(w, handler));
}

// Null when there is no board window. SetStandings and Close use that to tell whether this window
// was reached with the board behind it.
EntryBoardWindow* BoardWindow() { return WindowManager::Instance().Get<EntryBoardWindow>(); }

bool BoardEnded() { return PlayerStateModel::Instance().state == BoardState::SwitchesWithSide; }

}  // namespace

engine::GameObject* BoardStandingsWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BoardStandings", parent);
  auto* w = b.Window<BoardStandingsWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // Leaves the builder inside the new panel, so what follows becomes its child. Each call needs a
  // matching b.Out() once the panel's content is done, or the next panel would be nested in this
  // one.
  const auto panel = [&b](const char* name, engine::Vector2 at, engine::Ref<engine::GameObject>& field) {
    engine::Ref<Label2D> root;
    b.Image(name, at, {900, 600}).Bind(root);
    field = root->gameObject();
    b.Into(root.Get());
  };

  panel("Standings", {0, 0}, w->standingsPanel);
  b.Label("Header", {0, 260}, {600, 44}).Bind(w->headerLabel);
  b.Button("Close", {420, 260}, {56, 56}).Text("X").Bind(w->standingsCloseButton);
  b.Button("Help", {340, 260}, {56, 56}).Text("?").Bind(w->helpButton);
  b.Button("Leaderboard", {260, 260}, {80, 56}).TextKey("standings_leaderboard").Fit().Bind(w->leaderboardButton);
  for (size_t r = 0; r < kSideCount; ++r) {
    StandingsRow& row = w->standingsRows[r];
    const float y = 180.0f - 60.0f * static_cast<float>(r);
    const std::string p = "Row" + std::to_string(r + 1);
    b.Button(p + "Button", {0, y}, {860, 56}).Bind(row.button);
    // One side's marker shows at a time, in its own column beside the rank.
    LayoutArea cells = LayoutArea::Of({860, 56}, {0, y}).Inset(kRowInset);
    // The row's button is not entered, so these labels belong to the panel and their cells carry
    // the row's y. The item, member and leader rows below enter their root and lay out cells
    // around its own centre instead.
    ColumnLabel(b, p + "Rank", Column(cells, 60), row.rank);
    const LayoutArea marker = Column(cells, kMarkerSize);
    // The markers share one spot, which works because FillStandings shows just the one whose index
    // is the row's side.
    for (size_t m = 0; m < kSideCount; ++m) row.markers[m] = Marker(b, p + "Side" + std::to_string(m + 1), marker.centre);
    ColumnLabel(b, p + "Name", Column(cells, 260), row.name);
    ColumnLabel(b, p + "Score", Column(cells, 160), row.score);
    ColumnLabel(b, p + "Percent", Column(cells, 120), row.percent);
    ColumnLabel(b, p + "Held", Column(cells, 120), row.held);
  }
  b.Out();

  panel("Detail", {0, 0}, w->detailPanel);
  b.Button("Close", {420, 260}, {56, 56}).Text("X").Bind(w->detailCloseButton);
  b.Button("Previous", {-420, 0}, {56, 56}).Text("<").Bind(w->previousButton);
  b.Button("Next", {420, 0}, {56, 56}).Text(">").Bind(w->nextButton);
  b.Button("Back", {340, 260}, {80, 56}).TextKey("standings_back").Fit().Bind(w->backButton);
  for (size_t i = 0; i < kSideCount; ++i) {
    const float x = -300.0f + 120.0f * static_cast<float>(i);
    b.Image("TabOn" + std::to_string(i + 1), {x, 220}, {110, 40}).Bind(w->tabHighlights[i]);
    b.Label("Tab" + std::to_string(i + 1), {x, 220}, {110, 40}).Bind(w->tabLabels[i]);
  }
  b.Image("Icon", {-380, 160}, {48, 48}).Bind(w->iconLabel);
  b.Label("Rank", {-260, 160}, {160, 40}).Bind(w->rankLabel);
  b.Label("Name", {-60, 160}, {240, 40}).Bind(w->nameLabel);
  b.Label("Score", {140, 160}, {160, 40}).Bind(w->scoreLabel);
  b.Label("Count", {300, 160}, {160, 40}).Bind(w->sideCountLabel);
  b.Label("Bonus", {300, 120}, {160, 40}).Bind(w->bonusLabel);
  for (size_t j = 0; j < kItemRows; ++j) {
    ItemRow& row = w->itemRows[j];
    const float y = 80.0f - 26.0f * static_cast<float>(j);
    engine::Ref<Label2D> root;
    b.Image((j < 9 ? "Item0" : "Item") + std::to_string(j + 1), {-240, y}, {400, 24}).Bind(root);
    row.row = root->gameObject();
    b.Into(root.Get());
    LayoutArea cells = LayoutArea::Of({400, 24}).Inset(kRowInset);
    // One marker more than there are sides, with a gap between neighbours but none after the last.
    // With three sides that would be (16 + 2) * 4 - 2 = 70 units.
    const LayoutArea markers = Column(cells, (kMarkerSize + kMarkerGap) * static_cast<float>(kSideCount + 1) - kMarkerGap);
    const std::vector<LayoutArea> markerCells = markers.Row(static_cast<int>(kSideCount) + 1, kMarkerGap);
    // The bound is inclusive: the marker at index kSideCount is the extra one, shown when no side
    // produces the item.
    for (size_t m = 0; m <= kSideCount; ++m) {
      row.markers[m] = Marker(b, "Side" + std::to_string(m + 1), markerCells[m].centre);
    }
    // The name's column is cut off first so that the value gets whatever width is left in cells.
    const LayoutArea name = Column(cells, 160);
    ColumnLabel(b, "Value", cells, row.value);
    ColumnLabel(b, "Name", name, row.name);
    b.Out();
  }
  b.Element<ScrollView2D>("Members", {220, -60}, {420, 360}).Bind(w->memberScroll);
  b.Into(w->memberScroll.Get());
  for (size_t k = 0; k < kMemberRows; ++k) {
    MemberRow& row = w->memberRows[k];
    engine::Ref<Label2D> root;
    // The y offset is negative because rows run downwards from the top one: 0, -32, -64 and so on.
    // Numbers below ten get a leading zero in the object name.
    b.Image((k < 9 ? "Member0" : "Member") + std::to_string(k + 1), {0, -kMemberRowHeight * static_cast<float>(k)},
            {400, 30})
        .Bind(root);
    row.row = root->gameObject();
    b.Into(root.Get());
    LayoutArea cells = LayoutArea::Of({400, 30}).Inset(kRowInset);
    const LayoutArea marker = Column(cells, kMarkerSize);
    for (size_t m = 0; m < kSideCount; ++m) row.markers[m] = Marker(b, "Side" + std::to_string(m + 1), marker.centre);
    ColumnLabel(b, "Rank", Column(cells, 36), row.rank);
    ColumnLabel(b, "Name", Column(cells, 140), row.name);
    ColumnLabel(b, "Points", Column(cells, 80), row.points);
    ColumnLabel(b, "Reward", cells, row.reward);
    b.Out();
  }
  // This leaves the member scroll view; the next call leaves the detail panel.
  b.Out();
  b.Out();

  panel("Leaderboard", {0, 0}, w->leaderboardPanel);
  b.Button("Reload", {340, 260}, {80, 56}).TextKey("standings_reload").Fit().Bind(w->reloadButton);
  b.Button("Close", {420, 260}, {56, 56}).Text("X").Bind(w->leaderboardCloseButton);
  b.Label("Empty", {0, 0}, {500, 44}).Bind(w->emptyListLabel);
  {
    // The rows hang under one list object, so ShowLeaderboard can swap the whole list for the
    // empty-list label with a single switch.
    engine::Ref<Label2D> list;
    b.Image("List", {0, 0}, {880, 480}).Bind(list);
    w->listObject = list->gameObject();
    b.Into(list.Get());
    for (size_t r = 0; r < kLeaderRows; ++r) {
      LeaderRow& row = w->leaderRows[r];
      const float y = 180.0f - 60.0f * static_cast<float>(r);
      engine::Ref<Label2D> root;
      b.Image("Row" + std::to_string(r + 1), {0, y}, {860, 56}).Bind(root);
      row.row = root->gameObject();
      b.Into(root.Get());
      // Each picture in a column of its own beside the text it goes with.
      LayoutArea cells = LayoutArea::Of({860, 56}).Inset(kRowInset);
      // The place reads against the side's name it ranks ("#1 Blue Fords").
      b.Image("Picture", Column(cells, 40).centre, {40, 40}).Bind(row.picture);
      const LayoutArea place = Column(cells, 40), side = Column(cells, 116);
      b.Label("Rank", place.centre, place.size).Fit().AlignInBox(2).Bind(row.rank);
      b.Label("Name", side.centre, side.size).Fit().AlignInBox(0).Bind(row.labelText);
      ColumnLabel(b, "Points", Column(cells, 86), row.points);
      ColumnLabel(b, "Count", Column(cells, 104), row.secondCount);
      // Of the side's battles, those lost (count A or B) and those won
      // (count C), each after its mark.
      b.LeadingIcon(b.Label("CountAB", Column(cells, 52).centre, {52, 40}).Fit().Bind(row.countAB), Icon::Close);
      b.LeadingIcon(b.Label("CountC", Column(cells, 52).centre, {52, 40}).Fit().Bind(row.countC), Icon::Check);
      b.Image("LevelIcon", Column(cells, 32).centre, {32, 32}).Bind(row.levelIcon);
      ColumnLabel(b, "Level", Column(cells, 84), row.level);
      b.Image("Avatar", Column(cells, 40).centre, {40, 40}).Bind(row.avatar);
      // Taken from the right before the player's name is placed, so the name fills the space
      // between the avatar and the marker and can't run under it.
      const LayoutArea marker = cells.TakeRight(kMarkerSize, kColumnGap);
      ColumnLabel(b, "Player", cells, row.name);
      for (size_t m = 0; m < kSideCount; ++m) row.markers[m] = Marker(b, "Side" + std::to_string(m + 1), marker.centre);
      b.Out();
    }
    b.Out();
  }
  b.Out();

  panel("Help", kHelpPosition, w->helpPanel);
  b.Button("Close", {200, 260}, {56, 56}).Text("X").Bind(w->helpCloseButton);
  b.Out();
  return b.root();
}

namespace {
// The board's results and standings replies open the window on them.
void GiveReplySteps() {
  // The step name and the cast belong together: the reply is cast without a check, so a step must
  // be registered under the request whose message type it expects.
  ServerApi::SetScreenStep("RequestBoardResults", "BoardStandingsWindow", [](ServerRequest& message) {
    const auto& reply = static_cast<BoardMemberListRequest&>(message);
    // The results window takes the screen: the production window goes.
    if (auto* production = WindowManager::Instance().Get<UnitProductionWindow>()) production->Close();
    auto* standings = WindowManager::Instance().GetOrCreate<BoardStandingsWindow>();
    if (standings == nullptr) return;
    // Copies the reply into the window's own records, since the entries outlive this callback in
    // cachedLeaderboard. The record's two extra texts become the avatar id and the label text.
    std::vector<BoardStandingsWindow::LeaderEntry> entries;
    for (const BoardMemberRecord& m : reply.members) {
      entries.push_back({.id = m.userId,
                         .name = m.name,
                         .picture = m.avatar,
                         .level = m.level,
                         .avatarId = m.extraText1,
                         .labelText = m.extraText2,
                         .points = m.value,
                         .secondCount = m.secondValue,
                         .countA = m.nested1,
                         .countB = m.nested2,
                         .countC = m.nested3,
                         .side = m.side});
    }
    // Open comes before the data. A Show that ran after ShowLeaderboard would hide the panel again
    // and reset the returnFlag it had just stored.
    standings->Open();
    // A viewKind of 1 becomes returnFlag, which makes Close leave the board window open.
    standings->ShowLeaderboard(std::move(entries), reply.viewKind == 1);
  });
  // The sides' scores, names, counts and icons, their members and items.
  ServerApi::SetScreenStep("RequestBoardStandings", "BoardStandingsWindow", [](ServerRequest& message) {
    const auto& reply = static_cast<BoardSidesRequest&>(message);
    auto* standings = WindowManager::Instance().GetOrCreate<BoardStandingsWindow>();
    if (standings == nullptr) return;
    std::array<std::string, BoardStandingsWindow::kSideCount> names;
    std::array<std::string, BoardStandingsWindow::kSideCount> icons;
    for (size_t i = 0; i < names.size(); ++i) {
      // A name or icon absent from the reply becomes an empty string, so the arrays handed on hold
      // a value for each side.
      names[i] = reply.sideNames[i].value_or(std::string());
      icons[i] = reply.sideTexts[i].value_or(std::string());
    }
    std::map<int32_t, std::vector<BoardStandingsWindow::SideMember>> members;
    for (const auto& [side, list] : reply.sideMembers) {
      // The reward starts at 0 because it depends on the ranks and the score total, which
      // SetStandings works out from the full set of sides.
      for (const SideMemberRecord& m : list) members[side].push_back({m.userId, m.value, 0.0f, m.name});
    }
    std::map<int32_t, std::vector<BoardStandingsWindow::ItemAmount>> items;
    for (const auto& [side, list] : reply.sidePairs) {
      for (const SidePairRecord& pair : list) items[side].push_back({pair.id, pair.value});
    }
    standings->Open();
    standings->SetStandings(reply.sideScores, names, reply.sideSecondScores, icons, std::move(members), std::move(items),
                            reply.viewKind == 1);
  });
}
}  // namespace

void BoardStandingsWindow::RegisterWindow() {
  // The steps are set at registration as well as in Show, so that a reply can create and open the
  // window before it has ever been shown.
  GiveReplySteps();
  WindowManager::Instance().AddRow<BoardStandingsWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BoardStandingsWindow::BuildPrefab);
}

// Returns side indexes from the highest score to the lowest by picking the best remaining side on
// each turn. With three sides scoring 50, 80 and 50 the result is 1, 0, 2. The first unused side
// is taken whatever its score, so even negative scores leave no turn without a side.
std::vector<int32_t> BoardStandingsWindow::RankOrder(const std::array<int32_t, kSideCount>& sideScores) {
  std::vector<int32_t> order;
  for (int32_t turn = 0; turn < kSideCount; ++turn) {
    int32_t best = -1;
    int64_t bestScore = -1;
    for (int32_t side = 0; side < kSideCount; ++side) {
      if (std::find(order.begin(), order.end(), side) != order.end()) continue;
      // Strictly greater: a tie goes to the lower side index.
      if (best < 0 || sideScores[static_cast<size_t>(side)] > bestScore) {
        best = side;
        bestScore = sideScores[static_cast<size_t>(side)];
      }
    }
    order.push_back(best);
  }
  return order;
}

// Gives a side's whole-number share of the total, cut down rather than rounded: three sides with
// equal scores get 33 each, which adds up to 99. When the scores add up to zero the divisor
// becomes 1, so sides without points show 0.
int32_t BoardStandingsWindow::Percent(int32_t score, const std::array<int32_t, kSideCount>& sideScores) {
  int64_t total = 0;
  for (int32_t s : sideScores) total += s;
  if (total == 0) total = 1;
  // 64 bits: a score times 100 passes the 32-bit range from 21.5 million.
  return static_cast<int32_t>(static_cast<double>(int64_t{score} * 100) / static_cast<double>(total));
}

void BoardStandingsWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  // Starts each showing with the flag clear; SetStandings or ShowLeaderboard then stores the value
  // that came with the reply.
  returnFlag = false;
  Wire(standingsCloseButton, this, &BoardStandingsWindow::OnCloseClicked);
  Wire(helpButton, this, &BoardStandingsWindow::OnShowHelp);
  Wire(leaderboardButton, this, &BoardStandingsWindow::OnLeaderboard);
  Wire(detailCloseButton, this, &BoardStandingsWindow::OnCloseClicked);
  Wire(previousButton, this, &BoardStandingsWindow::OnPreviousSide);
  Wire(nextButton, this, &BoardStandingsWindow::OnNextSide);
  Wire(backButton, this, &BoardStandingsWindow::OnBackToStandings);
  Wire(helpCloseButton, this, &BoardStandingsWindow::OnHideHelp);
  Wire(reloadButton, this, &BoardStandingsWindow::OnReloadStandings);
  // The panels show one at a time, each when first asked for.
  for (auto* panel : {&detailPanel, &standingsPanel, &helpPanel, &leaderboardPanel}) SetShown(*panel, false);
}

void BoardStandingsWindow::Close(bool flag) {
  Screen2DHandler::Close(flag);
  EntryBoardWindow* board = BoardWindow();
  // From here on, closing this window also ends the visit to the board. That is skipped when there
  // is no board window, while a battle runs, or when returnFlag says the player goes back to the
  // board.
  if (board == nullptr || PlayerStateModel::Instance().state == BoardState::Battle || returnFlag) return;
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>()) {
    // Resume comes before the IsOpen check, and the delayed refresh is started only for a HUD that
    // is open at that point.
    hud->Resume();
    if (hud->IsOpen()) hud->StartDelayedRefresh();
  }
  WorldLabelManager::SetAllVisible(true);
  board->Close();
}

void BoardStandingsWindow::ShowDetailPanel(bool show) { SetShown(detailPanel, show); }

void BoardStandingsWindow::ShowStandingsPanel(bool show) {
  SetShown(standingsPanel, show);
  // Hiding the panel doesn't count as its first showing, so the one-time setup below waits for a
  // call with show set.
  if (!show || standingsPanelMade) return;
  standingsPanelMade = true;
  // Decided once, when the panel first shows.
  if (leaderboardButton && !BoardEnded()) leaderboardButton->Disable();
}

void BoardStandingsWindow::ShowHelpPanel(bool show) { SetShown(helpPanel, show); }

void BoardStandingsWindow::ShowLeaderboardPanel(bool show) { SetShown(leaderboardPanel, show); }

// Stores a reply and derives the rest from it. The order matters: scores first, then rankOrder and
// ranks, then rewards, which need both the rank and the total. Only after that is a panel filled,
// since the panels read these fields.
void BoardStandingsWindow::SetStandings(const std::array<int32_t, kSideCount>& sideScores,
                                        const std::array<std::string, kSideCount>& names,
                                        const std::array<int32_t, kSideCount>& counts,
                                        const std::array<std::string, kSideCount>& icons,
                                        std::map<int32_t, std::vector<SideMember>> members,
                                        std::map<int32_t, std::vector<ItemAmount>> items, bool flag) {
  returnFlag = flag;
  const PlayerStateModel& board = PlayerStateModel::Instance();
  scores = sideScores;
  // During a battle with the board window present, the player model's slot scores replace those of
  // the reply. This happens before ranking, so ranks, percentages and rewards all follow the
  // replaced scores.
  if (BoardWindow() != nullptr && board.state == BoardState::Battle) {
    for (int32_t side = 0; side < kSideCount; ++side) scores[static_cast<size_t>(side)] = board.GetSlotScore(side, true);
  }
  sideNames = names;
  membersBySide = std::move(members);
  itemsBySide = std::move(items);
  // Side 0's list sets how many item rows are used for whichever side is shown. The map's
  // operator[] adds an empty list if side 0 had none, which gives a count of 0.
  itemRowCount = static_cast<int32_t>(itemsBySide[0].size());
  sideCounts = counts;
  sideIcons = icons;
  rankOrder = RankOrder(scores);
  for (size_t turn = 0; turn < rankOrder.size(); ++turn) {
    // Turns the order inside out: rankOrder maps place to side, ranks maps side to place counted
    // from 1. An order of 1, 0, 2 gives ranks 2, 1, 3.
    ranks[static_cast<size_t>(rankOrder[turn])] = static_cast<int32_t>(turn) + 1;
  }
  float total = 0.0f;
  for (int32_t score : scores) total += static_cast<float>(score);
  // MemberReward divides by this total, so a board without points must not pass zero.
  if (total == 0.0f) total = 1.0f;
  for (auto& [side, list] : membersBySide) {
    // The side numbers come from the reply as map keys. One outside the range would index past the
    // ends of ranks and scores, so its members are left without a reward.
    if (side < 0 || side >= kSideCount) continue;
    const size_t j = static_cast<size_t>(side);
    for (SideMember& member : list) member.reward = MemberReward(member.points, ranks[j], scores[j], total);
  }
  // With the board window present the table of sides comes up. Otherwise the detail opens directly
  // on the side at orderPosition, which may still hold the place last browsed to.
  if (BoardWindow() != nullptr) {
    FillStandings();
  } else {
    ShowSideAt(orderPosition);
  }
}

// Adds a part for the side's rank, the side's share of a pool and a part for the member's own
// points, then drops the fraction. With base 10, factor 3 and member factor 0.5 the rank part is
// 15; 200 of 500 points in a pool of 1000 adds 400; 7 points at 0.1 add 0.7, so the reward is 415.
// The first two parts are the same for members of one side, except that a member with zero points
// gets nothing.
float BoardStandingsWindow::MemberReward(int32_t points, int32_t rank, int32_t sideScore, float total) {
  if (points == 0) return 0.0f;
  const PlayerStateModel& board = PlayerStateModel::Instance();
  GameDataRegistry& registry = GameDataRegistry::Instance();
  // A missing row leaves its term out.
  const auto stage = board.GetStageRow();
  const auto rankRow = registry.GetBoardRankRow(rank);
  const auto boardRow = registry.GetBoardEntryRow(board.boardId);
  const GameConstants* constants = registry.GetGameConstants();
  const int32_t base = stage ? stage->column11 : 0;
  const int32_t factor = rankRow ? rankRow->rewardFactor : 0;
  const float memberFactor = boardRow ? boardRow->column10 : 0.0f;
  const float pool = boardRow ? static_cast<float>(boardRow->column12) : 0.0f;
  const float perPoint = constants != nullptr ? constants->BoardScoreFactor : 0.0f;
  // The integer product first, as the rows give it.
  const float rankPart = static_cast<float>(base * factor) * memberFactor;
  return std::trunc(rankPart + static_cast<float>(sideScore) / total * pool + static_cast<float>(points) * perPoint);
}

void BoardStandingsWindow::FillStandings() {
  ShowStandingsPanel(true);
  ShowDetailPanel(false);
  ShowHelpPanel(false);
  ShowLeaderboardPanel(false);
  const PlayerStateModel& board = PlayerStateModel::Instance();
  for (int32_t rank = 1; rank <= kSideCount; ++rank) {
    // Goes from rank back to side, so the rows fill from first place down whatever the side
    // numbering is.
    const auto found = std::find(ranks.begin(), ranks.end(), rank);
    if (found == ranks.end()) continue;
    const int32_t side = static_cast<int32_t>(found - ranks.begin());
    StandingsRow& row = standingsRows[static_cast<size_t>(rank - 1)];
    SetText(row.rank, std::to_string(rank));
    SetText(row.name, sideNames[static_cast<size_t>(side)]);
    SetText(row.score, std::to_string(scores[static_cast<size_t>(side)]));
    SetText(row.percent, SafeFormat::Format(Text(kPercentText), Percent(scores[static_cast<size_t>(side)], scores)));
    // This count is read from the player model when the table is filled, not from the reply that
    // brought the scores.
    SetText(row.held, std::to_string(board.CountSlotEntries(side)));
    if (row.button) {
      // The row remembers its side, not its place. OnSideRow reads the value back under the same
      // key, so the two must agree on key and type.
      row.button->SetData(kSideKey, side);
      Wire(row.button, this, &BoardStandingsWindow::OnSideRow);
    }
    for (size_t m = 0; m < row.markers.size(); ++m) SetShown(row.markers[m], static_cast<int32_t>(m) == side);
  }
  SetText(headerLabel, SafeFormat::Format(Text(kHeaderText), board.boardId));
}

void BoardStandingsWindow::ShowSideDetail(int32_t side) {
  if (side < 0 || side >= kSideCount) return;
  ShowDetailPanel(true);
  ShowStandingsPanel(false);
  ShowHelpPanel(false);
  ShowLeaderboardPanel(false);
  shownSide = side;
  const size_t n = static_cast<size_t>(side);
  const PlayerStateModel& board = PlayerStateModel::Instance();
  const float bonus = board.percentB;
  // percentB counts 100 as no bonus, and only the excess is shown: 120 appears as 20, while 100 or
  // less hides the label.
  SetShown(bonusLabel, bonus > 100.0f);
  SetText(bonusLabel, SafeFormat::Format(Text(kPercentText), bonus - 100.0f));
  for (size_t i = 0; i < kSideCount; ++i) {
    SetShown(tabHighlights[i], i == n);
    SetShown(tabLabels[i], i == n);
  }
  SetText(nameLabel, sideNames[n]);
  SetText(scoreLabel, SafeFormat::Format(Text(kScoreText), scores[n]));
  SetText(sideCountLabel, SafeFormat::Format(Text(kSideCountText), sideCounts[n]));
  SetText(rankLabel, SafeFormat::Format(Text(kRankText), ranks[n]));

  if (iconLabel) iconLabel->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(sideIcons[n]));
  // Restarts the text cycle, so the amounts filled in below stay for a full period before Update
  // moves on to phase 0.
  cycleTime = engine::Time::time();
  cyclePhase = 0;

  // Lists longer than the panel's rows show their first rows only. The
  // markers are the sides that produce the row's item (by side 0's list,
  // whose length is the row count).
  const std::vector<ItemAmount>& firstItems = itemsBySide[0];
  for (size_t j = 0; j < kItemRows; ++j) {
    ItemRow& row = itemRows[j];
    // Row visibility and markers follow side 0's list, while ShowItemAmounts fills names and
    // values from the shown side's list. Rows are matched by position, so the sides' lists need
    // the same items in the same order.
    const bool used = static_cast<int32_t>(j) < itemRowCount && j < firstItems.size();
    SetShown(row.row, used);
    if (!used) continue;
    bool anyProducer = false;
    for (int32_t k = 0; k < kSideCount; ++k) {
      const bool producing = board.GetItemProduction(k, firstItems[j].itemId) > 0.0f;
      SetShown(row.markers[static_cast<size_t>(k)], producing);
      anyProducer = anyProducer || producing;
    }
    // The extra marker stands in when none of the sides produces the item, so a used row has at
    // least one marker.
    SetShown(row.markers[kSideCount], !anyProducer);
  }
  ShowItemAmounts();
  // A side missing from the map gets an empty list here, which hides the member rows and leaves
  // only the padding as scroll height.
  const std::vector<SideMember>& members = membersBySide[side];
  for (size_t k = 0; k < kMemberRows; ++k) {
    MemberRow& row = memberRows[k];
    SetShown(row.row, k < members.size());
    if (k >= members.size()) continue;
    const SideMember& member = members[k];
    for (size_t m = 0; m < kSideCount; ++m) SetShown(row.markers[m], m == n);
    // The number is the member's position in the list as the reply delivered it; nothing here
    // sorts members by points.
    SetText(row.rank, std::to_string(k + 1));
    SetText(row.name, member.name);
    SetText(row.points, std::to_string(member.points));
    const int32_t reward = static_cast<int32_t>(member.reward);
    // With a bonus the text carries two numbers, the reward and the extra on top. A reward of 415
    // at percentB 120 gives 415 and 415 * 20 / 100 = 83.
    SetText(row.reward, bonus <= 100.0f ? std::to_string(reward)
                                        : SafeFormat::Format2(Text(kBonusRewardText), reward,
                                                              static_cast<int32_t>(static_cast<float>(reward) *
                                                                                   (bonus - 100.0f) / 100.0f)));
  }
  if (memberScroll) {
    // The width is kept and only the height follows the member count: ten members need 10 * 32 +
    // 250 = 570.
    memberScroll->SetContentSize(memberScroll->contentSize.x,
                                 static_cast<float>(members.size()) * kMemberRowHeight + kMemberListPadding);
  }
}

void BoardStandingsWindow::ShowItemAmounts() {
  const std::vector<ItemAmount>& items = itemsBySide[shownSide];
  const PlayerStateModel& board = PlayerStateModel::Instance();
  for (size_t j = 0; j < items.size() && j < kItemRows; ++j) {
    ItemRow& row = itemRows[j];
    const float produced = board.GetItemProduction(shownSide, items[j].itemId);
    // The production is made an integer before the division, so only whole multiples of 3600
    // count: a base of 100 with 9000 produced shows 102. Saturating first keeps a float beyond the
    // 32-bit range from an undefined conversion.
    SetText(row.value, std::to_string(items[j].baseAmount + engine::SaturateToInt32(produced) / 3600));
    const auto item = GameDataRegistry::Instance().GetBoardItemRow(items[j].itemId);
    SetText(row.name, item ? LocalizedStringTable::Instance().GetTextByKey(item->nameKey) : std::string());
  }
}

// Rotates what the item rows say while the detail panel is active. ShowSideDetail has already put
// up the amounts, so the phases run rate (0), interval (1), then amounts again (2).
void BoardStandingsWindow::Update() {
  if (!detailPanel || !detailPanel->activeSelf()) return;
  const float now = engine::Time::time();
  if (now - cycleTime <= kCycleSeconds) return;
  // The next period counts from this frame, not from when the last one was due, so a long pause
  // causes one change rather than several in a row.
  cycleTime = now;
  const int32_t phase = cyclePhase;
  cyclePhase = (cyclePhase + 1) % 3;
  if (phase == 2) {
    ShowItemAmounts();
    return;
  }
  const auto boardRow = GameDataRegistry::Instance().GetBoardEntryRow(PlayerStateModel::Instance().boardId);
  // Without a board row the factor is 0, and the rate texts show a rate of zero.
  const float production = boardRow ? boardRow->factor : 0.0f;
  const std::vector<ItemAmount>& items = itemsBySide[shownSide];
  for (size_t j = 0; j < items.size() && j < kItemRows; ++j) {
    ItemRow& row = itemRows[j];
    // In these two phases the name label carries the whole text, so the value is blanked;
    // ShowItemAmounts fills both again in phase 2.
    SetText(row.value, std::string());
    const auto item = GameDataRegistry::Instance().GetBoardItemRow(items[j].itemId);
    if (!item) {
      SetText(row.name, std::string());
      continue;
    }
    // The rate is scaled by the board's factor. The interval is an integer division by 60, so 150
    // shows as 2.
    SetText(row.name, phase == 0 ? SafeFormat::Format(Text(kItemRateText),
                                                      static_cast<float>(item->amountPerHour) * production)
                                 : SafeFormat::Format(Text(kItemIntervalText), item->intervalSeconds / 60));
  }
}

// The position is a place in rankOrder, with 0 for the leader, not a side index. Before any
// standings have arrived rankOrder is empty and the call does nothing.
void BoardStandingsWindow::ShowSideAt(int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= rankOrder.size()) return;
  ShowSideDetail(rankOrder[static_cast<size_t>(position)]);
}

void BoardStandingsWindow::OnSideRow(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  const int32_t side = sender->GetData<int32_t>(kSideKey);
  const auto it = std::find(rankOrder.begin(), rankOrder.end(), side);
  // Stores the tapped side's place so that the arrows carry on from it. With an order of 1, 0, 2,
  // tapping side 0 gives position 1, and the next arrow leads to side 2. A side not found falls
  // back to place 0.
  orderPosition = it != rankOrder.end() ? static_cast<int32_t>(it - rankOrder.begin()) : 0;
  ShowSideDetail(side);
}

void BoardStandingsWindow::OnPreviousSide(const UiEvent&) {
  // Steps towards the better-ranked side and wraps from the leader to the last place.
  orderPosition = orderPosition - 1 < 0 ? kSideCount - 1 : orderPosition - 1;
  ShowSideAt(orderPosition);
}

void BoardStandingsWindow::OnNextSide(const UiEvent&) {
  // The mirror of the step above: past the last place it returns to the leader.
  orderPosition = orderPosition + 1 > kSideCount - 1 ? 0 : orderPosition + 1;
  ShowSideAt(orderPosition);
}

// Takes the entries by value because it moves them into cachedLeaderboard. OnLeaderboard passes
// the cache itself, and the copy made for the parameter keeps that move from reading the list it
// is replacing.
void BoardStandingsWindow::ShowLeaderboard(std::vector<LeaderEntry> entries, bool flag) {
  returnFlag = flag;
  ShowLeaderboardPanel(true);
  ShowDetailPanel(false);
  ShowStandingsPanel(false);
  ShowHelpPanel(false);
  Wire(leaderboardCloseButton, this, &BoardStandingsWindow::OnCloseClicked);
  cachedLeaderboard = std::move(entries);
  const std::vector<LeaderEntry>& list = *cachedLeaderboard;
  SetShown(emptyListLabel, list.empty());
  SetShown(listObject, !list.empty());
  // The rows can keep their old content here, as the list object that holds them has just been
  // hidden.
  if (list.empty()) return;
  for (size_t d = 0; d < list.size() && d < kLeaderRows; ++d) {
    const LeaderEntry& e = list[d];
    LeaderRow& row = leaderRows[d];
    SetText(row.rank, SafeFormat::Format(Text(kLeaderRankText), d + 1));
    SetText(row.labelText, e.labelText);
    SetText(row.points, SafeFormat::Format(Text(kLeaderPointsText), e.points));
    SetText(row.secondCount, SafeFormat::Format(Text(kLeaderCountText), e.secondCount));
    // countB wins as soon as it is at least 1, otherwise countA is used: 3 and 0 show 3, while 3
    // and 5 show 5. The two are never added.
    SetText(row.countAB, std::to_string(e.countB >= 1 ? e.countB : e.countA));
    SetText(row.countC, std::to_string(e.countC));
    SetText(row.level, SafeFormat::Format(Text(kLevelText), e.level));
    SetText(row.name, e.name);
    if (row.picture) ProfilePictureCache::Instance().ShowPictureEx(row.picture.Get(), e.picture, true);
    if (row.avatar) row.avatar->SetTexture(ResourceLoader::Instance().LoadAvatarIcon(e.avatarId, true));
    if (row.levelIcon) {
      const auto levelRow = GameDataRegistry::Instance().GetPlayerLevelRow(e.level);
      // A level without a row sets a null texture, so the icon of an entry shown earlier in this
      // row doesn't stay.
      row.levelIcon->SetTexture(levelRow ? levelRow->LoadIcon() : nullptr);
    }
    for (size_t m = 0; m < kSideCount; ++m) SetShown(row.markers[m], static_cast<int32_t>(m) == e.side);
  }
  // Rows past the entries are left out.
  for (size_t d = list.size(); d < kLeaderRows; ++d) SetShown(leaderRows[d].row, false);
  // Rows are switched on again because a shorter list shown earlier may have hidden them, and only
  // after their content has been set.
  for (size_t d = 0; d < list.size() && d < kLeaderRows; ++d) SetShown(leaderRows[d].row, true);
}

// Has three outcomes: a notice while the board hasn't ended, the cached list if one was already
// received, or a request. The request shows nothing itself; its reply reaches the results step,
// which opens the window and calls ShowLeaderboard.
void BoardStandingsWindow::OnLeaderboard(const UiEvent&) {
  if (!BoardEnded()) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kTitleText, kNoLeaderboardText);
    return;
  }
  if (cachedLeaderboard) {
    // Hands the current returnFlag back in, so reopening the cached list doesn't change what Close
    // will do.
    ShowLeaderboard(*cachedLeaderboard, returnFlag);
    return;
  }
  ServerApi::RequestBoardResults(false);
}

// Only sends the request. The reply comes back through the standings step, which opens the window
// again and refills it with SetStandings.
void BoardStandingsWindow::OnReloadStandings(const UiEvent&) { ServerApi::RequestBoardStandings(BoardEnded()); }

}  // namespace game
