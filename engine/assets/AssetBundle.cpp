/*
 * Parses a packed container into an index of named byte ranges and builds the assets only when
 * they are asked for. Both public loaders end in one parser, which checks the whole index before
 * it returns a bundle. Later lookups go from name to index entry to a slice of the retained bytes,
 * then to a type's loader or, for prefabs, to the prefab registry. Results are remembered by
 * handles that notice when an object has died, so a later request builds it again. A per-thread
 * set of paths stops a file from being loaded twice, and releasing the bundle frees its path for
 * another load.
 */
#include "engine/assets/AssetBundle.h"

#include <filesystem>
#include <optional>
#include <set>

#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/ThreadKeep.h"

namespace engine {
namespace {

// Canonical paths of the bundle files this thread has loaded now (each
// thread loads a bundle of its own). Never destroyed: a bundle held by a
// static is released after every other object is gone.
std::set<std::string>& LoadedFiles() {
  thread_local auto* files = ThreadKeep::Keep(new std::set<std::string>());
  return *files;
}

// Reads forward through the bundle, never past its end.
class Reader {
 public:
  // Holds only a view, so the string passed in must stay in place until the last read.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  size_t remaining() const { return bytes_.size() - at_; }
  size_t position() const { return at_; }

  // Lowest byte first: the bytes 2C 01 read with width 2 give 0x2C + 0x100 = 300. The width must
  // not exceed 8, the size of the result. A short read consumes nothing.
  std::optional<uint64_t> Read(size_t width) {
    if (remaining() < width) return std::nullopt;
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
    at_ += width;
    return v;
  }
  // A text with a u16 length in front.
  std::optional<std::string> ReadText() {
    // If the text is cut short, the two length bytes stay consumed, so a caller has to give up
    // rather than retry.
    auto length = Read(2);
    if (!length || remaining() < *length) return std::nullopt;
    std::string text(bytes_.substr(at_, static_cast<size_t>(*length)));
    at_ += static_cast<size_t>(*length);
    return text;
  }
  bool Expect(std::string_view fixed) {
    // substr clips at the end of the data, so input that is too short compares unequal instead of
    // being read past its end.
    if (bytes_.substr(at_, fixed.size()) != fixed) return false;
    at_ += fixed.size();
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The smallest index entry: one-byte name and type, both lengths, offset
// and length.
constexpr size_t kMinEntrySize = 2 + 1 + 2 + 1 + 8 + 8;

bool ValidName(std::string_view name) { return !name.empty() && name.find('\0') == std::string_view::npos; }

}  // namespace

AssetBundle::~AssetBundle() { Release(); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  std::error_code ec;
  // Different spellings of one path give the same key. If the path cannot be resolved, the text as
  // given serves as the key.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  const std::string key = ec ? path : canonical.string();
  if (LoadedFiles().count(key) != 0) {
    Debug::LogError("The AssetBundle '" + path +
                    "' can't be loaded because another AssetBundle with the same files is already loaded.");
    return nullptr;
  }
  auto bytes = FileIO::ReadAllBytes(path);
  if (!bytes) {
    Debug::LogError("Unable to open the AssetBundle '" + path + "'");
    return nullptr;
  }
  // The bundle is named after the file without folder or extension: "a/ui.bundle" gives "ui".
  // Parse records the key only on success, so a file that failed can be tried again.
  auto bundle = Parse(std::move(*bytes), std::filesystem::path(path).stem().string(), key);
  if (!bundle) {
    Debug::LogError("The AssetBundle '" + path + "' is not a valid bundle");
    return nullptr;
  }
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes) {
  // An empty key keeps the bundle out of the loaded-file set, so the same bytes may be loaded
  // several times at once.
  auto bundle = Parse(std::move(bytes), std::string(), std::string());
  if (!bundle) Debug::LogError("The AssetBundle in memory is not a valid bundle");
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::Parse(std::string bytes, std::string name, std::string key) {
  Reader in(bytes);
  if (!in.Expect(kMagic)) return nullptr;
  auto version = in.Read(4);
  auto count = in.Read(4);
  if (!version || *version != kVersion || !count) return nullptr;
  auto mainName = in.ReadText();
  if (!mainName) return nullptr;
  // Checked before anything is reserved for the entries.
  if (*count > in.remaining() / kMinEntrySize) return nullptr;

  std::shared_ptr<AssetBundle> bundle(new AssetBundle);
  // The smallest entry takes 22 bytes, so 100 remaining bytes admit a count of at most 4 and a
  // forged count cannot force a huge reservation.
  bundle->entries_.reserve(static_cast<size_t>(*count));
  for (uint64_t i = 0; i < *count; ++i) {
    Entry entry;
    auto entryName = in.ReadText();
    auto type = in.ReadText();
    auto offset = in.Read(8);
    auto length = in.Read(8);
    if (!entryName || !type || !offset || !length) return nullptr;
    if (!ValidName(*entryName) || !ValidName(*type)) return nullptr;
    entry.name = std::move(*entryName);
    entry.type = std::move(*type);
    entry.offset = *offset;
    entry.length = *length;
    // The map stores the position the entry is about to take, so this must run before the push and
    // before the name is moved away.
    if (!bundle->byName_.emplace(entry.name, bundle->entries_.size()).second) return nullptr;  // duplicate
    bundle->entries_.push_back(std::move(entry));
  }
  // Ranges lie after the index and inside the file (compared without any
  // sum that could wrap).
  const uint64_t indexEnd = in.position();
  const uint64_t size = bytes.size();
  for (const Entry& entry : bundle->entries_) {
    // With a size of 100 and an offset of 90, a length of 20 fails because only 10 bytes remain.
    // The offset is compared with the size first, which keeps the subtraction from wrapping. An
    // empty asset at the very end passes.
    if (entry.offset < indexEnd || entry.offset > size || entry.length > size - entry.offset) return nullptr;
  }
  if (!mainName->empty() && bundle->byName_.count(*mainName) == 0) return nullptr;

  bundle->mainAsset_ = std::move(*mainName);
  // The whole file is kept because offsets count from its start. The reader views these bytes, so
  // they move only after the last read.
  bundle->data_ = std::move(bytes);
  bundle->SetName(std::move(name));
  if (!key.empty()) {
    bundle->key_ = std::move(key);
    LoadedFiles().insert(bundle->key_);
  }
  return bundle;
}

// The pointer is valid until Release clears the entries.
const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &entries_[it->second];
}

bool AssetBundle::Contains(std::string_view name) const { return !unloaded_ && FindEntry(name) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

std::string AssetBundle::GetAssetTypeName(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  return entry != nullptr ? entry->type : std::string();
}

std::shared_ptr<Object> AssetBundle::mainAsset() { return mainAsset_.empty() ? nullptr : LoadAsset(mainAsset_); }

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name) {
  if (unloaded_) {
    Debug::LogError("AssetBundle.LoadAsset: the bundle '" + this->name() + "' was unloaded");
    return nullptr;
  }
  const Entry* entry = FindEntry(name);
  if (entry == nullptr || entry->type == AssetLoaders::kPrefabTypeName) return nullptr;
  if (auto it = loaded_.find(name); it != loaded_.end()) {
    // Someone may still hold an object that was already destroyed, so a successful lock is not
    // enough and alive() is asked too.
    if (auto asset = it->second.lock(); asset && asset->alive()) return asset;
  }
  auto loader = AssetLoaders::ForTypeName(entry->type);
  if (!loader) {
    Debug::LogWarning("AssetBundle: no loader for the type '" + entry->type + "' of '" + entry->name + "'");
    return nullptr;
  }
  const std::string bytes = data_.substr(static_cast<size_t>(entry->offset), static_cast<size_t>(entry->length));
  auto asset = AssetLoaders::Load(*loader, entry->name, bytes);
  if (!asset) {
    Debug::LogWarning("AssetBundle: '" + entry->name + "' could not be read as " + entry->type);
    return nullptr;
  }
  // Only a weak reference is kept, so the caller must hold the asset. Failures are not remembered
  // and are tried again on the next request.
  loaded_[entry->name] = asset;
  return asset;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name, std::string_view typeName) {
  // After an unload the index is empty, so this returns nullptr here without the error line the
  // other overload writes.
  const Entry* entry = FindEntry(name);
  if (entry == nullptr || entry->type != typeName) return nullptr;
  return LoadAsset(name);
}

GameObject* AssetBundle::LoadPrefab(std::string_view name) {
  if (unloaded_) {
    Debug::LogError("AssetBundle.LoadAsset: the bundle '" + this->name() + "' was unloaded");
    return nullptr;
  }
  const Entry* entry = FindEntry(name);
  if (entry == nullptr || entry->type != AssetLoaders::kPrefabTypeName) return nullptr;
  if (auto it = prefabs_.find(name); it != prefabs_.end()) {
    // A template destroyed in the meantime yields null here and is built anew below.
    if (GameObject* kept = it->second.Get()) return kept;
  }
  // For a prefab, the entry's bytes are the registered path itself, not serialized data.
  const std::string path = data_.substr(static_cast<size_t>(entry->offset), static_cast<size_t>(entry->length));
  if (!Prefabs::Contains(path)) {
    Debug::LogWarning("AssetBundle: the prefab '" + entry->name + "' names no registered prefab");
    return nullptr;
  }
  GameObject* root = Prefabs::BuildTemplate(path);
  if (root != nullptr) prefabs_[entry->name] = Ref<GameObject>(root);
  return root;
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAllAssets() {
  std::vector<std::shared_ptr<Object>> out;
  for (const Entry& entry : entries_) {
    if (auto asset = LoadAsset(entry.name)) out.push_back(std::move(asset));
  }
  return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloaded_) return;
  // This has to come before Release, which clears the two maps that know what was loaded.
  if (unloadAllLoadedObjects) {
    for (auto& [name, weak] : loaded_) {
      if (auto asset = weak.lock()) Object::DestroyImmediate(asset.get());
    }
    for (auto& [name, prefab] : prefabs_) Object::DestroyImmediate(prefab.Get());
  }
  Release();
  if (alive()) CutLifeline();
}

void AssetBundle::DestroyNow() { Unload(false); }

void AssetBundle::Release() {
  unloaded_ = true;
  if (!key_.empty()) {
    // Clearing the key along with the erase matters when the file is loaded again after Unload:
    // the old bundle's destructor calls Release once more and must not remove the new bundle's
    // registration.
    LoadedFiles().erase(key_);
    key_.clear();
  }
  data_.clear();
  // clear() alone may keep the capacity, so this asks for the file's memory back while the bundle
  // object may live on.
  data_.shrink_to_fit();
  entries_.clear();
  byName_.clear();
  loaded_.clear();
  prefabs_.clear();
}

}  // namespace engine
