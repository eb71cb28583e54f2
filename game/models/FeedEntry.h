#pragma once
// One entry of a feed listing, as the feed service's listing reply fills it.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct FeedEntry {
  static constexpr std::string_view kDefaultText4 = "-";

  std::string text1;
  std::string text2;
  std::string text3;
  std::string text4{kDefaultText4};
  int32_t value1 = 0;
  int32_t value2 = 0;
};

}  // namespace game
