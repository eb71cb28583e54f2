// The client executable: wires the runtime, the data folders and the options
// together and loads the built-in tables. Its main job boots the client
// through the frame loop against a game server (the local one unless
// --server names another): the start-up sequence with its progress, the
// login and the player's data into the home base. Until a battle is played
// through the game flow, it then plays the demo battle headless through the
// battle's step, printing its base, army, progress and result, and replays
// it from its report's bytes in a fresh world, checking every tick's state
// hash against the recorded one.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientOptions.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/Paths.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/Wall.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/InterfaceRootLoader.h"
#include "game/core/LoadingWindow.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NativeBridgeClient.h"
#include "game/core/SceneSwitcher.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/BootSequence.h"
#include "game/models/SceneRefs.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerConfig.h"
#include "game/platform/AccountSession.h"
#include "game/platform/native/NativeBridge.h"
#include "game/scene/PlayerData.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/clan/QuitNoticeWindow.h"
#include "game/screens/startup/HubIconWindow.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalServer.h"

namespace {

const char* StatusText(game::DataTable::ReadStatus status) {
  switch (status) {
    case game::DataTable::ReadStatus::NotRead: return "not read";
    case game::DataTable::ReadStatus::Loaded: return "loaded";
    case game::DataTable::ReadStatus::Missing: return "missing";
    case game::DataTable::ReadStatus::NotListed: return "not in the manifest";
    case game::DataTable::ReadStatus::Malformed: return "malformed";
  }
  return "?";
}

// Loads the tables the battle needs up front: one line for them all, and
// a line for each table that did not load whole.
bool LoadBuiltInTables() {
  game::GameDataRegistry& registry = game::GameDataRegistry::Instance();
  const bool complete = registry.PreloadBattleTables();
  size_t rows = 0;
  for (const game::LoadedTableInfo& t : registry.LoadedTables()) {
    rows += t.rows;
    if (!t.complete || t.status != game::DataTable::ReadStatus::Loaded) {
      std::printf("client: table %s: %zu rows%s (%s)\n", t.name.c_str(), t.rows, t.complete ? "" : ", incomplete",
                  StatusText(t.status));
    }
  }
  std::printf("client: %zu built-in tables, %zu rows\n", registry.LoadedTables().size(), rows);
  return complete;
}

double Seconds(game::Fixed t) { return static_cast<double>(t.ToFloat()); }

void PrintBase(const game::DemoScenario& scenario) {
  std::vector<const game::DemoDefence*> walls;
  size_t structures = 0;
  for (const game::DemoDefence& d : scenario.base) {
    if (d.prefab == "wall") {
      walls.push_back(&d);
    } else {
      ++structures;
    }
  }
  std::printf("client: base on a %d x %d map: %zu structures and %zu walls\n", scenario.mapSide, scenario.mapSide,
              structures, walls.size());
  for (const game::DemoDefence& d : scenario.base) {
    if (d.prefab == "wall") continue;
    std::printf("client:   %-8s at (%d, %d), %d x %d, health %g, damage %g, range %g\n", d.prefab.c_str(), d.cellX,
                d.cellY, d.width, d.height, static_cast<double>(d.health), static_cast<double>(d.damage),
                static_cast<double>(d.range));
  }
  if (walls.empty()) return;
  std::string cells;
  for (const game::DemoDefence* w : walls) cells += " (" + std::to_string(w->cellX) + ", " + std::to_string(w->cellY) + ")";
  std::printf("client:   walls at%s\n", cells.c_str());
}

void PrintArmy(const game::DemoBattleContent& content, const game::DemoScenario& scenario) {
  std::map<int32_t, int> counts;
  for (const game::DemoDeploy& d : scenario.plan) ++counts[d.troopType];
  std::string mix;
  for (const auto& [type, n] : counts) {
    const game::TroopRow* row = content.FindTroop(type);
    mix += (mix.empty() ? "" : ", ") + std::to_string(n) + " " + (row ? row->plainName : "troop " + std::to_string(type));
  }
  const double first = scenario.plan.empty() ? 0.0 : scenario.plan.front().frame * game::DemoBattle::kFrameSeconds;
  const double last = scenario.plan.empty() ? 0.0 : scenario.plan.back().frame * game::DemoBattle::kFrameSeconds;
  std::printf("client: army: %zu units (%s), deployed from %.1f s to %.1f s\n", scenario.plan.size(), mix.c_str(),
              first, last);
}

int32_t WallsStanding() {
  int32_t n = 0;
  for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
    auto* w = dynamic_cast<game::Wall*>(e);
    n += w != nullptr && w->GetState() != game::CombatEntity::kStateDead ? 1 : 0;
  }
  return n;
}

// The demo battle, recorded and then replayed; 0 when every tick's state
// hash of the replay matched the recorded battle's.
int PlayDemoBattle(const app::ClientOptions& options) {
  // The battle's effect bundle goes below the client's data root, not into
  // the read-only built-in content.
  engine::Application::SetBuiltInDataPath(engine::PathCombine(engine::Application::dataRoot(), "demo-battle"));
  game::DemoBattleContent content;
  if (!content.Load(game::DemoBattleContent::SourceDirectory()) || !content.RegisterPrefabs()) {
    std::fprintf(stderr, "client: the demo battle content in %s did not load\n",
                 game::DemoBattleContent::SourceDirectory().c_str());
    return 1;
  }
  // --frames and --seconds cut the battle short; its frames are 1/30 s.
  int32_t maxFrames = 100000;
  if (options.frames >= 0 || options.seconds >= 0.0) {
    app::ClientOptions battleClock = options;
    battleClock.fps = 30;
    maxFrames = battleClock.FrameBudget();
  }
  const game::DemoScenario scenario = game::DemoBattle::DemoAttack(content);
  std::printf("client: demo battle, seed %d\n", game::DemoBattle::kSeed);
  PrintBase(scenario);
  PrintArmy(content, scenario);

  game::Fixed nextMark = game::Fixed::FromRaw(10 * game::Fixed::kOneRaw);
  game::Fixed endTime;
  const game::DemoPlay live = game::DemoBattle::Play(
      content, scenario, nullptr, game::DemoBattle::kSeed,
      [&](const game::DemoBattle& battle) {
        endTime = battle.battleTime();
        while (battle.battleTime() >= nextMark) {
          std::printf("client:   %5.1f s: %d units alive, %d of %zu structures and %d walls standing\n",
                      Seconds(nextMark), battle.AttackersLeft(), battle.DefencesLeft(),
                      battle.base().towers.size() + battle.base().stations.size(), WallsStanding());
          nextMark = nextMark + game::Fixed::FromRaw(10 * game::Fixed::kOneRaw);
        }
      },
      maxFrames);
  const game::DemoBattleResult& r = live.result;
  std::printf("client: result: %s, destruction %d %%, %d of 3 stars, %d frames (%.2f s of battle time), "
              "%d structures and %d units left\n",
              r.attackersWon ? "attackers won" : "defenders held", r.destructionPercent, r.stars, r.frames,
              Seconds(endTime), r.defencesLeft, r.attackersLeft);

  const game::DemoPlay replay = game::DemoBattle::Play(content, scenario, &live.report, game::DemoBattle::kSeed, {},
                                                       maxFrames);
  size_t matched = 0;
  while (matched < live.hashes.size() && matched < replay.hashes.size() &&
         live.hashes[matched] == replay.hashes[matched]) {
    ++matched;
  }
  const bool same = !replay.refused && matched == live.hashes.size() && matched == replay.hashes.size();
  if (replay.refused) {
    std::printf("client: replay: the battle's report (%zu bytes) was refused\n", live.report.size());
  } else if (same) {
    std::printf("client: replay from the report (%zu bytes) in a fresh world: every tick's state hash matched "
                "(%zu ticks, final 0x%016" PRIx64 ")\n",
                live.report.size(), matched, r.finalHash);
  } else {
    std::printf("client: replay from the report (%zu bytes) in a fresh world: MISMATCH at tick %zu of %zu "
                "(the replay ran %zu)\n",
                live.report.size(), matched + 1, live.hashes.size(), replay.hashes.size());
  }
  return same ? 0 : 1;
}

// Builds the interface root and shows the loading window, a quantity dialog
// and the network message box from the string table (title text 0, message
// text 1), so the dump has something to show; false when the interface could
// not be built.
bool ShowDemoMessageBox() {
  game::VeskerUI::RegisterKitContent();
  game::PopupManager::RegisterPrefabs();
  game::LoadingWindow::RegisterWindow();
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(game::VeskerUI::kRootPrefabPath);
  if (prefab == nullptr) return false;
  engine::GameObject* root = engine::Instantiate(prefab);
  game::WindowManager::Instance().SetRoot(root->transform());
  // The loading window at half a download, and a quantity dialog (up to 5,
  // 120 each) titled with the same two texts.
  if (auto* loading = game::WindowManager::Instance().GetOrCreate<game::LoadingWindow>()) {
    loading->Open();
    loading->ShowRandomTip();
    loading->SetDownloadProgress(0.5f);
  }
  const game::LocalizedStringTable& texts = game::LocalizedStringTable::Instance();
  game::PopupManager::Instance().ShowQuantityDialog(texts.GetText(0), texts.GetText(1), 5, 120, nullptr, false, {},
                                                    {});
  return game::PopupManager::Instance().ShowMessageBoxById(1, 0, 1);
}

// What each step of the start-up sequence does while its bar value shows.
const char* BootStepText(int32_t step) {
  switch (step) {
    case 3:
      return "settings";
    case 4:
      return "bundles";
    case 7:
      return "endpoints";
    case 8:
      return "links";
    case 12:
      return "login";
    case 13:
      return "logged in";
    case 14:
      return "waiting time";
    case 16:
      return "countdown";
    case 17:
      return "models reset";
    case 18:
      return "push token";
    case 19:
      return "start-up data";
    case 20:
      return "player data";
    case 21:
      return "achievements";
    default:
      return "";
  }
}

game::BootSequence* FindBoot() {
  engine::GameObject* object = engine::GameObject::Find("Boot");
  return object != nullptr ? object->GetComponent<game::BootSequence>() : nullptr;
}

// The client's start-up: the two objects kept for the process (analytics
// and the native bridge), then the boot scene through the scene switcher;
// its driver runs the start-up sequence frame by frame, printing the bar's
// values as they change, into the main scene, until the home base stands.
// False, with the reason printed, when the boot fails or does not reach the
// home base within its bound.
bool BootToHome(engine::Runtime& runtime, float step, bool dumpUi) {
  game::SceneSwitcher::RegisterPrefabs();
  game::SceneBuilders::RegisterAll();
  game::VeskerUI::RegisterKitContent();
  game::PopupManager::RegisterPrefabs();
  game::LoadingWindow::RegisterWindow();
  game::HubIconWindow::RegisterWindow();
  game::QuitNoticeWindow::RegisterWindow();
  engine::GameObject::Create("AnalyticsBridge")->AddComponent<game::AnalyticsBridge>();
  engine::GameObject* bridge = engine::GameObject::Create(game::native::kBridgeObject);
  bridge->AddComponent<game::NativeBridgeClient>();
  engine::Object::DontDestroyOnLoad(bridge);
  game::SceneSwitcher::Instance().SetCurrentScene(0);
  engine::SceneManager::LoadScene(*game::SceneSwitcher::GetSceneName(0));

  // Ten minutes of game time at most (a few seconds of real time); the
  // start-up's own waits are shorter.
  const int bound = static_cast<int>(600.0f / step);
  float shown = -1.0f;
  int frames = 0;
  auto homeStands = [] {
    return game::SceneRefs::sceneController && !game::BaseView::Instance().GetBuildings().empty();
  };
  for (; frames < bound && !homeStands() && !runtime.quitRequested(); ++frames) {
    game::BootSequence* boot = FindBoot();
    const int32_t ran = boot != nullptr ? boot->step : -1;
    runtime.Step(step);
    // The server's answers take real time: the start-up's frames leave it some.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    const float bar = game::BootSequence::BarValue(ran);
    if (bar >= 0.0f && bar != shown) {
      shown = bar;
      std::printf("boot %.2f %s\n", static_cast<double>(bar), BootStepText(ran));
    }
    const int32_t net = game::NetworkManager::Instance().GetState();
    if (net == game::NetworkManager::kStateErrorBox || net == game::NetworkManager::kStateTimeoutBox) {
      std::printf("client: the game server could not be reached (%s); open windows:\n%s", BootStepText(ran),
                  game::WindowManager::Instance().DumpOpenWindows().c_str());
      return false;
    }
    boot = FindBoot();
    if (boot != nullptr && boot->step >= game::BootSequence::kLoginFailed) {
      std::printf("client: the start-up failed (its step %d); open windows:\n%s", boot->step,
                  game::WindowManager::Instance().DumpOpenWindows().c_str());
      return false;
    }
  }
  if (!homeStands()) {
    const game::BootSequence* boot = FindBoot();
    const int32_t at = boot != nullptr ? boot->step : 0;
    std::printf(
        "client: the start-up stalled%s%s after %d frames (start-up data pending 0x%x, base data pending "
        "0x%x)\n",
        at > 0 ? " waiting for the " : " in the main scene", BootStepText(at), frames,
        static_cast<unsigned>(game::PlayerData::GetPendingFlags()),
        static_cast<unsigned>(game::PlayerDataLoader::Instance().GetPendingMask()));
    return false;
  }
  std::printf("client: logged in as %s; home base after %d frames\n",
              game::AccountSession::Instance().GetUserId().c_str(), frames);
  const game::ResourceBundle& wallet = game::PlayerData::GetWallet();
  std::printf("client: home base: %zu buildings; wallet %d / %d / %d, premium %d\n",
              game::BaseView::Instance().GetBuildings().size(), wallet.GetResource1(), wallet.GetResource2(),
              wallet.GetResource3(), wallet.GetPremium());
  if (dumpUi) {
    std::printf("client: open windows at the home base\n%s", game::WindowManager::Instance().DumpOpenWindows().c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseClientOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "client: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  const app::ClientOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }

  engine::Application::SetDataRoot(options.dataDir);
  engine::Application::SetBuiltInDataPath(options.contentDir);
  engine::Application::SetTargetFrameRate(options.fps);
  {
    engine::Runtime runtime;
    // Time-outs and intervals of the transport count real time, as on a device.
    const auto started = std::chrono::steady_clock::now();
    runtime.SetRealtimeSource(
        [started] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); });
    if (!LoadBuiltInTables()) {
      std::fprintf(stderr, "client: the built-in tables in %s did not load completely\n", options.contentDir.c_str());
    }
    const float step = 1.0f / static_cast<float>(options.fps);
    std::unique_ptr<localserver::LocalServer> local;
    if (options.serverUrl.empty()) {
      try {
        local = std::make_unique<localserver::LocalServer>(
            std::filesystem::path(options.contentDir).parent_path().append("localserver").string());
      } catch (const std::exception& e) {
        std::printf("client: %s\n", e.what());
        return 1;
      }
      local->PointClientAtIt();
      std::printf("client: local game server on 127.0.0.1:%d, demo player \"%s\"\n", local->port(),
                  local->player().nickname.c_str());
    } else {
      game::ServerConfig::SetAddressPrefix(options.serverUrl.starts_with("http://") ? "http://" : "https://");
      game::ServerConfig::SetBootstrapUrls(game::ServerConfig::UrlList{options.serverUrl});
      std::printf("client: game server %s\n", options.serverUrl.c_str());
    }
    if (!BootToHome(runtime, step, options.dumpUi)) return 1;
    if (options.noBattle) return 0;
    if (options.dumpUi) {
      // The interface runs its frames, then shows what is open.
      if (!ShowDemoMessageBox()) {
        std::fprintf(stderr, "client: the interface could not be built from %s\n", options.contentDir.c_str());
      }
      const int budget = options.FrameBudget();
      int frames = 0;
      while (frames < budget && !runtime.quitRequested()) {
        runtime.Step(step);
        ++frames;
      }
      std::printf("client: open windows after %d frames\n%s", frames,
                  game::WindowManager::Instance().DumpOpenWindows().c_str());
    }
  }
  const int status = PlayDemoBattle(options);
  std::printf("client: data in %s\n", options.dataDir.c_str());
  return status;
}
