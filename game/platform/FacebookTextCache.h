#pragma once
// One text kept in a file of the client's data folder for the social
// login, as UTF-16 little-endian with a byte-order mark. The login loads it
// when it holds no text yet; file errors are logged and the cache keeps its
// text.

#include <optional>
#include <string>
#include <string_view>

namespace game {

class FacebookTextCache {
 public:
  static constexpr std::string_view kFileName = "social_cache.txt";

  static FacebookTextCache& Instance();
  static void ResetToStart();
  static std::string FilePath();

  bool Exists() const;
  // Reads the whole file: a byte-order mark decides the encoding, else
  // UTF-16 little-endian.
  void Load();
  // Writes the text when there is one.
  void Save() const;

  bool HasText() const { return text_.has_value(); }
  const std::optional<std::string>& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // The text of file bytes (exposed for tests); none for bytes that do not decode.
  static std::optional<std::string> Decode(std::string_view bytes);
  static std::string Encode(std::string_view utf8);

 private:
  FacebookTextCache() = default;
  std::optional<std::string> text_;
};

}  // namespace game
