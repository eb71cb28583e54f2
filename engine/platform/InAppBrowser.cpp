/*
 * Models one browser page with its history in a shared static State and reports page events to the
 * bridge object through PlatformQueue. Open and OpenHtml go through Begin, which starts a new
 * session; LoadUrl, GoBack and GoForward move within that session, and all of them announce the
 * page through Load. Page events carry their session number and are checked against the current
 * one at delivery. The address of the State is the owner key of the queued tasks, which lets
 * ResetToStart cancel them.
 */
#include "engine/platform/InAppBrowser.h"

#include <map>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct State {
  BrowserBridgeTarget bridge;
  bool open = false;
  // Every open starts a new page session; events of an older one are dropped.
  uint64_t session = 0;
  std::string html;
  BrowserOptions options;
  std::vector<std::string> history;
  // While the browser is open, history has at least one entry and this index lies inside it; url()
  // relies on that and does not check.
  size_t historyIndex = 0;
  std::map<std::string, std::string> loadFailures;
  InAppBrowser::Calls calls;
};

State& S() {
  static State state;
  return state;
}

// url() returns a reference, so the closed case needs a string that outlives the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// Runs at delivery: the bridge is looked up then, as the native shell does.
void Send(const std::string& method, const std::string& text, SendMessageOptions options) {
  const std::string& objectName = S().bridge.objectName;
  GameObject* bridge = GameObject::Find(objectName);
  if (bridge == nullptr) {
    Debug::LogWarning("InAppBrowser: bridge object " + objectName + " not found; " + method + " dropped");
    return;
  }
  bridge->SendMessage(method, std::string(text), options);
}

// The method is a pointer to member, so its name is read from the bridge at delivery and a
// SetBridge made in between applies. Session and text are captured by value because both may
// change before the task runs.
void PostForSession(std::string BrowserBridgeTarget::*method, std::string text,
                    SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
  State& s = S();
  PlatformQueue::Post(&s, [session = s.session, method, text = std::move(text), options] {
    State& st = S();
    if (st.session != session) return;  // another page was opened since
    Send(st.bridge.*method, text, options);
  });
}

// Announces the load of the current history entry.
void Load(const std::string& url) {
  State& s = S();
  s.calls.loads.push_back(url);
  PostForSession(&BrowserBridgeTarget::loadStartedMethod, url);
  // The outcome is decided now, not at delivery: a failure scripted after this point does not
  // change a load already announced.
  if (const auto it = s.loadFailures.find(url); it != s.loadFailures.end()) {
    PostForSession(&BrowserBridgeTarget::loadFailedMethod, it->second);
  } else {
    PostForSession(&BrowserBridgeTarget::loadFinishedMethod, url);
  }
}

void Begin(const std::string& url, std::string html, const BrowserOptions& options) {
  State& s = S();
  ++s.calls.opens;
  s.open = true;
  // This must come before Load, so that the new page's events are posted under the new number
  // while those of the old page no longer match.
  ++s.session;
  s.html = std::move(html);
  s.options = options;
  s.history.assign(1, url);
  s.historyIndex = 0;
  Load(url);
}

void Closed() {
  State& s = S();
  s.open = false;
  s.html.clear();
  s.history.clear();
  s.historyIndex = 0;
  // The close event has no session check, so it still arrives when another page is opened in the
  // same frame. Closing leaves the session number alone, which is why messages posted just before
  // it are delivered too.
  PlatformQueue::Post(&s, [] { Send(S().bridge.closeMethod, std::string(), SendMessageOptions::DontRequireReceiver); });
}

}  // namespace

void InAppBrowser::SetBridge(BrowserBridgeTarget target) { S().bridge = std::move(target); }
const BrowserBridgeTarget& InAppBrowser::bridge() { return S().bridge; }

void InAppBrowser::Open(const std::string& url, const BrowserOptions& options) { Begin(url, {}, options); }

void InAppBrowser::OpenHtml(const std::string& html, const std::string& baseUrl, const BrowserOptions& options) {
  Begin(baseUrl, html, options);
}

void InAppBrowser::LoadUrl(const std::string& url) {
  State& s = S();
  if (!s.open) return;
  s.html.clear();
  // With three entries and index 0, this keeps one, the push makes it two and the index becomes 1.
  s.history.resize(s.historyIndex + 1);  // a new page drops the forward entries
  s.history.push_back(url);
  s.historyIndex = s.history.size() - 1;
  Load(url);
}

bool InAppBrowser::canGoBack() { return S().open && S().historyIndex > 0; }
// Adding to the index instead of subtracting from the unsigned size avoids a wrap when the history
// is empty.
bool InAppBrowser::canGoForward() { return S().open && S().historyIndex + 1 < S().history.size(); }

void InAppBrowser::GoBack() {
  if (!canGoBack()) return;
  --S().historyIndex;
  // The HTML text is not stored per history entry, so returning to a page opened with OpenHtml
  // gives its base address and an empty html().
  S().html.clear();
  Load(S().history[S().historyIndex]);
}

void InAppBrowser::GoForward() {
  if (!canGoForward()) return;
  ++S().historyIndex;
  S().html.clear();
  Load(S().history[S().historyIndex]);
}

void InAppBrowser::EvaluateJavaScript(const std::string& script) { S().calls.scripts.push_back(script); }

void InAppBrowser::Close() {
  // Counted even when nothing is open; a close by the player through InjectClose is not counted.
  ++S().calls.closes;
  if (S().open) Closed();
}

bool InAppBrowser::isOpen() { return S().open; }
const std::string& InAppBrowser::url() { return S().open ? S().history[S().historyIndex] : Empty(); }
const std::string& InAppBrowser::html() { return S().html; }
const BrowserOptions& InAppBrowser::options() { return S().options; }

bool InAppBrowser::InjectJavaScriptMessage(const std::string& text) {
  if (!S().open) return false;
  PostForSession(&BrowserBridgeTarget::messageMethod, text, SendMessageOptions::RequireReceiver);
  return true;
}

bool InAppBrowser::InjectClose() {
  if (!S().open) return false;
  Closed();
  return true;
}

void InAppBrowser::ScriptLoadFailure(const std::string& url, std::string error) {
  S().loadFailures.insert_or_assign(url, error.empty() ? "the page could not be loaded" : std::move(error));
}

const InAppBrowser::Calls& InAppBrowser::calls() { return S().calls; }

void InAppBrowser::ResetToStart() {
  // Cancel first: session numbers start again at 0, so a leftover task of session 1 would pass as
  // an event of the next page opened.
  PlatformQueue::Cancel(&S());
  S() = State{};
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::InAppBrowser, &InAppBrowser::ResetToStart);
}  // namespace

}  // namespace engine
