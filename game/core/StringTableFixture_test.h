#pragma once
// Test support only: writes string tables in the client's format (int32
// count, then per string a 7-bit byte length and UTF-16LE text), and loads
// such a table as the client's language 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/text/Utf16.h"
#include "game/core/LocalizedStringTable.h"

namespace game::testing {

inline std::string Encode7BitLength(uint32_t length) {
  std::string out;
  while (length >= 0x80) {
    out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
  return out;
}

inline std::string EncodeInt32(int32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
  return out;
}

inline std::string EncodeUtf16String(std::string_view utf8) {
  std::u16string units = engine::Utf8ToUtf16(utf8);
  std::string out = Encode7BitLength(static_cast<uint32_t>(units.size() * 2));
  for (char16_t u : units) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

inline std::string EncodeStringTable(const std::vector<std::string>& texts) {
  std::string out = EncodeInt32(static_cast<int32_t>(texts.size()));
  for (const std::string& text : texts) out += EncodeUtf16String(text);
  return out;
}

// The texts (by id) become language 0's table under the data root's
// resources, with empty keys; false when the files cannot be written or read.
// Keys, when given, name the texts of the same index (the rest none).
inline bool LoadTextsForTesting(const std::vector<std::string>& texts, std::vector<std::string> keys = {}) {
  keys.resize(texts.size());
  const std::string root = engine::Application::dataRoot() + "/Resources";
  const std::string folder = root + "/" + std::string(LocalizedStringTable::kResourceFolder);
  if (!engine::FileIO::CreateDirectories(folder) ||
      !engine::FileIO::WriteAllBytes(folder + "lang_keys.bytes",
                                     EncodeStringTable(keys)) ||
      !engine::FileIO::WriteAllBytes(folder + "lang_en.bytes", EncodeStringTable(texts))) {
    return false;
  }
  engine::Resources::SetRoot(root);
  // The next load reads the files written now, as after a download.
  LocalizedStringTable::Instance().Reset();
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  return LocalizedStringTable::Instance().LoadLanguage();
}

}  // namespace game::testing
