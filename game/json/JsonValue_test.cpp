/*
 * Pins the parser, printer, editing, merge and conversion rules of the JSON tree by comparing
 * printed text. Most checks parse a short text, act on the tree and compare its Format() output,
 * so a change in printing can fail tests about other things. Exceptions are checked where input is
 * out of range, a node has no names, or a name repeats.
 */
#include "game/json/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

std::string RoundTrip(std::string_view text, bool strict = false) { return JsonValue::FromText(text, strict)->Format(); }

TEST(JsonValue, ParsesByItsOwnRules) {
  struct Case {
    std::string text;
    std::string printed;
    bool strict = false;
  };
  // The text "5" is listed twice because the strict flag turns a bare number into Null, while a
  // strict object text still parses. In "1,000" the comma is dropped from the number, giving 1000.
  const Case cases[] = {
      {" True ", "true"},
      {"NULL", "null"},
      {"fAlse", "false"},
      {"\"quoted\"", "\"quoted\""},
      {"\"", "\"\""},
      {"\"a\\b\"", "\"a\\b\""},  // a backslash is kept and printed as it stands
      {"5", "5"},
      {"5", "null", true},
      {"-1.5e3", "-1500"},
      {"1,000", "1000"},
      {"0.1", "0.1"},
      {"Infinity", "Infinity"},
      {"-Infinity", "-Infinity"},
      {"NaN", "NaN"},
      {"word", "null"},
      {"", "null"},
      {"{\"a\":1,\"b\":[true,null]}", "{\"a\":1,\"b\":[true,null]}"},
      {"{ \"a\" : 1 , \"b\" : [ true , null ] }", "{\"a\":1,\"b\":[true,null]}", true},
      {"[1,2", "[1]"},  // only the pieces a comma ended
      {"[1,,2,]", "[1,2]"},
      {"[1] trailing, 3", "[1]"},
      {"{\"s\":\"x,y\",\"t\":\"{\"}", "{\"s\":\"x,y\",\"t\":\"{\"}"},
      {"{\"k\":\"a\\\"b\"}", "{}"},  // the escaped quote ends the string; the next opens one that hides the brace
      {"{1,2}", "{\"\":1,\"\":2}"},
      {"[\"a\" , {\"n\":[1.25,-2]}]", "[\"a\",{\"n\":[1.25,-2]}]"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.text, c.strict), c.printed) << c.text;
  EXPECT_EQ(JsonValue::FromText(std::nullopt)->kind(), JsonValueKind::Null);
  // The largest float is about 3.4e38, so 1e39 parses as a number but cannot be stored. The next
  // check shows that the exception also leaves a nested parse.
  EXPECT_THROW(JsonValue::FromText("1e39"), std::out_of_range);
  EXPECT_THROW(JsonValue::FromText("[1,1e39]"), std::out_of_range);
}

TEST(JsonValue, DeepTextsReadAsNullBeyondTheLimit) {
  const int levels = 3000;
  const std::string text = std::string(levels, '[') + "1" + std::string(levels, ']');
  JsonValueRef node = JsonValue::FromText(text);
  int depth = 0;
  while (node && node->IsArray()) {
    node = node->Item(0);
    ++depth;
  }
  // Item() gives nullptr for a missing item, so this separates a Null node from no node at all.
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->IsNull());
  // The root is level 0, so arrays exist at levels 0 to 1000, which makes 1001; the node at level
  // 1001 is the Null.
  EXPECT_EQ(depth, JsonValue::kMaxDepth + 1);
}

TEST(JsonValue, FormatsPrettyAndStopsAtTheDepthLimit) {
  const JsonValueRef value = JsonValue::FromText("{\"a\":1,\"o\":{\"b\":\"x\"},\"e\":{},\"l\":[]}");
  // Pretty printing puts no space after a colon and keeps empty containers on one line.
  EXPECT_EQ(value->Format(true), "{\n  \"a\":1,\n  \"o\":{\n    \"b\":\"x\"\n  },\n  \"e\":{},\n  \"l\":[]\n}");
  EXPECT_EQ(JsonValue(JsonValueKind::Object).Format(true), "{}");
  EXPECT_EQ(JsonValue(1e7f).Format(), "1E+07");
  EXPECT_EQ(JsonValue(1e-5f).Format(), "1E-05");

  // A chain deeper than the limit prints nothing below it; a tree holding
  // itself prints without running out of stack.
  JsonValueRef root = JsonValue::CreateArray();
  JsonValueRef at = root;
  // With the root this makes 1101 nested arrays, 100 more than get printed.
  for (int i = 0; i < 1100; ++i) {
    JsonValueRef next = JsonValue::CreateArray();
    at->AppendItem(next);
    at = next;
  }
  const std::string printed = root->Format();
  EXPECT_EQ(printed, std::string(1001, '[') + std::string(1001, ']'));
  JsonValueRef loop = JsonValue::CreateArray();
  loop->AppendItem(loop);
  // The self-holding array prints 1001 opening and 1001 closing brackets, 2002 characters.
  EXPECT_EQ(loop->Format().size(), 2002u);
  // The array owns a reference to itself, so without this its count would never reach zero and it
  // would leak.
  loop->SetItem(0, nullptr);  // break the cycle
}

TEST(JsonValue, Editing) {
  JsonValue array(JsonValueKind::Array);
  array.AppendItem(true);
  array.AppendItem(2);
  array.AppendItem("three");
  array.AppendItem(JsonValueRef());  // ignored
  // Adding a member turns the array into an object, and its three items take their indexes as
  // names.
  array.AppendMember("x", 1.5f);
  EXPECT_TRUE(array.IsObject());
  EXPECT_EQ(*array.Names(), (std::vector<std::string>{"0", "1", "2", "x"}));
  EXPECT_EQ(array.Format(), "{\"0\":true,\"1\":2,\"2\":\"three\",\"x\":1.5}");
  array.ReplaceMember("0", false);  // moves to the end
  array.RemoveMember("1");
  EXPECT_EQ(array.Format(), "{\"2\":\"three\",\"x\":1.5,\"0\":false}");
  EXPECT_EQ(array.Item(3), nullptr);
  EXPECT_EQ(array.ItemCount(), 3);
  EXPECT_EQ(JsonValue(true).ItemCount(), -1);
  EXPECT_THROW(JsonValue(true).RemoveMember("a"), std::logic_error);

  // The filler receives a Null node, which becomes an object through its first AppendMember.
  JsonValue filled([](JsonValue& v) { v.AppendMember("k", "v"); });
  EXPECT_EQ(filled.Format(), "{\"k\":\"v\"}");
  JsonValue other(JsonValueKind::Null);
  other.TakeOver(filled);
  EXPECT_EQ(other.Format(), filled.Format());
  other.Reset();
  EXPECT_EQ(other.Format(), "null");
  EXPECT_EQ(filled.Duplicate()->Format(), filled.Format());
}

TEST(JsonValue, ReadingMembers) {
  const JsonValueRef value = JsonValue::FromText("{\"f\":-2.7,\"t\":\"txt\",\"b\":true,\"f\":9}");
  int32_t i = 0;
  // Starts at 7 so that the 0 expected below proves a write: -2.7 saturates to 0 as an unsigned
  // number.
  uint32_t u = 7;
  float f = 0;
  std::string s;
  bool b = false;
  value->ReadMember("f", i);
  value->ReadMember("f", u);
  value->ReadMember("f", f);
  value->ReadMember("t", s);
  value->ReadMember("b", b);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0u);
  EXPECT_FLOAT_EQ(f, -2.7f);  // the first of a repeated name
  EXPECT_EQ(s, "txt");
  EXPECT_TRUE(b);
  std::string missing;
  value->ReadMember("nope", i, [&](const std::string& name) { missing = name; });
  EXPECT_EQ(missing, "nope");
  EXPECT_TRUE(value->ContainsAllMembers({"f", "t"}));
  // Names match by exact case, so "T" does not find "t".
  EXPECT_FALSE(value->ContainsAllMembers({"f", "T"}));
  EXPECT_EQ((*value)["t"]->Text(), "txt");
  // An array's items have no names, so "0" is not taken as an index.
  EXPECT_EQ(JsonValue::FromText("[1]")->FindMember("0"), nullptr);
}

TEST(JsonValue, Merging) {
  const JsonValueRef left = JsonValue::FromText("{\"a\":1,\"o\":{\"x\":1},\"l\":[1,{\"p\":1}]}");
  left->MergeFrom(*JsonValue::FromText("{\"a\":2,\"o\":{\"y\":2},\"l\":[5,{\"q\":2}],\"n\":[7],\"s\":\"t\"}"));
  // The containers "o" and "l" merge in place and keep their positions, whereas "a" is replaced
  // and so moves behind them. Array items pair by index: 5 replaces 1, and the two objects at
  // index 1 join their members.
  EXPECT_EQ(left->Format(), "{\"o\":{\"x\":1,\"y\":2},\"l\":[5,{\"p\":1,\"q\":2}],\"a\":2,\"n\":[7],\"s\":\"t\"}");
  const JsonValueRef shorter = JsonValue::FromText("[1]");
  shorter->MergeFrom(*JsonValue::FromText("[2,3]"));
  // With two items against one, neither is the first item replaced nor the second appended.
  EXPECT_EQ(shorter->Format(), "[1]");
  JsonValue empty;
  empty.MergeFrom(*JsonValue::FromText("[true]"));
  EXPECT_EQ(empty.Format(), "[true]");
}

TEST(JsonValue, TextMapAndForm) {
  const JsonValueRef value = JsonValue::FromText("{\"s\":\"a b\",\"n\":0.5,\"b\":false,\"o\":{},\"z\":null}");
  const auto map = value->ToTextMap();
  ASSERT_TRUE(map);
  // The object and the null have no text form here and are left out.
  EXPECT_EQ(map->keys(), (std::vector<std::string>{"s", "n", "b"}));
  EXPECT_EQ(map->at("n"), "0.5");
  // The map spells flags with a capital, unlike Format(), which prints false.
  EXPECT_EQ(map->at("b"), "False");
  EXPECT_FALSE(JsonValue::FromText("[1]")->ToTextMap());
  EXPECT_THROW(JsonValue::FromText("{\"a\":1,\"a\":2}")->ToTextMap(), std::invalid_argument);

  const engine::WWWForm form = JsonValue::ToForm(*value);
  // Unlike the text map, the form keeps all five members, the object and the null included.
  ASSERT_EQ(form.fields().size(), 5u);
  EXPECT_EQ(form.fields()[0], (std::pair<std::string, std::string>("s", "a b")));
  EXPECT_EQ(form.fields()[3], (std::pair<std::string, std::string>("o", "{}")));
  const engine::WWWForm list = JsonValue::ToForm(*JsonValue::FromText("[\"x\",[1]]"));
  EXPECT_EQ(list.fields()[1], (std::pair<std::string, std::string>("1", "[1]")));
}

}  // namespace
}  // namespace game
