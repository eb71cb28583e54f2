/*
 * Checks that the session's store gives each pair of owner and value type its own lasting place,
 * and that a restart resets a model without replacing it. The first test fills the store with many
 * integers and compares addresses and values afterwards; the second goes through a model's
 * Instance and Reset.
 */
#include "game/core/ClientSession.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ModelBase.h"

namespace game {
namespace {

template <int N>
struct Owner {};

template <int... N>
std::vector<int*> HeldInts(std::integer_sequence<int, N...>) {
  // Each N names a different Owner type, so every expansion opens a slot of its own.
  return {&ClientSession::Held<Owner<N>, int>()...};
}

// A model as the game's are: made by InstanceOf, put back by its Reset.
class CountingModel : public ModelBase {
 public:
  static CountingModel& Instance() { return InstanceOf<CountingModel>(); }
  void Reset() override { count = 0; }
  // Starts at 1 so that a 0 read after Instance() proves Reset ran when the model was made.
  int count = 1;
};

TEST(ClientSessionHeldTest, EachOwnerHoldsOneValueThatStaysWhereItWasMadeAsTheStoreGrows) {
  // The -1 lies outside the 0 to 47 that HeldInts uses below, so no later value names this owner.
  int& first = ClientSession::Held<Owner<-1>, int>();
  first = 7;
  // Same owner but another value type: a separate slot, so filling it leaves the integer at 7.
  std::unique_ptr<Owner<-1>>& slot = ClientSession::Held<Owner<-1>>();
  slot = std::make_unique<Owner<-1>>();
  const Owner<-1>* const kept = slot.get();

  // Many more values made after the first: none moves it or shares its place.
  const std::vector<int*> later = HeldInts(std::make_integer_sequence<int, 48>{});
  for (std::size_t i = 0; i < later.size(); ++i) {
    EXPECT_NE(later[i], &first) << i;
    *later[i] = static_cast<int>(i);
  }
  EXPECT_EQ((&ClientSession::Held<Owner<-1>, int>()), &first);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(ClientSession::Held<Owner<-1>>().get(), kept);
  const std::vector<int*> again = HeldInts(std::make_integer_sequence<int, 48>{});
  EXPECT_EQ(again, later);
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(*again[i], static_cast<int>(i)) << i;
}

TEST(ClientSessionHeldTest, AModelTheSessionHoldsIsMadeOnceAndARestartPutsItBackInPlace) {
  CountingModel& model = CountingModel::Instance();
  EXPECT_EQ(model.count, 0) << "made through its Reset";
  model.count = 5;
  EXPECT_EQ(&CountingModel::Instance(), &model);
  ClientSession::Restart();
  EXPECT_EQ(&CountingModel::Instance(), &model);
  EXPECT_EQ(model.count, 0);
}

}  // namespace
}  // namespace game
