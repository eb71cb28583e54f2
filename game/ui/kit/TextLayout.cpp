/*
 * Turns decoded text into formatted text with line breaks while recording the width of each line.
 * Run resets the line record and the output, then hands both to one of three routines, chosen by
 * the overflow mode. Each routine walks the text from the front, steps over a colour tag as one
 * seven-character unit and asks the metrics for every other character's advance. The output and
 * the current line's width are two views of the same line, so a change that adds, moves or drops
 * characters has to adjust both. Decode and Encode convert from and to UTF-8 around this.
 */
#include "game/ui/kit/TextLayout.h"

#include "engine/text/Utf16.h"

namespace game {
namespace {

// With an engine font every character above 255 counts, Cyrillic letters included, so a Cyrillic
// word can be split after any of its letters. A hyphen is not a break character.
bool IsBreakCharacter(char32_t c, bool engineFont) {
  switch (c) {
    case U' ':
    case U',':
    case U'.':
    case U':':
    case U';':
    case U'?': return true;
    default: return engineFont && c > 255;
  }
}

void NoWrap(const TextLayout::Metrics& metrics, std::u32string_view text, const TextLayout::Lines& lines,
            std::u32string& out) {
  // The output is the text itself, so a character without an advance stays in it and merely adds
  // no width; WordWrap drops such a character.
  out.assign(text);
  for (size_t i = 0; i < text.size();) {
    if (TextLayout::IsTagAt(text, i)) {
      i += 7;
      continue;
    }
    const char32_t c = text[i++];
    if (c == TextLayout::kLineBreak) {
      lines.NewLine(0.0f);
      continue;
    }
    float a = 0.0f;
    if (metrics.Advance(c, a)) lines.Current() += a;
  }
}

// Greedy wrapping: characters are appended until one would take the line past the box, and only
// then is a place for the break chosen. After each step w equals lines.Current(), so a branch that
// starts a line must set both to the same value.
void WordWrap(const TextLayout::Metrics& metrics, std::u32string_view text, float box, int32_t language,
              const TextLayout::Lines& lines, std::u32string& out) {
  const bool engineFont = metrics.engineFont();
  float w = 0.0f;
  for (size_t i = 0; i < text.size();) {
    if (TextLayout::IsTagAt(text, i)) {
      out.append(text.substr(i, 7));
      i += 7;
      continue;
    }
    const char32_t c = text[i++];
    if (c == TextLayout::kLineBreak) {
      out.push_back(TextLayout::kLineBreak);
      lines.NewLine(0.0f);
      w = 0.0f;
      continue;
    }
    float a = 0.0f;
    if (!metrics.Advance(c, a)) continue;  // nothing to draw: dropped
    w += a;
    if (w <= box) {
      out.push_back(c);
      lines.Current() += a;
      continue;
    }
    // The break takes the place of the space, which then counts in neither line. With letters 10
    // wide and a space 5, "abcd efgh" in 40 reaches 45 at the space and becomes two lines of 40.
    if (c == TextLayout::kSpace) {
      out.push_back(TextLayout::kLineBreak);
      lines.NewLine(0.0f);
      w = 0.0f;
      continue;
    }
    // These characters start a new line on their own, with no search for a word start. Codes 1040
    // to 1103, the Russian letters, fall through to the search below, where a hyphen may be added.
    if (engineFont && (c > 1103 || (c >= 256 && c <= 1039))) {
      out.push_back(TextLayout::kLineBreak);
      out.push_back(c);
      lines.NewLine(a);
      w = a;
      continue;
    }
    // Find where the word began: the tail after the last break character
    // moves to the new line when it fits there.
    float t = a;
    size_t k = std::u32string::npos;
    for (size_t j = out.size(); j-- > 0;) {
      const char32_t ch = out[j];
      // The scan may run into earlier lines. By then t has added up the whole current line plus
      // the new character, which is more than the box, so with advances that are not negative a
      // break found back there fails the test on t.
      if (ch == TextLayout::kLineBreak) continue;
      if (IsBreakCharacter(ch, engineFont)) {
        k = j;
        break;
      }
      if (ch == TextLayout::kTagMark) {
        if (j + 6 < out.size() && TextLayout::IsTagAt(out, j)) {
          // Scanning backwards, the six characters after the mark were already added to t as
          // ordinary ones. They are taken off again here, and the mark itself adds nothing.
          for (size_t d = 1; d <= 6; ++d) {
            float ad = 0.0f;
            if (metrics.Advance(out[j + d], ad)) t -= ad;
          }
        } else {
          float ad = 0.0f;
          if (metrics.Advance(ch, ad)) t += ad;
        }
        continue;
      }
      float ad = 0.0f;
      if (metrics.Advance(ch, ad)) t += ad;
    }
    if (k != std::u32string::npos && t <= box) {
      const bool atEnd = k + 1 == out.size();
      // Applies when the break falls directly before the new character: in "абвгд" with room for
      // three letters, "в" is itself the break character found, so the line ends in "абв-".
      if (engineFont && atEnd && language == TextLayout::kHyphenatedLanguage && out[k] != TextLayout::kSpace &&
          out[k] != TextLayout::kHyphen) {
        out.append(TextLayout::kHyphenation);
      } else {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(k + 1), TextLayout::kLineBreak);
      }
      out.push_back(c);
      // t includes the new character, which the old line never counted, hence the + a. For
      // "ab,cdef" in 45 the overflow comes at "e": 43 + 10 - 30 leaves 23 for "ab,", and the new
      // line starts at 30 with "cde".
      lines.Current() = lines.Current() + a - t;
      lines.NewLine(t);
      w = t;
      continue;
    }
    // No break character leaves a tail that fits, so the word is cut before the new character. The
    // hyphen is not tested against the box: "abcdefgh" in 35 gives "abc-" with a width of 36.
    if (!engineFont) {
      const char32_t last = out.empty() ? 0 : out.back();
      if (last == TextLayout::kSpace || last == TextLayout::kHyphen) {
        out.push_back(TextLayout::kLineBreak);
      } else {
        out.append(TextLayout::kHyphenation);
      }
      float hyphen = 0.0f;
      if (metrics.Advance(TextLayout::kHyphen, hyphen)) lines.Current() += hyphen;
    } else {
      out.push_back(TextLayout::kLineBreak);
    }
    out.push_back(c);
    lines.NewLine(a);
    w = a;
  }
}

// Works in two passes: the first only measures, and the second copies up to the budget if the text
// has to be cut. A line break always leads to a cut, however short the text is.
void Ellipsis(const TextLayout::Metrics& metrics, std::u32string_view text, float box,
              const TextLayout::Lines& lines, std::u32string& out) {
  // A one-line text that fits the box whole is kept whole: the ellipsis'
  // room is kept only when something has to be cut ("400" in a 50 wide
  // slot stays "400", not "40...").
  float whole = 0.0f;
  bool oneLine = true;
  for (size_t i = 0; i < text.size();) {
    if (TextLayout::IsTagAt(text, i)) {
      i += 7;
      continue;
    }
    const char32_t c = text[i++];
    if (c == TextLayout::kLineBreak) {
      oneLine = false;
      break;
    }
    float a = 0.0f;
    if (metrics.Advance(c, a)) whole += a;
  }
  if (oneLine && whole <= box) {
    NoWrap(metrics, text, lines, out);
    return;
  }
  float budget = box - 12.0f;
  if (!metrics.engineFont()) {
    float dot = 0.0f;
    metrics.Advance(TextLayout::kFullStop, dot);
    // Room for the three full stops is set aside first. With letters 10 wide and a full stop 3,
    // "abcdef" in 40 has a budget of 31, so "abc" stays and the line measures 39.
    budget = box - 3.0f * dot;
  }
  float total = 0.0f;
  bool stopped = false;
  for (size_t i = 0; i < text.size();) {
    if (TextLayout::IsTagAt(text, i)) {
      out.append(text.substr(i, 7));
      i += 7;
      continue;
    }
    const char32_t c = text[i++];
    if (c == TextLayout::kLineBreak) {
      stopped = true;
      break;
    }
    float a = 0.0f;
    if (!metrics.Advance(c, a)) continue;
    total += a;
    if (total > budget) {
      stopped = true;
      break;
    }
    out.push_back(c);
    lines.Current() += a;
  }
  if (!stopped) return;
  out.append(TextLayout::kEllipsis);
  // The ellipsis counts in the line's width, so that a centred or right
  // aligned cut text stays inside its box.
  for (char32_t dot : TextLayout::kEllipsis) {
    float a = 0.0f;
    if (metrics.Advance(dot, a)) lines.Current() += a;
  }
}

}  // namespace

// Accepts x and X besides the hexadecimal digits, so a tag recognised by the layout need not parse
// as a colour; PlaceLines deals with both outcomes.
bool TextLayout::IsTagCharacter(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F') || c == U'x' || c == U'X';
}

bool TextLayout::IsTagAt(std::u32string_view text, size_t i) {
  // The length is tested before text[i] is read, so callers may ask at any position up to the end.
  // A tag cut short by the end of the text is ordinary text.
  if (i + 7 > text.size() || text[i] != kTagMark) return false;
  for (size_t d = 1; d <= 6; ++d) {
    if (!IsTagCharacter(text[i + d])) return false;
  }
  return true;
}

// `text` must not be a view of `out`, which is cleared before the text is read. The widths need at
// least one entry, since Start writes the first; a mode without a case therefore leaves one line
// of width 0.
void TextLayout::Run(const Metrics& metrics, std::u32string_view text, int32_t overflowMode, float boxWidth,
                     int32_t language, const Lines& lines, std::u32string& out) {
  lines.Start();
  out.clear();
  switch (overflowMode) {
    case 0:
    case 3: NoWrap(metrics, text, lines, out); break;
    case 1:
    case 2: WordWrap(metrics, text, boxWidth, language, lines, out); break;
    case 4: Ellipsis(metrics, text, boxWidth, lines, out); break;
    default: break;
  }
}

void TextLayout::Decode(std::string_view utf8, std::u32string& out) {
  out.clear();
  for (size_t pos = 0; pos < utf8.size();) {
    const engine::Utf8Char ch = engine::DecodeUtf8(utf8, pos);
    out.push_back(ch.codePoint);
    // The loop ends only if each decoded character reports a length above zero.
    pos += ch.length;
  }
}

void TextLayout::Encode(std::u32string_view text, std::string& out) {
  out.clear();
  for (char32_t c : text) engine::AppendUtf8(out, c);
}

}  // namespace game
