#include "game/ui/kit/KitMaterials.h"

#include <cstdint>
#include <functional>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/media/Texture2D.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/FontRegistry.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

std::map<std::string, std::shared_ptr<engine::Material>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> registry;
  return registry;
}

std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, std::shared_ptr<engine::Shader> shader) {
  auto material = std::make_shared<engine::Material>(std::move(shader));
  material->SetName(name);
  return material;
}

}  // namespace

void KitMaterials::Register(std::string path, std::shared_ptr<engine::Material> material) {
  Registry()[std::move(path)] = std::move(material);
}

std::shared_ptr<engine::Material> KitMaterials::Load(std::string_view path) {
  auto it = Registry().find(path);
  if (it != Registry().end() && it->second && it->second->alive()) return it->second;
  return engine::Resources::Load<engine::Material>(path);
}

void KitMaterials::RegisterDefaults() {
  // The demo content has no atlas art: a quad without texture pixels draws
  // as a panel of the palette (a panel on the window's backdrop, an inset
  // inside a panel); one laid over other items draws faint with a light
  // edge, as a highlight.
  engine::SoftwareRaster::SetUntexturedTexel(VeskerUI::kUntexturedTexel);
  engine::SoftwareRaster::SetUntexturedOutline(VeskerUI::kUntexturedOutline);
  // The two levels over the window's backdrop (VeskerUI::kWindowFill).
  engine::SoftwareRaster::SetFillLevels(TextContrast::kPanelFill, TextContrast::kInsetFill);
  for (const auto* path : {&VeskerUI::kSharedMaterialPath, &VeskerUI::kSharedMaterialPathHigh,
                           &VeskerUI::kSharedMaterialAltPath, &VeskerUI::kSharedMaterialAltPathHigh}) {
    std::string p(*path);
    const std::string name = p.substr(p.rfind('/') + 1);
    Register(p, MakeMaterial(name, VeskerUI::GetQuadShader()));
  }
  // The backdrop that windows over the base take: a snapshot of the scene.
  Register(std::string(WindowManager::kBackgroundMaterialPath), MakeMaterial("WindowBackground", VeskerUI::GetQuadShader()));
  for (std::string_view fontName : FontRegistry::kFontNames) {
    if (fontName.empty()) continue;
    std::string path = BitmapFont::MaterialPathFor(fontName);
    Register(path, MakeMaterial(std::string(fontName), VeskerUI::GetTextShader()));
  }
}

std::shared_ptr<engine::Material> KitMaterials::Flat(engine::Color32 colour) {
  static std::map<uint32_t, std::shared_ptr<engine::Material>> made;
  const uint32_t key = (uint32_t{colour.r} << 24) | (uint32_t{colour.g} << 16) | (uint32_t{colour.b} << 8) | colour.a;
  if (const auto it = made.find(key); it != made.end()) return it->second;
  static std::shared_ptr<engine::Texture2D> white;
  if (!white) {
    white = std::make_shared<engine::Texture2D>(1, 1);
    white->SetPixels32({engine::Color32{255, 255, 255, 255}});
    white->Apply();
  }
  auto material = std::make_shared<engine::Material>(VeskerUI::GetQuadShader());
  material->SetName("KitFlat");
  material->SetMainTexture(white);
  material->SetColor(engine::Color(colour));
  made.emplace(key, material);
  return material;
}

void KitMaterials::ResetToStart() { Registry().clear(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::KitMaterials, &KitMaterials::ResetToStart);
}  // namespace

}  // namespace game
