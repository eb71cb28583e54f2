#include "game/core/ModelRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/ModelBase.h"

namespace game {
namespace {

std::vector<std::string>& Resets() {
  static std::vector<std::string> resets;
  return resets;
}

class CounterModel : public ModelBase {
 public:
  explicit CounterModel(std::string name = "counter") : name_(std::move(name)) {}
  void Reset() override {
    Resets().push_back(name_);
    value = 0;
  }
  int value = 7;         // reset to 0
  int untouched = 3;     // kept as created
  std::string name_;
};

// Creates another model the first time it is reset inside ResetAll.
class SpawningModel : public ModelBase {
 public:
  void Reset() override {
    Resets().push_back("spawning");
    if (armed) {
      armed = false;
      child = Create<CounterModel>("child");
    }
  }
  bool armed = false;
  std::unique_ptr<CounterModel> child;
};

// The singleton of the accessor test: it stays registered for the process,
// so it counts its resets apart from the other models' list.
class SingletonModel : public ModelBase {
 public:
  void Reset() override { ++resets; }
  static inline int resets = 0;
};

class ModelRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { Resets().clear(); }
};

TEST_F(ModelRegistryTest, CreatedModelsStartResetAndRegisterOnce) {
  const size_t before = ModelRegistry::Count();
  ModelRegistry::ResetAll();  // nothing (of ours) registered: no reset
  EXPECT_TRUE(Resets().empty());

  auto a = ModelBase::Create<CounterModel>("a");
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(Resets(), std::vector<std::string>{"a"});
  ModelRegistry::Register(a.get());
  EXPECT_EQ(ModelRegistry::Count(), before + 1);

  // A second instance outside any accessor registers itself as well.
  auto b = ModelBase::Create<CounterModel>("b");
  EXPECT_EQ(ModelRegistry::Count(), before + 2);

  a->value = 5;
  a->untouched = 9;
  Resets().clear();
  ModelRegistry::ResetAll();
  EXPECT_EQ(Resets(), (std::vector<std::string>{"a", "b"}));  // registration order
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(a->untouched, 9);

  b.reset();  // a destroyed model leaves the list
  EXPECT_EQ(ModelRegistry::Count(), before + 1);
  a.reset();
  EXPECT_EQ(ModelRegistry::Count(), before);
}

TEST_F(ModelRegistryTest, ModelCreatedDuringResetAllIsResetInTheSamePass) {
  auto spawning = ModelBase::Create<SpawningModel>();
  spawning->armed = true;
  Resets().clear();
  ModelRegistry::ResetAll();
  // Reset once by its creation and once more by the pass.
  EXPECT_EQ(Resets(), (std::vector<std::string>{"spawning", "child", "child"}));
  ASSERT_TRUE(spawning->child);
  EXPECT_TRUE(ModelRegistry::Contains(spawning->child.get()));
}

TEST_F(ModelRegistryTest, InstanceIsMadeOnceAndRegistered) {
  // Made (and so reset) before only when the program runs its tests again:
  // then another test's ResetAll has reset it too.
  const int before = SingletonModel::resets;
  SingletonModel& first = ModelBase::InstanceOf<SingletonModel>();
  const int made = SingletonModel::resets;
  SingletonModel& again = ModelBase::InstanceOf<SingletonModel>();
  EXPECT_EQ(&first, &again);
  EXPECT_TRUE(ModelRegistry::Contains(&first));
  // The access that makes it resets it once; no later access does.
  EXPECT_EQ(made - before, before == 0 ? 1 : 0);
  EXPECT_EQ(SingletonModel::resets, made);
}

}  // namespace
}  // namespace game
