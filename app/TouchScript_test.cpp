/*
 * Checks the touch script parser with inline texts and the file loader with files written to a
 * temporary directory. Refusals are matched by a fragment of the error message, with limits such
 * as 3600 and 63 spelled out, so changing a limit or the wording in TouchScript.cpp means changing
 * the expected strings here.
 */
#include "app/TouchScript.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileIO.h"

namespace app {
namespace {

TEST(TouchScriptTest, ReadsTouchesSortedByTimeKeepingLineOrderOnTies) {
  std::string error;
  const auto script = TouchScript::Parse(
      "# seconds slot x z\n"
      "\n"
      "2.5\t1  10 4.5   # the second unit type\r\n"
      "0    0  3  3\n"
      "2.5  0  11 4\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->touches.size(), 3u);
  EXPECT_EQ(script->touches[0].line, 4);
  EXPECT_EQ(script->touches[1].line, 3);
  EXPECT_EQ(script->touches[1].slot, 1);
  EXPECT_FLOAT_EQ(script->touches[1].z, 4.5f);
  EXPECT_DOUBLE_EQ(script->touches[1].seconds, 2.5);
  EXPECT_EQ(script->touches[2].line, 5);
  EXPECT_TRUE(TouchScript::Parse(TouchScript::BuiltInText(), error)) << error;
}

// The lines stand at 6, 3, 1 and 7 seconds, so the sorted kinds are unit, commander, order, skill.
TEST(TouchScriptTest, ReadsCommanderTapsOrdersAndSkillsBesideUnitTouches) {
  std::string error;
  const auto script = TouchScript::Parse(
      "6 order 24 30.5\n"
      "3 commander 2 20 21\n"
      "1 0 3 3\n"
      "7 skill 2 25 26\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->touches.size(), 4u);
  EXPECT_EQ(script->touches[0].kind, ScriptedTouchKind::Unit);
  const ScriptedTouch& tap = script->touches[1];
  EXPECT_EQ(tap.kind, ScriptedTouchKind::Commander);
  EXPECT_EQ(tap.commander, 2);
  EXPECT_FLOAT_EQ(tap.x, 20.0f);
  EXPECT_FLOAT_EQ(tap.z, 21.0f);
  const ScriptedTouch& order = script->touches[2];
  EXPECT_EQ(order.kind, ScriptedTouchKind::Order);
  EXPECT_FLOAT_EQ(order.z, 30.5f);
  EXPECT_DOUBLE_EQ(order.seconds, 6.0);
  const ScriptedTouch& skill = script->touches[3];
  EXPECT_EQ(skill.kind, ScriptedTouchKind::Skill);
  EXPECT_EQ(skill.slot, 2);
  EXPECT_FLOAT_EQ(skill.x, 25.0f);
  EXPECT_FLOAT_EQ(skill.z, 26.0f);
}

// "1 x 3 3" holds no keyword, so its x is refused as a unit slot. "1 commander 1 3" has the four
// fields of a unit line, but the keyword is matched first and asks for five.
TEST(TouchScriptTest, RefusesABadLineNamingItsNumberAndValue) {
  const struct {
    const char* text;
    const char* names;
  } cases[] = {
      {"1 0 3\n", "line 1: needs SECONDS SLOT X Z, found 3"},
      {"1 0 3 3 3\n", "found 5"},
      {"# only comments\n\n", "no touch"},
      {"0 0 1 1\n-1 0 3 3\n", "line 2: seconds from 0 to 3600, not \"-1\""},
      {"nan 0 3 3\n", "not \"nan\""},
      {"1e9 0 3 3\n", "not \"1e9\""},
      {"1 64 3 3\n", "a unit slot from 0 to 63, not \"64\""},
      {"1 x 3 3\n", "not \"x\""},
      {"1 0 3 inf\n", "not \"3 inf\""},
      {"1 0 -1 3\n", "not \"-1 3\""},
      {"1 0 3 3z\n", "not \"3 3z\""},
      {"1 commander 1 3\n", "needs SECONDS commander ID X Z, found 4"},
      {"1 commander 0 3 3\n", "a commander id from 1 to 9999, not \"0\""},
      {"1 commander one 3 3\n", "not \"one\""},
      {"1 order 3\n", "needs SECONDS order X Z, found 3"},
      {"1 order 3 3 3\n", "found 5"},
      {"1 order -3 3\n", "not \"-3 3\""},
      {"x order 3 3\n", "not \"x\""},
      {"1 skill 0 3\n", "needs SECONDS skill SLOT X Z, found 4"},
      {"1 skill 3 3 3\n", "a skill slot from 0 to 2, not \"3\""},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by the one before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(TouchScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " -> " << error;
  }
  std::string many;
  // The <= makes 1001 lines, one past the limit.
  for (size_t i = 0; i <= TouchScript::kMaxTouches; ++i) many += "1 0 3 3\n";
  std::string error;
  EXPECT_FALSE(TouchScript::Parse(many, error));
  EXPECT_NE(error.find("more than 1000 touches"), std::string::npos) << error;
}

TEST(TouchScriptTest, LoadNamesTheFileItCouldNotUse) {
  // The process id keeps test runs at the same time out of each other's directory.
  const std::string dir = (std::filesystem::temp_directory_path() / ("touches-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_FALSE(TouchScript::Load(dir + "/missing.txt", error));
  EXPECT_NE(error.find(dir + "/missing.txt cannot be read"), std::string::npos) << error;
  ASSERT_TRUE(engine::FileIO::WriteAllText(dir + "/bad.txt", "1 0 3\n"));
  EXPECT_FALSE(TouchScript::Load(dir + "/bad.txt", error));
  EXPECT_NE(error.find("bad.txt: touch script line 1"), std::string::npos) << error;
  // A file past the bound is not read at all.
  ASSERT_TRUE(engine::FileIO::WriteAllText(dir + "/huge.txt", std::string(TouchScript::kMaxFileBytes + 1, '#')));
  // The content is one long comment, which Parse would refuse as holding no touch; the size
  // message shows that the bound stopped it first.
  EXPECT_FALSE(TouchScript::Load(dir + "/huge.txt", error));
  EXPECT_NE(error.find("huge.txt is larger than 1048576 bytes"), std::string::npos) << error;
  // The text starts with a UTF-8 byte order mark. Parse does not strip it and would refuse the
  // first field as seconds, so this loads only if the read has removed the mark.
  ASSERT_TRUE(engine::FileIO::WriteAllText(dir + "/good.txt", "\xEF\xBB\xBF" "1 0 3 3\n"));
  const auto good = TouchScript::Load(dir + "/good.txt", error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->touches.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
