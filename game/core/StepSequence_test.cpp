/*
 * Drives a sequence by hand with steps that write to a shared log, so the order of begin, end and
 * completion can be compared as text.
 */
#include "game/core/StepSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Records its calls; done from the given poll on.
class RecordingStep : public SequenceStep {
 public:
  RecordingStep(std::string name, std::vector<std::string>& log, int doneAtPoll = 1)
      : name_(std::move(name)), log_(log), doneAtPoll_(doneAtPoll) {}
  void Begin() override { log_.push_back(name_ + ".begin"); }
  // Counts its own polls: with doneAtPoll 2 the first poll gives 0 and the second gives 1.
  int32_t Poll() override { return ++polls_ >= doneAtPoll_ ? 1 : 0; }
  void End() override { log_.push_back(name_ + ".end"); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  int doneAtPoll_;
  int polls_ = 0;
};

TEST(StepSequenceTest, OneStepFinishesPerUpdateThenTheCallbackOnce) {
  std::vector<std::string> log;
  StepSequence sequence;
  sequence.Add(std::make_unique<RecordingStep>("a", log));
  // Step b begins in the first update but is first polled in the second, so it ends in the third.
  sequence.Add(std::make_unique<RecordingStep>("b", log, 2));
  sequence.Start([&] { log.push_back("done"); });
  EXPECT_EQ(log, (std::vector<std::string>{"a.begin"}));
  sequence.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"a.begin", "a.end", "b.begin"}));
  sequence.Update();  // b not done yet
  EXPECT_EQ(log.size(), 3u);
  sequence.Update();
  // One update past the end shows that the callback is not called again.
  sequence.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"a.begin", "a.end", "b.begin", "b.end", "done"}));
}

TEST(StepSequenceTest, AnEmptySequenceBeginsNothingAndNeverCompletes) {
  StepSequence sequence;
  bool done = false;
  sequence.Start([&] { done = true; });
  sequence.Update();
  EXPECT_FALSE(done);
}

}  // namespace
}  // namespace game
