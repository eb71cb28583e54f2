// Paths, the kinds of tween and the fade overlay.
#include <gtest/gtest.h>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/tween/TweenTestFixture_test.h"
#include "game/core/ScreenResolution.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;
using K = TweenKeys;

// A path is addressed by a fraction from 0 to 1, so 0.5 on three evenly spaced points lands on the
// middle one. The two-point length is a 3-4-5 triangle: steps of 3 in x and 4 in y give 5.
TEST(TweenPathTest, PointsAndLengths) {
  const std::vector<Vector3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  engine::ExpectNear(TweenEngine::PointOnPath(line, 0.5f), Vector3(1, 0, 0));
  engine::ExpectNear(TweenEngine::PointOnPath(line, 0.0f), Vector3(0, 0, 0));
  engine::ExpectNear(TweenEngine::PointOnPath(line, 1.0f), Vector3(2, 0, 0));
  EXPECT_NEAR(TweenEngine::PathLength({{1, 2, 3}, {4, 6, 3}}), 5.0f, 1e-4f);

  // Chords never exceed the arc: a finer sampling of the same curve is at
  // least as long.
  const std::vector<Vector3> curve{{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {12, 4, 2}};
  // SplinePoint takes padded control points, whereas PathLength is given the raw ones, so the
  // reference arc is padded here by hand.
  const auto padded = TweenEngine::PadControlPoints(curve);
  double arc = 0.0;
  Vector3 prev = TweenEngine::SplinePoint(padded, 0.0f);
  for (int j = 1; j <= 8000; ++j) {
    const Vector3 cur = TweenEngine::SplinePoint(padded, static_cast<float>(j) / 8000.0f);
    arc += Vector3::Distance(prev, cur);
    prev = cur;
  }
  const float length = TweenEngine::PathLength(curve);
  EXPECT_LE(length, arc + 1e-3);
  EXPECT_GT(length, arc * 0.99);

  // A length needs at least two points, and a fraction below 0 is refused rather than clamped.
  EXPECT_THROW(TweenEngine::PathLength({{1, 1, 1}}), std::out_of_range);
  EXPECT_THROW(TweenEngine::PointOnPath(line, -0.1f), std::out_of_range);
}

// The loop repeats its first point as its last, and padding then borrows the neighbours from
// across the seam: the point before the end goes in front and the one after the start goes behind.
// Equal small steps on both sides of the seam must therefore match in direction and in length.
TEST(TweenPathTest, AClosedPathIsSmoothAcrossTheSeam) {
  const std::vector<Vector3> loop{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  const auto c = TweenEngine::PadControlPoints(loop);
  EXPECT_EQ(c.front(), loop[3]);
  EXPECT_EQ(c.back(), loop[1]);
  const float h = 1e-3f;
  const Vector3 leaving = TweenEngine::SplinePoint(c, h) - TweenEngine::SplinePoint(c, 0.0f);
  const Vector3 arriving = TweenEngine::SplinePoint(c, 1.0f) - TweenEngine::SplinePoint(c, 1.0f - h);
  engine::ExpectNear(leaving, arriving, 3e-4f);  // a corner would differ by about 8e-3
}

// Draws from inside the gizmo pass, since outside it the path call leaves no trace. The red path
// and the default-coloured line can be told apart. The path comes first, so when it throws on a
// single point the line call is not reached.
class DrawsAPath : public engine::MonoBehaviour {
 public:
  std::vector<Vector3> points;
  void OnDrawGizmos() override {
    TweenEngine::DrawPath(points, Color::red);
    TweenEngine::DrawLine(points);
  }
};

class TweenKindsTest : public TweenTest {
 protected:
  // The first frame of a new tween applies fraction 0, so n frames reach (n - 1) * 0.25 seconds: a
  // one-second tween needs five to finish. Quarters are exact in binary, which lets some tests
  // compare floats without a tolerance.
  void Quarter(int n = 1) { Steps(n, 0.25f); }
};

TEST_F(TweenKindsTest, PathDrawingInTheGizmoPass) {
  auto* drawer = Object("drawer")->AddComponent<DrawsAPath>();
  drawer->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  TweenEngine::DrawPath(drawer->points);  // outside the pass: nothing
  EXPECT_TRUE(engine::Gizmos::icons().empty());
  engine::Gizmos::RunDrawPass();
  ASSERT_EQ(engine::Gizmos::icons().size(), 60u);  // 20 per point; the start gets none, the end does
  EXPECT_EQ(engine::Gizmos::lines().size(), 2u);
  engine::ExpectNear(engine::Gizmos::icons().back().center, Vector3(1, 1, 0));
  EXPECT_EQ(engine::Gizmos::icons().front().color, Color::red);
  EXPECT_EQ(engine::Gizmos::lines().front().color, Color::white);
  drawer->points = {{3, 3, 3}};  // one point: no line; the smooth path throws, caught by the pass
  // The single point follows a drawing of 60 icons and 2 lines, so the empty lists also show that
  // a pass does not keep the previous one's output.
  engine::Gizmos::RunDrawPass();
  EXPECT_TRUE(engine::Gizmos::lines().empty());
  EXPECT_TRUE(engine::Gizmos::icons().empty());
}

TEST_F(TweenKindsTest, MoveAlongAPathWithAndWithoutLeadIn) {
  engine::GameObject* go = Object();
  auto* t = TweenEngine::MoveTo(go, TweenArgs::FromPairs({K::Path, TweenValue::Points{{0, 0, 0}, {10, 0, 0}},
                                                           K::Easing, EasingCurve::Linear}));
  Quarter();
  // The object stands on the first node, so no lead-in is added. Padding mirrors the neighbour at
  // each end: 0 - (10 - 0) gives -10 and 10 + (10 - 0) gives 20.
  EXPECT_EQ(t->Vector3Values, (std::vector<Vector3>{{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
  Quarter(2);
  engine::ExpectNear(go->transform()->position(), Vector3(5, 0, 0));  // fraction 0.5

  engine::GameObject* off = Object("off");
  off->transform()->SetPosition(Vector3(0, 5, 0));
  auto* lead = TweenEngine::MoveTo(off, TweenArgs::FromPairs({K::Path, TweenValue::Points{{0, 0, 0}, {10, 0, 0}}}));
  Quarter();
  // Standing off the path adds the object's own position as a third node, and two padding points
  // make five. Index 0 is padding, so the real start is at index 1.
  ASSERT_EQ(lead->Vector3Values.size(), 5u);
  EXPECT_EQ(lead->Vector3Values[1], Vector3(0, 5, 0));  // the lead-in starts where the object stands

  engine::GameObject* jump = Object("jump");
  jump->transform()->SetPosition(Vector3(0, 5, 0));
  TweenEngine::MoveTo(jump, TweenArgs::FromPairs({K::Path, TweenValue::Points{{0, 0, 0}, {10, 0, 0}},
                                                  K::JoinPath, false}));
  Quarter();
  engine::ExpectNear(jump->transform()->position(), Vector3(0, 0, 0));

  TweenEngine::MoveTo(Object("single"), TweenArgs::FromPairs({K::Path, TweenValue::Points{{1, 1, 1}}}));
  Quarter();
  // The first tween has had six frames and finished its one second, so only the lead-in and the
  // jump are still counted.
  EXPECT_EQ(TweenEngine::CountTweens("moveto"), 2);  // the one-node path was disposed
}

TEST_F(TweenKindsTest, SpeedSetsTheDuration) {
  auto* move = TweenEngine::MoveTo(Object(), TweenArgs::FromPairs({K::Position, Vector3(10, 0, 0), K::Speed, 2.0f}));
  auto* value = TweenEngine::AnimateValue(Object("v"), TweenArgs::FromPairs({K::From, 0.0f, K::To, 10.0f, K::Speed, 5.0f,
                                                                             K::UpdateMessage, "OnValue"}));
  Quarter();
  // Distance over speed: 10 units at 2 per second take 5 seconds, and a change of 10 at 5 per
  // second takes 2.
  EXPECT_FLOAT_EQ(move->Duration, 5.0f);
  EXPECT_FLOAT_EQ(value->Duration, 2.0f);
}

TEST_F(TweenKindsTest, RotateTakesTheShortWayAndTurnsByWholeTurns) {
  engine::GameObject* go = Object();
  go->transform()->SetEulerAngles(Vector3(0, 350, 0));
  auto* t = TweenEngine::RotateTo(go, TweenArgs::FromPairs({K::Rotation, Vector3(0, 10, 0), K::Easing,
                                                            EasingCurve::Linear}));
  Quarter();
  EXPECT_FLOAT_EQ(t->Vector3Values[0].y, 350.0f);
  // The plain difference 10 - 350 is -340, so the goal is stored as 370 rather than 10 to let a
  // straight interpolation cross 360.
  EXPECT_FLOAT_EQ(t->Vector3Values[1].y, 370.0f);  // +20 through 360
  Quarter(2);
  EXPECT_NEAR(std::fmod(go->transform()->eulerAngles().y + 360.0f, 360.0f), 0.0f, 1e-3f);

  auto* turn = TweenEngine::RotateBy(Object("turn"), Vector3(0, 1, 0), 1.0f);
  engine::GameObject* quarterObject = Object("quarter");
  auto* quarter = TweenEngine::RotateAdd(quarterObject, Vector3(0, 90, 0), 1.0f);
  Quarter();
  // RotateBy counts in full turns, so 1 becomes 360 degrees, while RotateAdd takes degrees as they
  // are. The stored values are compared because a full turn ends at the angle where it began.
  EXPECT_FLOAT_EQ(turn->Vector3Values[1].y - turn->Vector3Values[0].y, 360.0f);
  EXPECT_FLOAT_EQ(quarter->Vector3Values[1].y - quarter->Vector3Values[0].y, 90.0f);
  Quarter(5);
  EXPECT_NEAR(quarterObject->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenKindsTest, ARelativeMoveKeepsItsStartOrientationWhileFacingTurnsTheObject) {
  engine::GameObject* go = Object();
  go->transform()->SetEulerAngles(Vector3(0, 90, 0));
  // Taken before any frame runs, since the facing turns the object and would change what its own x
  // axis means.
  const Vector3 alongOwnX = go->transform()->TransformDirection(Vector3(1, 0, 0));
  TweenEngine::MoveBy(go, TweenArgs::FromPairs({K::Amount, Vector3(1, 0, 0), K::FaceTarget, Vector3(0, 0, -10),
                                                K::Duration, 0.5f}));
  Quarter(4);
  engine::ExpectNear(go->transform()->position(), alongOwnX, 1e-4f);
  EXPECT_GT(std::fabs(go->transform()->eulerAngles().y - 90.0f), 1.0f);  // the facing did turn it
}

TEST_F(TweenKindsTest, ScaleModes) {
  engine::GameObject* doubled = Object("doubled");
  engine::GameObject* taller = Object("taller");
  taller->transform()->SetLocalScale(Vector3(1, 2, 1));
  TweenEngine::ScaleBy(doubled, Vector3(2, 2, 2), 0.5f);
  // ScaleBy multiplies the scale found at the start: y goes from 2 to 2 * 3 = 6, and the axes left
  // out keep their 1.
  TweenEngine::ScaleBy(taller, TweenArgs::FromPairs({K::Y, 3.0f, K::Duration, 0.5f}));
  Quarter(4);
  engine::ExpectNear(doubled->transform()->localScale(), Vector3(2, 2, 2));
  engine::ExpectNear(taller->transform()->localScale(), Vector3(1, 6, 1));
}

TEST_F(TweenKindsTest, ShakeWithTheRandomServiceOffGlidesBack) {
  RandomService::Instance().SetEnabled(false);
  engine::GameObject* go = Object();
  go->transform()->SetPosition(Vector3(5, 5, 5));
  TweenEngine::ShakePosition(go, Vector3(1, 1, 1), 1.0f);
  std::vector<float> xs;
  for (int i = 0; i < 5; ++i) {
    Quarter();
    xs.push_back(go->transform()->position().x);
  }
  // Each offset is minus the amount times the share of time left: 5 - 1 = 4 at fraction 0, 5 -
  // 0.75 = 4.25 at a quarter, and no offset at the end. The fixture's TearDown switches the
  // service back on.
  EXPECT_EQ(xs, (std::vector<float>{4.0f, 4.25f, 4.5f, 4.75f, 5.0f}));
}

TEST_F(TweenKindsTest, ShakeStaysInRangeAndPunchSettles) {
  engine::GameObject* shaken = Object("shaken");
  engine::GameObject* punched = Object("punched");
  TweenEngine::ShakePosition(shaken, Vector3(1, 0, 0), 1.0f);
  auto* punch = TweenEngine::PunchPosition(punched, Vector3(0, 2, 0), 1.0f);
  EXPECT_EQ(punch->Easing, static_cast<int32_t>(EasingCurve::None));
  float peak = 0.0f;
  for (int i = 0; i < 4; ++i) {
    Quarter();
    // The shake's range shrinks linearly, so frame i may reach at most 1 - 0.25 * i, such as 0.5
    // on the third frame. The punch's peak is gathered over all four frames, so its timing does
    // not matter.
    const float reach = 1.0f - 0.25f * static_cast<float>(i);
    EXPECT_LE(std::fabs(shaken->transform()->position().x), reach + 1e-5f);
    EXPECT_EQ(shaken->transform()->position().y, 0.0f);
    peak = std::max(peak, std::fabs(punched->transform()->position().y));
  }
  Quarter();
  engine::ExpectNear(shaken->transform()->position(), Vector3(0, 0, 0));
  engine::ExpectNear(punched->transform()->position(), Vector3(0, 0, 0));
  EXPECT_GT(peak, 0.0f);
}

TEST_F(TweenKindsTest, LookTurnsOnlyAboutTheKeptAxis) {
  engine::GameObject* go = Object();
  // The target lies to the side and above. Keeping only y drops the upward pitch and leaves the 90
  // degree turn from +z to +x.
  TweenEngine::LookTo(go, TweenArgs::FromPairs({K::FaceTarget, Vector3(10, 10, 0), K::FaceAxis, K::Y,
                                                K::Duration, 0.5f}));
  Quarter(4);
  const Vector3 angles = go->transform()->eulerAngles();
  EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
  EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
  TweenEngine::LookTo(Object("blind"), TweenArgs::FromPairs({K::Duration, 1.0f}));
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 0);  // a look without a target is disposed
}

TEST_F(TweenKindsTest, ColourTweensOnRenderersAndScreenTextures) {
  engine::GameObject* model = Object("model");
  auto* renderer = model->AddComponent<engine::MeshRenderer>();
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (const Color& c : {Color(0, 0, 1, 1), Color(0, 1, 0, 1), Color(1, 1, 1, 0.2f)}) {
    materials.push_back(std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
    materials.back()->SetColor(c);
  }
  renderer->SetSharedMaterials(materials);
  // The separate alpha overrides the one in the colour, so the goal is (1, 0, 0, 0.5) for all
  // three materials, whatever colour each started from.
  TweenEngine::ColorTo(model, TweenArgs::FromPairs({K::Color, Color(1, 0, 0, 1), K::Alpha, 0.5f, K::Duration, 0.5f,
                                                    K::Easing, EasingCurve::Linear}));
  Quarter();
  EXPECT_EQ(renderer->material(2)->color(), Color(1, 1, 1, 0.2f));  // fraction 0: each its own start
  Quarter(3);
  for (size_t j = 0; j < 3; ++j) EXPECT_EQ(renderer->material(j)->color(), Color(1, 0, 0, 0.5f));

  engine::GameObject* hud = Object("hud");
  auto* texture = hud->AddComponent<engine::GUITexture>();
  auto* light = hud->AddComponent<engine::Light>();
  texture->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
  // A lone channel key leaves the other channels at their start values. The object carries both a
  // screen texture and a light to show that the texture is chosen and the light is left alone.
  TweenEngine::ColorTo(hud, TweenArgs::FromPairs({K::R, 0.9f, K::Duration, 0.25f}));
  Quarter(3);
  EXPECT_EQ(texture->color(), Color(0.9f, 0.2f, 0.3f, 0.4f));  // only red; and only the screen texture
  EXPECT_EQ(light->color(), Color::white);
}

TEST_F(TweenKindsTest, AudioAndClipKinds) {
  engine::GameObject* speaker = Object("speaker");
  auto* source = speaker->AddComponent<engine::AudioSource>();
  source->SetVolume(1.0f);
  TweenEngine::AudioTo(speaker, 0.5f, 2.0f, 0.5f);
  Quarter(4);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), 2.0f);

  TweenEngine::AudioTo(Object("mute"), 0.5f, 2.0f, 0.5f);
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 0);  // no source: disposed

  engine::GameObject* player = Object("player");
  // Unlike AudioTo, PlayClip gives an object without a source one of its own. The duration comes
  // from the clip: 3 seconds at pitch 1.5 play in 2.
  auto* clip = TweenEngine::PlayClip(player, TweenArgs::FromPairs({K::AudioClip,
                                                                   TweenValue(engine::AudioClip::Create("boom", 3.0f)),
                                                                   K::Pitch, 1.5f}));
  Quarter();
  auto* added = player->GetComponent<engine::AudioSource>();
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->playOnAwake());
  EXPECT_FLOAT_EQ(clip->Duration, 2.0f);
  ASSERT_EQ(added->oneShots().size(), 1u);
  EXPECT_FALSE(clip->Args->Contains(K::Mode));
}

TEST_F(TweenKindsTest, FadeOverlay) {
  EXPECT_EQ(TweenEngine::OverlayFadeTo(1.0f, 1.0f), nullptr);  // none yet
  // Set before the overlay is made, because the overlay's texture takes its size from the
  // resolution.
  ScreenResolution::SetResolution(64, 32);
  engine::GameObject* overlay = TweenEngine::AddFadeOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform()->position(), Vector3(0.5f, 0.5f, 999999.0f));
  auto* gui = overlay->GetComponent<engine::GUITexture>();
  EXPECT_EQ(gui->color(), Color(0.5f, 0.5f, 0.5f, 0.0f));
  EXPECT_EQ(gui->texture()->width(), 64);
  EXPECT_EQ(gui->texture()->height(), 32);
  auto texture = gui->texture();
  // A second call while an overlay exists returns null and leaves the first one's texture in
  // place.
  EXPECT_EQ(TweenEngine::AddFadeOverlay(), nullptr);
  EXPECT_EQ(gui->texture(), texture);
  TweenEngine::SetOverlayDepth(5);
  EXPECT_EQ(overlay->transform()->position().z, 5.0f);

  TweenEngine::OverlayFadeTo(1.0f, 0.25f);
  Quarter(3);
  EXPECT_EQ(gui->color().a, 1.0f);

  TweenEngine::DestroyFadeOverlay();
  EXPECT_EQ(TweenEngine::AddFadeOverlay(), nullptr);  // still alive until the frame ends
  Quarter();
  EXPECT_NE(TweenEngine::AddFadeOverlay(), nullptr);
}

}  // namespace
}  // namespace game
