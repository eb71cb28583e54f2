/*
 * Checks particle systems and the legacy emitter by stepping the runtime in fixed frames and
 * comparing exact counts and states. Most expected numbers follow from the frame length, with
 * rates chosen to give one particle a frame. The cases cover the delay and duration window,
 * lifetimes, the cap, calls that reach children, automatic play and the emitter's switch.
 */
#include "engine/media/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/media/ParticleEmitter.h"
#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

constexpr float kFrame = 0.125f;

class ParticleSystemTest : public RuntimeTest {
 protected:
  ParticleSystem* NewSystem(const std::string& name = "fx", Transform* parent = nullptr) {
    auto* system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    // Turned off before any frame runs, so the first Start does not play the system and each test
    // decides when it begins.
    system->SetPlayOnAwake(false);
    return system;
  }
};

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDelayAndDuration) {
  struct Case {
    float delay;
    float delayAddedAfterPlay;  // as a delay randomizer does in its Start
    float timeScale;
    int framesToStop;  // of kFrame seconds, duration 1 s
  };
  // Frames are (delay + 1 s) / (0.125 s * time scale): 1.5 / 0.125 is 12, and at double speed 1.5
  // / 0.25 is 6. The third case reaches the same 12 with half its delay added after Play.
  const Case cases[] = {{0.0f, 0.0f, 1.0f, 8}, {0.5f, 0.0f, 1.0f, 12}, {0.25f, 0.25f, 1.0f, 12}, {0.5f, 0.0f, 2.0f, 6}};
  for (const Case& c : cases) {
    ParticleSystem* system = NewSystem();
    system->SetLoop(false);
    system->SetDuration(1.0f);
    system->SetStartDelay(c.delay);
    Time::SetTimeScale(c.timeScale);
    system->Play();
    system->SetStartDelay(system->startDelay() + c.delayAddedAfterPlay);
    // Stops one frame short, so the pair of checks pins the exact frame of the stop.
    Steps(c.framesToStop - 1, kFrame);
    EXPECT_TRUE(system->isPlaying()) << "case " << (&c - cases);
    Step(kFrame);
    EXPECT_FALSE(system->isPlaying()) << "case " << (&c - cases);
    EXPECT_TRUE(system->isStopped());
    Object::Destroy(system->gameObject());
  }
}

TEST_F(ParticleSystemTest, EmissionWaitsOutTheDelayAndStoppedParticlesLiveOut) {
  ParticleSystem* system = NewSystem();
  system->emission().rateOverTime = 8.0f;  // one particle per frame
  system->SetStartLifetime(0.5f);          // four frames
  system->SetStartDelay(0.25f);
  system->Play();
  Step(kFrame);
  EXPECT_FALSE(system->isEmitting());
  // The clock now equals the delay, so the overlap with the emission window is still empty and the
  // count stays 0.
  Step(kFrame);
  EXPECT_EQ(system->particleCount(), 0);
  Steps(8, kFrame);
  EXPECT_TRUE(system->isEmitting());
  EXPECT_EQ(system->particleCount(), 4);  // born one a frame, each gone after four

  system->Stop();
  EXPECT_TRUE(system->isStopped());
  EXPECT_TRUE(system->IsAlive());
  // The four particles were born on successive frames, so one dies per frame and the youngest is
  // left after three.
  Steps(3, kFrame);
  EXPECT_EQ(system->particleCount(), 1);
  Step(kFrame);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->IsAlive());

  system->Play();
  system->emission().enabled = false;
  // Four frames pass the 0.25 s delay, so the empty list comes from the disabled module and not
  // from waiting.
  Steps(4, kFrame);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitIsRecordedWhetherPlayingOrNot) {
  ParticleSystem* system = NewSystem();
  system->SetMaxParticles(6);
  system->Emit(4);
  system->Emit(4);
  // The count records requests: 4 + 4 is 8, though only two of the second four fit under the cap
  // of 6.
  EXPECT_EQ(system->emittedCount(), 8);
  EXPECT_EQ(system->particleCount(), 6);  // capped
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  system->Emit(2);
  system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
  ParticleSystem* parent = NewSystem("root");
  ParticleSystem* child = NewSystem("spark", parent->transform());
  child->gameObject()->SetActive(false);  // inactive children are reached too
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying());
  // Restarts the parent alone in effect, since the child is still playing and ignores the call.
  parent->Play();
  parent->Pause();
  EXPECT_TRUE(child->isPaused());
  parent->Stop();
  EXPECT_TRUE(parent->isStopped());
  EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeReadsTheSettingOnceTheBuilderIsDone) {
  auto* automatic = GameObject::Create("auto")->AddComponent<ParticleSystem>();
  auto* manual = GameObject::Create("manual")->AddComponent<ParticleSystem>();
  manual->SetPlayOnAwake(false);
  // Start runs in this first frame, after the builder has changed manual's setting.
  Step(kFrame);
  EXPECT_TRUE(automatic->isPlaying());
  EXPECT_FALSE(manual->isPlaying());

  automatic->gameObject()->SetActive(false);
  EXPECT_TRUE(automatic->isStopped());
  // The system has started by now, so OnEnable plays it at once and no frame is needed.
  automatic->gameObject()->SetActive(true);
  EXPECT_TRUE(automatic->isPlaying());
}

TEST_F(ParticleSystemTest, TheLegacyEmitterEmitsWhileItsSwitchIsOn) {
  auto* emitter = GameObject::Create("smoke")->AddComponent<ParticleEmitter>();
  emitter->SetMinEmission(4.0f);
  emitter->SetMaxEmission(12.0f);  // 8 a second: one a frame
  emitter->SetMinEnergy(1.0f);
  emitter->SetMaxEnergy(1.0f);
  emitter->SetWorldVelocity(Vector3(0.0f, 8.0f, 0.0f));
  Steps(4, kFrame);
  EXPECT_EQ(emitter->particleCount(), 4);
  // Born at the end of the first frame, the oldest particle moves 8 * 0.125 in each of the next
  // three and loses 0.375 of its 1 s.
  EXPECT_FLOAT_EQ(emitter->particles().front().position.y, 3.0f);  // moved for three frames
  EXPECT_FLOAT_EQ(emitter->particles().front().energy, 0.625f);

  emitter->SetEmit(false);
  Step(kFrame);
  EXPECT_EQ(emitter->particleCount(), 4);
  emitter->ClearParticles();
  emitter->Emit(3);
  emitter->Emit();  // the middle of the emission range
  // Three by count plus eight, the middle of 4 and 12.
  EXPECT_EQ(emitter->particleCount(), 11);

  std::vector<Particle> kept = emitter->particles();
  kept.resize(2);
  emitter->SetParticles(kept);
  EXPECT_EQ(emitter->particleCount(), 2);
  emitter->SetEnabled(false);
  // Twenty frames are 2.5 s, well past the 1 s of energy, so ageing would have emptied the list.
  Steps(20, kFrame);
  EXPECT_EQ(emitter->particleCount(), 2);  // a disabled emitter does not age its particles
}

}  // namespace
}  // namespace engine
