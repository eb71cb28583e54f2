#pragma once
// Line breaking and measuring of interface texts, shared by the kit's bitmap
// fonts and the engine-font path. Works on decoded characters (one entry per
// code point) and writes the formatted text into a caller's buffer, so a
// layout allocates nothing once the buffers have grown.
//
// Overflow modes: 0 and 3 keep the text as it is, 1 and 2 wrap words at the
// box width, 4 cuts the text where it stops fitting and appends an
// ellipsis; any other mode lays out the empty text. Colour tags ("#" and six
// of 0-9 a-f A-F x X) are kept and take no width.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextLayout {
 public:
  static constexpr char32_t kLineBreak = 10;
  static constexpr char32_t kSpace = 32;
  static constexpr char32_t kHyphen = 45;
  static constexpr char32_t kTagMark = 35;
  static constexpr char32_t kFullStop = 46;
  static constexpr std::u32string_view kEllipsis = U"...";
  static constexpr std::u32string_view kHyphenation = U"-\n";
  static constexpr int32_t kFixedLineSlots = 32;
  // The language whose engine-font breaks inside a word get a hyphen.
  static constexpr int32_t kHyphenatedLanguage = 6;

  // Where a layout writes its line count and widths. Bitmap fonts keep a
  // growing array on the font; the engine-font path has one fixed array of
  // 32 entries whose last entry takes every line from the 32nd on.
  struct Lines {
    std::vector<float>* widths;
    int32_t* count;
    bool grows;

    void Start() const {
      *count = 1;
      (*widths)[0] = 0.0f;
    }
    void NewLine(float width) const {
      if (grows) {
        ++*count;
        if (static_cast<size_t>(*count) > widths->size()) widths->resize(widths->size() + 32, 0.0f);
      } else if (*count < static_cast<int32_t>(widths->size())) {
        ++*count;
      }
      (*widths)[static_cast<size_t>(*count - 1)] = width;
    }
    float& Current() const { return (*widths)[static_cast<size_t>(*count - 1)]; }
  };

  // The advance of one character (character spacing included), or false for
  // a character the font has nothing for.
  struct Metrics {
    virtual ~Metrics() = default;
    virtual bool Advance(char32_t c, float& advance) const = 0;
    // Engine fonts break differently (no hyphens, one character at a time
    // outside Latin and Cyrillic letters, every character above 255 is a
    // break point).
    virtual bool engineFont() const = 0;
  };

  // Whether text[i] starts a seven-character colour tag.
  static bool IsTagAt(std::u32string_view text, size_t i);
  static bool IsTagCharacter(char32_t c);

  // Lays the text out into `out` (cleared first) and fills the lines.
  // `language` is the string table's language index (hyphenation of engine
  // fonts).
  static void Run(const Metrics& metrics, std::u32string_view text, int32_t overflowMode, float boxWidth,
                  int32_t language, const Lines& lines, std::u32string& out);

  // UTF-8 to decoded characters and back, into reused buffers.
  static void Decode(std::string_view utf8, std::u32string& out);
  static void Encode(std::u32string_view text, std::string& out);
};

}  // namespace game
