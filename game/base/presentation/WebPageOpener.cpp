/*
 * Hands the instance's current url and a fixed title to the in-app browser; closing needs no
 * instance.
 */
#include "game/base/presentation/WebPageOpener.h"

#include "engine/platform/InAppBrowser.h"

namespace game {

void WebPageOpener::Open() {
  engine::BrowserOptions options;
  options.title = std::string(kTitle);
  engine::InAppBrowser::Open(url, options);
}

void WebPageOpener::Close() { engine::InAppBrowser::Close(); }

}  // namespace game
