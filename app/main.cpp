// The client executable: parses the options and runs the client's main job
// (app/MainJob.h); its summary's exit status is the client's.

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"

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
  app::JobSummary summary;
  {
    app::MainJob job(options, summary);
    job.Run();
  }
  std::printf("client: data in %s\n", options.dataDir.c_str());
  return summary.Finish();
}
