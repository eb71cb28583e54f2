// The animation library: a preset file written and loaded back, presets
// applied by name and index, the scan and export of a scene, malformed files
// that load nothing, and the animation's forwarded callbacks.

#include "game/battle/units/AnimationLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/units/AnimationNotifier.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The library is static and outlives a test, so the session is restarted on both sides to drop its
// presets, and setting the root again makes the resources list their folder afresh.
class AnimationLibraryTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    engine::Resources::SetRoot("");
  }
  void TearDown() override {
    ClientSession::Restart();
    engine::Resources::SetRoot("");
    RuntimeTest::TearDown();
  }
  // The library's asset in the resource folder.
  static void WriteLibrary(const std::string& bytes) {
    const std::string folder = engine::Resources::root();
    ASSERT_TRUE(engine::FileIO::CreateDirectories(folder));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "/" + AnimationLibrary::kResourceName + ".bytes", bytes));
    engine::Resources::SetRoot("");  // a fresh listing
  }
  // Three entries for three cases: a plain move, a path of two points and a second entry of a name
  // already used. Written out they take 4 + 63 + 91 + 63 = 221 bytes, since a four-letter name
  // adds 4 to the 59 of an empty entry and the path adds 4 + 24.
  static std::vector<ANIMATIONDATA> Presets() {
    ANIMATIONDATA rise;
    rise.name = "rise";
    rise.type = VeskerAnimation::kTypeMoveTo;
    rise.delay = 0.25f;
    rise.target = {0.0f, 2.0f, 0.0f};
    rise.relative = true;
    rise.time = 0.5f;
    rise.easeType = 3;
    rise.loopType = 2;
    ANIMATIONDATA tour;
    tour.name = "tour";
    tour.type = VeskerAnimation::kTypeMoveAlongPath;
    tour.path = {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}};
    tour.orientToPath = true;
    ANIMATIONDATA spin;
    spin.name = "rise";  // a second entry of a taken name
    spin.type = VeskerAnimation::kTypeRotateBy;
    return {rise, tour, spin};
  }
};

// Writes a file, loads it through the resources and applies presets by name, by the component's
// own index and by indices that name nothing.
TEST_F(AnimationLibraryTest, AWrittenLibraryLoadsOnceAndAppliesItsPresetsByNameAndIndex) {
  WriteLibrary(AnimationLibrary::Write(Presets()));
  AnimationLibrary::EnsureLoaded();
  ASSERT_EQ(AnimationLibrary::Entries().size(), 3u);
  EXPECT_EQ(AnimationLibrary::GetNames(), (std::vector<std::string>{AnimationLibrary::kNoPresetName, "rise", "tour", "rise"}));
  EXPECT_EQ(AnimationLibrary::GetEntry(1)->path.size(), 2u);
  EXPECT_EQ(AnimationLibrary::GetEntry(3), nullptr);

  auto* c = engine::GameObject::Create("crate")->AddComponent<VeskerAnimation>();
  // Both are filled beforehand so that the checks below can see the preset clear them.
  c->lookTarget = c->transform();
  c->path = {{9.0f, 9.0f, 9.0f}};
  AnimationLibrary::ApplyByName(*c, "rise");
  EXPECT_EQ(c->tweenName, "rise");
  EXPECT_EQ(c->type, VeskerAnimation::kTypeMoveTo) << "the first of the name";
  EXPECT_FLOAT_EQ(c->delay, 0.25f);
  EXPECT_EQ(c->targetValue, engine::Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_TRUE(c->relative);
  EXPECT_FLOAT_EQ(c->time, 0.5f);
  EXPECT_EQ(c->easeType, 3);
  EXPECT_EQ(c->loopType, 2);
  EXPECT_FALSE(c->lookTarget) << "a preset clears the look target";
  EXPECT_TRUE(c->path.empty()) << "only type 3 has points";

  c->presetIndex = 2;
  AnimationLibrary::ApplySelected(*c);
  EXPECT_EQ(c->type, VeskerAnimation::kTypeMoveAlongPath);
  EXPECT_EQ(c->path, Presets()[1].path);
  EXPECT_TRUE(c->orientToPath);

  // 0 means no preset, 4 would be entry 3 of three, and -1 is below the list; each must leave the
  // tour in place.
  for (int32_t index : {0, 4, -1}) AnimationLibrary::Apply(*c, index);
  AnimationLibrary::ApplyByName(*c, "nothing");
  EXPECT_EQ(c->type, VeskerAnimation::kTypeMoveAlongPath) << "unchanged";

  // Loaded once: a new file is not read again.
  WriteLibrary(AnimationLibrary::Write({}));
  // The loaded flag is still up, so the empty file just written is not looked at.
  AnimationLibrary::EnsureLoaded();
  EXPECT_EQ(AnimationLibrary::Entries().size(), 3u);
}

// Compares two entries that differ only in type: the rotation makes a file of 63 bytes, the path
// one of 63 + 4 + 12 = 79 with its count and one point.
TEST_F(AnimationLibraryTest, OnlyAPathPresetCarriesAPointCount) {
  ANIMATIONDATA plain;
  plain.type = VeskerAnimation::kTypeRotateTo;
  plain.path = {{1.0f, 1.0f, 1.0f}};  // not written for this type
  ANIMATIONDATA path = plain;
  path.type = VeskerAnimation::kTypeMoveAlongPath;
  const size_t plainBytes = AnimationLibrary::Write({plain}).size();
  EXPECT_EQ(plainBytes, 4u + 59u) << "count, then an entry of an empty name and no points";
  EXPECT_EQ(AnimationLibrary::Write({path}).size(), plainBytes + 4 + 12);
}

// Damages one good file in eight ways and expects Read to refuse each without touching its output,
// then loads one of them through the resources.
TEST_F(AnimationLibraryTest, AMalformedFileLoadsNothingAndLogsAnError) {
  const std::string good = AnimationLibrary::Write(Presets());
  std::string hugeCount = good;
  // Byte 3 is the top byte of the little-endian count: 0x7f000003 entries, far above the three
  // that fit.
  hugeCount[3] = 0x7f;  // some two billion entries
  std::string negativeCount = good;
  negativeCount[3] = static_cast<char>(0x80);
  std::string hugeName = good;
  // Byte 4 is the length of the first name. The five groups decode to 0xffffffff, a well-formed
  // number with far too few bytes behind it.
  hugeName.replace(4, 1, std::string("\xff\xff\xff\xff\x0f", 5));  // a 4 GB name
  std::string endlessLength = good;
  // Six groups that all ask for another: the reader gives up at shift 35, before it takes the
  // sixth.
  endlessLength.replace(4, 1, std::string(6, '\x80'));
  std::string hugePoints = good;
  // 4 for the count, then two stretches of 1 + 4 + 58 = 63 bytes: the whole first entry and the
  // second up to its points, so the point count starts at byte 130.
  const size_t tourPoints = 4 + 2 * (1 + 4 + 58);  // the second entry's point count
  hugePoints[tourPoints + 3] = 0x40;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"short count", good.substr(0, 3)},
               {"count beyond the bytes", hugeCount},
               {"negative count", negativeCount},
               {"name beyond the bytes", hugeName},
               {"endless length", endlessLength},
               {"point count beyond the bytes", hugePoints},
               {"cut in the last entry", good.substr(0, good.size() - 1)}};
  for (const auto& c : cases) {
    // One entry put in beforehand shows whether a failed Read wrote to its output.
    std::vector<ANIMATIONDATA> out{ANIMATIONDATA{}};
    EXPECT_FALSE(AnimationLibrary::Read(c.bytes, out)) << c.what;
    EXPECT_EQ(out.size(), 1u) << c.what << ": left untouched";
  }
  std::vector<ANIMATIONDATA> out;
  ASSERT_TRUE(AnimationLibrary::Read(good, out));
  EXPECT_EQ(out.size(), 3u);

  // The same refusal through Load: an error in the log, no entries, and the library still counts
  // as loaded.
  WriteLibrary(hugePoints);
  AnimationLibrary::EnsureLoaded();
  EXPECT_TRUE(AnimationLibrary::IsLoaded());
  EXPECT_TRUE(AnimationLibrary::Entries().empty());
  EXPECT_TRUE(log().Contains("malformed"));
}

// Starts with no asset, scans two objects, exports them and loads the export as a restarted client
// would.
TEST_F(AnimationLibraryTest, AMissingAssetLeavesTheLibraryEmptyAndARebuildWritesTheSceneBack) {
  AnimationLibrary::EnsureLoaded();
  EXPECT_TRUE(AnimationLibrary::IsLoaded());
  EXPECT_EQ(AnimationLibrary::GetNames(), std::vector<std::string>{AnimationLibrary::kNoPresetName});

  auto* door = engine::GameObject::Create("door")->AddComponent<VeskerAnimation>();
  door->type = VeskerAnimation::kTypeMoveAlongPath;
  door->path = {{0.0f, 1.0f, 0.0f}};
  door->delay = 1.5f;
  engine::GameObject::Create("flag")->AddComponent<VeskerAnimation>()->type = VeskerAnimation::kTypeRotateBy;
  AnimationLibrary::Rebuild();
  ASSERT_EQ(AnimationLibrary::Entries().size(), 2u);
  EXPECT_EQ(AnimationLibrary::GetEntry(0)->name, "door");

  ClientSession::Restart();  // a client starting again over the exported asset
  engine::Resources::SetRoot("");
  AnimationLibrary::EnsureLoaded();
  ASSERT_EQ(AnimationLibrary::Entries().size(), 2u) << "the export is the library asset";
  EXPECT_EQ(AnimationLibrary::GetEntry(0)->path, door->path);
  EXPECT_FLOAT_EQ(AnimationLibrary::GetEntry(0)->delay, 1.5f);
  EXPECT_EQ(AnimationLibrary::GetEntry(1)->type, VeskerAnimation::kTypeRotateBy);
}

// The completion message sent to the animation's object arrives at the listener's notifier; the
// start message does not.
TEST_F(AnimationLibraryTest, TheAnimationForwardsItsCallbacksToTheNotifyTarget) {
  auto* animation = engine::GameObject::Create("banner")->AddComponent<VeskerAnimation>();
  animation->gameObject()->SendMessage(VeskerAnimation::kCompleteCallback);  // no target yet: nothing
  engine::GameObject* listener = engine::GameObject::Create("listener");
  int calls = 0;
  listener->AddComponent<AnimationNotifier>()->SetCallback([&calls] { ++calls; });
  animation->SetNotifyTarget(listener);
  animation->gameObject()->SendMessage(VeskerAnimation::kStartCallback);
  EXPECT_EQ(calls, 0) << "the start message has no receiver";
  animation->gameObject()->SendMessage(VeskerAnimation::kCompleteCallback);
  EXPECT_EQ(calls, 1);
  // A second notifier without a callback, called directly, must neither crash nor raise the first
  // one's counter.
  listener->AddComponent<AnimationNotifier>()->OnNotified();  // no callback set: nothing
  EXPECT_EQ(calls, 1);
}

// The preset's tween runs on the object itself: a relative rise from below
// ends where the object stood, the end reaches the notify target once, and
// the playing flag is up only while the tween runs.
TEST_F(AnimationLibraryTest, APlayedPresetTweensItsObjectAndTellsTheNotifyTargetAtTheEnd) {
  ANIMATIONDATA rise;
  rise.name = "rise";
  rise.type = VeskerAnimation::kTypeMoveFrom;
  // Relative to the crate's y of 1, the move starts at 1 - 2 = -1 and ends at 1.
  rise.target = {0.0f, -2.0f, 0.0f};
  rise.relative = true;
  rise.time = 0.5f;
  ANIMATIONDATA idle;
  idle.name = "idle";
  idle.type = VeskerAnimation::kTypeNone;
  ANIMATIONDATA bare;
  bare.name = "bare";
  bare.type = VeskerAnimation::kTypeMoveAlongPath;  // no points: nothing
  WriteLibrary(AnimationLibrary::Write({rise, idle, bare}));

  engine::GameObject* crate = engine::GameObject::Create("crate");
  crate->transform()->SetPosition({4.0f, 1.0f, 0.0f});
  auto* animation = crate->AddComponent<VeskerAnimation>();
  int ends = 0;
  engine::GameObject* listener = engine::GameObject::Create("listener");
  listener->AddComponent<AnimationNotifier>()->SetCallback([&ends] { ++ends; });
  animation->SetNotifyTarget(listener);
  animation->PlayPreset("rise");
  EXPECT_TRUE(animation->IsPlaying());
  // Few enough steps to catch the tween before its half second is over.
  Steps(3);
  EXPECT_LT(crate->transform()->position().y, 1.0f) << "it rises from below";
  EXPECT_TRUE(animation->IsPlaying());
  Steps(30);
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(crate->transform()->position().x, 4.0f, 1e-4f);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(ends, 1);

  for (const char* name : {"idle", "bare"}) {
    animation->PlayPreset(name);
    EXPECT_FALSE(animation->IsPlaying()) << name << " launches nothing";
  }
  // Time for a late completion to show itself: the count must stay at the one from the rise.
  Steps(30);
  EXPECT_EQ(ends, 1);
  // A reset puts the object back where its last preset began.
  animation->PlayPreset("rise");
  // Stopped midway, so the crate is still below its place when Reset puts it back to y 1.
  Steps(2);
  animation->Reset();
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 1e-4f);
}

// A component set to play on start plays its own settings at its first
// frame; the home base's flight still takes its path points once.
TEST_F(AnimationLibraryTest, PlayOnStartPlaysThePresetAndAFlightKeepsItsPath) {
  auto* spinner = engine::GameObject::Create("spinner")->AddComponent<VeskerAnimation>();
  spinner->type = VeskerAnimation::kTypeRotateBy;
  // A quarter of a turn: 0.25 * 360 gives the 90 degrees checked below.
  spinner->targetValue = {0.0f, 0.25f, 0.0f};
  spinner->time = 0.2f;
  spinner->playOnStart = true;
  auto* flight = engine::GameObject::Create("flight")->AddComponent<VeskerAnimation>();
  flight->pathPoints = {{0.0f, 0.0f, 3.0f}};
  flight->pathSeconds = 0.2f;
  Step();
  EXPECT_TRUE(spinner->IsPlaying());
  flight->Play();
  // The second call must not disturb the flight, which still ends at its one point, z 3.
  flight->Play();
  EXPECT_TRUE(flight->started);
  Steps(20);
  EXPECT_FALSE(spinner->IsPlaying());
  EXPECT_NEAR(std::abs(spinner->transform()->eulerAngles().y), 90.0f, 0.5f);
  EXPECT_NEAR(flight->transform()->localPosition().z, 3.0f, 1e-3f);
  EXPECT_FALSE(flight->IsPlaying());
}

}  // namespace
}  // namespace game
