/*
 * Carries one figure through waiting, flight and shrinking. Start draws the random values and
 * parks the body without gravity. FixedUpdate then does the rest: it counts time up to the wait,
 * calls Throw once, announces the throw by event, and from then on tests whether the figure has
 * passed the player. The flags shooted and arrived mark the phase and are not set back during a
 * run.
 */
#include "game/screens/follower_on_status.h"

#include <cmath>
#include <memory>

#include "engine/physics/body.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"

namespace {

// A rotation drawn uniformly over all 3D rotations (Shoemake's method).
glow::Quat UniformRotation(glow::Random& random) {
  const float u1 = random.Value(), u2 = random.Value() * 6.2831853f, u3 = random.Value() * 6.2831853f;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace

void FollowerOnStatus::Describe(glow::ClassBuilder<FollowerOnStatus>& c) {
  c.Field("waitMin", &FollowerOnStatus::waitMin);
  c.Field("waitMax", &FollowerOnStatus::waitMax);
  c.Field("speedMin", &FollowerOnStatus::speedMin);
  c.Field("speedMax", &FollowerOnStatus::speedMax);
  c.Field("audioSource", &FollowerOnStatus::audioSource);
  c.Field("audioClips", &FollowerOnStatus::audioClips);
}
GLOW_COMPONENT(FollowerOnStatus)

void FollowerOnStatus::Start() {
  glow::Scene* scene = object()->scene();
  glow::Random& random = glow::GetRandom();
  player = scene->FindWithTag("Player");
  respawn = scene->FindWithTag("Respawn");
  if (respawn) transform().SetPosition(respawn->transform().position());

  if (audioSource) {
    // The integer Range has to exclude its upper bound here, as an index equal to size() would lie
    // past the last clip.
    if (!audioClips.empty()) audioSource->clip = audioClips[random.Range(0, static_cast<int>(audioClips.size()))];
    audioSource->pitch += random.Range(-0.25f, 0.25f);
    audioSource->volume += random.Range(-0.05f, 0.05f);
  }
  shooted = false;

  wait = random.Range(waitMin, waitMax);
  speed = random.Range(speedMin, speedMax);
  randomY = random.Range(-3.0f, 3.0f);
  randomDir = random.Range(-1, 1);
  // Zero would cancel the torque in Throw, so it is turned into +1.
  if (randomDir == 0) randomDir = 1;

  glow::Vec3 p = transform().position();
  p.y += random.Range(-0.75f, 0.75f);
  transform().SetPosition(p);

  const glow::Vec3 angles = transform().rotation().EulerAngles();
  const float spin = UniformRotation(random).EulerAngles().z;
  transform().SetRotation(glow::Quat::Euler(angles.x, angles.y, spin));

  // A figure waiting its turn must be seen waiting, not falling off the screen.
  if (auto* body = GetComponent<glow::Body>()) {
    // The scale is read before it is zeroed, because Throw needs the body's own value back.
    flyingGravityScale = body->gravityScale;
    body->gravityScale = 0;
    Hold(*body);
  }
}

void FollowerOnStatus::Hold(glow::Body& body) {
  body.SetVelocity({0, 0});
  body.SetAngularVelocity(0);
}

void FollowerOnStatus::FixedUpdate() {
  if (shooted) {
    // Testing arrived first keeps the shrinking going even if the figure drifts back over the
    // column.
    if (arrived || ReachedPlayer()) ShrinkAway();
    return;
  }
  if (time < wait) {
    if (auto* body = GetComponent<glow::Body>()) Hold(*body);
    time += glow::GetTime().fixedDeltaTime;
    return;
  }
  Throw();
  shooted = true;
  if (audioSource) audioSource->Play();
  EventHandler::DispatchEvent(EVENT_SHOOTED, std::make_shared<Boolean>(true));
}

// The push grows with distance: at speed 20, a player 5 to the right and 2 above with randomY 1
// gives a force of (100, 60). Without a player the target is the figure's own place, so only
// randomY pushes it.
void FollowerOnStatus::Throw() {
  const glow::Vec3 p = transform().position();
  const glow::Vec3 target = player ? player->transform().position() : p;
  throwSide = target.x >= p.x ? 1.0f : -1.0f;
  auto* body = GetComponent<glow::Body>();
  if (!body) return;
  body->gravityScale = flyingGravityScale;
  body->AddForce({(target.x - p.x) * speed, (target.y + randomY - p.y) * speed});
  body->AddTorque(speed * static_cast<float>(randomDir));
}

// Across the player's column from where it was thrown.
bool FollowerOnStatus::ReachedPlayer() const {
  // Thrown from x -4 at a player at 3, throwSide is 1: at x 2 the product is 1, at 3.5 it is -0.5
  // and counts as reached. Without a player this stays false.
  return player && (player->transform().position().x - transform().position().x) * throwSide <= 0;
}

// A few physics steps of shrinking, then the figure is gone into the counter.
void FollowerOnStatus::ShrinkAway() {
  arrived = true;
  // From scale 1 the eighth step leaves about 0.058 and the ninth gives 0.040, below the limit, so
  // the figure is switched off then.
  const glow::Vec3 s = transform().localScale() * 0.7f;
  if (std::abs(s.x) < 0.05f) object()->SetActive(false);
  else transform().SetLocalScale({s.x, s.y, transform().localScale().z});
}
