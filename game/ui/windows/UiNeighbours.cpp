#include "game/ui/windows/UiNeighbours.h"

#include "engine/media/Camera.h"

namespace game {
namespace {

struct Sources {
  UiNeighbours::StepSource step;
  UiNeighbours::CounterSource counter;
  UiNeighbours::CameraSource camera;
  UiNeighbours::SoundSink sound;
  UiNeighbours::LinkSource link;
};

Sources& S() {
  static Sources sources;
  return sources;
}

}  // namespace

int32_t UiNeighbours::TutorialStep() { return S().step ? S().step() : 0; }

int64_t UiNeighbours::BattleStatValue(std::string_view key) { return S().counter ? S().counter(key) : 0; }

engine::Camera* UiNeighbours::MainCamera() { return S().camera ? S().camera() : engine::Camera::main(); }

void UiNeighbours::PlaySound(int32_t soundId) {
  if (S().sound) S().sound(soundId);
}

std::string UiNeighbours::ConfiguredLink() { return S().link ? S().link() : std::string(); }

void UiNeighbours::SetTutorialStepSource(StepSource source) { S().step = std::move(source); }
void UiNeighbours::SetBattleStatSource(CounterSource source) { S().counter = std::move(source); }
void UiNeighbours::SetMainCameraSource(CameraSource source) { S().camera = std::move(source); }
void UiNeighbours::SetSoundSink(SoundSink sink) { S().sound = std::move(sink); }
void UiNeighbours::SetLinkSource(LinkSource source) { S().link = std::move(source); }

void UiNeighbours::ResetForTesting() { S() = Sources{}; }

}  // namespace game
