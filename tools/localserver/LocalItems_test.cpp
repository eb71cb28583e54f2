// The local server's item stacks: a stack handed over is listed with its
// key and count, replacing it answers the count it held, and a count of 0
// takes it out of the list.

#include "tools/localserver/LocalItems.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"

namespace localserver {
namespace {

TEST(LocalItemsTest, AStackIsListedUntilItsCountIsTakenBack) {
  LocalItems items;
  EXPECT_EQ(game::JsonCodec::Serialize(items.ListReply()), "[]");
  EXPECT_EQ(items.SetStackForSetup("3003", 5), 0);
  EXPECT_EQ(game::JsonCodec::Serialize(items.ListReply()), R"([{"kind":"2","item_key":"3003","count":"5"}])");
  EXPECT_EQ(items.SetStackForSetup("3003", 2), 5);
  EXPECT_EQ(items.Stack("3003"), 2);
  EXPECT_EQ(items.SetStackForSetup("3003", 0), 2);
  EXPECT_EQ(game::JsonCodec::Serialize(items.ListReply()), "[]");
  EXPECT_EQ(items.Stack("3003"), 0);
}

}  // namespace
}  // namespace localserver
