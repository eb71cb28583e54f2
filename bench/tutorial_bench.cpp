// The tutorial's per-frame machine on the demo content's tutorial tables:
// TutorialManager::Update while an action waits for the player (its
// completion polled every 12th frame), and while a step waits for its start
// condition (asked every frame), ns per frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"

namespace {

// Writes the demo tutorial tables as the data bundle and indexes them.
std::string LoadTutorialTables() {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("tutorial-bench-" + std::to_string(::getpid()))).string();
  engine::Application::SetDataRoot(root);
  const std::string tables = engine::SourceTreePath("content/tables");
  const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
  engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
  engine::FileIO::WriteAllBytes(
      path, game::TablePacker::BuildDataBundle(
                {game::TablePacker::Pack("tutorial_actions",
                                         game::TablePacker::ReadTableFile(tables + "/tutorial_actions.csv")),
                 game::TablePacker::Pack("tutorial_steps",
                                         game::TablePacker::ReadTableFile(tables + "/tutorial_steps.csv"))},
                1));
  game::TutorialManager::ResetToStart();
  game::TutorialManager::Instance().LoadActions();
  return root;
}

void Finish(const std::string& root) {
  game::TutorialManager::ResetToStart();
  game::GameDataRegistry::ResetToStart();
  game::AssetBundleManager::ResetToStart();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void BM_TutorialUpdateWhileAnActionWaits(benchmark::State& state) {
  engine::Runtime runtime;
  const std::string root = LoadTutorialTables();
  game::TutorialManager& tutorial = game::TutorialManager::Instance();
  tutorial.Start(10);  // step 20: build a type-1 building, which never comes here
  for (int i = 0; i < 20; ++i) tutorial.Update();
  if (tutorial.GetState() != 5 || tutorial.GetActionPhase() != 4) state.SkipWithError("the action does not wait");
  for (auto _ : state) tutorial.Update();
  Finish(root);
}
BENCHMARK(BM_TutorialUpdateWhileAnActionWaits);

void BM_TutorialUpdateWhileAStepWaitsToStart(benchmark::State& state) {
  engine::Runtime runtime;
  const std::string root = LoadTutorialTables();
  game::TutorialManager& tutorial = game::TutorialManager::Instance();
  // Step 140 starts once the timed effect has ended, an hour from now.
  game::PlayerData::GetInfo().timedEndA = static_cast<int32_t>(game::GameClock::NowSeconds() + 3600);
  tutorial.Start(40);
  for (int i = 0; i < 5; ++i) tutorial.Update();
  if (tutorial.GetState() != 1) state.SkipWithError("the step does not wait to start");
  for (auto _ : state) tutorial.Update();
  Finish(root);
}
BENCHMARK(BM_TutorialUpdateWhileAStepWaitsToStart);

}  // namespace

BENCHMARK_MAIN();
