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

 private:
  BootstrapService() = default;
};

}  // namespace game
