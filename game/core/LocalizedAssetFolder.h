#pragma once
// The folder of the localized assets, named after the current language's
// table; the client settings write it when the language changes. The
// localized-asset loader, which reads it, joins it later.

#include <string>

namespace game {

class LocalizedAssetFolder {
 public:
  static const std::string& Get() { return folder(); }
  static void Set(std::string name) { folder() = std::move(name); }
  static void ResetToStart() { folder().clear(); }

 private:
  static std::string& folder() {
    static std::string name;
    return name;
  }
};

}  // namespace game
