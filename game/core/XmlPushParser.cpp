/*
 * Parses XML in one forward pass with a table-driven state machine. Each character is reduced to a
 * class, and state and class select a packed entry holding an action and the next state. Actions
 * collect text in one buffer, report to the handler and may read further characters themselves or
 * replace the state. For <a b="1">x</a> the handler gets the start of a with b=1, the text x and
 * the end of a. A stack of open names checks the nesting, and errors are thrown with the current
 * position.
 */
#include "game/core/XmlPushParser.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/Utf16.h"

namespace game {
namespace {

// ---------------------------------------------------------------- classes

enum Class : int {
  kLess = 0,     // <
  kGreater = 1,  // >
  kSlash = 2,    // /
  kEquals = 3,   // =
  kQuote = 4,    // "
  kApos = 5,     // '
  kAmp = 6,      // &
  kBang = 7,     // !
  kQuestion = 8, // ?
  kBracket = 9,  // ]
  kSpace = 10,   // space (tab and line feed count as this)
  kName = 11,    // a letter, '_' or ':': may start a name
  kTab = 12,
  kReturn = 13,  // ignored
  kLineFeed = 14,
  kOther = 15,   // everything else: digits, '-', '.', other punctuation, non-ASCII
};

// The class string: a character's class is its first position, masked to four
// bits. The first block holds one character per class; every further block
// adds one name-start character at position 11 (the rest repeat '<', whose
// first position is 0 already).
constexpr std::string_view kFirstBlock = "<>/=\"'&!?] A\t\r\n-";
constexpr std::string_view kMoreNameStarts = "BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_:";
// One block of 16 for the first characters plus one for each of the 53 further name starts: 16 *
// 54 = 864.
constexpr std::size_t kClassStringSize = 16 * (1 + kMoreNameStarts.size());

constexpr std::array<char, kClassStringSize> MakeClassString() {
  std::array<char, kClassStringSize> s{};
  for (char& c : s) c = '<';
  for (std::size_t i = 0; i < kFirstBlock.size(); ++i) s[i] = kFirstBlock[i];
  // The letter B lands at 16 * 1 + 11 = 27, and 27 & 15 gives 11, which is kName.
  for (std::size_t b = 0; b < kMoreNameStarts.size(); ++b) s[16 * (b + 1) + kName] = kMoreNameStarts[b];
  return s;
}
constexpr std::array<char, kClassStringSize> kClassString = MakeClassString();

constexpr std::array<std::uint8_t, 128> MakeAsciiClasses() {
  std::array<std::uint8_t, 128> classes{};
  for (std::size_t c = 0; c < 128; ++c) {
    classes[c] = kOther;
    for (std::size_t p = 0; p < kClassString.size(); ++p) {
      if (static_cast<unsigned char>(kClassString[p]) == c) {
        classes[c] = static_cast<std::uint8_t>(p & 15);
        // The first position counts: '<' fills the unused places of the later blocks and must stay
        // class 0.
        break;
      }
    }
  }
  return classes;
}
constexpr std::array<std::uint8_t, 128> kAsciiClasses = MakeAsciiClasses();

// ---------------------------------------------------------------- states and actions

enum State : int {
  kContent = 0,          // between markup; the buffer holds white space only
  kAfterLess = 1,        // <
  kAfterLessSlash = 2,   // </
  kElementName = 3,
  kEndTagName = 4,
  kAfterEmptySlash = 5,  // the / of <a/
  kInTag = 6,            // before an attribute, / or >
  kAttributeName = 7,
  kAfterAttributeName = 8,
  kAfterEquals = 9,
  kQuotedValue = 10,
  kAposValue = 11,
  kAfterValue = 12,
  kInstruction = 13,     // <? ... ?>
  kComment = 14,
  kDeclaration = 15,     // <!DOCTYPE ... > and its inner declarations
  kInstructionEnd = 16,  // a ? inside an instruction
  kText = 17,            // the buffer holds text
  kCharacterData = 18,   // <![CDATA[ ... ]]>
  kDeclarationLiteral = 19,  // "..." inside a declaration
  kAfterEndTagName = 20,
  // Next states from here up are errors: the value minus 128 is the index into kErrorTexts.
  kErrorBase = 128,
  kNoTransition = 255,
};

// The number is stored in four bits of a table entry, so a new action must stay below 16; 15
// already appears in kNoEntry.
enum Action : int {
  kStartComplete = 0,
  kEndTagComplete = 1,
  kNameComplete = 2,
  kAttributeNameComplete = 3,
  kValueComplete = 4,
  kTextComplete = 5,
  kMarkupDeclaration = 6,
  kClosingBrackets = 7,
  kInvalidState = 8,
  kNothing = 9,
  kStartBuffer = 10,
  kAppend = 11,
  kSkipped = 12,
  kReference = 13,
};

// Indexed by ErrorText, so both lists must keep the same order.
constexpr const char* kErrorTexts[8] = {
    "a name must follow '<'",
    "a name must follow '</'",
    "bad character in a tag name",
    "'>' expected",
    "an attribute name, '/' or '>' expected",
    "'=' expected after an attribute name",
    "a quote must open an attribute value",
    "'<' in an attribute value",
};
enum ErrorText : int {
  kNoNameAfterLess = 0,
  kNoNameAfterSlash,
  kBadNameCharacter,
  kGreaterExpected,
  kAttributeExpected,
  kEqualsExpected,
  kQuoteExpected,
  kLessInValue,
};

// Tab, return and line feed have no column here: Go drops returns and turns the other two into
// kSpace before the lookup.
constexpr int kRowClasses[XmlPushParser::kClassesPerRow] = {
    kLess, kGreater, kSlash, kEquals, kQuote, kApos, kAmp, kBang, kQuestion, kBracket, kSpace, kName, kOther};

// Splits into next state 255, which is kNoTransition, and action 15, so a failed lookup takes the
// ordinary error path.
constexpr int kNoEntry = 0xFFF;

struct Cell {
  int characterClass;
  int action;
  int next;
};

// Four bits of class, four of action, eight of next state: '<' in text, with class 0, action 5 and
// next 1, packs to 0x0501.
constexpr std::uint16_t Entry(int characterClass, int action, int next) {
  return static_cast<std::uint16_t>((characterClass << 12) | (action << 8) | next);
}

// A full row: `cells` for the classes they name, (action, next) for the rest.
constexpr void Row(std::array<std::uint16_t, XmlPushParser::kTableSize>& table, int state, int action, int next,
                   std::initializer_list<Cell> cells) {
  for (int i = 0; i < XmlPushParser::kClassesPerRow; ++i) {
    const int cls = kRowClasses[i];
    int a = action, n = next;
    for (const Cell& cell : cells) {
      if (cell.characterClass == cls) a = cell.action, n = cell.next;
    }
    table[static_cast<std::size_t>(state * XmlPushParser::kClassesPerRow + i)] = Entry(cls, a, n);
  }
}

constexpr int Err(int text) { return kErrorBase + text; }

constexpr std::array<std::uint16_t, XmlPushParser::kTableSize> MakeTable() {
  std::array<std::uint16_t, XmlPushParser::kTableSize> t{};
  // White space keeps the state at kContent but is still buffered, so a later text keeps its
  // leading blanks.
  Row(t, kContent, kAppend, kText, {{kLess, kTextComplete, kAfterLess}, {kAmp, kReference, kText},
                                    {kSpace, kAppend, kContent}});
  Row(t, kAfterLess, kNothing, Err(kNoNameAfterLess),
      {{kSlash, kNothing, kAfterLessSlash}, {kBang, kMarkupDeclaration, kDeclaration},
       {kQuestion, kNothing, kInstruction}, {kName, kStartBuffer, kElementName}});
  Row(t, kAfterLessSlash, kNothing, Err(kNoNameAfterSlash), {{kName, kStartBuffer, kEndTagName}});
  Row(t, kElementName, kNothing, Err(kBadNameCharacter),
      {{kName, kAppend, kElementName}, {kOther, kAppend, kElementName}, {kSpace, kNameComplete, kInTag},
       {kSlash, kNameComplete, kAfterEmptySlash}, {kGreater, kNameComplete, kContent}});
  Row(t, kEndTagName, kNothing, Err(kBadNameCharacter),
      {{kName, kAppend, kEndTagName}, {kOther, kAppend, kEndTagName}, {kSpace, kNothing, kAfterEndTagName},
       {kGreater, kEndTagComplete, kContent}});
  Row(t, kAfterEmptySlash, kNothing, Err(kGreaterExpected), {{kGreater, kNothing, kContent}});
  Row(t, kInTag, kNothing, Err(kAttributeExpected),
      {{kSpace, kNothing, kInTag}, {kName, kStartBuffer, kAttributeName},
       {kSlash, kStartComplete, kAfterEmptySlash}, {kGreater, kStartComplete, kContent}});
  Row(t, kAttributeName, kNothing, Err(kEqualsExpected),
      {{kName, kAppend, kAttributeName}, {kOther, kAppend, kAttributeName},
       {kEquals, kAttributeNameComplete, kAfterEquals}, {kSpace, kAttributeNameComplete, kAfterAttributeName}});
  Row(t, kAfterAttributeName, kNothing, Err(kEqualsExpected),
      {{kSpace, kNothing, kAfterAttributeName}, {kEquals, kNothing, kAfterEquals}});
  Row(t, kAfterEquals, kNothing, Err(kQuoteExpected),
      {{kSpace, kNothing, kAfterEquals}, {kQuote, kNothing, kQuotedValue}, {kApos, kNothing, kAposValue}});
  Row(t, kQuotedValue, kAppend, kQuotedValue,
      {{kQuote, kValueComplete, kAfterValue}, {kAmp, kReference, kQuotedValue}, {kLess, kNothing, Err(kLessInValue)}});
  Row(t, kAposValue, kAppend, kAposValue,
      {{kApos, kValueComplete, kAfterValue}, {kAmp, kReference, kAposValue}, {kLess, kNothing, Err(kLessInValue)}});
  // An attribute name is not accepted here, so two attributes need white space between them:
  // a="1"b="2" fails at the b.
  Row(t, kAfterValue, kNothing, Err(kAttributeExpected),
      {{kSpace, kNothing, kInTag}, {kSlash, kStartComplete, kAfterEmptySlash}, {kGreater, kStartComplete, kContent}});
  Row(t, kInstruction, kNothing, kInstruction, {{kQuestion, kNothing, kInstructionEnd}});
  // The table never leaves a comment by itself; Skipped watches for the closing "-->" and sets the
  // state.
  Row(t, kComment, kSkipped, kComment, {});
  Row(t, kDeclaration, kSkipped, kDeclaration, {{kQuote, kNothing, kDeclarationLiteral}});
  Row(t, kInstructionEnd, kNothing, kInstruction,
      {{kGreater, kNothing, kContent}, {kQuestion, kNothing, kInstructionEnd}});
  Row(t, kText, kAppend, kText, {{kLess, kTextComplete, kAfterLess}, {kAmp, kReference, kText}});
  Row(t, kCharacterData, kAppend, kCharacterData, {{kBracket, kClosingBrackets, kCharacterData}});
  Row(t, kDeclarationLiteral, kNothing, kDeclarationLiteral, {{kQuote, kNothing, kDeclaration}});
  // The last row: only white space and the closing '>' of an end tag.
  const std::size_t last = kAfterEndTagName * XmlPushParser::kClassesPerRow;
  // This row has two entries instead of 13, so another character finds no entry and is reported as
  // unexpected.
  t[last] = Entry(kSpace, kNothing, kAfterEndTagName);
  t[last + 1] = Entry(kGreater, kEndTagComplete, kContent);
  return t;
}

constexpr std::array<std::uint16_t, XmlPushParser::kTableSize> kTransitions = MakeTable();
// Twenty full rows of 13 and the short last one: 20 * 13 + 2 = 262 entries.
static_assert(kAfterEndTagName * XmlPushParser::kClassesPerRow + 2 == XmlPushParser::kTableSize);

// The five predefined entities.
constexpr std::string_view kEntityNames[5] = {"lt", "gt", "amp", "apos", "quot"};
// Same order as kEntityNames; Reference uses one index for both.
constexpr char kEntityCharacters[5] = {'<', '>', '&', '\'', '"'};

// The characters a document may hold (XML 1.0 Char): a reference to anything
// else (a surrogate, a value beyond U+10FFFF, NUL and most controls) names no
// character.
constexpr bool IsXmlCharacter(std::int64_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr const char* kEndOfInput = "the input ended inside the document";
constexpr const char* kNoTransitionText = "unexpected character";
constexpr const char* kReferenceText = "bad character or entity reference";

// Stands in for a null handler, so that the parse need not test for one and still checks the
// document.
class NullHandler : public XmlParseHandler {
 public:
  void OnDocumentStart(XmlPushParser&) override {}
  void OnElementStart(const std::string&, const XmlAttributeList&) override {}
  void OnElementEnd(const std::string&) override {}
  void OnText(const std::string&) override {}
  void OnDocumentEnd(XmlPushParser&) override {}
};

}  // namespace

int XmlPushParser::ClassOf(int32_t character) {
  // Non-ASCII characters may therefore continue a name but not start one.
  if (character < 0 || character >= 128) return kOther;
  return kAsciiClasses[static_cast<std::size_t>(character)];
}

int XmlPushParser::Lookup(int state, int characterClass) {
  if (state < 0) return kNoEntry;
  const std::size_t start = static_cast<std::size_t>(state) * kClassesPerRow;
  // The second bound stops the scan inside the short last row.
  for (std::size_t i = start; i < start + kClassesPerRow && i < kTransitions.size(); ++i) {
    if ((kTransitions[i] >> 12) == characterClass) return kTransitions[i] & 0xFFF;
  }
  return kNoEntry;
}

// One parse: the state, buffers and stack live as long as the call.
class XmlPushParser::Run {
 public:
  Run(XmlPushParser& parser, XmlCharSource& source, XmlParseHandler& handler)
      : parser_(parser), source_(source), handler_(handler) {}

  // Resets the position kept in the parser, then feeds characters through the table until the
  // source ends. The document's end is reported only if no failure was thrown before.
  void Go() {
    parser_.line_ = 1;
    parser_.column_ = 0;
    parser_.history_ = {-1, -1};
    handler_.OnDocumentStart(parser_);
    // Columns count from 1: the number names the character being handled, and a line feed sets it
    // to 0 so that the next character gets 1.
    parser_.column_ += 1;
    int32_t c = Next();
    while (c != -1) {
      int cls = ClassOf(c);
      if (cls == kReturn) {
        // Returns are dropped before any counting, so CR LF gives one line and one line feed in
        // the text.
        c = Next();
        continue;
      }
      bool lineFeed = false;
      if (cls == kTab) cls = kSpace;
      if (cls == kLineFeed) {
        parser_.line_ += 1;
        parser_.column_ = 0;
        cls = kSpace;
        lineFeed = true;
      }
      const int result = Lookup(state_, cls);
      const int next = result & 0xFF;
      const int action = result >> 8;
      if (!(lineFeed && (next == kComment || next == kDeclaration))) {
        // Failing before the state changes or an action runs keeps the handler from seeing
        // anything for the bad character.
        if (next >= kErrorBase) Fail(next == kNoTransition ? kNoTransitionText : kErrorTexts[next - kErrorBase]);
        if (action > kReference) Fail("unknown parser action " + std::to_string(action));
        // Set before the action, because MarkupDeclaration, ClosingBrackets and Skipped may
        // replace it with a state of their own.
        state_ = next;
        Perform(action, c);
      } else {
        state_ = next;
      }
      parser_.column_ += 1;
      c = Next();
    }
    // Text after the last tag leaves kText and fails here; trailing white space stays in kContent
    // and passes unreported.
    if (state_ != kContent || !open_.empty()) Fail(kEndOfInput);
    handler_.OnDocumentEnd(parser_);
  }

 private:
  // The source is never asked again once it has ended.
  int32_t Next() {
    if (ended_) return -1;
    const int32_t c = source_.Read();
    if (c < 0) {
      ended_ = true;
      return -1;
    }
    return c;
  }

  // A character an action reads for itself: counted like the main loop's.
  int32_t More() {
    const int32_t c = Next();
    if (c == -1) return c;
    if (c == '\n') {
      parser_.line_ += 1;
      parser_.column_ = 0;
    } else if (c != '\r') {
      parser_.column_ += 1;
    }
    return c;
  }

  // For places where the markup cannot be complete yet, so the end of input is an error.
  int32_t MoreOrFail() {
    const int32_t c = More();
    if (c == -1) Fail(kEndOfInput);
    return c;
  }

  [[noreturn]] void Fail(const std::string& description) {
    throw XmlParseError(description, parser_.line_, parser_.column_);
  }

  void Append(int32_t c) {
    if (c < 0x80) {
      buffer_.push_back(static_cast<char>(c));
    } else {
      engine::AppendUtf8(buffer_, static_cast<char32_t>(c));
    }
  }

  void Perform(int action, int32_t c) {
    switch (action) {
      // Runs at the '/' or '>' that ends the start tag. An empty element gets both its start and
      // its end here and never enters open_; the '>' after the '/' reports nothing more.
      case kStartComplete:
        handler_.OnElementStart(elementName_, attributes_);
        if (c == '/') {
          handler_.OnElementEnd(elementName_);
        } else {
          open_.push_back(elementName_);
        }
        attributes_.Clear();
        break;
      case kEndTagComplete: {
        const std::string name = std::move(buffer_);
        // A moved-from string has unspecified content, so the buffer is cleared before it collects
        // again.
        buffer_.clear();
        if (open_.empty()) Fail("the end tag </" + name + "> closes no element");
        // Names must match exactly, case included: </B> does not close <b>.
        if (open_.back() != name) Fail("the end tag </" + name + "> does not match <" + open_.back() + ">");
        open_.pop_back();
        handler_.OnElementEnd(name);
        break;
      }
      case kNameComplete:
        elementName_ = std::move(buffer_);
        buffer_.clear();
        // A tag without attributes has no later step that would report it, so <a> and <a/> are
        // completed here; after white space kInTag does it.
        if (c == '/' || c == '>') Perform(kStartComplete, c);
        break;
      case kAttributeNameComplete:
        attributeName_ = std::move(buffer_);
        buffer_.clear();
        hasAttributeName_ = true;
        break;
      case kValueComplete:
        if (!hasAttributeName_) Fail("an attribute value without a name");
        attributes_.Add(std::move(attributeName_), std::move(buffer_));
        buffer_.clear();
        attributeName_.clear();
        hasAttributeName_ = false;
        break;
      case kTextComplete:
        // Adjacent tags leave the buffer empty and report nothing, while blanks between tags are
        // reported as text.
        if (!buffer_.empty()) handler_.OnText(buffer_);
        buffer_.clear();
        break;
      case kMarkupDeclaration:
        MarkupDeclaration();
        break;
      case kClosingBrackets:
        ClosingBrackets();
        break;
      case kInvalidState:
        Fail("invalid parser state " + std::to_string(state_));
      case kNothing:
        break;
      case kStartBuffer:
        buffer_.clear();
        if (c != '<') Append(c);
        break;
      case kAppend:
        Append(c);
        break;
      case kSkipped:
        Skipped(c);
        break;
      case kReference:
        Reference();
        break;
      default:
        Fail("unknown parser action " + std::to_string(action));
    }
  }

  // After "<!": a comment, character data, or a declaration to skip.
  void MarkupDeclaration() {
    const int32_t c = MoreOrFail();
    if (c == '-') {
      if (MoreOrFail() != '-') Fail("a comment must start with '<!--'");
      state_ = kComment;
      // Forgets earlier dashes so that those of "<!--" do not count toward the end: "<!-->" leaves
      // the comment open.
      parser_.history_ = {-1, -1};
    } else if (c == '[') {
      // Text before the section was already reported at its '<', so it and the character data
      // reach the handler as separate texts.
      for (const char expected : std::string_view("CDATA[")) {
        if (MoreOrFail() != expected) Fail("character data must start with '<![CDATA['");
      }
      state_ = kCharacterData;
    } else {
      state_ = kDeclaration;
      // The character after "<!" is already consumed, so the cases below do what the table and
      // Skipped would have done with it.
      nesting_ = 0;
      if (c == '>') state_ = kContent;
      if (c == '<') nesting_ = 1;
      if (c == '"') state_ = kDeclarationLiteral;
    }
  }

  // A ']' in character data: "]]>" ends it; any other run of brackets is text.
  void ClosingBrackets() {
    std::size_t count = 1;
    int32_t c = More();
    while (c == ']') {
      ++count;
      c = More();
    }
    if (c == '>' && count >= 2) {
      // The last two brackets belong to the terminator and the others are data: "]]]>" leaves one
      // ']' in the buffer. Moving to kText lets following text join the same report.
      buffer_.append(count - 2, ']');
      state_ = kText;
      return;
    }
    buffer_.append(count, ']');
    // The character that ended the run was read here and would be lost if not appended. At the end
    // of input the state stays kCharacterData, which Go reports as an error.
    if (c != -1 && c != '\r') Append(c);
    state_ = kCharacterData;
  }

  void Skipped(int32_t c) {
    if (state_ == kComment) {
      auto& history = parser_.history_;
      if (c == '>' && history[0] == '-' && history[1] == '-') {
        state_ = kContent;
      } else {
        history = {history[1], c};
      }
    } else if (state_ == kDeclaration) {
      if (c == '<') {
        ++nesting_;
      } else if (c == '>') {
        // In <!DOCTYPE a [<!ELEMENT b ANY>]> the inner '<' raises nesting_ to 1 and its '>' lowers
        // it to 0, so only the final '>' ends the declaration.
        if (nesting_ == 0) {
          state_ = kContent;
        } else {
          --nesting_;
        }
      }
    } else {
      Append(c);
    }
  }

  // After '&': a character reference or one of the five entity names.
  void Reference() {
    int32_t c = MoreOrFail();
    if (c == '#') {
      c = MoreOrFail();
      const bool hex = c == 'x';
      if (hex) c = MoreOrFail();
      // For "&#x41;" the value goes 0, 4, 65 and 'A' is appended; "&#65;" gives the same in base
      // 10.
      std::int64_t value = 0;
      int digits = 0;
      for (; c != ';'; c = MoreOrFail()) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) Fail(kReferenceText);
        // Capped: anything past U+10FFFF is no character however long it runs.
        value = std::min<std::int64_t>(value * (hex ? 16 : 10) + digit, 0x110000);
        ++digits;
      }
      if (digits == 0 || !IsXmlCharacter(value)) Fail(kReferenceText);
      // The result goes straight to the buffer without a class lookup, so a referenced '<' or
      // quote is data and cannot open markup or end a value.
      Append(static_cast<int32_t>(value));
      return;
    }
    std::string name;
    for (; c != ';'; c = MoreOrFail()) {
      // The longest known names have four letters, so a fifth fails at once instead of reading on
      // for a ';'.
      if (name.size() == 4 || !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) Fail(kReferenceText);
      name.push_back(static_cast<char>(c));
    }
    for (std::size_t i = 0; i < std::size(kEntityNames); ++i) {
      if (name == kEntityNames[i]) {
        buffer_.push_back(kEntityCharacters[i]);
        return;
      }
    }
    Fail(kReferenceText);
  }

  XmlPushParser& parser_;
  XmlCharSource& source_;
  XmlParseHandler& handler_;
  int state_ = kContent;
  bool ended_ = false;
  // Shared by names, attribute values and text; each completing action must leave it empty for the
  // next use.
  std::string buffer_;
  std::string elementName_;
  std::string attributeName_;
  bool hasAttributeName_ = false;
  XmlAttributeList attributes_;
  // Names of the elements still open, innermost last.
  std::vector<std::string> open_;
  int nesting_ = 0;
};

void XmlPushParser::Parse(XmlCharSource* source, XmlParseHandler* handler) {
  if (source == nullptr) throw std::invalid_argument("XmlPushParser::Parse: source is null");
  NullHandler none;
  Run run(*this, *source, handler != nullptr ? *handler : none);
  run.Go();
}

}  // namespace game
