/*
 * Holds the stream reader and the tree reader to one set of expectations. The fixture's tests go
 * the whole way: they pack the demo maps into the map bundle, load by asset name and look at the
 * bundle's state afterwards. The plain tests skip asset and bundle and feed XML text, put together
 * by two small builders, to the static readers. Nearly every check runs once per reader, so a
 * change to one reader that the other doesn't share fails here unless it is one of the documented
 * differences.
 */
#include "game/battle/units/MapLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/SourceTree.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/MapFileKeys.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/TablePacker.h"

namespace game {
namespace {

// All arguments are pasted in unescaped. The extra text follows the last attribute directly, so it
// must bring its own leading space, as " params=\"x\"" does. Without it the element has no
// parameter attribute, which is the case where the two readers differ.
std::string Object(const std::string& id, const std::string& extra = "",
                   const std::string& position = "(1,2,3)", const std::string& rotation = "(0,0,0,1)") {
  return "<object id=\"" + id + "\" kind=\"1\" subtype=\"2\" level=\"3\" extraa=\"4\" extrab=\"5\" position=\"" +
         position + "\" rotation=\"" + rotation + "\" sharea=\"6\" shareb=\"7\" sharec=\"8\"" + extra + "/>";
}

// The body isn't checked, so a case can pass an unclosed element and get a malformed document.
std::string Map(const std::string& body) { return "<map>" + body + "</map>"; }

// The keys come in the order the records were read, so comparing this list checks the order as
// well as the ids.
std::vector<int32_t> Ids(const BattleMap& map) { return map.records.keys(); }

// Leaves Params out on purpose, since the readers differ there for an object without the
// attribute. The floats are compared exactly, because both readers start from the same text.
void ExpectSameRecord(const MapRecord& a, const MapRecord& b) {
  EXPECT_EQ(a.Id, b.Id);
  EXPECT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(a.Subtype, b.Subtype);
  EXPECT_EQ(a.Level, b.Level);
  EXPECT_EQ(a.ExtraA, b.ExtraA);
  EXPECT_EQ(a.ExtraB, b.ExtraB);
  EXPECT_EQ(a.Position.x, b.Position.x);
  EXPECT_EQ(a.Position.y, b.Position.y);
  EXPECT_EQ(a.Position.z, b.Position.z);
  EXPECT_EQ(a.Rotation.x, b.Rotation.x);
  EXPECT_EQ(a.Rotation.y, b.Rotation.y);
  EXPECT_EQ(a.Rotation.z, b.Rotation.z);
  EXPECT_EQ(a.Rotation.w, b.Rotation.w);
  EXPECT_EQ(a.ShareA, b.ShareA);
  EXPECT_EQ(a.ShareB, b.ShareB);
  EXPECT_EQ(a.ShareC, b.ShareC);
}

class MapLoaderTest : public DataTest {
 protected:
  // Must run before a load by name, as the loaders find the maps only through this bundle.
  void PackDemoMaps() {
    WriteBundleBytes(MapLoader::kMapBundle, TablePacker::BuildMapBundle(engine::SourceTreePath("content/maps")));
  }
};

// The demo map through bundle 4, packed as tablepack packs it: both readers
// give the same map, but for the parameter text of an object without one.
TEST_F(MapLoaderTest, DemoMapReadsTheSameThroughBothReaders) {
  PackDemoMaps();
  BattleMap streamed;
  const MapLoadResult a = MapLoader::Instance().LoadFromAsset("demo_outpost", streamed);
  ASSERT_TRUE(a.ok()) << a.message;
  EXPECT_TRUE(a.found);
  EXPECT_FALSE(AssetBundleManager::Instance().IsOpen(MapLoader::kMapBundle));  // unloaded after the read

  BattleMap tree;
  // The first load left the bundle closed, so this one also shows that it can be opened again.
  const MapLoadResult b = MapLoader::Instance().LoadFromText("demo_outpost", tree);
  ASSERT_TRUE(b.ok()) << b.message;
  EXPECT_FALSE(AssetBundleManager::Instance().IsOpen(MapLoader::kMapBundle));

  for (const BattleMap* map : {&streamed, &tree}) {
    // XML needs the ampersand escaped in the document, so the plain one here shows that the
    // readers decode the escape.
    EXPECT_EQ(map->title, "Demo outpost & gate");
    EXPECT_EQ(map->timeLimit, 180);
    EXPECT_EQ(map->firstValue.value, 3);
    EXPECT_EQ(map->secondValue.value, -1);
    EXPECT_EQ(Ids(*map), (std::vector<int32_t>{1, 2, 7, 3, 4, 5}));  // document order
  }
  // Entry i is the same object in both maps only because the id lists matched above.
  for (std::size_t i = 0; i < streamed.records.size(); ++i) {
    ExpectSameRecord(streamed.records.entry_at(i).second, tree.records.entry_at(i).second);
  }
  // A rotation of five components uses four; a position of four uses three.
  const MapRecord& troop = streamed.records.at(7);
  EXPECT_EQ(troop.Rotation.y, 1.0f);
  EXPECT_EQ(troop.Rotation.w, 0.0f);
  EXPECT_EQ(streamed.records.at(3).Position.z, 11.0f);
  EXPECT_EQ(streamed.records.at(2).Position.z, 8.25f);
  // The one documented difference that shows here.
  EXPECT_EQ(streamed.records.at(2).Params, std::nullopt);
  EXPECT_EQ(tree.records.at(2).Params, "");
  EXPECT_EQ(streamed.records.at(5).Params, "7,3");
  EXPECT_EQ(tree.records.at(5).Params, "7,3");
}

TEST_F(MapLoaderTest, MissingAssetReadsNothing) {
  // The bundle has to be there, so that what is missing is the asset and not the whole bundle.
  PackDemoMaps();
  BattleMap map;
  map.title = "kept";
  // Both loaders get the same map in turn, so the title and the empty records checked after the
  // loop cover the two of them.
  for (const auto load : {&MapLoader::LoadFromAsset, &MapLoader::LoadFromText}) {
    const MapLoadResult result = (MapLoader::Instance().*load)("no_such_map", map);
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.found);
  }
  EXPECT_EQ(map.title, "kept");
  EXPECT_TRUE(map.records.empty());
}

// Where the readers part: the stream reader takes every element by name
// wherever it stands (a later one overwrites), the tree reader the first
// under the root and only the objects in the object list.
TEST(MapLoaderReaders, DocumentedDifferences) {
  // Object 9 stands before the object list and the second title, time limit and value stand after
  // it. The stream reader therefore ends with "second", 90, 2 and the ids 9, 1, 2, and the tree
  // reader with "first", 60, 1 and the ids 1, 2. The XML comment between two objects must not
  // disturb either.
  const std::string text =
      Map("<title text=\"first\"/><timelimit>60</timelimit><valuea kind=\"1\"/>" + Object("9") +
          "<objects>" + Object("1") + "<!-- a note -->" + Object("2") +
          "</objects><title text=\"second\"/><timelimit>90</timelimit><valuea kind=\"2\"/>");
  BattleMap streamed, tree;
  ASSERT_TRUE(MapLoader::ReadStream(text, streamed).ok());
  ASSERT_TRUE(MapLoader::ReadDocument(text, tree).ok());
  EXPECT_EQ(streamed.title, "second");
  EXPECT_EQ(streamed.timeLimit, 90);
  EXPECT_EQ(streamed.firstValue.value, 2);
  EXPECT_EQ(Ids(streamed), (std::vector<int32_t>{9, 1, 2}));
  EXPECT_EQ(tree.title, "first");
  EXPECT_EQ(tree.timeLimit, 60);
  EXPECT_EQ(tree.firstValue.value, 1);
  EXPECT_EQ(Ids(tree), (std::vector<int32_t>{1, 2}));

  // An empty map changes nothing but what it holds.
  BattleMap empty;
  // A preset value shows that a missing element leaves the field alone instead of writing a
  // default of 0.
  empty.timeLimit = 5;
  EXPECT_TRUE(MapLoader::ReadStream(Map("<objects/>"), empty).ok());
  EXPECT_TRUE(MapLoader::ReadDocument(Map("<objects/>"), empty).ok());
  EXPECT_EQ(empty.timeLimit, 5);
  EXPECT_EQ(empty.title, std::nullopt);
  EXPECT_TRUE(empty.records.empty());
}

TEST(MapLoaderReaders, FailuresKeepWhatWasReadBefore) {
  struct Case {
    std::string text;
    MapLoadFailure failure;
    std::vector<int32_t> ids;  // the records read before the failure
  };
  // The vector cases separate two failures: "(1,2)" has too few components and is a BadVector,
  // while "(1,y,3)" has enough but one doesn't parse and is a BadNumber. 99999999999 is all digits
  // but lies above the 32-bit limit of 2147483647. In the first case only the second object 1 has
  // parameters, so the record that stays can be told from the refused one.
  const Case cases[] = {
      {Map("<objects>" + Object("1") + Object("1", " params=\"x\"") + "</objects>"), MapLoadFailure::DuplicateId, {1}},
      {Map("<objects>" + Object("1") + "<object id=\"2\"/></objects>"), MapLoadFailure::MissingAttribute, {1}},
      {Map("<objects>" + Object("x1") + "</objects>"), MapLoadFailure::BadNumber, {}},
      {Map("<objects>" + Object("99999999999") + "</objects>"), MapLoadFailure::BadNumber, {}},
      {Map("<objects>" + Object("1", "", "(1,2)") + "</objects>"), MapLoadFailure::BadVector, {}},
      {Map("<objects>" + Object("1", "", "(1,y,3)") + "</objects>"), MapLoadFailure::BadNumber, {}},
      {Map("<objects>" + Object("1", "", "(") + "</objects>"), MapLoadFailure::BadVector, {}},
      {Map("<objects>" + Object("1", "", "") + "</objects>"), MapLoadFailure::BadVector, {}},
      {Map("<objects>" + Object("1", "", "(1,2,3)", "(0,0,1)") + "</objects>"), MapLoadFailure::BadVector, {}},
      {Map("<timelimit>soon</timelimit>"), MapLoadFailure::BadNumber, {}},
      {Map("<valueb/>"), MapLoadFailure::MissingAttribute, {}},
      {Map("<objects>" + Object("1") + "</objects><broken>"), MapLoadFailure::Document, {}},
      {"<!DOCTYPE map [<!ENTITY a \"b\">]>" + Map("<title text=\"&a;\"/>"), MapLoadFailure::Document, {}},
      {"", MapLoadFailure::Document, {}},
  };
  for (const Case& c : cases) {
    for (const bool stream : {true, false}) {
      // A fresh map for each reader, or records left by the first would show up as duplicates in
      // the second.
      BattleMap map;
      const MapLoadResult result = stream ? MapLoader::ReadStream(c.text, map) : MapLoader::ReadDocument(c.text, map);
      EXPECT_EQ(result.failure, c.failure) << (stream ? "stream: " : "tree: ") << c.text << "\n" << result.message;
      EXPECT_FALSE(result.message.empty());
      // How far libxml2 got before it saw a malformed text is its own affair.
      if (c.failure == MapLoadFailure::Document) continue;
      EXPECT_EQ(Ids(map), c.ids) << c.text;
      // Each list that isn't empty holds id 1, so the lookup finds a record. Its parameter text
      // must be that of the first object 1, never the "x" of the duplicate.
      if (!c.ids.empty()) {
        EXPECT_EQ(map.records.at(1).Params, stream ? std::nullopt : std::optional<std::string>(""));
      }
    }
  }
}

}  // namespace
}  // namespace game
