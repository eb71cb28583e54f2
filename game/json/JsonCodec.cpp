#include "game/json/JsonCodec.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"

namespace game {
namespace {

// ---------------------------------------------------------------- reading

enum class Token : std::uint8_t {
  End,
  Separator,
  KeyMark,
  ListStart,
  ListEnd,
  ObjectStart,
  ObjectEnd,
  String,
  Number,
  True,
  False,
  Null,
};

constexpr std::uint8_t kWhite = 1;  // skipped between tokens
constexpr std::uint8_t kBreak = 2;  // ends a bare word (number or literal)

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (unsigned char c : {' ', '\t', '\n', '\r'}) classes[c] = kWhite | kBreak;
  for (unsigned char c : {',', ':', '[', ']', '{', '}', '"'}) classes[c] = kBreak;
  return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

constexpr bool IsWhite(char c) { return (kClasses[static_cast<unsigned char>(c)] & kWhite) != 0; }
constexpr bool IsBreak(char c) { return (kClasses[static_cast<unsigned char>(c)] & kBreak) != 0; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The byte length of the Unicode white-space character at p (see
// JsonReadOptions), 0 when there is none. Every such character above ASCII
// starts with a lead byte, so testing at any byte position is safe.
std::size_t UnicodeWhiteLength(const char* p, const char* end) {
  const auto at = [&](std::ptrdiff_t i) {
    return end - p > i ? static_cast<unsigned char>(p[i]) : 0u;
  };
  const unsigned b0 = at(0);
  if ((b0 >= 0x09 && b0 <= 0x0D) || b0 == 0x20) return 1;
  const unsigned b1 = at(1);
  if (b0 == 0xC2) return b1 == 0x85 || b1 == 0xA0 ? 2 : 0;
  const unsigned b2 = at(2);
  if (b0 == 0xE1) return b1 == 0x9A && b2 == 0x80 ? 3 : 0;
  if (b0 == 0xE3) return b1 == 0x80 && b2 == 0x80 ? 3 : 0;
  if (b0 != 0xE2) return 0;
  if (b1 == 0x80) return b2 <= 0x8A && b2 >= 0x80 ? 3 : (b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF ? 3 : 0);
  return b1 == 0x81 && b2 == 0x9F ? 3 : 0;
}

constexpr int HexDigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// By table: an escape-heavy text reads four of them per \u escape.
constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) values[static_cast<std::size_t>(c)] = static_cast<int8_t>(HexDigitValue(c));
  return values;
}();
inline int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// Thrown inside the reader only; Deserialize turns it into a null result.
struct TooDeep {};

[[noreturn]] void ThrowEndOfText() {
  throw JsonReadError(JsonReadError::Kind::EndOfText, "JSON text ended where more was expected");
}

// The number grammar of the invariant floating-point parse (sign, digits with
// an optional '.', an optional exponent), as far as it can occur in a word
// that starts with '-' or a digit.
bool IsWellFormedNumber(std::string_view w) {
  std::size_t i = 0;
  const std::size_t n = w.size();
  if (i < n && w[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(w[i])) ++i, ++digits;
  if (i < n && w[i] == '.') {
    for (++i; i < n && IsDigit(w[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (w[i] == 'e' || w[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (w[j] == '+' || w[j] == '-')) ++j;
    if (j >= n || !IsDigit(w[j])) return false;
    while (j < n && IsDigit(w[j])) ++j;
    i = j;
  }
  return i == n;
}

// magnitude * 10 + digit past the 64-bit range, without a division: only a
// magnitude of twenty digits' size can overflow.
constexpr bool WouldOverflow(std::uint64_t magnitude, unsigned digit) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kTenth = kMax / 10;
  constexpr unsigned kLastDigit = static_cast<unsigned>(kMax % 10);
  return magnitude > kTenth || (magnitude == kTenth && digit > kLastDigit);
}

JsonData ParseNonInteger(std::string_view w);

JsonData ParseNumber(std::string_view w) {
  const char* p = w.data();
  const char* const end = p + w.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;

  // The common case: an integer that fits.
  const char* digitsStart = p;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (; p != end && IsDigit(*p); ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    if (WouldOverflow(magnitude, digit)) {
      overflow = true;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!overflow && p == end && p != digitsStart) {
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude <= limit) {
      return JsonData(static_cast<std::int64_t>(negative ? std::uint64_t{0} - magnitude : magnitude));
    }
  }

  return ParseNonInteger(w);
}

// A number word that is not an integer that fits.
JsonData ParseNonInteger(std::string_view w) {
  const char* const end = w.data() + w.size();
  const bool hasPoint = w.find('.') != std::string_view::npos;
  if (!IsWellFormedNumber(w)) return hasPoint ? JsonData(0.0) : JsonData(std::int64_t{0});
  double value = 0;
  const auto result = std::from_chars(w.data(), end, value);
  if (result.ec == std::errc::result_out_of_range || result.ptr != end) {
    // Rare: let the invariant parse decide overflow (0) against underflow.
    engine::TryParseDouble(w, value);
  }
  return JsonData(value);
}

class Reader {
 public:
  Reader(std::string_view text, bool unicodeWhite, std::size_t maxValues, std::size_t maxRootElements)
      : p_(text.data()),
        end_(text.data() + text.size()),
        unicodeWhite_(unicodeWhite),
        valuesLeft_(maxValues),
        maxRootElements_(maxRootElements) {}

  // The common case inline: the token starts right here with one of the
  // marks or a number (no white space before it, as the writer writes).
  // Anything else goes the whole way, which gives the same tokens for these.
  [[gnu::always_inline]] Token NextToken() {
    Token token;
    if (p_ != end_ && TakeMark(token)) return token;
    return ScanToken();
  }

  // The mark at p_, when there is one: the separator and the closing
  // brackets are taken, the others left for the readers of what they open;
  // a number starts with '-' or a digit.
  [[gnu::always_inline]] bool TakeMark(Token& token) {
    switch (*p_) {
      case ',':
        ++p_;
        token = Token::Separator;
        return true;
      case ':':
        token = Token::KeyMark;
        return true;
      case '[':
        token = Token::ListStart;
        return true;
      case ']':
        ++p_;
        token = Token::ListEnd;
        return true;
      case '{':
        token = Token::ObjectStart;
        return true;
      case '}':
        ++p_;
        token = Token::ObjectEnd;
        return true;
      case '"':
        token = Token::String;
        return true;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        token = Token::Number;
        return true;
      default:
        return false;
    }
  }

  [[gnu::noinline]] Token ScanToken() {
    for (;;) {
      if (p_ == end_) ThrowEndOfText();
      if (IsWhite(*p_)) {
        ++p_;
      } else if (const std::size_t n = unicodeWhite_ ? UnicodeWhiteLength(p_, end_) : 0; n != 0) {
        p_ += n;
      } else {
        break;
      }
      if (p_ == end_) return Token::End;
    }
    if (Token token; TakeMark(token)) return token;
    const std::string_view word = ReadWord();
    if (word == "true") return Token::True;
    if (word == "false") return Token::False;
    if (word == "null") return Token::Null;
    return Token::End;
  }

  // Reads the value that `token` starts into `out` (which is null).
  void ReadValue(Token token, JsonData& out) {
    if (valuesLeft_ == 0) throw JsonReadError(JsonReadError::Kind::Budget, "JSON text holds too many values");
    --valuesLeft_;
    switch (token) {
      case Token::ObjectStart:
        ReadObject(out);
        break;
      case Token::ListStart:
        ReadList(out);
        break;
      case Token::String:
        ReadString(Emplace(out, std::string()).Get<std::string>());
        break;
      case Token::Number:
        ReadNumber(out);
        break;
      case Token::True:
        Emplace(out, true);
        break;
      case Token::False:
        Emplace(out, false);
        break;
      default:
        break;  // null, and every token that starts no value
    }
  }

 private:
  void Discard() {
    if (p_ != end_) ++p_;
  }

  // Only called with a character ahead.
  std::string_view ReadWord() {
    const char* start = p_;
    const char* p = p_;
    if (unicodeWhite_) {
      while (p != end_ && !IsBreak(*p) && UnicodeWhiteLength(p, end_) == 0) ++p;
    } else {
      while (p != end_ && !IsBreak(*p)) ++p;
    }
    p_ = p;
    return std::string_view(start, static_cast<std::size_t>(p - start));
  }

  // A value in place of the null `out`, built at once rather than moved in
  // (every scalar of the text goes through here). A null holds nothing to
  // release, so it is built over without its destructor.
  template <class T>
  static JsonData& Emplace(JsonData& out, T&& value) {
    return *::new (static_cast<void*>(&out)) JsonData(std::forward<T>(value));
  }

  // Where ReadWord would stop.
  bool AtBreak(const char* p) const {
    return p == end_ || IsBreak(*p) || (unicodeWhite_ && UnicodeWhiteLength(p, end_) != 0);
  }

  // A number token into the null `out`: the common cases, an integer that
  // fits or a well-formed fraction that ends at a break, in one pass;
  // anything else as a whole word.
  void ReadNumber(JsonData& out) {
    const char* p = p_;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    std::uint64_t magnitude = 0;
    // Up to nineteen digits cannot overflow.
    const char* const stop = end_ - p > 19 ? p + 19 : end_;
    for (unsigned digit; p != stop && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
      magnitude = magnitude * 10 + digit;
    }
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (p != digits && AtBreak(p) && magnitude <= limit) {
      p_ = p;
      Emplace(out, static_cast<std::int64_t>(negative ? std::uint64_t{0} - magnitude : magnitude));
      return;
    }
    // The rest of the word from where the digits stopped; a fraction or an
    // exponent after fewer than nineteen digits cannot be an integer.
    const char* const start = p_;
    const bool fraction = p != end_ && p - digits < 19 && (*p == '.' || *p == 'e' || *p == 'E');
    if (fraction && ReadFraction(start, p, magnitude, out)) return;
    p_ = p;
    ReadWord();
    const std::string_view word(start, static_cast<std::size_t>(p_ - start));
    out = fraction ? ParseNonInteger(word) : ParseNumber(word);
  }

  // The fraction and exponent after the integer digits [digits, p) of the
  // number at `start` (`magnitude` their value), when the whole word has the
  // number grammar, so that it reads as ParseNonInteger would read it. False,
  // with nothing taken, for anything else.
  bool ReadFraction(const char* start, const char* p, std::uint64_t magnitude, JsonData& out) {
    std::size_t digitCount = static_cast<std::size_t>(p - start) - (*start == '-' ? 1 : 0);
    // The digits as an integer times a power of ten, while they fit.
    std::uint64_t mantissa = magnitude;
    int scale = 0;
    bool whole = true;
    if (p != end_ && *p == '.') {
      for (++p; p != end_ && IsDigit(*p); ++p) {
        if (++digitCount <= 19) {
          mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
          --scale;
        } else {
          whole = false;
        }
      }
    }
    if (digitCount == 0) return false;
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      ++p;
      bool negativeExponent = false;
      if (p != end_ && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
      if (p == end_ || !IsDigit(*p)) return false;
      int exponent = 0;
      for (; p != end_ && IsDigit(*p); ++p) {
        if (exponent < 10000) exponent = exponent * 10 + (*p - '0');
      }
      scale += negativeExponent ? -exponent : exponent;
    }
    if (!AtBreak(p)) return false;
    double value = 0;
    if (whole && mantissa <= kExactMantissa && scale >= -kExactPowers && scale <= kExactPowers) {
      // Both factors are exact doubles, so one rounding gives the correctly
      // rounded value, as std::from_chars does.
      value = static_cast<double>(mantissa);
      value = scale < 0 ? value / kPowersOfTenD[static_cast<std::size_t>(-scale)]
                        : value * kPowersOfTenD[static_cast<std::size_t>(scale)];
      if (*start == '-') value = -value;
    } else {
      const auto result = std::from_chars(start, p, value);
      if (result.ec != std::errc() || result.ptr != p) return false;
    }
    p_ = p;
    Emplace(out, value);
    return true;
  }
  static constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
  static constexpr int kExactPowers = 22;
  static constexpr std::array<double, 23> kPowersOfTenD = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

  void Enter() {
    if (++depth_ > JsonCodec::kMaxDepth) throw TooDeep{};
  }

  // Before the top level's container takes one more element.
  void CountRootElement(std::size_t held) const {
    if (depth_ == 1 && held >= maxRootElements_) {
      const std::string message =
          "JSON text holds more than " + std::to_string(maxRootElements_) + " elements at its top level";
      throw JsonReadError(JsonReadError::Kind::Budget, message.c_str());
    }
  }

  // A list or an object: read into a local value first, since reading it
  // grows the scratch stacks (and may move their elements).
  static bool IsContainer(Token token) { return token == Token::ListStart || token == Token::ObjectStart; }

  // Most keys of an object differ in length or first byte already.
  static bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
  }

  // An object is read straight into a vector the size of the last object
  // closed at its depth (replies repeat a shape: the units, the buildings),
  // which then needs no move when it closes at that size. Other small
  // objects, and one that outgrows its guess, gather their members on the
  // scratch stack and take one exact allocation when they close; a long one
  // goes on in a JsonObject of its own.
  void ReadObject(JsonData& out) {
    Enter();
    const std::size_t base = members_.size();
    std::vector<JsonMember> shaped;
    const std::size_t guess = LastSize(lastObjectSizes_);
    if (guess != 0) shaped.reserve(guess);
    bool isShaped = guess != 0;
    JsonObject large;
    bool isLarge = false;
    bool closed = false;
    Discard();
    for (;;) {
      const Token token = NextToken();
      if (token == Token::End) break;
      if (token == Token::ObjectEnd) {
        closed = true;
        break;
      }
      if (token == Token::Separator) continue;
      // The common case: a short plain key into an object of its guessed
      // size, copied from the text straight into its member.
      if (std::string_view shortKey; isShaped && shaped.size() < shaped.capacity() && TakeShortString(shortKey)) {
        if (NextToken() != Token::KeyMark) break;
        ++p_;  // the key mark
        const Token valueToken = NextToken();
        if (JsonMember* repeated = FindKey(shaped.data(), shaped.data() + shaped.size(), shortKey)) {
          repeated->value = JsonData();
          ReadValue(valueToken, repeated->value);
          continue;
        }
        if (depth_ == 1) CountRootElement(shaped.size());
        // Nothing else touches `shaped` while a value is read, and it never
        // grows past its reserve: values are read in their slots.
        ReadValue(valueToken, shaped.emplace_back(shortKey).value);
        continue;
      }
      std::string key;
      ReadString(key);
      if (NextToken() != Token::KeyMark) break;
      ++p_;  // the key mark
      const Token valueToken = NextToken();
      if (isLarge) {
        if (depth_ == 1 && !large.contains(key)) CountRootElement(large.size());
        // A repeated key keeps its place and takes the new value.
        const auto [slot, inserted] = large.try_emplace(std::move(key));
        if (!inserted) *slot = JsonData();
        ReadValue(valueToken, *slot);
        continue;
      }
      if (isShaped) {
        // Nothing else touches `shaped` while a value is read, and it never
        // grows past its reserve: values are read in their slots.
        if (JsonMember* repeated = FindKey(shaped.data(), shaped.data() + shaped.size(), key)) {
          repeated->value = JsonData();
          ReadValue(valueToken, repeated->value);
          continue;
        }
        if (shaped.size() < shaped.capacity()) {
          if (depth_ == 1) CountRootElement(shaped.size());
          ReadValue(valueToken, shaped.emplace_back(std::move(key)).value);
          continue;
        }
        // Larger than its guess: on to the scratch stack.
        members_.insert(members_.end(), std::make_move_iterator(shaped.begin()), std::make_move_iterator(shaped.end()));
        std::vector<JsonMember>().swap(shaped);
        isShaped = false;
      }
      if (JsonMember* repeated = FindKey(members_.data() + base, members_.data() + members_.size(), key)) {
        repeated->value = JsonData();
        const std::size_t at = static_cast<std::size_t>(repeated - members_.data());
        JsonData value;
        ReadValue(valueToken, value);
        members_[at].value = std::move(value);
        continue;
      }
      if (depth_ == 1) CountRootElement(members_.size() - base);
      if (IsContainer(valueToken)) {
        JsonData value;
        ReadValue(valueToken, value);
        members_.emplace_back(std::move(key)).value = std::move(value);
      } else {
        members_.emplace_back(std::move(key));
        ReadValue(valueToken, members_.back().value);
      }
      if (members_.size() - base >= kLongObject) {
        large.AssignDistinct(TakeFrom(members_, base));
        isLarge = true;
      }
    }
    if (closed) {
      if (isShaped) {
        if (shaped.size() != shaped.capacity()) shaped = TakeFrom(shaped, 0);
        SetLastSize(lastObjectSizes_, shaped.size(), kLongObject);
        large.AssignDistinct(std::move(shaped));
      } else if (!isLarge) {
        SetLastSize(lastObjectSizes_, members_.size() - base, kLongObject);
        large.AssignDistinct(TakeFrom(members_, base));
      } else {
        SetLastSize(lastObjectSizes_, 0, kLongObject);
      }
      Emplace(out, std::move(large));
    }
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end());
    --depth_;
  }

  // The member of [first, last) with this key, or nullptr.
  static JsonMember* FindKey(JsonMember* first, JsonMember* last, std::string_view key) {
    for (; first != last; ++first) {
      if (SameKey(first->key(), key)) return first;
    }
    return nullptr;
  }

  // The size of the last list or object closed at the current depth, the
  // first kShapedDepths depths only (0: none yet, a long one, or deeper).
  using SizesByDepth = std::array<std::uint8_t, 16>;
  static constexpr std::size_t kShapedDepths = std::tuple_size_v<SizesByDepth>;
  std::size_t LastSize(const SizesByDepth& sizes) const {
    const auto depth = static_cast<std::size_t>(depth_);
    return depth < kShapedDepths ? sizes[depth] : 0;
  }
  void SetLastSize(SizesByDepth& sizes, std::size_t size, std::size_t longFrom) const {
    const auto depth = static_cast<std::size_t>(depth_);
    if (depth < kShapedDepths) sizes[depth] = static_cast<std::uint8_t>(size < longFrom ? size : 0);
  }

  // Like objects: a list is read straight into a vector of the last list's
  // size at its depth; other short lists gather on the scratch stack; a long
  // one goes on in a list of its own, which then grows as a vector does.
  void ReadList(JsonData& out) {
    Enter();
    const std::size_t base = elements_.size();
    JsonList shaped;
    const std::size_t guess = LastSize(lastListSizes_);
    if (guess != 0) shaped.reserve(guess);
    bool isShaped = guess != 0;
    JsonList large;
    bool isLarge = false;
    bool closed = false;
    Discard();
    for (;;) {
      const Token token = NextToken();
      // A key mark is not consumed by the token step: going on would loop, so
      // the list is malformed.
      if (token == Token::End || token == Token::KeyMark) break;
      if (token == Token::ListEnd) {
        closed = true;
        break;
      }
      if (token == Token::Separator) continue;
      if (isLarge) {
        CountRootElement(large.size());
        ReadValue(token, large.emplace_back());
        continue;
      }
      if (isShaped) {
        if (shaped.size() < shaped.capacity()) {
          CountRootElement(shaped.size());
          ReadValue(token, shaped.emplace_back());  // never grows past its reserve
          continue;
        }
        elements_.insert(elements_.end(), std::make_move_iterator(shaped.begin()), std::make_move_iterator(shaped.end()));
        JsonList().swap(shaped);
        isShaped = false;
      }
      CountRootElement(elements_.size() - base);
      if (IsContainer(token)) {
        JsonData value;
        ReadValue(token, value);
        elements_.push_back(std::move(value));
      } else {
        ReadValue(token, elements_.emplace_back());
      }
      if (elements_.size() - base >= kLongList) {
        large = TakeFrom(elements_, base);
        isLarge = true;
      }
    }
    if (closed) {
      if (isShaped) {
        if (shaped.size() != shaped.capacity()) shaped = TakeFrom(shaped, 0);
        SetLastSize(lastListSizes_, shaped.size(), kLongList);
        Emplace(out, std::move(shaped));
      } else if (!isLarge) {
        SetLastSize(lastListSizes_, elements_.size() - base, kLongList);
        Emplace(out, TakeFrom(elements_, base));
      } else {
        SetLastSize(lastListSizes_, 0, kLongList);
        Emplace(out, std::move(large));
      }
    }
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(base), elements_.end());
    --depth_;
  }
  // Where a container leaves the scratch stack: powers of two, so that a
  // long one grows through the same capacities a vector grown from the start
  // would reach, and no read takes more memory than one that grew so.
  static constexpr std::size_t kLongList = 32;
  static constexpr std::size_t kLongObject = 16;

  // The entries from `base` on, moved into a vector of their exact size (the
  // moved-from entries stay for the caller to drop).
  template <class T>
  static std::vector<T> TakeFrom(std::vector<T>& stack, std::size_t base) {
    return std::vector<T>(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(base)),
                          std::make_move_iterator(stack.end()));
  }

  // Four hex digits after \u. Fewer than four UTF-16 units left is the end of
  // the text; anything else that is not four hex digits a format error.
  unsigned ReadHex4() {
    if (end_ - p_ >= 4) {
      const int a = HexValue(p_[0]), b = HexValue(p_[1]), c = HexValue(p_[2]), d = HexValue(p_[3]);
      if ((a | b | c | d) >= 0) {
        p_ += 4;
        return static_cast<unsigned>((a << 12) | (b << 8) | (c << 4) | d);
      }
    }
    std::size_t units = 0;
    const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
    for (std::size_t pos = 0; units < 4 && pos < rest.size();) {
      const engine::Utf8Char c = engine::DecodeUtf8(rest, pos);
      units += c.codePoint >= 0x10000 ? 2 : 1;
      pos += c.length;
    }
    if (units < 4) ThrowEndOfText();
    throw JsonReadError(JsonReadError::Kind::Format, "bad \\u escape in JSON text");
  }

  // The common case of a key or a short text: plain ASCII closed within
  // the next sixteen bytes, taken as a view of the text without its quotes.
  // False, with nothing taken, for anything else.
  bool TakeShortString(std::string_view& text) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (end_ - p_ < 17) return false;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const char* const start = p_ + 1;
    for (std::size_t offset = 0; offset < 16; offset += 8) {
      std::uint64_t word;
      std::memcpy(&word, start + offset, 8);
      const std::uint64_t quote = word ^ (kOnes * '"');
      const std::uint64_t backslash = word ^ (kOnes * '\\');
      const std::uint64_t stops = (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHighs;
      if (stops == 0) {
        if ((word & kHighs) != 0) return false;
        continue;
      }
      // The lowest mark is the first stop (a false mark only ever stands
      // above a true one).
      const int before = std::countr_zero(stops) & ~7;
      const std::size_t length = offset + static_cast<std::size_t>(before / 8);
      if (start[length] != '"') return false;
      if (before != 0 && (word & ((std::uint64_t{1} << before) - 1) & kHighs) != 0) return false;
      text = std::string_view(start, length);
      p_ = start + length + 1;
      return true;
    }
    return false;
  }

  // UTF-8 of a code point outside the surrogates; four bytes at most.
  static char* PutUtf8(char* o, char32_t cp) {
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return o;
  }
  static constexpr char32_t kReplacement = 0xFFFD;

  // The scratch buffer grown to hold `more` bytes after `o`; the buffer
  // moves, so the returned pointer replaces `o`.
  [[gnu::noinline]] char* Grow(char* o, std::size_t more) {
    const std::size_t used = static_cast<std::size_t>(o - scratch_.data());
    scratch_.resize(std::max(2 * scratch_.size(), used + more));
    return scratch_.data() + used;
  }

  void ReadString(std::string& s) {
    if (std::string_view text; TakeShortString(text)) {
      s.append(text);
      return;
    }
    Discard();  // the opening quote, whatever it is
    // Decoded into the reader's scratch buffer, written through a pointer,
    // then appended once: the string gets one allocation of its own size
    // however many escapes the text holds.
    char* o = scratch_.data();
    // Every step below writes at most this much.
    constexpr std::ptrdiff_t kStepRoom = 16;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // A high surrogate from a \u escape waits for its low half; anything else
    // written first makes it a lone surrogate, written as U+FFFD.
    unsigned pendingHigh = 0;
    const auto flush = [&] {
      if (pendingHigh != 0) {
        o = PutUtf8(o, kReplacement);
        pendingHigh = 0;
      }
    };
    for (;;) {
      if (scratch_.data() + scratch_.size() - o < kStepRoom) o = Grow(o, kStepRoom);
      // Eight bytes at a time: all of them when plain ASCII, else the plain
      // ones before the first quote, backslash or non-ASCII byte (the
      // lowest mark is a true one: a false mark only ever stands above a
      // true one). The stop itself is handled below.
      if (end_ - p_ >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p_, 8);
        const std::uint64_t quote = word ^ (kOnes * '"');
        const std::uint64_t backslash = word ^ (kOnes * '\\');
        const std::uint64_t stops = (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | word) & kHighs;
        if constexpr (std::endian::native == std::endian::little) {
          const std::size_t plainBytes = stops == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(stops) / 8);
          if (plainBytes != 0) {
            flush();
            std::memcpy(o, p_, 8);  // the step room holds all eight
            o += plainBytes;
            p_ += plainBytes;
            if (plainBytes == 8) continue;
          }
        } else if (stops == 0) {
          flush();
          std::memcpy(o, p_, 8);
          o += 8;
          p_ += 8;
          continue;
        }
      }
      const auto plain = [](unsigned char c) { return c < 0x80 && c != '"' && c != '\\'; };
      if (p_ != end_ && plain(static_cast<unsigned char>(*p_))) {
        flush();
        do {
          *o++ = *p_++;
        } while (p_ != end_ && plain(static_cast<unsigned char>(*p_)));
        continue;
      }
      if (p_ == end_) break;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        break;
      }
      if (c != '\\') {
        // Non-ASCII text: a valid sequence as it is, anything else as U+FFFD.
        flush();
        const engine::Utf8Char u = engine::DecodeUtf8(std::string_view(p_, static_cast<std::size_t>(end_ - p_)), 0);
        if (u.valid) {
          std::memcpy(o, p_, u.length);
          o += u.length;
        } else {
          o = PutUtf8(o, kReplacement);
        }
        p_ += u.length;
        continue;
      }
      ++p_;
      if (p_ == end_) break;  // a backslash at the very end is dropped
      const char e = *p_++;
      char plainChar = 0;
      switch (e) {
        case '"':
        case '/':
        case '\\':
          plainChar = e;
          break;
        case 'b':
          plainChar = '\b';
          break;
        case 'f':
          plainChar = '\f';
          break;
        case 'n':
          plainChar = '\n';
          break;
        case 'r':
          plainChar = '\r';
          break;
        case 't':
          plainChar = '\t';
          break;
        case 'u': {
          const unsigned code = ReadHex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            flush();
            pendingHigh = code;
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            if (pendingHigh != 0) {
              o = PutUtf8(o, 0x10000 + ((pendingHigh - 0xD800) << 10) + (code - 0xDC00));
              pendingHigh = 0;
            } else {
              o = PutUtf8(o, kReplacement);
            }
          } else {
            flush();
            o = PutUtf8(o, code);
          }
          continue;
        }
        default:
          // Unknown escape: the backslash and the whole character after it
          // are dropped (a bad byte alone).
          if (static_cast<unsigned char>(e) >= 0x80) {
            const std::string_view rest(p_ - 1, static_cast<std::size_t>(end_ - (p_ - 1)));
            p_ += engine::DecodeUtf8(rest, 0).length - 1;
          }
          continue;
      }
      flush();
      *o++ = plainChar;
    }
    if (scratch_.data() + scratch_.size() - o < kStepRoom) o = Grow(o, kStepRoom);
    flush();
    s.append(scratch_.data(), static_cast<std::size_t>(o - scratch_.data()));
  }

  const char* p_;
  const char* const end_;
  const bool unicodeWhite_;
  int depth_ = 0;
  std::size_t valuesLeft_;
  std::size_t maxRootElements_;
  // The scratch stacks of the open lists' elements and objects' members.
  std::vector<JsonData> elements_;
  std::vector<JsonMember> members_;
  // The decoded text of a string that needed more than a plain copy.
  std::string scratch_ = std::string(256, '\0');
  SizesByDepth lastObjectSizes_{};
  SizesByDepth lastListSizes_{};
};

// ---------------------------------------------------------------- writing

// Printable ASCII other than the quote and the backslash goes out unchanged.
constexpr std::array<bool, 256> MakePlain() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c <= 0x7E; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}
constexpr std::array<bool, 256> kPlain = MakePlain();

constexpr char kHex[] = "0123456789abcdef";

// True when none of the eight bytes needs escaping: no control character, no
// quote, no backslash, nothing from 0x7F up.
constexpr bool AllPlain(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const std::uint64_t below20 = (word - kOnes * 0x20) & ~word & kHigh;
  return ((word & kHigh) | below20 | hasZeroByte(word ^ (kOnes * '"')) | hasZeroByte(word ^ (kOnes * '\\')) |
          hasZeroByte(word ^ (kOnes * 0x7F))) == 0;
}

// Significant digits of a finite, positive value and the decimal exponent of
// the first.
struct Digits {
  char digits[40];
  int count = 0;
  int exponent = 0;
};

// Reads what std::to_chars writes in scientific format ("d.ddde+XX").
void ReadScientific(const char* text, const char* end, Digits& d) {
  d.count = 0;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  ++p;  // 'e'
  const bool negative = *p == '-';
  ++p;
  int exponent = 0;
  for (; p != end; ++p) exponent = exponent * 10 + (*p - '0');
  d.exponent = negative ? -exponent : exponent;
}

void TrimZeros(Digits& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Powers of ten up to 10^27, all exact in a 64-bit significand.
constexpr std::array<long double, 28> MakePowersOfTen() {
  std::array<long double, 28> powers{};
  long double p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}
constexpr std::array<long double, 28> kPowersOfTen = MakePowersOfTen();

// The common case in extended precision: scale the value to `precision`
// integer digits with one rounding (exact powers of ten), and round by the
// fraction. The scaled value is off by less than 1e-4, so a fraction more
// than 1e-3 away from one half decides the rounding of the exact value. False
// when that does not hold or the scale is out of the table's range.
bool ScaledDigits(double value, int precision, Digits& d) {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return false;
  } else {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0) return false;  // subnormal
    // floor(log10(2^(biased - 1023))), at most one below the decimal exponent.
    int e = ((biased - 1023) * 78913) >> 18;
    const long double low = kPowersOfTen[static_cast<std::size_t>(precision - 1)];
    const long double high = kPowersOfTen[static_cast<std::size_t>(precision)];
    long double scaled = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
      const int k = precision - 1 - e;
      if (k > 27 || k < -27) return false;
      const long double v = value;
      scaled = k >= 0 ? v * kPowersOfTen[static_cast<std::size_t>(k)] : v / kPowersOfTen[static_cast<std::size_t>(-k)];
      if (scaled < low) {
        --e;
      } else if (scaled >= high) {
        ++e;
      } else {
        break;
      }
    }
    if (!(scaled >= low && scaled < high)) return false;
    auto digits = static_cast<std::uint64_t>(scaled);  // positive: truncation is floor
    const long double fraction = scaled - static_cast<long double>(digits);
    if (std::fabs(fraction - 0.5L) < 1e-3L) return false;
    if (fraction > 0.5L) ++digits;
    if (digits == static_cast<std::uint64_t>(high)) {
      digits /= 10;
      ++e;
    }
    d.count = static_cast<int>(std::to_chars(d.digits, d.digits + sizeof d.digits, digits).ptr - d.digits);
    d.exponent = e;
    TrimZeros(d);
    return true;
  }
}

// `value` (finite, > 0) rounded half away from zero to `precision`
// significant digits, as DoubleToString (15) and FloatToString (7, the float
// widened) round its exact binary value. False in the rare case that only the
// exact expansion can tell (a possible tie), where the caller asks NumberText.
bool RoundedDigits(double value, int precision, Digits& d) {
  if (ScaledDigits(value, precision, d)) return true;
  char buffer[64];
  char* const bufferEnd = buffer + sizeof buffer;
  // One digit more, correctly rounded: unless it is a 5, it says which way
  // the exact value rounds.
  auto r = std::to_chars(buffer, bufferEnd, value, std::chars_format::scientific, precision);
  ReadScientific(buffer, r.ptr, d);
  if (d.digits[precision] == '5') {
    // Not a tie unless the exact value ends right there.
    r = std::to_chars(buffer, bufferEnd, value, std::chars_format::scientific, precision + 5);
    Digits wide;
    ReadScientific(buffer, r.ptr, wide);
    bool zeros = true;
    for (int i = precision + 1; i < wide.count; ++i) zeros = zeros && wide.digits[i] == '0';
    if (zeros) return false;
    r = std::to_chars(buffer, bufferEnd, value, std::chars_format::scientific, precision - 1);
    ReadScientific(buffer, r.ptr, d);
    TrimZeros(d);
    return true;
  }
  const bool up = d.digits[precision] > '5';
  d.count = precision;
  if (up) {
    int k = precision;
    while (k > 0 && d.digits[k - 1] == '9') d.digits[--k] = '0';
    if (k == 0) {
      d.digits[0] = '1';
      ++d.exponent;
    } else {
      ++d.digits[k - 1];
    }
  }
  TrimZeros(d);
  return true;
}

class Writer {
 public:
  Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { std::free(start_); }

  std::string Finish() const { return std::string(start_, static_cast<std::size_t>(cur_ - start_)); }

  void Write(const JsonData& value) {
    switch (value.kind()) {
      case JsonKind::Null:
        Put("null", 4);
        break;
      case JsonKind::Bool:
        if (*value.If<bool>()) {
          Put("true", 4);
        } else {
          Put("false", 5);
        }
        break;
      case JsonKind::Int:
        PutInteger(*value.If<std::int64_t>());
        break;
      case JsonKind::UInt:
        PutInteger(*value.If<std::uint64_t>());
        break;
      case JsonKind::Double:
        PutGeneral(*value.If<double>(), 15);
        break;
      case JsonKind::Float:
        PutGeneral(static_cast<double>(*value.If<float>()), 7);
        break;
      case JsonKind::String:
        PutString(*value.If<std::string>());
        break;
      case JsonKind::List: {
        const JsonList& list = *value.If<JsonList>();
        Put('[');
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (i != 0) Put(',');
          Write(list[i]);
        }
        Put(']');
        break;
      }
      case JsonKind::Object: {
        Put('{');
        bool first = true;
        for (const JsonMember& member : *value.If<JsonObject>()) {
          if (!first) Put(',');
          first = false;
          PutString(member.key());
          Put(':');
          Write(member.value);
        }
        Put('}');
        break;
      }
    }
  }

 private:
  // Room for `count` more characters at cur_.
  char* Room(std::size_t count) {
    if (static_cast<std::size_t>(limit_ - cur_) < count) Grow(count);
    return cur_;
  }
  // A plain malloc'ed buffer: realloc moves large blocks without copying and
  // nothing is zero-filled first, which a growing std::string would do.
  [[gnu::noinline]] void Grow(std::size_t count) {
    const auto used = static_cast<std::size_t>(cur_ - start_);
    std::size_t capacity = static_cast<std::size_t>(limit_ - start_) * 2;
    if (capacity < used + count + 4096) capacity = used + count + 4096;
    auto* grown = static_cast<char*>(std::realloc(start_, capacity));
    if (grown == nullptr) throw std::bad_alloc();
    start_ = grown;
    cur_ = grown + used;
    limit_ = grown + capacity;
  }
  void Put(char c) { *Room(1) = c, ++cur_; }
  void Put(const char* text, std::size_t count) {
    std::memcpy(Room(count), text, count);
    cur_ += count;
  }

  template <class T>
  void PutInteger(T value) {
    char* p = Room(24);
    cur_ = std::to_chars(p, p + 24, value).ptr;
  }

  static char* UnitEscape(char* p, unsigned unit) {
    p[0] = '\\';
    p[1] = 'u';
    p[2] = kHex[(unit >> 12) & 0xF];
    p[3] = kHex[(unit >> 8) & 0xF];
    p[4] = kHex[(unit >> 4) & 0xF];
    p[5] = kHex[unit & 0xF];
    return p + 6;
  }

  void PutString(std::string_view text) {
    // Input goes in chunks, each with room for its worst case (six output
    // characters per input byte), so the loop below writes unchecked.
    constexpr std::size_t kChunk = 4096;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    Put('"');
    while (p != end) {
      const auto* const chunkEnd = end - p > static_cast<std::ptrdiff_t>(kChunk) ? p + kChunk : end;
      char* o = Room(6 * static_cast<std::size_t>(chunkEnd - p) + 12);
      while (p < chunkEnd) {
        // Eight plain characters at a time where the text allows.
        if (chunkEnd - p >= 8) {
          std::uint64_t word;
          std::memcpy(&word, p, 8);
          if (AllPlain(word)) {
            std::memcpy(o, p, 8);
            o += 8;
            p += 8;
            continue;
          }
        }
        const unsigned char c = *p;
        if (kPlain[c]) {
          *o++ = static_cast<char>(c);
          ++p;
          continue;
        }
        if (c < 0x80) {
          ++p;
          char escape = 0;
          switch (c) {
            case '"':
              escape = '"';
              break;
            case '\\':
              escape = '\\';
              break;
            case '\b':
              escape = 'b';
              break;
            case '\t':
              escape = 't';
              break;
            case '\n':
              escape = 'n';
              break;
            case '\f':
              escape = 'f';
              break;
            case '\r':
              escape = 'r';
              break;
            default:
              o = UnitEscape(o, c);  // other controls and DEL
              continue;
          }
          o[0] = '\\';
          o[1] = escape;
          o += 2;
          continue;
        }
        // A character may run past the chunk by up to three bytes; the room
        // allows for it.
        const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
        const engine::Utf8Char ch = engine::DecodeUtf8(rest, 0);  // invalid bytes give U+FFFD
        p += ch.length;
        if (ch.codePoint >= 0x10000) {
          const unsigned v = static_cast<unsigned>(ch.codePoint) - 0x10000;
          o = UnitEscape(o, 0xD800 + (v >> 10));
          o = UnitEscape(o, 0xDC00 + (v & 0x3FF));
        } else {
          o = UnitEscape(o, static_cast<unsigned>(ch.codePoint));
        }
      }
      cur_ = o;
    }
    Put('"');
  }

  // DoubleToString (precision 15) or FloatToString (precision 7) of the value.
  void PutGeneral(double value, int precision) {
    if (std::isnan(value)) return Put("NaN", 3);
    if (std::isinf(value)) return value > 0 ? Put("Infinity", 8) : Put("-Infinity", 9);
    if (value == 0) return Put('0');  // negative zero too
    Digits d;
    if (!RoundedDigits(std::fabs(value), precision, d)) {
      const std::string text =
          precision == 15 ? engine::DoubleToString(value) : engine::FloatToString(static_cast<float>(value));
      return Put(text.data(), text.size());
    }
    char* const start = Room(40);
    char* p = start;
    if (value < 0) *p++ = '-';
    const int e = d.exponent;
    if (e >= precision || e < -4) {
      *p++ = d.digits[0];
      if (d.count > 1) {
        *p++ = '.';
        std::memcpy(p, d.digits + 1, static_cast<std::size_t>(d.count - 1));
        p += d.count - 1;
      }
      *p++ = 'E';
      *p++ = e < 0 ? '-' : '+';
      const int magnitude = e < 0 ? -e : e;
      if (magnitude < 10) *p++ = '0';
      p = std::to_chars(p, start + 40, magnitude).ptr;
    } else if (e >= 0) {
      const int whole = e + 1;
      if (d.count <= whole) {
        std::memcpy(p, d.digits, static_cast<std::size_t>(d.count));
        p += d.count;
        std::memset(p, '0', static_cast<std::size_t>(whole - d.count));
        p += whole - d.count;
      } else {
        std::memcpy(p, d.digits, static_cast<std::size_t>(whole));
        p += whole;
        *p++ = '.';
        std::memcpy(p, d.digits + whole, static_cast<std::size_t>(d.count - whole));
        p += d.count - whole;
      }
    } else {
      *p++ = '0';
      *p++ = '.';
      std::memset(p, '0', static_cast<std::size_t>(-e - 1));
      p += -e - 1;
      std::memcpy(p, d.digits, static_cast<std::size_t>(d.count));
      p += d.count;
    }
    if (e >= std::numeric_limits<double>::max_exponent10 && Overflows(start, p)) {
      // The 15 digits of the largest doubles round above the largest double
      // and would read back as 0: these few take the digits that read back.
      const std::string text = engine::FormatRoundTrip(value);
      return Put(text.data(), text.size());
    }
    cur_ = p;
  }

  static bool Overflows(const char* text, const char* end) {
    double back = 0;
    return std::from_chars(text, end, back).ec == std::errc::result_out_of_range;
  }

  char* start_ = nullptr;
  char* cur_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace

JsonData JsonCodec::Deserialize(std::string_view text) { return Deserialize(text, JsonReadOptions{}); }

JsonData JsonCodec::Deserialize(std::string_view text, const JsonReadOptions& options) {
  if (text.size() > options.maxBytes) throw JsonReadError(JsonReadError::Kind::Budget, "JSON text is too long");
  if (text.empty() && options.emptyTextIsNull) return JsonData();
  Reader reader(text, options.unicodeWhiteSpace, options.maxValues, options.maxRootElements);
  JsonData result;
  try {
    reader.ReadValue(reader.NextToken(), result);
  } catch (const TooDeep&) {
    return JsonData();
  }
  return result;
}

std::string JsonCodec::Serialize(const JsonData& value) {
  Writer writer;
  writer.Write(value);
  return writer.Finish();
}

}  // namespace game
