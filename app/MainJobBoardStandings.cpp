// The board standings step, after the boost: the results the board asks
// for open the standings window on its leaderboard; its Reload button,
// touched as a player does, asks for the standings, which open (no board
// open) on the detail of the rank-1 side: its members with their rewards
// and the board's items, which after three seconds show their rates.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "game/api/ServerApiBoard.h"
#include "game/screens/entry_board/BoardStandingsWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// A little over the item rows' cycle.
constexpr double kCycleSeconds = 3.5;

std::string TextOf(const engine::Ref<game::Label2D>& label) { return label ? label->GetText() : std::string(); }

}  // namespace

bool MainJob::PlayBoardStandings() {
  if (!options_.tour) return true;
  if (!GoHome("standings")) return false;
  DismissStandingBox();
  game::ServerApi::RequestBoardResults(true);
  game::BoardStandingsWindow* window = nullptr;
  const auto leaderboard = [&window] {
    window = game::WindowManager::Instance().Get<game::BoardStandingsWindow>();
    return window != nullptr && window->IsOpen() && window->leaderboardPanel && window->leaderboardPanel->activeSelf();
  };
  if (!WaitFor(leaderboard, kReplySeconds)) return summary_.Fail("standings", "the board's results opened no leaderboard");
  WaitFor([] { return false; }, kSettleSeconds);
  if (!window->reloadButton || !TouchElement(window->reloadButton->gameObject())) {
    return summary_.Fail("standings", "the leaderboard's Reload button took no touch");
  }
  const auto detail = [&window] { return window->detailPanel && window->detailPanel->activeSelf(); };
  const auto table = [&window] { return window->standingsPanel && window->standingsPanel->activeSelf(); };
  if (!WaitFor([&] { return detail() || table(); }, kReplySeconds)) {
    return summary_.Fail("standings", "Reload showed neither the standings nor a side's detail");
  }
  AwaitReplies();
  // With the board's window about, the standings show as a table first: its
  // first row is the rank-1 side.
  std::string way = "the detail";
  if (!detail()) {
    game::Button2D* first = window->standingsRows[0].button.Get();
    if (first == nullptr || !TouchElement(first->gameObject()) || !WaitFor(detail, kSettleSeconds)) {
      return summary_.Fail("standings", "the standings' first row opened no side's detail");
    }
    way = "the standings table (" + TextOf(window->standingsRows[0].name) + " first, " +
          TextOf(window->standingsRows[0].percent) + "), whose first row showed the detail";
  }
  std::string members;
  for (const auto& row : window->memberRows) {
    if (!row.row || !row.row->activeSelf()) continue;
    members += (members.empty() ? "" : ", ") + TextOf(row.name) + " " + TextOf(row.points) + " points, reward " +
               TextOf(row.reward);
  }
  std::string items;
  for (const auto& row : window->itemRows) {
    if (!row.row || !row.row->activeSelf() || TextOf(row.name).empty()) continue;
    items += (items.empty() ? "" : ", ") + TextOf(row.name) + " " + TextOf(row.value);
  }
  WaitFor([] { return false; }, kCycleSeconds);
  std::string rates;
  for (const auto& row : window->itemRows) {
    if (!row.row || !row.row->activeSelf() || TextOf(row.name).empty()) continue;
    rates += (rates.empty() ? "" : ", ") + TextOf(row.name);
  }
  std::string closedBy = "closed by code";
  if (window->detailCloseButton && TouchElement(window->detailCloseButton->gameObject())) closedBy = "closed by its Close button";
  WaitFor([&window] { return !window->IsOpen(); }, kSettleSeconds);
  if (window->IsOpen()) window->Close();
  if (members.empty()) return summary_.Fail("standings", "the rank-1 side's detail lists no member");
  summary_.Ok("standings", "the leaderboard's Reload button showed " + way + " of " + TextOf(window->nameLabel) + " (" +
                               TextOf(window->rankLabel) + "): " + members + "; items " + items + ", after 3 s " +
                               rates + "; " + closedBy);
  return true;
}

}  // namespace app
