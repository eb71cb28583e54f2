/*
 * Evaluates the stored control points through TweenEngine's shared spline function.
 */
#include "game/tween/PathSpline.h"

#include "game/tween/TweenEngine.h"

namespace game {

engine::Vector3 PathSpline::PointAt(float t) const { return TweenEngine::SplinePoint(points_, t); }

}  // namespace game
