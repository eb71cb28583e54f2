/*
 * Opens the in-app browser on a page or an inline text, each under its fixed title. The path and
 * text are read at the call, so values set on the component replace the defaults.
 */
#include "game/core/WebPageLauncher.h"

#include "engine/io/Application.h"
#include "engine/io/Paths.h"
#include "engine/platform/InAppBrowser.h"

namespace game {
namespace {

engine::BrowserOptions TitledOptions(std::string_view title) {
  engine::BrowserOptions options;
  options.title = std::string(title);
  return options;
}

}  // namespace

void WebPageLauncher::OpenPage() {
  engine::InAppBrowser::Open(engine::PathCombine(engine::Application::streamingAssetsPath(), PagePath),
                             TitledOptions(kPageTitle));
}

void WebPageLauncher::OpenHtml() { engine::InAppBrowser::OpenHtml(HtmlText, {}, TitledOptions(kHtmlTitle)); }

}  // namespace game
