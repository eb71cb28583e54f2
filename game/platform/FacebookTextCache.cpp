/*
 * Holds one optional text in memory and moves it to and from a file on request. Load passes the
 * file's bytes through Decode, and Save passes the text through Encode; between the two the text
 * is UTF-8. The single instance lives in a slot that the client session can empty, so the next
 * Instance call starts without a text.
 */
#include "game/platform/FacebookTextCache.h"

#include <memory>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/text/Utf16.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"

namespace game {
namespace {

// A resettable pointer rather than a plain static object, so that ResetToStart can destroy the
// cache. References taken from Instance before a reset must not be used after it.
std::unique_ptr<FacebookTextCache>& Slot() {
  static std::unique_ptr<FacebookTextCache> instance;
  return instance;
}

std::u16string Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<uint8_t>(bytes[i]);
    const auto b = static_cast<uint8_t>(bytes[i + 1]);
    // The bytes 41 00 give 0x0041 in little-endian order, and 00 41 gives the same unit in
    // big-endian order.
    units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  return units;
}

}  // namespace

FacebookTextCache& FacebookTextCache::Instance() {
  if (!Slot()) Slot().reset(new FacebookTextCache());
  return *Slot();
}

void FacebookTextCache::ResetToStart() { Slot().reset(); }

std::string FacebookTextCache::FilePath() {
  return engine::Application::persistentDataPath() + "/" + std::string(kFileName);
}

bool FacebookTextCache::Exists() const { return engine::FileIO::Exists(FilePath()); }

std::optional<std::string> FacebookTextCache::Decode(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (bytes.starts_with("\xFE\xFF")) return engine::Utf16ToUtf8(Units(bytes.substr(2), true));
  if (bytes.starts_with("\xFF\xFE")) bytes.remove_prefix(2);
  // A code unit takes two bytes, so an odd count cannot be whole UTF-16. Removing the two-byte
  // mark above does not change this test.
  if (bytes.size() % 2 != 0) return std::nullopt;
  return engine::Utf16ToUtf8(Units(bytes, false));
}

std::string FacebookTextCache::Encode(std::string_view utf8) {
  // The mark lets Decode recognise the order on the next load; "A" is written as FF FE 41 00.
  std::string out = "\xFF\xFE";
  for (const char16_t unit : engine::Utf8ToUtf16(utf8)) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

void FacebookTextCache::Load() {
  if (!Exists()) return;
  const std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(FilePath());
  std::optional<std::string> text = bytes ? Decode(*bytes) : std::nullopt;
  if (!text) {
    DebugLog::Warning("FacebookTextCache: file not readable");
    return;
  }
  // Reached only after a successful decode, so a failed read leaves the earlier text in place.
  text_ = std::move(text);
}

void FacebookTextCache::Save() const {
  if (!text_) return;
  if (!engine::FileIO::WriteAllBytes(FilePath(), Encode(*text_))) DebugLog::Warning("FacebookTextCache: file not written");
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::FacebookTextCache, &FacebookTextCache::ResetToStart);
}  // namespace

}  // namespace game
