#include "game/bosses/release_followers.h"

#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "game/core/boolean.h"
#include "game/level/follower.h"

std::vector<glow::SceneObject*> ReleaseFollowers(glow::Scene& scene, const glow::TemplateRef& follower, glow::Vec3 at,
                                                 float spread, int count, glow::SceneObject* target) {
  std::vector<glow::SceneObject*> made;
  if (!follower) return made;
  glow::Random& random = glow::GetRandom();
  for (int i = 0; i < count; ++i) {
    const glow::Vec3 where{at.x + random.Range(-spread, spread), at.y + random.Range(-spread, spread), 0};
    glow::SceneObject* o = scene.Instantiate(follower, where, glow::Quat{});
    if (!o) continue;
    made.push_back(o);
    o->SetActive(true);
    auto* f = o->GetComponent<Follower>();
    if (!f) continue;
    const Boolean started{true};
    f->LevelStartEventStarted(&started);
    // Set as a placed follower's target: its first frame heads there and says so (a change
    // of target made before that frame would be taken back by it).
    if (target) f->target = target;
  }
  return made;
}
