/*
 * Listens on the scene's browser bridge and runs the reply script when the expected text arrives;
 * with no bridge at start it never answers.
 */
#include "game/core/WebMessageResponder.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/InAppBrowser.h"
#include "engine/platform/InAppBrowserBridge.h"
#include "game/core/DebugLog.h"

namespace game {

void WebMessageResponder::Start() {
  auto* bridge = engine::GameObject::FindObjectOfType<engine::InAppBrowserBridge>();
  if (bridge == nullptr) return;
  // The listener can outlive this component, so it holds a reference it can test.
  engine::Ref<WebMessageResponder> self(this);
  bridge->AddMessageListener([self](const engine::BrowserMessage& message) {
    if (!self || message.text != kAskedMessage) return;
    DebugLog::Info("WebMessageResponder: answering the page");
    engine::InAppBrowser::EvaluateJavaScript(self->Reply);
  });
}

}  // namespace game
