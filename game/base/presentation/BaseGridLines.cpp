/*
 * Start leads to Build, which gives the renderer a new material and then the filter a new mesh.
 * The lines pass through AreaOutlineMesh's static list of rectangles: the source must be set
 * before they are added, because setting it empties the list, and it is cleared after the build so
 * that later builders do not write into this mesh. Show and Hide only switch the game object and
 * rebuild nothing.
 */
#include "game/base/presentation/BaseGridLines.h"

#include <memory>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "game/base/presentation/AreaOutlineMesh.h"
#include "game/models/BaseGrid.h"

namespace game {
namespace {

// The engine's "not saved with the scene" flags.
constexpr int kDontSave = 52;

}  // namespace

void BaseGridLines::Show() { gameObject()->SetActive(true); }

void BaseGridLines::Hide() { gameObject()->SetActive(false); }

void BaseGridLines::Build() {
  CreateMaterial();
  BuildMesh();
}

void BaseGridLines::CreateMaterial() {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find(std::string(kShaderName)));
  material->SetHideFlags(kDontSave);
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
}

void BaseGridLines::BuildMesh() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (filter != nullptr && filter->sharedMesh()) {
    engine::Object::DestroyImmediate(filter->sharedMesh().get());
    filter->SetSharedMesh(nullptr);
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetHideFlags(kDontSave);
  AreaOutlineMesh::SetSource(mesh);
  AddLineQuads(static_cast<float>(BaseGrid::GridRows), BaseGrid::BorderMargin);
  std::shared_ptr<engine::Mesh> built = AreaOutlineMesh::BuildRects();
  if (filter != nullptr) filter->SetSharedMesh(built);
  AreaOutlineMesh::ClearSource();
}

void BaseGridLines::AddLineQuads(float size, int32_t border) const {
  const auto b = static_cast<float>(border);
  const float inner = size - 2.0f * b;
  const float w = lineWidth;
  // The bound gives one line more than there are cells: size 8 with border 2 leaves inner 4, and k
  // runs from 0 to 4.
  for (int32_t k = 0; static_cast<float>(k) < inner + 1.0f; ++k) {
    // Taking off half the width centres the line on its cell edge: border 2, k 2 and width 0.1
    // give 3.95.
    const float offset = b + static_cast<float>(k) - w / 2.0f;
    // Only an even inner size has a line exactly in the middle.
    const engine::Color& colour = static_cast<float>(k) == inner / 2.0f ? centreLineColour : lineColour;
    AreaOutlineMesh::AddRect(engine::Rect(offset, b, w, inner), colour);
    AreaOutlineMesh::AddRect(engine::Rect(b, offset, inner, w), colour);
  }
}

}  // namespace game
