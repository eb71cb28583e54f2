// Objects kept parallel to a camera's image plane: they turn when the camera
// moves (the board facer also when it turns), follow an ability's camera
// while the main one is off, and adopt a new main camera.

#include "game/core/ClientSession.h"
#include "game/flow/CameraFacer.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/flow/BoardCameraFacer.h"
#include "game/models/SceneObjects.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Both facers are tested here with real engine frames. The session is restarted before and after
// each test because the scene's cameras are kept in shared state such as SceneObjects, which would
// otherwise pass from one test to the next.
class CameraFacerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    main_ = MakeCamera("Main", true);
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  // The tag is all that sets a main camera apart. Both kinds start at the same place, pitched 45
  // degrees down, so a test that must tell two cameras apart gives them other poses afterwards.
  static engine::Camera* MakeCamera(const char* name, bool main) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (main) object->SetTag("MainCamera");
    object->transform()->SetPosition(Vector3(0.0f, 10.0f, -10.0f));
    object->transform()->SetEulerAngles(Vector3(45.0f, 0.0f, 0.0f));
    return object->AddComponent<engine::Camera>();
  }
  template <typename T>
  T* MakeFacer() {
    engine::GameObject* object = engine::GameObject::Create("Label");
    object->transform()->SetPosition(Vector3(3.0f, 0.0f, 4.0f));
    return object->AddComponent<T>();
  }
  // The object's forward points against the camera's view.
  static bool Faces(const engine::Component* facer, const engine::Component* camera) {
    // Two opposite unit vectors add up to zero. The squared length below 1e-8 allows a sum about
    // 1e-4 long, enough for float rounding; roll about the axis is not checked.
    return (facer->transform()->forward() + camera->transform()->forward()).sqrMagnitude() < 1e-8f;
  }
  void Frame() { Step(1.0f / 30.0f); }
  engine::Camera* main_ = nullptr;
};

TEST_F(CameraFacerTest, TurnsWhenTheCameraMovesNotWhenTheObjectOrTheCameraTurnAlone) {
  CameraFacer* facer = MakeFacer<CameraFacer>();
  Frame();
  EXPECT_TRUE(Faces(facer, main_)) << "the first frame turns it";
  const Quaternion first = facer->transform()->rotation();
  facer->transform()->SetPosition(Vector3(-8.0f, 2.0f, 1.0f));
  // The identity rotation serves as a marker: a turn by the facer would overwrite it, so finding
  // it unchanged shows that the facer did nothing.
  facer->transform()->SetRotation(Quaternion::identity);
  Frame();
  EXPECT_EQ(facer->transform()->rotation(), Quaternion::identity) << "moving the object does not turn it";
  main_->transform()->SetEulerAngles(Vector3(60.0f, 30.0f, 0.0f));
  Frame();
  EXPECT_EQ(facer->transform()->rotation(), Quaternion::identity) << "a camera turning in place is no move";
  // One unit along x is enough to count as a move, and the turn then also takes up the 60 and 30
  // degrees set earlier.
  main_->transform()->SetPosition(Vector3(1.0f, 10.0f, -10.0f));
  Frame();
  EXPECT_TRUE(Faces(facer, main_));
  EXPECT_FALSE(facer->transform()->rotation() == first);
}

TEST_F(CameraFacerTest, FollowsAnAbilityCameraWhileTheMainOneIsOffThenAdoptsANewMainCamera) {
  CameraFacer* facer = MakeFacer<CameraFacer>();
  Frame();
  const Quaternion facingMain = facer->transform()->rotation();
  main_->gameObject()->SetActive(false);
  main_->transform()->SetPosition(Vector3(5.0f, 10.0f, -10.0f));
  Frame();
  EXPECT_EQ(facer->transform()->rotation(), facingMain) << "no camera to follow: it stays";

  engine::Camera* effect = MakeCamera("Effect", false);
  // A view far from the main camera's 45 degree pitch, so the rotation kept from before cannot
  // pass for facing this camera.
  effect->transform()->SetEulerAngles(Vector3(10.0f, 90.0f, 0.0f));
  effect->transform()->SetPosition(Vector3(-20.0f, 5.0f, 0.0f));
  SceneObjects::SetActiveEffect(effect);
  Frame();
  EXPECT_TRUE(Faces(facer, effect));
  EXPECT_EQ(facer->target.Get(), main_->transform()) << "the main camera stays the target";

  SceneObjects::SetActiveEffect(nullptr);
  engine::Object::Destroy(main_->gameObject());
  // A frame with neither an ability's camera nor a main one, before the new main camera exists.
  Frame();
  engine::Camera* next = MakeCamera("Next", true);
  next->transform()->SetEulerAngles(Vector3(30.0f, -45.0f, 0.0f));
  next->transform()->SetPosition(Vector3(2.0f, 12.0f, -6.0f));
  Frame();
  EXPECT_EQ(facer->target.Get(), next->transform()) << "adopted this frame";
  // The facer still has the rotation taken from the ability's camera (10, 90), far from the new
  // (30, -45).
  EXPECT_FALSE(Faces(facer, next)) << "and turned to on the next";
  Frame();
  EXPECT_TRUE(Faces(facer, next));
}

TEST_F(CameraFacerTest, TheBoardFacerWaitsForItsCameraAndTurnsWithItsRotationToo) {
  BoardCameraFacer* facer = MakeFacer<BoardCameraFacer>();
  Frame();
  Frame();
  EXPECT_EQ(facer->transform()->rotation(), Quaternion::identity) << "no board camera yet";
  engine::Camera* board = MakeCamera("Board", false);
  facer->SetTarget(board);
  Frame();
  EXPECT_TRUE(Faces(facer, board));
  // The position stays the same, which would leave a plain CameraFacer unturned.
  board->transform()->SetEulerAngles(Vector3(20.0f, 70.0f, 0.0f));  // turned in place
  Frame();
  EXPECT_TRUE(Faces(facer, board));
  board->gameObject()->SetActive(false);
  // Turned away from (20, 70), so the facer's kept rotation matches only if it had followed.
  board->transform()->SetEulerAngles(Vector3(80.0f, 0.0f, 0.0f));
  Frame();
  EXPECT_FALSE(Faces(facer, board)) << "an inactive camera is not followed";
}

}  // namespace
}  // namespace game
