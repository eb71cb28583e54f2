#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/object/Transform.h"

namespace engine {
namespace {

Vector3 HalfSize(const Vector3& size) {
  return Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
}

}  // namespace

Bounds BoxCollider::bounds() const {
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  const Vector3 half = HalfSize(size_);
  Bounds out(toWorld.MultiplyPoint3x4(center_), Vector3::zero);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local(center_.x + ((corner & 1) ? half.x : -half.x), center_.y + ((corner & 2) ? half.y : -half.y),
                        center_.z + ((corner & 4) ? half.z : -half.z));
    out.Encapsulate(toWorld.MultiplyPoint3x4(local));
  }
  return out;
}

bool BoxCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const {
  const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  if (toLocal(3, 3) == 0.0f) return false;  // a scale of 0 leaves no box to hit
  // The ray's parameter is the same in both spaces: the local direction is
  // not renormalized, so t stays the world distance.
  const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin());
  const Vector3 direction = toLocal.MultiplyVector(ray.direction());
  const Vector3 half = HalfSize(size_);
  const Vector3 lo = center_ - half;
  const Vector3 hi = center_ + half;

  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int axis = -1;
  float side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (direction[i] == 0.0f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float tNear = (lo[i] - origin[i]) / direction[i];
    float tFar = (hi[i] - origin[i]) / direction[i];
    float tNearSide = -1.0f;  // entering through the low face
    if (tNear > tFar) {
      std::swap(tNear, tFar);
      tNearSide = 1.0f;
    }
    if (tNear > enter) {
      enter = tNear;
      axis = i;
      side = tNearSide;
    }
    leave = std::min(leave, tFar);
    if (enter > leave) return false;
  }
  if (axis < 0 || enter < 0.0f) return false;  // starts inside, or the box is behind

  Vector3 localNormal = Vector3::zero;
  localNormal[axis] = side;
  // Normals go from local to world space by the inverse transpose.
  normal = toLocal.transpose().MultiplyVector(localNormal).normalized();
  distance = enter;
  return true;
}

}  // namespace engine
