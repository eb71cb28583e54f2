/*
 * Plays the page and the player through the Inject calls and checks what reaches the game on the
 * other end. The first test writes its own receiver component, the next two use
 * InAppBrowserBridge, and the last leaves the bridge object out. Events wait in the queue, so a
 * test calls Step between causing them and checking them.
 */
#include "engine/platform/InAppBrowser.h"

#include <gtest/gtest.h>

#include <any>

#include "engine/platform/InAppBrowserBridge.h"
#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

// A bridge written the way game code would: handlers by method name.
class PageReceiver : public MonoBehaviour {
 public:
  std::vector<std::string> got;
  void Awake() override {
    // The value form of any_cast throws for another type, so this receiver also checks that the
    // browser sends its text as std::string. It has no handler for the start of a load, so that
    // event leaves no entry in the list.
    RegisterMessage("OnPageMessage",
                    [this](const MessageArg& a) { got.push_back("msg:" + std::any_cast<std::string>(a)); });
    RegisterMessage("OnPageClosed", [this](const MessageArg&) { got.push_back("closed"); });
    RegisterMessage("OnLoadFinished",
                    [this](const MessageArg& a) { got.push_back("loaded:" + std::any_cast<std::string>(a)); });
  }
};

class InAppBrowserTest : public PlatformTest {};

TEST_F(InAppBrowserTest, PageMessagesAndTheCloseReachTheConfiguredBridgeObjectNextFrame) {
  BrowserBridgeTarget target;
  target.objectName = "WebBridge";
  target.messageMethod = "OnPageMessage";
  target.closeMethod = "OnPageClosed";
  // Only three names were changed. The load methods keep their defaults, which is why the receiver
  // registers "OnLoadFinished".
  InAppBrowser::SetBridge(target);
  // The object is looked up by this name at delivery, so it must equal objectName and exist by the
  // next Step.
  auto* receiver = GameObject::Create("WebBridge")->AddComponent<PageReceiver>();

  BrowserOptions options;
  options.title = "Terms";
  options.transparentBackground = true;
  InAppBrowser::Open("https://example.invalid/terms", options);
  EXPECT_TRUE(InAppBrowser::isOpen());
  EXPECT_EQ(InAppBrowser::options().title, "Terms");
  EXPECT_TRUE(InAppBrowser::options().transparentBackground);

  EXPECT_TRUE(InAppBrowser::InjectJavaScriptMessage("game://accept?doc=terms"));
  // Closing keeps the session number, so the message posted one line earlier still passes the
  // check and arrives ahead of the close event.
  EXPECT_TRUE(InAppBrowser::InjectClose());  // the page closes right after its message
  EXPECT_FALSE(InAppBrowser::isOpen());
  EXPECT_TRUE(receiver->got.empty());
  Step();
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"loaded:https://example.invalid/terms",
                                                     "msg:game://accept?doc=terms", "closed"}));
  EXPECT_FALSE(InAppBrowser::InjectJavaScriptMessage("late"));  // nothing is open
}

TEST_F(InAppBrowserTest, TheBridgeComponentParsesSchemeMessagesForItsListeners) {
  // No SetBridge here: the component takes the default object and method names.
  InAppBrowserBridge* bridge = InAppBrowserBridge::Create();
  std::vector<BrowserMessage> messages;
  std::vector<std::string> loads;
  int closes = 0;
  bridge->AddMessageListener([&](const BrowserMessage& m) { messages.push_back(m); });
  bridge->AddLoadStartedListener([&](const std::string& url) { loads.push_back("start " + url); });
  bridge->AddLoadFinishedListener([&](const std::string& url) { loads.push_back("done " + url); });
  bridge->AddLoadFailedListener([&](const std::string& error) { loads.push_back("fail " + error); });
  bridge->AddCloseListener([&] { ++closes; });

  // The failure must be scripted before LoadUrl, because the load picks its outcome when it is
  // called.
  InAppBrowser::ScriptLoadFailure("https://example.invalid/down", "offline");
  InAppBrowser::OpenHtml("<p>hi</p>", "https://example.invalid/");
  // LoadUrl stays in the session OpenHtml began, so the events of the first page are still
  // delivered and four load entries are expected.
  InAppBrowser::LoadUrl("https://example.invalid/down");
  // Covers three forms of argument: "%20" decodes to 2 * 16 + 0 = 32, a space; "S9" passes
  // unchanged; "flag" without '=' gives "".
  InAppBrowser::InjectJavaScriptMessage("app://link/done?code=A%201&state=S9&flag");
  InAppBrowser::InjectJavaScriptMessage("plain text");
  InAppBrowser::EvaluateJavaScript("reply('ok')");
  InAppBrowser::Close();
  Step();

  // The failed load hands over the scripted error text and not the address.
  EXPECT_EQ(loads, (std::vector<std::string>{"start https://example.invalid/", "done https://example.invalid/",
                                             "start https://example.invalid/down", "fail offline"}));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].scheme, "app");
  EXPECT_EQ(messages[0].path, "link/done");
  EXPECT_EQ(messages[0].args.keys(), (std::vector<std::string>{"code", "state", "flag"}));
  EXPECT_EQ(*messages[0].args.find("code"), "A 1");
  EXPECT_EQ(*messages[0].args.find("flag"), "");
  EXPECT_EQ(messages[1].text, "plain text");
  EXPECT_TRUE(messages[1].scheme.empty());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(InAppBrowser::calls().scripts, (std::vector<std::string>{"reply('ok')"}));
}

TEST_F(InAppBrowserTest, NavigationKeepsAHistoryAndANewPageDropsTheOldPagesEvents) {
  InAppBrowserBridge* bridge = InAppBrowserBridge::Create();
  std::vector<std::string> messages;
  bridge->AddMessageListener([&](const BrowserMessage& m) { messages.push_back(m.text); });

  InAppBrowser::Open("https://a.invalid/1");
  // The history now holds two pages with the index at 1; GoBack moves it to 0 and GoForward to 1
  // again, without removing an entry.
  InAppBrowser::LoadUrl("https://a.invalid/2");
  EXPECT_TRUE(InAppBrowser::canGoBack());
  InAppBrowser::GoBack();
  EXPECT_EQ(InAppBrowser::url(), "https://a.invalid/1");
  EXPECT_TRUE(InAppBrowser::canGoForward());
  InAppBrowser::GoForward();
  EXPECT_EQ(InAppBrowser::url(), "https://a.invalid/2");

  // Posted under the session of the first Open. The second Open raises the number before the queue
  // runs, so this message is dropped while the later one is delivered.
  InAppBrowser::InjectJavaScriptMessage("from the first page");
  InAppBrowser::Close();
  InAppBrowser::Open("https://b.invalid/");
  InAppBrowser::InjectJavaScriptMessage("from the second page");
  Step();
  EXPECT_EQ(messages, (std::vector<std::string>{"from the second page"}));
}

TEST_F(InAppBrowserTest, AMissingBridgeObjectIsLoggedWithoutTheMessage) {
  // No object with the default bridge name exists, so each event of this page finds nothing at
  // delivery.
  InAppBrowser::Open("https://example.invalid/");
  InAppBrowser::InjectJavaScriptMessage("app://oauth?code=SECRET-CODE");
  Step();
  // The warning names the object and the method but leaves out the text, which may carry a token.
  EXPECT_TRUE(log().Contains("InAppBrowserBridge"));
  EXPECT_FALSE(log().Contains("SECRET-CODE"));
}

}  // namespace
}  // namespace engine
