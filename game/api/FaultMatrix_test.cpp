// A thousand commands through a server that fails one batch in ten, with
// faults drawn from a seeded generator: every command ends either completed
// exactly once or dropped exactly once with its failure code; none is
// completed twice, none is both, and none silently vanishes.

#include <gtest/gtest.h>

#include <set>

#include "game/api/NetTestFixture_test.h"

namespace game {
namespace {

using Fault = FakeGameServer::Fault;

TEST_F(NetTest, AThousandCommandsThroughRandomFaultsAreEachSettledOnce) {
  constexpr int kCommands = 1000;
  constexpr int kBurst = 8;
  server_->SetRandomFaults(20240607u, 10,
                           {Fault::Http500, Fault::CloseConnection, Fault::TruncateBody, Fault::BadSignature,
                            Fault::DropElement, Fault::UnknownSequence, Fault::Delay, Fault::EmptyBody});
  // Server codes too: one command number in fifty is refused, one asks for a player-data refresh.
  server_->SetReply(240049, [](const FakeGameServer::Command&) { return FakeGameServer::Element(1009014); });
  server_->SetReply(240020, [](const FakeGameServer::Command&) { return FakeGameServer::Element(10001005); });
  server_->SetReply(130001, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });

  std::vector<std::shared_ptr<TestCommand>> messages;
  std::set<int64_t> codes;
  int enqueued = 0;
  int frames = 0;
  int framesInFlight = 0;
  size_t delayHandledAt = 0;  // the server's batch count when the last held batch was timed out
  const int frameCap = 200000;
  auto allSettled = [&] {
    if (enqueued < kCommands) return false;
    for (const auto& m : messages) {
      if (!m->settled()) return false;
    }
    return true;
  };

  while (!allSettled() && frames < frameCap) {
    ++frames;
    const int32_t state = net().GetState();
    if (state == NetworkManager::kStateTimeoutBox || state == NetworkManager::kStateErrorBox) {
      // Let the error report go, then press the box's button (a restart).
      ASSERT_TRUE(Settle());
      ASSERT_FALSE(boxes().empty());
      auto onButton = boxes().back().onButton;
      ASSERT_TRUE(onButton);
      onButton();
      continue;
    }
    if (state == NetworkManager::kStateIdle && enqueued < kCommands && net().commands().size() < kBurst) {
      for (int i = 0; i < kBurst && enqueued < kCommands; ++i, ++enqueued) {
        // Command numbers cycle so that some hit the scripted codes above.
        messages.push_back(Command(240000 + enqueued % 50));
        net().Enqueue(messages.back(), i == kBurst - 1);
      }
    }
    framesInFlight = state == NetworkManager::kStateBatch ? framesInFlight + 1 : 0;
    const bool held = server_->lastBatchFault() == Fault::Delay && server_->batchCount() != delayHandledAt;
    if (state == NetworkManager::kStateBatch && (held || framesInFlight > 2000)) {
      // The server holds it: let the time-out run out on the clock.
      delayHandledAt = server_->batchCount();
      Frame(31.0f);
      framesInFlight = 0;
      continue;
    }
    Frame(state == NetworkManager::kStateIdle ? 0.5f : 0.0f);
    if (net().GetState() == NetworkManager::kStateBatch) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(allSettled()) << "frames " << frames;

  int completedCount = 0;
  int droppedCount = 0;
  for (const auto& m : messages) {
    const int completions = completed_.count(m->sequence) ? completed_[m->sequence] : 0;
    const size_t drops = dropped_.count(m->sequence) ? dropped_[m->sequence].size() : 0;
    ASSERT_EQ(completions + static_cast<int>(drops), 1) << "sequence " << m->sequence;
    if (completions == 1) {
      EXPECT_TRUE(m->answered);
      ++completedCount;
    } else {
      EXPECT_TRUE(m->dropped);
      EXPECT_EQ(dropped_[m->sequence][0], m->resultCode);
      codes.insert(m->resultCode);
      ++droppedCount;
    }
  }
  EXPECT_EQ(completedCount + droppedCount, kCommands);
  // The faults did happen, and most commands still got through.
  EXPECT_GT(droppedCount, 0);
  EXPECT_GT(completedCount, kCommands / 2);
  EXPECT_TRUE(codes.count(201) || codes.count(401));
  EXPECT_TRUE(codes.count(1009014));
  EXPECT_TRUE(codes.count(10001005));
  EXPECT_GT(restarts_, 0);
}

}  // namespace
}  // namespace game
