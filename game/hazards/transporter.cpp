#include "game/hazards/transporter.h"

#include <algorithm>

#include "engine/physics/contact.h"
#include "engine/physics/volume.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene_object.h"
#include "game/core/event_handler.h"

void Transporter::Describe(glow::ClassBuilder<Transporter>& c) {
  c.Field("isActive", &Transporter::isActive);
  c.Field("skipPause", &Transporter::skipPause);
  c.Field("pauseTime", &Transporter::pauseTime, glow::AtLeast(0));
  c.Field("pause", &Transporter::pause);
  c.Field("exit", &Transporter::exit);
  c.Op("MakeActive", &Transporter::MakeActive);
  c.Op("MakeInactive", &Transporter::MakeInactive);
  c.Op("Released", &Transporter::Released);
}
GLOW_COMPONENT(Transporter)

void Transporter::OnCollisionEnter(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherVolume ? contact.otherVolume->object() : nullptr;
  if (!isActive || !other || !other->CompareTag("Follower") || InTransit(other)) return;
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
  t.SetPosition({to.x, to.y, t.position().z});
}

void Transporter::TransportToPause(glow::SceneObject* follower) {
  MoveTo(follower, pause.get());
  EventHandler::DispatchEvent(EVENT_TRANSPORTED_TO_PAUSE, follower);
}

// Counted down from the frame of the bump, so that without a pause the follower passes the
// pause point and reaches the exit in that same frame.
glow::Routine Transporter::TransportAfterPause(float time, glow::Ref<glow::SceneObject> follower) {
  for (;;) {
    if (time <= 0 || skipPause) {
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
  EventHandler::DispatchEvent(EVENT_TRANSPORTED, follower);
}
