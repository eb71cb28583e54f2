// battlecheck: plays generated demo battles (DemoBattleGenerator), each live,
// its report read back and replayed in a fresh world, and prints how many
// went through the same state hash on every tick. Exit status 0 when all
// did.
//
//   battlecheck [--count N] [--first SEED]   (default: 1,000 seeds from 1)

#include <unistd.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Application.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBattleGenerator.h"

namespace {

bool ParseCount(std::string_view text, uint32_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t count = 1000;
  uint32_t first = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--count" && hasValue && ParseCount(argv[i + 1], count)) {
      ++i;
    } else if (a == "--first" && hasValue && ParseCount(argv[i + 1], first)) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: battlecheck [--count N] [--first SEED]\n");
      return 2;
    }
  }

  // The content's effect bundle goes to a data folder of this run's own.
  const std::filesystem::path dataRoot =
      std::filesystem::temp_directory_path() / ("battlecheck-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataRoot);
  engine::Application::SetDataRoot(dataRoot.string());
  int status = 0;
  {
    game::DemoBattleContent content;
    if (!content.Load(game::DemoBattleContent::SourceDirectory()) || !content.RegisterPrefabs()) {
      std::fprintf(stderr, "battlecheck: the demo content in %s did not load\n",
                   game::DemoBattleContent::SourceDirectory().c_str());
      status = 1;
    } else {
      uint32_t matched = 0;
      int64_t frames = 0;
      for (uint32_t n = 0; n < count; ++n) {
        const game::DemoBattleCheck check = game::DemoBattleGenerator::Check(content, first + n);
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
      std::printf("battlecheck: %u of %u generated battles matched (seeds %u to %u, %" PRId64 " frames)\n", matched,
                  count, first, first + count - 1, frames);
      status = matched == count ? 0 : 1;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dataRoot, ec);
  return status;
}
