#include "game/json/JsonData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {
namespace {

// One value of every kind, texts on both sides of the inline size.
std::vector<JsonData> EveryKind() {
  return {JsonData(),
          JsonData(true),
          JsonData(std::int64_t{-7}),
          JsonData(std::uint64_t{18446744073709551615ull}),
          JsonData(2.5),
          JsonData(0.25f),
          JsonData("short"),
          JsonData("a text well past the sixteen bytes kept inline"),
          JsonData(JsonList{JsonData(1), JsonData("x"), JsonData(JsonList{JsonData()})}),
          JsonData(JsonObject{{"a", 1}, {"b", JsonObject{{"c", "deep text past sixteen bytes"}}}})};
}

// Copying, moving and assigning between every two kinds gives the source's
// value; a copy stays apart from its source.
TEST(JsonData, CopiesMovesAndAssignmentsBetweenEveryKind) {
  const std::vector<JsonData> values = EveryKind();
  for (const JsonData& from : values) {
    for (const JsonData& to : values) {
      JsonData copied = to;
      copied = from;
      EXPECT_EQ(copied, from);
      JsonData moved = to;
      JsonData source = from;
      moved = std::move(source);
      EXPECT_EQ(moved, from);
      JsonData built(std::move(moved));
      EXPECT_EQ(built, from);
    }
    JsonData copy = from;
    if (auto* text = copy.If<std::string>()) *text += "!";
    if (auto* list = copy.If<JsonList>()) list->emplace_back(5);
    if (auto* object = copy.If<JsonObject>()) object->insert_or_assign("z", 5);
    if (from.IsString() || from.IsList() || from.IsObject()) {
      EXPECT_NE(copy, from);
    }
  }
}

TEST(JsonData, KindsStayApart) {
  EXPECT_NE(JsonData(1), JsonData(1.0));
  EXPECT_NE(JsonData(1.0), JsonData(1.0f));
  EXPECT_NE(JsonData(), JsonData(false));
  EXPECT_NE(JsonData("1"), JsonData(1));
  EXPECT_EQ(JsonData(std::uint64_t{5}).kind(), JsonKind::Int);
  const JsonData text("t");
  EXPECT_EQ(text.If<std::int64_t>(), nullptr);
  EXPECT_NE(text.If<std::string>(), nullptr);
  EXPECT_THROW(text.Get<JsonList>(), std::bad_variant_access);
  EXPECT_NO_THROW(JsonData().Get<std::monostate>());
}

// Enough members that the hash index holds many keys under each of its
// eight-bit tags: every key is found at its place, missing ones are not,
// and erasing keeps the rest findable and in order.
TEST(JsonObject, LargeObjectsFindEveryKeyThroughTheirIndex) {
  JsonObject object;
  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i) object.insert_or_assign("key" + std::to_string(i), i);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_NE(object.find("key" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(object.at("key" + std::to_string(i)), JsonData(i));
    EXPECT_EQ(object.find("key" + std::to_string(i + kCount)), nullptr) << i;
  }
  EXPECT_FALSE(object.insert_or_assign("key10", "again").second);
  EXPECT_EQ(object.member_at(10).value, JsonData("again"));
  for (int i = 0; i < kCount; i += 3) EXPECT_TRUE(object.erase("key" + std::to_string(i)));
  std::size_t at = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::string key = "key" + std::to_string(i);
    if (i % 3 == 0) {
      EXPECT_FALSE(object.contains(key));
    } else {
      EXPECT_EQ(object.member_at(at++).key(), key);
      EXPECT_TRUE(object.contains(key));
    }
  }
  EXPECT_EQ(at, object.size());
}

}  // namespace
}  // namespace game
