/*
 * Keeps the process-wide table of shaders by name, filled with the built-in ones on first use.
 * Find, Register and ResetToStart each take ShadersLock before calling Shaders, which does not
 * take it itself. The lock covers the table and the updates Register makes, not reads of a shader
 * already handed out.
 */
#include "engine/media/Shader.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/runtime/Services.h"

namespace engine {
namespace {

using Registry = std::map<std::string, std::shared_ptr<Shader>>;

void AddBuiltIns(Registry& registry) {
  struct BuiltIn {
    const char* name;
    std::vector<std::string> properties;
    int queue;
  };
  // The names content usually asks for; every one is supported.
  const BuiltIn builtIns[] = {
      {"Standard", {"_Color", "_MainTex"}, Shader::kGeometryQueue},
      {"Diffuse", {"_Color", "_MainTex"}, Shader::kGeometryQueue},
      {"Mobile/Diffuse", {"_MainTex"}, Shader::kGeometryQueue},
      {"Unlit/Texture", {"_MainTex"}, Shader::kGeometryQueue},
      {"Unlit/Color", {"_Color"}, Shader::kGeometryQueue},
      {"Unlit/Transparent", {"_MainTex"}, Shader::kTransparentQueue},
      {"Unlit/Transparent Cutout", {"_MainTex", "_Cutoff"}, Shader::kAlphaTestQueue},
      {"Transparent/Diffuse", {"_Color", "_MainTex"}, Shader::kTransparentQueue},
      {"Particles/Additive", {"_TintColor", "_MainTex"}, Shader::kTransparentQueue},
      {"Particles/Alpha Blended", {"_TintColor", "_MainTex"}, Shader::kTransparentQueue},
      {"Sprites/Default", {"_Color", "_MainTex"}, Shader::kTransparentQueue},
      {"GUI/Text Shader", {"_Color", "_MainTex"}, Shader::kTransparentQueue},
  };
  for (const auto& b : builtIns) {
    registry[b.name] = std::make_shared<Shader>(b.name, b.properties, true, b.queue);
  }
}

// Battles on threads side by side make their materials, and so look up
// and register shaders, at once: the registry is taken under its lock.
std::mutex& ShadersLock() {
  // A function's static is built on the first call, so a lookup made while other files' globals
  // are still being set up finds the lock ready.
  static std::mutex lock;
  return lock;
}

Registry& Shaders() {
  // The built-in shaders go in within the initialiser, which C++ runs once even when threads
  // arrive together, so no caller sees a half-filled table.
  static Registry registry = [] {
    Registry r;
    AddBuiltIns(r);
    return r;
  }();
  return registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<std::string> properties, bool isSupported, int renderQueue)
    : Object(std::move(name)),
      properties_(std::move(properties)),
      isSupported_(isSupported),
      renderQueue_(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  const std::lock_guard<std::mutex> lock(ShadersLock());
  auto& shaders = Shaders();
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : it->second;
}

// A known name keeps its Shader object and has its fields overwritten, defaults included:
// registering "Unlit/Transparent" again without a queue moves it from 3000 to 2000. The tone is
// left as it was.
std::shared_ptr<Shader> Shader::Register(const std::string& name, std::vector<std::string> properties, bool isSupported,
                                         int renderQueue) {
  const std::lock_guard<std::mutex> lock(ShadersLock());
  auto& shaders = Shaders();
  auto it = shaders.find(name);
  if (it != shaders.end()) {
    // The same registration again changes nothing, so a shader in use on
    // another thread is not written to.
    Shader& s = *it->second;
    if (s.properties_ != properties) s.properties_ = std::move(properties);
    if (s.isSupported_ != isSupported) s.isSupported_ = isSupported;
    if (s.renderQueue_ != renderQueue) s.renderQueue_ = renderQueue;
    return it->second;
  }
  auto shader = std::make_shared<Shader>(name, std::move(properties), isSupported, renderQueue);
  shaders.emplace(name, shader);
  return shader;
}

bool Shader::DeclaresProperty(const std::string& property) const {
  return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

void Shader::ResetToStart() {
  const std::lock_guard<std::mutex> lock(ShadersLock());
  auto& shaders = Shaders();
  // Whoever still holds a shader from before keeps it alive, but Find now returns new objects, and
  // a later Register no longer reaches the old ones.
  shaders.clear();
  AddBuiltIns(shaders);
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Shader, &Shader::ResetToStart);
}  // namespace

}  // namespace engine
