#include "engine/io/PlayerPrefs.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "prefs.dat";
constexpr std::string_view kMagic = "VPRF";
constexpr uint32_t kVersion = 1;
enum : uint8_t { kTypeInt = 1, kTypeFloat = 2, kTypeString = 3 };
constexpr size_t kMinEntrySize = 1 + 4 + 4;  // type, key length, smallest value

using Value = std::variant<int32_t, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

struct Store {
  bool loaded = false;
  bool dirty = false;
  std::string path;  // the file the entries were loaded from
  Entries entries;
};

Store& S() {
  static Store store;
  return store;
}

uint32_t Crc(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes a uInt length; feed large inputs in pieces.
  while (!bytes.empty()) {
    uInt n = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), n);
    bytes.remove_prefix(n);
  }
  return static_cast<uint32_t>(crc);
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t remaining() const { return bytes_.size(); }
  bool U8(uint8_t& v) {
    if (bytes_.empty()) return false;
    v = static_cast<uint8_t>(bytes_[0]);
    bytes_.remove_prefix(1);
    return true;
  }
  bool U32(uint32_t& v) {
    if (bytes_.size() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes_[i])} << (8 * i);
    bytes_.remove_prefix(4);
    return true;
  }
  bool Text(std::string& v) {
    uint32_t n = 0;
    if (!U32(n) || n > bytes_.size()) return false;
    v.assign(bytes_.substr(0, n));
    bytes_.remove_prefix(n);
    return true;
  }

 private:
  std::string_view bytes_;
};

std::string Encode(const Entries& entries) {
  std::string out(kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      out += static_cast<char>(kTypeInt);
      PutU32(out, static_cast<uint32_t>(key.size()));
      out += key;
      PutU32(out, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
      out += static_cast<char>(kTypeFloat);
      PutU32(out, static_cast<uint32_t>(key.size()));
      out += key;
      PutU32(out, std::bit_cast<uint32_t>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      out += static_cast<char>(kTypeString);
      PutU32(out, static_cast<uint32_t>(key.size()));
      out += key;
      PutU32(out, static_cast<uint32_t>(s.size()));
      out += s;
    }
  }
  PutU32(out, Crc(out));
  return out;
}

// The entries, or nullopt with `why` set.
std::optional<Entries> Decode(std::string_view bytes, std::string& why) {
  if (bytes.size() < kMagic.size() + 4 + 4 + 4) {
    why = "too short";
    return std::nullopt;
  }
  std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint32_t storedCrc = 0;
  Reader(bytes.substr(bytes.size() - 4)).U32(storedCrc);
  if (body.substr(0, kMagic.size()) != kMagic) {
    why = "not a preferences file";
    return std::nullopt;
  }
  if (Crc(body) != storedCrc) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  Reader r(body.substr(kMagic.size()));
  uint32_t version = 0, count = 0;
  r.U32(version);
  r.U32(count);
  if (version != kVersion) {
    why = "unknown version " + std::to_string(version);
    return std::nullopt;
  }
  if (count > r.remaining() / kMinEntrySize) {
    why = "entry count larger than the file";
    return std::nullopt;
  }
  Entries entries;
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t type = 0;
    std::string key;
    uint32_t raw = 0;
    if (!r.U8(type) || !r.Text(key)) {
      why = "truncated entry";
      return std::nullopt;
    }
    Value value;
    bool ok = true;
    switch (type) {
      case kTypeInt: ok = r.U32(raw); value = static_cast<int32_t>(raw); break;
      case kTypeFloat: ok = r.U32(raw); value = std::bit_cast<float>(raw); break;
      case kTypeString: {
        std::string s;
        ok = r.Text(s);
        value = std::move(s);
        break;
      }
      default:
        why = "unknown value type";
        return std::nullopt;
    }
    if (!ok) {
      why = "truncated entry";
      return std::nullopt;
    }
    if (!entries.emplace(std::move(key), std::move(value)).second) {
      why = "duplicate key";
      return std::nullopt;
    }
  }
  if (r.remaining() != 0) {
    why = "bytes after the last entry";
    return std::nullopt;
  }
  return entries;
}

bool WriteStore(Store& s) {
  for (const auto& [key, value] : s.entries) {
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() > std::numeric_limits<uint32_t>::max() ||
        (text && text->size() > std::numeric_limits<uint32_t>::max())) {
      Debug::LogError("PlayerPrefs: a key or value is too large to save");
      return false;
    }
  }
  if (!FileIO::WriteAllBytes(s.path, Encode(s.entries))) {
    Debug::LogError("PlayerPrefs: cannot write " + s.path);
    return false;
  }
  s.dirty = false;
  return true;
}

// The store for the current data root, loading it on first use. When the root
// moved since the load, unsaved changes are first written where they belong.
Store& Loaded() {
  Store& s = S();
  std::string path = PlayerPrefs::FilePath();
  if (s.loaded && s.path == path) return s;
  if (s.loaded && s.dirty && !WriteStore(s)) {
    Debug::LogError("PlayerPrefs: unsaved changes for " + s.path + " are lost");
  }
  s = Store{};
  s.loaded = true;
  s.path = std::move(path);
  if (!FileIO::Exists(s.path)) {
    Debug::Log("PlayerPrefs: no saved preferences at " + s.path + ", starting empty");
    return s;
  }
  std::string why = "unreadable";
  std::optional<std::string> bytes = FileIO::ReadAllBytes(s.path);
  std::optional<Entries> entries = bytes ? Decode(*bytes, why) : std::nullopt;
  if (!entries) {
    Debug::LogWarning("PlayerPrefs: " + s.path + " is damaged (" + why + "), starting empty");
    return s;
  }
  s.entries = std::move(*entries);
  return s;
}

template <typename T>
const T* Find(std::string_view key) {
  Store& s = Loaded();
  auto it = s.entries.find(key);
  return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename T>
void Put(std::string_view key, T value) {
  Store& s = Loaded();
  auto it = s.entries.find(key);
  if (it == s.entries.end()) {
    s.entries.emplace(std::string(key), Value(std::move(value)));
  } else {
    it->second = std::move(value);
  }
  s.dirty = true;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& s = Loaded();
  return s.entries.find(key) != s.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.entries.find(key);
  if (it == s.entries.end()) return;
  s.entries.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  s.entries.clear();
  s.dirty = true;
}

bool PlayerPrefs::Save() {
  // Changes go to the file they were made against, even when the data root
  // moved since; an untouched store has nothing to write.
  Store& s = S();
  return !s.loaded || !s.dirty || WriteStore(s);
}

std::string PlayerPrefs::FilePath() {
  return PathCombine(Application::persistentDataPath(), kFileName);
}

void PlayerPrefs::ResetToStart() { S() = Store{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::PlayerPrefs, &PlayerPrefs::ResetToStart);
}  // namespace

}  // namespace engine
