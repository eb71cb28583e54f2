/*
 * Hands the formatted text to the base class and keeps the parts for the accessors; an unknown
 * position prints as "(line -1, column -1)".
 */
#include "game/core/XmlParseError.h"

namespace game {

XmlParseError::XmlParseError(const std::string& description, int32_t line, int32_t column)
    : std::runtime_error(Format(description, line, column)), description_(description), line_(line), column_(column) {}

std::string XmlParseError::Format(const std::string& description, int32_t line, int32_t column) {
  return description + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

}  // namespace game
