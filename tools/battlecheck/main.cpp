// battlecheck: plays generated demo battles (DemoBattleGenerator), each live,
// its report read back and replayed in a fresh world, and prints how many
// went through the same state hash on every tick. Exit status 0 when all
// did. The battles are shared out between worker threads, each with its
// own engine runtime and battle; the report comes in seed order, the same
// for any number of jobs, followed by the battles played per second.
//
//   battlecheck [--pool classic|proving] [--count N] [--first SEED] [--jobs N]
//   (default: the classic pool, 1,000 seeds from 1, one job per core)
//
// The classic pool plays the demo content of content/battle, the proving
// pool the proving content of content/battle/proving.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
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

}  // namespace

int main(int argc, char** argv) {
  uint32_t count = 1000;
  uint32_t first = 1;
  uint32_t jobs = std::max(1u, std::thread::hardware_concurrency());
  game::DemoPool pool = game::DemoPool::Classic;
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
    } else {
      std::fprintf(stderr, "usage: battlecheck [--pool classic|proving] [--count N] [--first SEED] [--jobs N]\n");
      return 2;
    }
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
