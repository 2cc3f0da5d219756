#pragma once
// Shows the frame rate, measured over 1 / updateRate seconds, in a text label.
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_label.h"

class Fps : public glow::Behaviour {
 public:
  float updateRate = 4;  // readings per second
  glow::Ref<glow::UILabel> textPanel;

  static void Describe(glow::ClassBuilder<Fps>& c);

  void Update() override;
  float rate() const { return lastRate; }

 private:
  int frameCount = 0;
  float accumulated = 0;
  float lastRate = 0;
};
