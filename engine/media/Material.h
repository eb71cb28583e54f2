#pragma once
// A shader and the values of its properties, by property name. Colours and
// vectors share one store (GetVector of a colour gives its r, g, b, a), and
// ints are kept as floats, as the engine keeps them. A property with no value
// reads as the shaders' usual defaults: a colour the shader declares is
// white, an undeclared one clear (0, 0, 0, 0); floats and vectors 0, matrices
// the identity, no texture, texture offset (0, 0) and scale (1, 1).
//
// Renderers hand out per-renderer copies made with the copy constructor
// (Renderer::material); the copy owns its values from then on.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture.h"
#include "engine/object/HookWakers.h"
#include "engine/object/Object.h"

namespace engine {

class Material : public Object {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // Same name, shader, values and render queue.
  Material(const Material& source);
  Material& operator=(const Material&) = delete;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // Keeps every value set so far.
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  // "_Color", "_MainTex" and its offset and scale.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(const std::string& name) const;
  void SetColor(const std::string& name, const Color& color);
  Color GetColor(const std::string& name) const;
  void SetVector(const std::string& name, const Vector4& vector);
  Vector4 GetVector(const std::string& name) const;
  void SetMatrix(const std::string& name, const Matrix4x4& matrix);
  Matrix4x4 GetMatrix(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTextureOffset(const std::string& name, const Vector2& offset);
  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureScale(const std::string& name, const Vector2& scale);
  Vector2 GetTextureScale(const std::string& name) const;

  // True for a property the shader declares or that was given a value here.
  bool HasProperty(const std::string& name) const;

  // The shader's queue until one is set; setting -1 goes back to it.
  int renderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // Takes over every property value of source (the shader stays).
  void CopyPropertiesFromMaterial(const Material& source);

  // Changes at every write of a colour or vector, to a value no write of any
  // material took before; a copy takes it with the values. So a caller that
  // wrote a value and noted this can tell, while it still reads the same,
  // that the material holds what it wrote without looking the value up.
  uint64_t vectorsVersion() const { return vectorsVersion_; }
  // Hooks woken once at the next such write (Renderer::WakeHookWhenMaterialChanged).
  HookWakers& vectorWakers() { return vectorWakers_; }

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
  };

  std::shared_ptr<Shader> shader_;
  // Ordered maps: a drawing backend walking the values sees a stable order.
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, Matrix4x4> matrices_;
  std::map<std::string, TextureSlot> textures_;
  int renderQueue_ = -1;
  uint64_t vectorsVersion_ = 0;
  HookWakers vectorWakers_;
  void VectorsChanged();
};

}  // namespace engine
