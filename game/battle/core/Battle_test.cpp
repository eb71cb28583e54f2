// The battle object: a restart leaves nothing of the battle before it and
// keeps every registry where it was; each thread has a battle of its own,
// so two battles on two threads at once go through the very states they go
// through alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBattleGenerator.h"
#include "game/battle/demo/DemoBattlePins_test.h"
#include "game/battle/demo/DemoContentFixture_test.h"
#include "game/battle/units/PathRequestManager.h"

namespace game {
namespace {

class BattleRestartTest : public ::testing::Test {
 protected:
  void SetUp() override { Battle::Restart(); }
  void TearDown() override { Battle::Restart(); }
};

TEST_F(BattleRestartTest, ARestartStartsEveryPartAfreshWhereItWas) {
  BattleWorld& world = BattleWorld::Instance();
  NotifierRegistry& notifiers = NotifierRegistry::Instance();
  PathRequestManager& paths = PathRequestManager::Instance();
  world.stopped = true;
  notifiers.Register("7", nullptr);
  paths.SetNextId(40);
  BattleRandom::Seed(99);
  BattleClock::AddTime(Fixed::FromRaw(5 * Fixed::kOneRaw));
  BattleCommandLog::Instance().Seed = 12;
  BattleEntity::simulationRunning = true;
  BattleSettings::DamageBonusPercent = 30;

  Battle::Restart();

  // An object that kept a registry's address (a building keeps the notifier
  // table's) reaches the new one there.
  EXPECT_EQ(&BattleWorld::Instance(), &world);
  EXPECT_EQ(&NotifierRegistry::Instance(), &notifiers);
  EXPECT_EQ(&PathRequestManager::Instance(), &paths);
  EXPECT_FALSE(world.stopped);
  EXPECT_FALSE(notifiers.HasTable());
  EXPECT_EQ(paths.GetNextId(), 0);
  EXPECT_EQ(BattleRandom::GetStateWords(), (uint64_t{1234} << 32) | 4321u);
  EXPECT_EQ(BattleClock::GetTime(), BattleClock::GetDeltaTime());
  EXPECT_EQ(BattleCommandLog::Instance().Seed, 0);
  EXPECT_FALSE(BattleEntity::simulationRunning);
  EXPECT_EQ(BattleSettings::DamageBonusPercent, 0);
}

TEST_F(BattleRestartTest, EachThreadHasABattleOfItsOwn) {
  BattleWorld::Instance().stopped = true;
  BattleRandom::Seed(99);
  BattleSettings::DamageBonusPercent = 30;
  bool stopped = true;
  uint64_t words = 0;
  int32_t bonus = -1;
  Fixed hitValueMax;
  const BattleWorld* world = nullptr;
  std::thread other([&] {
    // What the tables set before the thread's battle is made stays: only a
    // restart starts the settings afresh.
    BattleSettings::HitValueMax = Fixed::FromRaw(7 * Fixed::kOneRaw);
    world = &BattleWorld::Instance();
    stopped = world->stopped;
    words = BattleRandom::GetStateWords();
    bonus = BattleSettings::DamageBonusPercent;
    hitValueMax = BattleSettings::HitValueMax;
    BattleWorld::Instance().stopped = true;
  });
  other.join();
  EXPECT_NE(world, &BattleWorld::Instance());
  EXPECT_FALSE(stopped);
  EXPECT_EQ(words, (uint64_t{1234} << 32) | 4321u);
  EXPECT_EQ(bonus, 0);
  EXPECT_EQ(hitValueMax, Fixed::FromRaw(7 * Fixed::kOneRaw));
  // This thread's battle is as it was left.
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_EQ(BattleRandom::GetStateWords(), (uint64_t{99} << 32) | ~uint32_t{99});
  EXPECT_EQ(BattleSettings::DamageBonusPercent, 30);
  EXPECT_EQ(BattleSettings::HitValueMax, Fixed::FromRaw(100 * Fixed::kOneRaw));
}

using BattleThreadsTest = DemoContentTest;

TEST_F(BattleThreadsTest, DeterminismOfTheDemoBattleAndGeneratedBattlesOnTwoThreadsAtOnce) {
  // Alone first: the demo battle's states tick by tick.
  const DemoScenario demo = DemoBattle::DemoAttack(content_);
  const DemoPlay alone = DemoBattle::Play(content_, demo);
  ASSERT_EQ(alone.result.finalHash, DemoBattlePins::kDemoFinalHash);

  // Then on two threads at once, each with its runtime and battle: the demo
  // battle again and again while the generated battles of the first twenty
  // seeds are played live and replayed.
  std::atomic<int> ready{0};
  auto startTogether = [&ready] {
    ready.fetch_add(1);
    while (ready.load() < 2) std::this_thread::yield();
  };
  std::atomic<bool> generatedDone{false};
  std::vector<DemoPlay> demoPlays;
  std::vector<DemoBattleCheck> checks;
  std::thread demoThread([&] {
    startTogether();
    do {
      demoPlays.push_back(DemoBattle::Play(content_, demo));
    } while (!generatedDone.load());
  });
  std::thread generatedThread([&] {
    startTogether();
    for (uint32_t seed = 1; seed <= 20; ++seed) checks.push_back(DemoBattleGenerator::Check(content_, seed));
    generatedDone.store(true);
  });
  demoThread.join();
  generatedThread.join();

  ASSERT_FALSE(demoPlays.empty());
  for (const DemoPlay& play : demoPlays) {
    ASSERT_EQ(play.hashes.size(), alone.hashes.size());
    for (size_t i = 0; i < alone.hashes.size(); ++i) ASSERT_EQ(play.hashes[i], alone.hashes[i]) << "tick " << i;
    EXPECT_EQ(play.result, alone.result);
    EXPECT_EQ(play.report, alone.report);
  }
  uint64_t digest = DemoBattlePins::kDigestStart;
  ASSERT_EQ(checks.size(), 20u);
  for (const DemoBattleCheck& check : checks) {
    // Live and replayed, every tick's state the same.
    EXPECT_TRUE(check.matched) << "seed " << check.seed << ": tick " << check.ticksMatched + 1 << " of "
                               << check.frames << " differs";
    digest = DemoBattlePins::Fold(digest, check.finalHash);
  }
  EXPECT_EQ(digest, DemoBattlePins::kGeneratedDigestOf20) << "0x" << std::hex << digest;
}

}  // namespace
}  // namespace game
