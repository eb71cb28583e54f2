#pragma once
// Form fields for a POST, kept in the order they were added and encoded as
// application/x-www-form-urlencoded. The server recomputes signatures over the
// exact bytes, so the encoding is one fixed rule (the HTML form rule):
//   - ASCII letters, digits and the four characters - _ . * stay as they are;
//   - a space becomes '+';
//   - every other byte (UTF-8 bytes of non-ASCII text included) becomes '%'
//     and two upper-case hex digits.
// Names and values are both encoded; pairs are joined as name=value with '&'.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebTransport.h"

namespace engine {

class WWWForm {
 public:
  void AddField(std::string_view name, std::string_view value);
  void AddField(std::string_view name, int32_t value);  // decimal text

  // Fields as added (not encoded).
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // The encoded body.
  const std::string& data() const { return data_; }
  // The Content-Type header a POST of this form sends.
  WebHeaders headers() const;

  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";
  // The encoding of one name or value.
  static std::string Escape(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
  std::string data_;
};

}  // namespace engine
