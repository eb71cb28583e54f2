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

  // The premium price of skipping that many seconds of remaining time (the
  // remaining-time price list); 0 for 0 or less and without the table.
  int32_t GetTimeSkipCost(int32_t seconds) const;

 private:
  BootstrapService() = default;

  std::string tag_;
};

}  // namespace game
