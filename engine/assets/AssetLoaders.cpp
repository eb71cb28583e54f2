/*
 * Keeps the list of loaders and picks one by type name or by file extension. The list is shared by
 * the whole program and starts with the text and texture loaders; its order matters, because among
 * loaders for the same extension the latest wins. Lookups return shared pointers, so a loader
 * found earlier stays usable after it is replaced or removed. Load then runs the chosen loader and
 * turns its exceptions into a logged null.
 */
#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <exception>

#include "engine/assets/TextAsset.h"
#include "engine/media/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/text/Ascii.h"

namespace engine {
namespace {

constexpr std::string_view kTextAsset = "TextAsset";
constexpr std::string_view kTexture2D = "Texture2D";

std::vector<std::shared_ptr<const AssetLoader>> BuiltIns() {
  std::vector<std::shared_ptr<const AssetLoader>> loaders;
  loaders.push_back(std::make_shared<const AssetLoader>(AssetLoader{
      std::string(kTextAsset), {}, [](const std::string& name, const std::string& bytes) -> std::shared_ptr<Object> {
        return std::make_shared<TextAsset>(name, bytes);
      }}));
  loaders.push_back(std::make_shared<const AssetLoader>(AssetLoader{
      std::string(kTexture2D), {".png"}, [](const std::string& /*name*/, const std::string& bytes) -> std::shared_ptr<Object> {
        // The 1 by 1 size is only a start; LoadImage brings in the real picture. The name is
        // unused because Load sets it afterwards.
        auto texture = std::make_shared<Texture2D>(1, 1);
        if (!texture->LoadImage(bytes)) return nullptr;
        return texture;
      }}));
  return loaders;
}

// Registration order; later entries win an extension.
std::vector<std::shared_ptr<const AssetLoader>>& Registry() {
  // Built on first use, so a Register call made during static initialisation already finds the
  // built-ins in place.
  static std::vector<std::shared_ptr<const AssetLoader>> loaders = BuiltIns();
  return loaders;
}

}  // namespace

void AssetLoaders::RegisterLoader(AssetLoader loader) {
  if (loader.typeName.empty() || !loader.load) {
    Debug::LogError("AssetLoaders.Register: a loader needs a type name and a load function");
    return;
  }
  // Lowered once here, so ForExtension can compare exactly after lowering its own argument.
  for (std::string& ext : loader.extensions) ext = AsciiToLower(ext);
  auto& loaders = Registry();
  auto entry = std::make_shared<const AssetLoader>(std::move(loader));
  auto it = std::find_if(loaders.begin(), loaders.end(), [&](const auto& l) { return l->typeName == entry->typeName; });
  // Erasing and appending, rather than assigning in place, moves a replaced loader to the end,
  // where it wins its extensions.
  if (it != loaders.end()) loaders.erase(it);
  loaders.push_back(std::move(entry));
}

void AssetLoaders::Unregister(std::string_view typeName) {
  // Only removal is barred; RegisterLoader can still replace a built-in.
  if (typeName == kTextAsset || typeName == kTexture2D) return;
  auto& loaders = Registry();
  loaders.erase(std::remove_if(loaders.begin(), loaders.end(), [&](const auto& l) { return l->typeName == typeName; }),
                loaders.end());
}

std::shared_ptr<const AssetLoader> AssetLoaders::ForTypeName(std::string_view typeName) {
  for (const auto& loader : Registry()) {
    if (loader->typeName == typeName) return loader;
  }
  return nullptr;
}

std::shared_ptr<const AssetLoader> AssetLoaders::ForExtension(std::string_view extension) {
  const std::string ext = AsciiToLower(extension);
  const auto& loaders = Registry();
  std::shared_ptr<const AssetLoader> anyFile;
  // Walks from the newest back. With two loaders listing ".png", the later one is met first and
  // returned.
  for (auto it = loaders.rbegin(); it != loaders.rend(); ++it) {
    const auto& list = (*it)->extensions;
    if (list.empty()) {
      // Remembers the newest any-file loader but goes on searching, since an older loader that
      // lists the extension is preferred.
      if (!anyFile) anyFile = *it;
    } else if (std::find(list.begin(), list.end(), ext) != list.end()) {
      return *it;
    }
  }
  return anyFile;
}

std::shared_ptr<Object> AssetLoaders::Load(const AssetLoader& loader, const std::string& name, const std::string& bytes) {
  std::shared_ptr<Object> asset;
  try {
    asset = loader.load(name, bytes);
  } catch (const std::exception& e) {
    Debug::LogException("loading " + loader.typeName + " '" + name + "'", e.what());
    return nullptr;
  }
  // Set after the loader has run, so this name replaces one the loader gave.
  if (asset) asset->SetName(name);
  return asset;
}

}  // namespace engine
