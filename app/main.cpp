// The client executable: wires the runtime, the data folders and the options
// together and loads the built-in tables. Until the client boots the game,
// its main job plays the demo battle headless through the battle's step,
// printing its base, army, progress and result, then replays the battle
// from its report's bytes in a fresh world and checks every tick's state
// hash against the recorded one.

#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "engine/io/Application.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Runtime.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/InterfaceRootLoader.h"
#include "game/core/LoadingWindow.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NativeBridgeClient.h"
#include "game/core/SceneSwitcher.h"
#include "game/platform/native/NativeBridge.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/Wall.h"
#include "game/data/GameDataRegistry.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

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

// The client's start-up: the boot scene through the scene switcher, the two
// objects kept for the process (analytics and the native bridge) and the four
// interface roots, loaded one after another over the first frames. Prints
// what it did; false when the roots did not all load.
bool StartClient(engine::Runtime& runtime, float step) {
  game::SceneSwitcher::RegisterPrefabs();
  const std::string boot = *game::SceneSwitcher::GetSceneName(0);
  engine::SceneManager::RegisterScene(0, boot, [] {});
  game::SceneSwitcher::Instance().SetCurrentScene(0);
  engine::SceneManager::LoadScene(boot);
  engine::GameObject::Create("AnalyticsBridge")->AddComponent<game::AnalyticsBridge>();
  engine::GameObject* bridge = engine::GameObject::Create(game::native::kBridgeObject);
  bridge->AddComponent<game::NativeBridgeClient>();
  engine::Object::DontDestroyOnLoad(bridge);
  game::InterfaceRootLoader::Begin();
  int frames = 0;
  bool loaded = false;
  while (!(loaded = game::InterfaceRootLoader::IsLoaded()) && frames < 16) {
    runtime.Step(step);
    ++frames;
  }
  std::printf("client: started in scene %d (%s) through the scene switcher, with the persistent AnalyticsBridge and "
              "NativeBridge objects; %s the four interface roots through the interface root loader in %d frames\n",
              game::SceneSwitcher::Instance().GetCurrentScene(), boot.c_str(), loaded ? "loaded" : "did not load",
              frames);
  return loaded;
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
    if (!LoadBuiltInTables()) {
      std::fprintf(stderr, "client: the built-in tables in %s did not load completely\n", options.contentDir.c_str());
    }
    const float step = 1.0f / static_cast<float>(options.fps);
    if (!StartClient(runtime, step)) std::fprintf(stderr, "client: the interface roots did not load\n");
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
