/*
 * Decodes binary string tables into a list of texts and a map from key to text id, and answers
 * lookups from the two. A load takes the key table first and the requested language second;
 * ReadTable fetches the asset and ParseTable decodes it. Lookups never start a load, so one must
 * have run before they find anything. A language that fails to load leaves the list empty, and
 * lookups then give the shared empty string.
 */
#include "game/core/LocalizedStringTable.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Debug.h"
#include "engine/text/Utf16.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// The lookups return references, so a miss needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

std::unique_ptr<LocalizedStringTable>& Slot() {
  static std::unique_ptr<LocalizedStringTable> instance;
  return instance;
}

// Reads little-endian values off the front of a byte range.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t left() const { return bytes_.size() - pos_; }

  bool ReadInt32(int32_t& value) {
    if (left() < 4) return false;
    uint32_t v = 0;
    // The cast to uint8_t keeps a negative char from setting the higher bits. Bytes 2C 01 00 00
    // give 0x2C + 0x100 = 300.
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes_[pos_ + i])} << (8 * i);
    pos_ += 4;
    value = static_cast<int32_t>(v);
    return true;
  }

  // A 7-bit variable-length count of at most 5 bytes that fits an int32.
  bool Read7BitLength(uint32_t& value) {
    value = 0;
    // Each byte adds seven bits, low group first: AC 02 gives 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
      if (left() < 1) return false;
      auto b = static_cast<uint8_t>(bytes_[pos_++]);
      // The fifth byte lands at bit 28, so only its low three bits fit an int32. A continuation
      // bit there is above 0x07 and fails too.
      if (shift == 28 && b > 0x07) return false;  // beyond 31 bits
      value |= uint32_t{b & 0x7Fu} << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }

  // The caller checks n against left() first: a position past the end would make left() wrap to a
  // huge number. The view points into the source bytes.
  std::string_view Take(size_t n) {
    std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void LogBadTable(std::string_view what, std::string_view where) {
  engine::Debug::LogError(std::string("String table ").append(what).append(": ").append(where));
}

}  // namespace

LocalizedStringTable& LocalizedStringTable::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new LocalizedStringTable());
    slot->Reset();
  }
  return *slot;
}

void LocalizedStringTable::ResetToStart() { Slot().reset(); }

const std::string& LocalizedStringTable::GetText(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= texts_.size()) return EmptyText();
  return texts_[static_cast<size_t>(id)];
}

const std::string& LocalizedStringTable::GetTextByKey(std::string_view key) const {
  if (key.empty()) return EmptyText();
  auto it = keyIndex_.find(key);
  // The key table may name an id that the language table lacks; GetText's range check turns that
  // into the empty text.
  return it == keyIndex_.end() ? EmptyText() : GetText(it->second);
}

std::optional<std::vector<std::string>> LocalizedStringTable::ParseTable(std::string_view bytes,
                                                                         std::string_view where) {
  Reader reader(bytes);
  int32_t count = 0;
  if (!reader.ReadInt32(count)) {
    LogBadTable("is too short", where);
    return std::nullopt;
  }
  if (count == 0) {
    LogBadTable("has no texts", where);
    return std::nullopt;
  }
  // Every string takes at least its one-byte length.
  if (count < 0 || static_cast<size_t>(count) > reader.left()) {
    LogBadTable("has a bad count", where);
    return std::nullopt;
  }
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(count));
  std::u16string units;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    if (!reader.Read7BitLength(length) || length > reader.left() || length % 2 != 0) {
      LogBadTable("is truncated or corrupt", where);
      return std::nullopt;
    }
    std::string_view raw = reader.Take(length);
    units.resize(length / 2);
    for (size_t k = 0; k < units.size(); ++k) {
      // Low byte first: 16 04 becomes 0x0416.
      units[k] = static_cast<char16_t>(static_cast<uint8_t>(raw[2 * k]) | (static_cast<uint8_t>(raw[2 * k + 1]) << 8));
    }
    texts.push_back(engine::Utf16ToUtf8(units));
  }
  return texts;
}

std::optional<std::vector<std::string>> LocalizedStringTable::ReadTable(engine::AssetBundle* bundle,
                                                                        std::string_view name) {
  std::shared_ptr<engine::TextAsset> asset;
  std::string where;
  if (bundle == nullptr) {
    where = std::string(kResourceFolder).append(name);
    asset = engine::Resources::Load<engine::TextAsset>(where);
  } else {
    where = std::string(name);
    asset = bundle->LoadAsset<engine::TextAsset>(name);
  }
  if (!asset) {
    LogBadTable("is missing", where);
    return std::nullopt;
  }
  return ParseTable(asset->bytes(), where);
}

void LocalizedStringTable::LoadKeys(engine::AssetBundle* bundle) {
  if (auto keys = ReadTable(bundle, kKeyTableName)) {
    // Reached only after a good read, so a failed key table leaves the earlier key index in use.
    keyIndex_.clear();
    // A duplicate key keeps the first text id it named.
    for (size_t i = 0; i < keys->size(); ++i) keyIndex_.emplace(std::move((*keys)[i]), static_cast<int32_t>(i));
    Empty();
  }
  // A key table that fails is not read again until Reset.
  keysLoaded_ = true;
}

bool LocalizedStringTable::LoadRequested(engine::AssetBundle* bundle) {
  if (requestedLanguage_ == loadedLanguage_ || requestedLanguage_ == NoLanguage) return true;
  loadedLanguage_ = requestedLanguage_;
  // Keeps the index inside kTableNames; 12, for example, reads nothing and takes the failure path
  // below.
  if (requestedLanguage_ >= 0 && requestedLanguage_ <= 10) {
    if (auto texts = ReadTable(bundle, kTableNames[static_cast<size_t>(requestedLanguage_)])) {
      texts_ = std::move(*texts);
      return true;
    }
  }
  // Not loaded: the next load of this language reads it again.
  loadedLanguage_ = NoLanguage;
  Empty();
  return false;
}

bool LocalizedStringTable::LoadLanguage() {
  // Keys go first: a successful LoadKeys empties the texts and would wipe a language loaded before
  // it.
  if (!keysLoaded_) LoadKeys(nullptr);
  return LoadRequested(nullptr);
}

void LocalizedStringTable::LoadLanguageFromBundle(engine::AssetBundle* bundle) {
  if (bundle == nullptr) return;
  if (!keysLoaded_) {
    // Drops texts still readable since a Reset even if the key table then fails to read; LoadKeys
    // alone would keep them.
    Empty();
    LoadKeys(bundle);
  }
  LoadRequested(bundle);
}

bool LocalizedStringTable::SwitchLanguage(int32_t index) {
  if (!keysLoaded_) LoadKeys(nullptr);
  // Returns before the request changes, so switching to NoLanguage keeps the language requested
  // earlier.
  if (index == NoLanguage || index == loadedLanguage_) return true;
  requestedLanguage_ = index;
  return LoadRequested(nullptr);
}

// The requested language stays, so a plain LoadLanguage afterwards reads that same language again.
void LocalizedStringTable::Reset() {
  keysLoaded_ = false;
  loadedLanguage_ = NoLanguage;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::LocalizedStringTable, &LocalizedStringTable::ResetToStart);
}  // namespace

}  // namespace game
