#pragma once
// The properties one animator drives, found on its object tree. Each frame the layers blend
// their values in, then Apply writes them out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/scene/ref.h"

namespace glow {

class SceneObject;
class Component;
struct AnimController;

class AnimBindings {
 public:
  // Finds every property of the controller below `root` and notes its present value, the
  // pose a layer of less than full weight mixes with. A property whose object or component
  // is missing is left alone; Rebind looks for it again (children made after the animator)
  // and logs the ones still missing, once.
  void Bind(SceneObject& root, const AnimController& controller);
  void Rebind(SceneObject& root);

  // A flag or text is written only when it changes, so code may still set it between keys;
  // Invalidate makes the next value count as a change (on entering a state).
  void Invalidate(int binding);

  void BeginPose();
  void Blend(int binding, int firstChannel, int count, const float* values, float weight);
  void BlendText(int binding, const std::string* text, float weight);
  void Apply();

 private:
  struct Target {
    const BindingKey* key = nullptr;
    Ref<SceneObject> object;
    Ref<Component> component;
    bool found = false;
    bool reported = false;
    float rest[4] = {0, 0, 0, 0};
    float value[4] = {0, 0, 0, 0};
    uint8_t mask = 0;  // channels written this frame
    const std::string* text = nullptr;
    // Last flag or text written (flags as 0 or 1); -1 / null: write the next one regardless.
    float lastFlag = -1;
    const std::string* lastText = nullptr;
  };

  bool Resolve(SceneObject& root, Target& t, bool report);
  void Read(const Target& t, float* out) const;
  void Write(Target& t);

  std::string owner_;  // for log lines: the animator's object path and its controller
  std::vector<Target> targets_;
};

}  // namespace glow
