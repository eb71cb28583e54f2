// The client executable: wires the runtime, the data folders and the options
// together, loads the built-in tables and runs the frame loop headless.

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "engine/io/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/InterfaceRootLoader.h"
#include "game/core/NativeBridgeClient.h"
#include "game/core/SceneSwitcher.h"
#include "game/platform/native/NativeBridge.h"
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

// Loads the tables the battle needs up front and prints what came in.
bool LoadBuiltInTables() {
  game::GameDataRegistry& registry = game::GameDataRegistry::Instance();
  const bool complete = registry.PreloadBattleTables();
  for (const game::LoadedTableInfo& t : registry.LoadedTables()) {
    std::printf("client: table %-24s %5zu rows%s (%s)\n", t.name.c_str(), t.rows, t.complete ? "" : ", incomplete",
                StatusText(t.status));
  }
  return complete;
}

// Builds the interface root and shows the network message box from the
// string table (title text 0, message text 1), so the dump has something to
// show; false when the interface could not be built.
bool ShowDemoMessageBox() {
  game::VeskerUI::RegisterKitContent();
  game::PopupManager::RegisterPrefabs();
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(game::VeskerUI::kRootPrefabPath);
  if (prefab == nullptr) return false;
  engine::GameObject* root = engine::Instantiate(prefab);
  game::WindowManager::Instance().SetRoot(root->transform());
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
  const int budget = options.FrameBudget();
  int frames = 0;
  {
    engine::Runtime runtime;
    if (!LoadBuiltInTables()) {
      std::fprintf(stderr, "client: the built-in tables in %s did not load completely\n", options.contentDir.c_str());
    }
    const float step = 1.0f / static_cast<float>(options.fps);
    if (!StartClient(runtime, step)) std::fprintf(stderr, "client: the interface roots did not load\n");
    if (options.dumpUi && !ShowDemoMessageBox()) {
      std::fprintf(stderr, "client: the interface could not be built from %s\n", options.contentDir.c_str());
    }
    while (frames < budget && !runtime.quitRequested()) {
      runtime.Step(step);
      ++frames;
    }
    if (options.dumpUi) {
      std::printf("client: open windows\n%s", game::WindowManager::Instance().DumpOpenWindows().c_str());
    }
    std::printf("client: ran %d frames (%.2f s of game time at %d fps), data in %s\n", frames,
                static_cast<double>(engine::Time::time()), options.fps, options.dataDir.c_str());
  }
  return 0;
}
