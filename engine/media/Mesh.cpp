/*
 * Stores mesh geometry and derives normals, bounds and combined meshes from it. The setters check
 * their argument before moving it in, so a refused call changes nothing. Those checks keep two
 * rules: an index names an existing vertex, and a per-vertex array is either empty, meaning not
 * set, or as long as vertices_. RecalculateNormals and CombineMeshes index without checks because
 * of them. Vertices therefore have to be set before the arrays and triangles that go with them.
 */
#include "engine/media/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"

namespace engine {
namespace {

// Gives -1 when there are no triangles, so SetVertices then accepts any vertex count, even zero.
int MaxIndex(const std::vector<std::vector<int32_t>>& subMeshes) {
  int maxIndex = -1;
  for (const auto& tris : subMeshes) {
    for (int32_t i : tris) maxIndex = std::max(maxIndex, static_cast<int>(i));
  }
  return maxIndex;
}

// An empty array stays empty, since filling it would turn an array that is not set into one that
// is.
template <class T>
void ResizeIfSet(std::vector<T>& values, size_t count, const T& fill) {
  if (!values.empty()) values.resize(count, fill);
}

}  // namespace

// Starts with one empty sub-mesh, so triangles can be set for sub-mesh 0 at once.
Mesh::Mesh() : subMeshes_(1) {}

Mesh::Mesh(std::string name) : Object(std::move(name)), subMeshes_(1) {}

Mesh::Mesh(const Mesh& source) : Object(source.name()) { CopyGeometryFrom(source); }

void Mesh::CopyGeometryFrom(const Mesh& source) {
  if (&source == this) return;
  vertices_ = source.vertices_;
  uv_ = source.uv_;
  uv2_ = source.uv2_;
  normals_ = source.normals_;
  colors_ = source.colors_;
  subMeshes_ = source.subMeshes_;
  bounds_ = source.bounds_;
  dynamic_ = source.dynamic_;
}

// An empty array passes whatever the vertex count; that is how a caller removes one.
template <class T>
bool Mesh::FitsVertices(const std::vector<T>& values, const char* what) const {
  if (values.empty() || values.size() == vertices_.size()) return true;
  Debug::LogError(std::string("Mesh.") + what + " is out of bounds: it needs as many entries as the " +
                  std::to_string(vertices_.size()) + " vertices of mesh '" + name() + "'");
  return false;
}

// Checks the whole list before the caller stores it and stops at the first bad index, so a refused
// list logs one error. An empty list passes.
bool Mesh::TrianglesFit(const std::vector<int32_t>& triangles, int vertexCount) const {
  if (triangles.size() % 3 != 0) {
    Debug::LogError("Failed setting triangles of mesh '" + name() + "': the index count " +
                    std::to_string(triangles.size()) + " is not a multiple of 3");
    return false;
  }
  for (int32_t i : triangles) {
    if (i < 0 || i >= vertexCount) {
      Debug::LogError("Failed setting triangles of mesh '" + name() + "': index " + std::to_string(i) +
                      " references a vertex out of bounds");
      return false;
    }
  }
  return true;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // With 3 as the highest index, four vertices pass (3 >= 4 is false) and three are refused. The
  // cast keeps the comparison signed: against an unsigned size, the -1 for no triangles would turn
  // into a huge number.
  if (MaxIndex(subMeshes_) >= static_cast<int>(vertices.size())) {
    Debug::LogError("Mesh.vertices is too small: the triangles of mesh '" + name() + "' reference more than " +
                    std::to_string(vertices.size()) + " vertices");
    return;
  }
  // Taken before the move, after which the argument's size can't be relied on. The bounds stay as
  // they were until they are recalculated or triangles are set.
  const size_t count = vertices.size();
  vertices_ = std::move(vertices);
  ResizeIfSet(uv_, count, Vector2{});
  ResizeIfSet(uv2_, count, Vector2{});
  ResizeIfSet(normals_, count, Vector3{});
  ResizeIfSet(colors_, count, Color::white);
}

void Mesh::SetUv(std::vector<Vector2> uv) {
  if (FitsVertices(uv, "uv")) uv_ = std::move(uv);
}

void Mesh::SetUv2(std::vector<Vector2> uv2) {
  if (FitsVertices(uv2, "uv2")) uv2_ = std::move(uv2);
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (FitsVertices(normals, "normals")) normals_ = std::move(normals);
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (FitsVertices(colors, "colors")) colors_ = std::move(colors);
}

std::vector<Color32> Mesh::colors32() const { return {colors_.begin(), colors_.end()}; }

void Mesh::SetColors32(const std::vector<Color32>& colors) { SetColors({colors.begin(), colors.end()}); }

std::vector<int32_t> Mesh::triangles() const {
  std::vector<int32_t> all;
  for (const auto& tris : subMeshes_) all.insert(all.end(), tris.begin(), tris.end());
  return all;
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
  if (!TrianglesFit(triangles, vertexCount())) return;
  // Drops the other sub-meshes too; a refused list has returned before this.
  subMeshes_.assign(1, std::move(triangles));
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int32_t> triangles, int submesh, bool calculateBounds) {
  // A wrong sub-mesh throws, while a bad triangle list is only logged and ignored.
  if (submesh < 0 || submesh >= subMeshCount()) {
    throw std::out_of_range("Mesh.SetTriangles: sub-mesh " + std::to_string(submesh) + " of " +
                            std::to_string(subMeshCount()));
  }
  if (!TrianglesFit(triangles, vertexCount())) return;
  subMeshes_[static_cast<size_t>(submesh)] = std::move(triangles);
  // The bounds depend on the vertices alone, so a caller filling several sub-meshes can pass false
  // without changing the result of a later recalculation.
  if (calculateBounds) RecalculateBounds();
}

std::vector<int32_t> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) {
    throw std::out_of_range("Mesh.GetTriangles: sub-mesh " + std::to_string(submesh) + " of " +
                            std::to_string(subMeshCount()));
  }
  return subMeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 0) {
    Debug::LogError("Mesh.subMeshCount cannot be negative");
    return;
  }
  // Zero is accepted; after that every sub-mesh number is out of range.
  subMeshes_.resize(static_cast<size_t>(count));
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  uv2_.clear();
  normals_.clear();
  colors_.clear();
  // The name and the dynamic mark are left as they are.
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size());
  for (const auto& tris : subMeshes_) {
    // Written as t + 2 < size because size - 2 would wrap around on an empty list.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const auto a = static_cast<size_t>(tris[t]);
      const auto b = static_cast<size_t>(tris[t + 1]);
      const auto c = static_cast<size_t>(tris[t + 2]);
      // Unnormalized: its length is twice the face's area.
      const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      sums[a] += face;
      sums[b] += face;
      sums[c] += face;
    }
  }
  // Normalizing waits until the faces of all sub-meshes are summed; doing it per face would lose
  // the weighting by area.
  for (auto& n : sums) n = n.normalized();
  normals_ = std::move(sums);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex: starting from zero would pull the origin into the box of a mesh
  // that lies away from it.
  Vector3 lo = vertices_.front();
  Vector3 hi = lo;
  for (const auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices) {
  // Which arrays the result carries: any that a contributing mesh has.
  std::vector<const CombineInstance*> parts;
  bool anyUv = false, anyUv2 = false, anyNormals = false, anyColors = false;
  // This pass must finish before any vertex is copied, as an array found only in the last part
  // also needs entries for the first part's vertices.
  for (size_t i = 0; i < combine.size(); ++i) {
    const CombineInstance& ci = combine[i];
    if (!ci.mesh) {
      Debug::LogError("Combine mesh instance " + std::to_string(i) + " is null");
      continue;
    }
    if (ci.subMeshIndex < 0 || ci.subMeshIndex >= ci.mesh->subMeshCount()) {
      Debug::LogError("Combine mesh instance " + std::to_string(i) + " has no sub-mesh " +
                      std::to_string(ci.subMeshIndex));
      continue;
    }
    parts.push_back(&ci);
    anyUv = anyUv || !ci.mesh->uv_.empty();
    anyUv2 = anyUv2 || !ci.mesh->uv2_.empty();
    anyNormals = anyNormals || !ci.mesh->normals_.empty();
    anyColors = anyColors || !ci.mesh->colors_.empty();
  }

  // Built aside first: this mesh may be one of the sources.
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv, uv2;
  std::vector<Color> colors;
  // Sized by the accepted parts, so a skipped instance leaves no empty sub-mesh and the later ones
  // move down by one.
  std::vector<std::vector<int32_t>> subMeshes(mergeSubMeshes ? 1 : parts.size());
  for (size_t p = 0; p < parts.size(); ++p) {
    const Mesh& m = *parts[p]->mesh;
    const Matrix4x4& matrix = parts[p]->transform;
    // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 turns
    // the surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0);
    // their dot product stays 0.
    const Matrix4x4 normalMatrix = matrix.inverse().transpose();
    // The number of vertices already placed. For two quads it is 0 and then 4, so index 2 of the
    // second becomes 6.
    const auto base = static_cast<int32_t>(vertices.size());
    const size_t n = m.vertices_.size();
    for (size_t v = 0; v < n; ++v) {
      vertices.push_back(useMatrices ? matrix.MultiplyPoint3x4(m.vertices_[v]) : m.vertices_[v]);
      if (anyNormals) {
        Vector3 normal = m.normals_.empty() ? Vector3::zero : m.normals_[v];
        normals.push_back(useMatrices ? normalMatrix.MultiplyVector(normal).normalized() : normal);
      }
      if (anyUv) uv.push_back(m.uv_.empty() ? Vector2{} : m.uv_[v]);
      if (anyUv2) uv2.push_back(m.uv2_.empty() ? Vector2{} : m.uv2_[v]);
      if (anyColors) colors.push_back(m.colors_.empty() ? Color::white : m.colors_[v]);
    }
    auto& target = subMeshes[mergeSubMeshes ? 0 : p];
    for (int32_t index : m.subMeshes_[static_cast<size_t>(parts[p]->subMeshIndex)]) target.push_back(base + index);
  }
  // Reached when separate sub-meshes are asked for and no instance was accepted; the mesh ends up
  // empty but keeps one sub-mesh.
  if (subMeshes.empty()) subMeshes.emplace_back();

  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  uv_ = std::move(uv);
  uv2_ = std::move(uv2);
  colors_ = std::move(colors);
  subMeshes_ = std::move(subMeshes);
  RecalculateBounds();
}

}  // namespace engine
