/*
 * Turns graph replies into one display text and sends two kinds of graph call, a query and a photo
 * upload. Both replies end in HandleResult, which overwrites lastResponse, so the text belongs to
 * whichever reply came last. An upload needs shareRequested_, which OnShareAction sets and
 * UploadScreenshot uses up.
 */
#include "game/models/SocialGraphBehaviour.h"

#include <memory>

#include "engine/media/ScreenCapture.h"
#include "engine/media/Texture2D.h"
#include "engine/object/Ref.h"
#include "engine/platform/SocialSdk.h"
#include "engine/text/OrderedMap.h"
#include "game/core/DebugLog.h"

namespace game {

// A non-empty error wins over any raw result that came with it.
void SocialGraphBehaviour::HandleResult(const engine::GraphResult& result) {
  lastTexture.reset();
  if (result.error.empty()) {
    lastResponse = result.rawResult.empty() ? std::string(kEmptyResponse) : std::string(kSuccessPrefix) + result.rawResult;
  } else {
    lastResponse = std::string(kErrorPrefix) + result.error;
  }
}

void SocialGraphBehaviour::RunQuery() {
  // The reply may come after this component is destroyed, so the callback holds a Ref and tests it
  // instead of using a bare this.
  engine::Ref<SocialGraphBehaviour> self(this);
  engine::SocialSdk::API(query, engine::HttpMethod::Get, [self](const engine::GraphResult& result) {
    if (self) self->HandleResult(result);
  });
}

void SocialGraphBehaviour::OnShareAction() {
  // Must be set before the coroutine starts, since its first step tests the flag.
  shareRequested_ = true;
  StartCoroutine(UploadScreenshot());
}

engine::IEnumerator SocialGraphBehaviour::UploadScreenshot() {
  if (!shareRequested_) {
    DebugLog::Warning("SocialGraphBehaviour: a screenshot upload without the player's share action is refused");
    co_return;
  }
  // Cleared before the first suspension, so one share action pays for one upload even if another
  // coroutine starts during the wait.
  shareRequested_ = false;
  co_await engine::WaitForEndOfFrame{};
  const std::shared_ptr<engine::Texture2D> shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
  engine::OrderedMap<std::string, std::string> form;
  form.insert_or_assign(std::string(kImageField), shot->EncodeToPNG());
  form.insert_or_assign(std::string(kMessageField), std::string(kPhotoMessage));
  engine::Ref<SocialGraphBehaviour> self(this);
  engine::SocialSdk::API(std::string(kPhotoQuery), engine::HttpMethod::Post,
                         [self](const engine::GraphResult& result) {
                           if (self) self->HandleResult(result);
                         },
                         form);
}

}  // namespace game
