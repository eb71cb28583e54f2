#include "app/MainJob.h"

#include "app/BattleRuleWatch.h"
#include "game/core/GameClock.h"
#include "app/ServerSetup.h"
#include "game/platform/AccountWebClient.h"
#include "app/HostedGameServer.h"
#include "app/LocalServerSetupKeys.h"

#include <algorithm>
#include <set>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "app/ComponentReport.h"
#include "app/JobSummary.h"
#include "engine/runtime/ComponentCensus.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/data/PrefabSpawner.h"
#include "game/scene/DemoScenePrefabs.h"
#include "app/MainJobFlowWindows.h"
#include "app/MainJobLegibility.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/ScreenCapture.h"
#include "engine/net/WebRequest.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/WallClimber.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleStep.h"
#include "game/models/BattleState.h"
#include "game/data/rows/TroopType.h"
#include "game/core/EnumCode.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/MapLoader.h"
#include "game/battle/units/Wall.h"
#include "game/platform/AnalyticsListener.h"
#include "game/screens/MainSceneWindows.h"
#include "game/screens/loading/LoadingWindow.h"
#include "game/screens/TapNoticePopup.h"
#include "game/platform/NativeBridgeClient.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceNames.h"
#include "game/flow/BootSequence.h"
#include "game/flow/GameFlowController.h"
#include "game/scene/BootstrapService.h"
#include "game/models/SceneRefs.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/platform/AccountSession.h"
#include "game/platform/native/NativeBridge.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/loading/QuitNoticeWindow.h"
#include "game/screens/battle_screen/AbilityCancelPanel.h"
#include "game/screens/battle_screen/ArtilleryStrikePanel.h"
#include "game/screens/battle_screen/CirclingBarragePanel.h"
#include "game/screens/battle_screen/ClusterDivePanel.h"
#include "game/screens/battle_screen/GuidedStrikePanel.h"
#include "game/screens/battle_screen/GunshipPanel.h"
#include "game/screens/battle_screen/MarkedStrikePanel.h"
#include "game/screens/battle_screen/OneMarkStrikePanel.h"
#include "game/screens/battle_screen/TapStrikePanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/battle_screen/BombingRunPanel.h"
#include "game/screens/battle_screen/LineStrikePanel.h"
#include "game/screens/battle_screen/TurretControlPanel.h"
#include "game/screens/battlehub/BattleHubPages.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/screens/loading/HubIconWindow.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/screens/SharedPopups.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

using game::FlowState;
using game::GameFlowController;
using game::GameMode;

// Bounds of the job's waits, in seconds of game time (the frames run at a
// fixed step): no step can hang the client.
constexpr double kBootSeconds = 600.0;
// A start-up may meet a box of its own: a lost connection the transport
// does not retry (an achievement call) ends in the network error box, a
// lost login in the login's failure box, and either's button starts the
// start-up over. Boxes beyond this many in one wait end it.
constexpr int kMostStartupBoxes = 4;
constexpr double kLoadingSeconds = 120.0;
// The battle hub's wait for the campaign's progress, and for its start.
constexpr double kHubSeconds = 30.0;
// A pause between touches, as a player's.
constexpr double kSettleSeconds = 0.5;
constexpr double kResultSeconds = 120.0;
constexpr double kHomeSeconds = 120.0;
// The battle: its own time limit and countdown, and this much on top.
constexpr double kBattleMarginSeconds = 120.0;
constexpr double kProgressSeconds = 10.0;
// How long before a touch is due the battle screen's taps that arm it
// begin: a row's tap alone, or a tab's first (its panel slides).
constexpr double kRowLeadSeconds = 0.1;
constexpr double kTabLeadSeconds = 0.6;
// The longest wall-clock wait for a skill's shared cooldown (its own is 2 s).
constexpr int64_t kSkillLockWaitMs = 5000;

// The start-up's login step: its bundles are checked and downloaded by then.
constexpr int32_t kLoginStep = 12;
constexpr int32_t kPushTokenStep = 18;

// What each step of the start-up sequence does while its bar value shows.
const char* BootStepText(int32_t step) {
  switch (step) {
    case 3: return "settings";
    case 4: return "bundles";
    case 7: return "endpoints";
    case 8: return "links";
    case 9: return "versions";
    case 10: return "store page";
    case 11: return "bundle download";
    case kLoginStep: return "login";
    case 13: return "logged in";
    case 14: return "waiting time";
    case 16: return "countdown";
    case 17: return "models reset";
    case kPushTokenStep: return "push token";
    case 19: return "start-up data";
    case 20: return "player data";
    case 21: return "achievements";
    case 22: return "achievement progress";
    case 23: return "start-up check";
    case 24: return "interface";
    default: return "";
  }
}

// The start-up step a line names: its text, or its number for a step
// without one; after the boot scene (no step) the main scene.
std::string BootStepName(int32_t step) {
  if (step < 0) return "the main scene";
  const std::string text = BootStepText(step);
  return text.empty() ? "start-up step " + std::to_string(step) : text;
}

// Why the start-up stopped at one of its failure steps: the request and
// what was wrong with its reply, as the services that read it noted.
std::string BootFailureReason(int32_t step) {
  switch (step) {
    case game::BootSequence::kLoginFailed: {
      // A reply that did not read (not JSON, past the budget, not an object
      // or incomplete) fails the login alike; the log says which.
      const std::string& result = game::AccountSession::Instance().GetResultText();
      if (result == game::AccountSession::FailureText) {
        // A transfer that failed (an HTTP error, a dropped connection) says so.
        const game::NetworkManager& net = game::NetworkManager::Instance();
        if (net.errorCode() == game::NetworkManager::kCodeGenericTransport) {
          return "the login request failed (" + net.errorText() + ")";
        }
        return "the login reply could not be read";
      }
      if (result == game::AccountSession::TimeoutText) return "the login was not answered in time";
      return "the login was refused";
    }
    case game::BootSequence::kBootstrapFailed:
    case game::BootSequence::kEndpointsFailed: {
      const std::string& why = game::BootstrapService::Instance().failure;
      if (!why.empty()) return why;
      return step == game::BootSequence::kEndpointsFailed ? "the endpoints reply was refused"
                                                          : "the bootstrap's replies name another platform";
    }
    case game::BootSequence::kDownloadFailed: return "a bundle download failed";
    case game::BootSequence::kAchievementsFailed: return "the achievements could not be loaded";
    default: return "";
  }
}

// A start-up's failure that a lost connection gives, not a refusal.
bool BootLostItsConnection(int32_t step) {
  if (step == game::BootSequence::kAchievementsFailed) return true;
  const std::string& result = game::AccountSession::Instance().GetResultText();
  return step == game::BootSequence::kLoginFailed &&
         (result == game::AccountSession::FailureText || result == game::AccountSession::TimeoutText);
}

const char* FlowStateText(FlowState state) {
  switch (state) {
    case FlowState::Idle: return "home";
    case FlowState::OpponentSearch: return "opponent search";
    case FlowState::TutorialBattleWait: return "tutorial wait";
    case FlowState::BattleLoading: return "loading";
    case FlowState::Deployment: return "countdown";
    case FlowState::CampaignBattle: return "battle";
    case FlowState::CampaignResult: return "result";
    default: return "another mode's state";
  }
}

game::BootSequence* FindBoot() {
  engine::GameObject* object = engine::GameObject::Find("Boot");
  return object != nullptr ? object->GetComponent<game::BootSequence>() : nullptr;
}

std::string WalletText(const game::ResourceBundle& w) {
  return std::to_string(w.GetResource1()) + " / " + std::to_string(w.GetResource2()) + " / " +
         std::to_string(w.GetResource3()) + ", premium " + std::to_string(w.GetPremium());
}

std::string Hex(uint64_t v) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, v);
  return buffer;
}


// The own base stands in the main scene: its set-up done and its display
// open. A new or emptied base stands with no building on it.
bool HomeBaseStands() {
  const game::MainSceneController* scene = game::SceneRefs::sceneController.Get();
  return scene != nullptr && !scene->setupPending && game::MainSceneController::baseView &&
         game::MainHudWindow::GetOpen() != nullptr;
}

// The transport holds a request whose post failed for a later one (a retry
// waiting for its interval), and no box stops it.
bool TransportRetryPending() {
  const game::NetworkManager& net = game::NetworkManager::Instance();
  if (!net.IsEnabled() || MainJob::NetworkStopped()) return false;
  return net.batchRetries() > 0 || net.genericRetries() > 0;
}

// What the queue waits for, for a line about a stall: the path of the
// signed request at its head (the device report before the links, say), or
// the commands of a batch; empty when nothing waits.
std::string PendingRequestText() {
  const game::NetworkManager& net = game::NetworkManager::Instance();
  if (!net.genericRequests().empty() && !net.genericRequests().front()->addresses().empty()) {
    std::string_view url = net.genericRequests().front()->addresses().front();
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    return "; the signed request " + std::string(path == std::string_view::npos ? url : url.substr(path)) +
           " unanswered";
  }
  if (!net.commands().empty()) {
    return "; command " + std::to_string(net.commands().front()->command) + " unanswered";
  }
  return {};
}

// What the network manager's box is about: the code, its text and the
// command that failed.
// How much of a refused reply a failure line quotes.
constexpr size_t kQuotedReplyBytes = 200;

std::string NetworkFailure() {
  const game::NetworkManager& net = game::NetworkManager::Instance();
  std::string out = "code " + std::to_string(net.errorCode());
  // A refused reply: why, and the start of what it said (the error report
  // carries the rest).
  if (!net.errorReason().empty()) {
    const std::string& quoted = net.errorText();
    size_t cut = std::min(quoted.size(), kQuotedReplyBytes);
    // Never inside a character.
    while (cut > 0 && cut < quoted.size() && (static_cast<unsigned char>(quoted[cut]) & 0xC0) == 0x80) --cut;
    out += " " + net.errorReason() + ": " + quoted.substr(0, cut) + (cut < quoted.size() ? "..." : "");
  } else if (!net.errorText().empty()) {
    out += " " + net.errorText();
  }
  if (net.failedCommand() != 0) out += ", command " + std::to_string(net.failedCommand());
  return out;
}

int32_t UnitsOnTheField() {
  int32_t n = 0;
  for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
    auto* u = dynamic_cast<game::BattleUnit*>(e);
    n += u != nullptr && u->GetState() != game::CombatEntity::kStateDead ? 1 : 0;
  }
  return n;
}

// Whether the interface lets a touch through to the battlefield.
bool WorldTouchOpen() {
  const game::VeskerUI* ui = game::VeskerUI::Find();
  return ui != nullptr && ui->worldTouchAllowed() && !ui->exclusive();
}


// The records of a kind the command log holds.
int32_t RecordsOf(game::CommandCode code) {
  const auto& records = game::BattleCommandLog::Instance().Records;
  if (!records) return 0;
  int32_t n = 0;
  for (const game::CommandRecord& r : *records) n += r.size() > 1 && r[1] == static_cast<int64_t>(code) ? 1 : 0;
  return n;
}

// What a scripted touch leaves in the command log: deployments (of units
// and commanders) or a commander's orders.
int32_t TouchRecords(ScriptedTouchKind kind) {
  using game::CommandCode;
  if (kind == ScriptedTouchKind::Order) return RecordsOf(CommandCode::CommanderMove) + RecordsOf(CommandCode::CommanderAttack);
  if (kind == ScriptedTouchKind::Skill) {
    return RecordsOf(CommandCode::SkillSelect) + RecordsOf(CommandCode::SkillTargetEntity) +
           RecordsOf(CommandCode::SkillTargetPoint);
  }
  return RecordsOf(CommandCode::Deploy) + RecordsOf(CommandCode::DeployCommander);
}

// The troop deployments the command log recorded.
int32_t DeploysRecorded() { return RecordsOf(game::CommandCode::Deploy); }

// Ticks of the command log: the frames recorded (live) or consumed (replay).
// A watch counts only its own kind: the log still holds the battle before
// (a replay's frames as the next stage loads, the recording as its replay
// starts) until the new one begins.
struct TickWatch {
  const bool replay;
  size_t seen = 0;
  double seconds = 0.0;
  // The state hash of each tick, taken as the tick ends (by the tick's frame
  // index): a command given later in the same frame belongs to the next.
  std::map<size_t, uint64_t> hashes;

  explicit TickWatch(bool replaying) : replay(replaying) {
    game::BattleWorld::tickObserver = [this] {
      const game::BattleCommandLog& log = game::BattleCommandLog::Instance();
      if (!replay && log.IsRecording() && log.RecordedDeltas && !log.RecordedDeltas->empty()) {
        hashes[log.RecordedDeltas->size() - 1] = game::BattleStep::StateHash();
      } else if (replay && log.IsReplaying() && log.ReplayFrame > 0) {
        hashes[static_cast<size_t>(log.ReplayFrame) - 1] = game::BattleStep::StateHash();
      }
    };
  }
  ~TickWatch() { game::BattleWorld::tickObserver = nullptr; }
  TickWatch(const TickWatch&) = delete;
  TickWatch& operator=(const TickWatch&) = delete;

  // The frames that ran since the last call, each with its tick's state hash
  // (one tick per frame at normal speed).
  void After(PlayedBattle& battle) {
    const game::BattleCommandLog& log = game::BattleCommandLog::Instance();
    size_t now = seen;
    const std::vector<int16_t>* deltas = nullptr;
    if (!replay && log.IsRecording() && log.RecordedDeltas) {
      deltas = &*log.RecordedDeltas;
      now = deltas->size();
    } else if (replay && log.IsReplaying() && log.ReplayDeltas && log.ReplayFrame > 0) {
      deltas = &*log.ReplayDeltas;
      now = std::min(static_cast<size_t>(log.ReplayFrame), deltas->size());
    }
    if (now < seen) seen = now;  // frames dropped while the world stood still
    for (; seen < now; ++seen) {
      seconds += static_cast<double>((*deltas)[seen]) / static_cast<double>(game::Fixed::kOneRaw);
      const auto at = hashes.find(seen);
      battle.tickHashes.push_back(at != hashes.end() ? at->second : game::BattleStep::StateHash());
    }
    battle.tickHashes.resize(std::min(battle.tickHashes.size(), now));
  }
};


// The outcome figures the flow holds for the battle just played, and what
// its ticks came to.
void ReadOutcome(PlayedBattle& battle, const TickWatch& ticks) {
  const GameFlowController& flow = GameFlowController::Instance();
  const auto& c = flow.GetBattleRecord().counters;
  BattleOutcome& o = battle.outcome;
  o.stars = flow.GetStarCount();
  o.destruction = c[game::BattleRecord::kDestructionPercent];
  o.loot = {c[game::BattleRecord::kLootTaken1], c[game::BattleRecord::kLootTaken2],
            c[game::BattleRecord::kLootTaken3]};
  o.frames = static_cast<int32_t>(battle.tickHashes.size());
  o.tickDigest = BattleOutcome::Digest(battle.tickHashes);
  o.finalHash = battle.tickHashes.empty() ? 0 : battle.tickHashes.back();
  battle.battleSeconds = ticks.seconds;
}

}  // namespace

std::string Fixed1(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

int64_t SystemUtcMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The effect the demo commanders' skill states show (content/battle).
constexpr const char* kSkillEffectName = "skillflash";

// What one stage's play carries from frame to frame.
struct MainJob::StageRun {
  std::optional<TouchScript> script;
  int32_t chapter = 0;
  int32_t stage = 0;
  std::shared_ptr<const game::StageRow> row;
  game::ResourceBundle walletBefore{0, 0, 0, 0};  // as the stage is chosen
  PlayedBattle battle;
  std::optional<TickWatch> ticks;
  // The flow's state as last seen, the frames it has lasted and may last.
  std::optional<FlowState> lastState;
  int framesInState = 0;
  int boundInState = 0;
  double nextMark = kProgressSeconds;
  bool battleShot = false;  // the mid-battle screenshot
  std::string shotName;
  bool skillEffectSeen = false;  // a commander skill's script showed its effect
  BattleRuleWatch rules;  // the battle's rules, a line each as it first shows
  // The battle rules a line shows once: graves left by fallen attackers,
  // risen raised from them, a burrower come into the battle.
  size_t gravesSeen = 0;
  bool risenSeen = false;
  bool burrowerSeen = false;
  bool sideMarkerSeen = false;  // a defender's model showing its side marker
  bool wallsSeen = false;       // the field's walls looked at once
  // The scripted touches.
  size_t nextTouch = 0;
  double fieldSeconds = 0.0;  // game time since the field became ready
  bool fieldReady = false;
  bool touchEnded = false;
  int32_t recordsBefore = 0;  // of the kind the last touch gives
  int32_t skillRecordsQueued = 0;  // the skill casts before a skill's taps
  int32_t skillsCast = 0;
  ScriptedTouchKind lastKind = ScriptedTouchKind::Unit;
  bool fingerDown = false;
  std::optional<engine::Vector2> dragTo;  // where an order's finger moves before it lifts
  std::vector<int32_t> slots;  // the army's unit types at the countdown, by type id
  // Fingers on the battle screen arming the next touch before it is due
  // (a deploy tab, then a unit or commander row, or a commander's slot):
  // each on its element one frame, lifted the next, the elements found as
  // their turn comes (a tab shows its rows).
  bool rowFingerDown = false;
  std::vector<std::function<game::Element2D*()>> screenTaps;
  size_t armedForTouch = SIZE_MAX;  // the touch whose taps were queued
  std::function<void()> eachFrame;  // the choice's
  // The result.
  bool reportSent = false;
  bool reportAnswered = false;
  bool resultShown = false;
};

MainJob::MainJob(const ClientOptions& options, JobSummary& summary) : options_(options), summary_(summary) {
  step_ = 1.0f / static_cast<float>(options_.fps);
  ResetLegibilityTally();  // each job answers for the windows it measured
  flowWindows_ = std::make_unique<FlowWindows>(game::WindowManager::Instance(),
                                               static_cast<int>(kFlowSettleSeconds * options_.fps));
}

MainJob::~MainJob() {
  runtime_.reset();
  setup_.reset();
  hosted_.reset();
  engine::WallClock::Reset();
}

int MainJob::FrameBound(double ownSeconds) const {
  const int own = static_cast<int>(ownSeconds * options_.fps);
  if (options_.frames < 0 && options_.seconds < 0.0) return own;
  return std::min(own, options_.FrameBudget());
}

double MainJob::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void MainJob::FramedRealtime(bool on) {
  if (on && !framedRealtime_) framedNow_ = realtime_;
  if (!on && framedRealtime_) wallLead_ = std::max(wallLead_, realtime_ - WallSeconds());
  framedRealtime_ = on;
}

void MainJob::PaceWhileRequestsOut() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point due =
      lastFrameWall_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step_));
  size_t out = engine::WebRequest::InFlightCount();
  if (options_.pinnedClockMs >= 0) {
    // A pinned run steps once every reply is in, so its frames do not hang
    // on how fast the server answered; a reply that never comes lets the
    // frame go after a while.
    const Clock::time_point latest = Clock::now() + std::chrono::seconds(5);
    while (out > 0 && Clock::now() < latest) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      engine::WebRequest::PumpInFlight();
      out = engine::WebRequest::InFlightCount();
    }
    lastFrameWall_ = Clock::now();
    return;
  }
  if (out == 0 && !framedRealtime_ && TransportRetryPending()) {
    // Nothing travels, and nothing can come in early: the retry goes once
    // its wait in real time is over (on the battlefield real time moves
    // with the frames, and the wait with it).
    std::this_thread::sleep_until(due);
    lastFrameWall_ = Clock::now();
    return;
  }
  while (out > 0 && Clock::now() < due) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    engine::WebRequest::PumpInFlight();
    const size_t left = engine::WebRequest::InFlightCount();
    // A reply is in: the frame that reads it goes now.
    if (left < out) break;
    out = left;
  }
  lastFrameWall_ = Clock::now();
}

void MainJob::SyncServerClock() {
  if (serverUrl_.empty()) return;
  if (clockPost_ && !clockPost_->isDone()) return;
  clockPost_.reset();
  if (gameClockAheadMs_ == postedAheadMs_) return;
  postedAheadMs_ = gameClockAheadMs_;
  std::string url = serverUrl_;
  while (url.ends_with('/')) url.pop_back();
  clockPost_ = engine::WebRequest::Post(url + std::string(game::LocalServerSetupKeys::kClockPath), "ahead_ms=" + std::to_string(postedAheadMs_),
                                        "application/x-www-form-urlencoded");
}

void MainJob::Frame() {
  SyncServerClock();
  PaceWhileRequestsOut();
  if (framedRealtime_ || options_.pinnedClockMs >= 0) framedNow_ += static_cast<double>(step_);
  if (options_.pinnedClockMs >= 0) {
    if (pinnedClockHeld_) pinnedHeldSeconds_ += static_cast<double>(step_);
    pinnedElapsedMs_.store(static_cast<int64_t>((framedNow_ - pinnedHeldSeconds_) * 1000.0));
  }
  runtime_->Step(step_);
  ++frames_;
  // A window a flow opened is pictured as it stood, each picture over the
  // one before; a later visit of the tour pictures it over them.
  flowWindows_->AfterFrame([this](const std::string& key) {
    const std::string name = key.substr(key.rfind(':') + 1);
    Screenshot(name);
    screenshots_.erase(name);
  });
  DumpIfScreenChanged();
}

void MainJob::FlowStep(const std::string& step) { flowWindows_->SetStep(step); }

void MainJob::DumpIfScreenChanged(bool onTextChange) {
  if (!options_.dumpUi) return;
  std::string screen = engine::SceneManager::GetActiveScene().name + ":";
  for (game::Screen2DHandler* handler : game::Screen2DHandler::GetOpenList()) {
    screen += " " + handler->gameObject()->name();
  }
  if (!onTextChange && screen == screenKey_) return;
  const std::string dump = game::WindowManager::Instance().DumpOpenWindows();
  const std::string key = onTextChange ? screen + "\n" + dump : screen;
  if (key == screenKey_) return;
  screenKey_ = key;
  summary_.Print("client: screen " + screen + "\n" + dump);
}

void MainJob::Screenshot(const std::string& name) {
  if (options_.screenshotDir.empty()) return;
  const int n = ++screenshots_[name];
  const std::string path = options_.screenshotDir + "/" + name + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
  const std::string png = engine::ScreenCapture::CaptureScreenshotAsPNG();
  if (!engine::FileIO::CreateDirectories(options_.screenshotDir) || !engine::FileIO::WriteAllBytes(path, png)) {
    summary_.Progress("screenshot " + path + " could not be written");
    return;
  }
  summary_.Progress("screenshot " + path + " (" + std::to_string(engine::Screen::width()) + " x " +
                    std::to_string(engine::Screen::height()) + ")");
}

void MainJob::HoldPinnedClock(bool hold) {
  if (options_.pinnedClockMs >= 0) pinnedClockHeld_ = hold;
}

void MainJob::HoldPinnedHome() {
  // The base's timers read the pinned clock and its walkers move from the
  // home's first frame: a pinned run pictures its home at one moment of
  // the clock, which the boot's hold made the same time after the home
  // came up, so every boot on any folder draws the same.
  if (options_.pinnedClockMs < 0) return;
  while (pinnedElapsedMs_.load() < kPinnedHomeMs && !runtime_->quitRequested()) Frame();
}

bool MainJob::Run() {
  const bool ok = RunSteps() && LegibilityAfterTour();
  ReportComponents();
  return ok;
}

bool MainJob::LegibilityAfterTour() {
  if (!options_.tour) return true;
  const size_t later = flowWindows_->TallyOpenedAfterTour();
  summary_.Progress("legibility after the tour (" + std::to_string(later) +
                    " windows opened by the later steps' flows): " + LegibilityReport(12));
  if (const std::string rose = LegibilityRises(); !rose.empty()) {
    return summary_.FailMeasured("legibility", "counts rose above their baseline after the tour: " + rose);
  }
  return true;
}

void MainJob::ReportComponents() {
  const engine::ComponentCensus* census = runtime_ ? engine::ComponentCensus::Current() : nullptr;
  if (census == nullptr) return;
  summary_.Print("client: " + ComponentLine(*census) + "\n");
  if (options_.dumpWorld) summary_.Print("client: world: component kinds\n" + ComponentTable(*census));
}

bool MainJob::RunSteps() {
  if (!Start() || !BootToHome()) return false;
  HoldPinnedHome();
  Screenshot("home");
  summary_.Progress("legibility of " + MeasureScreen("home"));
  if (!PlayTutorialStart()) return false;
  if (!options_.replayFile.empty()) return ReplayFile(options_.replayFile);
  const auto ride = [this](bool (MainJob::*step)()) { return RideThroughRestart([this, step] { return (this->*step)(); }); };
  const auto homeSteps = [&] {
    return ride(&MainJob::PlayBuild) && ride(&MainJob::PlayTrain) && ride(&MainJob::PlayCollectLabel) &&
           ride(&MainJob::PlayTour) &&
           ride(&MainJob::PlayBoost) && ride(&MainJob::PlayBoardStandings) && ride(&MainJob::PlayEntries) &&
           ride(&MainJob::PlayHudEntries) && ride(&MainJob::PlayStaged) && ride(&MainJob::PlayAccountSignIn) &&
           ride(&MainJob::RefreshLinkedOffer) && ride(&MainJob::PlayNewPlayerVisit) &&
           ride(&MainJob::PlayServices) && ride(&MainJob::PlayClanWar) &&
           ride(&MainJob::PlayClanLeader) && ride(&MainJob::PlayBaseWork) &&
           ride(&MainJob::PlayCommanderPurchases) && ride(&MainJob::PlayArmyPresets) && ride(&MainJob::PlayPurchases) &&
           ride(&MainJob::PlayOpponentSearch) &&
           ride(&MainJob::PlayNetPaths);
  };
  if (options_.noBattle) return homeSteps();
  if (!ride(&MainJob::PlayStage) || !RideThroughRestart([this] { return ReplayLast(true); })) return false;
  if (options_.thenPlay != 0 &&
      (!ride(&MainJob::PlayThenStage) || !ride(&MainJob::SeeUnlockedCommander) ||
       !RideThroughRestart([this] { return ReplayLast(); }))) {
    return false;
  }
  return ride(&MainJob::PlayWaveDefence) && ride(&MainJob::PlayAbilities) && homeSteps();
}

bool MainJob::NetworkStopped() {
  const int32_t net = game::NetworkManager::Instance().GetState();
  return net == game::NetworkManager::kStateErrorBox || net == game::NetworkManager::kStateTimeoutBox;
}

int64_t MainJob::BootsBegun() const {
  const engine::ComponentCensus* census = engine::ComponentCensus::Current();
  const engine::ComponentKind* boots = census != nullptr ? census->Find("BootSequence") : nullptr;
  return boots != nullptr ? boots->created : 0;
}

// How long a box's button may take to start the start-up over.
constexpr double kRestartBeginSeconds = 5.0;
// The restarted base's settling before a step runs again.
constexpr double kRestartSettleSeconds = 3.0;

bool MainJob::AnswerStoppingBox(const std::string& over) {
  const int64_t bootsBefore = BootsBegun();
  const game::BootSequence* boot = FindBoot();
  const bool bootBox = !NetworkStopped() && boot != nullptr && boot->step >= game::BootSequence::kLoginFailed;
  // The notice opened last stands in front.
  game::TapNoticePopup* notice = nullptr;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* standing = dynamic_cast<game::TapNoticePopup*>(open); standing != nullptr && standing->IsOpen()) {
      notice = standing;
    }
  }
  // The windows the box stands over do not settle under it: the step run
  // again after the restart opens them anew.
  flowWindows_->ForgetDisturbed();
  if (notice != nullptr) {
    const std::string title = notice->titleLabel ? notice->titleLabel->GetText() : std::string();
    summary_.Progress(std::string(bootBox ? "the start-up's failure box" : "the network error box") + " stands over " +
                      over + " (\"" + title + "\"): a tap on it");
    const engine::Ref<game::TapNoticePopup> held(notice);
    if (!notice->screen || !TouchElement(notice->screen->gameObject())) {
      if (held && held->IsOpen()) {
        summary_.Progress("the tap did not reach the box: it is closed by code, which runs its button");
        held->Close();
      }
    }
  } else {
    // A message box (the failed login's) by its button.
    DismissStandingBox(over);
  }
  // The network error box's button loads the boot scene, whose start-up
  // is a new one; a failed start-up's box sends its own back to its start.
  const bool begun = WaitFor(
      [this, bootsBefore, bootBox] {
        if (NetworkStopped()) return false;
        if (!bootBox) return BootsBegun() > bootsBefore;
        const game::BootSequence* again = FindBoot();
        return again == nullptr || again->step < game::BootSequence::kLoginFailed;
      },
      kRestartBeginSeconds);
  if (!begun) restartStall_ = " (the box over " + over + " was answered, and the start-up did not begin again)";
  return begun;
}

// A step may meet the error box again when it runs again (another lost
// connection): it is followed through this many restarts, then it fails.
// A long step behind 5 % lost connections (the wave-defence's stages and
// their achievement calls, each a box when lost) meets the box in many of
// its runs; a step that cannot pass fails all the same.
constexpr int kMostStepRestarts = 6;

bool MainJob::RideThroughRestart(const std::function<bool()>& step) {
  for (int restarts = 0;; ++restarts) {
    const int64_t bootsBefore = BootsBegun();
    const std::set<std::string> openBefore = OpenScreenNames();
    const LegibilityTally tally = CurrentLegibilityTally();
    if (step()) return true;
    if (summary_.measuredFailure()) return false;
    const bool boxed = NetworkStopped();
    if (!boxed && BootsBegun() == bootsBefore) return false;
    RestoreLegibilityTally(tally);
    if (restarts == kMostStepRestarts) {
      return summary_.Fail("restart", "the step met the network error box or a restart " +
                                          std::to_string(restarts + 1) + " times in a row" +
                                          (boxed ? ", the last: " + NetworkFailure() : std::string()));
    }
    if (!RestartAfterStep(boxed, openBefore)) return false;
  }
}

bool MainJob::RideThroughBox(const std::function<bool()>& step, const std::string& over) {
  for (int restarts = 0;; ++restarts) {
    const int64_t bootsBefore = BootsBegun();
    if (step()) return true;
    const bool boxed = NetworkStopped();
    if ((!boxed && BootsBegun() == bootsBefore) || restarts == kMostStepRestarts) return false;
    const std::string why = boxed ? "the network error box stood over " + over + " (" + NetworkFailure() +
                                        "); its button restarted the game"
                                  : "the game restarted itself over " + over;
    if (boxed && !AnswerStoppingBox(over)) return false;
    if (!WaitForRestartedHome()) {
      return summary_.Fail("restart", "the home base did not stand again after the game restarted" + restartStall_);
    }
    summary_.Retry(why + ", and the restarted start-up came home");
  }
}

bool MainJob::RestartAfterStep(bool boxed, const std::set<std::string>& openBefore) {
  const std::string why = boxed ? "the network error box stood (" + NetworkFailure() + "); its button restarted the game"
                                : "the game restarted itself during the step";
  // The box's button restarts the game, as the player's touch on it does.
  if (boxed && !AnswerStoppingBox("the step")) {
    return summary_.Fail("restart", "the game did not restart from the network error box" + restartStall_);
  }
  if (!WaitForRestartedHome()) {
    return summary_.Fail("restart", "the home base did not stand again after the game restarted" + restartStall_);
  }
  DismissStandingBox();
  // What the new login asks for and opens settles first, as a player
  // waits for the base to stand still before the next touch.
  AwaitReplies();
  WaitFor([] { return false; }, kRestartSettleSeconds);
  DismissStandingBox();
  // What the new login opened over the base (the inbox with its gifts)
  // goes, as the player puts it away; the step starts from the base as it
  // first did.
  std::string closed;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (!open->IsOpen() || openBefore.count(open->gameObject()->name()) > 0) continue;
    // The HUD is the base's own screen: a step begun over a battle had none
    // open, and the base it comes home to needs it.
    if (dynamic_cast<game::MainHudWindow*>(open) != nullptr) continue;
    closed += (closed.empty() ? "" : ", ") + open->gameObject()->name();
    open->Close();
  }
  if (!closed.empty()) {
    summary_.Progress("the restarted start-up opened " + closed + " over the base, closed by code");
    WaitFor([] { return false; }, kSettleSeconds);
  }
  summary_.Retry(why + ", and the restarted start-up came home");
  return true;
}

double MainJob::PassGameTime(const std::function<bool()>& done, double seconds, double stride) {
  const double perFrame = stride > 0.0 ? stride : static_cast<double>(step_);
  const int bound = stride > 0.0 ? static_cast<int>(seconds / stride) + 1 : FrameBound(seconds);
  int frames = 0;
  for (; frames < bound && !done(); ++frames) {
    gameClockAheadMs_ += static_cast<int64_t>(perFrame * 1000.0);
    WaveFrame();
    // The server's answers take real time.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return frames * perFrame;
}

bool MainJob::Start() {
  engine::Application::SetDataRoot(options_.dataDir);
  engine::Application::SetBuiltInDataPath(options_.contentDir);
  engine::Application::SetTargetFrameRate(options_.fps);
  runtime_ = std::make_unique<engine::Runtime>();
  // The job's end reports every component kind the run made.
  engine::ComponentCensus::Open();
  // Time-outs and intervals of the transport count real time, as on a device.
  // On the battlefield real time moves with the frames instead (as it does on
  // a device that keeps its frame rate): the touch handling times taps and
  // holds in real time, and a loaded machine must not turn a tap into a hold.
  // Off the battlefield real time runs with the wall clock from wherever the
  // frames left it (wallLead_): it never goes back, and never stands still
  // waiting for the wall clock to catch up with battles that ran faster.
  started_ = std::chrono::steady_clock::now();
  runtime_->SetRealtimeSource([this] {
    // A pinned run's real time is its frames' too.
    const bool framed = framedRealtime_ || options_.pinnedClockMs >= 0;
    realtime_ = std::max(realtime_, framed ? framedNow_ : WallSeconds() + wallLead_);
    return realtime_;
  });

  game::GameDataRegistry& registry = game::GameDataRegistry::Instance();
  const bool complete = registry.PreloadBattleTables();
  size_t rows = 0;
  for (const game::LoadedTableInfo& t : registry.LoadedTables()) rows += t.rows;
  if (!complete) {
    return summary_.Fail("tables", "the built-in tables in " + options_.contentDir + " did not load whole");
  }
  summary_.Ok("tables", std::to_string(registry.LoadedTables().size()) + " built-in tables, " + std::to_string(rows) +
                            " rows");

  // The battle's prefabs (units, structures, projectiles) from the demo
  // battle content; their effect bundle goes beside the built-in bundles.
  // The bundle is written below the client's data root (the built-in
  // content stays read only) and moved to where downloaded bundles go.
  battleContent_ = std::make_unique<game::DemoBattleContent>();
  provingContent_ = std::make_unique<game::DemoBattleContent>();
  battleContent_->wallClimberPart = provingContent_->wallClimberPart = &game::WallClimber::Attach;
  const std::string scratch = engine::PathCombine(options_.dataDir, "battle-content");
  engine::Application::SetBuiltInDataPath(scratch);
  const std::string effectBundle(
      game::ResourceNames::kBundleFileNames[static_cast<size_t>(game::ProjectileFactory::kEffectBundle)]);
  const std::string written = game::AssetBundleManager::GetBuiltInBundlePath(effectBundle);
  // The proving content's entities first: where both folders name a prefab
  // the demo content's registration comes last and holds.
  const bool registered = provingContent_->Load(game::DemoBattleContent::ProvingDirectory()) &&
                          provingContent_->RegisterPrefabs() &&
                          battleContent_->Load(game::DemoBattleContent::SourceDirectory()) &&
                          battleContent_->RegisterPrefabs() && game::DemoModelPrefabs::Register() &&
                          game::DemoScenePrefabs::Register();
  engine::Application::SetBuiltInDataPath(options_.contentDir);
  if (!registered) {
    return summary_.Fail("content",
                         "the battle content in " + game::DemoBattleContent::SourceDirectory() + " did not load");
  }
  // Moved where downloaded bundles go once the boot has run: a first boot
  // on a device clears the downloaded bundles once.
  writtenBundle_ = written;
  scratchDir_ = scratch;

  serverUrl_ = options_.serverUrl;
  if (serverUrl_.empty()) {
    // The local server in this process, reached over HTTP as any other.
    try {
      hosted_ = game::StartHostedGameServer(
          std::filesystem::path(options_.contentDir).parent_path().append("localserver").string(),
          options_.pinnedClockMs,
          options_.pinnedClockMs >= 0 ? std::function<int64_t()>([this] { return pinnedElapsedMs_.load(); })
                                      : std::function<int64_t()>());
    } catch (const std::exception& e) {
      return summary_.Fail("server", e.what());
    }
    serverUrl_ = "http://127.0.0.1:" + std::to_string(hosted_->port()) + "/";
  }
  game::ServerConfig::SetAddressPrefix(serverUrl_.starts_with("http://") ? "http://" : "https://");
  game::ServerConfig::SetBootstrapUrls(game::ServerConfig::UrlList{serverUrl_});
  // The game clock runs ahead while the player waits (PassGameTime); the
  // server is told on its test path (a server without one keeps its own
  // time, and the waits then take that long).
  if (options_.pinnedClockMs >= 0) {
    engine::WallClock::SetSource(
        [this] { return options_.pinnedClockMs + pinnedElapsedMs_.load() + gameClockAheadMs_; });
  } else {
    engine::WallClock::SetSource([this] { return SystemUtcMillis() + gameClockAheadMs_; });
  }
  // The local server's set-up path: the states the tour stages and what
  // the steps read back; a server without one is played as it stands.
  setup_ = ServerSetup::Connect(serverUrl_);
  if (setup_ != nullptr) {
    if (!setup_->hello().accountWebPath.empty()) {
      std::string base = serverUrl_;
      while (base.ends_with('/')) base.pop_back();
      game::AccountWebClient::accountServiceAddress = base + setup_->hello().accountWebPath;
      game::AccountWebClient::identityServiceAddress = game::AccountWebClient::accountServiceAddress;
    }
    if (options_.tour) StageTimeAway();
  }
  if (hosted_ != nullptr) {
    summary_.Ok("server", "local game server on 127.0.0.1:" + std::to_string(hosted_->port()) +
                              (setup_ ? ", demo player \"" + setup_->hello().nickname + "\"" : std::string()));
  } else {
    summary_.Ok("server", "game server " + serverUrl_ +
                              (setup_ ? " (its set-up path answers: demo player \"" + setup_->hello().nickname + "\")"
                                      : std::string()));
  }
  return true;
}

// The objects kept for the process (analytics and the native bridge), then
// the splash, which hands over to the boot scene; the boot's driver runs the start-up
// sequence frame by frame, printing the bar's values as they change, into
// the main scene, until the home base stands.
bool MainJob::BootToHome() {
  FlowStep("the boot");
  game::SceneSwitcher::RegisterPrefabs();
  game::SceneBuilders::RegisterAll();
  game::MainSceneWindows::RegisterAll();
  game::VeskerUI::RegisterKitContent();
  game::SharedPopups::RegisterPrefabs();
  // The abilities' prefabs come with the battle content (its ability
  // table); their panels are the client's windows.
  game::ArtilleryStrikePanel::RegisterPrefab();
  game::BombingRunPanel::RegisterPrefab();
  game::MarkedStrikePanel::RegisterPrefab();
  game::OneMarkStrikePanel::RegisterPrefab();
  game::TapStrikePanel::RegisterPrefab();
  game::LineStrikePanel::RegisterPrefab();
  game::AbilityCancelPanel::RegisterPrefab();
  game::TurretControlPanel::RegisterPrefab();
  game::CirclingBarragePanel::RegisterPrefab();
  game::GuidedStrikePanel::RegisterPrefab();
  game::GunshipPanel::RegisterPrefab();
  game::ClusterDivePanel::RegisterPrefab();
  game::LoadingWindow::RegisterWindow();
  game::HubIconWindow::RegisterWindow();
  game::QuitNoticeWindow::RegisterWindow();
  engine::GameObject::Create("AnalyticsBridge")->AddComponent<game::AnalyticsListener>();
  SetUpDeviceStore();
  engine::GameObject* bridge = engine::GameObject::Create(game::native::kBridgeObject);
  bridge->AddComponent<game::NativeBridgeClient>();
  engine::Object::DontDestroyOnLoad(bridge);
  // The splash first; it hands over to the boot scene.
  engine::SceneManager::LoadScene(game::SceneBuilders::kSplashSceneName);

  const int bound = FrameBound(kBootSeconds);
  float shown = -1.0f;
  int frames = 0;
  int boxes = 0;
  // The base stands and waits for no reply: a request the home base sends
  // as it opens (the daily rewards) would otherwise cover the battle's field.
  auto homeStands = [] { return HomeBaseStands() && !game::PopupManager::Instance().IsWaitIndicatorShown(); };
  for (; frames < bound && !homeStands() && !runtime_->quitRequested(); ++frames) {
    game::BootSequence* boot = FindBoot();
    const int32_t ran = boot != nullptr ? boot->step : -1;
    // From the push token on, the boot's length hangs on the device's saved
    // choices (a switch left on brings its token at once, a fresh device
    // waits for it, and the token changes what the start-up sends): a
    // pinned clock stands still from there until the home stands, so every
    // boot reads the same times at its home.
    HoldPinnedClock(pinnedClockHeld_ || ran == kPushTokenStep);
    Frame();
    // The server's answers take real time: the start-up's frames leave it some.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    MeetStagedStartup();
    const float bar = game::BootSequence::BarValue(ran);
    if (bar >= 0.0f && bar != shown) {
      shown = bar;
      char line[64];
      std::snprintf(line, sizeof line, "boot %.2f %s\n", static_cast<double>(bar), BootStepText(ran));
      summary_.Print(line);
    }
    if (NetworkStopped()) {
      // Once the server has taken the login, the box is a connection lost
      // on the way (an achievement call, which the transport does not post
      // again), not a server out of reach: the player taps it and the
      // start-up begins again.
      if (game::NetworkManager::Instance().loggedIn() && ++boxes <= kMostStartupBoxes) {
        summary_.Progress("the start-up met the network error box (" + NetworkFailure() + ") at the " +
                          BootStepName(ran) + "; its button starts it over");
        if (AnswerStoppingBox("the start-up")) {
          frames = 0;
          continue;
        }
      }
      return summary_.Fail("boot", "the game server could not be reached (" + BootStepName(ran) + "; " +
                                       NetworkFailure() + ")");
    }
    boot = FindBoot();
    if (boot != nullptr && boot->step >= game::BootSequence::kLoginFailed) {
      const std::string met =
          "the start-up failed at its step " + std::to_string(boot->step) + " (" + BootFailureReason(boot->step) + ")";
      // A connection lost on the way (the login's or the achievements'
      // call, which the transport does not post again): the player taps
      // its box and the start-up begins again. A refusal stays a failure.
      if (BootLostItsConnection(boot->step) && ++boxes <= kMostStartupBoxes) {
        summary_.Progress(met + "; its box's button starts it over");
        if (AnswerStoppingBox("the start-up")) {
          frames = 0;
          continue;
        }
      }
      return summary_.Fail("boot", met);
    }
    // The battle's bundles stand for what a device downloads in its start-up:
    // in place once the bundles are checked (and a first start has cleared
    // the old downloads), before the login builds the base from them, so a
    // first start draws the base a later one does.
    if (boot != nullptr && boot->step >= kLoginStep && boot->step < game::BootSequence::kLoginFailed &&
        !InstallBattleBundle()) {
      return false;
    }
  }
  HoldPinnedClock(false);
  if (!homeStands()) {
    const game::BootSequence* boot = FindBoot();
    const int32_t at = boot != nullptr ? boot->step : 0;
    char pending[96];
    std::snprintf(pending, sizeof pending, " (start-up data pending 0x%x, base data pending 0x%x)",
                  static_cast<unsigned>(game::PlayerData::GetPendingFlags()),
                  static_cast<unsigned>(game::PlayerDataLoader::Instance().GetPendingMask()));
    return summary_.Fail("boot", std::string("the start-up stalled") +
                                     (at > 0 ? " waiting for the " + BootStepName(at) : std::string(" in the main scene")) +
                                     " after " + std::to_string(frames) + " frames" + pending +
                                     PendingRequestText());
  }
  // A table that stopped at a bad row leaves its feature short of rows: the
  // boot stands, but the player would meet the fault later.
  for (const game::LoadedTableInfo& table : game::GameDataRegistry::Instance().LoadedTables()) {
    if (!table.complete) return summary_.Fail("boot", "the data table " + table.name + " stopped at an error");
  }
  summary_.Ok("boot", "logged in as " + game::AccountSession::Instance().GetUserId() + "; home base after " +
                          std::to_string(frames) + " frames");
  std::string over;
  if (!CloseTimeAway(over)) return false;
  homeBuildings_ = game::BaseView::Instance().GetBuildings().size();
  std::string walls;
  summary_.Ok("home", std::to_string(homeBuildings_) + " buildings; wallet " +
                          WalletText(game::MainSceneController::GetWallet()) + over +
                          (WallPiecesText("the base's", walls) ? "; " + walls : std::string()));
  return true;
}

bool MainJob::WaitForRestartedHome() {
  const int bound = FrameBound(kBootSeconds);
  auto homeStands = [] { return HomeBaseStands() && !game::PopupManager::Instance().IsWaitIndicatorShown(); };
  restartStall_.clear();
  int frames = 0;
  int boxes = 0;
  for (; frames < bound && !homeStands() && !runtime_->quitRequested(); ++frames) {
    Frame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    // A start-up still staged (terms, the base's lock) is met as at the boot.
    MeetStagedStartup();
    const game::BootSequence* boot = FindBoot();
    const bool netBox = NetworkStopped();
    const bool bootBox = !netBox && boot != nullptr && boot->step >= game::BootSequence::kLoginFailed;
    if (!netBox && !bootBox) continue;
    const std::string met = netBox ? "the network error box (" + NetworkFailure() + ")"
                                   : "its failure box at its step " + std::to_string(boot->step) + " (" +
                                         BootFailureReason(boot->step) + ")";
    if (++boxes > kMostStartupBoxes) {
      restartStall_ = " (the restarted start-up met " + std::to_string(boxes) + " boxes in a row, the last " + met +
                      ")";
      return false;
    }
    summary_.Progress("the restarted start-up met " + met + "; its button starts it over");
    if (!AnswerStoppingBox("the restarted start-up")) return false;
    // The start-up begun by the button gets the whole wait again.
    frames = 0;
  }
  if (homeStands()) return true;
  // Where the restarted start-up stood, for the failure line.
  const game::BootSequence* boot = FindBoot();
  restartStall_ = " (after " + std::to_string(frames) + " frames the restarted start-up " +
                  (boot != nullptr ? "stood at the " + BootStepName(boot->step)
                                   : std::string("had no boot sequence, scene ") +
                                         engine::SceneManager::GetActiveScene().name) +
                  ", network state " + std::to_string(game::NetworkManager::Instance().GetState()) +
                  (game::NetworkManager::Instance().IsEnabled() ? "" : ", disabled") + PendingRequestText() + ")";
  return false;
}

bool MainJob::StageFromId(int32_t id, int32_t& chapter, int32_t& stage, std::string& error) const {
  game::CampaignProgressModel& campaign = game::CampaignProgressModel::Instance();
  game::GameDataRegistry& registry = game::GameDataRegistry::Instance();
  if (id == 0) {
    chapter = campaign.currentChapter > 0 ? campaign.currentChapter : 1;
    stage = campaign.currentStage > 0 ? campaign.currentStage : 1;
    if (registry.GetStageRow(chapter, stage) == nullptr) {
      error = "the stage table has no stage " + std::to_string(stage) + " of chapter " + std::to_string(chapter);
      return false;
    }
    return true;
  }
  // Stage ids are the table's row ids; chapters and their stages count from 1.
  const int32_t chapters = registry.GetChapterCount();
  for (int32_t c = 1; c <= chapters; ++c) {
    for (int32_t n = 1;; ++n) {
      const auto row = registry.GetStageRow(c, n);
      if (row == nullptr) break;
      if (row->id != id) continue;
      chapter = c;
      stage = n;
      return true;
    }
  }
  error = "stage id " + std::to_string(id) + ": the stage table has no stage of that id";
  return false;
}

// Each wall shows the pieces its shape names (its post, and a run or a half
// run towards each neighbour), spawned from the wall piece bundle.
bool MainJob::WallPiecesText(const std::string& whose, std::string& text) {
  std::vector<game::Wall*> walls;
  for (game::Wall* wall : engine::GameObject::FindObjectsOfType<game::Wall>()) {
    if (wall->gameObject()->activeInHierarchy()) walls.push_back(wall);
  }
  if (walls.empty()) return false;
  size_t whole = 0;
  size_t pieces = 0;
  for (const game::Wall* wall : walls) {
    bool all = true;
    for (int32_t i = 0; i < game::Wall::kPieceCount; ++i) {
      if (((wall->GetShapeCode() >> i) & 1) == 0) continue;
      if (wall->GetPiece(i) != nullptr) {
        ++pieces;
      } else {
        all = false;
      }
    }
    whole += all ? 1 : 0;
  }
  const std::string count = std::to_string(walls.size());
  text = whole == walls.size()
             ? whose + " " + count + " walls stand with their pieces (" + std::to_string(pieces) + " pieces)"
             : std::to_string(walls.size() - whole) + " of " + whose + " " + count + " walls miss pieces their shapes name";
  return true;
}

bool MainJob::InstallBattleBundle() {
  if (writtenBundle_.empty()) return true;
  std::error_code ec;
  // The effect bundle and, beside it, the battle's model bundle, the walls'
  // pieces and the models the units' scripts put on.
  for (const int32_t code : {game::ProjectileFactory::kEffectBundle, game::PrefabSpawner::kModelBundle,
                             game::DemoModelPrefabs::kWallPieceBundle, game::DemoModelPrefabs::kUnitModelBundle}) {
    const std::string name(game::ResourceNames::kBundleFileNames[static_cast<size_t>(code)]);
    const std::string written =
        engine::PathCombine(std::filesystem::path(writtenBundle_).parent_path().string(), name);
    const std::string downloaded = game::AssetBundleManager::GetDownloadedBundlePath(name);
    std::filesystem::create_directories(std::filesystem::path(downloaded).parent_path(), ec);
    if (!ec) std::filesystem::rename(written, downloaded, ec);
    if (ec) break;
    // A new file where the manager may have found none.
    game::AssetBundleManager::Instance().UnloadBundle(code, false);
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratchDir_, ignored);
  writtenBundle_.clear();
  if (ec) return summary_.Fail("content", "the battle bundle could not be installed (" + ec.message() + ")");
  return true;
}

bool MainJob::PlayStage() {
  FlowStep("the campaign stage");
  // The base the battle's end shows again asks for the courier's visit: the
  // local server has it due by then, so its aircraft comes to the hangar. A
  // day past, as the client's clock is the sign-in's server time run on,
  // which the server's own clock may be ahead of.
  constexpr int32_t kCourierDueSeconds = -86400;
  if (!hangarMarkersSeen_ && setup_ != nullptr) setup_->StageCourierDue(kCourierDueSeconds);
  // The picture called the battle's is of the last stage the job plays
  // (the proving yard after the campaign stage).
  return PlayChosenStage({options_.play, options_.touchesFile, options_.saveReportFile,
                          options_.thenPlay != 0 ? "campaign-battle" : "battle", {}});
}

bool MainJob::PlayThenStage() {
  FlowStep("the second stage");
  // The first stage's replay waits on its end panel: left by its button.
  if (!GoHome("stage")) return false;
  return PlayChosenStage({options_.thenPlay, options_.thenTouchesFile, {}, "battle", {}});
}

bool MainJob::PlayChosenStage(const StageChoice& choice) {
  if (!InstallBattleBundle()) return false;
  StageRun run;
  run.shotName = choice.shotName;
  run.eachFrame = choice.eachFrame;
  if (!ChooseStage(choice, run)) return false;
  if (!StartStage(run) || !PlayFlow(run) || !ComeHome(run)) return false;
  played_ = std::move(run.battle);
  return SaveReport(choice.saveReportFile);
}

// The touch script and the stage to play, with the wallet before it.
bool MainJob::ChooseStage(const StageChoice& choice, StageRun& run) {
  std::string error;
  if (choice.touchesFile.empty()) {
    run.script = TouchScript::Parse(TouchScript::BuiltInText(), error);
  } else {
    run.script = TouchScript::Load(choice.touchesFile, error);
  }
  if (!run.script) return summary_.Fail("touches", error);
  if (!StageFromId(choice.id, run.chapter, run.stage, error)) return summary_.Fail("stage", error);
  run.row = game::GameDataRegistry::Instance().GetStageRow(run.chapter, run.stage);
  run.walletBefore = game::MainSceneController::GetWallet();
  return true;
}

// The stage started as a player starts it: the HUD's campaign button, the
// hub's campaign tile, the stage's chapter, its cell in the stage list and
// the start button, each a finger on the screen.
bool MainJob::StartStage(StageRun& run) {
  const std::string where = "chapter " + std::to_string(run.chapter) + " stage " + std::to_string(run.stage);
  if (!game::MainSceneController::baseView) {
    if (game::MainSceneController* scene = game::SceneRefs::sceneController.Get()) scene->BeginReturnHome();
  }
  if (!WaitUntilHome()) return summary_.Fail("stage", "the home base did not stand");
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->campaignButton) return summary_.Fail("stage", "the HUD shows no campaign button");
  TouchElement(hud->campaignButton->gameObject());
  game::BattleHubWindow* hub = nullptr;
  const bool opened = WaitFor(
      [&hub] {
        hub = game::WindowManager::Instance().Get<game::BattleHubWindow>();
        return hub != nullptr && hub->IsOpen() && hub->campaignTileButton;
      },
      kHubSeconds);
  if (!opened) return summary_.Fail("stage", "the HUD's campaign button opened no battle hub");
  WaitFor([] { return false; }, kSettleSeconds);
  TouchElement(hub->campaignTileButton->gameObject());
  const size_t chapter = static_cast<size_t>(run.chapter - 1);
  if (!hub->campaignPage || !hub->campaignPage->IsVisible() || chapter >= hub->chapterButtons.size() ||
      !hub->chapterButtons[chapter]) {
    return summary_.Fail("stage", "the hub's campaign page shows no button for chapter " + std::to_string(run.chapter));
  }
  game::CampaignProgressModel& campaign = game::CampaignProgressModel::Instance();
  const game::CampaignProgressModel::ChapterRecord* record = campaign.chapters.find(run.chapter);
  if (record == nullptr || record->locked) {
    // The test yards lie beyond what the demo player has opened: the hub
    // offers no way there, so the flow starts them as the hub would.
    hub->Close(false);
    return StartStageDirectly(run, "chapter " + std::to_string(run.chapter) + " is not open to the player");
  }
  TouchElement(hub->chapterButtons[chapter]->gameObject());
  if (campaign.currentChapter != run.chapter || !hub->stageList) {
    return summary_.Fail("stage", "the hub did not open chapter " + std::to_string(run.chapter));
  }
  WaitFor([] { return false; }, kSettleSeconds);
  const int32_t position = hub->stageListLeadSpacers + run.stage - 1;
  game::Element2D* cell = hub->stageList->GetItem(position);
  if (cell == nullptr) return summary_.Fail("stage", "the stage list shows no cell for " + where);
  // A cell other than the chosen one takes the finger on its selector,
  // which covers it.
  if (!TouchElement(cell->gameObject())) {
    const std::vector<game::Element2D*> parts = game::BattleHubPages::StageCellParts(hub->stageList.Get(), position);
    if (parts.size() > game::BattleHubPages::kCellSelectable && parts[game::BattleHubPages::kCellSelectable]) {
      TouchElement(parts[game::BattleHubPages::kCellSelectable]->gameObject());
    }
  }
  WaitFor([] { return false; }, kSettleSeconds);
  if (campaign.currentStage != run.stage) return summary_.Fail("stage", "a touch on its cell did not choose " + where);
  if (!hub->startStageButton || !hub->startStageButton->IsVisible() ||
      !hub->startStageButton->gameObject()->activeInHierarchy()) {
    return summary_.Fail("stage", where + " offers no start (locked?)");
  }
  TouchElement(hub->startStageButton->gameObject());
  const bool started = WaitFor(
      [] { return GameFlowController::Instance().GetState() != FlowState::Idle; }, kHubSeconds);
  if (!started || GameFlowController::Instance().GetMode() != GameMode::Campaign) {
    return summary_.Fail("stage", "the start button did not start " + where);
  }
  FramedRealtime(false);
  summary_.Ok("stage", where + " (stage id " + std::to_string(run.row->id) + ", map " + run.row->mapName +
                           ") started by touch from the HUD's campaign button, " +
                           std::to_string(run.script->touches.size()) + " scripted touches");
  BeginStageRun(run);
  return true;
}

bool MainJob::StartStageDirectly(StageRun& run, const std::string& why) {
  game::CampaignProgressModel& campaign = game::CampaignProgressModel::Instance();
  campaign.currentChapter = run.chapter;
  campaign.currentStage = run.stage;
  GameFlowController::Instance().StartMode(GameMode::Campaign);
  FramedRealtime(false);
  summary_.Ok("stage", "chapter " + std::to_string(run.chapter) + " stage " + std::to_string(run.stage) +
                           " (stage id " + std::to_string(run.row->id) + ", map " + run.row->mapName +
                           ") started by the flow (" + why + "), " + std::to_string(run.script->touches.size()) +
                           " scripted touches");
  BeginStageRun(run);
  return true;
}

void MainJob::BeginStageRun(StageRun& run) {
  run.battle.map = run.row->mapName;
  run.ticks.emplace(false);
  run.boundInState = FrameBound(kLoadingSeconds);
}

// The flow's frames from the loading through the battle and its result
// until it is home again.
bool MainJob::PlayFlow(StageRun& run) {
  GameFlowController& flow = GameFlowController::Instance();
  const int totalBound = FrameBound(kLoadingSeconds + kResultSeconds + kHomeSeconds + 3600.0);
  for (int frame = 0; frame < totalBound; ++frame) {
    if (runtime_->quitRequested()) return summary_.Fail("battle", "the client was asked to quit");
    const FlowState state = flow.GetState();
    if (state != run.lastState) {
      EnterFlowState(run, state);
      if (state == FlowState::Idle && run.lastState.has_value()) break;
      run.lastState = state;
      run.framesInState = 0;
    }
    if (++run.framesInState > run.boundInState) {
      return summary_.Fail(state == FlowState::CampaignResult ? "report" : "battle",
                           std::string("the flow stalled in its ") + FlowStateText(state) + " state for " +
                               Fixed1(run.framesInState * static_cast<double>(step_)) + " s");
    }
    if (state != FlowState::Idle && flow.GetMode() != GameMode::Campaign) {
      return summary_.Fail("battle", "the flow left the campaign mode for mode " + std::to_string(game::Code(flow.GetMode())));
    }
    const bool field = state == FlowState::Deployment || state == FlowState::CampaignBattle;
    FramedRealtime(field);
    // The script's clock runs while a player could touch the field: a wait
    // window still open on a slow machine holds it back.
    const bool touchable = field && WorldTouchOpen();
    if (!RunTouches(run, state, field, touchable)) return false;
    Frame();
    if (run.eachFrame) run.eachFrame();
    if (touchable) run.fieldSeconds += static_cast<double>(step_);
    FollowBattle(run, state, field);
    if (!WaitForResult(run, state)) return false;
  }
  FramedRealtime(false);
  if (flow.GetState() != FlowState::Idle) {
    return summary_.Fail("battle", std::string("the flow did not come home (still in its ") +
                                       FlowStateText(flow.GetState()) + " state)");
  }
  if (run.battle.tickHashes.empty()) return summary_.Fail("battle", "the battle ran no tick");
  if (!run.reportAnswered) return summary_.Fail("report", "the battle's report was not answered");
  return true;
}

// A new flow state: its line, the frames it may last, and the battle's
// outcome once the battle is over.
void MainJob::EnterFlowState(StageRun& run, FlowState state) {
  const GameFlowController& flow = GameFlowController::Instance();
  if (state != FlowState::Idle) summary_.Progress("flow: " + std::string(FlowStateText(state)));
  if (state == FlowState::CampaignBattle || state == FlowState::Deployment) {
    const game::BattleTimers& timers = flow.GetTimers();
    run.boundInState = FrameBound(timers.deploySeconds + timers.battleTimeLimit + kBattleMarginSeconds);
  } else {
    run.boundInState = FrameBound(state == FlowState::CampaignResult ? kResultSeconds : kLoadingSeconds);
  }
  if (run.lastState == FlowState::CampaignBattle || run.lastState == FlowState::Deployment) {
    if (state == FlowState::CampaignResult || state == FlowState::Idle) {
      TakeOutcome(run);
    }
  }
}

// The battle's outcome and report as it leaves the battle state.
void MainJob::TakeOutcome(StageRun& run) {
  PlayedBattle& battle = run.battle;
  const int32_t deployed = DeploysRecorded();
  battle.deploys = deployed;
  battle.commanderOrders = TouchRecords(ScriptedTouchKind::Order);
  battle.skillCasts = TouchRecords(ScriptedTouchKind::Skill);
  ReadOutcome(battle, *run.ticks);
  battle.report = game::BattleCommandLog::Instance().BuildReport().Serialize();
  // A campaign stage is won with a star; the flow's own verdict comes only
  // in its result step, after this line.
  summary_.Ok("battle", std::string(battle.outcome.stars > 0 ? "won" : "lost") + ", " +
                            std::to_string(battle.outcome.stars) + " of 3 stars, destruction " +
                            std::to_string(battle.outcome.destruction) + " %, loot " +
                            std::to_string(battle.outcome.loot[0]) + " / " + std::to_string(battle.outcome.loot[1]) +
                            " / " + std::to_string(battle.outcome.loot[2]) + ", " +
                            std::to_string(battle.outcome.frames) + " frames (" + Fixed1(battle.battleSeconds) +
                            " s of battle time), " + std::to_string(deployed) + " units deployed" +
                            (run.skillsCast > 0 ? ", " + std::to_string(run.skillsCast) + " skills cast" : ""));
}

// The scripted touches: the slot's card chosen on the hub, then a tap at
// the map cell through the input driver, lifted the next frame and checked
// the frame after.
bool MainJob::RunTouches(StageRun& run, FlowState state, bool field, bool touchable) {
  if (field && !run.fieldReady) {
    // The army's slots as the field opens; they stay put as units run out.
    run.fieldReady = true;
    for (const auto& [type, entry] : game::UnitStatsModel::Instance().GetEntries()) {
      if (game::UnitStatsModel::Instance().GetUnitCount(type) > 0) run.slots.push_back(game::TroopIndex(type));
    }
    std::sort(run.slots.begin(), run.slots.end());
  }
  if (run.fingerDown && run.dragTo) {
    engine::InputDriver::MoveTouch(0, *run.dragTo);
    run.dragTo.reset();
  } else if (run.fingerDown) {
    engine::InputDriver::EndTouch(0);
    run.fingerDown = false;
    run.touchEnded = true;
  } else if (run.touchEnded) {
    // The frame after the release: did the tap deploy, the drag give an order?
    run.touchEnded = false;
    const int32_t now = TouchRecords(run.lastKind);
    if (now == run.recordsBefore) {
      const GameFlowController& flow = GameFlowController::Instance();
      std::string open;
      for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) open += " " + h->gameObject()->name();
      summary_.Progress(std::string(run.lastKind == ScriptedTouchKind::Order   ? "the drag gave no order"
                                    : run.lastKind == ScriptedTouchKind::Skill ? "the skill was not cast"
                                                                               : "the touch deployed nothing") +
                        " (flow " + FlowStateText(state) + ", field " +
                        (flow.IsBattleSceneReady() ? "ready" : "not ready") + ", world touch " +
                        (WorldTouchOpen() ? "on" : "off") + ", open:" + open + ")");
    }
  } else if (run.rowFingerDown) {
    engine::InputDriver::EndTouch(0);
    run.rowFingerDown = false;
  } else if (touchable && run.nextTouch < run.script->touches.size() &&
             run.fieldSeconds >= run.script->touches[run.nextTouch].seconds) {
    run.screenTaps.clear();
    return Tap(run, run.script->touches[run.nextTouch++]);
  } else if (!run.screenTaps.empty()) {
    TapScreenElement(run);
  } else if (touchable && run.nextTouch < run.script->touches.size() && run.armedForTouch != run.nextTouch &&
             run.fieldSeconds + LeadSeconds(run.script->touches[run.nextTouch]) >=
                 run.script->touches[run.nextTouch].seconds) {
    QueueScreenTaps(run, run.script->touches[run.nextTouch]);
    run.armedForTouch = run.nextTouch;
  }
  return true;
}

double MainJob::LeadSeconds(const ScriptedTouch& t) {
  const game::HomeHubWindow* hub = game::HomeHubWindow::GetOpen();
  const bool unitsShown = hub == nullptr || hub->unitsTabCurrent;
  return t.kind == ScriptedTouchKind::Unit && unitsShown ? kRowLeadSeconds : kTabLeadSeconds;
}

// The battle screen's taps that arm a touch, as a player makes them before
// putting the finger on the map: the units tab (when another is current)
// and the type's row; the commanders tab and the commander's row; for an
// order with no commander steered, the slot of the one deployed last.
// Nothing for what is armed already.
void MainJob::QueueScreenTaps(StageRun& run, const ScriptedTouch& t) {
  game::HomeHubWindow* hub = game::HomeHubWindow::GetOpen();
  if (hub == nullptr) return;
  const game::DeployBarModel& bar = game::DeployBarModel::Instance();
  auto element = [](const auto& ref) -> game::Element2D* { return ref.Get(); };
  if (t.kind == ScriptedTouchKind::Order) {
    if (bar.activeCommanderId != 0 || bar.deployedCommanderCount == 0) return;
    run.screenTaps.push_back([] {
      game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
      const int32_t deployed = game::DeployBarModel::Instance().deployedCommanderCount;
      const size_t slot = h != nullptr ? static_cast<size_t>(deployed - 1) : SIZE_MAX;
      return h != nullptr && slot < h->commanderSlots.size() ? h->commanderSlots[slot].Get() : nullptr;
    });
    return;
  }
  if (t.kind == ScriptedTouchKind::Skill) {
    // The commander's shared skill cooldown runs on the wall clock, which
    // the headless battle outpaces: the finger waits it out before the
    // button, as a player's does.
    if (const auto record = game::ProgressRecordManager::Instance().GetRecord(bar.activeCommanderId)) {
      const int64_t left = record->skillLockEndMs - game::GameClock::NowMilliseconds();
      if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(left, kSkillLockWaitMs)));
    }
    // The commander's slot first when none is steered, then the skill.
    if (bar.activeCommanderId == 0 && bar.deployedCommanderCount > 0) {
      run.screenTaps.push_back([] {
        game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
        const int32_t deployed = game::DeployBarModel::Instance().deployedCommanderCount;
        const size_t slot = h != nullptr ? static_cast<size_t>(deployed - 1) : SIZE_MAX;
        return h != nullptr && slot < h->commanderSlots.size() ? h->commanderSlots[slot].Get() : nullptr;
      });
    }
    run.skillRecordsQueued = TouchRecords(ScriptedTouchKind::Skill);
    const auto slot = static_cast<size_t>(t.slot);
    run.screenTaps.push_back([slot] {
      game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
      return h != nullptr ? h->SkillToggle(slot) : nullptr;
    });
    return;
  }
  if (t.kind == ScriptedTouchKind::Commander) {
    if (bar.GetArmedCommanderId() == t.commander) return;
    if (!hub->commandersTabCurrent) {
      run.screenTaps.push_back([element] {
        game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
        return h != nullptr ? element(h->commandersTabButton) : nullptr;
      });
    }
    const int32_t id = t.commander;
    run.screenTaps.push_back([id]() -> game::Element2D* {
      game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
      if (h == nullptr || !h->commanderList) return nullptr;
      const auto at = std::find(h->commanderIds.begin(), h->commanderIds.end(), id);
      const std::vector<engine::Ref<game::Element2D>>& cells = h->commanderList->GetItemList();
      const size_t row = static_cast<size_t>(at - h->commanderIds.begin());
      return at != h->commanderIds.end() && row < cells.size() ? cells[row].Get() : nullptr;
    });
    return;
  }
  if (static_cast<size_t>(t.slot) >= run.slots.size()) return;
  const int32_t type = run.slots[static_cast<size_t>(t.slot)];
  if (bar.unitDeployArmed && bar.GetArmedUnitType() == type) return;
  if (!hub->unitsTabCurrent) {
    run.screenTaps.push_back([element] {
      game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
      return h != nullptr ? element(h->unitsTabButton) : nullptr;
    });
  }
  run.screenTaps.push_back([type]() -> game::Element2D* {
    game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
    const engine::Ref<game::Element2D>* row = h != nullptr ? h->unitButtonsByType.find(type) : nullptr;
    return row != nullptr ? row->Get() : nullptr;
  });
}

// The first queued tap, once the deploy panel is not sliding: the finger
// goes down on its element (one missing or hidden is passed over; the touch
// then arms what it needs directly, and says so).
void MainJob::TapScreenElement(StageRun& run) {
  game::HomeHubWindow* hub = game::HomeHubWindow::GetOpen();
  if (hub != nullptr && hub->deployPanelAnimating) return;
  const std::function<game::Element2D*()> next = std::move(run.screenTaps.front());
  run.screenTaps.erase(run.screenTaps.begin());
  game::Element2D* target = next();
  game::VeskerUI* ui = game::VeskerUI::Find();
  engine::Camera* view = ui != nullptr ? ui->interfaceCamera.Get() : nullptr;
  if (target == nullptr || !target->gameObject()->activeInHierarchy() || view == nullptr) return;
  const engine::Vector3 screen = view->WorldToScreenPoint(target->transform()->position());
  engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
  run.rowFingerDown = true;
}

bool MainJob::Tap(StageRun& run, const ScriptedTouch& t) {
  game::HomeHubWindow* hub = game::HomeHubWindow::GetOpen();
  engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  if (hub == nullptr || camera == nullptr) {
    return summary_.Fail("battle", std::string("touch script line ") + std::to_string(t.line) + ": no " +
                                       (hub == nullptr ? "hub window" : "main camera") + " to touch");
  }
  // A map cell's point on the screen.
  auto screenOf = [camera](float x, float z) {
    engine::Vector3 world(x, 0.0f, z);
    if (const engine::GameObject* root = game::SceneRefs::objectRoot.Get()) {
      world = root->transform()->TransformPoint(world);
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::Vector2{screen.x, screen.y};
  };
  const std::string at = " at cell (" + Fixed1(t.x) + ", " + Fixed1(t.z) + ")";
  const std::string when = "touch at " + Fixed1(run.fieldSeconds) + " s: ";
  run.lastKind = t.kind;
  run.recordsBefore = TouchRecords(t.kind);
  game::DeployBarModel& bar = game::DeployBarModel::Instance();
  if (t.kind == ScriptedTouchKind::Order) {
    // From the steered commander, where it stands now, to the cell; with
    // none steered, the slot of the one deployed last was tapped first (or,
    // when that tap missed, is selected as its click selects it).
    if (bar.activeCommanderId == 0 && bar.deployedCommanderCount > 0) {
      hub->SelectCommanderSlot(bar.deployedCommanderCount - 1);
    }
    const game::BattleUnit* commander = game::ProgressRecordManager::Instance().FindEntity(bar.activeCommanderId);
    if (!game::BattleEntity::Present(commander)) {
      summary_.Progress("touch script line " + std::to_string(t.line) + ": no commander to steer; skipped");
      return true;
    }
    const engine::Vector3 from = commander->transform()->position();
    const engine::Vector3 start = camera->WorldToScreenPoint(from);
    engine::InputDriver::BeginTouch(0, {start.x, start.y});
    run.dragTo = screenOf(t.x, t.z);
    run.fingerDown = true;
    summary_.Progress(when + "order to commander " + std::to_string(commander->commanderId) + at);
    return true;
  }
  if (t.kind == ScriptedTouchKind::Skill) {
    const auto record = game::ProgressRecordManager::Instance().GetRecord(bar.activeCommanderId);
    const std::string skill = "skill " + std::to_string(t.slot) + " of commander " +
                              std::to_string(record ? record->commanderId : 0);
    // The skill's tap cast it at once, or it aims: then the cell is its
    // target.
    if (!bar.skillAiming) {
      const bool cast = run.skillRecordsQueued < TouchRecords(t.kind);
      if (cast) ++run.skillsCast;
      // The cooldown its entry or level gives, as the skill's mark shows it.
      const std::string cooldown =
          cast && record ? "; it cools down for " + std::to_string(record->GetSkillRemainingSeconds(t.slot)) +
                               " s, its button " + (record->IsSkillReady(t.slot) ? "ready" : "not ready") + " meanwhile"
                         : std::string();
      summary_.Progress(when + skill + (cast ? ", cast at once" + cooldown : ": its button's tap cast nothing"));
      return true;
    }
    ++run.skillsCast;
    engine::InputDriver::BeginTouch(0, screenOf(t.x, t.z));
    run.fingerDown = true;
    summary_.Progress(when + skill + " aimed" + at);
    return true;
  }
  if (t.kind == ScriptedTouchKind::Commander) {
    if (bar.GetArmedCommanderId() != t.commander) {
      // The row's tap did not arm it (no row, or the commander cannot be
      // put down from it): armed as the flow arms a commander drop.
      bar.armedUnitType = 0;
      bar.unitDeployArmed = false;
      bar.pendingCommanderId = t.commander;
      bar.commanderDeployArmed = true;
      summary_.Progress("touch script line " + std::to_string(t.line) + ": the commander row's tap did not arm " +
                        "commander " + std::to_string(t.commander) + "; armed directly");
    }
  } else {
    if (static_cast<size_t>(t.slot) >= run.slots.size()) {
      summary_.Progress("touch script line " + std::to_string(t.line) + ": the army has no unit slot " +
                        std::to_string(t.slot) + "; skipped");
      return true;
    }
    const int32_t type = run.slots[static_cast<size_t>(t.slot)];
    if (!bar.unitDeployArmed || bar.GetArmedUnitType() != type) {
      // The row's tap did not arm it (the row is off the screen, or under
      // another element): armed as the row's click arms it.
      hub->SelectUnitType(type);
      // A type the list shows no row for (it lists types 1 to 19) is armed
      // as the flow arms a drop.
      const bool rowless = hub->unitButtonsByType.find(type) == nullptr;
      if (!bar.unitDeployArmed || bar.armedUnitType != type) {
        bar.armedUnitType = type;
        bar.unitDeployArmed = true;
      }
      summary_.Progress("touch script line " + std::to_string(t.line) + ": " +
                        (rowless ? "the battle screen lists no row for unit type " + std::to_string(type)
                                 : "the unit row's tap did not arm type " + std::to_string(type)) +
                        "; armed directly");
    }
    bar.pendingCommanderId = 0;
  }
  engine::InputDriver::BeginTouch(0, screenOf(t.x, t.z));
  run.fingerDown = true;
  if (t.kind == ScriptedTouchKind::Commander) {
    summary_.Progress(when + "commander " + std::to_string(t.commander) + at);
  } else {
    summary_.Progress(when + "slot " + std::to_string(t.slot) + " (unit type " + std::to_string(bar.armedUnitType) +
                      ")" + at);
  }
  return true;
}

// The live battle's ticks, with a progress line every kProgressSeconds of
// battle time on the field.
void MainJob::FollowBattle(StageRun& run, FlowState state, bool field) {
  // The live battle's ticks end where its report is taken: as it leaves
  // the battle state.
  if (state != FlowState::CampaignResult) run.ticks->After(run.battle);
  const GameFlowController& flow = GameFlowController::Instance();
  if (field && !run.skillEffectSeen && engine::GameObject::Find(kSkillEffectName) != nullptr) {
    run.skillEffectSeen = true;
    summary_.Progress(Fixed1(run.ticks->seconds) + " s: a commander's skill script showed its effect " +
                      kSkillEffectName + " (script action 24)");
  }
  if (field) {
    for (const std::string& line : run.rules.Look(run.ticks->seconds)) summary_.Progress(line);
  }
  if (field) FollowBattleRules(run);
  while (run.ticks->seconds >= run.nextMark && field) {
    summary_.Progress(Fixed1(run.nextMark) + " s: " + std::to_string(UnitsOnTheField()) + " units on the field, " +
                      std::to_string(flow.GetBattleRecord().counters[game::BattleRecord::kDestructionPercent]) +
                      " % destroyed, " + std::to_string(flow.GetStarCount()) + " stars");
    run.nextMark += kProgressSeconds;
    if (!run.battleShot) {
      run.battleShot = true;
      Screenshot(run.shotName);
      summary_.Progress("legibility of " + MeasureScreen("battle"));
    }
  }
}

void MainJob::FollowBattleRules(StageRun& run) {
  const std::string when = Fixed1(run.ticks->seconds) + " s: ";
  const std::vector<game::Battle::Grave>& graves = game::Battle::Current().graves();
  int32_t fallen = 0;
  for (const game::Battle::Grave& grave : graves) fallen += grave.count;
  if (graves.size() > run.gravesSeen && run.gravesSeen == 0) {
    summary_.Progress(when + "a fallen attacker left the field and its grave at " + Fixed1(graves[0].position.x.ToFloat()) +
                      ", " + Fixed1(graves[0].position.y.ToFloat()));
  }
  run.gravesSeen = std::max(run.gravesSeen, graves.size());
  int32_t risen = 0;
  for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
    auto* u = dynamic_cast<game::BattleUnit*>(e);
    if (!game::BattleEntity::Present(u) || u->GetState() == game::CombatEntity::kStateDead) continue;
    const game::TroopType type = u->GetTroopType();
    if (type == game::TroopType::Risen) ++risen;
    if (!run.sideMarkerSeen && u->seeker) {
      const game::EntityModelView* view = u->GetModel() != nullptr ? u->GetModelView() : nullptr;
      const engine::GameObject* marker = view != nullptr ? view->GetSideMarker() : nullptr;
      if (marker != nullptr && marker->activeInHierarchy()) {
        run.sideMarkerSeen = true;
        summary_.Progress(when + "a defender (" + u->gameObject()->name() + ", type " +
                          std::to_string(game::TroopIndex(type)) + ") put on its model " + u->GetModel()->name() +
                          " by its script's model event, its side marker under it");
      }
    }
    if (type == game::TroopType::Burrower && !run.burrowerSeen && u->IsStarted()) {
      run.burrowerSeen = true;
      summary_.Progress(when + "a burrower (type 17) came into the battle active, in attack mode " +
                        std::to_string(u->attackMode) + " (its start mode " + std::to_string(u->startAttackMode) +
                        "), state " + std::to_string(u->GetState()));
    }
  }
  if (!run.wallsSeen) {
    std::string walls;
    if (WallPiecesText("the field's", walls)) {
      run.wallsSeen = true;
      summary_.Progress(when + walls);
    }
  }
  if (risen > 0 && !run.risenSeen) {
    run.risenSeen = true;
    summary_.Progress(when + "a grave raised: the grave raiser raised " + std::to_string(risen) +
                      " risen (type 307) where fallen attackers lay; " + std::to_string(fallen) +
                      " fallen left in " + std::to_string(graves.size()) + " graves");
  }
}

// The report sent and answered, then the result window, whose continue
// leads home.
bool MainJob::WaitForResult(StageRun& run, FlowState state) {
  const bool result = state == FlowState::CampaignResult;
  if (result || state == FlowState::Idle) {
    // The server's answer takes real time.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (NetworkStopped()) {
    return summary_.Fail(result ? "report" : "battle", "the game server could not be reached (" +
                                                           std::string(FlowStateText(state)) + "; " +
                                                           NetworkFailure() + ")");
  }
  const GameFlowController& flow = GameFlowController::Instance();
  // The final report is out while the flow waits for its answer.
  if (result && !flow.IsReplyReceived()) run.reportSent = true;
  if (result && run.reportSent && flow.IsReplyReceived() && !run.reportAnswered) {
    run.reportAnswered = true;
    summary_.Ok("report", "the battle's report (" + std::to_string(run.battle.report.size()) +
                              " bytes) was sent and answered");
  }
  if (result && !run.resultShown) {
    if (auto* panel = game::WindowManager::Instance().Get<game::CountUpRewardPanel>();
        panel != nullptr && panel->IsOpen()) {
      run.resultShown = true;
      summary_.Ok("result", "the result window shows " + std::to_string(flow.GetStarCount()) + " stars");
      Screenshot("result");
      summary_.Progress("legibility of " + MeasureScreen("result"));
      panel->Continue();
    }
  }
  return true;
}

bool MainJob::WaitUntilHome() {
  int frames = 0;
  const int homeBound = FrameBound(kHomeSeconds);
  // The base stands again, its set-up done and its display open.
  // (A base that had buildings has them again: the rebuild has run.)
  auto homeStands = [this] {
    const game::ServerWaitWindow* wait = game::WindowManager::Instance().Get<game::ServerWaitWindow>();
    return HomeBaseStands() && (wait == nullptr || !wait->IsOpen()) &&
           !game::PopupManager::Instance().IsWaitIndicatorShown() &&
           (homeBuildings_ == 0 || !game::BaseView::Instance().GetBuildings().empty());
  };
  while (frames < homeBound && !homeStands()) {
    Frame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    ++frames;
  }
  return homeStands();
}

// Home again once the main scene shows the base; the wallet's change.
bool MainJob::ComeHome(const StageRun& run) {
  if (!WaitUntilHome()) return summary_.Fail("home", "the main scene did not return to the base");
  // What came home: the battle's loot, and the rest of the change (the
  // stars' bonus the server adds).
  const game::ResourceBundle& before = run.walletBefore;
  const game::ResourceBundle& after = game::MainSceneController::GetWallet();
  const std::array<int64_t, 3> gained = {static_cast<int64_t>(after.GetResource1()) - before.GetResource1(),
                                         static_cast<int64_t>(after.GetResource2()) - before.GetResource2(),
                                         static_cast<int64_t>(after.GetResource3()) - before.GetResource3()};
  const auto& loot = run.battle.outcome.loot;
  const auto amounts = [](int64_t a, int64_t b, int64_t c) {
    return std::to_string(a) + " / " + std::to_string(b) + " / " + std::to_string(c);
  };
  std::string walls;
  summary_.Ok("home", "back at the base; wallet " + WalletText(before) + " -> " + WalletText(after) + " (loot " +
                          amounts(loot[0], loot[1], loot[2]) + " and star bonus " +
                          amounts(gained[0] - loot[0], gained[1] - loot[1], gained[2] - loot[2]) + ")" +
                          (WallPiecesText("the base's", walls) ? "; " + walls : std::string()));
  return hangarMarkersSeen_ || SeeHangarMarkers();
}

// The battle just played and its outcome, where --save-report names.
bool MainJob::SaveReport(const std::string& file) {
  if (file.empty()) return true;
  std::string error;
  SavedReport saved{played_->report, played_->outcome, played_->map, std::nullopt};
  if (!saved.Save(file, error)) return summary_.Fail("save", error);
  summary_.Ok("save", "report and outcome saved to " + file);
  return true;
}

bool MainJob::Replay(const std::string& report, const std::string& map, const std::string& step,
                     const std::function<bool()>& eachFrame, bool start) {
  game::BattleCommandLog& log = game::BattleCommandLog::Instance();
  GameFlowController& flow = GameFlowController::Instance();
  if (start) {
    // A report that does not read whole is refused before the flow sees it:
    // nothing of it reaches the battle world.
    std::string error;
    if (!game::BattleReport::Parse(report, &error)) {
      return summary_.Fail(step, "the report (" + std::to_string(report.size()) + " bytes) was refused: " + error);
    }
    log.ReportText = report;
    // A map battle replays on its map, built again as the battle built it.
    flow.SetReplayMap(map);
    flow.StartMode(GameMode::Replay);
  }
  PlayedBattle battle;
  battle.map = map;
  TickWatch ticks(true);
  bool started = false;
  const int bound = FrameBound(3600.0);
  int frames = 0;
  // The replay is over once its stored frames are used up: the world then
  // stands on the recorded battle's last tick.
  auto usedUp = [&log] {
    return !log.ReplayDeltas || log.ReplayFrame >= static_cast<int32_t>(log.ReplayDeltas->size());
  };
  bool done = false;
  for (; frames < bound && !done; ++frames) {
    Frame();
    if (log.IsReplaying() && log.ReplayDeltas) started = true;
    ticks.After(battle);
    done = started && usedUp();
    if (started && !done && eachFrame && !eachFrame()) return false;
  }
  if (!started) return summary_.Fail(step, "the replay did not start");
  if (!done) return summary_.Fail(step, "the replay did not end within " + std::to_string(bound) + " frames");
  ReadOutcome(battle, ticks);
  battle.report = report;
  replayed_ = std::move(battle);
  return true;
}

bool MainJob::Compare(const PlayedBattle& recorded, const PlayedBattle& replay, bool everyTick) {
  const BattleOutcome& a = recorded.outcome;
  const BattleOutcome& b = replay.outcome;
  auto figures = [](const BattleOutcome& o) {
    return std::to_string(o.stars) + " stars, destruction " + std::to_string(o.destruction) + " %, loot " +
           std::to_string(o.loot[0]) + " / " + std::to_string(o.loot[1]) + " / " + std::to_string(o.loot[2]) + ", " +
           std::to_string(o.frames) + " frames, final hash " + Hex(o.finalHash);
  };
  summary_.Progress("recorded: " + figures(a));
  summary_.Progress("replayed: " + figures(b));
  if (everyTick) {
    size_t matched = 0;
    while (matched < recorded.tickHashes.size() && matched < replay.tickHashes.size() &&
           recorded.tickHashes[matched] == replay.tickHashes[matched]) {
      ++matched;
    }
    if (matched != recorded.tickHashes.size() || matched != replay.tickHashes.size()) {
      return summary_.Fail("replay", "MISMATCH at tick " + std::to_string(matched + 1) + " of " +
                                         std::to_string(recorded.tickHashes.size()) + " (the replay ran " +
                                         std::to_string(replay.tickHashes.size()) + ")");
    }
  } else if (a.tickDigest != b.tickDigest || a.frames != b.frames) {
    return summary_.Fail("replay", "MISMATCH: the ticks' state hashes differ from the saved battle's");
  }
  if (a.stars != b.stars || a.destruction != b.destruction || a.loot != b.loot) {
    return summary_.Fail("replay", "MISMATCH: the replay's result differs from the recorded battle's");
  }
  summary_.Ok("replay", "every tick's state hash matched (" + std::to_string(b.frames) + " ticks, final " +
                            Hex(b.finalHash) + ")");
  return true;
}

bool MainJob::ReplayLast(bool driveBar) {
  FlowStep("the replay");
  if (!played_) return summary_.Fail("replay", "no battle was played");
  if (driveBar) return ReplayDrivingBar();
  if (!Replay(played_->report, played_->map, "replay")) return false;
  return Compare(*played_, *replayed_, true);
}

namespace {

// The client's recorded start of a stage in the saved file's shape, and back.
SavedWaveStart SavedStartOf(const game::WaveStageStart& start) {
  SavedWaveStart saved;
  saved.stage = start.stage;
  saved.fightTick = start.fightTick;
  saved.firstUnitId = start.firstUnitId;
  if (start.dropAreaTaken) saved.dropArea = {{start.dropCentreX, start.dropCentreZ, start.dropHalfSize}};
  for (const game::ReportBuilding& b : start.layout) {
    saved.layout.push_back({b.id, b.secondField, b.firstValue, b.cellX, b.cellY, b.thirdField, b.secondValue,
                            b.thirdValue, b.fourthValue, b.fifthValue, b.flag ? 1 : 0});
  }
  const auto garrisons = [](const std::vector<game::WaveStageStart::Garrison>& list) {
    std::vector<SavedWaveStart::Garrison> out;
    for (const game::WaveStageStart::Garrison& g : list) {
      SavedWaveStart::Garrison& garrison = out.emplace_back();
      garrison.head = {g.buildingId, g.usedSpace, g.capacity};
      for (const game::UnitEntry& u : g.units) garrison.units.push_back({game::Code(u.unitId), u.count, u.level});
    }
    return out;
  };
  saved.layoutStates = start.layoutStates;
  saved.garrisons = garrisons(start.garrisons);
  saved.presets = garrisons(start.presets);
  saved.queuedPresets = start.queuedPresets;
  for (const game::WaveStageStart::Pickup& p : start.pickups) {
    saved.pickups.push_back({p.key, game::Code(p.kind), game::Code(p.type), p.values[0], p.values[1], p.values[2],
                             p.values[3]});
  }
  return saved;
}

game::WaveStageStart WaveStartOf(const SavedWaveStart& saved) {
  game::WaveStageStart start;
  start.stage = saved.stage;
  start.fightTick = saved.fightTick;
  start.firstUnitId = saved.firstUnitId;
  if (saved.dropArea) {
    start.dropAreaTaken = true;
    start.dropCentreX = (*saved.dropArea)[0];
    start.dropCentreZ = (*saved.dropArea)[1];
    start.dropHalfSize = (*saved.dropArea)[2];
  }
  for (const auto& v : saved.layout) {
    start.layout.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10] != 0});
  }
  const auto garrisons = [](const std::vector<SavedWaveStart::Garrison>& list) {
    std::vector<game::WaveStageStart::Garrison> out;
    for (const SavedWaveStart::Garrison& kept : list) {
      game::WaveStageStart::Garrison& g = out.emplace_back();
      g.buildingId = kept.head[0];
      g.usedSpace = kept.head[1];
      g.capacity = kept.head[2];
      for (const auto& u : kept.units) g.units.push_back(game::UnitEntry{game::TroopTypeOf(u[0]), u[1], u[2]});
    }
    return out;
  };
  start.layoutStates = saved.layoutStates;
  start.garrisons = garrisons(saved.garrisons);
  start.presets = garrisons(saved.presets);
  start.queuedPresets = saved.queuedPresets;
  for (const auto& p : saved.pickups) {
    start.pickups.push_back({p[0], static_cast<game::PickupType>(p[1]), static_cast<game::PickupType>(p[2]),
                             {p[3], p[4], p[5], p[6]}});
  }
  return start;
}

// Where the verdict's lines part: the ticks both runs agree on.
size_t MatchedTicks(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  size_t matched = 0;
  while (matched < a.size() && matched < b.size() && a[matched] == b[matched]) ++matched;
  return matched;
}

// A stage of a wave-defence run's recording: from the tick its forces
// loaded (the first stage's from the recording's start) to the next one's,
// the results and the wait after its fight among its ticks.
struct StageStretch {
  int32_t stage = 0;
  size_t firstTick = 0;
  size_t endTick = 0;
  bool boughtBack = false;
  std::string Name() const {
    return "wave-defence stage " + std::to_string(stage) + (boughtBack ? " (bought back)" : "");
  }
};

std::vector<StageStretch> StageStretches(const game::BattleReport& report, int32_t firstStage) {
  std::vector<StageStretch> stretches{{firstStage, 0, 0, false}};
  bool retried = false;
  for (const game::BattleReport::Record& r : report.records) {
    if (r.size() < 3) continue;
    if (r[1] == static_cast<int64_t>(game::CommandCode::StageRetry)) retried = true;
    if (r[1] != static_cast<int64_t>(game::CommandCode::StageLoaded)) continue;
    const size_t tick = static_cast<size_t>(std::max<int64_t>(r[0], 0));
    stretches.push_back({static_cast<int32_t>(r[2]), tick, 0, retried});
    retried = false;
  }
  for (size_t i = 0; i < stretches.size(); ++i) {
    stretches[i].endTick = i + 1 < stretches.size() ? stretches[i + 1].firstTick : report.deltas.size();
  }
  return stretches;
}

}  // namespace

// Kept in the data folder for a later --replay, with its start record,
// before the verdict: a recording that parts can be replayed again from it.
bool MainJob::SaveAndReplay(const WaveStageRecording& recorded, const std::string& file) {
  SavedReport saved{recorded.report, BattleOutcome{}, "", SavedStartOf(*recorded.start)};
  saved.outcome->frames = static_cast<int32_t>(recorded.tickHashes.size());
  saved.outcome->tickDigest = BattleOutcome::Digest(recorded.tickHashes);
  saved.outcome->finalHash = recorded.tickHashes.empty() ? 0 : recorded.tickHashes.back();
  std::string error;
  if (!saved.Save(file, error)) return summary_.Fail("save", error);
  game::BattleState::Instance().replayStart = *recorded.start;
  return Replay(recorded.report, "", "replay");
}

bool MainJob::ReplayWaveStages() {
  for (const WaveStageRecording& recorded : waveStages_) {
    const std::string stage = "wave-defence stage " + std::to_string(recorded.stage);
    if (recorded.start->carriedState) {
      summary_.Progress(stage + " not replayed: the recording begun with its run was cut before it (the game "
                                "started again), and what it began from is in no recording");
      continue;
    }
    const std::string file =
        engine::PathCombine(options_.dataDir, "wave-stage-" + std::to_string(recorded.stage) + ".report");
    if (!SaveAndReplay(recorded, file)) return false;
    const std::vector<uint64_t>& replayedHashes = replayed_->tickHashes;
    const size_t matched = MatchedTicks(recorded.tickHashes, replayedHashes);
    if (matched != recorded.tickHashes.size() || matched != replayedHashes.size()) {
      return summary_.Fail("replay", stage + ": MISMATCH at tick " + std::to_string(matched + 1) + " of " +
                                         std::to_string(recorded.tickHashes.size()) + " (the replay ran " +
                                         std::to_string(replayedHashes.size()) + "; its file is " + file + ")");
    }
    summary_.Ok("replay", stage + ": every tick's state hash matched (" + std::to_string(matched) + " ticks, final " +
                              Hex(matched > 0 ? replayedHashes.back() : 0) + ")");
    summary_.Progress(stage + ": its report and start record saved to " + file);
    if (!GoHome("replay")) return false;
  }
  return !waveRun_ || ReplayWaveRun(*waveRun_);
}

bool MainJob::ReplayWaveRun(const WaveStageRecording& recorded) {
  const std::optional<game::BattleReport> report = game::BattleReport::Parse(recorded.report, nullptr);
  if (!report) return summary_.Fail("replay", "the wave-defence run's report does not read");
  const std::vector<StageStretch> stretches = StageStretches(*report, recorded.stage);
  // A run of one stage is that stage's own replay.
  if (stretches.size() < 2) return true;
  const std::string file = engine::PathCombine(options_.dataDir, "wave-run.report");
  if (!SaveAndReplay(recorded, file)) return false;
  const std::vector<uint64_t>& replayedHashes = replayed_->tickHashes;
  const size_t matched = MatchedTicks(recorded.tickHashes, replayedHashes);
  for (const StageStretch& s : stretches) {
    const size_t ticks = s.endTick > s.firstTick ? s.endTick - s.firstTick : 0;
    if (matched < s.endTick || (&s == &stretches.back() && matched != replayedHashes.size())) {
      return summary_.Fail("replay", s.Name() + " in the run's replay: MISMATCH at tick " +
                                         std::to_string(matched + 1) + " of " +
                                         std::to_string(recorded.tickHashes.size()) + " (its ticks " +
                                         std::to_string(s.firstTick + 1) + " to " + std::to_string(s.endTick) +
                                         "; the replay ran " + std::to_string(replayedHashes.size()) +
                                         "; its file is " + file + ")");
    }
    summary_.Ok("replay", s.Name() + " in the run's replay: every tick's state hash matched (" +
                              std::to_string(ticks) + " ticks, " + std::to_string(s.firstTick + 1) + " to " +
                              std::to_string(s.endTick) + " of the run's " +
                              std::to_string(recorded.tickHashes.size()) + ", final " +
                              Hex(ticks > 0 ? replayedHashes[s.endTick - 1] : 0) + ")");
  }
  summary_.Progress("the wave-defence run: its report and start record saved to " + file);
  return GoHome("replay");
}

bool MainJob::ReplayFile(const std::string& path) {
  FlowStep("the replay");
  if (!InstallBattleBundle()) return false;
  std::string error;
  const std::optional<SavedReport> saved = SavedReport::Load(path, error);
  if (!saved) return summary_.Fail("replay", error);
  // A map the content lacks would replay on an empty field and show only as
  // a hash mismatch.
  if (!saved->map.empty()) {
    game::BattleMap probe;
    if (!game::MapLoader::Instance().LoadFromAsset(saved->map, probe).found) {
      return summary_.Fail("replay", "the report's map \"" + saved->map + "\" is not in the content");
    }
  }
  // A wave-defence stage's file carries the start its replay is fought from.
  if (saved->waveStart) game::BattleState::Instance().replayStart = WaveStartOf(*saved->waveStart);
  if (!Replay(saved->report, saved->map, "replay")) return false;
  if (saved->waveStart && saved->outcome) {
    // The stage's own outcome is its ticks: it has no stars or loot. A
    // run's file holds every stage, each named by the turn it loaded at.
    const BattleOutcome& o = replayed_->outcome;
    const std::optional<game::BattleReport> report = game::BattleReport::Parse(saved->report, nullptr);
    const std::vector<StageStretch> stretches =
        report ? StageStretches(*report, saved->waveStart->stage) : std::vector<StageStretch>{};
    const std::string name = stretches.size() > 1 ? "the wave-defence run"
                                                  : "wave-defence stage " + std::to_string(saved->waveStart->stage);
    if (o.frames != saved->outcome->frames || o.tickDigest != saved->outcome->tickDigest) {
      return summary_.Fail("replay", name + ": MISMATCH: the ticks' state hashes differ from the saved battle's");
    }
    summary_.Ok("replay", name + ": every tick's state hash matched (" + std::to_string(o.frames) +
                              " ticks, final " + Hex(o.finalHash) + ")");
    if (stretches.size() > 1) {
      // The digest folds every tick's hash in order: the run's matching is
      // each of its stages' matching.
      for (const StageStretch& s : stretches) {
        summary_.Ok("replay", s.Name() + " in the run's replay: every tick's state hash matched (" +
                                  std::to_string(s.endTick - s.firstTick) + " ticks, " +
                                  std::to_string(s.firstTick + 1) + " to " + std::to_string(s.endTick) + ")");
      }
    }
    return true;
  }
  if (!saved->outcome) {
    const BattleOutcome& o = replayed_->outcome;
    summary_.Ok("replay", "a bare report: " + std::to_string(o.stars) + " stars, destruction " +
                              std::to_string(o.destruction) + " %, " + std::to_string(o.frames) +
                              " ticks, final hash " + Hex(o.finalHash));
    return true;
  }
  PlayedBattle recorded;
  recorded.outcome = *saved->outcome;
  return Compare(recorded, *replayed_, false);
}

}  // namespace app
