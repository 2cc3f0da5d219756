#pragma once
// Bosses let followers go during their fights: copies of a follower template appear around a
// point, already in a started level, each heading for `target` if one is given (else free).
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_ref.h"

void ReleaseFollowers(glow::Scene& scene, const glow::TemplateRef& follower, glow::Vec3 at, float spread, int count,
                      glow::SceneObject* target = nullptr);
