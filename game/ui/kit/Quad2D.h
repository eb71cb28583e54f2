#pragma once
// The kit's image piece: a flat mesh (normally a textured quad) with a
// renderer. Every drawn part of a widget is one. At rest it draws with a
// shared material; only while it must look different (tint, alpha, its own
// texture, the unavailable look) does it draw from a private copy, which it
// destroys as soon as it can draw from the shared material again.

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/media/Material.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class Quad2D : public engine::MonoBehaviour {
 public:
  // A quad whose material name starts with one of these draws with the
  // kit's first or second shared material.
  static constexpr std::string_view kSharedPrefix = "KitAtlasA";
  static constexpr std::string_view kSharedAltPrefix = "KitAtlasB";
  static constexpr std::string_view kOverlayColorProperty = "_OverlayColor";

  // Prefab setting: opacity applied at set-up when below 1.
  float alpha = 1.0f;

  void Awake() override { Init(); }
  void OnDestroy() override;

  void Init();
  void BindComponents();
  void RefreshMeshSize();

  engine::Renderer* GetRenderer() const { return renderer_; }
  void SetShown(bool shown);
  bool IsShown() const { return shown_; }
  engine::Vector2 GetMeshSize() const { return meshSize_; }
  void SetSize(float width, float height);
  void SetSizeUnchecked(float width, float height);
  engine::Vector2 GetSize() const;
  engine::Vector3 GetLocalScale() const;
  void SetLocalPosition(float x, float y, float z);
  void SetPosition(float x, float y);
  engine::Vector3 GetLocalPosition() const;

  engine::Color GetColor() const;
  void SetColor(float r, float g, float b, float a);
  void SetOverlayColor(float r, float g, float b, float a);
  void SetAlpha(float a);
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  // Draws from this shared material at rest (a pictogram's): a reset, and
  // the available look after the unavailable one, come back to it, not to
  // the material the quad was built with. Its tint and look stay.
  void SetBaseMaterial(std::shared_ptr<engine::Material> material);
  void ShowUnavailable();
  void ShowAvailable();
  void ResetColor();
  void CopyFrom(const Quad2D& other);

  // Inspection.
  bool HasMaterialCopy() const { return static_cast<bool>(copy_); }
  const std::shared_ptr<engine::Material>& baseMaterial() const { return baseMaterial_; }
  bool IsUnavailable() const { return unavailable_; }
  bool IsInitialised() const { return initialised_; }

 private:
  // The renderer's private copy, made on first use.
  engine::Material& Copy();
  void DropCopy();

  bool initialised_ = false;
  bool shown_ = true;
  engine::MeshFilter* meshFilter_ = nullptr;
  engine::Renderer* renderer_ = nullptr;
  std::shared_ptr<engine::Material> baseMaterial_;
  std::shared_ptr<engine::Material> copy_;
  engine::Vector2 meshSize_{0.0f, 0.0f};
  engine::Transform* transform_ = nullptr;
  bool ownTexture_ = false;
  bool unavailable_ = false;
  std::shared_ptr<engine::Shader> quadShader_;
};

}  // namespace game
