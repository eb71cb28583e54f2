// The main job in this process: what one battle leaves behind must not
// reach the next replay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"

namespace app {
namespace {

TEST(MainJobTest, OneReportReplaysAlikeThreeTimesAndAfterAnotherBattle) {
  std::random_device rd;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("main-job-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::string saved = (dir / "first.report").string();
  const ParseResult parsed = ParseClientOptions({"--data-dir", (dir / "data").string(), "--save-report", saved});
  ASSERT_TRUE(parsed.options) << parsed.error;
  std::FILE* lines = std::tmpfile();
  ASSERT_NE(lines, nullptr);
  {
    JobSummary summary(lines);
    MainJob job(*parsed.options, summary);
    ASSERT_TRUE(job.Start() && job.BootToHome()) << summary.SummaryLine();
    ASSERT_TRUE(job.PlayStage()) << summary.SummaryLine();
    const std::vector<uint64_t> recorded = job.played()->tickHashes;
    ASSERT_FALSE(recorded.empty());
    const std::string first = (dir / "kept.report").string();
    std::filesystem::copy_file(saved, first);

    // Each replay checks every tick against the recorded battle.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(job.ReplayLast()) << "replay " << i << ": " << summary.SummaryLine();
      EXPECT_EQ(job.replayed()->tickHashes, recorded) << "replay " << i;
    }
    // Another battle, then the first one's report again.
    ASSERT_TRUE(job.PlayStage()) << summary.SummaryLine();
    EXPECT_TRUE(job.ReplayFile(first)) << summary.SummaryLine();
    EXPECT_EQ(job.replayed()->tickHashes, recorded);
  }
  std::fclose(lines);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace app
