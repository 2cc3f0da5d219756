#pragma once
// Bosses let followers go during their fights: copies of a follower template appear around a
// point, already in a started level, each heading for `target` if one is given (else free).
// Answers the followers made, for a boss that must tell them from the level's own.
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_ref.h"

std::vector<glow::SceneObject*> ReleaseFollowers(glow::Scene& scene, const glow::TemplateRef& follower, glow::Vec3 at,
                                                 float spread, int count, glow::SceneObject* target = nullptr);
