// Loading the static data tables: 10 MB of packed tables (20 files of about
// 512 KB, mixed numbers, names and JSON cells, some non-ASCII) read through
// the client's own path: bundle 0 -> content hash against the manifest ->
// XTEA decipher -> grid of UTF-8 cells. Next to it, OpenSSL's MD5 over the same
// stored bytes, and the three stages on their own, so the summary shows what
// share of the time each stage takes and how the whole compares with a plain
// pass of a fast digest over the bytes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"
#include "engine/crypto/Md5.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableCipher.h"
#include "game/data/TablePacker.h"

namespace {

constexpr size_t kTotalBytes = 10u << 20;
constexpr int kTables = 20;

const char* const kWords[] = {"rifleman", "Grüße", "scout", "héros", "engineer", "tank", "日本", "medic", "🚀 rocket"};

game::TableGrid MakeGrid(std::mt19937& random, size_t targetPlainBytes) {
  game::TableGrid grid;
  size_t bytes = 8;
  while (bytes < targetPlainBytes) {
    std::vector<std::string> row;
    row.push_back(std::to_string(grid.size() + 1));
    for (int c = 0; c < 6; ++c) row.push_back(std::to_string(random() % 100000));
    for (int c = 0; c < 4; ++c) row.push_back(std::to_string((random() % 100000) / 100.0));
    for (int c = 0; c < 3; ++c) row.push_back(std::string("key_") + kWords[random() % std::size(kWords)]);
    row.push_back("[" + std::to_string(random() % 50) + "," + std::to_string(random() % 50) + "]");
    row.push_back(R"([{"id":")" + std::to_string(random() % 20) + R"(","level":")" + std::to_string(random() % 10) +
                  R"("}])");
    for (const std::string& cell : row) bytes += game::TablePacker::EncodeCell(cell).size();
    grid.push_back(std::move(row));
  }
  return grid;
}

struct Fixture {
  std::string dir;
  std::vector<game::PackedTable> tables;
  size_t storedBytes = 0;

  Fixture() {
    dir = (std::filesystem::temp_directory_path() / ("table-bench-" + std::to_string(::getpid()))).string();
    engine::FileIO::CreateDirectories(dir);
    engine::Application::SetDataRoot(dir);
    std::mt19937 random(11);
    for (int i = 0; i < kTables; ++i) {
      tables.push_back(game::TablePacker::Pack("table_" + std::to_string(i), MakeGrid(random, kTotalBytes / kTables)));
      storedBytes += tables.back().bytes.size();
    }
    const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
    engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
    engine::FileIO::WriteAllBytes(path, game::TablePacker::BuildDataBundle(tables, 1));
  }
  ~Fixture() {
    game::AssetBundleManager::ResetToStart();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Made and removed by main, around the runs.
Fixture* fixture = nullptr;
Fixture& Data() { return *fixture; }

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Data().storedBytes));
}

// The whole client path: the text asset from the open bundle, hash and
// manifest check, decipher, cells.
void BM_LoadVerifyDecipher(benchmark::State& state) {
  game::DataTable::GetHashManifest();
  size_t cells = 0;
  for (auto _ : state) {
    for (const game::PackedTable& packed : Data().tables) {
      game::DataTable table;
      table.Read(packed.name);
      if (table.status() != game::DataTable::ReadStatus::Loaded) state.SkipWithError("a table did not load");
      cells += static_cast<size_t>(table.rowCount()) * static_cast<size_t>(table.columnCount());
    }
  }
  benchmark::DoNotOptimize(cells);
  SetBytes(state);
}
BENCHMARK(BM_LoadVerifyDecipher)->Unit(benchmark::kMillisecond);

// The same without the bundle: the stored bytes already in memory.
void BM_VerifyDecipher(benchmark::State& state) {
  for (auto _ : state) {
    for (const game::PackedTable& packed : Data().tables) {
      game::DataTable table;
      table.ReadBytes(packed.bytes, packed.name);
      benchmark::DoNotOptimize(table.rowCount());
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_VerifyDecipher)->Unit(benchmark::kMillisecond);

void BM_ContentHash(benchmark::State& state) {
  for (auto _ : state) {
    for (const game::PackedTable& packed : Data().tables) benchmark::DoNotOptimize(game::DataTable::ComputeContentHash(packed.bytes));
  }
  SetBytes(state);
}
BENCHMARK(BM_ContentHash)->Unit(benchmark::kMillisecond);

void BM_Decipher(benchmark::State& state) {
  for (auto _ : state) {
    for (const game::PackedTable& packed : Data().tables) benchmark::DoNotOptimize(game::TableCipher::Decrypt(packed.bytes));
  }
  SetBytes(state);
}
BENCHMARK(BM_Decipher)->Unit(benchmark::kMillisecond);

void BM_DecodeCells(benchmark::State& state) {
  std::vector<std::string> plain;
  for (const game::PackedTable& packed : Data().tables) plain.push_back(game::TableCipher::Decrypt(packed.bytes));
  for (auto _ : state) {
    for (const std::string& p : plain) {
      std::string error;
      benchmark::DoNotOptimize(game::DataTable::DecodePlain(p, error));
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_DecodeCells)->Unit(benchmark::kMillisecond);

// OpenSSL's MD5 over the same stored bytes.
void BM_Md5(benchmark::State& state) {
  for (auto _ : state) {
    for (const game::PackedTable& packed : Data().tables) benchmark::DoNotOptimize(engine::Md5(packed.bytes));
  }
  SetBytes(state);
}
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond);

// Console output as usual, plus the median time of each benchmark over its
// repetitions for the summary.
class SummaryReporter : public game::BenchSummary {
 public:
  void PrintSummary() const {
    const double md5 = MBps("BM_Md5");
    std::printf("\n%d tables, %.2f MB stored; median of each benchmark's repetitions (MB = 2^20 bytes)\n", kTables,
                static_cast<double>(Data().storedBytes) / (1 << 20));
    for (const char* name :
         {"BM_LoadVerifyDecipher", "BM_VerifyDecipher", "BM_ContentHash", "BM_Decipher", "BM_DecodeCells", "BM_Md5"}) {
      const double rate = MBps(name);
      if (rate <= 0) continue;
      std::printf("%-22s %8.1f MB/s  %6.2fx the time of MD5\n", name, rate, md5 > 0 ? md5 / rate : 0.0);
    }
  }

 private:
  double MBps(const std::string& name) const {
    const double seconds = MedianSeconds(name);
    return seconds > 0 ? static_cast<double>(Data().storedBytes) / (1 << 20) / seconds : 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!game::BenchSummary::Initialize(argc, argv)) return 1;
  Fixture data;
  fixture = &data;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  fixture = nullptr;
  return 0;
}
