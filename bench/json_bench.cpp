// JsonCodec read and write against nlohmann::json parse and dump, and the
// read against RapidJSON's full-precision parse where it is installed, on
// five texts (benchmark argument 0 to 4): a ~1 MB player-data-like text, the same kind at ~20 MB, a list
// of numbers (integers, fractions, exponents), a list of strings (escapes
// and non-ASCII text) and a list of escape-heavy strings (an escape every few
// bytes: quotes, backslashes, line breaks and non-ASCII text, which the
// writer sends as \u escapes). The summary at the end gives each pair and the ratio
// (JsonCodec time / the other's; below 1 is faster).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#if VESKER_HAVE_RAPIDJSON
#include <rapidjson/document.h>
#endif

#include "bench/BenchSummary.h"
#include "game/json/JsonCodec.h"

namespace {

using game::JsonCodec;
using game::JsonData;
using game::JsonList;
using game::JsonObject;

// Names with quotes, backslashes, slashes, line breaks and non-ASCII text (two-
// and three-byte characters and one above U+FFFF), so the text holds escapes.
const char* const kNames[] = {
    "Knight \"Sir\" Alric",    "Archer/Ranger",     "Mage \\ Arcane",
    "Lancer\nof the North",    "Caf\xC3\xA9 Guard", "\xE6\x97\xA5\xE6\x9C\xAC Warrior",
    "Sapper \xF0\x9F\x92\xA3", "Scout\tRider",      "Plain Footman",
    "Healer of \"the\" Vale",
};

JsonData MakePlayerData(std::size_t targetBytes) {
  std::mt19937_64 random(7);
  const auto pick = [&](std::uint64_t n) { return static_cast<std::int64_t>(random() % n); };
  const auto fraction = [&] { return static_cast<double>(random() % 1000000) / 1000000.0 * 997.0; };

  JsonObject root;
  root.insert_or_assign("uid", INT64_C(123456789012345));
  root.insert_or_assign("profile", JsonObject{{"name", "Commander \"Zed\" \xC3\x9F"},
                                              {"level", 57},
                                              {"exp", INT64_C(98765432101)},
                                              {"gems", 1500},
                                              {"lastLogin", INT64_C(1718000000123)},
                                              {"winRate", 0.731},
                                              {"tutorialDone", true},
                                              {"clan", nullptr}});
  JsonObject units;
  JsonList buildings;
  JsonList messages;
  std::size_t approx = 0;
  for (int i = 0; approx < targetBytes; ++i) {
    JsonList skills;
    for (int s = 0; s < 3; ++s) {
      skills.push_back(JsonObject{{"id", 5000 + pick(500)}, {"lv", pick(10)}, {"cd", (pick(200) + 1) * 0.125}});
    }
    units.insert_or_assign(std::to_string(100000 + i),
                           JsonObject{{"id", 100000 + i},
                                      {"level", pick(60)},
                                      {"exp", pick(INT64_C(1) << 40)},
                                      {"hp", fraction()},
                                      {"atk", (pick(100000) + 1) * 0.01},
                                      {"speed", 1.25},
                                      {"name", kNames[i % 10]},
                                      {"skills", std::move(skills)},
                                      {"flags", JsonList{i % 2 == 0, i % 3 == 0, nullptr}}});
    buildings.push_back(JsonObject{{"id", i},
                                   {"type", pick(40)},
                                   {"x", pick(44)},
                                   {"y", pick(44)},
                                   {"level", pick(12)},
                                   {"upgradeEnd", INT64_C(1718000000000) + pick(86400000)},
                                   {"production", fraction()}});
    if (i % 4 == 0) {
      messages.push_back(
          JsonObject{{"from", kNames[(i / 4) % 10]},
                     {"time", INT64_C(1717000000000) + pick(1000000000)},
                     {"text",
                      "Attack at dawn! \"Bring\" the C:\\siege\\ engines\n\xC3\xA9l\xC3\xA8ve \xE6\x94\xBB\xE6\x92\x83 "
                      "\xF0\x9F\x98\x80 and hold the north wall / gate until reinforcements arrive."}});
    }
    approx += 400;
  }
  root.insert_or_assign("units", std::move(units));
  root.insert_or_assign("buildings", std::move(buildings));
  root.insert_or_assign("messages", std::move(messages));
  return JsonData(std::move(root));
}

// A list of 200,000 numbers: integers of every length, fractions with up to
// seventeen significant digits, exponents.
JsonData MakeNumbers() {
  std::mt19937_64 random(11);
  JsonList list(200000);
  for (std::size_t i = 0; i < list.size(); ++i) {
    switch (i % 4) {
      case 0:
        list[i] = static_cast<std::int64_t>(random() >> (random() % 64));
        break;
      case 1:
        list[i] = static_cast<double>(random() % 100000000) / 1000.0;
        break;
      case 2:
        list[i] = static_cast<double>(random()) / static_cast<double>(random() | 1);
        break;
      default:
        list[i] = static_cast<double>(random() % 1000000) * 1e-12 * static_cast<double>(i % 7 + 1);
        break;
    }
  }
  return JsonData(std::move(list));
}

// A list of 100,000 strings: plain words, the names above, long messages.
JsonData MakeStrings() {
  JsonList list;
  for (int i = 0; i < 100000; ++i) {
    switch (i % 3) {
      case 0:
        list.push_back("item_" + std::to_string(i));
        break;
      case 1:
        list.push_back(kNames[i % 10]);
        break;
      default:
        list.push_back(std::string("A longer message of plain text that runs past sixty-four bytes, number ") +
                       std::to_string(i) + " \xE2\x80\x94 \xC3\xA9t\xC3\xA9");
        break;
    }
  }
  return JsonData(std::move(list));
}

// A list of 100,000 strings that are mostly escapes: chat lines and paths
// with quotes, backslashes, tabs, line breaks and text in other scripts.
JsonData MakeEscapes() {
  const char* const lines[] = {
      "\"Hold\" the C:\\siege\\ engines\n\t\xC3\xA9l\xC3\xA8ve \xE6\x94\xBB\xE6\x92\x83 \xF0\x9F\x98\x80",
      "\xD0\x90\xD1\x82\xD0\xB0\xD0\xBA\xD0\xB0! \"\xE2\x80\x94\" \\/\\ \xE6\x97\xA5\xE6\x9C\xAC\r\n",
      "path\\to\\\"file\"\t\xC3\x9F\xC3\xBC\xC3\xB6 \xF0\x9F\x92\xA3\xF0\x9F\x92\xA3",
  };
  JsonList list;
  for (int i = 0; i < 100000; ++i) list.push_back(std::string(lines[i % 3]) + std::to_string(i));
  return JsonData(std::move(list));
}

enum Input { kPlayer1MB, kPlayer20MB, kNumbers, kStrings, kEscapes };
constexpr int kInputCount = 5;
const char* const kInputNames[] = {"player_1MB", "player_20MB", "numbers", "strings", "escapes"};

const std::string& Text(int input) {
  static const std::string texts[] = {
      JsonCodec::Serialize(MakePlayerData(1 << 20)),
      JsonCodec::Serialize(MakePlayerData(20 << 20)),
      JsonCodec::Serialize(MakeNumbers()),
      JsonCodec::Serialize(MakeStrings()),
      JsonCodec::Serialize(MakeEscapes()),
  };
  return texts[input];
}

// The input by its number (kInputNames gives its name).
void Inputs(benchmark::internal::Benchmark* b) { b->DenseRange(0, kInputCount - 1); }

void BM_Read_JsonCodec(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    JsonData value = JsonCodec::Deserialize(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Read_JsonCodec)->Apply(Inputs)->Unit(benchmark::kMillisecond);

void BM_Read_Nlohmann(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    nlohmann::json value = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Read_Nlohmann)->Apply(Inputs)->Unit(benchmark::kMillisecond);

#if VESKER_HAVE_RAPIDJSON
// A whole document of its own each time, numbers at full precision (the
// codec's own rounding is exact too).
void BM_Read_RapidJson(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (document.HasParseError()) state.SkipWithError("RapidJSON refused the text");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Read_RapidJson)->Apply(Inputs)->Unit(benchmark::kMillisecond);
#endif

void BM_Write_JsonCodec(benchmark::State& state) {
  const JsonData value = JsonCodec::Deserialize(Text(kPlayer1MB));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = JsonCodec::Serialize(value);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Write_JsonCodec)->Unit(benchmark::kMillisecond);

void BM_Write_Nlohmann(benchmark::State& state) {
  const nlohmann::json value = nlohmann::json::parse(Text(kPlayer1MB));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = value.dump();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Write_Nlohmann)->Unit(benchmark::kMillisecond);

// Console output as usual, plus the median real time per benchmark over its
// repetitions for the summary (the median keeps a noisy machine's outliers
// out of the ratio).
class SummaryReporter : public game::BenchSummary {
 public:
  void PrintSummary() const {
    std::printf("\nMedian of each benchmark's repetitions\n");
    for (int i = 0; i < kInputCount; ++i) {
      const std::string input = "/" + std::to_string(i);
      std::printf("%-12s %9zu bytes\n", kInputNames[i], Text(i).size());
      Pair("  read ", "BM_Read_JsonCodec" + input, "BM_Read_Nlohmann" + input, "nlohmann parse");
      Pair("  read ", "BM_Read_JsonCodec" + input, "BM_Read_RapidJson" + input, "RapidJSON full-precision parse");
    }
    Pair("write (player_1MB)", "BM_Write_JsonCodec", "BM_Write_Nlohmann", "nlohmann dump");
  }

 private:
  void Pair(const char* what, const std::string& ours, const std::string& theirs, const char* theirOp) const {
    const double a = MedianSeconds(ours) * 1e3;
    const double b = MedianSeconds(theirs) * 1e3;
    if (a <= 0 || b <= 0) return;
    std::printf("%s: JsonCodec %8.3f ms, %s %8.3f ms, ratio %.2f\n", what, a, theirOp, b, a / b);
  }
};

}  // namespace

int main(int argc, char** argv) { return game::RunWithSummary<SummaryReporter>(argc, argv); }
