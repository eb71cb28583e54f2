#pragma once
// A small table-driven XML parser that pushes what it reads to a handler as
// it goes (no tree): element starts with their attributes, element ends and
// texts, between a document start and a document end. It keeps the line and
// column for its errors; every error is an XmlParseError and stops the parse
// (the handler gets no further calls, no document end).
//
// Each character falls into one of 16 classes by its position in a class
// string (masked to four bits; 15 when it is not there): the characters of
// the markup, white space, name-start letters. Carriage returns are ignored,
// tabs are white space, a line feed is white space that starts a new line.
// Each state owns a row of the transition table: entries of 16 bits whose top
// four bits name the class they match and whose low twelve give the action
// (bits 8 to 11) and the next state (bits 0 to 7); next states from 128 up are
// errors with their text. Comments, processing instructions and declarations
// (a document type with its entity definitions among them) are skipped:
// nothing is fetched and no entity other than the five predefined ones (and
// character references) is ever replaced; any other reference is an error.
//
// The parse is whole or not at all: a source that ends inside markup, a
// comment, character data, a reference, or with elements still open fails
// with the end-of-input error.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/XmlCharSource.h"
#include "game/core/XmlParseError.h"
#include "game/core/XmlParseHandler.h"

namespace game {

class XmlPushParser {
 public:
  static constexpr int kClassesPerRow = 13;
  static constexpr int kTableSize = 262;
  static constexpr int kStateCount = 21;

  // Throws std::invalid_argument for a null source and XmlParseError for
  // everything the text does wrong. A null handler is a do-nothing one.
  void Parse(XmlCharSource* source, XmlParseHandler* handler);

  int32_t line() const { return line_; }
  int32_t column() const { return column_; }

  // The class of a character and the table's result (action << 8 | next
  // state) for a state and class; 4095 when the row has no entry. For tests.
  static int ClassOf(int32_t character);
  static int Lookup(int state, int characterClass);

 private:
  class Run;

  int32_t line_ = 1;
  int32_t column_ = 0;
  // The last two characters of a comment (-1 when empty): "-->" ends it.
  std::array<int32_t, 2> history_{-1, -1};
};

}  // namespace game
