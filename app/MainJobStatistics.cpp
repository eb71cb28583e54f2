// The upgrade windows of the buildings whose statistics come from the
// building statistics table, opened as a player opens them: a tap on the
// building, its action bar's info button. Each lists the table's kinds
// with their values at the building's level.
#include <array>
#include <string>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
// Serves both as the limit on the wait for the window to close and as the full length of the pause
// after each building.
constexpr double kSettleSeconds = 1.0;

// The kinds are the least a window must list. Their order doesn't matter, and kinds listed beyond
// them are accepted.
struct TableBuilding {
  int32_t type;
  const char* name;
  std::vector<game::BuildingStatKind> kinds;
};

// The demo base's buildings of each kind that reads the table.
const std::array<TableBuilding, 4>& TableBuildings() {
  using game::BuildingStatKind;
  // Each name must begin with "the " because the line for an absent building cuts the first four
  // characters: "the garrison (type 19)" becomes "garrison (type 19)".
  static const std::array<TableBuilding, 4> buildings = {{
      {71, "the clan hall", {BuildingStatKind::Stat12, BuildingStatKind::Stat23}},
      {29, "the commander post", {BuildingStatKind::Stat18}},
      {70, "the unit store", {BuildingStatKind::Stat19, BuildingStatKind::Stat24}},
      {19, "the garrison", {BuildingStatKind::Stat20, BuildingStatKind::Stat19}},
  }};
  return buildings;
}

// Null covers both a window that is not there and one that is closed, so callers can poll this for
// opening and closing alike.
game::BuildingLevelWindow* OpenLevelWindow() {
  game::BuildingLevelWindow* window = game::WindowManager::Instance().Get<game::BuildingLevelWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

}  // namespace

// The tour calls this while its staged clan hall and unit store stand. A type the base lacks is
// noted and skipped, while a missing button, window or kind ends the run at once, leaving the
// later buildings unread.
bool MainJob::ReadTableStatistics() {
  std::string read;
  for (const TableBuilding& wanted : TableBuildings()) {
    DismissStandingBox();
    // A built one: an unbuilt building opens its detail, not a bar.
    game::Building* building = nullptr;
    // The loop has no break, so of several built buildings of the type the last in the list is
    // used.
    for (const engine::Ref<game::Building>& placed : game::BaseView::Instance().GetBuildings()) {
      if (placed && placed->GetTypeId() == wanted.type && placed->GetLevel() >= 1) building = placed.Get();
    }
    const std::string name = std::string(wanted.name) + " (type " + std::to_string(wanted.type) + ")";
    if (building == nullptr) {
      summary_.Progress("table statistics: the base has no " + name.substr(4));
      continue;
    }
    const game::MainMenuPanel* bar = SelectByTouch(building);
    engine::GameObject* info = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionInfo) : nullptr;
    if (info == nullptr) {
      // The bar is closed before the failure returns, so it does not stay open over the base.
      if (auto* open = game::WindowManager::Instance().Get<game::MainMenuPanel>(); open != nullptr && open->IsOpen()) {
        open->Close();
      }
      return summary_.Fail("table statistics", std::string("a tap on ") + name + " showed " +
                                                   (bar != nullptr ? "no info button on its action bar" : "no action bar"));
    }
    const auto opened = [] { return OpenLevelWindow() != nullptr; };
    // The wait of up to 30 seconds runs only when PressAgainUnanswered returns false.
    if (!PressAgainUnanswered(info, "the info button of " + name, opened) && !WaitFor(opened, kReplySeconds)) {
      return summary_.Fail("table statistics", "the info button of " + name + " opened no upgrade window");
    }
    game::BuildingLevelWindow* window = OpenLevelWindow();
    std::string listed;
    std::vector<game::BuildingStatKind> missing = wanted.kinds;
    // Bounded by the count and by the array's size, so a count larger than the array can't index
    // past its end.
    for (int32_t i = 0; i < window->statCount && i < static_cast<int32_t>(window->statKinds.size()); ++i) {
      const auto slot = static_cast<size_t>(i);
      const game::BuildingStatKind kind = window->statKinds[slot];
      listed += (listed.empty() ? "" : ", ") + std::to_string(static_cast<int32_t>(kind)) + " (" +
                std::to_string(window->currentValues[slot]) + ")";
      // Whatever remains here was never listed. For the garrison, Stat19 followed by Stat20
      // empties it, while Stat19 alone leaves Stat20.
      std::erase(missing, kind);
    }
    if (window->closeButton) TouchElement(window->closeButton->gameObject());
    // Closes by code a window that the button's touch left open.
    if (OpenLevelWindow() != nullptr) OpenLevelWindow()->Close();
    WaitFor([] { return OpenLevelWindow() == nullptr; }, kSettleSeconds);
    if (game::MainMenuPanel* open = game::WindowManager::Instance().Get<game::MainMenuPanel>();
        open != nullptr && open->IsOpen()) {
      open->Close();
    }
    // The condition is never true, so this waits out the whole second before the next building is
    // tapped.
    WaitFor([] { return false; }, kSettleSeconds);
    // Checked only after the window and bar are put away, so a failure here does not skip that
    // cleanup.
    if (!missing.empty()) {
      return summary_.Fail("table statistics", "the upgrade window of " + name + " listed only " + listed);
    }
    read += (read.empty() ? "" : "; ") + name + ": " + listed;
  }
  summary_.Ok("table statistics", "the upgrade windows list the table's statistics (kind (value)): " + read);
  return GoHome("table statistics");
}

}  // namespace app
