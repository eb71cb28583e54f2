// The wave-defence step: the lobby opened by the HUD's battle button, a run
// started and paid, the loadout chosen in the battle screen's collection,
// every stage of the mode's table fought, the drops that land tapped for
// their points and two abilities cast with them, and home again through the
// board sync. Every touch goes through the input driver: the interface's
// elements through the interface camera, the map's points through the main
// camera (or an ability's own view while it holds the view).
#include <algorithm>
#include <cmath>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/math/Bounds.h"
#include "engine/object/Ref.h"
#include "engine/io/Screen.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleStep.h"
#include "game/models/BattleState.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/battle/core/BlastZone.h"
#include "game/base/Building.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleWorld.h"
#include "game/data/ResourceBundle.h"
#include "game/models/PickupRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/net/NetworkManager.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WaitIndicatorPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

using game::BattleScreenWindow;
using game::BattleState;

// Bounds of the step's waits, in seconds of game time.
constexpr double kReplySeconds = 30.0;
// A HUD lock lasts its delay and one and a half seconds.
constexpr double kHudLockSeconds = 5.0;
constexpr double kLoadSeconds = 120.0;
constexpr double kStageSeconds = 900.0;
constexpr double kResultsSeconds = 60.0;
constexpr double kHomeSeconds = 120.0;
// A stage's drops are numbered from 0; no stage of the demo places more.
constexpr int32_t kDropIdLimit = 512;
// Frames a pan to a point out of view may take (the glide settles in some 30).
constexpr int kPanFrames = 90;
// A drop a tap did not collect is tapped again a second later, at most
// twice more, as a player would.
constexpr int32_t kDropTaps = 3;
constexpr int32_t kDropRetryFrames = 30;
// How far from an element's centre a touch tries its edges, in interface
// units (the buttons are 48 to 64 high).
constexpr float kEdgeOffset = 22.0f;
// The abilities the step casts: one aimed at the map, one with its own view.
constexpr int32_t kTargetedAbility = 107;
constexpr int32_t kOwnViewAbility = 127;

std::string Wallet(const game::ResourceBundle& w) {
  return std::to_string(w.GetResource1()) + " / " + std::to_string(w.GetResource2()) + " / " +
         std::to_string(w.GetResource3()) + " / premium " + std::to_string(w.GetPremium());
}

BattleScreenWindow* OpenBattleScreen() {
  BattleScreenWindow* screen = game::WindowManager::Instance().Get<BattleScreenWindow>();
  return screen != nullptr && screen->IsOpen() ? screen : nullptr;
}

template <class T>
bool Shown(const engine::Ref<T>& e) {
  return ElementShown(e);
}

std::string Loadout() {
  std::string text;
  for (const int32_t type : BattleState::Instance().selectedAbilities) {
    text += (text.empty() ? "" : ", ") + std::to_string(type);
  }
  return "[" + text + "]";
}

// The slot holding the ability; -1 for none.
int32_t SlotOf(int32_t type) {
  const auto& selected = BattleState::Instance().selectedAbilities;
  for (size_t i = 0; i < selected.size() && i < BattleScreenWindow::kSlotCount; ++i) {
    if (selected[i] == type) return static_cast<int32_t>(i);
  }
  return -1;
}

// The cost a slot's label shows; -1 for none.
int32_t SlotCost(const BattleScreenWindow& screen, int32_t slot) {
  if (slot < 0) return -1;
  const game::Label2D* label = screen.slotCostLabels[static_cast<size_t>(slot)].Get();
  if (label == nullptr) return -1;
  try {
    return std::stoi(label->GetText());
  } catch (const std::exception&) {
    return -1;
  }
}

// Whether a finger on the world point lands on the map: the point is in
// front of the main camera, on the screen and under no interface element (a
// finger there would press the element, a slot's button casting).
bool ReachesMap(const engine::Vector3& world) {
  const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  if (camera == nullptr) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
      screen.x >= static_cast<float>(engine::Screen::width()) ||
      screen.y >= static_cast<float>(engine::Screen::height())) {
    return false;
  }
  const game::VeskerUI* ui = game::VeskerUI::Find();
  const engine::Camera* view = ui != nullptr ? ui->interfaceCamera.Get() : nullptr;
  if (view == nullptr) return true;
  engine::RaycastHit hit;
  return !engine::Physics::Raycast(view->ScreenPointToRay({screen.x, screen.y, 0.0f}), hit,
                                   engine::Physics::kInfinity, ui->rayMask());
}

// A drop lying on the map where a finger reaches it, its object alive, that
// was not tapped before; -1 for none. Landed only: one still falling is
// passed over (unless any is asked for).
struct DropTaps {
  int32_t taps = 0;
  int32_t lastFrame = 0;
};

// A drop lying on the map to be tapped: landed and in view (with inView,
// else landed anywhere), not tapped too often nor too lately.
int32_t LyingDrop(const std::map<int32_t, DropTaps>& tapped, int32_t frame = 0, bool landed = true, bool inView = true) {
  game::PickupRegistry& drops = game::PickupRegistry::Instance();
  for (int32_t id = 0; id < kDropIdLimit; ++id) {
    const game::PickupEntry* entry = drops.Find(id);
    if (entry == nullptr) break;
    const engine::GameObject* object = entry->object.Get();
    if (entry->state != game::PickupEntry::kStateSpawned || object == nullptr || !object->activeInHierarchy() ||
        (tapped.contains(id) &&
         (tapped.at(id).taps >= kDropTaps || frame - tapped.at(id).lastFrame < kDropRetryFrames))) {
      continue;
    }
    if (!landed) return id;
    const engine::Vector3 at = object->transform()->position();
    if (at.y <= 0.0f && (ReachesMap(at) || !inView)) return id;
  }
  return -1;
}

// A map point for a line: "(x, z)", whole units.
std::string Xz(const engine::Vector3& p) {
  return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
         std::to_string(static_cast<int>(std::lround(p.z))) + ")";
}

// Where a finger taps a thing on the map: the point, or where the
// interface covers it or the screen's edge cuts it (a drop at the map's
// edge, past where the camera pans), a point of the thing's shape the finger
// reaches and a ray from there meets, as a player taps the part it sees.
engine::Vector3 ReachablePointOf(const engine::Vector3& world, const engine::GameObject* shape) {
  const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  const engine::Collider* collider = shape != nullptr ? shape->GetComponentInChildren<engine::Collider>() : nullptr;
  if (camera == nullptr || collider == nullptr || ReachesMap(world)) return world;
  const engine::Bounds box = collider->bounds();
  constexpr float kShares[] = {0.0f, -0.5f, 0.5f, -0.9f, 0.9f};
  for (const float y : kShares) {
    for (const float z : kShares) {
      for (const float x : kShares) {
        const engine::Vector3 p{box.center.x + box.extents.x * x, box.center.y + box.extents.y * y,
                                box.center.z + box.extents.z * z};
        engine::RaycastHit hit;
        if (ReachesMap(p) &&
            collider->Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint(p)), hit, engine::Physics::kInfinity)) {
          return p;
        }
      }
    }
  }
  return world;
}

// A notice stands open (one that closes itself or waits for a tap).
bool NoticeStands() {
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (const auto* notice = dynamic_cast<game::NoticePopup*>(open); notice != nullptr && notice->IsOpen()) return true;
  }
  return false;
}

// Where a finger touches an element: its centre, or where its touch area
// does not stand around its origin (a list's cell reaches right and down
// from its corner), the area's middle: a finger on the corner would press
// the list behind, which then keeps the touches from its cells.
engine::Vector3 TouchPoint(const engine::GameObject* element) {
  if (const auto* touchable = element->GetComponent<game::InteractiveElement2D>()) {
    const game::HitRect& area = touchable->hitRect;
    const engine::Vector3 middle{area.x + area.width * 0.5f, -area.y - area.height * 0.5f, 0.0f};
    if (area.width > 0.0f && area.height > 0.0f && (middle.x != 0.0f || middle.y != 0.0f)) {
      return element->transform()->TransformPoint(middle);
    }
  }
  return element->transform()->position();
}

// A finger touches what it sees: an element in a cell its list shows out
// of view is scrolled into it first, as a player drags the list. The point
// the finger lands on decides (a cell whose corner stands on the view's
// edge reaches out of it).
void ScrollIntoView(engine::GameObject* element) {
  auto* list = element->GetComponentInParent<game::ListView2D>();
  if (list == nullptr) return;
  const engine::Vector3 local = list->transform()->InverseTransformPoint(TouchPoint(element));
  if (local.x >= 0.0f && local.x <= list->viewSize.x && local.y <= 0.0f && local.y >= -list->viewSize.y) return;
  const auto& items = list->GetItemList();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    for (engine::Transform* up = element->transform(); up != nullptr; up = up->parent()) {
      if (up == items[i]->transform()) {
        list->ScrollToItem(static_cast<int32_t>(i), false);
        return;
      }
    }
  }
}

}  // namespace

// What the step carries between its parts.
struct MainJob::WaveRun {
  size_t casts = 0;  // 280021 sent before the fight
  // The stage's drops tapped, and what the taps collected.
  std::map<int32_t, DropTaps> tappedDrops;
  int32_t fightFrames = 0;
  // The state hash of each tick of the stage being recorded, by the tick's
  // frame index; and whether a fight's ticks are counted.
  std::vector<uint64_t> tickHashes;
  bool fighting = false;
  engine::Vector3 cameraAt;  // the main camera's position at the last frame
  int32_t dropsCollected = 0;
  // Map items the field's collecting units picked up, as last reported.
  int32_t itemsPickedUp = 0;
  int32_t pointsWon = 0;
  bool targetedCast = false;
  bool ownViewCast = false;
  int32_t ownViewSlot = -1;
  int32_t ownViewFrames = 0;  // frames since the own-view slot was touched
  // The own-view ability's cost as its slot last showed it: a use of the run
  // raises it, so a run begun again after a restart may never afford it.
  int32_t ownViewCost = -1;
  bool fingerDown = false;
  int64_t ticks = 0;
  // A stage is bought back once, after its fight felled the cannon.
  bool retried = false;
  bool pictured = false;  // the fight's picture taken
  // The units seen inside each garrison building, by building id.
  std::map<int32_t, int32_t> garrisonInside;
};

// Real time moves with the frames, except while a request is out: its
// time-out counts real time, and a loaded machine must not run it out.
void MainJob::WaveFrame() {
  FramedRealtime(game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle);
  Frame();
}

size_t MainJob::ServerCount(int32_t command) const {
  return setup_ ? static_cast<size_t>(setup_->CommandCount(command)) : 0;
}

bool MainJob::WaitFor(const std::function<bool()>& done, double seconds) {
  const int bound = FrameBound(seconds);
  // A reply still out when the frames run out is waited for, up to as many
  // frames again (a loaded machine answers the loopback late), unless the
  // run's frames or seconds are capped.
  const int late = options_.frames < 0 && options_.seconds < 0.0 ? bound : 0;
  const auto replyOut = [] {
    return game::NetworkManager::Instance().GetState() != game::NetworkManager::kStateIdle;
  };
  for (int frames = 0; !done() && (frames < bound || (replyOut() && frames < bound + late)); ++frames) {
    WaveFrame();
    // The server's answers take real time.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return done();
}

bool MainJob::TouchElement(engine::GameObject* element) {
  game::VeskerUI* ui = game::VeskerUI::Find();
  engine::Camera* camera = ui != nullptr ? ui->interfaceCamera.Get() : nullptr;
  if (element == nullptr || camera == nullptr) return false;
  // While the interface takes no touches (a camera zoom on its way), a
  // player waits for it.
  constexpr double kTouchRoutingSeconds = 2.0;
  WaitFor([] { return game::VeskerUI::IsTouchEnabled(); }, kTouchRoutingSeconds);
  ScrollIntoView(element);
  // Its touch point, else near its top or bottom edge where another
  // element covers the middle: a finger that lands on another element is
  // taken back (cancelled), so that element gets no click.
  const engine::Vector3 centre = TouchPoint(element);
  // A frame of the touch may destroy the element (its window rebuilt), and
  // a restart the interface with its camera.
  const engine::Ref<engine::GameObject> held(element);
  const engine::Ref<game::VeskerUI> heldUi(ui);
  const engine::Ref<engine::Camera> heldCamera(camera);
  const std::string name = element->name();
  std::string landed;
  bool tappedList = false;
  constexpr int kMostNotices = 3;
  constexpr double kNoticeTapSeconds = 2.0;
  int waitedNotices = 0;
  constexpr int kMostIndicatorWaits = 3;
  constexpr double kIndicatorWaitSeconds = 10.0;
  int waitedIndicators = 0;
  // The finger taken back, and the indicator waited out; the line says how.
  const auto waitOutIndicator = [&](const std::string& how, const std::string& after) {
    ++waitedIndicators;
    engine::InputDriver::CancelTouch(0);
    WaveFrame();
    const bool gone =
        WaitFor([] { return !game::PopupManager::Instance().IsWaitIndicatorShown(); }, kIndicatorWaitSeconds);
    summary_.Progress("the wait indicator " + how + name + ": waited until it went" + (gone ? "" : " (it stayed)") +
                      after);
  };
  std::vector<float> offsets = {0.0f, kEdgeOffset, -kEdgeOffset};
  for (size_t at = 0; at < offsets.size(); ++at) {
    const float dy = offsets[at];
    if (!held || !heldUi || !heldCamera) break;
    const engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y + dy, centre.z});
    // One edge of the finger a frame: down, then up.
    engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
    WaveFrame();
    if (!heldUi) {
      engine::InputDriver::CancelTouch(0);
      break;
    }
    const game::InteractiveElement2D* pressed = ui->pressedElement();
    if (held && pressed != nullptr && pressed->gameObject() == element) {
      // The wait indicator came up while the finger was down (a lost reply
      // posted again): the finger would lift on it and give no click. It is
      // taken back, and the element touched again once the indicator went.
      // A box or notice stands over the indicator and keeps its touches.
      if (waitedIndicators < kMostIndicatorWaits && game::PopupManager::Instance().IsWaitIndicatorShown() &&
          element->GetComponentInParent<game::NoticePopup>() == nullptr &&
          element->GetComponentInParent<game::MessageBoxPopup>() == nullptr) {
        waitOutIndicator("came up under the finger on ", ", touched again");
        offsets.insert(offsets.begin() + static_cast<std::ptrdiff_t>(at) + 1, dy);
        continue;
      }
      engine::InputDriver::EndTouch(0);
      WaveFrame();
      return true;
    }
    if (landed.empty()) landed = pressed != nullptr ? pressed->gameObject()->name() : std::string("nothing");
    // A list a touch pressed before and did not release stands in front of
    // its cells until a tap on it: the finger lifts there (which taps the
    // list, not a cell) and touches the cell again. Else the touch is
    // taken back.
    // A notice that opened over the element takes the finger. One that
    // closes itself is waited out, the finger taken back; one that waits
    // for a tap (a courier's arrival, a reply's message) is read and tapped
    // away, the finger lifted on it, as a player does; then the element is
    // touched again. The network error box is neither: it stays until its
    // tap restarts the game, which the step's own ride through a restart
    // answers, so the touch gives up at once.
    if (held && waitedNotices < kMostNotices && pressed != nullptr &&
        element->GetComponentInParent<game::NoticePopup>() == nullptr) {
      if (auto* notice = pressed->gameObject()->GetComponentInParent<game::NoticePopup>()) {
        ++waitedNotices;
        const std::string said = "\"" + notice->title().value_or(std::string()) + "\" \"" +
                                 notice->text().value_or(std::string()) + "\"";
        if (NetworkStopped()) {
          engine::InputDriver::CancelTouch(0);
          WaveFrame();
          summary_.Progress("the network error box stood over " + name + " (" + said +
                            "): the touch is left for the restart its tap begins");
          return false;
        }
        const bool tapped = !notice->autoCloses();
        const engine::Ref<game::NoticePopup> standing(notice);
        if (tapped) {
          engine::InputDriver::EndTouch(0);
        } else {
          engine::InputDriver::CancelTouch(0);
        }
        WaveFrame();
        WaitFor([&standing] { return !standing || !standing->IsOpen(); },
                tapped ? kNoticeTapSeconds : game::NoticePopup::kLifeSeconds + 1.0);
        summary_.Progress("a notice stood over " + name + " (" + said + "): " +
                          (tapped ? "tapped away" : "waited until it went") +
                          (standing && standing->IsOpen() ? " (it stayed)" : ""));
        offsets.insert(offsets.begin() + static_cast<std::ptrdiff_t>(at) + 1, dy);
        continue;
      }
    }
    // The wait indicator holds every touch while a reply is out (a lost one
    // posted again): the finger is taken back, the player waits for it to
    // go and touches the element again.
    if (held && waitedIndicators < kMostIndicatorWaits && pressed != nullptr) {
      const game::WaitIndicatorPopup* indicator = game::PopupManager::Instance().GetWaitIndicator();
      if (indicator != nullptr && pressed->transform()->IsChildOf(indicator->transform())) {
        waitOutIndicator("stood over ", "");
        offsets.insert(offsets.begin() + static_cast<std::ptrdiff_t>(at) + 1, dy);
        continue;
      }
    }
    const auto* list = pressed != nullptr ? dynamic_cast<const game::ListView2D*>(pressed) : nullptr;
    if (held && !tappedList && list != nullptr && element->transform()->IsChildOf(list->transform())) {
      tappedList = true;
      engine::InputDriver::EndTouch(0);
      WaveFrame();
      offsets.insert(offsets.begin() + static_cast<std::ptrdiff_t>(at) + 1, dy);
      continue;
    }
    engine::InputDriver::CancelTouch(0);
    WaveFrame();
  }
  summary_.Progress("the touch on " + name + " landed on " + (held ? landed : landed + ", which took it away"));
  return false;
}

bool MainJob::TapWorld(const engine::Vector3& world, const engine::GameObject* shape) {
  engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  if (camera == nullptr) return false;
  // A point out of view, or under the interface: the map glides to bring it
  // to the middle first, as a player pans to it.
  if (!ReachesMap(world)) {
    const game::BattleInputController* input = game::SceneRefs::inputController.Get();
    if (game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr) {
      mover->MoveTo(true, world);
      for (int frame = 0; frame < kPanFrames && mover->moving; ++frame) WaveFrame();
      // The view settles before the finger comes down: a finger on a map
      // still gliding lifts off elsewhere.
      engine::Vector3 was = camera->transform()->position();
      for (int frame = 0; frame < kPanFrames; ++frame) {
        WaveFrame();
        const engine::Vector3 now = camera->transform()->position();
        if (now == was) break;
        was = now;
      }
    }
  }
  // A short notice in the screen's middle, where the pan brought the point
  // (a cast's "Not enough battle points." after a drop's own pan), takes
  // the finger: the player waits for it to go before tapping.
  WaitFor([&] { return ReachesMap(ReachablePointOf(world, shape)) || !NoticeStands(); },
          game::NoticePopup::kLifeSeconds + 1.0);
  const engine::Vector3 screen = camera->WorldToScreenPoint(ReachablePointOf(world, shape));
  engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
  WaveFrame();
  engine::InputDriver::EndTouch(0);
  WaveFrame();
  return true;
}

bool MainJob::PlayWaveDefence() {
  if (!options_.waveDefence) return true;
  FlowStep("the wave-defence step");
  // A replay before leaves the main scene on its battle, its bar open: home
  // first, by the bar's leave button as a player goes.
  if (!GoHome("wave-defence")) return false;
  const game::ResourceBundle walletBefore = game::MainSceneController::GetWallet();
  // The screen's intro and notices play on real time, and the fight's taps
  // are timed in it: it moves with the frames (WaveFrame).
  const bool played = PlayWaveRun();
  FramedRealtime(false);
  return played && ComeHomeFromRun(walletBefore) && ReplayWaveStages();
}

bool MainJob::PlayWaveRun() {
  WaveRun run;
  waveStages_.clear();
  waveRun_.reset();
  // Every tick of the run, the fight's and those before it once a stage's
  // start lets the world run.
  game::BattleWorld::tickObserver = [&run] {
    if (run.fighting) ++run.ticks;
    const game::BattleCommandLog& log = game::BattleCommandLog::Instance();
    if (!log.IsRecording() || !log.RecordedDeltas || log.RecordedDeltas->empty()) return;
    // A stage's recording numbers its frames from 0 again.
    run.tickHashes.resize(log.RecordedDeltas->size() - 1);
    run.tickHashes.push_back(game::BattleStep::StateHash());
  };
  const auto played = [this, &run] {
    if (!OpenLadder() || !StartWaveRun() || !ChooseLoadout(run)) return false;
    const int32_t last = BattleState::GetLastStage();
    for (;;) {
      const int32_t stage = BattleState::Instance().GetStage();
      if (!FightWaveStage(run) || !FinishWaveStage(run, stage == last)) return false;
      if (!run.retried && RetryDue(stage == last)) {
        if (!RetryWaveStage(run)) return false;
        continue;
      }
      if (stage == last) return true;
      if (!ChooseLoadout(run)) return false;
    }
  }();
  game::BattleWorld::tickObserver = nullptr;
  return played;
}

bool MainJob::OpenLadder() {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->battleButton) return summary_.Fail("wave-defence", "the HUD shows no battle button");
  const size_t status = ServerCount(280002);
  const size_t price = ServerCount(280013);
  // A touch on the HUD just before (or the restart's own) locks its buttons
  // for a moment: a finger on the locked button lands on nothing, and the
  // player touches it again once it takes touches. A touch that opened no
  // lobby (a lock begun between the look and the finger) is touched again
  // as a player would, who sees nothing happen.
  const auto lobbyShown = [] {
    const game::LadderWindow* shown = game::WindowManager::Instance().Get<game::LadderWindow>();
    return shown != nullptr && shown->IsOpen();
  };
  const auto takesTouches = [] {
    const game::MainHudWindow* open = game::MainHudWindow::GetOpen();
    return game::MainHudWindow::hudInputReady && open != nullptr && open->battleButton &&
           open->battleButton->IsEnabled();
  };
  constexpr int kMostTouches = 3;
  constexpr double kLobbyShowSeconds = 2.0;
  bool touched = false;
  bool enabledAtTouch = false;
  int touches = 0;
  while (touches < kMostTouches) {
    WaitFor(takesTouches, kHudLockSeconds);
    hud = game::MainHudWindow::GetOpen();
    if (hud == nullptr || !hud->battleButton) return summary_.Fail("wave-defence", "the HUD shows no battle button");
    enabledAtTouch = hud->battleButton->IsEnabled();
    touched = TouchElement(hud->battleButton->gameObject());
    ++touches;
    if (WaitFor(lobbyShown, kLobbyShowSeconds) || game::PopupManager::Instance().GetMessageBox() != nullptr) break;
  }
  if (touches > 1 && lobbyShown()) {
    summary_.Progress("the battle button opened the lobby at touch " + std::to_string(touches));
  }
  game::LadderWindow* lobby = nullptr;
  const int64_t framesBefore = frames_;
  const double wallBefore = WallSeconds();
  const bool loaded = WaitFor(
      [&lobby] {
        lobby = game::WindowManager::Instance().Get<game::LadderWindow>();
        return lobby != nullptr && lobby->IsOpen() && !lobby->waitingForStatus;
      },
      kReplySeconds);
  if (!loaded) {
    const BattleState& mode = BattleState::Instance();
    const game::NetworkManager& net = game::NetworkManager::Instance();
    std::string queued;
    for (const auto& command : net.commands()) queued += " " + std::to_string(command->command);
    return summary_.Fail(
        "wave-defence",
        "the lobby did not open with its values (battle button " + std::string(touched ? "pressed" : "not pressed") +
            " " + std::to_string(touches) + " times, " + (enabledAtTouch ? "enabled" : "disabled") + " at the last" +
            ", lobby " + (lobby == nullptr                                              ? "none"
             : lobby->state() == game::Screen2DHandler::kSuspended ? "suspended"
             : !lobby->IsOpen()                                    ? "closed"
                                                                   : "waiting") + ", state " +
            (mode.featureStateReceived ? "in" : "out") + ", price " + (mode.entryPriceReceived ? "in" : "out") +
            (mode.ladderReplyDropped ? ", a reply dropped" : "") + ", the server took 280002 " +
            std::to_string(ServerCount(280002) - status) + " and 280013 " + std::to_string(ServerCount(280013) - price) +
            " times, net " + std::to_string(net.GetState()) + " code " + std::to_string(net.errorCode()) +
            " retries " + std::to_string(net.batchRetries()) + "/" + std::to_string(net.genericRetries()) +
            ", queued" + (queued.empty() ? " nothing" : queued) + " and " +
            std::to_string(net.genericRequests().size()) + " signed, " +
            (game::PopupManager::Instance().GetMessageBox() != nullptr ? "a message box" : "no message box") +
            " standing, wait indicator " +
            (game::PopupManager::Instance().IsWaitIndicatorShown() ? "on" : "off") + ", " +
            std::to_string(frames_ - framesBefore) + " frames in " +
            std::to_string(static_cast<int>(WallSeconds() - wallBefore)) + " s)");
  }
  if (setup_ && (ServerCount(280002) == status || ServerCount(280013) == price)) {
    return summary_.Fail("wave-defence", "the lobby's values were not asked for");
  }
  const BattleState& mode = BattleState::Instance();
  summary_.Ok("lobby", "entries " + std::to_string(mode.GetEntries()) + " of " +
                           std::to_string(BattleState::GetMaxEntries()) + ", entry cost " +
                           std::to_string(lobby->entryCost) + ", one entry back every " +
                           std::to_string(BattleState::GetEntryRegenSeconds()) + " s, start stage " +
                           std::to_string(mode.GetCheckpointStage()));
  return true;
}

bool MainJob::StartWaveRun() {
  game::LadderWindow* lobby = game::WindowManager::Instance().Get<game::LadderWindow>();
  if (lobby == nullptr || !lobby->startButton || !Shown(lobby->startGroup)) {
    return summary_.Fail("wave-defence", "the lobby offers no start");
  }
  const int32_t cost = lobby->entryCost;
  const int32_t entries = BattleState::Instance().GetEntries();
  const size_t opened = ServerCount(280003);
  const size_t started = ServerCount(280004);
  TouchElement(lobby->startButton->gameObject());
  const bool ready = WaitFor(
      [this, opened, started] {
        BattleScreenWindow* screen = OpenBattleScreen();
        return screen != nullptr && !screen->collectionCellsByType.empty() && Shown(screen->loadoutPanel) &&
               !game::PopupManager::Instance().IsWaitIndicatorShown() &&
               (!setup_ || (ServerCount(280003) > opened && ServerCount(280004) > started));
      },
      kLoadSeconds);
  if (!ready) {
    const game::ServerWaitWindow* wait = game::WindowManager::Instance().Get<game::ServerWaitWindow>();
    return summary_.Fail(
        "wave-defence",
        "the run did not start (phase " + std::to_string(BattleState::Instance().GetPhase()) + ", entries sent " +
            std::to_string(ServerCount(280003) - opened) + ", stage asked " +
            std::to_string(ServerCount(280004) - started) + ", wait " +
            (wait != nullptr && wait->IsOpen() ? "open" : "closed") + ", screen " +
            (OpenBattleScreen() ? "open" : "closed") + ", cells " +
            std::to_string(OpenBattleScreen() ? OpenBattleScreen()->collectionCellsByType.size() : 0) + ", loadout " +
            (OpenBattleScreen() && Shown(OpenBattleScreen()->loadoutPanel) ? "shown" : "hidden") + ", intro " +
            (OpenBattleScreen() && Shown(OpenBattleScreen()->stageIntroPanel) ? "shown" : "hidden") + ", active " +
            std::to_string(BattleState::Instance().IsStageActive()) + ", counters " +
            std::to_string(BattleState::Instance().HasStartCounters()) + ", timer " +
            std::to_string(OpenBattleScreen() ? OpenBattleScreen()->loadoutReturnTimer.running : -1) + ", scale " +
            std::to_string(engine::Time::timeScale()) + ")");
  }
  summary_.Ok("run", "started for " + std::to_string(cost) + " (entries " + std::to_string(entries) + " -> " +
                         std::to_string(BattleState::Instance().GetEntries()) + "), stage " +
                         std::to_string(BattleState::Instance().GetStage()) + " of " +
                         std::to_string(BattleState::GetLastStage()));
  return true;
}

bool MainJob::ChooseLoadout(WaveRun& run) {
  BattleState& mode = BattleState::Instance();
  BattleScreenWindow* screen = nullptr;
  // A later stage fights on with the run's loadout: its load starts the
  // fight without the collection.
  if (!WaitFor(
          [&screen, &mode] {
            screen = OpenBattleScreen();
            return mode.GetPhase() == BattleState::kFightPhase ||
                   (screen != nullptr && !screen->collectionCellsByType.empty() && Shown(screen->loadoutPanel) &&
                    !game::PopupManager::Instance().IsWaitIndicatorShown());
          },
          kReplySeconds)) {
    const bool open = screen != nullptr;
    return summary_.Fail("loadout", "the collection did not show (phase " + std::to_string(mode.GetPhase()) +
                                        ", screen " + (open ? "open" : "closed") + ", intro " +
                                        (open && Shown(screen->stageIntroPanel) ? "shown" : "hidden") + ", results " +
                                        (open && Shown(screen->resultPanel) ? "shown" : "hidden") + ", wait " +
                                        (game::PopupManager::Instance().IsWaitIndicatorShown() ? "on" : "off") +
                                        ", time scale " + std::to_string(engine::Time::timeScale()) + ", stage asked " +
                                        std::to_string(ServerCount(280004)) + " times, net " +
                                        std::to_string(game::NetworkManager::Instance().GetState()) + " code " +
                                        std::to_string(game::NetworkManager::Instance().errorCode()) + " cmd " +
                                        std::to_string(game::NetworkManager::Instance().failedCommand()) + ")");
  }
  if (mode.GetPhase() == BattleState::kFightPhase) {
    StartWaveFight(run);
    summary_.Ok("loadout", "stage " + std::to_string(mode.GetStage()) + " fights on with " + Loadout());
    return true;
  }
  const size_t selects = ServerCount(280020);
  // The cell's select button of an ability.
  auto touchCell = [this, &screen](int32_t type) {
    const auto* cell = screen->collectionCellsByType.find(type);
    game::ListItem2D* item = cell != nullptr ? cell->Get() : nullptr;
    const size_t select = static_cast<size_t>(BattleScreenWindow::CellPart::Select);
    if (item == nullptr || select >= item->parts.size()) return false;
    // Clicks closer together than the collection's debounce are dropped.
    WaitFor([] { return false; }, static_cast<double>(BattleScreenWindow::kCollectionDebounce) + 0.1);
    return TouchElement(item->parts[select].Get());
  };
  auto replied = [this] { return !game::PopupManager::Instance().IsWaitIndicatorShown(); };
  // Every free slot from the owned abilities not yet chosen.
  for (size_t slot = 0; slot < mode.selectedAbilities.size(); ++slot) {
    if (mode.selectedAbilities[slot] != 0) continue;
    for (const int32_t owned : mode.ownedAbilities) {
      if (SlotOf(owned) >= 0) continue;
      if (!touchCell(owned) || !WaitFor(replied, kReplySeconds)) {
        return summary_.Fail("loadout", "ability " + std::to_string(owned) + " could not be chosen");
      }
      break;
    }
  }
  // A full loadout: the first chosen one in the collection's order (its
  // cell in view) taken out and put back.
  int32_t type = 0;
  for (const auto& [cellType, cell] : screen->collectionCellsByType) {
    if (SlotOf(cellType) >= 0) {
      type = cellType;
      break;
    }
  }
  if (ServerCount(280020) == selects && type != 0) {
    if (!touchCell(type) || !WaitFor(replied, kReplySeconds) || SlotOf(type) >= 0) {
      return summary_.Fail("loadout", "ability " + std::to_string(type) + " did not leave the loadout (" +
                                          std::to_string(ServerCount(280020) - selects) + " sent, " + Loadout() + ")");
    }
    if (!touchCell(type) || !WaitFor(replied, kReplySeconds) || SlotOf(type) < 0) {
      return summary_.Fail("loadout", "ability " + std::to_string(type) + " did not come back");
    }
  }
  if (setup_ && ServerCount(280020) == selects) return summary_.Fail("loadout", "no choice reached the server");
  if (!screen->loadoutFirstButton) return summary_.Fail("loadout", "the collection has no start button");
  TouchElement(screen->loadoutFirstButton->gameObject());
  if (!WaitFor([&mode] { return mode.GetPhase() == BattleState::kFightPhase; }, kReplySeconds)) {
    return summary_.Fail("loadout", "the fight did not start with " + Loadout());
  }
  StartWaveFight(run);
  summary_.Ok("loadout", "stage " + std::to_string(mode.GetStage()) + " with " + Loadout() + " (" +
                             std::to_string(ServerCount(280020) - selects) + " choices sent)");
  return true;
}

void MainJob::StartWaveFight(WaveRun& run) {
  run.casts = ServerCount(280021);
  run.tappedDrops.clear();
  run.dropsCollected = run.pointsWon = 0;
  run.targetedCast = run.ownViewCast = false;
  run.ownViewCost = -1;
  run.ownViewSlot = -1;
}

// One frame of the fight: a landed drop tapped, else each ability cast once
// the points collected cover its cost.
void MainJob::StepOwnView(WaveRun& run) {
  if (run.ownViewSlot >= 0) {
    // The own view's panel: the finger down on the map, then up to fire.
    ++run.ownViewFrames;
    engine::Camera* view = game::SceneRefs::activeEffect.Get();
    if (view != nullptr && !run.fingerDown && run.ownViewFrames >= 10) {
      const engine::Vector3 at = view->WorldToScreenPoint(
          game::SceneRefs::objectRoot ? game::SceneRefs::objectRoot->transform()->TransformPoint({17.0f, 0.0f, 20.0f})
                                      : engine::Vector3{17.0f, 0.0f, 20.0f});
      engine::InputDriver::BeginTouch(0, {at.x, at.y});
      run.fingerDown = true;
      run.ownViewFrames = 0;
    } else if (run.fingerDown && run.ownViewFrames >= 3) {
      engine::InputDriver::EndTouch(0);
      run.fingerDown = false;
      run.ownViewSlot = -1;
    } else if (view == nullptr && run.ownViewFrames > 120) {
      run.ownViewSlot = -1;  // the ability fired without a view of its own
    }
  }
  WaveFrame();
}

bool MainJob::StepWaveFight(WaveRun& run, BattleScreenWindow& screen) {
  BattleState& mode = BattleState::Instance();
  if (run.ownViewSlot >= 0) {
    StepOwnView(run);
    return true;
  }
  // A later stage's controls come back a moment after its fight starts.
  if (!Shown(screen.battleControlsPanel)) {
    WaveFrame();
    return true;
  }
  ++run.fightFrames;
  // A finger on a drop while the camera moves lifts off elsewhere: the
  // drops are tapped only under a camera that stood still since the last
  // frame.
  const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  const engine::Vector3 cameraAt = camera != nullptr ? camera->transform()->position() : engine::Vector3{};
  const bool cameraStill = cameraAt == run.cameraAt;
  run.cameraAt = cameraAt;
  // Also a drop out of view: the tap pans to it.
  if (const int32_t drop = cameraStill ? LyingDrop(run.tappedDrops, run.fightFrames, true, false) : -1; drop >= 0) {
    DropTaps& taps = run.tappedDrops[drop];
    ++taps.taps;
    taps.lastFrame = run.fightFrames;
    game::PickupRegistry& drops = game::PickupRegistry::Instance();
    const int32_t points = mode.GetPoints();
    const engine::Ref<engine::GameObject> object(drops.Find(drop)->object.Get());
    const engine::Vector3 at = object->transform()->position();
    const bool inView = ReachesMap(at);
    TapWorld(at, object.Get());
    const game::PickupEntry* entry = drops.Find(drop);
    if (entry != nullptr && entry->state == game::PickupEntry::kStateCollected) {
      ++run.dropsCollected;
      run.pointsWon += mode.GetPoints() - points;
    } else {
      // What the finger met, for a stage whose drops all stay.
      const engine::Camera* view = game::SceneRefs::mainCamera.Get();
      const engine::Vector3 eye = view != nullptr ? view->transform()->position() : engine::Vector3{};
      const bool reached = ReachesMap(object ? ReachablePointOf(at, object.Get()) : at);
      summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": tap " + std::to_string(taps.taps) +
                        " on drop " + std::to_string(drop) + " at " + Xz(at) + " collected nothing (" +
                        (inView ? "in view" : "panned to") + ", " +
                        (reached ? "a point of it on the map" : "no point of it on the map") +
                        " after the tap, the camera at " + Xz(eye) + (object ? "" : ", the drop gone") + ")");
    }
    return true;
  }
  const int32_t targetedSlot = SlotOf(kTargetedAbility);
  const int32_t targetedCost = SlotCost(screen, targetedSlot);
  if (!run.targetedCast && targetedCost >= 0 && mode.GetPoints() >= targetedCost) {
    const int32_t points = mode.GetPoints();
    const size_t uses = ServerCount(280021);
    TouchElement(screen.slotButtons[static_cast<size_t>(targetedSlot)]->gameObject());
    if (mode.targetedAbilityType == kTargetedAbility) {
      const engine::Vector3 at = game::SceneRefs::objectRoot
                                     ? game::SceneRefs::objectRoot->transform()->TransformPoint({18.0f, 0.0f, 26.0f})
                                     : engine::Vector3{18.0f, 0.0f, 26.0f};
      TapWorld(at);
    }
    run.targetedCast = true;
    summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": ability " + std::to_string(kTargetedAbility) +
                      " cast on the map, points " + std::to_string(points) + " -> " + std::to_string(mode.GetPoints()) +
                      ", " + std::to_string(ServerCount(280021) - uses) + " use sent");
    return true;
  }
  const int32_t ownSlot = SlotOf(kOwnViewAbility);
  const int32_t ownCost = SlotCost(screen, ownSlot);
  run.ownViewCost = ownCost;
  if (run.targetedCast && !run.ownViewCast && ownCost >= 0 && mode.GetPoints() >= ownCost) {
    const int32_t points = mode.GetPoints();
    TouchElement(screen.slotButtons[static_cast<size_t>(ownSlot)]->gameObject());
    run.ownViewCast = true;
    run.ownViewSlot = ownSlot;
    run.ownViewFrames = 0;
    summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": ability " + std::to_string(kOwnViewAbility) +
                      " cast in its own view, points " + std::to_string(points) + " -> " +
                      std::to_string(mode.GetPoints()) + "; its use is sent as it fires");
    return true;
  }
  WaveFrame();
  return true;
}

// A line for each map item a unit of the collecting kind picked up.
void MainJob::ReportItemPickups(WaveRun& run) {
  int32_t picked = 0;
  std::string who;
  for (const engine::Ref<engine::GameObject>& object : game::PrefabSpawner::SpawnedList(3)) {
    const auto* unit = engine::ComponentOf<game::BattleUnit>(object.Get());
    if (unit == nullptr || unit->itemCount <= 1) continue;
    picked += unit->itemCount - 1;
    who = object->name();
  }
  // A spawned copy carries the engine's clone mark after its prefab's name.
  if (const size_t mark = who.find("(Clone)"); mark != std::string::npos) who.erase(mark);
  if (picked <= run.itemsPickedUp) return;
  run.itemsPickedUp = picked;
  summary_.Progress("stage " + std::to_string(BattleState::Instance().GetStage()) + ": " + who +
                    " collected a map item (" + std::to_string(picked) + " picked up by the field's units)");
}

// A line when units sit inside a garrison building, and one when the
// building fell and they came out, with the blast its fall set off.
void MainJob::ReportGarrisonExits(WaveRun& run) {
  BattleState& mode = BattleState::Instance();
  const std::string stage = "stage " + std::to_string(mode.GetStage()) + ": ";
  for (const auto& [buildingId, units] : mode.garrisonUnits) {
    int32_t inside = 0;
    int32_t out = 0;
    for (const engine::Ref<game::BattleUnit>& ref : units) {
      const game::BattleUnit* unit = ref.Get();
      if (!game::BattleEntity::Present(unit) || unit->GetState() == game::CombatEntity::kStateDead) continue;
      (unit->inGarrison ? inside : out) += 1;
    }
    int32_t& seen = run.garrisonInside[buildingId];
    if (inside > seen) {
      if (seen == 0) ++garrisonsManned_;
      summary_.Progress(stage + std::to_string(inside) + " units sit inside garrison building " +
                        std::to_string(buildingId));
    }
    const game::Building* building = game::BaseView::Instance().FindBuildingById(buildingId);
    const game::CombatEntity* entity = building != nullptr ? building->GetBattleEntity() : nullptr;
    const bool fell = entity == nullptr || entity->GetState() == game::CombatEntity::kStateDead;
    if (seen > 0 && inside == 0 && fell) {
      std::string blast = ", no blast";
      const game::FixedVector point = game::BattleSetup::Instance().GetSpawnPosition(buildingId);
      for (const game::BlastZone* zone : engine::GameObject::FindObjectsOfType<game::BlastZone>()) {
        if (zone->center == point && zone->damage > game::Fixed::Zero) {
          blast = ", its blast of " + std::to_string(zone->damage.ToFloat()).substr(0, 4) + " in a radius of " +
                  std::to_string(zone->radius.Raw() / game::Fixed::kOneRaw) + " set off at its garrison point";
        }
      }
      summary_.Progress(stage + "garrison building " + std::to_string(buildingId) + " fell: " + std::to_string(out) +
                        " of the " + std::to_string(seen) + " units inside left it and fight on" + blast);
      ++garrisonExits_;
    }
    seen = inside;
  }
}

// The stage's battle as its command log recorded it, read back as a report.
bool MainJob::ReportStageRecording(const WaveRun& run) {
  const game::BattleCommandLog& log = game::BattleCommandLog::Instance();
  const BattleState& mode = BattleState::Instance();
  const std::string stage = "stage " + std::to_string(mode.GetStage()) + ": ";
  if (!log.IsRecording()) return summary_.Fail("wave-defence", stage + "its battle was not recorded");
  const std::string text = log.BuildReport().Serialize();
  std::string error;
  const std::optional<game::BattleReport> report = game::BattleReport::Parse(text, &error);
  if (!report) {
    return summary_.Fail("wave-defence", stage + "its battle's report (" + std::to_string(text.size()) +
                                             " bytes) does not read: " + error);
  }
  summary_.Progress(stage + "its battle recorded, a report of " + std::to_string(text.size()) + " bytes: " +
                    std::to_string(report->deltas.size()) + " frames, " + std::to_string(report->records.size()) +
                    " records, seed " +
                    std::to_string(report->seed));
  // The square each timed placement took from the camera then, in order,
  // a square the same as the one before counted once.
  std::string squares;
  int32_t placements = 0;
  std::vector<int64_t> last;
  for (const game::BattleReport::Record& r : report->records) {
    if (r.size() != 5 || r[1] != static_cast<int64_t>(game::CommandCode::DropArea)) continue;
    ++placements;
    const std::vector<int64_t> square(r.begin() + 2, r.end());
    if (square == last) continue;
    last = square;
    squares += (squares.empty() ? "" : ", ") + std::to_string(square[0]) + " " + std::to_string(square[1]) +
               " half " + std::to_string(square[2]);
  }
  if (placements > 0) {
    summary_.Progress(stage + std::to_string(placements) + " timed drop placements, each around the camera's view " +
                      "then (" + squares + ")");
  }
  if (mode.recordedStart) {
    WaveStageRecording recorded{mode.recordedStart->stage, text,
                                std::make_shared<const game::WaveStageStart>(*mode.recordedStart), run.tickHashes};
    // One tick a recorded frame; a frame the watch missed shows as a mismatch.
    recorded.tickHashes.resize(report->deltas.size());
    // The recording begun with the run holds every stage since: as the
    // first stage ends it is that stage's alone, as the last ends the run's.
    if (!recorded.start->carriedState) {
      if (waveStages_.empty()) waveStages_.push_back(recorded);
      waveRun_ = std::move(recorded);
    } else {
      waveStages_.push_back(std::move(recorded));
    }
  }
  return true;
}

bool MainJob::FightWaveStage(WaveRun& run) {
  BattleState& mode = BattleState::Instance();
  run.ticks = 0;
  run.fighting = true;
  const int bound = FrameBound(kStageSeconds);
  for (int frames = 0; frames < bound && mode.GetPhase() == BattleState::kFightPhase; ++frames) {
    // An ability's own view may hide the screen while it holds the view.
    if (BattleScreenWindow* screen = OpenBattleScreen()) {
      StepWaveFight(run, *screen);
    } else {
      StepOwnView(run);
    }
    ReportItemPickups(run);
    ReportGarrisonExits(run);
    // The run's fight a few seconds into a stage, as the battle screen shows
    // it (an ability's own view may hold the screen for a whole stage).
    if (frames >= 150 && !run.pictured && OpenBattleScreen() != nullptr) {
      run.pictured = true;
      Screenshot("wave-defence");
    }
    if (frames % 300 == 299) {
      summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": wave " + std::to_string(mode.GetWave()) + ", " +
                        std::to_string(mode.enemiesLeft) + " enemies left, destruction " +
                        std::to_string(mode.destructionPercent) + " %, points " + std::to_string(mode.GetPoints()) +
                        ", " + std::to_string(run.ticks) + " ticks" +
                        (LyingDrop({}, 0, false) >= 0 ? ", a drop lies" : "") +
                        (game::BattleWorld::Instance().stopped ? ", stopped" : ""));
    }
  }
  run.fighting = false;
  if (run.fingerDown) {
    engine::InputDriver::EndTouch(0);
    run.fingerDown = false;
  }
  if (mode.GetPhase() != BattleState::kWonPhase) {
    return summary_.Fail("wave-defence", "stage " + std::to_string(mode.GetStage()) + " was not won (phase " +
                                             std::to_string(mode.GetPhase()) + ", " + std::to_string(mode.enemiesLeft) +
                                             " enemies left)");
  }
  // Won only once every enemy of the stage is down: a stage whose enemies
  // never came, or never fell, ends with them still counted.
  if (mode.enemiesLeft != 0) {
    return summary_.Fail("wave-defence", "stage " + std::to_string(mode.GetStage()) + " was won with " +
                                             std::to_string(mode.enemiesLeft) + " of " +
                                             std::to_string(mode.enemiesTotal) + " enemies left");
  }
  if (!ReportStageRecording(run)) return false;
  summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": " + std::to_string(run.dropsCollected) +
                    " drops collected of " + std::to_string(run.tappedDrops.size()) + " tapped, " +
                    std::to_string(run.pointsWon) + " points won");
  summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": " +
                    std::to_string(ServerCount(280021) - run.casts) + " ability uses sent");
  if (run.dropsCollected == 0) {
    return summary_.Fail("wave-defence", "stage " + std::to_string(mode.GetStage()) + ": no drop was collected");
  }
  // The second ability waits for its points; where the stage ended before
  // they covered its cost, it was never asked for.
  const bool ownViewUnaffordable =
      run.targetedCast && !run.ownViewCast && run.ownViewCost > 0 && mode.GetPoints() < run.ownViewCost;
  if (ownViewUnaffordable) {
    summary_.Progress("stage " + std::to_string(mode.GetStage()) + ": ability " + std::to_string(kOwnViewAbility) +
                      " not cast: its cost " + std::to_string(run.ownViewCost) + " stayed above the points " +
                      std::to_string(mode.GetPoints()));
  }
  const size_t asked = ownViewUnaffordable ? 1 : 2;
  if (setup_ && (!run.targetedCast || (!run.ownViewCast && !ownViewUnaffordable) ||
                 ServerCount(280021) < run.casts + asked)) {
    return summary_.Fail("wave-defence", "stage " + std::to_string(mode.GetStage()) + ": " +
                                             std::to_string(ServerCount(280021) - run.casts) +
                                             " ability uses sent, " + (asked == 1 ? "one" : "two") + " asked for");
  }
  return true;
}

// A stage is retried once from its results: the first whose fight felled a
// structure whose weapon a restore builds back (type 69), else the last, so
// that every run buys one stage back whichever way its fights went.
bool MainJob::RetryDue(bool last) const { return last || !BattleState::Instance().destroyedIdsOfType69.empty(); }

// The results' Restart, paid in premium through its box: the stage starts
// again from its snapshot, the fallen buildings stand again and a fallen
// cannon gets its weapon back.
bool MainJob::RetryWaveStage(WaveRun& run) {
  run.retried = true;
  BattleState& mode = BattleState::Instance();
  const int32_t stage = mode.GetStage();
  // No cannon fell: the restore has no weapon to build back.
  const bool fell = !mode.destroyedIdsOfType69.empty();
  const int32_t cannon = fell ? mode.destroyedIdsOfType69.front() : 0;
  BattleScreenWindow* screen = OpenBattleScreen();
  if (screen == nullptr || !screen->resultRestartButton ||
      !screen->resultRestartButton->gameObject()->activeInHierarchy()) {
    return summary_.Fail("wave-defence", "stage " + std::to_string(stage) + "'s results offer no restart");
  }
  const int32_t premium = game::MainSceneController::GetWallet().GetPremium();
  const bool touched = TouchElement(screen->resultRestartButton->gameObject());
  // The option box opened last stands in front; on a loaded machine it may
  // open a frame or two after the touch.
  game::MessageBoxPopup* box = nullptr;
  WaitFor([&box] {
    box = nullptr;
    for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
      if (auto* standing = dynamic_cast<game::MessageBoxPopup*>(open); standing != nullptr && standing->IsOpen()) {
        box = standing;
      }
    }
    return box != nullptr && box->optionButton;
  }, touched ? kReplySeconds : 0.0);
  if (box == nullptr || !box->optionButton) {
    return summary_.Fail("wave-defence", touched ? "the restart's box did not open"
                                                 : "the touch on the results' Restart did not land");
  }
  TouchElement(box->optionButton->gameObject());
  // The restarted stage comes back to its loadout, whose start resumes the
  // stopped world.
  const auto active = [](const auto& e) { return e && e->gameObject()->activeInHierarchy(); };
  if (!WaitFor([&] { return OpenBattleScreen() != nullptr && active(screen->loadoutFirstButton); }, kReplySeconds)) {
    return summary_.Fail("wave-defence", "the restarted stage's loadout did not come back");
  }
  TouchElement(screen->loadoutFirstButton->gameObject());
  if (!WaitFor([] { return !game::BattleWorld::Instance().stopped; }, kReplySeconds)) {
    return summary_.Fail("wave-defence", "the restarted stage's fight did not start");
  }
  StartWaveFight(run);
  const std::string bought = "stage " + std::to_string(stage) + " bought back for " +
                             std::to_string(premium - game::MainSceneController::GetWallet().GetPremium()) +
                             " premium: ";
  const std::string destruction = ", destruction back to " + std::to_string(mode.destructionPercent) + " %";
  if (!fell) {
    summary_.Ok("restart", bought + "the restored stage's cannon stood through the fight" + destruction);
    return true;
  }
  const game::Building* building = game::BaseView::Instance().FindBuildingById(cannon);
  const auto* armed =
      building != nullptr ? dynamic_cast<const game::ArmedStructure*>(building->GetBattleEntity()) : nullptr;
  const bool rebuilt = armed != nullptr && armed->transform()->Find(game::ArmedStructure::kFallenChildName) != nullptr;
  summary_.Ok("restart", bought + "the restored stage's cannon (building " + std::to_string(cannon) + ") " +
                             (rebuilt ? "stands with its weapon rebuilt" : "stands without its weapon") + destruction);
  if (!rebuilt) return summary_.Fail("wave-defence", "the restored cannon did not get its weapon back");
  return true;
}

bool MainJob::FinishWaveStage(WaveRun& run, bool last) {
  BattleState& mode = BattleState::Instance();
  const int32_t stage = mode.GetStage();
  const size_t results = ServerCount(280005);
  BattleScreenWindow* screen = nullptr;
  const bool shown = WaitFor(
      [this, &screen, results] {
        screen = OpenBattleScreen();
        return screen != nullptr && Shown(screen->resultPanel) &&
               !game::PopupManager::Instance().IsWaitIndicatorShown() && (!setup_ || ServerCount(280005) > results);
      },
      kResultsSeconds);
  if (!shown) return summary_.Fail("wave-defence", "stage " + std::to_string(stage) + "'s results did not show");
  summary_.Ok("stage", "stage " + std::to_string(stage) + " won: " + std::to_string(mode.GetWave()) + " waves, " +
                           std::to_string(mode.enemiesTotal) + " enemies, " +
                           std::to_string(mode.enemiesTotal - mode.enemiesLeft) + " killed, " +
                           std::to_string(mode.enemiesLeft) + " left, destruction " +
                           std::to_string(mode.destructionPercent) + " %, rewards " +
                           std::to_string(mode.GetReward1()) + " / " + std::to_string(mode.GetReward2()) + " / " +
                           std::to_string(mode.GetReward3()) + " / " + std::to_string(mode.GetReward4()) + ", " +
                           std::to_string(run.ticks) + " ticks; wallet " +
                           Wallet(game::MainSceneController::GetWallet()));
  if (last) return true;
  if (!Shown(screen->nextStageButton)) return summary_.Fail("wave-defence", "the results offer no next stage");
  // The results' countdown leads on: the next-stage button lies under the
  // slot buttons, which stay active after the fight (a touch there casts).
  summary_.Progress("the results' countdown leads to stage " + std::to_string(stage + 1));
  if (!WaitFor([&mode, stage] { return mode.GetStage() == stage + 1; }, kResultsSeconds)) {
    return summary_.Fail("wave-defence", "stage " + std::to_string(stage + 1) + " did not load");
  }
  return true;
}

bool MainJob::ComeHomeFromRun(const game::ResourceBundle& walletBefore) {
  BattleScreenWindow* screen = OpenBattleScreen();
  if (screen == nullptr || !Shown(screen->homeButton)) {
    return summary_.Fail("wave-defence", "the last stage's results offer no way home");
  }
  // A reply still out (a lost one posted again) holds the touch under the
  // wait indicator longer than the touch waits: the player waits for the
  // reply and touches Home again.
  constexpr int kMostHomeTouches = 3;
  bool touched = false;
  for (int touch = 0; touch < kMostHomeTouches && !touched; ++touch) {
    if (touch > 0) {
      AwaitReplies();
      screen = OpenBattleScreen();
      if (screen == nullptr || !Shown(screen->homeButton)) break;
    }
    touched = TouchElement(screen->homeButton->gameObject());
  }
  if (!touched || !WaitFor([] { return !BattleState::IsInBattle(); }, kHomeSeconds) || !WaitUntilHome()) {
    return summary_.Fail("wave-defence", std::string("the run did not come home (phase ") +
                                             std::to_string(BattleState::Instance().GetPhase()) + ", " +
                                             (touched ? "Home touched" : "Home took no touch") + ")");
  }
  summary_.Ok("wave-defence", "home; wallet " + Wallet(walletBefore) + " -> " +
                                  Wallet(game::MainSceneController::GetWallet()) + ", entries " +
                                  std::to_string(BattleState::Instance().GetEntries()) + " of " +
                                  std::to_string(BattleState::GetMaxEntries()));
  return true;
}

}  // namespace app

