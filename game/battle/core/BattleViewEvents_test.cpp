// The battle's view events: handed over oldest first and each once, the
// ones shown while a drain runs after the rest of it, and none lost when
// the battle restarts (or a showing fails) before the client took them.
#include "game/battle/core/BattleViewEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/CombatEntity.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// An event as a short text: its kind and the value a test tells apart.
std::string Text(const BattleViewEvent& event) {
  return std::visit(
      [](const auto& e) -> std::string {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, SoundPlayed>) return "sound " + e.name;
        if constexpr (std::is_same_v<T, NumberedSoundPlayed>) return "sound #" + std::to_string(e.soundId);
        if constexpr (std::is_same_v<T, AimFrozen>) return e.frozen ? "aim frozen" : "aim free";
        if constexpr (std::is_same_v<T, AimCleared>) return "aim cleared";
        if constexpr (std::is_same_v<T, StructureIndicatorSet>) {
          return std::string(e.structure ? "indicator" : "indicator of nothing") + (e.shown ? " on" : " off");
        }
        return "other";
      },
      event);
}

class BattleViewEventsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Battle::Restart();
    BattleViewEvents::Instance().Clear();
  }
  void TearDown() override {
    BattleViewEvents::Instance().Clear();
    Battle::Restart();
    RuntimeTest::TearDown();
  }

  // What one drain hands over, in its order.
  static std::vector<std::string> Drain() {
    std::vector<std::string> taken;
    BattleViewEvents::Instance().Drain([&](const BattleViewEvent& e) { taken.push_back(Text(e)); });
    return taken;
  }
};

TEST_F(BattleViewEventsTest, ADrainHandsEveryEventOnceInTheOrderQueued) {
  BattleViewEvents& events = BattleViewEvents::Instance();
  BattleViewEvents::Show(SoundPlayed{"horn"});
  BattleViewEvents::Show(AimFrozen{true});
  BattleViewEvents::Show(NumberedSoundPlayed{7});
  BattleViewEvents::Show(SoundPlayed{"horn"});
  BattleViewEvents::Show(AimCleared{});
  EXPECT_EQ(events.Size(), 5u);

  EXPECT_EQ(Drain(), (std::vector<std::string>{"sound horn", "aim frozen", "sound #7", "sound horn", "aim cleared"}));
  EXPECT_TRUE(events.Empty());
  EXPECT_TRUE(Drain().empty()) << "nothing is handed twice";

  BattleViewEvents::Show(AimFrozen{false});
  EXPECT_EQ(Drain(), (std::vector<std::string>{"aim free"})) << "a later step's events come in a later drain";
}

TEST_F(BattleViewEventsTest, EventsShownWhileDrainingComeAfterTheRestOfTheSameDrain) {
  BattleViewEvents& events = BattleViewEvents::Instance();
  BattleViewEvents::Show(SoundPlayed{"first"});
  BattleViewEvents::Show(SoundPlayed{"second"});
  std::vector<std::string> taken;
  int nestedHanded = 0;
  events.Drain([&](const BattleViewEvent& e) {
    taken.push_back(Text(e));
    if (taken.size() != 1) return;
    // Showing the first steps something that shows more, and asks for a
    // drain of its own: the one running hands it on, in its place.
    BattleViewEvents::Show(SoundPlayed{"echo"});
    events.Drain([&](const BattleViewEvent&) { ++nestedHanded; });
  });
  EXPECT_EQ(taken, (std::vector<std::string>{"sound first", "sound second", "sound echo"}));
  EXPECT_EQ(nestedHanded, 0);
  EXPECT_TRUE(events.Empty());
}

TEST_F(BattleViewEventsTest, NothingQueuedIsLostWhenTheBattleRestartsBeforeTheClientTakesIt) {
  BattleViewEvents* before = &BattleViewEvents::Instance();
  engine::GameObject* kept = engine::GameObject::Create("kept structure");
  engine::GameObject* gone = engine::GameObject::Create("gone structure");
  BattleViewEvents::Show(SoundPlayed{"last shot"});
  BattleViewEvents::Show(StructureIndicatorSet{kept->AddComponent<CombatEntity>(), true, 1});
  BattleViewEvents::Show(StructureIndicatorSet{gone->AddComponent<CombatEntity>(), false, 1});
  engine::Object::DestroyImmediate(gone);

  Battle::Restart();
  EXPECT_EQ(&BattleViewEvents::Instance(), before);
  // An event naming what is gone is still handed over; it names nothing.
  EXPECT_EQ(Drain(), (std::vector<std::string>{"sound last shot", "indicator on", "indicator of nothing off"}));
  engine::Object::DestroyImmediate(kept);
}

TEST_F(BattleViewEventsTest, AFaultInShowingOneEventLeavesTheOnesAfterItForTheNextDrain) {
  BattleViewEvents& events = BattleViewEvents::Instance();
  for (const char* name : {"a", "b", "c"}) BattleViewEvents::Show(SoundPlayed{name});
  std::vector<std::string> taken;
  EXPECT_THROW(events.Drain([&](const BattleViewEvent& e) {
    taken.push_back(Text(e));
    if (taken.size() == 2) throw std::out_of_range("no such sound");
  }),
               std::out_of_range);
  EXPECT_EQ(events.Size(), 1u);
  EXPECT_EQ(Drain(), (std::vector<std::string>{"sound c"}));
  EXPECT_EQ(taken, (std::vector<std::string>{"sound a", "sound b"}));
}

}  // namespace
}  // namespace game
