#pragma once
// Where XmlPushParser takes its characters from: Read gives the next Unicode
// code point, or -1 at the end. The parser never reads again after -1.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

class XmlCharSource {
 public:
  virtual ~XmlCharSource() = default;
  virtual int32_t Read() = 0;
};

// The code points of a UTF-8 text (an invalid byte reads as U+FFFD). The text
// must outlive the source.
class XmlTextSource : public XmlCharSource {
 public:
  explicit XmlTextSource(std::string_view text) : text_(text) {}
  int32_t Read() override;

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace game
