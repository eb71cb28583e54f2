#pragma once
// The texts of the player's language, by numeric text id or by text key.
//
// Texts ship as one table per language plus one key table, read from the
// built-in resources (below kResourceFolder) or from the text bundle. Table
// format, integers little-endian:
//   count N   int32, above 0
//   N strings, each: its byte length as a 7-bit variable-length number (low
//             group first, high bit set on every byte but the last, at most 5
//             bytes), then that many bytes of UTF-16LE text, no byte-order mark
// Bytes after the N-th string are ignored. String i of the key table is the
// key of text id i in every language table.
//
// Every count and length is checked against the bytes left before anything
// is allocated; a table that fails to read leaves no text of it behind, and
// its language is not marked loaded, so the next load reads it again.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetBundle;
}

namespace game {

class LocalizedStringTable {
 public:
  static constexpr int32_t NoLanguage = 11;
  // Resource names: the key table and the table of each language 0..10.
  static constexpr std::string_view kKeyTableName = "lang_keys";
  static constexpr std::array<std::string_view, 11> kTableNames = {
      "lang_en", "lang_fr", "lang_es", "lang_pt", "lang_it", "lang_de",
      "lang_ru", "lang_zh", "lang_ja", "lang_ko", "lang_tw"};
  // The code of each language 0..10, which the player-info request sends.
  static constexpr std::array<std::string_view, 11> kLanguageCodes = {"en", "fr", "es", "pt", "it", "de",
                                                                      "ru", "zh", "ja", "ko", "zh-TW"};
  // Put before a table name when reading from the built-in resources.
  static constexpr std::string_view kResourceFolder = "Texts/";

  static LocalizedStringTable& Instance();

  // The text with that id, or the empty text; never loads anything.
  const std::string& GetText(int32_t id) const;
  // The text whose key is `key` in the key table, or the empty text.
  const std::string& GetTextByKey(std::string_view key) const;

  // The language the next load reads; loads nothing.
  void SetLanguageIndex(int32_t index) { requestedLanguage_ = index; }
  // Reads the key table once and the requested language's table when it is
  // not loaded yet, from the built-in resources. True when the language is
  // (or was already) loaded or none is requested.
  bool LoadLanguage();
  // The same, reading both tables from the text bundle; nothing when absent.
  void LoadLanguageFromBundle(engine::AssetBundle* bundle);
  // Requests and loads a language at once from the built-in resources.
  bool SwitchLanguage(int32_t index);
  // The next load reads both tables again; the current texts stay readable.
  void Reset();

  int32_t requestedLanguage() const { return requestedLanguage_; }
  int32_t loadedLanguage() const { return loadedLanguage_; }
  int32_t count() const { return static_cast<int32_t>(texts_.size()); }
  bool keysLoaded() const { return keysLoaded_; }

  // The strings of a table in the format above, or nullopt when the bytes
  // are not a valid table. `where` names the table in error lines.
  static std::optional<std::vector<std::string>> ParseTable(std::string_view bytes, std::string_view where);

  // The next Instance starts from nothing.
  static void ResetToStart();

 private:
  LocalizedStringTable() = default;

  // One table from the built-in resources (bundle == nullptr) or a bundle.
  static std::optional<std::vector<std::string>> ReadTable(engine::AssetBundle* bundle, std::string_view name);
  void LoadKeys(engine::AssetBundle* bundle);
  // Steps 2 to 5 of a load, for the requested language.
  bool LoadRequested(engine::AssetBundle* bundle);
  void Empty() { texts_.clear(); }

  int32_t requestedLanguage_ = NoLanguage;
  std::vector<std::string> texts_;
  std::map<std::string, int32_t, std::less<>> keyIndex_;
  bool keysLoaded_ = false;
  int32_t loadedLanguage_ = NoLanguage;
};

}  // namespace game
