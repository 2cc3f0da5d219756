/*
 * Ties a controller's numbered bindings to live objects and components, and carries each frame's
 * blended values to them. Bind makes one target per binding in the same order, so the binding
 * number given to Blend, BlendText and Invalidate indexes targets_ directly. A frame goes
 * BeginPose, then the layers' Blend and BlendText calls, then Apply; the mask and text of each
 * target hold the result in between. Targets point into the controller's bindings and the clips'
 * texts, so those must stay in place while the targets are used.
 */
#include "engine/anim/anim_bindings.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/anim/controller.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

// Matches the exact class description by address, and the first such component wins.
Component* FindComponentOf(const SceneObject& o, const ComponentClass* cls) {
  for (auto& c : o.components())
    if (&c->componentClass() == cls) return c.get();
  return nullptr;
}

std::string Describe(const BindingKey& k) {
  std::string s = k.path.empty() ? "the object" : "'" + k.path + "'";
  if (k.component) s += " " + k.component->name;
  return s;
}

}  // namespace

void AnimBindings::Bind(SceneObject& root, const AnimController& controller) {
  owner_ = root.path() + " (" + controller.name + ")";
  targets_.assign(controller.bindings.size(), Target{});
  for (size_t i = 0; i < targets_.size(); ++i) {
    targets_[i].key = &controller.bindings[i];
    Resolve(root, targets_[i], false);
  }
}

void AnimBindings::Rebind(SceneObject& root) {
  for (auto& t : targets_)
    if (!t.found) Resolve(root, t, true);
}

// The rest pose is read at the moment of finding, so a target found late by Rebind rests at the
// value it had then, not at the one from Bind.
bool AnimBindings::Resolve(SceneObject& root, Target& t, bool report) {
  const BindingKey& k = *t.key;
  SceneObject* o = k.path.empty() ? &root : root.Find(k.path);
  Component* c = o && k.component ? FindComponentOf(*o, k.component) : nullptr;
  t.found = o && (!k.component || c);
  if (!t.found) {
    if (report && !t.reported) {
      spdlog::error("Animator on {}: {} to animate is missing{}", owner_, Describe(k),
                    o ? " (no such component there)" : "");
      t.reported = true;
    }
    return false;
  }
  t.object = o;
  t.component = c;
  Read(t, t.rest);
  return true;
}

void AnimBindings::Invalidate(int binding) {
  targets_[binding].lastFlag = -1;
  targets_[binding].lastText = nullptr;
}

void AnimBindings::BeginPose() {
  for (auto& t : targets_) {
    t.mask = 0;
    t.text = nullptr;
  }
}

void AnimBindings::Blend(int binding, int firstChannel, int count, const float* values, float weight) {
  Target& t = targets_[binding];
  for (int i = 0; i < count; ++i) {
    const int c = firstChannel + i;
    const uint8_t bit = static_cast<uint8_t>(1u << c);
    if (weight >= 1) {
      t.value[c] = values[i];
    } else {
      // The first layer to touch a channel mixes with the rest value, later ones with the result
      // so far. With rest 10, a layer at weight 0.5 playing 20 gives 15, and a second at 0.5
      // playing 5 gives 10.
      const float base = (t.mask & bit) ? t.value[c] : t.rest[c];
      t.value[c] = base + (values[i] - base) * weight;
    }
    t.mask |= bit;
  }
}

void AnimBindings::BlendText(int binding, const std::string* text, float /*weight*/) {
  // Text cannot be mixed: any layer that plays it takes over, the last one winning.
  targets_[binding].text = text;
}

void AnimBindings::Apply() {
  for (auto& t : targets_)
    if (t.found && (t.mask || t.text)) Write(t);
}

void AnimBindings::Read(const Target& t, float* out) const {
  const BindingKey& k = *t.key;
  SceneObject* o = t.object.get();
  switch (k.target) {
    case TrackTarget::Position: {
      Vec3 p = o->transform().localPosition();
      out[0] = p.x, out[1] = p.y, out[2] = p.z;
      break;
    }
    case TrackTarget::Rotation: out[0] = o->transform().localRotation().Angle(); break;
    case TrackTarget::Scale: {
      Vec3 s = o->transform().localScale();
      out[0] = s.x, out[1] = s.y, out[2] = s.z;
      break;
    }
    case TrackTarget::Active: out[0] = o->activeSelf() ? 1.0f : 0.0f; break;
    case TrackTarget::Enabled: out[0] = t.component->enabled() ? 1.0f : 0.0f; break;
    case TrackTarget::Floats: k.field->getFloats(*t.component.get(), out); break;
    case TrackTarget::Text: break;
  }
}

void AnimBindings::Write(Target& t) {
  const BindingKey& k = *t.key;
  SceneObject* o = t.object.get();
  Component* c = t.component.get();
  if (!o || (k.component && !c)) return;  // destroyed since
  float v[4];
  // Channels no layer drove keep their present value. For a position the full mask is 7; a clip
  // moving only y leaves mask 2, so x and z are read back from the object first.
  if (k.target != TrackTarget::Text && unsigned{t.mask} != (1u << k.channels) - 1) Read(t, v);
  for (int i = 0; i < k.channels; ++i)
    if (t.mask & (1u << i)) v[i] = t.value[i];
  switch (k.target) {
    case TrackTarget::Position: o->transform().SetLocalPosition({v[0], v[1], v[2]}); break;
    case TrackTarget::Rotation: o->transform().SetLocalRotation(Quat::FromAngle(v[0])); break;
    case TrackTarget::Scale: o->transform().SetLocalScale({v[0], v[1], v[2]}); break;
    case TrackTarget::Active:
    case TrackTarget::Enabled: {
      // Blended flags can fall between 0 and 1; exactly 0.5 counts as off.
      const float flag = v[0] > 0.5f ? 1.0f : 0.0f;
      if (flag == t.lastFlag) return;
      t.lastFlag = flag;
      if (k.target == TrackTarget::Active) o->SetActive(flag > 0);
      else c->SetEnabled(flag > 0);
      break;
    }
    case TrackTarget::Floats:
      // Mixing can leave a fraction in a whole-number field: halfway between 2 and 3 is written as
      // 3.
      if (k.whole)
        for (int i = 0; i < k.channels; ++i) v[i] = std::round(v[i]);
      k.field->setFloats(*c, v);
      break;
    case TrackTarget::Text:
      if (t.lastText && *t.lastText == *t.text) return;
      t.lastText = t.text;
      k.field->setString(*c, *t.text);
      break;
  }
}

}  // namespace glow
