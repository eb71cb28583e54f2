/*
 * Creates a text's material lazily.
 */
#include "engine/media/GUIText.h"

namespace engine {

// After SetMaterial(nullptr) the next call makes a new one.
const std::shared_ptr<Material>& GUIText::material() {
  if (!material_) {
    material_ = std::make_shared<Material>(Shader::Find("GUI/Text Shader"));
    material_->SetName("Font Material");
  }
  return material_;
}

}  // namespace engine
