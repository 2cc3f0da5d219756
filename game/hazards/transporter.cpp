/*
 * Carries a bumped follower to its goal in two jumps. A contact that passes the checks in
 * OnCollisionEnter is noted in inTransit and set on the pause point at once; a routine of its own
 * then counts the pause down and sets it on the exit. Both jumps go through MoveTo and are
 * announced by an event carrying the follower. The countdown does not look at isActive, so
 * switching off turns new bumps away but still delivers followers already under way.
 */
#include "game/hazards/transporter.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/contact.h"
#include "engine/physics/volume.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/event_handler.h"

void Transporter::Describe(glow::ClassBuilder<Transporter>& c) {
  c.Field("isActive", &Transporter::isActive);
  c.Field("skipPause", &Transporter::skipPause);
  c.Field("pauseTime", &Transporter::pauseTime, glow::AtLeast(0));
  c.Field("pause", &Transporter::pause);
  c.Field("exit", &Transporter::exit);
  c.Field("animator", &Transporter::animator);
  c.Field("snatchAudioSource", &Transporter::snatchAudioSource);
  c.Field("setDownAudioSource", &Transporter::setDownAudioSource);
  c.Field("trailTemplate", &Transporter::trailTemplate);
  c.Field("trailSpacing", &Transporter::trailSpacing, glow::AtLeast(0.1));
  c.Op("MakeActive", &Transporter::MakeActive);
  c.Op("MakeInactive", &Transporter::MakeInactive);
  c.Op("Released", &Transporter::Released);
}
GLOW_COMPONENT(Transporter)

void Transporter::Start() {
  // Goes through the setter although the value stays the same, so that the animator's "active"
  // agrees with the scene's setting from the start.
  SetIsActive(isActive);
  if (!pause || !exit) return;
  DotTrail(transform().position(), pause->transform().position());
  DotTrail(pause->transform().position(), exit->transform().position());
}

void Transporter::SetIsActive(bool on) {
  isActive = on;
  if (animator) animator->SetBool("active", on);
}

void Transporter::DotTrail(glow::Vec3 from, glow::Vec3 to) {
  if (!trailTemplate) return;
  const glow::Vec3 way = to - from;
  // Rounding down keeps the dots at least trailSpacing apart: a way of 3 at 0.9 gives 3 gaps, so
  // dots stand at 1/3 and 2/3, 1 unit apart. Fewer than 2 gaps leave no dot. Only the flat length
  // counts, while z is blended along the way.
  const int gaps = static_cast<int>(std::floor(way.xy().Length() / trailSpacing));
  for (int i = 1; i < gaps; ++i) {
    const glow::Vec3 at = from + way * (static_cast<float>(i) / static_cast<float>(gaps));
    glow::SceneObject* dot = object()->scene()->Instantiate(trailTemplate, at, glow::Quat{}, object());
    if (dot) dot->SetActive(true);
  }
}

void Transporter::OnCollisionEnter(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherVolume ? contact.otherVolume->object() : nullptr;
  if (!isActive || !other || !other->CompareTag("Follower") || InTransit(other)) return;
  // Noted before the move, so that another bump during the pause is turned away by InTransit.
  inTransit.emplace_back(other);
  TransportToPause(other);
  StartRoutine(TransportAfterPause(pauseTime, other));
}

bool Transporter::InTransit(const glow::SceneObject* follower) const {
  return std::any_of(inTransit.begin(), inTransit.end(), [follower](const auto& r) { return r.get() == follower; });
}

void Transporter::MoveTo(glow::SceneObject* follower, const glow::SceneObject* point) {
  if (!follower || !point) return;
  glow::Transform& t = follower->transform();
  const glow::Vec3 to = point->transform().position();
  // The follower keeps its own z, and with it its depth in the scene.
  t.SetPosition({to.x, to.y, t.position().z});
}

void Transporter::TransportToPause(glow::SceneObject* follower) {
  MoveTo(follower, pause.get());
  if (animator) animator->SetTrigger("snatch");
  if (snatchAudioSource) snatchAudioSource->Play();
  EventHandler::DispatchEvent(EVENT_TRANSPORTED_TO_PAUSE, follower);
}

// Counted down from the frame of the bump, so that without a pause the follower passes the
// pause point and reaches the exit in that same frame.
glow::Routine Transporter::TransportAfterPause(float time, glow::Ref<glow::SceneObject> follower) {
  for (;;) {
    // skipPause is read again each frame, so setting it ends a pause already running. With 0.5 s
    // and frames of 0.2 s the time goes 0.5, 0.3, 0.1, -0.1, and the exit comes three frames after
    // the bump.
    if (time <= 0 || skipPause) {
      // Taken off the list before the exit jump, so the follower can be snatched again from then
      // on. References whose object is gone are dropped along with it.
      std::erase_if(inTransit, [&follower](const auto& r) { return !r || r.get() == follower.get(); });
      if (follower) TransportToExit(follower.get());
      co_return;
    }
    time -= glow::GetTime().deltaTime;
    co_await glow::NextFrame();
  }
}

void Transporter::TransportToExit(glow::SceneObject* follower) {
  MoveTo(follower, exit.get());
  if (animator) animator->SetTrigger("setDown");
  if (setDownAudioSource) setDownAudioSource->Play();
  EventHandler::DispatchEvent(EVENT_TRANSPORTED, follower);
}
