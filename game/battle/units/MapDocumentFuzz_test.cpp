// Seeded mutations of map documents fed to the XML push parser and to both
// map readers: each text is read or refused with its error, nothing crashes
// or hangs (the ci build runs this under the sanitizers), no entity is
// expanded and no external resource is asked for.

#include <gtest/gtest.h>
#include <libxml/parserInternals.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/MapLoader.h"
#include "game/core/XmlPushParser.h"

namespace game {
namespace {

// Texts that only an expanded entity could produce.
constexpr std::string_view kExpanded = "EXPEXP";
const std::string kDoctype =
    "<!DOCTYPE map SYSTEM \"http://127.0.0.1:9/map.dtd\" [\n"
    "  <!ENTITY a \"EXP\">\n"
    "  <!ENTITY b \"&a;&a;&a;&a;\">\n"
    "  <!ENTITY c \"&b;&b;&b;&b;\">\n"
    "  <!ENTITY ext SYSTEM \"file:///etc/passwd\">\n"
    "]>\n";

int externalLoads = 0;

xmlParserInputPtr CountingLoader(const char*, const char*, xmlParserCtxtPtr) {
  ++externalLoads;
  return nullptr;
}

// Every text the push parser reports, joined.
class TextCollector : public XmlParseHandler {
 public:
  void OnDocumentStart(XmlPushParser&) override {}
  void OnElementStart(const std::string& name, const XmlAttributeList& attributes) override {
    seen += name;
    for (const std::string& value : attributes.Values()) seen += value;
  }
  void OnElementEnd(const std::string&) override {}
  void OnText(const std::string& text) override { seen += text; }
  void OnDocumentEnd(XmlPushParser&) override {}
  std::string seen;
};

bool Expanded(const BattleMap& map) {
  if (map.title && map.title->find(kExpanded) != std::string::npos) return true;
  for (const auto& [id, record] : map.records) {
    if (record.Params && record.Params->find(kExpanded) != std::string::npos) return true;
  }
  return false;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  // Round by round: every 1000th text is nested 100,000 deep, the one after
  // gets a huge attribute (rare, so the run stays short); the rest get one
  // to four small mutations, some a document type with nested entities.
  std::string Mutate(std::string text, int round) {
    if (round % 1000 == 0) return Large(std::move(text), 0);
    if (round % 1000 == 1) return Large(std::move(text), 1);
    for (int n = Pick(4) + 1; n > 0; --n) {
      const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
      if (Pick(50) == 0) {
        const std::size_t root = text.find("<map");
        text.insert(root == std::string::npos ? 0 : root, kDoctype);
        text.insert(Tag(text), Pick(2) ? " params=\"&c;\"" : ">&c;&ext;<");
      } else {
        SmallMutation(text, at);
      }
    }
    return text;
  }

 private:
  std::string Large(std::string text, int kind) {
    switch (kind) {
        case 0:  // very deep nesting, opened and never or all closed
        {
          std::string deep;
          for (int i = 0; i < 100000; ++i) deep += "<object>";
          if (Pick(2) == 0) {
            for (int i = 0; i < 100000; ++i) deep += "</object>";
          }
          const std::size_t at = Tag(text);
          text.insert(at >= 7 ? at - 7 : at, deep);  // before a start tag
          break;
        }
        default:  // a huge attribute
          text.insert(Tag(text), " params=\"" + std::string(static_cast<std::size_t>(1 << 20), 'p') + "\" ");
      }
    return text;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Just after the name of some start tag (or anywhere when there is none).
  std::size_t Tag(const std::string& text) {
    for (int tries = 0; tries < 8 && !text.empty(); ++tries) {
      const std::size_t at = text.find("<object", static_cast<std::size_t>(Pick(static_cast<int>(text.size()))));
      if (at != std::string::npos) return at + 7;
    }
    return text.size();
  }

  void SmallMutation(std::string& text, std::size_t at) {
    static const std::string interesting = "<>/&;#x\"'=![]-? \n\r\t0123456789(),.e";
    switch (Pick(7)) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 << Pick(8)));
        break;
      case 1:
        text.insert(at, 1, interesting[static_cast<std::size_t>(Pick(static_cast<int>(interesting.size())))]);
        break;
      case 2:
        text.insert(at, 1, static_cast<char>(Pick(256)));
        break;
      case 3:
        if (at < text.size()) text.erase(at, static_cast<std::size_t>(Pick(8) + 1));
        break;
      case 4:
        text.resize(at);  // cut
        break;
      case 5: {  // a piece repeated
        const std::size_t length = static_cast<std::size_t>(Pick(200) + 1);
        const std::string piece = text.substr(at, length);
        for (int i = Pick(5) + 1; i > 0; --i) text.insert(at, piece);
        break;
      }
      default:  // an unclosed tag or a stray end tag
        text.insert(at, Pick(2) ? "<object id=\"1\" " : "</objects>");
    }
  }

  std::mt19937 random_;
};

std::string GeneratedMap(std::mt19937& random) {
  std::uniform_int_distribution<int> small(0, 20);
  std::string text = "<?xml version=\"1.0\"?>\n<map>\n  <title text=\"Map &amp; more\"/>\n  <timelimit>" +
                     std::to_string(small(random) * 10) + "</timelimit>\n  <valuea kind=\"1\"/><valueb kind=\"2\"/>\n"
                     "  <objects>\n";
  for (int i = small(random); i >= 0; --i) {
    text += "    <object id=\"" + std::to_string(i) + "\" kind=\"" + std::to_string(i % 6) +
            "\" subtype=\"1\" level=\"2\" extraa=\"0\" extrab=\"0\" position=\"(1.5,0," + std::to_string(i) +
            ")\" rotation=\"(0,0,0,1)\" sharea=\"1\" shareb=\"2\" sharec=\"3\"" +
            (i % 2 ? " params=\"1,2\"" : "") + "/><!-- " + std::to_string(i) + " -->\n";
  }
  return text + "  </objects>\n</map>\n";
}

TEST(MapDocumentFuzz, EveryMutationIsReadOrRefused) {
  const std::optional<std::string> demo =
      engine::FileIO::ReadAllText(engine::SourceTreePath("content/maps/demo_outpost.xml"));
  ASSERT_TRUE(demo);
  std::mt19937 random(20261219);
  std::vector<std::string> seeds = {*demo};
  for (int i = 0; i < 8; ++i) seeds.push_back(GeneratedMap(random));

  externalLoads = 0;
  const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
  xmlSetExternalEntityLoader(CountingLoader);
  Mutator mutator(7);
  int read[3] = {0, 0, 0};
  int refusedDoctypes = 0;
  for (int round = 0; round < 10000; ++round) {
    const std::string text = mutator.Mutate(seeds[static_cast<std::size_t>(round) % seeds.size()], round);

    XmlTextSource source(text);
    TextCollector collected;
    try {
      XmlPushParser().Parse(&source, &collected);
      ++read[0];
      EXPECT_EQ(collected.seen.find(kExpanded), std::string::npos) << "round " << round;
    } catch (const XmlParseError& error) {
      EXPECT_FALSE(error.description().empty());
    }

    for (int reader = 1; reader <= 2; ++reader) {
      BattleMap map;
      const MapLoadResult result = reader == 1 ? MapLoader::ReadStream(text, map) : MapLoader::ReadDocument(text, map);
      if (result.ok()) {
        ++read[reader];
      } else {
        EXPECT_FALSE(result.message.empty()) << "round " << round;
      }
      EXPECT_FALSE(Expanded(map)) << "round " << round;
      // A document type in the prolog is refused before libxml2 sees it.
      const std::size_t doctype = text.find(kDoctype);
      if (doctype == 0 || (doctype != std::string::npos && text.substr(0, doctype) == "<?xml version=\"1.0\"?>\n")) {
        EXPECT_EQ(result.failure, MapLoadFailure::Document) << "round " << round;
        ++refusedDoctypes;
      }
    }
  }
  xmlSetExternalEntityLoader(previous);
  EXPECT_EQ(externalLoads, 0);
  // The mutations leave a fair share readable: the readers are exercised past
  // their first refusal.
  for (const int count : read) EXPECT_GT(count, 100);
  EXPECT_GT(refusedDoctypes, 100);
}

}  // namespace
}  // namespace game
