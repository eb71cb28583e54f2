#pragma once
// Writes resource bundle files in the format AssetBundle reads (described in
// engine/assets/AssetBundle.h). Used by tools and tests:
//
//   AssetBundleWriter writer;
//   writer.AddTextAsset("12|texts", versionText);
//   writer.AddTexture("icon", pngBytes);
//   writer.SetMainAsset("12|texts");
//   writer.WriteToFile(path);

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundleWriter {
 public:
  // False (and nothing added) for an empty or NUL-holding name or type, a
  // name already added, or a name or type longer than 65535 bytes.
  bool Add(std::string name, std::string typeName, std::string bytes);
  bool AddTextAsset(std::string name, std::string bytes) { return Add(std::move(name), "TextAsset", std::move(bytes)); }
  bool AddTexture(std::string name, std::string png) { return Add(std::move(name), "Texture2D", std::move(png)); }
  // An entry that loads as the template of the prefab registered at `prefabPath`.
  bool AddPrefab(std::string name, std::string prefabPath) {
    return Add(std::move(name), "GameObject", std::move(prefabPath));
  }
  // The name must be one of the added entries (checked when writing).
  void SetMainAsset(std::string name) { mainAsset_ = std::move(name); }

  // The bundle's bytes; empty when the main asset names no entry.
  std::string ToBytes() const;
  // Written whole through a temporary (FileIO); false on any failure.
  bool WriteToFile(const std::string& path) const;

 private:
  struct Entry {
    std::string name;
    std::string type;
    std::string bytes;
  };
  std::vector<Entry> entries_;
  std::string mainAsset_;
};

}  // namespace engine
