#pragma once
// Opens the in-app browser on a page shipped with the client or on a fixed
// HTML text; wired to interface events of the scene.

#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class WebPageLauncher : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kPagePath = "web/index.html";
  static constexpr std::string_view kHtmlText = "<html><body><p>Vesker</p></body></html>";
  static constexpr std::string_view kPageTitle = "Page";
  static constexpr std::string_view kHtmlTitle = "Notice";

  // The streaming-assets folder joined with the page path.
  void OpenPage();
  void OpenHtml();

  std::string PagePath{kPagePath};
  std::string HtmlText{kHtmlText};
};

}  // namespace game
