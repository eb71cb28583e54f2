// The client executable: wires the runtime, the data folder and the options
// together and runs the frame loop headless.

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "engine/io/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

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
  engine::Application::SetTargetFrameRate(options.fps);
  const int budget = options.FrameBudget();
  int frames = 0;
  {
    engine::Runtime runtime;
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
