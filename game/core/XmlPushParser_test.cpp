/*
 * Checks the push parser by comparing event lists, error positions and source reads. Each text
 * goes through the parser into a recorder, whose log merges neighbouring texts so that two parsers
 * which cut them differently still give equal lists. For well-formed input the expected list comes
 * from libxml2, fed with two content files and 300 generated documents. Faulty input is checked
 * against a table of line, column and message part. The remaining tests count reads at the end of
 * the input and check the attribute list on its own.
 */
#include "game/core/XmlPushParser.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"

namespace game {
namespace {

// Events in one comparable form: "S name a=v ...", "E name", "T text". Texts
// are merged between markup events, and texts outside the root element are
// left out (libxml2 reports none there).
class EventLog {
 public:
  // Flushes before the depth grows, so the text collected so far lands ahead of this element, in
  // document order. Attributes keep their source order, so a parser that reorders them gives a
  // different line.
  void Start(const std::string& name, const std::vector<std::pair<std::string, std::string>>& attributes) {
    Flush();
    std::string line = "S " + name;
    for (const auto& [n, v] : attributes) line += " " + n + "=" + v;
    events_.push_back(line);
    ++depth_;
  }
  void End(const std::string& name) {
    Flush();
    events_.push_back("E " + name);
    --depth_;
  }
  // Only collects; the event is written by the next Flush(). "a", "&lt;" and "b" may arrive as
  // three calls and still end up as the single event "T a<b".
  void Text(std::string_view text) {
    if (depth_ > 0) text_ += text;
  }
  // The last flush matters only for text still pending; after a complete document the root's end
  // has already flushed it.
  std::vector<std::string> Finish() {
    Flush();
    return events_;
  }

 private:
  void Flush() {
    if (!text_.empty()) events_.push_back("T " + text_);
    text_.clear();
  }
  std::vector<std::string> events_;
  std::string text_;
  int depth_ = 0;
};

// Turns handler calls into log lines and counts the document start and end, which the log leaves
// out, so that tests can check those two separately.
class Recorder : public XmlParseHandler {
 public:
  void OnDocumentStart(XmlPushParser&) override { ++starts; }
  void OnElementStart(const std::string& name, const XmlAttributeList& attributes) override {
    std::vector<std::pair<std::string, std::string>> pairs;
    // The bound keeps the dereferences valid: a position past the last attribute yields a null
    // pointer.
    for (std::size_t i = 0; i < attributes.Count(); ++i) pairs.emplace_back(*attributes.GetName(i), *attributes.GetValue(i));
    log.Start(name, pairs);
  }
  void OnElementEnd(const std::string& name) override { log.End(name); }
  void OnText(const std::string& text) override { log.Text(text); }
  void OnDocumentEnd(XmlPushParser&) override { ++ends; }

  EventLog log;
  int starts = 0;
  int ends = 0;
};

// A parse error is not caught here, so it leaves as an exception and fails the calling test.
std::vector<std::string> OurEvents(std::string_view text) {
  XmlTextSource source(text);
  Recorder recorder;
  XmlPushParser().Parse(&source, &recorder);
  EXPECT_EQ(recorder.ends, 1);
  return recorder.log.Finish();
}

// libxml2's SAX events for the same text: the oracle.
std::optional<std::vector<std::string>> LibxmlEvents(std::string_view text) {
  // Zeroed, so libxml2 skips every callback that is not set below. The lambdas capture nothing, as
  // they must to become C function pointers; the log reaches them through ctx.
  xmlSAXHandler sax{};
  sax.startElement = [](void* ctx, const xmlChar* name, const xmlChar** atts) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // The array alternates names and values and ends with a null; it is null itself for an element
    // without attributes, hence both checks.
    for (const xmlChar** a = atts; a != nullptr && *a != nullptr; a += 2) {
      // Without entity substitution libxml2 hands out an &amp; in a value as
      // "&#38;" (so the value can be written back); the character is '&'.
      std::string value = reinterpret_cast<const char*>(a[1]);
      for (std::size_t at; (at = value.find("&#38;")) != std::string::npos;) value.replace(at, 5, "&");
      pairs.emplace_back(reinterpret_cast<const char*>(a[0]), value);
    }
    static_cast<EventLog*>(ctx)->Start(reinterpret_cast<const char*>(name), pairs);
  };
  sax.endElement = [](void* ctx, const xmlChar* name) {
    static_cast<EventLog*>(ctx)->End(reinterpret_cast<const char*>(name));
  };
  sax.characters = [](void* ctx, const xmlChar* chars, int length) {
    static_cast<EventLog*>(ctx)->Text(std::string_view(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(length)));
  };
  // White space between elements and character data sections count as plain text, as the parser
  // under test reports them, so all three callbacks feed the same merged text.
  sax.ignorableWhitespace = sax.characters;
  sax.cdataBlock = sax.characters;
  EventLog log;
  // A nonzero result means libxml2 rejected the text; the events logged up to then are dropped.
  if (xmlSAXUserParseMemory(&sax, &log, text.data(), static_cast<int>(text.size())) != 0) return std::nullopt;
  return log.Finish();
}

// ---------------------------------------------------------------- a generated corpus

class DocumentMaker {
 public:
  // The seed fixes the whole sequence of choices, so a failing document comes up again on the next
  // run.
  explicit DocumentMaker(unsigned seed) : random_(seed) {}

  // The XML declaration has to be the very first thing in a document, so the comment can only
  // follow it.
  std::string Make() {
    std::string out = Chance(2) ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" : "";
    if (Chance(2)) out += "<!-- prolog - comment -->\r\n";
    Element(out, 0);
    out += Chance(2) ? "\n" : "";
    return out;
  }

 private:
  bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random_) == 0; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Name() {
    static const std::string first = "abcXYZ_", rest = "abcxyz019_.-";
    std::string name(1, first[static_cast<std::size_t>(Pick(static_cast<int>(first.size())))]);
    for (int n = Pick(6); n > 0; --n) name += rest[static_cast<std::size_t>(Pick(static_cast<int>(rest.size())))];
    return name;
  }

  // Characters and references fit for text and for values in either quote.
  std::string Piece(bool inText) {
    static const char* const pieces[] = {"x", "Map 1", " ", "&lt;", "&gt;", "&amp;", "&apos;", "&quot;", "&#65;",
                                         "&#233;", "&#xe9;", "&#x1F600;", "\xC3\xA9", "\xE6\x97\xA5", "0.5,1", ";", "#"};
    std::string piece = pieces[Pick(static_cast<int>(std::size(pieces)))];
    if (inText && Chance(6)) piece = Chance(2) ? "\n  " : "\r\n> ]";
    return piece;
  }

  // Writes one element and, through recursion, its content. From depth 5 on it always closes
  // itself, which bounds the nesting at six levels.
  void Element(std::string& out, int depth) {
    const std::string name = Name();
    out += "<" + name;
    std::vector<std::string> used;
    for (int n = Pick(4); n > 0; --n) {
      // The running number keeps names unique, as XML demands within one element. With at most
      // three attributes it is a single digit, so "a0" and "a1" differ in their last character
      // whatever Name() returned.
      const std::string attribute = Name() + std::to_string(used.size());
      used.push_back(attribute);
      const char quote = Chance(2) ? '"' : '\'';
      out += (Chance(3) ? "\n    " : " ") + attribute + (Chance(4) ? " = " : "=") + quote;
      for (int k = Pick(4); k > 0; --k) out += Piece(false);
      out += quote;
    }
    if (depth > 4 || Chance(4)) {
      out += Chance(2) ? "/>" : " />";
      return;
    }
    out += ">";
    for (int n = Pick(5); n > 0; --n) {
      switch (Pick(6)) {
        case 0:
          Element(out, depth + 1);
          break;
        case 1:
          out += "<!-- a comment - with <tags> & stuff -->";
          break;
        case 2:
          // Only the last "]]>" ends the section, so the text is " <raw> & ]] ]> ]]": of the four
          // closing brackets in a row, the first two are content.
          out += "<![CDATA[ <raw> & ]] ]> ]]]]>";
          break;
        case 3:
          out += "<?pi some > data ?>";
          break;
        default:
          for (int k = Pick(4) + 1; k > 0; --k) out += Piece(true);
      }
    }
    out += "</" + name + (Chance(4) ? " >" : ">");
  }

  std::mt19937 random_;
};

TEST(XmlPushParser, EventsEqualLibxml2OnWellFormedDocuments) {
  std::vector<std::string> corpus;
  for (const char* file : {"content/maps/demo_outpost.xml", "content/Resources/UI/Fonts/kit_sans.xml"}) {
    const std::optional<std::string> text = engine::FileIO::ReadAllText(engine::SourceTreePath(file));
    ASSERT_TRUE(text) << file;
    corpus.push_back(*text);
  }
  DocumentMaker maker(19);
  for (int i = 0; i < 300; ++i) corpus.push_back(maker.Make());
  for (const std::string& text : corpus) {
    const std::optional<std::vector<std::string>> expected = LibxmlEvents(text);
    // A rejected document stops the test instead of being passed over, so a mistake in the
    // generator cannot quietly shrink the corpus.
    ASSERT_TRUE(expected) << "not well-formed:\n" << text;
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(expected->empty());
    EXPECT_EQ(OurEvents(text), *expected) << text;
  }
}

TEST(XmlPushParser, EmptyElementsAndDeclarationsAreSkipped) {
  EXPECT_EQ(OurEvents("<a><b x='1'/><c/></a>"),
            (std::vector<std::string>{"S a", "S b x=1", "E b", "S c", "E c", "E a"}));
  // A document type with nested entity definitions is skipped, not expanded.
  EXPECT_EQ(OurEvents("<!DOCTYPE m [<!ENTITY a \"x>y\"><!ENTITY b \"&a;&a;\">]><m t=\"&amp;\">&#x41;</m>"),
            (std::vector<std::string>{"S m t=&", "T A", "E m"}));
}

TEST(XmlPushParser, ErrorsCarryTheirPosition) {
  struct Case {
    std::string text;
    int line;
    int column;
    std::string description;  // a part of it
  };
  // Columns count from 1 and name the character at which the error is noticed. In
  // "<a>&#xD800;</a>" that is the ";" at column 11, once the whole number is known. The end of
  // input counts as one more character: "<a" has two, so its error is at column 3. 1114112 is one
  // more than the highest code point, 0x10FFFF.
  const Case cases[] = {
      {"<a>\n<b></c></a>", 2, 7, "the end tag </c> does not match <b>"},
      {"<a>\r\n  <b x=1/></a>", 2, 8, "a quote must open"},
      {"</a>", 1, 4, "closes no element"},
      {"<a><!-- open", 1, 13, "the input ended"},
      {"<a", 1, 3, "the input ended"},
      {"<a b=\"1\">text", 1, 14, "the input ended"},
      {"<a><![CDATA[x]]", 1, 16, "the input ended"},
      {"<a>&am", 1, 6, "the input ended"},
      {"<a>&#xD800;</a>", 1, 11, "reference"},
      {"<a>&#1114112;</a>", 1, 13, "reference"},
      {"<a>&#0;</a>", 1, 7, "reference"},
      {"<a>&#;</a>", 1, 6, "reference"},
      {"<a>&#99999999999999999999999;</a>", 1, 29, "reference"},
      {"<a>&foo;</a>", 1, 8, "reference"},
      {"<a>&#65</a>", 1, 8, "reference"},
      {"<a b='<'/>", 1, 7, "'<' in an attribute value"},
      {"<a></a x>", 1, 8, "unexpected character"},
      {"<a><!-x--></a>", 1, 7, "comment"},
      {"<a><![CDATX[</a>", 1, 11, "character data"},
      {"< a/>", 1, 2, "a name must follow '<'"},
      {"<a b/>", 1, 5, "'=' expected"},
  };
  for (const Case& c : cases) {
    XmlTextSource source(c.text);
    Recorder recorder;
    try {
      XmlPushParser().Parse(&source, &recorder);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const XmlParseError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text << ": " << error.what();
      EXPECT_EQ(error.column(), c.column) << c.text << ": " << error.what();
      EXPECT_NE(error.description().find(c.description), std::string::npos) << c.text << ": " << error.what();
    }
    // The document start precedes any reading error, even for a text that is wrong from its first
    // tag.
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(recorder.ends, 0) << "document end after a failed parse: " << c.text;
  }
}

// A source that counts its reads: nothing is read after the end.
class CountingSource : public XmlCharSource {
 public:
  explicit CountingSource(std::string_view text) : text_(text) {}
  int32_t Read() override {
    // The read that first meets the end is counted too, so a parser that stops there leaves
    // exactly 1.
    if (afterEnd_ > 0 || position_ == text_.size()) {
      ++afterEnd_;
      return -1;
    }
    // Without the cast a byte of 0xFF could come out as -1 and pass for the end of the input.
    return static_cast<unsigned char>(text_[position_++]);
  }
  int afterEnd_ = 0;

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

TEST(XmlPushParser, NeverReadsPastTheEndAndChecksItsArguments) {
  for (const char* text : {"<a/>", "<a><![CDATA[x]", "<a>&", "<a><!", "<a><!-", "<a>&#x"}) {
    CountingSource source(text);
    try {
      // The null handler is part of the test. Complete and cut-off texts alike must ask for the
      // end just once, so the error itself is of no interest here.
      XmlPushParser().Parse(&source, nullptr);
    } catch (const XmlParseError&) {
    }
    EXPECT_EQ(source.afterEnd_, 1) << text;
  }
  EXPECT_THROW(XmlPushParser().Parse(nullptr, nullptr), std::invalid_argument);
  EXPECT_EQ(XmlParseError("bad", 3, 4).what(), std::string("bad (line 3, column 4)"));
  EXPECT_EQ(XmlParseError("bad").line(), -1);
}

TEST(XmlAttributeList, PositionsAndNames) {
  XmlAttributeList list;
  EXPECT_FALSE(list.HasAttributes());
  list.Add("a", "1");
  list.Add("b", "2");
  list.Add("a", "3");
  // The name "a" is there twice: lookup and removal by name take the first one, which leaves b and
  // the second a.
  EXPECT_EQ(*list.GetValue("a"), "1");
  EXPECT_EQ(*list.GetValue(2), "3");
  EXPECT_EQ(list.GetValue(3), nullptr);
  EXPECT_EQ(list.GetValue("c"), nullptr);
  EXPECT_TRUE(list.SetValue("b", "9"));
  EXPECT_FALSE(list.SetValue("c", "9"));
  EXPECT_TRUE(list.Remove("a"));
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(list.Values(), (std::vector<std::string>{"9", "3"}));
  EXPECT_FALSE(list.RemoveAt(2));
  XmlAttributeList copy;
  copy.CopyFrom(list);
  // Clearing the original shows that the copy holds entries of its own.
  list.Clear();
  EXPECT_EQ(copy.Count(), 2u);
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace game
