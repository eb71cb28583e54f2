#pragma once
// Shaders by name. Headless there is no program to compile: a shader is its
// name, the properties it declares (what Material::HasProperty answers from),
// its render queue and whether the device supports it. Shader::Find looks the
// name up in a process-wide registry that starts with the built-in names
// listed in Shader.cpp; the game's content and tests register more.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class Shader : public Object {
 public:
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kAlphaTestQueue = 2450;
  static constexpr int kTransparentQueue = 3000;

  Shader(std::string name, std::vector<std::string> properties, bool isSupported = true,
         int renderQueue = kGeometryQueue);

  // The registered shader of that name, or null.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Adds a shader to the registry. Registering a name again updates the
  // existing shader in place, so materials that hold it see the change.
  static std::shared_ptr<Shader> Register(const std::string& name, std::vector<std::string> properties,
                                          bool isSupported = true, int renderQueue = kGeometryQueue);

  bool isSupported() const { return isSupported_; }
  int renderQueue() const { return renderQueue_; }
  const std::vector<std::string>& properties() const { return properties_; }
  bool DeclaresProperty(const std::string& property) const;

  // What the shader's program does to every colour it draws, which the
  // software raster does in its place: nothing, or greys it (a control's
  // unavailable look).
  enum class Tone { Plain, Grey };
  Tone tone() const { return tone_; }
  void SetTone(Tone tone) { tone_ = tone; }

  // Back to the built-in registry.
  static void ResetToStart();

 private:
  std::vector<std::string> properties_;
  bool isSupported_;
  int renderQueue_;
  Tone tone_ = Tone::Plain;
};

}  // namespace engine
