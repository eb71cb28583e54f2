/*
 * Turns the browser's send-messages into calls to listeners. Awake registers one handler per
 * configured method name; a handler unpacks its text with TextOf and passes it to Notify, with
 * page messages going through BrowserMessage::Parse on the way. Object and method names are taken
 * from InAppBrowser::bridge() at creation and in Awake, so SetBridge has to be called before
 * Create.
 */
#include "engine/platform/InAppBrowserBridge.h"

#include <any>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/platform/InAppBrowser.h"

namespace engine {
namespace {

// Gives -1 for anything but a hex digit, so the caller can tell a bad digit from the value 0.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" -> "A"; a '%' not followed by two hex digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%4" at the very end is copied unchanged, while "%41"
    // gives 4 * 16 + 1 = 65, the letter A. A '+' is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool IsSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string TextOf(const MessageArg& arg) {
  // The pointer form of any_cast gives null for another type instead of throwing, so an argument
  // that is not a std::string is read as "".
  if (const auto* text = std::any_cast<std::string>(&arg)) return *text;
  return {};
}

}  // namespace

BrowserMessage BrowserMessage::Parse(std::string_view text) {
  BrowserMessage message;
  message.text = std::string(text);
  const size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0) return message;
  for (size_t i = 0; i < sep; ++i) {
    if (!IsSchemeChar(text[i], i == 0)) return message;
  }
  message.scheme = std::string(text.substr(0, sep));
  std::string_view rest = text.substr(sep + 3);
  const size_t query = rest.find('?');
  // Without a '?' the position is npos, and substr(0, npos) takes all the rest, so a message
  // without arguments needs no case of its own. The cuts at '&' and '=' below work the same way.
  message.path = PercentDecoded(rest.substr(0, query));
  if (query == std::string_view::npos) return message;
  std::string_view args = rest.substr(query + 1);
  while (!args.empty()) {
    const size_t amp = args.find('&');
    const std::string_view pair = args.substr(0, amp);
    if (!pair.empty()) {
      // The pair is split before it is decoded, so "%26" or "%3D" inside a value does not split
      // it. Only the first '=' counts: "a=b=c" gives a the value "b=c".
      const size_t eq = pair.find('=');
      std::string key = PercentDecoded(pair.substr(0, eq));
      std::string value = eq == std::string_view::npos ? std::string() : PercentDecoded(pair.substr(eq + 1));
      message.args.insert_or_assign(std::move(key), std::move(value));
    }
    if (amp == std::string_view::npos) break;
    args = args.substr(amp + 1);
  }
  return message;
}

InAppBrowserBridge* InAppBrowserBridge::Create() {
  GameObject* go = GameObject::Create(InAppBrowser::bridge().objectName);
  Object::DontDestroyOnLoad(go);
  return go->AddComponent<InAppBrowserBridge>();
}

template <class F, class... A>
void InAppBrowserBridge::Notify(const std::vector<F>& listeners, const A&... args) {
  // A copy: a listener may add another while this runs.
  const std::vector<F> copy = listeners;
  // A listener added during this round is first called for the next event.
  for (const F& listener : copy) {
    // Calling an empty std::function would throw, so empty ones are skipped.
    if (listener) listener(args...);
  }
}

void InAppBrowserBridge::Awake() {
  const BrowserBridgeTarget& target = InAppBrowser::bridge();
  // The handlers capture this and read the listener lists when a message arrives, so listeners may
  // be added at any time after Awake.
  RegisterMessage(target.messageMethod,
                  [this](const MessageArg& arg) { Notify(messageListeners_, BrowserMessage::Parse(TextOf(arg))); });
  RegisterMessage(target.closeMethod, [this](const MessageArg&) { Notify(closeListeners_); });
  RegisterMessage(target.loadStartedMethod,
                  [this](const MessageArg& arg) { Notify(loadStartedListeners_, TextOf(arg)); });
  RegisterMessage(target.loadFinishedMethod,
                  [this](const MessageArg& arg) { Notify(loadFinishedListeners_, TextOf(arg)); });
  RegisterMessage(target.loadFailedMethod,
                  [this](const MessageArg& arg) { Notify(loadFailedListeners_, TextOf(arg)); });
}

// Listeners cannot be removed again, so whatever one captures has to live as long as the component
// receives messages.
void InAppBrowserBridge::AddMessageListener(std::function<void(const BrowserMessage&)> listener) {
  messageListeners_.push_back(std::move(listener));
}
void InAppBrowserBridge::AddCloseListener(std::function<void()> listener) {
  closeListeners_.push_back(std::move(listener));
}
void InAppBrowserBridge::AddLoadStartedListener(std::function<void(const std::string&)> listener) {
  loadStartedListeners_.push_back(std::move(listener));
}
void InAppBrowserBridge::AddLoadFinishedListener(std::function<void(const std::string&)> listener) {
  loadFinishedListeners_.push_back(std::move(listener));
}
void InAppBrowserBridge::AddLoadFailedListener(std::function<void(const std::string&)> listener) {
  loadFailedListeners_.push_back(std::move(listener));
}

}  // namespace engine
