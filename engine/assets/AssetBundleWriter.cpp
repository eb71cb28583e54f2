/*
 * Lays named byte blobs out as one bundle: a header, an index with one record per entry, then the
 * entries' bytes end to end. Add gathers entries in memory; ToBytes builds the finished bytes and
 * WriteToFile passes them on. The main asset is looked up only in ToBytes, so it may be set before
 * its entry is added.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/AssetBundle.h"
#include "engine/io/FileIO.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The longest text whose size fits PutText's two-byte length.
constexpr size_t kMaxTextLength = 0xFFFF;

// Low byte first: 0x0102 with width 2 becomes 02 01.
void Put(std::string& out, uint64_t v, size_t width) {
  for (size_t i = 0; i < width; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
  Put(out, text.size(), 2);
  out += text;
}

bool ValidText(std::string_view text) {
  return !text.empty() && text.size() <= kMaxTextLength && text.find('\0') == std::string_view::npos;
}

}  // namespace

bool AssetBundleWriter::Add(std::string name, std::string typeName, std::string bytes) {
  if (!ValidText(name) || !ValidText(typeName)) return false;
  if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; })) return false;
  entries_.push_back({std::move(name), std::move(typeName), std::move(bytes)});
  return true;
}

std::string AssetBundleWriter::ToBytes() const {
  if (!mainAsset_.empty() &&
      std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == mainAsset_; })) {
    Debug::LogError("AssetBundleWriter: the main asset '" + mainAsset_ + "' is not in the bundle");
    return {};
  }
  std::string header(AssetBundle::kMagic);
  Put(header, AssetBundle::kVersion, 4);
  Put(header, entries_.size(), 4);
  PutText(header, mainAsset_.substr(0, kMaxTextLength));

  // Offsets count from the bundle's first byte, so the index size is needed before the first
  // record is written. The sum must match the fields the next loop puts out.
  size_t indexSize = 0;
  for (const Entry& e : entries_) indexSize += 2 + e.name.size() + 2 + e.type.size() + 8 + 8;
  uint64_t offset = header.size() + indexSize;
  std::string out = header;
  for (const Entry& e : entries_) {
    PutText(out, e.name);
    PutText(out, e.type);
    Put(out, offset, 8);
    Put(out, e.bytes.size(), 8);
    offset += e.bytes.size();
  }
  for (const Entry& e : entries_) out += e.bytes;
  return out;
}

bool AssetBundleWriter::WriteToFile(const std::string& path) const {
  const std::string bytes = ToBytes();
  // A bundle without entries still has a header, so empty bytes mean ToBytes refused.
  return !bytes.empty() && FileIO::WriteAllBytes(path, bytes);
}

}  // namespace engine
