#pragma once
// The receiver of the in-app browser's events: a component for the bridge
// object (named as InAppBrowser::bridge().objectName) that takes the
// browser's send-messages and hands them to the listeners game code adds.
// It registers its handlers under the method names configured when it
// awakes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/text/OrderedMap.h"

namespace engine {

class GameObject;

// A page message. For the form "scheme://path?key=value&..." the parts are
// filled (values percent-decoded, keys in their order; a key without '='
// maps to ""); any other text has only `text`.
struct BrowserMessage {
  std::string text;
  std::string scheme;
  std::string path;
  OrderedMap<std::string, std::string> args;

  static BrowserMessage Parse(std::string_view text);
};

class InAppBrowserBridge : public MonoBehaviour {
 public:
  // A new object with the configured bridge name carrying this component,
  // kept across scene loads.
  static InAppBrowserBridge* Create();

  void Awake() override;

  void AddMessageListener(std::function<void(const BrowserMessage&)> listener);
  void AddCloseListener(std::function<void()> listener);
  void AddLoadStartedListener(std::function<void(const std::string& url)> listener);
  void AddLoadFinishedListener(std::function<void(const std::string& url)> listener);
  void AddLoadFailedListener(std::function<void(const std::string& error)> listener);

 private:
  template <class F, class... A>
  static void Notify(const std::vector<F>& listeners, const A&... args);

  std::vector<std::function<void(const BrowserMessage&)>> messageListeners_;
  std::vector<std::function<void()>> closeListeners_;
  std::vector<std::function<void(const std::string&)>> loadStartedListeners_;
  std::vector<std::function<void(const std::string&)>> loadFinishedListeners_;
  std::vector<std::function<void(const std::string&)>> loadFailedListeners_;
};

}  // namespace engine
