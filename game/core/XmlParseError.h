#pragma once
// What XmlPushParser throws: a description and the line and column where the
// parse stopped (-1 each when not known). what() is the description with the
// position, "<description> (line L, column C)".

#include <cstdint>
#include <stdexcept>
#include <string>

namespace game {

class XmlParseError : public std::runtime_error {
 public:
  explicit XmlParseError(const std::string& description, int32_t line = -1, int32_t column = -1);

  const std::string& description() const { return description_; }
  int32_t line() const { return line_; }
  int32_t column() const { return column_; }

  static std::string Format(const std::string& description, int32_t line, int32_t column);

 private:
  std::string description_;
  int32_t line_;
  int32_t column_;
};

}  // namespace game
