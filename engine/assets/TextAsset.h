#pragma once
// A resource read as raw bytes: tables, maps, string tables, any file that no
// other loader claims. bytes() is the file as it is; text() is the same with
// a leading UTF-8 byte-order mark removed.

#include <string>

#include "engine/object/Object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset(std::string name, std::string bytes);

  const std::string& bytes() const { return bytes_; }
  const std::string& text() const { return hasBom_ ? text_ : bytes_; }

 private:
  std::string bytes_;
  std::string text_;  // only when the bytes start with a byte-order mark
  bool hasBom_ = false;
};

}  // namespace engine
