// The building step: the catalogue opened by the HUD's button, a building's
// row and the buy button tapped, the held building dragged by a finger on
// the map and confirmed on its placement panel, the server's booking
// awaited, and the new building tapped so that its action bar opens. Every
// touch goes through the input driver.
#include <array>
#include <string>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/MapPoints.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/media/Animation.h"
#include "game/base/AnimationGroupPlayer.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/DeviceUtil.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/replay/ReplayControlWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

// Bounds of the step's waits, in seconds of game time.
constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The HUD's counters count towards a new amount over a moment.
constexpr double kCountSeconds = 5.0;
// The player comes back a little after the work's time; while away, a frame
// covers this much game time.
constexpr double kWorkGraceSeconds = 30.0;
constexpr double kAwayStride = 5.0;
// The catalogue's first tab sells the plain buildings.
constexpr int32_t kBuildingsTab = 1;
// How far the finger moves the held building, in cells.
constexpr float kDragCells = 3.0f;
constexpr int kDragSteps = 8;

std::string Wallet(const game::ResourceBundle& w) {
  return std::to_string(w.GetResource1()) + " / " + std::to_string(w.GetResource2()) + " / " +
         std::to_string(w.GetResource3()) + " / premium " + std::to_string(w.GetPremium());
}

game::Building* Held() { return game::BaseView::Instance().GetSelectedBuilding(); }

}  // namespace

bool MainJob::GoHome(const std::string& step) {
  // A replay that ran out waits on its end panel: its leave button is the
  // player's way home, once a box over it (a refused cast's) is answered.
  if (game::ReplayControlWindow* bar = game::ReplayControlWindow::GetOpen(); bar != nullptr && bar->leaveButton) {
    DismissStandingBox("the replay's end panel");
    TouchElement(bar->leaveButton->gameObject());
    WaitFor([] { return game::ReplayControlWindow::GetOpen() == nullptr; }, kReplySeconds);
  }
  if (!game::MainSceneController::baseView) {
    if (game::MainSceneController* scene = game::SceneRefs::sceneController.Get()) scene->BeginReturnHome();
  }
  return WaitUntilHome() || summary_.Fail(step, "the home base did not stand");
}

bool MainJob::PlayBuild() {
  if (!options_.build) return true;
  FlowStep("the build step");
  if (!GoHome("build")) return false;
  const game::ResourceBundle walletBefore = game::MainSceneController::GetWallet();
  const bool built = BuyAndPlace();
  FramedRealtime(false);
  if (!built) return false;
  const game::ResourceBundle& after = game::MainSceneController::GetWallet();
  summary_.Ok("wallet", Wallet(walletBefore) + " -> " + Wallet(after));
  return true;
}

void MainJob::DismissStandingBox(const std::string& over) {
  // Boxes may stand one over another (two replies' notices): each answered
  // in turn, by its second button, or its only one.
  constexpr int kMostBoxes = 3;
  for (int i = 0; i < kMostBoxes; ++i) {
    // The box opened last stands in front.
    game::MessageBoxPopup* box = nullptr;
    for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
      if (auto* standing = dynamic_cast<game::MessageBoxPopup*>(open); standing != nullptr && standing->IsOpen()) {
        box = standing;
      }
    }
    if (box == nullptr) return;
    const std::string title = box->titleLabel ? box->titleLabel->GetText() : std::string();
    const auto shown = [](const engine::Ref<game::Button2D>& b) { return b && b->gameObject()->activeInHierarchy(); };
    const bool second = shown(box->secondButton);
    game::Button2D* button = second                     ? box->secondButton.Get()
                             : shown(box->singleButton) ? box->singleButton.Get()
                                                        : box->firstButton.Get();
    summary_.Progress("a box stands over " + over + " (\"" + title + "\"): its " + (second ? "second" : "only") +
                      " button is touched");
    // The touch may load another scene, which takes the box with it.
    const engine::Ref<game::MessageBoxPopup> held(box);
    if (button == nullptr || !TouchElement(button->gameObject())) {
      // Another box stands in its way: what a player would see go, goes.
      summary_.Progress("the box \"" + title + "\" is closed by code");
      if (held) held->Close();
    }
    WaitFor([] { return false; }, kSettleSeconds);
  }
}

bool MainJob::BuyAndPlace() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->catalogueButton) return summary_.Fail("build", "the HUD shows no catalogue button");
  TouchElement(hud->catalogueButton->gameObject());
  game::HubScreen* hub = nullptr;
  const bool opened = WaitFor(
      [&hub] {
        hub = game::WindowManager::Instance().Get<game::HubScreen>();
        return hub != nullptr && hub->IsOpen() && !hub->tabEntries.empty();
      },
      kReplySeconds);
  if (!opened) return summary_.Fail("build", "the catalogue did not open with its buildings");
  if (hub->GetCurrentTab() != kBuildingsTab) return summary_.Fail("build", "the catalogue did not open on its buildings");
  WaitFor([] { return false; }, kSettleSeconds);

  // The first row the player can buy: its cell tapped, then the buy button;
  // a row the player cannot buy leaves nothing held (a notice says why).
  int32_t typeId = 0;
  std::string typeName;
  const size_t offered = hub->tabEntries.size();
  // A building a builder works on first (its first level takes time), then any.
  std::vector<size_t> order;
  for (const bool worked : {true, false}) {
    for (size_t row = 0; row < hub->tabEntries.size(); ++row) {
      const auto level = game::GameDataRegistry::Instance().GetBuildingLevelRow(hub->tabEntries[row]->id, 1);
      if ((level != nullptr && level->durationSeconds > 0) == worked) order.push_back(row);
    }
  }
  for (const size_t row : order) {
    if (Held() != nullptr) break;
    game::ItemCell2D* cell = hub->CellAt(static_cast<int32_t>(row));
    if (cell == nullptr || !cell->gameObject()->activeInHierarchy() || !hub->IsOpen()) continue;
    if (!TouchElement(cell->gameObject()) || !hub->buyButton) continue;
    TouchElement(hub->buyButton->gameObject());
    WaitFor([] { return Held() != nullptr; }, kSettleSeconds);
    if (Held() != nullptr) {
      typeId = hub->tabEntries[row]->id;
      typeName = hub->tabEntries[row]->nameKey;
    }
  }
  game::Building* held = Held();
  if (held == nullptr) return summary_.Fail("build", "no catalogue building could be bought");
  summary_.Ok("catalogue", "bought type " + std::to_string(typeId) + " (" + typeName + ") from tab " +
                               std::to_string(kBuildingsTab) + " of " + std::to_string(offered) + " buildings");

  // A finger on the held building drags it.
  const game::GridPoint from = held->GetCell();
  float x = 0.0f;
  float z = 0.0f;
  FootprintCentre(*held, x, z);
  engine::Vector3 screen;
  if (!ScreenOfCell(x, z, screen)) return summary_.Fail("build", "the held building is off the screen");
  engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
  WaveFrame();
  for (int i = 1; i <= kDragSteps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(kDragSteps) * 1.05f;
    if (ScreenOfCell(x + kDragCells * f, z + kDragCells * f, screen)) {
      engine::InputDriver::MoveTouch(0, {screen.x, screen.y});
    }
    WaveFrame();
  }
  engine::InputDriver::EndTouch(0);
  WaveFrame();
  held = Held();
  if (held == nullptr) return summary_.Fail("build", "the drag let the building go");
  const game::GridPoint to = held->GetCell();
  summary_.Ok("placement", "dragged by touch from (" + std::to_string(from.x) + ", " + std::to_string(from.y) +
                               ") to (" + std::to_string(to.x) + ", " + std::to_string(to.y) + ")");

  auto* panel = game::WindowManager::Instance().Get<game::SelectionPanelWindow>();
  if (panel == nullptr || !panel->IsOpen() || !panel->confirmButton) {
    return summary_.Fail("build", "the placement panel did not open");
  }
  const size_t placed = ServerCount(140006) + ServerCount(140028);
  TouchElement(panel->confirmButton->gameObject());
  game::Building* standing = nullptr;
  const bool booked = WaitFor(
      [&] {
        for (const auto& building : game::BaseView::Instance().GetBuildings()) {
          if (building && building->GetTypeId() == typeId && building->GetCell() == to &&
              building->GetDataId() != game::BaseGrid::PendingPlacementId) {
            standing = building.Get();
          }
        }
        return standing != nullptr && (!setup_ || ServerCount(140006) + ServerCount(140028) > placed);
      },
      kReplySeconds);
  if (!booked) return summary_.Fail("build", "the placement was not booked");
  summary_.Ok("booked", "building " + std::to_string(standing->GetDataId()) + " stands at (" + std::to_string(to.x) +
                            ", " + std::to_string(to.y) + "), state " + std::to_string(standing->GetState()));

  // A tap on the new building opens its action bar.
  WaitFor([] { return false; }, kSettleSeconds);
  FootprintCentre(*standing, x, z);
  if (!ScreenOfCell(x, z, screen)) return summary_.Fail("build", "the new building is off the screen");
  engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
  WaveFrame();
  engine::InputDriver::EndTouch(0);
  auto* bar = static_cast<game::MainMenuPanel*>(nullptr);
  const bool barShown = WaitFor(
      [&bar, standing] {
        bar = game::WindowManager::Instance().Get<game::MainMenuPanel>();
        return bar != nullptr && bar->IsOpen() && bar->Shows(standing);
      },
      kReplySeconds);
  if (!barShown) return summary_.Fail("build", "a tap on the new building did not open its action bar");
  DumpIfScreenChanged(true);
  summary_.Ok("action bar", std::to_string(bar->buttonCount) + (bar->buttonCount == 1 ? " button" : " buttons") +
                                " for building " +
                                std::to_string(standing->GetDataId()));
  bar->ClearSelection();
  WaveFrame();

  // The HUD's counters show the price taken off.
  game::MainHudWindow* home = game::MainHudWindow::GetOpen();
  const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
  const auto counted = [home, &wallet] {
    const std::array<int32_t, 3> amounts = {wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3()};
    for (size_t i = 0; i < amounts.size(); ++i) {
      const game::Label2D* label = home != nullptr ? home->resourceLabels[i].Get() : nullptr;
      if (label == nullptr || label->GetText() != game::DeviceUtil::FormatCount(amounts[i])) return false;
    }
    return true;
  };
  if (!WaitFor(counted, kCountSeconds)) return summary_.Fail("build", "the HUD's counters do not show the wallet");

  summary_.Ok("counters", "the HUD's counters show " + Wallet(wallet));

  // A builder works on it: the player comes back once the work is done.
  engine::Ref<game::Building> work(standing);
  const int32_t levelBooked = standing->GetLevel();
  const auto next = game::GameDataRegistry::Instance().GetBuildingLevelRow(standing->GetTypeId(), levelBooked + 1);
  if (next == nullptr || next->durationSeconds <= 0) {
    summary_.Progress("building " + std::to_string(standing->GetDataId()) + " needs no builder's work");
    return true;
  }
  // The building under work stands in its scaffold, raised by its opening
  // clip, until the work ends.
  WaitFor([] { return false; }, kSettleSeconds);
  const engine::Ref<engine::GameObject> scaffold(standing->scaffold());
  std::string scaffoldSeen;
  if (scaffold) {
    const auto* player = scaffold->GetComponent<game::AnimationGroupPlayer>();
    const engine::GameObject* frame = player != nullptr && !player->objects.empty() ? player->objects.front().Get() : nullptr;
    const auto* clips = frame != nullptr ? frame->GetComponent<engine::Animation>() : nullptr;
    const bool looping = clips != nullptr && clips->IsPlaying(std::string(game::Building::kScaffoldLoopClip));
    scaffoldSeen = "building " + std::to_string(standing->GetDataId()) + " (" +
                   std::to_string(standing->GetFootprintSize().x) + " cells wide) stood in its scaffold, " +
                   (looping ? "looping after its opening clip" : "its clips not playing");
    Screenshot("home-work");
  }
  const double waited = PassGameTime([&work, levelBooked] { return !work || work->GetLevel() > levelBooked; },
                                     next->durationSeconds + kWorkGraceSeconds, kAwayStride);
  if (!work || work->GetLevel() <= levelBooked) {
    return summary_.Fail("build", "the builder's work did not complete in " + Fixed1(waited) + " s of game time");
  }
  summary_.Ok("built", "building " + std::to_string(work->GetDataId()) + " reached level " +
                           std::to_string(work->GetLevel()) + " after " + Fixed1(waited) + " s of game time");
  if (scaffoldSeen.empty()) return summary_.Fail("scaffold", "the building under work had no scaffold");
  WaitFor([&scaffold] { return !scaffold; }, game::Building::kScaffoldCloseSeconds + kSettleSeconds);
  summary_.Ok("scaffold", scaffoldSeen + (scaffold ? "; it still stands after the work" : "; taken down when the work ended"));
  return true;
}

}  // namespace app
