// battlecheck: plays generated demo battles (DemoBattleGenerator), each live,
// its report read back and replayed in a fresh world, and prints how many
// went through the same state hash on every tick. Exit status 0 when all
// did. The battles are shared out between worker threads, each with its
// own engine runtime and battle; the report comes in seed order, the same
// for any number of jobs, followed by the battles played per second.
//
//   battlecheck [--pool classic|proving] [--count N] [--first SEED] [--jobs N]
//   (default: the classic pool, 1,000 seeds from 1, one job per core)
//   battlecheck --reports DIR [--client PATH] [--jobs N]
//
// The classic pool plays the demo content of content/battle, the proving
// pool the proving content of content/battle/proving.
//
// With --reports, every file of the folder (the client's --save-report
// files) is replayed by the client (`client --replay FILE`, one process per
// report, each with a data folder of its own, N at a time) and each one's
// verdict is printed in file-name order: the client's own comparison of the
// replay with the outcome saved in the file. The client is the one built
// beside this tool unless --client names another.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/io/Application.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBattleGenerator.h"

namespace {

bool ParseCount(std::string_view text, uint32_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Every seed checked once, by whichever worker takes it next; each result
// goes to its seed's slot.
std::vector<game::DemoBattleCheck> CheckAll(const game::DemoBattleContent& content, game::DemoPool pool,
                                            uint32_t first, uint32_t count, uint32_t jobs) {
  std::vector<game::DemoBattleCheck> checks(count);
  std::atomic<uint32_t> next{0};
  auto work = [&] {
    for (uint32_t n = next.fetch_add(1); n < count; n = next.fetch_add(1)) {
      checks[n] = game::DemoBattleGenerator::Check(content, first + n, pool);
    }
  };
  std::vector<std::thread> workers;
  for (uint32_t j = 0; j < jobs; ++j) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  return checks;
}

// The verdict of one saved report's replay.
struct ReportVerdict {
  bool matched = false;
  std::string line;  // the client's verdict line, or what went wrong
};

// The client's line that says how the replay came out: its replay step's
// success or failure, else its summary.
std::string VerdictLine(const std::string& output) {
  std::string summary;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("client: replay", 0) == 0) return line;
    if (line.rfind("client: summary:", 0) == 0) summary = line;
  }
  return summary.empty() ? "the client said nothing about the replay" : summary;
}

// Replays one report through the client, its output kept in the data folder.
ReportVerdict ReplayReport(const std::string& client, const std::filesystem::path& report,
                           const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::string out = (dataDir / "client.out").string();
  const std::string dataArg = dataDir.string();
  const std::string reportArg = report.string();
  std::vector<char*> argv = {const_cast<char*>(client.c_str()), const_cast<char*>("--data-dir"),
                             const_cast<char*>(dataArg.c_str()), const_cast<char*>("--replay"),
                             const_cast<char*>(reportArg.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, client.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ReportVerdict verdict;
  if (spawned != 0) {
    verdict.line = "the client " + client + " did not start";
    return verdict;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::ifstream in(out, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  verdict.line = VerdictLine(text.str());
  verdict.matched = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!WIFEXITED(status)) verdict.line = "the client ended by signal " + std::to_string(WTERMSIG(status));
  std::filesystem::remove_all(dataDir, ec);
  return verdict;
}

// Every regular file of the folder replayed, by whichever worker takes it
// next; prints each verdict in file-name order. The exit status: 0 when every
// report matched.
int CheckReports(const std::filesystem::path& folder, const std::string& client, uint32_t jobs,
                 const std::filesystem::path& dataRoot) {
  std::vector<std::filesystem::path> reports;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) reports.push_back(entry.path());
  }
  if (ec) {
    std::fprintf(stderr, "battlecheck: the folder %s could not be read\n", folder.string().c_str());
    return 2;
  }
  std::sort(reports.begin(), reports.end());
  if (!std::filesystem::is_regular_file(client)) {
    std::fprintf(stderr, "battlecheck: no client at %s (--client PATH)\n", client.c_str());
    return 2;
  }
  jobs = std::max<uint32_t>(1, std::min<uint32_t>(jobs, static_cast<uint32_t>(std::max<size_t>(reports.size(), 1))));
  const auto began = std::chrono::steady_clock::now();
  std::vector<ReportVerdict> verdicts(reports.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t n = next.fetch_add(1); n < reports.size(); n = next.fetch_add(1)) {
      verdicts[n] = ReplayReport(client, reports[n], dataRoot / ("report-" + std::to_string(n)));
    }
  };
  std::vector<std::thread> workers;
  for (uint32_t j = 0; j < jobs; ++j) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  size_t matched = 0;
  for (size_t n = 0; n < reports.size(); ++n) {
    matched += verdicts[n].matched ? 1 : 0;
    std::printf("battlecheck: %s: %s: %s\n", reports[n].filename().string().c_str(),
                verdicts[n].matched ? "matched" : "DIFFERS", verdicts[n].line.c_str());
  }
  std::printf("battlecheck: %zu of %zu saved reports matched (%s)\n", matched, reports.size(),
              folder.string().c_str());
  std::printf("battlecheck: %u job%s, %.1f reports per second\n", jobs, jobs == 1 ? "" : "s",
              seconds > 0.0 ? static_cast<double>(reports.size()) / seconds : 0.0);
  return matched == reports.size() ? 0 : 1;
}

// The client built beside this tool (tools/ and app/ of one build folder).
std::string DefaultClient() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "client";
  return (self.parent_path().parent_path() / "app" / "client").string();
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t count = 1000;
  uint32_t first = 1;
  uint32_t jobs = std::max(1u, std::thread::hardware_concurrency());
  game::DemoPool pool = game::DemoPool::Classic;
  std::string reportFolder;
  std::string client;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--pool" && hasValue && (argv[i + 1] == std::string_view("classic") ||
                                      argv[i + 1] == std::string_view("proving"))) {
      pool = argv[i + 1] == std::string_view("proving") ? game::DemoPool::Proving : game::DemoPool::Classic;
      ++i;
    } else if (a == "--count" && hasValue && ParseCount(argv[i + 1], count)) {
      ++i;
    } else if (a == "--first" && hasValue && ParseCount(argv[i + 1], first)) {
      ++i;
    } else if (a == "--jobs" && hasValue && ParseCount(argv[i + 1], jobs) && jobs > 0) {
      ++i;
    } else if (a == "--reports" && hasValue) {
      reportFolder = argv[++i];
    } else if (a == "--client" && hasValue) {
      client = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: battlecheck [--pool classic|proving] [--count N] [--first SEED] [--jobs N]\n"
                   "       battlecheck --reports DIR [--client PATH] [--jobs N]\n");
      return 2;
    }
  }
  if (!reportFolder.empty()) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("battlecheck-" + std::to_string(::getpid()));
    const int status = CheckReports(reportFolder, client.empty() ? DefaultClient() : client, jobs, root);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return status;
  }
  // No more workers than battles.
  jobs = std::max(1u, std::min(jobs, count));

  // The content's effect bundle goes to a data folder of this run's own.
  const std::filesystem::path dataRoot =
      std::filesystem::temp_directory_path() / ("battlecheck-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataRoot);
  engine::Application::SetDataRoot(dataRoot.string());
  int status = 0;
  {
    game::DemoBattleContent content;
    const std::string directory = pool == game::DemoPool::Proving ? game::DemoBattleContent::ProvingDirectory()
                                                                  : game::DemoBattleContent::SourceDirectory();
    if (!content.Load(directory) || content.skippedRows() > 0 || !content.RegisterPrefabs()) {
      std::fprintf(stderr, "battlecheck: the demo content in %s did not load whole\n", directory.c_str());
      status = 1;
    } else {
      const auto began = std::chrono::steady_clock::now();
      const std::vector<game::DemoBattleCheck> checks = CheckAll(content, pool, first, count, jobs);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      uint32_t matched = 0;
      int64_t frames = 0;
      for (const game::DemoBattleCheck& check : checks) {
        frames += check.frames;
        if (check.matched) {
          ++matched;
        } else if (!check.reportRead) {
          std::printf("battlecheck: seed %u: the report did not read back\n", check.seed);
        } else {
          std::printf("battlecheck: seed %u: tick %zu of %d differs\n", check.seed, check.ticksMatched + 1,
                      check.frames);
        }
      }
      std::printf("battlecheck: %u of %u generated %s battles matched (seeds %u to %u, %" PRId64 " frames)\n",
                  matched, count, pool == game::DemoPool::Proving ? "proving" : "classic", first, first + count - 1,
                  frames);
      std::printf("battlecheck: %u job%s, %.1f battles per second\n", jobs, jobs == 1 ? "" : "s",
                  seconds > 0.0 ? static_cast<double>(count) / seconds : 0.0);
      status = matched == count ? 0 : 1;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dataRoot, ec);
  return status;
}
