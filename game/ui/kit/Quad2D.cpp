/*
 * Binds a quad to its mesh and renderer, scales it by the measured mesh size, and switches its
 * drawing between a shared base material and a private copy. Init caches the renderer, base
 * material, shader and mesh size that the rest relies on. Colour, overlay, alpha, texture and
 * unavailable-look calls write through Copy; ResetColor and ShowAvailable decide from the flags,
 * tint and alpha setting whether DropCopy can return the renderer to the base.
 */
#include "game/ui/kit/Quad2D.h"

#include <string>

#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

void Quad2D::OnDestroy() {
  if (copy_) {
    engine::Object::DestroyImmediate(copy_.get());
    copy_.reset();
  }
}

void Quad2D::BindComponents() {
  renderer_ = GetComponent<engine::Renderer>();
  if (renderer_ != nullptr) {
    if (auto shared = renderer_->sharedMaterial()) {
      // The alternate prefix is tested first should one ever start with the other.
      if (StartsWith(shared->name(), kSharedAltPrefix)) {
        renderer_->SetSharedMaterial(VeskerUI::GetSharedMaterialAlt());
      } else if (StartsWith(shared->name(), kSharedPrefix)) {
        renderer_->SetSharedMaterial(VeskerUI::GetSharedMaterial());
      }
    }
    // Read after the swap above, so the base is the kit's shared material when the name matched.
    baseMaterial_ = renderer_->sharedMaterial();
  } else {
    baseMaterial_.reset();
  }
  if (baseMaterial_) {
    quadShader_ = VeskerUI::GetQuadShader();
    baseMaterial_->SetShader(quadShader_);
  }
  copy_.reset();
  meshFilter_ = GetComponent<engine::MeshFilter>();
  transform_ = transform();
}

void Quad2D::Init() {
  if (initialised_) return;
  BindComponents();
  // A quad without a mesh still counts as initialised, but its mesh size stays zero, so SetSize
  // leaves its scale alone, and the alpha setting is not applied.
  if (meshFilter_ == nullptr || !meshFilter_->sharedMesh()) {
    engine::Debug::LogError("Quad2D: the object '" + gameObject()->name() + "' has no mesh to draw");
  } else {
    const engine::Vector3 extent = meshFilter_->sharedMesh()->bounds().size();
    meshSize_ = {extent.x, extent.y};
    if (alpha < 1.0f) SetAlpha(alpha);
  }
  initialised_ = true;
}

void Quad2D::RefreshMeshSize() {
  BindComponents();
  if (meshFilter_ != nullptr && meshFilter_->sharedMesh()) {
    const engine::Vector3 extent = meshFilter_->sharedMesh()->bounds().size();
    meshSize_ = {extent.x, extent.y};
  }
}

void Quad2D::SetShown(bool shown) {
  shown_ = shown;
  gameObject()->SetActive(shown);
}

void Quad2D::SetSize(float width, float height) {
  if (meshSize_.x == 0.0f) return;
  SetSizeUnchecked(width, height);
}

void Quad2D::SetSizeUnchecked(float width, float height) {
  // Scale is the wanted size over the mesh's: a 2 by 4 mesh asked for 50 by 20 gets 25 by 5.
  // SetSize turns away a zero mesh width, which would divide by zero here.
  transform()->SetLocalScale({width / meshSize_.x, height / meshSize_.y, 1.0f});
}

engine::Vector2 Quad2D::GetSize() const {
  const engine::Vector3 s = transform()->localScale();
  return {s.x * meshSize_.x, s.y * meshSize_.y};
}

engine::Vector3 Quad2D::GetLocalScale() const { return transform()->localScale(); }

void Quad2D::SetLocalPosition(float x, float y, float z) { transform()->SetLocalPosition({x, y, z}); }

void Quad2D::SetPosition(float x, float y) {
  const engine::Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({x, y, p.z});
}

engine::Vector3 Quad2D::GetLocalPosition() const { return transform()->localPosition(); }

// Every tint, texture or shader change goes through here, so on a quad without a renderer or
// material it throws MissingReference.
engine::Material& Quad2D::Copy() {
  if (renderer_ == nullptr) throw engine::MissingReference("Quad2D '" + name() + "' has no renderer");
  copy_ = renderer_->material();
  if (!copy_) throw engine::MissingReference("Quad2D '" + name() + "' has no material");
  return *copy_;
}

void Quad2D::DropCopy() {
  if (!copy_) return;
  // The renderer goes back to the base before the copy is destroyed, so it is not left holding a
  // dead material.
  if (renderer_ != nullptr) renderer_->SetSharedMaterial(baseMaterial_);
  engine::Object::DestroyImmediate(copy_.get());
  copy_.reset();
}

engine::Color Quad2D::GetColor() const {
  if (copy_) return copy_->color();
  if (baseMaterial_) return baseMaterial_->color();
  return engine::Color::white;
}

void Quad2D::SetColor(float r, float g, float b, float a) { Copy().SetColor({r, g, b, a}); }

void Quad2D::SetOverlayColor(float r, float g, float b, float a) {
  Copy().SetColor(std::string(kOverlayColorProperty), {r, g, b, a});
}

void Quad2D::SetAlpha(float a) {
  engine::Material& m = Copy();
  engine::Color c = m.color();
  c.a = a;
  m.SetColor(c);
}

void Quad2D::SetTexture(std::shared_ptr<engine::Texture> texture) {
  // A frame given no picture (one the content lacks) draws nothing rather
  // than an empty box, until a picture comes.
  const auto* image = dynamic_cast<const engine::Texture2D*>(texture.get());
  if ((texture == nullptr || (image != nullptr && !image->hasPixels())) && GetComponent<BlankImage>() == nullptr) {
    gameObject()->AddComponent<BlankImage>();
  }
  Copy().SetMainTexture(std::move(texture));
  // The texture lives on the copy, so this flag makes ResetColor and ShowAvailable keep that copy.
  ownTexture_ = true;
  BlankImage::Follow(*this);
}

void Quad2D::SetBaseMaterial(std::shared_ptr<engine::Material> material) {
  if (!material) return;
  if (!initialised_) {
    // Set-up binds whatever the renderer holds.
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(std::move(material));
    return;
  }
  if (renderer_ == nullptr) return;
  // The tint is read before DropCopy, because GetColor would return the base's colour once the
  // copy is gone.
  const bool tinted = static_cast<bool>(copy_);
  const engine::Color tint = GetColor();
  DropCopy();
  baseMaterial_ = std::move(material);
  renderer_->SetSharedMaterial(baseMaterial_);
  ownTexture_ = false;
  if (tinted) Copy().SetColor(tint);
  if (unavailable_) Copy().SetShader(VeskerUI::GetUnavailableShader());
}

void Quad2D::ShowUnavailable() {
  if (unavailable_) return;
  // Set even when there is nothing to draw, so a later SetBaseMaterial can still apply the
  // unavailable look.
  unavailable_ = true;
  // A quad with nothing to draw has nothing to grey.
  if (renderer_ == nullptr || !renderer_->sharedMaterial()) return;
  Copy().SetShader(VeskerUI::GetUnavailableShader());
}

void Quad2D::ShowAvailable() {
  if (!unavailable_) return;
  if (!copy_) {
    unavailable_ = false;
    return;
  }
  // A tint given while it was out of use stays with it.
  const bool tinted = copy_ && copy_->color() != engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  // White with alpha 0.5 also counts as tinted, so a configured alpha keeps its copy and only the
  // shader goes back.
  if (ownTexture_ || tinted) {
    Copy().SetShader(quadShader_);
  } else {
    DropCopy();
  }
  unavailable_ = false;
}

void Quad2D::ResetColor() {
  // This tests the alpha setting, not the current opacity: a plain quad set to 1 drops its copy
  // even after SetAlpha(0.3), while one set to 0.5 keeps a white copy at alpha 0.5.
  if (ownTexture_ || unavailable_ || alpha < 1.0f) {
    engine::Material& m = Copy();
    m.SetColor({1.0f, 1.0f, 1.0f, alpha});
    m.SetColor(std::string(kOverlayColorProperty), {0.0f, 0.0f, 0.0f, 0.0f});
    return;
  }
  DropCopy();
}

// Takes the other quad's mesh and current material, each only when both quads have the component
// for it; scale, position and flags stay this quad's own.
void Quad2D::CopyFrom(const Quad2D& other) {
  if (meshFilter_ != nullptr && other.meshFilter_ != nullptr) {
    meshFilter_->SetSharedMesh(other.meshFilter_->sharedMesh());
  }
  if (renderer_ != nullptr && other.renderer_ != nullptr) {
    auto otherMaterial = other.renderer_->sharedMaterial();
    if (baseMaterial_ != otherMaterial) {
      renderer_->SetSharedMaterial(otherMaterial);
      baseMaterial_ = otherMaterial;
    }
  }
  BlankImage::Follow(*this);
}

}  // namespace game
