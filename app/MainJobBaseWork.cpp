// The own base worked by a player's fingers, last in the job since it
// leaves two buildings a level higher: a pinch on the map zooms the camera
// in and out, a two-finger sweep turns the view and a two-finger tap turns
// it back; a selected building is dragged to a free place and back, each
// drop told to the server; a building is upgraded by its upgrade window's
// Upgrade and the builder's work waited out on the game clock, a second one
// finished at once by the action bar's Finish now for premium; a short
// wallet's offer declined; a chat sender blocked from his card and
// unblocked from the block list. The same offer taken and the work it paid
// for cancelled is pressed by the level window's step (MainJobUpgrade.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/JobWindows.h"
#include "app/MapPoints.h"
#include "app/ServerSetup.h"
#include "engine/input/InputDriver.h"
#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/models/BaseLayout.h"
#include "game/models/FriendListService.h"
#include "game/models/PlacedBuilding.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/chat/ChatSenderCard.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The commands the base's edits send.
constexpr int32_t kMoveCommand = 140011;
constexpr int32_t kWorkStartCommand = 140006;
constexpr int32_t kWorkDoneCommand = 140008;
constexpr int32_t kFinishNowCommand = 140007;
constexpr int32_t kCancelCommand = 140009;
constexpr int32_t kShortfallCommand = 130004;
// Premium given beyond a purchase's price, for a price that rose a moment.
constexpr int32_t kPremiumMargin = 10;
// A gesture's fingers move over this many frames, a pause between them so
// the gesture's own delay passes.
constexpr int kGestureSteps = 12;
constexpr double kGestureStepSeconds = 0.05;
// The fingers' spread of a pinch, from and to, in pixels from the middle.
constexpr float kPinchNear = 60.0f;
constexpr float kPinchFar = 220.0f;
// A sweep's fingers turn about the screen's middle by this much.
constexpr float kSweepRadians = 0.6f;
constexpr float kSweepRadius = 160.0f;
// The view's turn back to its default takes a moment.
constexpr double kRestoreSeconds = 2.0;
// The frames of a building's drag.
constexpr int kDragSteps = 8;
// The player comes back a little after the work's time; while away, a frame
// covers this much game time.
constexpr double kWorkGraceSeconds = 30.0;
constexpr double kAwayStride = 5.0;

engine::Vector3 ScreenMiddle() {
  const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  return camera != nullptr ? engine::Vector3{static_cast<float>(camera->pixelWidth()) / 2.0f,
                                             static_cast<float>(camera->pixelHeight()) / 2.0f, 0.0f}
                           : engine::Vector3{};
}

game::BuildingLevelWindow* OpenLevelWindow() {
  game::BuildingLevelWindow* window = game::WindowManager::Instance().Get<game::BuildingLevelWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

// The bar closed and nothing selected: a tap on a building selects it
// again rather than running its default action.
void CloseBar() {
  if (auto* bar = game::WindowManager::Instance().Get<game::MainMenuPanel>(); bar != nullptr && bar->IsOpen()) {
    bar->ClearSelection();
    bar->Close();
  }
  if (game::MapSelectionController* selection = game::SceneRefs::selection.Get()) selection->Select(nullptr, true);
}

bool Selected(const game::Building* building) {
  const game::MapSelectionController* selection = game::SceneRefs::selection.Get();
  return building != nullptr && selection != nullptr && selection->GetSelected() == building->gameObject();
}

// Whether the building's footprint fits at the cell: playable, and free
// but for the building itself.
bool Fits(game::Building& building, game::GridPoint cell) {
  const game::GridPoint size = building.GetFootprintSize();
  const game::GridAreaBuffer& area = game::BaseLayout::Instance().CopyArea(cell.x, cell.y, size.x, size.y);
  if (area.touchesOutside) return false;
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) {
      const int32_t id = area.cells(x, y);
      if (id != game::BaseGrid::EmptyCellValue && id != building.GetDataId()) return false;
    }
  }
  return true;
}

std::string Cell(game::GridPoint cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

bool MainJob::PlayBaseWork() {
  if (!options_.tour) return true;
  const std::string step = "base work";
  FlowStep("the base work step");
  if (!GoHome(step)) return false;
  DismissStandingBox();
  std::string said;
  const bool worked = PinchAndSweepMap(said) && DragBuildingAndBack(said) && UpgradeFromWindow(said) &&
                      DeclineShortUpgrade(said) && BlockChatSender(said);
  FramedRealtime(false);
  if (!worked) return false;
  summary_.Ok(step, said);
  return GoHome(step);
}

// Two fingers: down together one frame, then (`moved`) moved a step a frame
// to where `at(t)` puts them (t from 0 to 1), then lifted.
void MainJob::TwoFingerGesture(const std::function<void(float, engine::Vector3&, engine::Vector3&)>& at,
                               bool moved) {
  engine::Vector3 a;
  engine::Vector3 b;
  at(0.0f, a, b);
  engine::InputDriver::BeginTouch(0, {a.x, a.y});
  engine::InputDriver::BeginTouch(1, {b.x, b.y});
  WaveFrame();
  for (int i = 1; moved && i <= kGestureSteps; ++i) {
    WaitFor([] { return false; }, kGestureStepSeconds);
    at(static_cast<float>(i) / static_cast<float>(kGestureSteps), a, b);
    engine::InputDriver::MoveTouch(0, {a.x, a.y});
    engine::InputDriver::MoveTouch(1, {b.x, b.y});
    WaveFrame();
  }
  engine::InputDriver::EndTouch(0);
  engine::InputDriver::EndTouch(1);
  WaveFrame();
  WaitFor([] { return false; }, kSettleSeconds);
}

bool MainJob::PinchAndSweepMap(std::string& said) {
  const std::string step = "base work";
  engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  if (camera == nullptr) return summary_.Fail(step, "the base has no camera");
  const engine::Ref<engine::Camera> held(camera);
  const engine::Vector3 middle = ScreenMiddle();
  const auto pinch = [&](float from, float to) {
    TwoFingerGesture([&](float t, engine::Vector3& a, engine::Vector3& b) {
      const float spread = from + (to - from) * t;
      a = {middle.x - spread, middle.y, 0.0f};
      b = {middle.x + spread, middle.y, 0.0f};
    });
    return held ? held->transform()->position().y : 0.0f;
  };
  const float height = camera->transform()->position().y;
  // Fingers apart bring the camera down, together take it up again (at
  // its lowest or highest the camera holds one of the two).
  const float zoomedIn = pinch(kPinchNear, kPinchFar);
  const float zoomedOut = pinch(kPinchFar, kPinchNear);
  if (!held) return summary_.Fail(step, "the camera went with the pinch");
  if (!(zoomedIn < height) && !(zoomedOut > zoomedIn)) {
    return summary_.Fail(step, "a pinch moved the camera from height " + Fixed1(height) + " to " + Fixed1(zoomedIn) +
                                   " and back to " + Fixed1(zoomedOut) + ": no zoom in or out");
  }
  const float yaw = camera->transform()->eulerAngles().y;
  // Both fingers sweep the same way about the middle: a turn of the view.
  TwoFingerGesture([&](float t, engine::Vector3& a, engine::Vector3& b) {
    const float angle = kSweepRadians * t;
    const float x = kSweepRadius * std::cos(angle);
    const float y = kSweepRadius * std::sin(angle);
    a = {middle.x - x, middle.y - y, 0.0f};
    b = {middle.x - x * 0.5f + kSweepRadius, middle.y - y * 0.5f, 0.0f};
  });
  if (!held) return summary_.Fail(step, "the camera went with the sweep");
  const float turned = camera->transform()->eulerAngles().y;
  const auto apart = [](float p, float q) {
    const float d = std::fmod(std::fabs(p - q), 360.0f);
    return std::min(d, 360.0f - d);
  };
  if (apart(turned, yaw) < 1.0f) {
    return summary_.Fail(step, "a two-finger sweep left the view's heading at " + Fixed1(yaw) + " degrees");
  }
  // Two fingers down and up where they are turn the view back. A tap the
  // interface took (the wait indicator up over a reply out) is made again.
  TouchAgainUnanswered(
      "the two-finger tap",
      [&] {
        if (!held) return false;
        TwoFingerGesture([&](float, engine::Vector3& a, engine::Vector3& b) {
          a = {middle.x - kPinchNear, middle.y, 0.0f};
          b = {middle.x + kPinchNear, middle.y, 0.0f};
        }, false);
        return true;
      },
      [&] { return held && apart(held->transform()->eulerAngles().y, yaw) < apart(turned, yaw); });
  WaitFor([] { return false; }, kRestoreSeconds);
  if (!held) return summary_.Fail(step, "the camera went with the two-finger tap");
  const float restored = camera->transform()->eulerAngles().y;
  if (apart(restored, yaw) >= apart(turned, yaw)) {
    return summary_.Fail(step, "a two-finger tap left the view's heading at " + Fixed1(restored) +
                                   " degrees, turned from " + Fixed1(yaw));
  }
  said += "a pinch took the camera from height " + Fixed1(height) + " to " + Fixed1(zoomedIn) +
          " and the opposite pinch to " + Fixed1(zoomedOut) + "; a two-finger sweep turned the view's heading from " +
          Fixed1(yaw) + " to " + Fixed1(turned) + " degrees and a two-finger tap back to " + Fixed1(restored);
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

game::Building* MainJob::MovableBuilding(game::GridPoint& to) {
  // Far enough that the finger passes the drag threshold on the screen's
  // both axes: a shorter move is a tap, which runs the default action.
  const std::vector<game::GridPoint> offsets = {{4, 4}, {-4, -4}, {4, -4}, {-4, 4}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}};
  for (const engine::Ref<game::Building>& building : game::BaseView::Instance().GetBuildings()) {
    if (!building || building->GetLevel() < 1 || building->GetState() != game::PlacedBuilding::kStateIdle ||
        building->GetKind() == game::BuildingKind::Wall || building->GetKind() == game::BuildingKind::Clan ||
        building->GetKind() == game::BuildingKind::Resource) {
      continue;
    }
    for (const game::GridPoint offset : offsets) {
      const game::GridPoint cell = building->GetCell();
      const game::GridPoint target{cell.x + offset.x, cell.y + offset.y};
      if (Fits(*building, target)) {
        to = target;
        return building.Get();
      }
    }
  }
  return nullptr;
}

bool MainJob::CarryBuilding(game::Building* building, game::GridPoint target, bool barShows) {
  const engine::Ref<game::Building> held(building);
  // A dropped building stays selected; another tap on it would run its
  // default action. Where no bar shows (the layout editor), the tap's
  // selection is what answers it.
  const auto select = [&] {
    if (barShows) return SelectByTouch(held.Get()) != nullptr;
    return TouchAgainUnanswered("the tap on " + held->gameObject()->name(),
                                [&] { return held && TapWorld(held->transform()->position()); },
                                [&] { return Selected(held.Get()); });
  };
  if (!held || (!Selected(held.Get()) && !select())) return false;
  float x = 0.0f;
  float z = 0.0f;
  FootprintCentre(*held, x, z);
  const game::GridPoint start = held->GetCell();
  const float dx = static_cast<float>(target.x - start.x);
  const float dz = static_cast<float>(target.y - start.y);
  engine::Vector3 screen;
  if (!ScreenOfCell(x, z, screen)) return false;
  engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
  WaveFrame();
  for (int i = 1; i <= kDragSteps; ++i) {
    // A little past the last cell's edge, so truncation lands on it.
    const float f = static_cast<float>(i) / static_cast<float>(kDragSteps) * 1.05f;
    if (ScreenOfCell(x + dx * f, z + dz * f, screen)) engine::InputDriver::MoveTouch(0, {screen.x, screen.y});
    WaveFrame();
  }
  engine::InputDriver::EndTouch(0);
  WaveFrame();
  AwaitReplies();
  return held && held->GetCell() == target;
}

void MainJob::FocusOn(game::Building& building) {
  if (game::BattleInputController* input = game::SceneRefs::inputController.Get()) {
    if (game::CameraMover* mover = input->cameraMover.Get()) {
      mover->FocusOnObject(building.gameObject(), true);
      WaitFor([mover] { return !mover->moving; }, kSettleSeconds * 3);
    }
  }
}

bool MainJob::DragBuildingAndBack(std::string& said) {
  const std::string step = "base work";
  // A building standing idle that has a free place a few cells away.
  game::GridPoint to{};
  game::Building* chosen = MovableBuilding(to);
  if (chosen == nullptr) return summary_.Fail(step, "no standing building has a free place beside it");
  CloseBar();
  const engine::Ref<game::Building> held(chosen);
  const game::GridPoint from = chosen->GetCell();
  const std::string name = "building " + std::to_string(chosen->GetDataId()) + " (type " +
                           std::to_string(chosen->GetTypeId()) + ")";
  FocusOn(*chosen);
  // The finger on the selected building carries it cell by cell to the
  // target; its lift drops it there, which the server hears of.
  const auto drag = [&](game::GridPoint target) {
    const size_t moves = ServerCount(kMoveCommand);
    return CarryBuilding(held.Get(), target, true) && (!serverSetup() || ServerCount(kMoveCommand) > moves);
  };
  if (!drag(to)) {
    CloseBar();
    return summary_.Fail(step, "a finger's drag of " + name + " from " + Cell(from) + " to " + Cell(to) +
                                   " left it at " + (held ? Cell(held->GetCell()) : std::string("nothing")) +
                                   " with " + std::to_string(ServerCount(kMoveCommand)) + " move(s) told");
  }
  const bool back = drag(from);
  CloseBar();
  if (!back) {
    return summary_.Fail(step, "the drag of " + name + " back to " + Cell(from) + " left it at " +
                                   (held ? Cell(held->GetCell()) : std::string("nothing")));
  }
  said += "; " + name + " selected by touch, dragged from " + Cell(from) + " to " + Cell(to) +
          " and back, each drop told to the server (" + std::to_string(ServerCount(kMoveCommand)) + " x " +
          std::to_string(kMoveCommand) + ")";
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

// The upgrade the wallet pays whose work is shortest, of a building other
// than `other`, started by the bar's Upgrade and the upgrade window's
// Upgrade: a builder takes it at once, and no queue or lane holds it. Its
// id (0: failed, the line given), with its name and level and the work's
// seconds.
int32_t MainJob::StartUpgradeFromWindow(int32_t other, std::string& name, int32_t& level, int32_t& seconds) {
  const std::string step = "base work";
  game::Building* chosen = nullptr;
  for (const engine::Ref<game::Building>& building : game::BaseView::Instance().GetBuildings()) {
    if (!building || building->GetDataId() == other || building->GetLevel() < 1 ||
        building->GetState() != game::PlacedBuilding::kStateIdle || !building->HasUpgradeLevel() ||
        building->GetQueuedUnitCount() > 0 ||
        game::UpgradeLaneBuilding::LaneOfType(building->GetTypeId()) != game::UpgradeLaneBuilding::kNoLane) {
      continue;
    }
    const game::BuildingKind kind = building->GetKind();
    if (kind == game::BuildingKind::Wall || kind == game::BuildingKind::Clan || kind == game::BuildingKind::Visitor ||
        kind == game::BuildingKind::Free) {
      continue;
    }
    const auto next = building->GetNextLevelRow();
    const game::ResourceBundle cost = building->GetUpgradeCost();
    if (next == nullptr || next->durationSeconds <= 0 || !game::MainSceneController::CanAfford(&cost)) continue;
    if (chosen == nullptr || next->durationSeconds < seconds) {
      chosen = building.Get();
      seconds = next->durationSeconds;
    }
  }
  if (chosen == nullptr) {
    summary_.Fail(step, "no building's upgrade is within the wallet");
    return 0;
  }
  if (!game::PlayerProfile::Instance().HasFreeWorkSlot()) {
    summary_.Fail(step, "no builder is free");
    return 0;
  }
  const engine::Ref<game::Building> held(chosen);
  level = chosen->GetLevel();
  name = "building " + std::to_string(chosen->GetDataId()) + " (type " + std::to_string(chosen->GetTypeId()) +
         ", level " + std::to_string(level) + ")";
  // The bar's buttons wait for the HUD to take touches again.
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kSettleSeconds * 3);
  CloseBar();
  const game::MainMenuPanel* bar = SelectByTouch(chosen);
  engine::GameObject* upgrade = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionUpgrade) : nullptr;
  if (upgrade == nullptr) {
    CloseBar();
    summary_.Fail(step, "a tap on " + name + " showed " +
                            (bar != nullptr ? "no upgrade button on its action bar" : "no action bar"));
    return 0;
  }
  const auto opened = [] {
    const game::BuildingLevelWindow* window = OpenLevelWindow();
    return window != nullptr && !window->infoMode && window->upgradeButton;
  };
  if (!PressAgainUnanswered(upgrade, "the upgrade button of " + name, opened) && !WaitFor(opened, kReplySeconds)) {
    CloseBar();
    summary_.Fail(step, "the upgrade button of " + name + " opened no upgrade window with its Upgrade");
    return 0;
  }
  game::BuildingLevelWindow* window = OpenLevelWindow();
  const size_t started = ServerCount(kWorkStartCommand);
  const auto working = [&held] { return !held || held->GetState() == game::PlacedBuilding::kStateWorking; };
  if (!PressAgainUnanswered(window->upgradeButton->gameObject(), "the upgrade window's Upgrade", working) ||
      !held) {
    if (OpenLevelWindow() != nullptr) OpenLevelWindow()->Close();
    CloseBar();
    summary_.Fail(step, "the upgrade window's Upgrade set no builder to work on " + name);
    return 0;
  }
  AwaitReplies();
  const bool told = !serverSetup() || ServerCount(kWorkStartCommand) > started;
  const bool closed = OpenLevelWindow() == nullptr;
  CloseBar();
  if (!told) {
    summary_.Fail(step, "the upgrade of " + name + " was not told to the server");
    return 0;
  }
  if (!closed) {
    summary_.Fail(step, "the upgrade window stayed open over the work it started");
    return 0;
  }
  return chosen->GetDataId();
}

bool MainJob::UpgradeFromWindow(std::string& said) {
  const std::string step = "base work";
  std::string name;
  int32_t level = 0;
  int32_t seconds = 0;
  const int32_t id = StartUpgradeFromWindow(0, name, level, seconds);
  if (id == 0) return false;
  // The finished work puts the building up anew at its new level: it is
  // found again by its id.
  const auto raised = [](int32_t which, int32_t from) {
    const game::Building* now = game::BaseView::Instance().FindBuildingById(which);
    return now != nullptr && now->GetLevel() > from && now->GetState() == game::PlacedBuilding::kStateIdle;
  };
  const size_t done = ServerCount(kWorkDoneCommand);
  const double waited = PassGameTime([&] { return raised(id, level); }, seconds + kWorkGraceSeconds, kAwayStride);
  AwaitReplies();
  if (!raised(id, level)) {
    return summary_.Fail(step, "the upgrade of " + name + " did not complete in " + Fixed1(waited) +
                                   " s of game time");
  }
  if (serverSetup() != nullptr && ServerCount(kWorkDoneCommand) <= done) {
    return summary_.Fail(step, "the upgrade of " + name + " completed without telling the server");
  }
  said += "; " + name + " upgraded by its upgrade window's Upgrade (" + std::to_string(kWorkStartCommand) +
          "), the builder's work done after " + Fixed1(waited) + " s of game time at level " +
          std::to_string(level + 1) + " (" + std::to_string(kWorkDoneCommand) + ")";
  // A second upgrade finished at once by the bar's Finish now, paid in
  // premium currency through its box's price button.
  std::string second;
  int32_t secondLevel = 0;
  int32_t secondSeconds = 0;
  const int32_t next = StartUpgradeFromWindow(id, second, secondLevel, secondSeconds);
  if (next == 0) return false;
  game::Building* working = game::BaseView::Instance().FindBuildingById(next);
  game::MainMenuPanel* bar = working != nullptr ? SelectByTouch(working) : nullptr;
  engine::GameObject* finish = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionFinishNow) : nullptr;
  if (finish == nullptr) {
    CloseBar();
    return summary_.Fail(step, "the action bar of " + second + " at work offered no Finish now");
  }
  // The price is given for the purchase on the server (the demo player's
  // premium runs short by now) and the wallet put back after it.
  ServerSetup* server = serverSetup();
  const std::array<int64_t, 4> walletBefore = server != nullptr ? server->Wallet() : std::array<int64_t, 4>{};
  const auto putBack = [&] {
    if (server == nullptr) return;
    const std::array<int64_t, 4> now = server->Wallet();
    server->ChangeWallet({0, 0, 0, walletBefore[3] - now[3]});
    game::PlayerData::RequestData();
    AwaitReplies();
  };
  if (server != nullptr) {
    const int32_t price = game::BootstrapService::Instance().GetTimeSkipCost(working->GetRemainingWorkSeconds());
    server->ChangeWallet({0, 0, 0, price + kPremiumMargin});
    game::PlayerData::RequestData();
    AwaitReplies();
  }
  const engine::Ref<game::Building> heldWorking(working);
  if (!heldWorking || (bar = game::WindowManager::Instance().Get<game::MainMenuPanel>()) == nullptr ||
      !bar->IsOpen() || (finish = ActionButton(*bar, game::MainMenuPanel::kActionFinishNow)) == nullptr) {
    putBack();
    CloseBar();
    return summary_.Fail(step, "the action bar of " + second + " went with the wallet's refresh");
  }
  const int64_t premium = game::MainSceneController::GetWallet().GetPremium();
  game::MessageBoxPopup* box = nullptr;
  // A box with a price button is not the popup manager's message box: the
  // one opened last stands in front.
  const auto asked = [&box] {
    box = nullptr;
    for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
      if (auto* shown = dynamic_cast<game::MessageBoxPopup*>(open)) box = shown->IsOpen() ? shown : box;
    }
    return box != nullptr;
  };
  if (!PressAgainUnanswered(finish, "the bar's Finish now", asked)) {
    putBack();
    CloseBar();
    return summary_.Fail(step, "the bar's Finish now of " + second + " asked no price");
  }
  if (!box->optionButton || !box->optionButton->gameObject()->activeInHierarchy()) {
    const std::string text = box->messageLabel ? box->messageLabel->GetText() : std::string();
    box->Close();
    putBack();
    CloseBar();
    return summary_.Fail(step, "the bar's Finish now of " + second + " showed a box without a price button (\"" +
                                   text + "\"), with " + std::to_string(premium) + " premium in the wallet");
  }
  const std::string price = box->optionButton->GetText();
  const size_t skips = ServerCount(kFinishNowCommand);
  TouchElement(box->optionButton->gameObject());
  const bool finished = WaitFor([&] { return raised(next, secondLevel); }, kReplySeconds);
  AwaitReplies();
  CloseBar();
  const int64_t paid = premium - game::MainSceneController::GetWallet().GetPremium();
  putBack();
  if (!finished) return summary_.Fail(step, "the Finish now's price button left " + second + " at work");
  if (serverSetup() != nullptr && ServerCount(kFinishNowCommand) <= skips) {
    return summary_.Fail(step, "the Finish now of " + second + " was not told to the server");
  }
  said += "; " + second + " upgraded the same way and finished at once by the bar's Finish now, whose box's price "
          "button (" + price + ") paid " + std::to_string(paid) + " premium (" + std::to_string(kFinishNowCommand) + ")";
  return true;
}

// An upgrade the wallet cannot pay (within the storage, so an offer and
// not a notice): the upgrade window's Upgrade offers the shortfall for
// premium, and the offer's cancel takes it down with nothing started.
bool MainJob::DeclineShortUpgrade(std::string& said) {
  const std::string step = "base work";
  ServerSetup* server = serverSetup();
  if (server == nullptr) {
    said += "; the shortfall's offer left out: no server set-up path";
    return true;
  }
  // An upgrade that costs the second resource, within its storage: the
  // wallet is made one short of it on the server and put back after.
  game::Building* chosen = nullptr;
  for (const engine::Ref<game::Building>& building : game::BaseView::Instance().GetBuildings()) {
    if (chosen != nullptr || !building || building->GetLevel() < 1 ||
        building->GetState() != game::PlacedBuilding::kStateIdle || !building->HasUpgradeLevel() ||
        building->GetQueuedUnitCount() > 0 || building->GetKind() == game::BuildingKind::Clan ||
        building->GetKind() == game::BuildingKind::Visitor ||
        game::UpgradeLaneBuilding::LaneOfType(building->GetTypeId()) != game::UpgradeLaneBuilding::kNoLane) {
      continue;
    }
    const game::ResourceBundle cost = building->GetUpgradeCost();
    if (cost.GetPremium() == 0 && cost.GetResource1() == 0 && cost.GetResource3() == 0 && cost.GetResource2() > 0 &&
        cost.GetResource2() <= game::PlayerData::GetCapacity2()) {
      chosen = building.Get();
    }
  }
  if (chosen == nullptr) return summary_.Fail(step, "no upgrade costs the second resource alone within its storage");
  const std::array<int64_t, 4> walletBefore = server->Wallet();
  const int64_t shortBy = walletBefore[1] - chosen->GetUpgradeCost().GetResource2() + 1;
  const engine::Ref<game::Building> heldChosen(chosen);
  server->ChangeWallet({0, -shortBy, 0, 0});
  game::PlayerData::RequestData();
  AwaitReplies();
  const bool met = heldChosen && MeetShortUpgrade(heldChosen.Get(), said);
  const std::array<int64_t, 4> now = server->Wallet();
  server->ChangeWallet({walletBefore[0] - now[0], walletBefore[1] - now[1], walletBefore[2] - now[2],
                        walletBefore[3] - now[3]});
  game::PlayerData::RequestData();
  AwaitReplies();
  return met || (!heldChosen && summary_.Fail(step, "the building went with the wallet's refresh"));
}

bool MainJob::MeetShortUpgrade(game::Building* chosen, std::string& said) {
  const std::string step = "base work";
  const engine::Ref<game::Building> held(chosen);
  const std::string name = "building " + std::to_string(chosen->GetDataId()) + " (type " +
                           std::to_string(chosen->GetTypeId()) + ", level " + std::to_string(chosen->GetLevel()) + ")";
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kSettleSeconds * 3);
  CloseBar();
  const game::MainMenuPanel* bar = SelectByTouch(chosen);
  engine::GameObject* upgrade = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionUpgrade) : nullptr;
  const auto opened = [] {
    const game::BuildingLevelWindow* window = OpenLevelWindow();
    return window != nullptr && !window->infoMode && window->upgradeButton;
  };
  if (upgrade == nullptr ||
      (!PressAgainUnanswered(upgrade, "the upgrade button of " + name, opened) && !WaitFor(opened, kReplySeconds))) {
    CloseBar();
    return summary_.Fail(step, "the bar's Upgrade of " + name + " opened no upgrade window with its Upgrade");
  }
  const size_t started = ServerCount(kWorkStartCommand);
  game::ChoiceDialogPopup* offer = nullptr;
  const auto offered = [&offer] { return (offer = OpenChoiceDialog()) != nullptr; };
  if (!PressAgainUnanswered(OpenLevelWindow()->upgradeButton->gameObject(), "the upgrade window's Upgrade", offered)) {
    if (OpenLevelWindow() != nullptr) OpenLevelWindow()->Close();
    CloseBar();
    return summary_.Fail(step, "the Upgrade of " + name + ", short of resources, offered no purchase");
  }
  const std::string text = offer->textLabel ? offer->textLabel->GetText() : std::string();
  game::Button2D* cancel = nullptr;
  for (game::Button2D* button : {offer->costCancelButton.Get(), offer->pairCancelButton.Get()}) {
    if (cancel == nullptr && button != nullptr && button->gameObject()->activeInHierarchy()) cancel = button;
  }
  const bool declined =
      cancel != nullptr && PressAgainUnanswered(cancel->gameObject(), "the offer's cancel",
                                                [] { return OpenChoiceDialog() == nullptr; });
  AwaitReplies();
  if (OpenLevelWindow() != nullptr) OpenLevelWindow()->Close();
  CloseBar();
  if (!declined) return summary_.Fail(step, "the shortfall offer for " + name + " did not go by its cancel");
  if (!held || held->GetState() == game::PlacedBuilding::kStateWorking || ServerCount(kWorkStartCommand) > started) {
    return summary_.Fail(step, "the declined offer for " + name + " still started its upgrade");
  }
  said += "; the Upgrade of " + name + ", short of resources, offered \"" + text +
          "\", whose cancel took it down with nothing started";
  return true;
}

// A short wallet's upgrade offer taken: its price button buys the
// shortfall (130004) and the upgrade starts on what it bought (140006). The bar's Cancel then
// asks; its No keeps the work, its Yes stops it (140009) and gives back
// part of the cost, the client's wallet and the server's agreeing after.
bool MainJob::BuyShortfallAndCancelWork(const std::string& step, game::Building* building, const std::string& name,
                                        std::string& said) {
  const engine::Ref<game::Building> held(building);
  ServerSetup& server = *serverSetup();
  const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
  if (!held) return summary_.Fail(step, name + " went before its shortfall was bought");
  const int32_t missing = held->GetUpgradeCost().GetResource2() - wallet.GetResource2();
  const int32_t price = game::MainSceneController::GetResource2ShortfallCost(missing);
  server.GivePremium(price);
  game::PlayerData::RequestData();
  AwaitReplies();
  const int32_t premiumBefore = wallet.GetPremium();
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kSettleSeconds * 3);
  CloseBar();
  const game::MainMenuPanel* bar = SelectByTouch(held.Get());
  engine::GameObject* upgrade = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionUpgrade) : nullptr;
  game::ChoiceDialogPopup* offer = nullptr;
  const auto offered = [&offer] { return (offer = OpenChoiceDialog()) != nullptr; };
  const bool opened = upgrade != nullptr && PressAgainUnanswered(upgrade, "the upgrade button of " + name, [] {
    return OpenLevelWindow() != nullptr && !OpenLevelWindow()->infoMode && OpenLevelWindow()->upgradeButton;
  });
  if (!opened || !PressAgainUnanswered(OpenLevelWindow()->upgradeButton->gameObject(),
                                       "the upgrade window's Upgrade", offered)) {
    if (OpenLevelWindow() != nullptr) OpenLevelWindow()->Close();
    CloseBar();
    return summary_.Fail(step, "the Upgrade of " + name + ", short of resources, offered no purchase");
  }
  game::Button2D* pay = nullptr;
  for (game::Button2D* button : {offer->costButton.Get(), offer->pairConfirmButton.Get()}) {
    if (pay == nullptr && button != nullptr && button->gameObject()->activeInHierarchy()) pay = button;
  }
  const size_t bought = ServerCount(kShortfallCommand);
  const size_t started = ServerCount(kWorkStartCommand);
  const bool paid = pay != nullptr && PressAgainUnanswered(pay->gameObject(), "the offer's price button",
                                                           [&] { return ServerCount(kShortfallCommand) > bought; });
  const bool working = paid && WaitFor([&] {
    return held && held->GetState() == game::PlacedBuilding::kStateWorking && ServerCount(kWorkStartCommand) > started;
  }, kReplySeconds);
  AwaitReplies();
  if (OpenLevelWindow() != nullptr) OpenLevelWindow()->Close();
  CloseBar();
  if (!paid) return summary_.Fail(step, "the shortfall offer's price button for " + name + " bought nothing (130004)");
  if (!working) return summary_.Fail(step, "the shortfall bought for " + name + " started no upgrade (140006)");
  const int32_t spent = premiumBefore - wallet.GetPremium();
  // The bar's Cancel, answered No and then Yes.
  const size_t cancels = ServerCount(kCancelCommand);
  std::string noCancel = "the Cancel asked nothing";
  const auto askCancel = [&]() -> game::MessageBoxPopup* {
    WaitFor([] { return game::MainHudWindow::hudInputReady; }, kSettleSeconds * 3);
    CloseBar();
    const game::MainMenuPanel* atWork = held ? SelectByTouch(held.Get()) : nullptr;
    engine::GameObject* cancel =
        atWork != nullptr ? ActionButton(*atWork, game::MainMenuPanel::kActionCancelWork) : nullptr;
    if (cancel == nullptr) {
      noCancel = atWork == nullptr ? "no action bar showed it" : "its bar offered no Cancel";
      return nullptr;
    }
    if (!PressAgainUnanswered(cancel, "the bar's Cancel", [] { return PopupBox() != nullptr; })) return nullptr;
    WaitFor([] { return false; }, kSettleSeconds / 2);
    return PopupBox();
  };
  game::MessageBoxPopup* box = askCancel();
  const std::string asked = box != nullptr ? TextOf(box->messageLabel) : std::string();
  const bool kept = box != nullptr && box->secondButton &&
                    PressAgainUnanswered(box->secondButton->gameObject(), "the cancel box's No",
                                         [] { return PopupBox() == nullptr; }) &&
                    (WaitFor([] { return false; }, kSettleSeconds), ServerCount(kCancelCommand) == cancels) && held &&
                    held->GetState() == game::PlacedBuilding::kStateWorking;
  if (!kept) {
    DismissStandingBox();
    CloseBar();
    return summary_.Fail(step, box == nullptr ? "at work, " + name + ": " + noCancel
                                              : "the cancel box's No (\"" + asked + "\") stopped the work of " + name);
  }
  const int32_t resource2 = wallet.GetResource2();
  box = askCancel();
  const bool stopped = box != nullptr && box->firstButton &&
                       PressAgainUnanswered(box->firstButton->gameObject(), "the cancel box's Yes",
                                            [&] { return ServerCount(kCancelCommand) > cancels; }) &&
                       WaitFor([&] { return held && held->GetState() == game::PlacedBuilding::kStateIdle; },
                               kReplySeconds);
  AwaitReplies();
  CloseBar();
  if (!stopped) {
    DismissStandingBox();
    return summary_.Fail(step, "the cancel box's Yes left " + name + " at work (140009)");
  }
  const int32_t back = wallet.GetResource2() - resource2;
  if (server.Wallet()[1] != wallet.GetResource2()) {
    return summary_.Fail(step, "after the cancel the server holds " + std::to_string(server.Wallet()[1]) +
                                   " of resource 2 and the client shows " + std::to_string(wallet.GetResource2()));
  }
  said += "; short of resources, the Upgrade of " + name + " offered the rest, whose price button bought " + std::to_string(missing) + " of resource 2 (" +
          std::to_string(kShortfallCommand) + ") for " + std::to_string(spent) + " premium and the upgrade started (" +
          std::to_string(kWorkStartCommand) + "); the bar's Cancel asked \"" + asked +
          "\", whose No kept the work and whose Yes stopped it (" + std::to_string(kCancelCommand) + "), " +
          std::to_string(back) + " of resource 2 given back as the server gave it";
  return true;
}

game::ChatWindow* MainJob::OpenChatFromHud(const std::string& step) {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->menuButton) {
    summary_.Fail(step, "the HUD shows no menu button");
    return nullptr;
  }
  TouchElement(hud->menuButton->gameObject());
  game::ChatWindow* chat = nullptr;
  const bool opened = WaitFor([&chat] {
    chat = OpenWindow<game::ChatWindow>();
    return chat != nullptr && !chat->roomKey.empty();
  }, kReplySeconds);
  if (!opened) {
    CloseIfOpen<game::ModeFrameWindow>();
    summary_.Fail(step, "the HUD's menu button opened no chat on its room");
    return nullptr;
  }
  AwaitReplies();
  return chat;
}

// A chat message's sender: his name opens his card, whose Block asks and
// blocks him (the chat service told); the block list's Unblock asks and
// takes him off again.
bool MainJob::BlockChatSender(std::string& said) {
  const std::string step = "base work";
  ServerSetup* server = serverSetup();
  if (server == nullptr) {
    said += "; the chat's block left out: no server set-up path";
    return true;
  }
  game::ChatWindow* chat = OpenChatFromHud(step);
  if (chat == nullptr) return false;
  const auto closeMenu = [] { CloseIfOpen<game::ModeFrameWindow>(); };
  const engine::Ref<game::ChatWindow> held(chat);
  const ServerSetup::Opponent sender{.userId = "demo-rival-3", .name = "Ash Hawk", .level = 4};
  const int64_t id = server->AddChatMessage(chat->roomKey, sender, "Ash Hawk here: anyone up for a friendly battle?");
  // The message's row, by its name button (named after the message).
  const auto nameButton = [&held, id]() -> game::Button2D* {
    const game::TTView2D* table = held ? held->messageTable.Get() : nullptr;
    for (int32_t i = 0; table != nullptr && i < table->GetEntryCount(); ++i) {
      auto* button = game::ChatWindow::CellPart<game::Button2D>(table->GetEntry(i), game::ChatWindow::kRowNameButton);
      if (button != nullptr && button->gameObject()->name() == std::to_string(id)) return button;
    }
    return nullptr;
  };
  const auto fail = [&](const std::string& why) {
    game::PopupManager& popups = game::PopupManager::Instance();
    if (game::MessageBoxPopup* box = popups.GetMessageBox(); box != nullptr && box->IsOpen()) box->Close();
    closeMenu();
    return summary_.Fail(step, why);
  };
  if (id == 0 || !WaitFor([&] { return nameButton() != nullptr; }, kReplySeconds)) {
    return fail(sender.name + "'s message showed no row in the open chat");
  }
  game::ChatSenderCard* card = chat->card.Get();
  if (card == nullptr) return fail("the chat has no sender card");
  const engine::Ref<game::ChatSenderCard> heldCard(card);
  const auto cardShown = [&heldCard] { return heldCard && heldCard->IsCardShown() && heldCard->blockButton; };
  if (!PressAgainUnanswered(nameButton()->gameObject(), sender.name + "'s name", cardShown)) {
    return fail("a touch on " + sender.name + "'s name showed no card with its Block");
  }
  // Each of the two asks with a box, whose first button confirms.
  const auto confirm = [this](engine::GameObject* control, const std::string& name, const std::function<bool()>& done) {
    game::MessageBoxPopup* box = nullptr;
    const auto asked = [&box] {
      box = game::PopupManager::Instance().GetMessageBox();
      return box != nullptr && box->IsOpen() && box->firstButton;
    };
    if (!PressAgainUnanswered(control, name, asked)) return std::string();
    const std::string text = box->messageLabel ? box->messageLabel->GetText() : std::string();
    TouchElement(box->firstButton->gameObject());
    return WaitFor(done, kReplySeconds) ? (text.empty() ? std::string("its box") : "\"" + text + "\"") : std::string();
  };
  game::FriendListService& friends = game::FriendListService::Instance();
  const std::string blocked =
      confirm(card->blockButton->gameObject(), "the card's Block", [&] { return friends.IsBlocked(sender.userId); });
  AwaitReplies();
  if (blocked.empty() || !heldCard) return fail("the card's Block and its box's confirmation blocked no one");
  if (!card->blockListButton) return fail("the chat shows no block list button");
  const auto listShown = [&heldCard] {
    return heldCard && heldCard->blockListPanel && heldCard->blockListPanel->IsVisible() && heldCard->blockList &&
           !heldCard->blockList->GetItemList().empty();
  };
  if (!PressAgainUnanswered(card->blockListButton->gameObject(), "the block list button", listShown)) {
    return fail("the block list button showed no list with the blocked player");
  }
  game::Element2D* row = card->blockList->GetItemList().front().Get();
  auto* unblock = game::ChatWindow::CellPart<game::Button2D>(row, game::ChatSenderCard::kBlockUnblock);
  if (unblock == nullptr) return fail("the block list's row has no Unblock");
  const std::string unblocked =
      confirm(unblock->gameObject(), "the block list's Unblock", [&] { return !friends.IsBlocked(sender.userId); });
  AwaitReplies();
  closeMenu();
  if (unblocked.empty()) return summary_.Fail(step, "the block list's Unblock and its confirmation unblocked no one");
  said += "; " + sender.name + "'s name in the chat showed his card, whose Block asked " + blocked +
          " and blocked him, and the block list's Unblock asked " + unblocked + " and took him off";
  return true;
}

}  // namespace app
