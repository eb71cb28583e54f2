/*
 * Keeps a second copy of the content only when a leading mark was cut off, so unmarked files are
 * stored once.
 */
#include "engine/assets/TextAsset.h"

#include <string_view>

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (std::string_view(bytes_).substr(0, kBom.size()) == kBom) {
    hasBom_ = true;
    text_ = bytes_.substr(kBom.size());
  }
}

}  // namespace engine
