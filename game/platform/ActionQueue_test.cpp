/*
 * Checks posting order, failing callbacks and posting during a run, by letting callbacks append to
 * a local list and comparing it after RunAll.
 */
#include "game/platform/ActionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

class ActionQueueTest : public ::testing::Test {
 protected:
  // The queue is shared by the process, so callbacks left by other tests are run off first;
  // otherwise the size checks would count them.
  void SetUp() override { ActionQueue::Instance().RunAll(); }
  void TearDown() override { ActionQueue::Instance().RunAll(); }
  ActionQueue& queue() { return ActionQueue::Instance(); }
};

TEST_F(ActionQueueTest, RunsInPostingOrderOnceAndEmpties) {
  std::vector<std::string> ran;
  queue().RunAll();  // empty: nothing happens
  queue().Enqueue([&] { ran.push_back("a"); });
  // A combined callback counts as one entry and runs its parts in order.
  queue().Enqueue([&] {
    ran.push_back("b1");
    ran.push_back("b2");
    ran.push_back("b3");
  });
  queue().Enqueue([&] { ran.push_back("c"); });
  EXPECT_EQ(queue().size(), 3u);
  queue().RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b1", "b2", "b3", "c"}));
  EXPECT_EQ(queue().size(), 0u);
  queue().RunAll();
  EXPECT_EQ(ran.size(), 5u);
}

TEST_F(ActionQueueTest, AFailingCallbackLeavesTheRestRunningAndNothingQueued) {
  std::vector<int> ran;
  queue().Enqueue([&] { ran.push_back(1); });
  // std::out_of_range derives from std::exception, the type RunAll catches.
  queue().Enqueue([] { throw std::out_of_range("missing entry"); });
  queue().Enqueue([&] { ran.push_back(3); });
  queue().RunAll();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  queue().RunAll();
  EXPECT_EQ(ran, (std::vector<int>{1, 3})) << "nothing runs twice";
}

TEST_F(ActionQueueTest, ACallbackPostedDuringARunWaitsForTheNextRun) {
  std::vector<int> ran;
  queue().Enqueue([&] {
    ran.push_back(1);
    // This Enqueue takes the queue's lock from inside a running callback. It would block if RunAll
    // still held that mutex, so the test also guards the unlocked run.
    queue().Enqueue([&] { ran.push_back(2); });
  });
  queue().RunAll();
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(queue().size(), 1u);
  queue().RunAll();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace game
