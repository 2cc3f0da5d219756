/*
 * Update compares the count, seed and colour with those of the last run and calls Seed when one
 * differs. Seed removes the old copies, then draws place, turn, size and tint for each new one
 * from a generator started from the seed. The copies become children of this object and are listed
 * in objects, so that the next run can remove them.
 */
#include "game/camera/object_seeder.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/base/random.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

void ObjectSeeder::Describe(glow::ClassBuilder<ObjectSeeder>& c) {
  c.Field("color", &ObjectSeeder::color);
  c.Field("material", &ObjectSeeder::material);
  c.Field("sprites", &ObjectSeeder::sprites);
  c.Field("boundA", &ObjectSeeder::boundA);
  c.Field("boundB", &ObjectSeeder::boundB);
  c.Field("filler", &ObjectSeeder::filler);
  c.Field("seed", &ObjectSeeder::seed);
  c.Op("Seed", &ObjectSeeder::Seed);
}
GLOW_COMPONENT(ObjectSeeder)

void ObjectSeeder::Update() {
  // The corners, templates and material are not watched; a change to those shows at the next Seed.
  if (applied && filler == lastFiller && seed == lastSeed && color == lastColor) return;
  Seed();
}

void ObjectSeeder::Seed() {
  if (material) material->SetColor(color);
  applied = true;
  lastColor = color;
  lastSeed = seed;
  lastFiller = filler;
  glow::Scene* scene = object()->scene();
  for (auto& o : objects)
    if (o) {
      // Hidden first, so that the old copy is not seen beside the new layout while it waits to be
      // destroyed.
      o->SetActive(false);
      scene->Destroy(o.get());
    }
  objects.clear();
  if (!boundA || !boundB) return;
  const glow::Vec3 a = boundA->transform().position(), b = boundB->transform().position();
  // A generator of its own: the layout depends on the seed alone, and the game's generator
  // (which keeps recorded runs repeatable) is left as it was.
  glow::Random random(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  for (const glow::TemplateRef& t : sprites)
    for (int i = 0; i < filler; ++i) {
      // The order of the draws is part of the layout: swapping two of them would change what every
      // seed produces. With corners at x 2 and 10, a draw of 0.25 gives 4.
      const float x = a.x + std::abs(b.x - a.x) * random.Value();
      const float y = a.y - std::abs(b.y - a.y) * random.Value();
      const glow::Quat turn = glow::Quat::FromAngle(random.Range(0.0f, 360.0f));
      const float size = random.Range(0.75f, 1.25f);
      const float grey = random.Range(0.65f, 0.85f);
      // The grey is at most 0.85 and each channel adds at most 0.15, so no channel goes above 1.
      const glow::Color tint{grey + random.Range(0.0f, 0.15f), grey + random.Range(0.0f, 0.15f),
                             grey + random.Range(0.0f, 0.15f), 1};
      glow::SceneObject* copy = scene->Instantiate(t, {x, y, 5}, turn, object());
      if (!copy) continue;
      copy->transform().SetLocalScale(copy->transform().localScale() * size);
      copy->SetActive(true);
      for (auto* r : copy->GetComponentsInChildren<glow::SpriteRenderer>(true)) r->color = tint;
      objects.push_back(copy);
    }
}
