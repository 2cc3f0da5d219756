#pragma once
// Where the game is heard from (usually on the camera), and the one volume all sound goes
// through. The volume belongs to the process, not to a scene: a fade to black turns it
// down and the next scene's fade-in turns it up again.
#include "engine/scene/component.h"

namespace glow {

class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// 0 (silent) to 1 (full); values outside are clamped.
void SetListenerVolume(float volume);
float ListenerVolume();
// A muted run (--mute) keeps its volume setting but is not heard.
void SetAudioMuted(bool muted);
bool AudioMuted();

}  // namespace glow
