/*
 * Holds one volume and pause flag for the whole process, shared by all listeners through static
 * calls.
 */
#include "engine/media/AudioListener.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct ListenerState {
  float volume = 1.0f;
  bool pause = false;
};

ListenerState& State() {
  // Built on the first call, so it is ready even during static initialisation.
  static ListenerState state;
  return state;
}

}  // namespace

float AudioListener::volume() { return State().volume; }
void AudioListener::SetVolume(float volume) { State().volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }
bool AudioListener::pause() { return State().pause; }
void AudioListener::SetPause(bool pause) { State().pause = pause; }
void AudioListener::ResetToStart() { State() = ListenerState{}; }

// Enters the engine's services.
namespace {
// Constructing this static hands ResetToStart to the services under the listener's key.
const Services::Entry kService(Service::AudioListener, &AudioListener::ResetToStart);
}  // namespace

}  // namespace engine
