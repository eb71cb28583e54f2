#pragma once
// The start-up bootstrap requests and their tables. Only the bundle-size
// table is here yet (the versions reply fills it); the three requests and
// the other tables join it later.

#include <cstdint>
#include <map>
#include <string>

namespace game {

class BootstrapService {
 public:
  static BootstrapService& Instance();
  static void ResetForTesting();

  // Expected size in bytes of each bundle's download, by bundle file name.
  std::map<std::string, int32_t, std::less<>> bundleSizes;

  // The loading window's tag, which the bootstrap requests carry.
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& GetTag() const { return tag_; }

 private:
  BootstrapService() = default;

  std::string tag_;
};

}  // namespace game
