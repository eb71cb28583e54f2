/*
 * Reads a battle map's XML text into a BattleMap, either as a forward stream or through a whole
 * libxml2 tree. Both ways end in the same templates, which take a getter for attributes and so
 * need not know which reader they serve. The asset entry points fetch the text from the map bundle
 * and unload that bundle once it is no longer needed; the text entry points work on what the
 * caller passes. The first error ends a read and travels back as a MapLoadResult. Values go
 * straight into the caller's map, so after a failure it still holds whatever was read before.
 */
#include "game/battle/units/MapLoader.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/assets/TextAsset.h"
#include "engine/text/NumberText.h"
#include "engine/text/XmlSetup.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/MapFileKeys.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceLoader.h"

namespace game {
namespace {

using Keys = MapFileKeys;

const xmlChar* Name(std::string_view name) {
  // Every name in MapFileKeys is a literal, so its data is NUL-terminated.
  return reinterpret_cast<const xmlChar*>(name.data());
}

// Compares the whole name, so "objects" does not match "object"; a null name matches nothing.
bool Is(const xmlChar* name, std::string_view key) {
  return name != nullptr && reinterpret_cast<const char*>(name) == key;
}

// An attribute's value as libxml2 hands it out (freed with xmlFree).
struct XmlText {
  explicit XmlText(xmlChar* text) : text_(text) {}
  // Two owners would free the same text twice. The getters can still return an XmlText by value
  // because they return a temporary, which C++17 builds in place without a copy.
  XmlText(const XmlText&) = delete;
  XmlText& operator=(const XmlText&) = delete;
  ~XmlText() { xmlFree(text_); }

  explicit operator bool() const { return text_ != nullptr; }
  // The view dies with this object, so a value that is kept must be copied into a std::string.
  // Missing and empty attributes both look empty here; operator bool tells them apart.
  std::string_view view() const { return text_ ? reinterpret_cast<const char*>(text_) : std::string_view(); }

 private:
  xmlChar* text_;
};

// Sets found even for a failure: the document was there but could not be used, unlike the default
// result given for an absent asset.
MapLoadResult Fail(MapLoadFailure failure, std::string message) {
  MapLoadResult result;
  result.found = true;
  result.failure = failure;
  result.message = std::move(message);
  return result;
}

// Reads attributes through `get(name)`, which gives an XmlText. The first
// failure is kept; later reads of a failed reader change nothing.
template <class Get>
class AttributeReader {
 public:
  AttributeReader(Get get, std::string_view element) : get_(std::move(get)), element_(element) {}

  // An absent attribute is no failure here, unlike in Int and Floats.
  std::optional<std::string> Text(std::string_view name) {
    const XmlText text = get_(name);
    if (!text) return std::nullopt;
    return std::string(text.view());
  }

  // The number returned after a failure means nothing (a missing attribute gives 0, like a genuine
  // 0), so callers must ask failed() before using it. In return, they can read a run of attributes
  // and check once.
  int32_t Int(std::string_view name) {
    if (failed()) return 0;
    const XmlText text = get_(name);
    if (!text) {
      Missing(name);
      return 0;
    }
    int32_t value = 0;
    if (!engine::TryParseInt32(text.view(), value)) Set(MapLoadFailure::BadNumber, name, "is not an integer");
    return value;
  }

  // The first N components of a vector text: its first and last
  // characters dropped, the rest split at the separator.
  template <std::size_t N>
  std::array<float, N> Floats(std::string_view name) {
    std::array<float, N> out{};
    if (failed()) return out;
    const XmlText text = get_(name);
    if (!text) {
      Missing(name);
      return out;
    }
    std::string_view inner = text.view();
    // An empty text would make substr(1) throw, and size() - 2 would wrap around below two
    // characters. "()" passes this test and then fails in the loop for too few components.
    if (inner.size() < 2) {
      Set(MapLoadFailure::BadVector, name, "is too short for a vector");
      return out;
    }
    inner = inner.substr(1, inner.size() - 2);
    // With N = 3, "(1.5,0,7)" has become "1.5,0,7" and the passes parse "1.5", "0" and "7", the
    // last finding no separator. "(1,2)" runs out on the second pass and fails; in "(1,2,3,4)" the
    // third pass parses "3" and the 4 is not looked at.
    for (std::size_t i = 0; i < N; ++i) {
      const std::size_t cut = inner.find(Keys::kVectorSeparator);
      const bool last = cut == std::string_view::npos;
      if (last && i + 1 < N) {
        Set(MapLoadFailure::BadVector, name, "has too few components");
        return out;
      }
      if (!engine::TryParseFloat(last ? inner : inner.substr(0, cut), out[i])) {
        Set(MapLoadFailure::BadNumber, name, "has a component that is not a number");
        return out;
      }
      if (!last) inner.remove_prefix(cut + Keys::kVectorSeparator.size());
    }
    return out;
  }

  bool failed() const { return failure_ != MapLoadFailure::None; }
  MapLoadResult result() const { return Fail(failure_, message_); }

 private:
  void Missing(std::string_view name) { Set(MapLoadFailure::MissingAttribute, name, "is missing"); }
  void Set(MapLoadFailure failure, std::string_view name, const char* what) {
    if (failed()) return;
    failure_ = failure;
    message_ = "map: attribute '" + std::string(name) + "' of <" + std::string(element_) + "> " + what;
  }

  Get get_;
  // Not owned: the name must outlive the reader, as a key literal or the name of a live tree node
  // does.
  std::string_view element_;
  MapLoadFailure failure_ = MapLoadFailure::None;
  std::string message_;
};

template <class Get>
AttributeReader(Get, std::string_view) -> AttributeReader<Get>;

// The twelve attributes of an object element, in their order; then the
// record goes in under its id (a repeated id fails and the first stays).
// The tree reader gives an absent parameter text as the empty text.
template <class Get>
MapLoadResult ReadObject(Get get, std::string_view element, bool absentParamsEmpty, BattleMap& map) {
  AttributeReader read(std::move(get), element);
  MapRecord record;
  record.Id = read.Int(Keys::kIdAttribute);
  record.Kind = read.Int(Keys::kKindAttribute);
  record.Subtype = read.Int(Keys::kSubtypeAttribute);
  record.Level = read.Int(Keys::kLevelAttribute);
  record.ExtraA = read.Int(Keys::kExtraAAttribute);
  record.ExtraB = read.Int(Keys::kExtraBAttribute);
  // The template keyword is needed because the type of read depends on Get; without it the < would
  // be taken as a comparison.
  const auto p = read.template Floats<3>(Keys::kPositionAttribute);
  const auto r = read.template Floats<4>(Keys::kRotationAttribute);
  record.Position = engine::Vector3(p[0], p[1], p[2]);
  record.Rotation = engine::Quaternion(r[0], r[1], r[2], r[3]);
  record.ShareA = read.Int(Keys::kShareAAttribute);
  record.ShareB = read.Int(Keys::kShareBAttribute);
  record.ShareC = read.Int(Keys::kShareCAttribute);
  // Checked before the insertion, so a record with a failed field never enters the map.
  if (read.failed()) return read.result();
  record.Params = read.Text(Keys::kParamsAttribute);
  if (!record.Params && absentParamsEmpty) record.Params.emplace();
  const int32_t id = record.Id;
  // For a known id, try_emplace leaves the stored record alone and gives false in second. The id
  // was copied beforehand so that neither the key nor the message relies on a record being moved
  // from.
  if (!map.records.try_emplace(id, std::move(record)).second) {
    return Fail(MapLoadFailure::DuplicateId, "map: a second object with id " + std::to_string(id));
  }
  return {};
}

// The value elements: one integer under the kind attribute's name.
template <class Get>
MapLoadResult ReadHolder(Get get, std::string_view element, MapValueHolder& holder) {
  AttributeReader read(std::move(get), element);
  const int32_t value = read.Int(Keys::kValueAttribute);
  if (read.failed()) return read.result();
  // Written only after a successful read, so a failure leaves the holder's earlier value.
  holder.value = value;
  return {};
}

MapLoadResult ReadTimeLimit(std::string_view text, BattleMap& map) {
  int32_t value = 0;
  if (!engine::TryParseInt32(text, value)) {
    return Fail(MapLoadFailure::BadNumber, "map: the time limit is not an integer");
  }
  map.timeLimit = value;
  return {};
}

std::shared_ptr<engine::TextAsset> LoadMapAsset(std::string_view mapName) {
  return ResourceLoader::Instance().Load(MapLoader::kMapBundle, mapName, AssetType::TextAsset).As<engine::TextAsset>();
}

// The first child element of that name, or nullptr.
xmlNode* FirstChild(xmlNode* parent, std::string_view name) {
  for (xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && Is(node->name, name)) return node;
  }
  return nullptr;
}

// The values of a parsed document: the first element of each map-wide name
// under the root, then every child element of the first object list.
MapLoadResult ReadTree(xmlDoc& doc, BattleMap& map) {
  // The lookups go by name in a fixed order, whatever the order in the document. An absent element
  // is no error and leaves its field in the map as it was.
  xmlNode* root = xmlDocGetRootElement(&doc);
  if (root == nullptr) return Fail(MapLoadFailure::Document, "map: the document has no root element");
  // Binds a node and gives back the getter that ReadObject and ReadHolder expect. xmlGetNoNsProp
  // allocates its result, which the XmlText then frees.
  const auto attributes = [](xmlNode* node) {
    return [node](std::string_view name) { return XmlText(xmlGetNoNsProp(node, Name(name))); };
  };
  if (xmlNode* title = FirstChild(root, Keys::kTitleElement)) {
    const XmlText text(xmlGetNoNsProp(title, Name(Keys::kTitleAttribute)));
    map.title = text ? std::optional<std::string>(text.view()) : std::nullopt;
  }
  if (xmlNode* limit = FirstChild(root, Keys::kTimeLimitElement)) {
    const XmlText content(xmlNodeGetContent(limit));
    if (MapLoadResult r = ReadTimeLimit(content.view(), map); !r.ok()) return r;
  }
  if (xmlNode* value = FirstChild(root, Keys::kFirstValueElement)) {
    if (MapLoadResult r = ReadHolder(attributes(value), Keys::kFirstValueElement, map.firstValue); !r.ok()) return r;
  }
  if (xmlNode* value = FirstChild(root, Keys::kSecondValueElement)) {
    if (MapLoadResult r = ReadHolder(attributes(value), Keys::kSecondValueElement, map.secondValue); !r.ok()) return r;
  }
  if (xmlNode* list = FirstChild(root, Keys::kObjectListElement)) {
    for (xmlNode* node = list->children; node != nullptr; node = node->next) {
      // Whitespace and comments between the tags are nodes too. Element names are not compared
      // here; each one only serves the error message.
      if (node->type != XML_ELEMENT_NODE) continue;
      if (MapLoadResult r = ReadObject(attributes(node), reinterpret_cast<const char*>(node->name), true, map); !r.ok()) {
        return r;
      }
    }
  }
  MapLoadResult done;
  done.found = true;
  return done;
}

}  // namespace

// Comes from the current battle, not from a static object, so a later battle may give another
// loader.
MapLoader& MapLoader::Instance() { return Battle::Current().mapLoader(); }

MapLoadResult MapLoader::LoadFromAsset(std::string_view mapName, BattleMap& map) {
  const std::shared_ptr<engine::TextAsset> asset = LoadMapAsset(mapName);
  // This result has found unset yet passes ok(), so a caller must look at both.
  if (!asset) return {};
  MapLoadResult result = ReadStream(asset->bytes(), map);
  // Unloaded only after the stream has been read to its end; after a failure the bundle stays
  // loaded.
  if (result.ok()) AssetBundleManager::Instance().UnloadBundle(kMapBundle, true);
  return result;
}

MapLoadResult MapLoader::LoadFromText(std::string_view mapName, BattleMap& map) {
  const std::shared_ptr<engine::TextAsset> asset = LoadMapAsset(mapName);
  if (!asset) return {};
  std::string error;
  const engine::XmlSetup::Document doc = engine::XmlSetup::ReadDocument(asset->text(), "map.xml", error);
  if (!doc) return Fail(MapLoadFailure::Document, "map: " + error);
  // The tree holds its own copy of every value: the asset may go now.
  AssetBundleManager::Instance().UnloadBundle(kMapBundle, true);
  return ReadTree(*doc, map);
}

MapLoadResult MapLoader::ReadDocument(std::string_view text, BattleMap& map) {
  std::string error;
  // Owns the tree and must live until ReadTree returns, since the nodes are used through plain
  // pointers.
  const engine::XmlSetup::Document doc = engine::XmlSetup::ReadDocument(text, "map.xml", error);
  if (!doc) return Fail(MapLoadFailure::Document, "map: " + error);
  return ReadTree(*doc, map);
}

MapLoadResult MapLoader::ReadStream(std::string_view bytes, BattleMap& map) {
  std::string error;
  const engine::XmlSetup::Reader reader = engine::XmlSetup::OpenReader(bytes, "map.xml", error);
  if (!reader) return Fail(MapLoadFailure::Document, "map: " + error);
  xmlTextReader* r = reader.get();
  // Reads from the element the reader stands on, so its attributes must be taken before the next
  // xmlTextReaderRead.
  const auto attributes = [r](std::string_view name) { return XmlText(xmlTextReaderGetAttribute(r, Name(name))); };
  for (;;) {
    const int status = xmlTextReaderRead(r);
    if (status == 0) break;
    // Malformed XML may surface only here, after earlier objects have already gone into the map.
    if (status < 0) return Fail(MapLoadFailure::Document, "map: " + engine::XmlSetup::LastError());
    if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT) continue;
    const xmlChar* name = xmlTextReaderConstLocalName(r);
    MapLoadResult step;
    if (Is(name, Keys::kTitleElement)) {
      const XmlText text = attributes(Keys::kTitleAttribute);
      // A repeated title overwrites the earlier one, whereas ReadTree takes the first.
      map.title = text ? std::optional<std::string>(text.view()) : std::nullopt;
    } else if (Is(name, Keys::kTimeLimitElement)) {
      // The value of the node that follows the start tag: its text.
      const int next = xmlTextReaderRead(r);
      if (next < 0) return Fail(MapLoadFailure::Document, "map: " + engine::XmlSetup::LastError());
      // For "<timelimit></timelimit>" the next node is the end tag, which has no value, so the
      // null leads to the BadNumber failure.
      const xmlChar* value = next == 1 ? xmlTextReaderConstValue(r) : nullptr;
      step = value != nullptr ? ReadTimeLimit(reinterpret_cast<const char*>(value), map)
                              : Fail(MapLoadFailure::BadNumber, "map: the time limit has no text");
      if (next == 0) return step;
    } else if (Is(name, Keys::kFirstValueElement)) {
      step = ReadHolder(attributes, Keys::kFirstValueElement, map.firstValue);
    } else if (Is(name, Keys::kSecondValueElement)) {
      step = ReadHolder(attributes, Keys::kSecondValueElement, map.secondValue);
    } else if (Is(name, Keys::kObjectElement)) {
      // Matches an object element at any depth. With false, an absent parameter text stays nullopt
      // and can be told from an empty one.
      step = ReadObject(attributes, Keys::kObjectElement, false, map);
    }
    // An element without a branch leaves step at its default, which is ok(), so unknown elements
    // are passed over while their children are still visited.
    if (!step.ok()) return step;
  }
  MapLoadResult done;
  done.found = true;
  return done;
}

}  // namespace game
