#pragma once
// Opens a configured web address in the in-app browser and closes it again;
// scene events call these, no code does.

#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class WebPageOpener : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kDefaultUrl = "https://www.example.com/news";
  static constexpr std::string_view kTitle = "News";

  void Open();
  static void Close();

  std::string url{kDefaultUrl};
};

}  // namespace game
