#pragma once
// The in-app web browser: a page (an address or an HTML text) shown over the
// game with a few display options, navigation, JavaScript run in the page,
// and closing. Headless nothing is drawn: the browser keeps what it would
// show for tests.
//
// The browser reports to a bridge object through the engine's send-message,
// in the next frame (PlatformQueue): GameObject::Find(objectName) gets
//   messageMethod       a JavaScript message of the page, as its text
//                       ("scheme://path?args" or any text);
//   closeMethod         the browser closed (by the player or by Close), "";
//   loadStartedMethod   a page began loading, its address;
//   loadFinishedMethod  it finished loading, its address;
//   loadFailedMethod    it failed, the error text.
// Events arrive in the order they happened: a message the page sent just
// before it closed still comes before the close event. Events of a page are
// dropped once another page has been opened. InAppBrowserBridge is a ready
// receiver. Page texts, messages and scripts are never logged: they can carry
// tokens.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct BrowserOptions {
  std::string title;            // shown in the toolbar
  std::string closeButtonText;  // empty: the platform's own
  std::string backButtonText;
  std::string forwardButtonText;
  std::string toolbarColor;  // "#RRGGBB"; empty: the platform's own
  std::string textColor;
  int32_t toolbarHeight = 0;  // points; 0: the platform's own
  bool hideToolbar = false;
  bool transparentBackground = false;
  bool hideLoadingIndicator = false;
  bool hideNavigationButtons = false;
  bool hideCloseButton = false;
};

struct BrowserBridgeTarget {
  std::string objectName = "InAppBrowserBridge";
  std::string messageMethod = "OnJavaScriptMessage";
  std::string closeMethod = "OnBrowserClosed";
  std::string loadStartedMethod = "OnLoadStarted";
  std::string loadFinishedMethod = "OnLoadFinished";
  std::string loadFailedMethod = "OnLoadFailed";
};

class InAppBrowser {
 public:
  static void SetBridge(BrowserBridgeTarget target);
  static const BrowserBridgeTarget& bridge();

  // Opening while open replaces the page and the options.
  static void Open(const std::string& url, const BrowserOptions& options = {});
  // `baseUrl` is the address relative links resolve against; may be empty.
  static void OpenHtml(const std::string& html, const std::string& baseUrl = {}, const BrowserOptions& options = {});
  // Navigation inside the open browser; nothing while closed.
  static void LoadUrl(const std::string& url);
  static bool canGoBack();
  static bool canGoForward();
  static void GoBack();
  static void GoForward();
  static void EvaluateJavaScript(const std::string& script);
  static void Close();

  static bool isOpen();
  static const std::string& url();   // the page's address (the base address for HTML)
  static const std::string& html();  // the HTML text when one was opened, else empty
  static const BrowserOptions& options();

  // ---- tests ----
  // The page sends a message; false (and nothing sent) while closed.
  static bool InjectJavaScriptMessage(const std::string& text);
  // The player closes the browser; false while closed.
  static bool InjectClose();
  // Loads of this address fail with the error from now on.
  static void ScriptLoadFailure(const std::string& url, std::string error);

  struct Calls {
    int32_t opens = 0;               // Open and OpenHtml
    std::vector<std::string> loads;  // every address loaded, in order (HTML: its base address)
    std::vector<std::string> scripts;
    int32_t closes = 0;  // Close calls
  };
  static const Calls& calls();
  static void ResetToStart();
};

}  // namespace engine
