#pragma once
// Geometry as the game builds it: per-vertex arrays (positions, two texture
// coordinate sets, normals, colours) and one triangle list per sub-mesh.
// Headless nothing is uploaded; the arrays are what a drawing backend would
// read.
//
// The engine's checks on assignment are kept: a triangle list whose length
// is not a multiple of 3 or that names a vertex the mesh lacks, a vertex
// array smaller than the triangles need, and a per-vertex array of another
// length than the vertices are refused with a logged error, and the mesh
// keeps what it had. Assigning vertices of a new count resizes the other
// per-vertex arrays that are set (new entries are zero, colours white).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

namespace engine {

class Mesh;

// One part of a CombineMeshes call: the sub-mesh of mesh to take and where
// to put it.
struct CombineInstance {
  std::shared_ptr<Mesh> mesh;
  int subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh : public Object {
 public:
  Mesh();
  explicit Mesh(std::string name);
  // A copy of every array, the bounds and the name.
  Mesh(const Mesh& source);
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUv(std::vector<Vector2> uv);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void SetUv2(std::vector<Vector2> uv2);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);
  // The same colours as bytes (one store, converted on the way).
  std::vector<Color32> colors32() const;
  void SetColors32(const std::vector<Color32>& colors);

  // Every sub-mesh's triangles, in sub-mesh order.
  std::vector<int32_t> triangles() const;
  // Makes the mesh one sub-mesh with these triangles.
  void SetTriangles(std::vector<int32_t> triangles);
  // Throws std::out_of_range for a sub-mesh the mesh does not have. Setting
  // triangles recalculates the bounds unless told otherwise.
  void SetTriangles(std::vector<int32_t> triangles, int submesh, bool calculateBounds = true);
  std::vector<int32_t> GetTriangles(int submesh) const;
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // New sub-meshes are empty; dropped ones lose their triangles.
  void SetSubMeshCount(int count);

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

  // Empties every array; one empty sub-mesh stays.
  void Clear();
  // Each vertex gets the normalized sum of the face normals of the triangles
  // that use it (larger faces weigh more); faces wind clockwise seen from the
  // front. Unused vertices get (0, 0, 0).
  void RecalculateNormals();
  // The box around every vertex, used or not; zero for an empty mesh.
  void RecalculateBounds();

  // Replaces this mesh with the combined one. Each instance contributes all
  // vertices of its mesh (moved by its matrix when useMatrices; normals by the
  // inverse transpose) and the triangles of its sub-mesh, re-indexed. With
  // mergeSubMeshes all triangles form one sub-mesh, otherwise each instance
  // its own. An array that only some meshes have is filled for the others
  // (zero, colours white). A missing mesh or sub-mesh is skipped with a logged
  // error.
  void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true, bool useMatrices = true);

  // A hint for a drawing backend that the mesh changes often.
  void MarkDynamic() { dynamic_ = true; }
  bool markedDynamic() const { return dynamic_; }

 private:
  friend class SkinnedMeshRenderer;
  // Everything but the name and the lifeline.
  void CopyGeometryFrom(const Mesh& source);
  bool TrianglesFit(const std::vector<int32_t>& triangles, int vertexCount) const;
  template <class T>
  bool FitsVertices(const std::vector<T>& values, const char* what) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<std::vector<int32_t>> subMeshes_;
  Bounds bounds_;
  bool dynamic_ = false;
};

}  // namespace engine
