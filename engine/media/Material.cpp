/*
 * Stores shader property values in one map per kind and supplies defaults for names without a
 * value. Reads use find, so asking for a property does not create it. Writes of colours and
 * vectors, including a bulk copy, also go through VectorsChanged, which gives the material a new
 * version and wakes the waiting hooks; a new way to write vectors_ must do the same.
 */
#include "engine/media/Material.h"

#include <atomic>

#include "engine/math/Convert.h"

namespace engine {

namespace {
// Shared by every thread's materials: a version is never handed out twice.
std::atomic<uint64_t> lastVectorsVersion{0};
}  // namespace

void Material::VectorsChanged() {
  // fetch_add returns the old count, so the first write gets 1 and 0 stays the mark of a material
  // with no such write. Relaxed order is enough, as only the number's uniqueness matters.
  vectorsVersion_ = lastVectorsVersion.fetch_add(1, std::memory_order_relaxed) + 1;
  vectorWakers_.WakeAll();
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

// Textures and the shader are shared with the source, not cloned. The wakers are left out, so
// hooks waiting on the source are not woken by writes to the copy.
Material::Material(const Material& source)
    : Object(source.name()),
      shader_(source.shader_),
      floats_(source.floats_),
      vectors_(source.vectors_),
      matrices_(source.matrices_),
      textures_(source.textures_),
      renderQueue_(source.renderQueue_),
      vectorsVersion_(source.vectorsVersion_) {}

void Material::SetFloat(const std::string& name, float value) { floats_[name] = value; }

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

int Material::GetInt(const std::string& name) const { return SaturateToInt32(GetFloat(name)); }

void Material::SetColor(const std::string& name, const Color& c) {
  vectors_[name] = Vector4(c.r, c.g, c.b, c.a);
  VectorsChanged();
}

Color Material::GetColor(const std::string& name) const {
  auto it = vectors_.find(name);
  if (it != vectors_.end()) return {it->second.x, it->second.y, it->second.z, it->second.w};
  return (shader_ && shader_->DeclaresProperty(name)) ? Color::white : Color::clear;
}

void Material::SetVector(const std::string& name, const Vector4& vector) {
  vectors_[name] = vector;
  VectorsChanged();
}

Vector4 Material::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4::zero : it->second;
}

void Material::SetMatrix(const std::string& name, const Matrix4x4& matrix) { matrices_[name] = matrix; }

Matrix4x4 Material::GetMatrix(const std::string& name) const {
  auto it = matrices_.find(name);
  return it == matrices_.end() ? Matrix4x4::identity : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  // Only the texture of the slot changes: an offset or scale set earlier under this name stays.
  textures_[name].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(const std::string& name, const Vector2& offset) { textures_[name].offset = offset; }

Vector2 Material::GetTextureOffset(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2{0.0f, 0.0f} : it->second.offset;
}

void Material::SetTextureScale(const std::string& name, const Vector2& scale) { textures_[name].scale = scale; }

Vector2 Material::GetTextureScale(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2{1.0f, 1.0f} : it->second.scale;
}

bool Material::HasProperty(const std::string& name) const {
  if (shader_ && shader_->DeclaresProperty(name)) return true;
  // A texture slot counts even without a texture, so setting just an offset or scale makes the
  // property exist.
  return floats_.count(name) != 0 || vectors_.count(name) != 0 || matrices_.count(name) != 0 ||
         textures_.count(name) != 0;
}

int Material::renderQueue() const {
  // Any negative value, not just -1, means unset and falls through to the shader's queue.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  // Copying from itself would change no value, so it must not raise the version or wake hooks.
  if (&source == this) return;
  floats_ = source.floats_;
  vectors_ = source.vectors_;
  // Takes a new version instead of the source's, since this material's vectors were just
  // overwritten. The render queue is not copied.
  VectorsChanged();
  matrices_ = source.matrices_;
  textures_ = source.textures_;
}

}  // namespace engine
