// Entry points toward a goal, reverse entry points, smoothing steps and the
// stop, pause, resume and count operations.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/media/AudioSource.h"
#include "engine/media/GUITexture.h"
#include "engine/object/GameObject.h"
#include "game/tween/TweenTestFixture_test.h"

namespace game {
namespace {

using engine::Color;
using engine::Mathf;
using engine::Vector3;
using K = TweenKeys;

class TweenEntryTest : public TweenTest {};

TEST_F(TweenEntryTest, GoalsGivenAsObjectsAreReadAtTheStart) {
  engine::GameObject* marker = Object("marker");
  marker->transform()->SetPosition(Vector3(4, 5, 6));
  marker->transform()->SetEulerAngles(Vector3(0, 90, 0));
  marker->transform()->SetLocalScale(Vector3(2, 2, 2));
  // A transform given as the position supplies rotation and scale as well. The entry point puts
  // plain values into the table, over any the caller gave, so the scale of 9 becomes 2.
  auto* move = TweenEngine::MoveTo(Object(), TweenArgs::FromPairs({K::Position, marker->transform(), K::Scale,
                                                                   Vector3(9, 9, 9), K::Kind, TweenKind::Color}));
  EXPECT_EQ(move->Args->Get<Vector3>(K::Position), Vector3(4, 5, 6));
  EXPECT_EQ(move->Args->Get<Vector3>(K::Scale), Vector3(2, 2, 2));
  EXPECT_TRUE(move->Args->Contains(K::Rotation));
  EXPECT_EQ(*move->Kind, TweenKind::Move);  // the caller's kind is overwritten
  // MoveTo leaves the easing out of the table and lets the intake choose the default; ColorTo,
  // tested below, writes it in.
  EXPECT_FALSE(move->Args->Contains(K::Easing));

  auto* look = TweenEngine::LookTo(Object("looker"), TweenArgs::FromPairs({K::FaceTarget, marker->transform()}));
  EXPECT_TRUE(look->Args->At(K::FaceTarget).Is<TweenValue::TransformRef>());
  EXPECT_TRUE(look->Args->Contains(K::Position));
  EXPECT_TRUE(look->Args->Contains(K::Rotation));
  EXPECT_FALSE(look->Args->Contains(K::Scale));
}

TEST_F(TweenEntryTest, EasingDefaultsOfTheFamilies) {
  // A punch replaces even an easing the caller asked for, while ColorTo only fills in a missing
  // one.
  auto* punch = TweenEngine::PunchScale(Object(), TweenArgs::FromPairs({K::Amount, Vector3(1, 1, 1), K::Easing,
                                                                         EasingCurve::QuartIn}));
  EXPECT_EQ(punch->Args->Get<EasingCurve>(K::Easing), EasingCurve::None);
  auto* colour = TweenEngine::ColorTo(Object("c"), Color::red, 1.0f);
  EXPECT_EQ(colour->Args->Get<EasingCurve>(K::Easing), static_cast<EasingCurve>(21));
  auto* kept = TweenEngine::ColorTo(Object("k"), TweenArgs::FromPairs({K::Color, Color::red, K::Easing, "QuadIn"}));
  EXPECT_EQ(kept->Easing, 2);
  // Entry points accept keys in any case, and an integer duration is taken as a float.
  auto* mixedCase = TweenEngine::MoveTo(Object("m"), TweenArgs::FromPairs({"POSITION", Vector3(1, 0, 0), "Duration", 2}));
  EXPECT_EQ(mixedCase->Duration, 2.0f);
}

TEST_F(TweenEntryTest, AnimateValueChoosesItsModeByTheStartValue) {
  // The type of the start value picks the mode, and integers run as floats. A start value given as
  // text, or a missing update message, yields null and no tween, so callers must check the result.
  auto* floats = TweenEngine::AnimateValue(Object(), TweenArgs::FromPairs({K::From, int32_t{0}, K::To, int32_t{5},
                                                                           K::UpdateMessage, "OnValue"}));
  ASSERT_NE(floats, nullptr);
  EXPECT_EQ(*floats->Mode, TweenMode::Float);
  auto* rect = TweenEngine::AnimateValue(Object("r"), TweenArgs::FromPairs({K::From, engine::Rect(0, 0, 1, 1), K::To,
                                                                            engine::Rect(1, 1, 2, 2),
                                                                            K::UpdateMessage, "OnValue"}));
  EXPECT_EQ(*rect->Mode, TweenMode::Rect);
  EXPECT_EQ(TweenEngine::AnimateValue(Object("t"), TweenArgs::FromPairs({K::From, "zero", K::To, 1.0f,
                                                                         K::UpdateMessage, "OnValue"})),
            nullptr);
  EXPECT_EQ(TweenEngine::AnimateValue(Object("u"), TweenArgs::FromPairs({K::From, 0.0f, K::To, 1.0f})), nullptr);
  EXPECT_EQ(TweenEngine::CountTweens(), 2);
  EXPECT_EQ(TweenEngine::OverlayFadeTo(TweenArgs::FromPairs({K::Amount, 1.0f})), nullptr);
  // A key without a value breaks the pairing and ends in an exception, not in a null result.
  EXPECT_THROW(TweenEngine::MoveTo(Object("odd"), TweenArgs::FromPairs({K::Position})), TweenNullReference);
}

TEST_F(TweenEntryTest, ReverseMovesPutTheObjectThereAtOnce) {
  engine::GameObject* go = Object();
  // A reverse move swaps the ends: the object jumps to the given point during the call, and the
  // place it came from becomes the goal in the table.
  auto* t = TweenEngine::MoveFrom(go, Vector3(1, 2, 3), 1.0f);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(t->Args->Get<Vector3>(K::Position), Vector3(0, 0, 0));

  engine::GameObject* x = Object("x");
  x->transform()->SetPosition(Vector3(1, 2, 3));
  // Axes not given keep their present value, so only x jumps to 5. The goal is still the full old
  // position, not x alone.
  auto* onlyX = TweenEngine::MoveFrom(x, TweenArgs::FromPairs({K::X, 5.0f}));
  EXPECT_EQ(x->transform()->position(), Vector3(5, 2, 3));
  EXPECT_EQ(onlyX->Args->Get<Vector3>(K::Position), Vector3(1, 2, 3));

  engine::GameObject* p = Object("p");
  p->transform()->SetPosition(Vector3(9, 0, 0));
  // On a path the object jumps to the first point and must finish where it stood. This path ends
  // at (9, 0, 0) already, so no point is added; the next one ends elsewhere and is made to end at
  // (7, 7, 7).
  auto* ending = TweenEngine::MoveFrom(p, TweenArgs::FromPairs({K::Path, TweenValue::Points{{0, 0, 0}, {9, 0, 0}}}));
  EXPECT_EQ(ending->Args->Get<TweenValue::Points>(K::Path).size(), 2u);
  EXPECT_EQ(p->transform()->position(), Vector3(0, 0, 0));
  engine::GameObject* q = Object("q");
  q->transform()->SetPosition(Vector3(7, 7, 7));
  auto* elsewhere = TweenEngine::MoveFrom(q, TweenArgs::FromPairs({K::Path, TweenValue::Points{{0, 0, 0}, {1, 0, 0}}}));
  EXPECT_EQ(elsewhere->Args->Get<TweenValue::Points>(K::Path).back(), Vector3(7, 7, 7));
  EXPECT_THROW(TweenEngine::MoveFrom(Object("e"), TweenArgs::FromPairs({K::Path, TweenValue::Points{}})),
               std::out_of_range);
  Steps(6, 0.25f);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(TweenEntryTest, ReverseColourAudioAndLook) {
  engine::GameObject* hud = Object("hud");
  auto* texture = hud->AddComponent<engine::GUITexture>();
  texture->SetColor(Color(1, 1, 1, 1));
  // With both keys given, the amount wins: the alpha becomes 0.5, not 0.2. The key used is taken
  // out because the table now describes the way back, whose goal is the old colour.
  auto* t = TweenEngine::ColorFrom(hud, TweenArgs::FromPairs({K::Amount, 0.5f, K::Alpha, 0.2f}));
  EXPECT_EQ(texture->color(), Color(1, 1, 1, 0.5f));
  EXPECT_FALSE(t->Args->Contains(K::Amount));
  EXPECT_TRUE(t->Args->Contains(K::Alpha));  // only the alpha key used leaves
  EXPECT_EQ(t->Args->Get<Color>(K::Color), Color(1, 1, 1, 1));

  engine::GameObject* speaker = Object("speaker");
  auto* source = speaker->AddComponent<engine::AudioSource>();
  source->SetVolume(0.8f);
  source->SetPitch(1.2f);
  auto* audio = TweenEngine::AudioFrom(speaker, TweenArgs::FromPairs({K::Volume, 0.1f}));
  EXPECT_FLOAT_EQ(source->volume(), 0.1f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
  EXPECT_FLOAT_EQ(audio->Args->Get<float>(K::Volume), 0.8f);
  EXPECT_EQ(TweenEngine::AudioFrom(Object("silent"), 1.0f, 1.0f, 1.0f), nullptr);

  engine::GameObject* looker = Object("looker");
  looker->transform()->SetEulerAngles(Vector3(0, 0, 0));
  // Seen from the origin the point lies along x and above. The axis key keeps the turn about y, 90
  // degrees, and drops the tilt.
  auto* look = TweenEngine::LookFrom(looker, TweenArgs::FromPairs({K::FaceTarget, Vector3(10, 10, 0), K::FaceAxis, K::Y}));
  const Vector3 angles = looker->transform()->eulerAngles();
  EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
  EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
  EXPECT_EQ(*look->Kind, TweenKind::Rotate);
}

TEST_F(TweenEntryTest, SmoothMoveStepsFromZeroVelocityEachCall) {
  Frame();  // a frame time for the steps
  const float dt = engine::Time::deltaTime();
  engine::GameObject* go = Object();
  auto table = TweenArgs::FromPairs({K::Position, Vector3(10, 0, 0), K::Duration, 2.0f});
  TweenEngine::SmoothMove(go, table);
  TweenEngine::SmoothMove(go, table);
  float v = 0.0f;
  const float once = Mathf::SmoothDamp(0.0f, 10.0f, v, 0.1f, Mathf::Infinity, dt);
  // The velocity is reset because SmoothMove keeps none between calls. The expected value chains
  // two separate steps with a smoothing time of 0.1; a carried velocity would make the second step
  // larger.
  v = 0.0f;
  const float twice = Mathf::SmoothDamp(once, 10.0f, v, 0.1f, Mathf::Infinity, dt);
  EXPECT_FLOAT_EQ(go->transform()->position().x, twice);
  EXPECT_LT(twice, 10.0f);

  engine::GameObject* there = Object("there");
  there->transform()->SetPosition(Vector3(10, 0, 0));
  TweenEngine::SmoothMove(there, table);
  EXPECT_EQ(there->transform()->position(), Vector3(10, 0, 0));

  // No lower-casing here: a key spelt otherwise is not seen.
  engine::GameObject* upper = Object("upper");
  TweenEngine::SmoothMove(upper, TweenArgs::FromPairs({"Position", Vector3(10, 0, 0)}));
  EXPECT_EQ(upper->transform()->position(), Vector3(0, 0, 0));

  auto facing = TweenArgs::FromPairs({K::Position, Vector3(0, 0, 10), K::FacePath, true});
  engine::GameObject* walker = Object("walker");
  // The step writes the face target into the caller's own table, so a table used again carries
  // that key along.
  TweenEngine::SmoothMove(walker, facing);
  EXPECT_TRUE(facing->Contains(K::FaceTarget));
}

TEST_F(TweenEntryTest, SmoothLookSmoothingTimes) {
  Frame();
  const float dt = engine::Time::deltaTime();
  struct Case {
    TweenArgsPtr table;
    float time;
  };
  const Vector3 point(10, 0, 10);  // 45 degrees about y
  // A face time of 2 gives 2 * 0.05 = 0.1. A plain duration is also scaled by 0.15, giving 0.015,
  // and with neither key the time is 0.05.
  for (const Case& c : {Case{TweenArgs::FromPairs({K::FaceTarget, point, K::FaceTime, 2.0f}), 0.1f},
                        Case{TweenArgs::FromPairs({K::FaceTarget, point, K::Duration, 2.0f}), 2.0f * 0.15f * 0.05f},
                        Case{TweenArgs::FromPairs({K::FaceTarget, point}), 0.05f}}) {
    engine::GameObject* go = Object();
    TweenEngine::SmoothLook(go, c.table);
    float v = 0.0f;
    EXPECT_FLOAT_EQ(go->transform()->eulerAngles().y, Mathf::SmoothDampAngle(0.0f, 45.0f, v, c.time, Mathf::Infinity, dt));
  }
}

TEST_F(TweenEntryTest, SmoothRotateScaleAndColour) {
  Frame();
  engine::GameObject* turned = Object("turned");
  turned->transform()->SetEulerAngles(Vector3(0, 30, 0));
  TweenEngine::SmoothRotate(turned, TweenArgs::FromPairs({K::Duration, 1.0f}));  // toward (0, 0, 0)
  EXPECT_LT(turned->transform()->eulerAngles().y, 30.0f);

  engine::GameObject* tall = Object("tall");
  TweenEngine::SmoothScale(tall, TweenArgs::FromPairs({K::Y, 3.0f}));
  EXPECT_EQ(tall->transform()->localScale().x, 1.0f);
  EXPECT_GT(tall->transform()->localScale().y, 1.0f);

  engine::GameObject* parent = Object("parent");
  engine::GameObject* child = engine::GameObject::Create("child", parent->transform());
  auto* pt = parent->AddComponent<engine::GUITexture>();
  auto* ct = child->AddComponent<engine::GUITexture>();
  // Both textures are expected to start with an alpha of 0.5. The flag keeps this call away from
  // the child, while the fade below has no such flag and reaches it.
  TweenEngine::SmoothColor(parent, TweenArgs::FromPairs({K::A, 1.0f, K::WithChildren, false}));
  EXPECT_GT(pt->color().a, 0.5f);
  EXPECT_EQ(ct->color().a, 0.5f);
  TweenEngine::SmoothFade(parent, 0.0f, 1.0f);
  EXPECT_LT(ct->color().a, 0.5f);
  // A fade does not take the colour component key that served above, and a table without a key it
  // knows ends in an exception.
  EXPECT_THROW(TweenEngine::SmoothFade(parent, TweenArgs::FromPairs({K::A, 1.0f})), TweenKeyNotFound);
}

TEST_F(TweenEntryTest, StopByNameChildrenAndAll) {
  engine::GameObject* root = Object("root");
  engine::GameObject* child = engine::GameObject::Create("child", root->transform());
  engine::GameObject* grandchild = engine::GameObject::Create("grandchild", child->transform());
  TweenEngine::MoveTo(root, TweenArgs::FromPairs({K::Position, Vector3(1, 0, 0), K::TweenName, "Walk"}));
  TweenEngine::ScaleTo(root, TweenArgs::FromPairs({K::Scale, Vector3(2, 2, 2), K::TweenName, "walk"}));
  TweenEngine::RotateTo(root, Vector3(0, 90, 0), 1.0f);  // no name
  TweenEngine::MoveTo(grandchild, Vector3(1, 1, 1), 1.0f);
  EXPECT_EQ(TweenEngine::CountTweens(""), TweenEngine::CountTweens());
  // A prefix is enough: the move on the root and the one on the grandchild both match.
  EXPECT_EQ(TweenEngine::CountTweens("move"), 2);

  // Names are compared with case, unlike keys and kinds, so stopping Walk leaves walk running and
  // the count goes from 4 to 3.
  TweenEngine::StopTweensByName(root, std::string("Walk"));
  EXPECT_EQ(TweenEngine::CountTweens(), 3);  // the record leaves at once
  // Without children, only the root loses its remaining two tweens. The later call with true must
  // reach the grandchild, two levels down.
  TweenEngine::StopTweens(root, false);
  EXPECT_EQ(TweenEngine::CountTweens(), 1);
  Frame();
  EXPECT_EQ(TweenEngine::CountTweens(grandchild), 1);
  TweenEngine::StopTweens(root, true);
  EXPECT_EQ(TweenEngine::CountTweens(), 0);

  TweenEngine::MoveTo(Object("named"), TweenArgs::FromPairs({K::Position, Vector3(1, 0, 0), K::TweenName, "n"}));
  TweenEngine::MoveTo(Object("unnamed"), Vector3(1, 0, 0), 1.0f);
  // Giving no name matches tweens that have none and is not a wildcard, so the named tween
  // survives.
  TweenEngine::StopTweensByName(std::nullopt);  // the unnamed ones
  EXPECT_EQ(TweenEngine::CountTweens(), 1);

  for (int i = 0; i < 3; ++i) TweenEngine::MoveTo(Object("any"), Vector3(1, 0, 0), 1.0f);
  TweenEngine::StopAllTweens();
  EXPECT_EQ(TweenEngine::CountTweens(), 0);
}

TEST_F(TweenEntryTest, AKindPrefixLongerThanTheKindAndModeIsNoMatch) {
  engine::GameObject* go = Object();
  auto* move = TweenEngine::MoveTo(go, Vector3(1, 0, 0), 1.0f);
  auto* scale = TweenEngine::ScaleTo(go, Vector3(2, 2, 2), 1.0f);
  // The prefix starts with moveto but is longer, so comparing just the shared length would wrongly
  // match and pause the move.
  TweenEngine::PauseTweens(go, "movetoandmore");
  EXPECT_FALSE(move->IsPaused);
  TweenEngine::PauseTweens(go, "SCALE");  // the call goes on past the first component
  EXPECT_TRUE(scale->IsPaused);
  EXPECT_EQ(TweenEngine::CountTweens("movetoandmore"), 0);
  EXPECT_EQ(TweenEngine::CountTweens(go, "scaleto"), 1);
}

TEST_F(TweenEntryTest, ResumeAllSkipsADestroyedTarget) {
  engine::GameObject* gone = Object("gone");
  engine::GameObject* kept = Object("kept");
  TweenEngine::MoveTo(gone, Vector3(1, 0, 0), 1.0f);
  auto* t = TweenEngine::MoveTo(kept, Vector3(1, 0, 0), 1.0f);
  Frame();
  TweenEngine::PauseAllTweens();
  // The target goes at once and no frame follows, so the resume runs straight after the loss. It
  // must get past the destroyed object and still reach the kept one.
  engine::Object::DestroyImmediate(gone);
  TweenEngine::ResumeAllTweens();
  EXPECT_FALSE(t->IsPaused);
  EXPECT_TRUE(t->enabled());
}

}  // namespace
}  // namespace game
