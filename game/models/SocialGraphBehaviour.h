#pragma once
// A social-network helper on a scene object: runs a graph query, turns a
// network result into a display text, and uploads a screenshot of the frame
// as a photo. The upload runs only from the player's own share action
// (OnShareAction), never on its own or from a reply, so nothing of the
// player's screen leaves the device unasked.

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace engine {
struct GraphResult;
class Texture2D;
}  // namespace engine

namespace game {

class SocialGraphBehaviour : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kEmptyResponse = "Empty response";
  static constexpr std::string_view kSuccessPrefix = "Success: ";
  static constexpr std::string_view kErrorPrefix = "Error: ";
  static constexpr std::string_view kPhotoQuery = "/me/photos";
  static constexpr std::string_view kImageField = "image";
  static constexpr std::string_view kMessageField = "message";
  static constexpr std::string_view kPhotoMessage = "My base";

  void HandleResult(const engine::GraphResult& result);
  // A GET of `query`, answered through HandleResult.
  void RunQuery();
  // The player's share action: captures the frame at its end and uploads it.
  void OnShareAction();
  // Ends at once unless a share action asked for it.
  engine::IEnumerator UploadScreenshot();

  std::string lastResponse;
  std::shared_ptr<engine::Texture2D> lastTexture;
  std::string query = "/me?fields=id,first_name";

 private:
  bool shareRequested_ = false;
};

}  // namespace game
