#pragma once
// Engine-internal: Box2D fixtures from an outline, and body mass. Fixtures are all made with
// density 0 so that Box2D never works out a mass of its own: the mass is Body::mass, spread
// over the solid fixtures' area (ApplyMass).
#include <vector>

#include "engine/physics/outline.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace glow::physics {

// `bodySpace` is in the body's frame; pieces Box2D would reject are left out.
void CreateFixtures(b2Body& body, const Outline& bodySpace, const b2FixtureDef& def, std::vector<b2Fixture*>& out);

// Gives a dynamic body `mass`, centred and spread as its solid fixtures are. A body with no
// solid area turns like a disc of diameter 1 around its origin.
void ApplyMass(b2Body& body, float mass);

}  // namespace glow::physics
