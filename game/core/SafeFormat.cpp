/*
 * Turns a format text and its arguments into a string in one left-to-right scan. The public Format
 * functions go through FormatOrErrorText, which runs AppendComposite and turns a FormatError into
 * a readable error text. AppendComposite copies literal text and lets the chosen FormatArg write
 * each placeholder's value, which it then pads. Numbers go on to AppendInteger or AppendFixed
 * after ParseSpec has read the format string. Direct callers of AppendComposite get the exception
 * itself, and `out` then keeps what was appended before it.
 */
#include "game/core/SafeFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "game/core/DebugLog.h"

namespace game {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A standard format string: one letter and an optional precision of up to
// two digits. Empty gives letter 0.
struct Spec {
  char letter = 0;  // upper case
  // -1 means no precision was given: F and N then use two places, D and X add no padding.
  int precision = -1;
};

// "n0" gives letter N and precision 0. The limit of three characters keeps the precision at 99 or
// below, and a custom pattern such as "0.00" fails because it does not begin with a letter.
Spec ParseSpec(std::string_view format) {
  Spec spec;
  if (format.empty()) return spec;
  char c = format[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'Z' || format.size() > 3) throw FormatError(kBadSpecifier);
  spec.letter = c;
  if (format.size() > 1) {
    spec.precision = 0;
    for (char d : format.substr(1)) {
      if (!IsDigit(d)) throw FormatError(kBadSpecifier);
      spec.precision = spec.precision * 10 + (d - '0');
    }
  }
  return spec;
}

// Works from the right, so an insertion never shifts a position still to be visited: 1234567
// becomes 1234,567 and then 1,234,567. The loop ends at three digits or fewer, so no comma can
// lead.
void InsertGroups(std::string& integerDigits) {
  for (size_t i = integerDigits.size(); i > 3; i -= 3) integerDigits.insert(i - 3, 1, ',');
}

// Decimal digits of |value| rounded to `significant` digits, then to
// `decimals` places half away from zero, as the original runtime rounded its
// fixed-point formats. Returns the integer and fraction parts.
void FixedDigits(double magnitude, int significant, int decimals, std::string& integer,
                 std::string& fraction) {
  std::string digits;
  int pointPos = 0;  // digits before the decimal point
  if (magnitude != 0.0) {
    char buf[64];
    // Scientific notation yields the significant digits and the exponent in one step: 2.25 with 15
    // digits prints as 2.25000000000000e+00, so the digits start 225 and pointPos is 1.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    const char* e = buf;
    while (*e != 'e') {
      if (IsDigit(*e)) digits.push_back(*e);
      ++e;
    }
    pointPos = std::atoi(e + 1) + 1;
  }
  // The number of digits that survive the rounding. A negative count means the value lies below a
  // tenth of the last place, so it becomes zero: 0.001 to one place has pointPos -2 and keep -1.
  long keep = static_cast<long>(pointPos) + decimals;
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<long>(digits.size())) {
    // The first dropped digit alone decides. For 2.25 to one place keep is 2, digits[2] is 5, and
    // 22 becomes 23, giving 2.3.
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      long i = keep - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        // Every kept digit was a 9, or none was kept, so the carry needs a new leading digit. 9.99
        // to one place goes from 99 to 00 to 100 with pointPos 2, which reads 10.0; 0.005 to two
        // places keeps no digit and becomes 0.01.
        digits.insert(digits.begin(), '1');
        ++pointPos;
      }
    }
  }
  integer.clear();
  fraction.clear();
  // Positions past the stored digits are filled with zeros, as for a value with more integer
  // digits than `significant`.
  for (int i = 0; i < pointPos; ++i) integer.push_back(i < static_cast<int>(digits.size()) ? digits[i] : '0');
  if (integer.empty()) integer = "0";
  for (int i = 0; i < decimals; ++i) {
    long at = static_cast<long>(pointPos) + i;
    fraction.push_back(at >= 0 && at < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(at)] : '0');
  }
}

void AppendFixed(std::string& out, double value, int significant, const Spec& spec, bool group) {
  if (std::isnan(value)) {
    out.append("NaN");
    return;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "-Infinity" : "Infinity");
    return;
  }
  int decimals = spec.precision < 0 ? 2 : spec.precision;
  std::string integer, fraction;
  FixedDigits(std::fabs(value), significant, decimals, integer, fraction);
  // Tested after rounding, so that -0.001 to two places gives 0.00 without a minus sign.
  bool zero = integer.find_first_not_of('0') == std::string::npos &&
              fraction.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) out.push_back('-');
  if (group) InsertGroups(integer);
  out.append(integer);
  if (decimals > 0) out.append(".").append(fraction);
}

// The decimal forms use the sign and `magnitude`, while X uses `bits`, the value widened to 64
// bits. For an int of -1 these are magnitude 1 and 64 set bits, which the mask for 4 bytes cuts to
// FFFFFFFF.
void AppendInteger(std::string& out, bool negative, uint64_t magnitude, uint64_t bits, int bytes,
                   std::string_view format) {
  Spec spec = ParseSpec(format);
  std::string digits = std::to_string(magnitude);
  switch (spec.letter) {
    case 0:
    case 'G':
      if (negative) out.push_back('-');
      out.append(digits);
      return;
    case 'D':
      if (negative) out.push_back('-');
      if (spec.precision > static_cast<int>(digits.size())) out.append(spec.precision - digits.size(), '0');
      out.append(digits);
      return;
    case 'X': {
      // Two's complement in the width of the original type.
      uint64_t v = bytes >= 8 ? bits : bits & ((uint64_t{1} << (8 * bytes)) - 1);
      char buf[32];
      // ParseSpec has upper-cased the letter, so the case of the hex digits is read from the
      // format string itself.
      std::snprintf(buf, sizeof buf, format[0] == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(v));
      std::string hex = buf;
      if (spec.precision > static_cast<int>(hex.size())) out.append(spec.precision - hex.size(), '0');
      out.append(hex);
      return;
    }
    case 'F':
    case 'N': {
      if (negative) out.push_back('-');
      if (spec.letter == 'N') InsertGroups(digits);
      out.append(digits);
      int decimals = spec.precision < 0 ? 2 : spec.precision;
      if (decimals > 0) out.append(".").append(decimals, '0');
      return;
    }
    default:
      throw FormatError(kBadSpecifier);
  }
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  switch (kind_) {
    case Kind::None:
      return;
    case Kind::Text:
      out.append(text_);
      return;
    case Kind::Bool:
      out.append(signed_ != 0 ? "True" : "False");
      return;
    case Kind::Signed: {
      bool negative = signed_ < 0;
      // The magnitude of INT64_MIN does not fit a signed type: negate unsigned.
      uint64_t bits = static_cast<uint64_t>(signed_);
      AppendInteger(out, negative, negative ? 0 - bits : bits, bits, bytes_, format);
      return;
    }
    case Kind::Unsigned:
      AppendInteger(out, false, unsigned_, unsigned_, bytes_, format);
      return;
    case Kind::Float:
    case Kind::Double: {
      bool single = kind_ == Kind::Float;
      Spec spec = ParseSpec(format);
      switch (spec.letter) {
        case 0:
          // A float is stored widened to double; narrowing it back restores the same float, so
          // 0.1f prints as 0.1 and not with the digits the widening brings out.
          out.append(single ? engine::FloatToString(static_cast<float>(double_)) : engine::DoubleToString(double_));
          return;
        case 'G':
          out.append(single ? engine::FormatG(static_cast<float>(double_), spec.precision)
                            : engine::FormatG(double_, spec.precision));
          return;
        case 'R':
          out.append(single ? engine::FormatRoundTrip(static_cast<float>(double_))
                            : engine::FormatRoundTrip(double_));
          return;
        case 'F':
        case 'N':
          // Limiting the digits first hides the binary remainder: 1234.56f is held as about
          // 1234.56006, seven digits make it 1234.560, and N1 then gives 1,234.6.
          AppendFixed(out, double_, single ? 7 : 15, spec, spec.letter == 'N');
          return;
        default:
          throw FormatError(kBadSpecifier);
      }
    }
  }
}

// Alternates between copying literal text up to a single opening brace and parsing one
// placeholder. `args` must hold `count` elements.
void SafeFormat::AppendComposite(std::string& out, std::string_view format, const FormatArg* args,
                                 size_t count) {
  const size_t len = format.size();
  size_t pos = 0;
  char ch = 0;
  std::string spec;
  while (true) {
    while (pos < len) {
      ch = format[pos++];
      if (ch == '}') {
        if (pos < len && format[pos] == '}') {
          ++pos;
        } else {
          throw FormatError(kBadFormat);
        }
      } else if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          ++pos;
        } else {
          // Steps back onto the brace, so that pos == len below means only that the text has
          // ended. For a lone "{" at the end, pos is len - 1 here and the digit check then throws.
          --pos;
          break;
        }
      }
      out.push_back(ch);
    }
    if (pos == len) return;

    // A placeholder: {index[,alignment][:format]}
    ++pos;
    if (pos == len || !IsDigit(ch = format[pos])) throw FormatError(kBadFormat);
    size_t index = 0;
    // The cap ends the loop long before the index could overflow. Spaces are allowed after the
    // number but not before it, so "{ 0}" is an error.
    do {
      index = index * 10 + static_cast<size_t>(ch - '0');
      if (++pos == len) throw FormatError(kBadFormat);
      ch = format[pos];
    } while (IsDigit(ch) && index < 1000000);
    if (index >= count) throw FormatError(kBadIndex);
    while (pos < len && (ch = format[pos]) == ' ') ++pos;

    bool leftJustify = false;
    size_t width = 0;
    if (ch == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos == len) throw FormatError(kBadFormat);
      ch = format[pos];
      if (ch == '-') {
        leftJustify = true;
        if (++pos == len) throw FormatError(kBadFormat);
        ch = format[pos];
      }
      if (!IsDigit(ch)) throw FormatError(kBadFormat);
      do {
        width = width * 10 + static_cast<size_t>(ch - '0');
        if (++pos == len) throw FormatError(kBadFormat);
        ch = format[pos];
      } while (IsDigit(ch) && width < 1000000);
    }
    while (pos < len && (ch = format[pos]) == ' ') ++pos;

    // spec is shared by all placeholders; without the clear, "{0:D2}{1}" would format the second
    // value with D2 too.
    spec.clear();
    if (ch == ':') {
      ++pos;
      while (true) {
        if (pos == len) throw FormatError(kBadFormat);
        ch = format[pos++];
        if (ch == '{') {
          if (pos < len && format[pos] == '{') {
            ++pos;
          } else {
            throw FormatError(kBadFormat);
          }
        } else if (ch == '}') {
          // A doubled brace inside a format string is a literal one. In "{0:D2}}" the pair
          // therefore joins spec, the placeholder is never closed, and the next pass throws.
          if (pos < len && format[pos] == '}') {
            ++pos;
          } else {
            // Steps back so that the increment after the closing check consumes the brace, with or
            // without a format string.
            --pos;
            break;
          }
        }
        spec.push_back(ch);
      }
    }
    if (ch != '}') throw FormatError(kBadFormat);
    ++pos;

    std::string value;
    args[index].AppendTo(value, spec);
    // Alignment counts characters as the original did: UTF-16 units.
    size_t shown = engine::Utf16Length(value);
    // A value wider than the field is neither cut nor padded; the comparison also keeps the
    // unsigned subtraction from wrapping.
    size_t pad = width > shown ? width - shown : 0;
    if (!leftJustify) out.append(pad, ' ');
    out.append(value);
    if (leftJustify) out.append(pad, ' ');
  }
}

namespace {

std::string FormatOrErrorText(std::string_view format, const FormatArg* args, size_t count,
                              size_t reserve = 0) {
  std::string out;
  out.reserve(reserve);
  try {
    SafeFormat::AppendComposite(out, format, args, count);
  } catch (const FormatError& error) {
    // The partly built text is dropped: the caller gets either the complete result or only the
    // error text.
    DebugLog::Debug(std::string("SafeFormat: bad format \"").append(format).append("\": ").append(error.what()));
    return SafeFormat::BuildErrorText(error, format);
  }
  return out;
}

}  // namespace

std::string SafeFormat::Format(std::string_view format, const FormatArg& arg0) {
  return FormatOrErrorText(format, &arg0, 1);
}

std::string SafeFormat::Format2(std::string_view format, const FormatArg& arg0, const FormatArg& arg1) {
  // The arguments are copied because AppendComposite indexes them as one contiguous array.
  const FormatArg args[] = {arg0, arg1};
  return FormatOrErrorText(format, args, 2);
}

std::string SafeFormat::Format3(std::string_view format, const FormatArg& arg0, const FormatArg& arg1,
                                const FormatArg& arg2) {
  const FormatArg args[] = {arg0, arg1, arg2};
  return FormatOrErrorText(format, args, 3);
}

std::string SafeFormat::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at every position, and the loop would never end.
  if (from.empty()) return text;
  // Resumes behind the inserted text, so replacing "a" by "aa" in "aa" ends at "aaaa" although the
  // replacement contains `from`.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string SafeFormat::FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
  return FormatOrErrorText(format, args.data(), args.size());
}

std::string SafeFormat::FormatWithProvider(std::optional<std::string_view> format,
                                           const std::vector<FormatArg>* args) {
  // The format is checked first, so with both absent the result is kNoFormatText.
  if (!format) return std::string(kNoFormatText);
  if (args == nullptr) return std::string(*format).append(kNoArgumentsText);
  // The eight bytes per argument are only a capacity guess; longer values still fit.
  return FormatOrErrorText(*format, args->data(), args->size(), format->size() + 8 * args->size());
}

std::string SafeFormat::BuildErrorText(const FormatError& error, std::string_view format) {
  std::string text = "[format error: ";
  text.append(error.what()).append(" in \"").append(format).append("\"]");
  return text;
}

}  // namespace game
