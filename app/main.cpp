// The client executable: wires the runtime, the data folders and the options
// together, loads the built-in tables and runs the frame loop headless.

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "engine/io/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "game/data/GameDataRegistry.h"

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
    while (frames < budget && !runtime.quitRequested()) {
      runtime.Step(step);
      ++frames;
    }
    std::printf("client: ran %d frames (%.2f s of game time at %d fps), data in %s\n", frames,
                static_cast<double>(engine::Time::time()), options.fps, options.dataDir.c_str());
  }
  return 0;
}
