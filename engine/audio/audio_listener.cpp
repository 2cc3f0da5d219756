/*
 * Keeps one volume and one mute flag for the process and sends the resulting gain to the device
 * whenever either changes. The component only tells the audio system which listener is enabled.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/class_builder.h"

namespace glow {
namespace {

float g_volume = 1;
bool g_muted = false;

// The first call opens the device, so UseSilence has to come before any volume or mute setting.
void Push() { AudioDevice::Get().SetListenerGain(g_muted ? 0.0f : g_volume); }

}  // namespace

void SetListenerVolume(float volume) {
  g_volume = std::clamp(volume, 0.0f, 1.0f);
  Push();
}

float ListenerVolume() { return g_volume; }

void SetAudioMuted(bool muted) {
  g_muted = muted;
  Push();
}

bool AudioMuted() { return g_muted; }

void AudioListener::OnEnable() {
  if (AudioSystem* s = AudioSystem::Get()) s->SetListener(this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* s = AudioSystem::Get()) s->ClearListener(this);
}

}  // namespace glow

using glow::AudioListener;
GLOW_COMPONENT(AudioListener)
