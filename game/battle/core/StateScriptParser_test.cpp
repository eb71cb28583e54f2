/*
 * Pins down how state script text is read into script objects and written back, and the values the
 * battle settings start with. The parser tests run on a fixture that resets the script cache and
 * the playing flag, both shared by the whole process. They cover typed reading, parts that are
 * skipped, texts that throw, the round trip through ToText, and caching, which needs the flag on.
 * The settings test stands apart and restarts the battle first.
 */
#include "game/battle/core/StateScriptParser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/Application.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/ScriptKeys.h"

namespace game {
namespace {

// Both pieces of state outlive a test, so they are reset on each side of it: a test that turns the
// playing flag on, or stops halfway, cannot hand its cache to the next one.
class StateScriptParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StateScriptParser::ClearCacheForTesting();
    engine::Application::SetIsPlaying(false);
  }
  void TearDown() override {
    StateScriptParser::ClearCacheForTesting();
    engine::Application::SetIsPlaying(false);
  }
};

TEST_F(StateScriptParserTest, ReadsStatesActionsAndTypedAttributes) {
  const std::string text =
      "0;act=6,t=0.5,name=Body,clip=idle;act=21,t=0,rnd=1:2.5|"
      "5;act=13,t=0,vec=1:-2:0.25,local=true,count=30,on= False ,loop=2|"
      "7";
  const auto script = StateScriptParser::Parse(text);
  ASSERT_EQ(script->size(), 3u);
  EXPECT_EQ(script->states().entry_at(0).first, 0);
  EXPECT_EQ(script->states().entry_at(1).first, 5);
  EXPECT_EQ(script->states().entry_at(2).first, 7);

  const ScriptActionList& idle = *script->Find(0);
  ASSERT_EQ(idle.size(), 2u);
  EXPECT_EQ(idle[0].GetInt16(ScriptKeys::Action), 6);
  EXPECT_FLOAT_EQ(idle[0].GetFloat(ScriptKeys::Time), 0.5f);
  EXPECT_FLOAT_EQ(idle[0].GetTime(), 0.5f);
  EXPECT_FLOAT_EQ(idle[1].GetTime(), 0.0f);
  EXPECT_EQ(idle[0].GetText(ScriptKeys::Name), "Body");
  EXPECT_EQ(idle[0].GetText(ScriptKeys::Clip), "idle");
  EXPECT_EQ(idle[1].GetVector2(ScriptKeys::RandomRange).y, 2.5f);

  const ScriptAction& move = (*script->Find(5))[0];
  const engine::Vector3 v = move.GetVector3(ScriptKeys::Vector);
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, -2.0f);
  EXPECT_EQ(v.z, 0.25f);
  EXPECT_TRUE(move.GetBool(ScriptKeys::IsLocal));
  // The text has " False " with blanks around it and a lower-case "true" before it; reading
  // accepts both, while writing gives only "True" and "False".
  EXPECT_FALSE(move.GetBool(ScriptKeys::Switch));
  EXPECT_EQ(move.GetInt32(ScriptKeys::Count), 30);
  EXPECT_EQ(move.GetInt16(ScriptKeys::LoopType), 2);
  // The delay read from its place is the attribute, wherever it stands.
  ScriptAction late;
  late.Add(std::string(ScriptKeys::Action), int16_t{1});
  // GetTime has no default: an action without t throws instead of starting at 0.
  EXPECT_THROW(late.GetTime(), std::out_of_range);
  late.Add(std::string(ScriptKeys::Time), 2.25f);
  EXPECT_FLOAT_EQ(late.GetTime(), 2.25f);

  // A record of only a state number has an empty list.
  ASSERT_NE(script->Find(7), nullptr);
  EXPECT_TRUE(script->Find(7)->empty());
  EXPECT_EQ(script->Find(8), nullptr);
  EXPECT_EQ(script->Find(70000), nullptr);
}

TEST_F(StateScriptParserTest, LenientPartsKeepTheRestOfTheAction) {
  const auto script = StateScriptParser::Parse("1;act=9,colour=red,vec=1:2,rnd=1:2:3,count=lots,broken,a=b=c,name=Fx");
  const ScriptAction& a = (*script->Find(1))[0];
  EXPECT_EQ(a.GetInt16(ScriptKeys::Action), 9);
  EXPECT_FALSE(a.Has("colour"));                 // unknown name
  EXPECT_FALSE(a.Has(ScriptKeys::Vector));       // two components for a Vector3
  EXPECT_FALSE(a.Has(ScriptKeys::RandomRange));  // three for a Vector2
  EXPECT_EQ(a.GetInt32(ScriptKeys::Count), 0);   // not a number
  EXPECT_EQ(a.GetText(ScriptKeys::Name), "Fx");
  // Of the eight attributes act, count and name are left. Name stands last, so it also shows that
  // "broken" and "a=b=c" did not end the action.
  EXPECT_EQ(a.size(), 3u);
}

TEST_F(StateScriptParserTest, MalformedTextsThrow) {
  // The 16-bit limit is 32767, so both 40000 as a state and 70000 as an action number fail, and
  // 1e39 is above the float maximum of about 3.4e38.
  const char* cases[] = {
      "0;act=1|",          // empty record after a trailing separator
      "x;act=1",           // state number not a number
      "40000;act=1",       // state number beyond 16 bits
      "0;act=1|0;act=2",   // a state twice
      "0;act=1,act=2",     // an attribute twice in one action
      "0;t=1.5.2",         // float that does not parse
      "0;t=1e39",          // float beyond single range
      "0;act=70000",       // 16-bit overflow
      "0;on=yes",          // not a bool
      "0;rnd=a:2",         // bad vector component
  };
  for (const char* text : cases) {
    EXPECT_THROW(StateScriptParser::Parse(text), StateScriptError) << text;
  }
}

TEST_F(StateScriptParserTest, WritesTextThatReadsBackTheSame) {
  // Spelled the way ToText writes: "True" with a capital, 1E+08 for the large float. A text with
  // "local=true" would parse but not come back letter for letter. State -3 after 0 shows that
  // records keep the text's order.
  const std::string text =
      "0;act=6,t=0.5,name=Body,clip=idle;act=21,t=0,rnd=1:2.5|"
      "-3;act=13,t=0.001,vec=1:-2:0.25,local=True,count=-30,on=False,dur=1E+08,ease=4,motion=2,mode=1,"
      "idx=3,anchor=Muzzle,val=-0.75|7";
  const auto first = StateScriptParser::Parse(text);
  const std::string written = StateScriptParser::ToText(first.get());
  EXPECT_EQ(written, text);
  // The playing flag is off, so this is a second real parse and not the cached first script.
  const auto second = StateScriptParser::Parse(written);
  EXPECT_EQ(StateScriptParser::ToText(second.get()), written);
  EXPECT_EQ(StateScriptParser::ToText(nullptr), "");
}

TEST_F(StateScriptParserTest, FormatsSingleAttributes) {
  EXPECT_EQ(StateScriptParser::FormatAttribute("colour", ScriptValue(std::in_place_type<int32_t>, 4)), "colour=");
  EXPECT_EQ(StateScriptParser::FormatAttribute(ScriptKeys::Time, ScriptValue(std::in_place_type<float>, 1.25f)),
            "t=1.25");
  EXPECT_EQ(StateScriptParser::FormatAttribute(ScriptKeys::Switch, ScriptValue(std::in_place_type<bool>, true)),
            "on=True");
  EXPECT_THROW(StateScriptParser::FormatAttribute(ScriptKeys::Name, ScriptValue(std::in_place_type<float>, 1.0f)),
               std::bad_variant_access);
}

TEST_F(StateScriptParserTest, SharesParsedScriptsOnlyWhileTheGameRuns) {
  const std::string text = "0;act=1,t=0";
  // Compares the pointers; both temporaries live until the end of the statement, so two scripts
  // cannot share one address by reuse.
  EXPECT_NE(StateScriptParser::Parse(text), StateScriptParser::Parse(text));
  engine::Application::SetIsPlaying(true);
  const auto a = StateScriptParser::Parse(text);
  EXPECT_EQ(StateScriptParser::Parse(text), a);
  // Empty texts give a fresh empty script every time.
  EXPECT_TRUE(StateScriptParser::Parse("")->empty());
  EXPECT_NE(StateScriptParser::Parse(""), StateScriptParser::Parse(""));
  // A failed parse caches nothing.
  EXPECT_THROW(StateScriptParser::Parse("bad"), StateScriptError);
  // A cached result of the first attempt would be returned here instead of throwing again.
  EXPECT_THROW(StateScriptParser::Parse("bad"), StateScriptError);
}

TEST(BattleSettingsTest, StartsWithShieldsOffAndNoBonuses) {
  // The settings are static, so values left by an earlier test must be reset before they are read.
  Battle::Restart();
  EXPECT_FALSE(BattleSettings::ShieldsEnabled);
  EXPECT_TRUE(BattleSettings::CameraOrientationFlag);
  EXPECT_EQ(BattleSettings::DamageBonusPercent, 0);
  EXPECT_EQ(BattleSettings::StructureHealthBonusPercent, 0);
  EXPECT_EQ(BattleSettings::BonusStructureType, 0);
  EXPECT_EQ(BattleSettings::HitValueMax.Raw(), 204800);
  EXPECT_EQ(BattleSettings::CriticalChanceMax.Raw(), 102400);
  EXPECT_EQ(BattleSettings::CriticalDamageFactor.Raw(), 4096);
  EXPECT_FALSE(BattleSettings::FirstCountTable.has_value());
}

}  // namespace
}  // namespace game
