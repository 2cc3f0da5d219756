// The small effects level builders attach: layers and lights that move with the camera or
// the creature, scrolling pictures, the creature's trail, seeded decoration, the frame-rate
// label, the music and the draw notice passed up to parents.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/message.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_label.h"
#include "game/camera/animate_uv.h"
#include "game/camera/follow_player.h"
#include "game/camera/fps.h"
#include "game/camera/look_at_player.h"
#include "game/camera/music.h"
#include "game/camera/object_seeder.h"
#include "game/camera/paralax_scrolling.h"
#include "game/camera/player_trail.h"
#include "game/camera/sprite_render_wrapper.h"
#include "game/camera/z_axis_zoom_on_player_velocity.h"
#include "game/level/level.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Puts small effects into a world with a tagged player, moves the player or the camera by hand,
// and reads the outcome from transforms, materials, meshes or text. Where an effect measures a
// change from a starting value, a first step comes before anything moves. Gravity is off so that
// the player keeps the place and speed a test gives it.
class SmallEffectsTest : public ::testing::Test {
 protected:
  SmallEffectsTest() {
    player = world.Make("Player");
    player->SetTag("Player");
    body = player->AddComponent<glow::Body>();
    body->gravityScale = 0;
  }
  LevelWorld world;
  glow::SceneObject* player;
  glow::Body* body;
};

TEST_F(SmallEffectsTest, ParallaxLayersMoveByTheirShareOfTheCamerasMotion) {
  glow::SceneObject* far = world.Make("Far");
  far->transform().SetPosition({2, 1, 30});
  auto* layer = far->AddComponent<ParalaxScrolling>();
  layer->xFactor = 0.5f;
  layer->yFactor = 0;
  world.Step();
  world.camera->transform().SetPosition({10, 4, -10});
  world.StepSeconds(0.05f);
  // The camera moved by 10 and 4: 2 + 10 x 0.5 = 7, while a factor of 0 leaves y at 1.
  EXPECT_EQ(far->transform().position(), (glow::Vec3{7, 1, 30}));
}

TEST_F(SmallEffectsTest, ScrolledPicturesWrapAndKeepTheirSign) {
  auto* sheet = world.Make("Mist")->AddComponent<glow::MeshRenderer>();
  sheet->sharedMaterial = glow::LoadMaterial("Additive");
  auto* uv = sheet->object()->AddComponent<AnimateUV>();
  uv->render = sheet;
  uv->uvAnimationRate = {-0.5f, 2};
  uv->uvAnimationTiles = {3, 1};
  world.Step();
  // Over 3 s the rates come to about -1.5 and 6, more than one whole picture each, so both offsets
  // have to wrap.
  world.StepSeconds(3.0f);
  // This is the renderer's own material, apart from the shared one that the last check loads by
  // name.
  const glow::Material* own = sheet->material();
  EXPECT_EQ(own->GetTextureScale("_MainTex"), (glow::Vec2{3, 1}));
  const glow::Vec2 offset = own->GetTextureOffset("_MainTex");
  EXPECT_GT(offset.x, -1);
  EXPECT_LE(offset.x, 0) << "a leftward scroll stays negative";
  EXPECT_GE(offset.y, 0);
  EXPECT_LT(offset.y, 1);
  EXPECT_EQ(glow::LoadMaterial("Additive")->GetTextureOffset("_MainTex"), (glow::Vec2{0, 0})) << "others untouched";
}

TEST_F(SmallEffectsTest, DepthEasesOutWhileTheCreatureIsFast) {
  glow::SceneObject* o = world.Make("Layer");
  o->transform().SetPosition({0, 0, 4});
  auto* zoom = o->AddComponent<ZAxisZoomOnPlayerVelocity>();
  zoom->zoomOnVelocity = 3;
  zoom->zoomSpeed = 50;  // reaches its goal within a step
  world.Step();
  // 5 is above the threshold of 3 and the 1 further down is below it, so the depth goes from 4 to
  // 8 and back.
  body->SetVelocity({5, 0});
  world.StepSeconds(0.05f);
  EXPECT_FLOAT_EQ(o->transform().position().z, 8);
  body->SetVelocity({1, 0});
  world.StepSeconds(0.05f);
  EXPECT_FLOAT_EQ(o->transform().position().z, 4);
}

TEST_F(SmallEffectsTest, FollowersWaitThenCloseInAndLookersFaceTheCreature) {
  glow::SceneObject* mote = world.Make("Mote");
  mote->transform().SetPosition({0, 0, 2});
  auto* follow = mote->AddComponent<FollowPlayer>();
  follow->waitSecondsBeforeFollow = 1;
  follow->speed = 2;
  glow::SceneObject* eye = world.Make("Eye");
  eye->AddComponent<LookAtPlayer>();
  player->transform().SetPosition({4, 3, 0});
  eye->transform().SetPosition({4, 3, 5});
  world.StepSeconds(0.9f);
  EXPECT_EQ(mote->transform().position(), (glow::Vec3{0, 0, 2}));
  // 3.9 s in all, so the wait of 1 s leaves about 2.9 s to close a gap of 5, the length of (4, 3).
  world.StepSeconds(3);
  EXPECT_LT(Distance(mote->transform().position(), {4, 3, 2}), 0.05f);
  EXPECT_EQ(mote->transform().position().z, 2) << "only in the play plane";
  const glow::Vec3 forward = eye->transform().forward();
  EXPECT_LT(Distance(forward, {0, 0, -1}), 1e-4f);
  // The eye now shares the player's height and depth and stands 4 to the left, so facing it means
  // turning to plain x.
  eye->transform().SetPosition({0, 3, 0});
  world.StepSeconds(0.05f);
  EXPECT_LT(Distance(eye->transform().forward(), {1, 0, 0}), 1e-4f);
}

TEST_F(SmallEffectsTest, TheTrailGrowsOnlyWhenTheCreatureHasMovedOn) {
  glow::SceneObject* o = world.Make("Trail");
  auto* mesh = o->AddComponent<glow::MeshRenderer>();
  auto* trail = o->AddComponent<PlayerTrail>();
  world.Step();
  world.StepSeconds(1);
  EXPECT_TRUE(trail->vertices.empty()) << "standing still";
  player->transform().SetPosition({0.3f, 0, 0});
  world.StepSeconds(1);
  EXPECT_TRUE(trail->vertices.empty()) << "less than meshDistance away";
  player->transform().SetPosition({20, 0, 0});
  world.StepSeconds(0.2f);
  ASSERT_EQ(trail->vertices.size(), 4u);
  // A tenth of the 20 to the player is 2; the earlier move of 0.3 was too small to shift the head.
  EXPECT_NEAR(trail->vertices[0].x, 2 - 0.002f, 1e-3f) << "the head eases a tenth of the way";
  EXPECT_EQ(trail->triangles, (std::vector<int>{0, 1, 3, 1, 2, 3}));
  world.StepSeconds(0.2f);
  ASSERT_EQ(trail->vertices.size(), 8u);
  // Two quads take 12 indices; the other 6 are a quad that bridges the gap between them.
  EXPECT_EQ(trail->triangles.size(), 18u) << "the second quad joined to the first";
  EXPECT_EQ(mesh->mesh.vertices().size(), 8u);
}

TEST_F(SmallEffectsTest, TheTrailFollowsTheStraightWayAcrossTheMiddleOfTheLevel) {
  // Set before the trail exists, so its first step already finds the player at the left end.
  player->transform().SetPosition({-6, 0.5f, 0});
  glow::SceneObject* o = world.Make("Trail");
  o->AddComponent<glow::MeshRenderer>();
  auto* trail = o->AddComponent<PlayerTrail>();
  world.Step();
  // 25 positions at one height, passing x 0 on the way; a detour towards the origin would pull
  // vertices off the height of 0.5.
  for (float x = -6; x <= 6; x += 0.5f) {
    player->transform().SetPosition({x, 0.5f, 0});
    world.StepSeconds(0.05f);
  }
  ASSERT_FALSE(trail->vertices.empty());
  // Vertices lie to either side of the path, so the trail's width is allowed for.
  for (const glow::Vec3& v : trail->vertices) EXPECT_NEAR(v.y, 0.5f, trail->width + 1e-3f) << "at x " << v.x;
}

TEST_F(SmallEffectsTest, TheSameSeedLaysOutTheSameDecoration) {
  glow::SceneObject* stone = world.Make("Stone");
  stone->AddComponent<glow::SpriteRenderer>();
  stone->SetActive(false);
  glow::SceneObject* o = world.Make("Seeder");
  glow::SceneObject* a = world.Make("A", o);
  a->transform().SetPosition({-5, 3, 0});
  glow::SceneObject* b = world.Make("B", o);
  b->transform().SetPosition({5, -3, 0});
  auto* seeder = o->AddComponent<ObjectSeeder>();
  seeder->sprites = {glow::TemplateRef{"", stone}};
  seeder->boundA = a;
  seeder->boundB = b;
  seeder->filler = 6;
  seeder->seed = 7;
  // Reads the list anew at each call, so it sees the pieces that replaced the earlier ones.
  const auto layout = [&] {
    std::vector<glow::Vec3> out;
    for (const auto& c : seeder->created()) out.push_back(c->transform().position());
    return out;
  };
  world.Step();
  const auto first = layout();
  ASSERT_EQ(first.size(), 6u);
  for (glow::Vec3 p : first) {
    EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= -3 && p.y <= 3) << p.x << ", " << p.y;
    // The corners are at depth 0, so the 5 does not come from them.
    EXPECT_EQ(p.z, 5);
  }
  const glow::Color tint = seeder->created()[0]->GetComponent<glow::SpriteRenderer>()->color;
  EXPECT_TRUE(tint.r >= 0.65f && tint.r <= 1.0f && tint.a == 1);
  seeder->seed = 8;
  // A new seed or filler on a running seeder has to lay everything out again. The old pieces are
  // replaced and not added to, as the later layouts of 6 and then 2 pieces show.
  world.Step(2);
  EXPECT_NE(layout(), first);
  seeder->seed = 7;
  world.Step(2);
  EXPECT_EQ(layout(), first);
  seeder->filler = 2;
  world.Step(2);
  EXPECT_EQ(layout().size(), 2u);
}

TEST_F(SmallEffectsTest, TheFrameRateIsShownAsAWholeNumber) {
  auto* label = world.Make("Label")->AddComponent<glow::UILabel>();
  auto* fps = label->object()->AddComponent<Fps>();
  fps->textPanel = label;
  // A frame of 1/32 s is exact in binary, so adding up frame times brings in no rounding error. A
  // quarter-second reading covers 8 frames.
  world.StepSeconds(1, 1.0f / 32);
  EXPECT_EQ(label->text, "32") << "4 readings a second";
}

TEST_F(SmallEffectsTest, TheMusicStopsWhenTheLevelIsWonOrTheTimeIsUp) {
  // Each event gets a new source, so one that the earlier event stopped cannot pass for proof of
  // the later one.
  for (const std::string& e : {Player::EVENT_LEVEL_FINISH, Level::EVENT_TIME_OUT}) {
    auto* source = world.Make("Music")->AddComponent<glow::AudioSource>();
    std::string error;
    source->clip = glow::LoadSound("music_overworld", error);
    source->loop = true;
    source->object()->AddComponent<Music>()->audioSource = source;
    world.Step();
    source->Play();
    // Without this, a sound that did not load or start would pass the last check as stopped.
    ASSERT_TRUE(source->isPlaying());
    EventHandler::DispatchEvent(e, std::make_shared<Boolean>(true));
    // No step has run since the event: the music stops within the dispatch itself.
    EXPECT_FALSE(source->isPlaying()) << e;
  }
}

// Adds each notice it hears to one static counter, so the total covers several objects and has to
// be set to zero before a test sends anything.
class DrawNoticeLog : public glow::Behaviour {
 public:
  static inline int heard = 0;
  // Binding the name to Heard is what lets the message reach it, as messages are sent by name.
  static void Describe(glow::ClassBuilder<DrawNoticeLog>& c) { c.Op("OnWillRenderObject", &DrawNoticeLog::Heard); }
  void Heard() { ++heard; }
};
const glow::ComponentRegistrar<DrawNoticeLog> drawNoticeLogRegistrar{"DrawNoticeLog"};

// Both art and mid carry a wrapper that passes the notice up. The one on mid must not pass on what
// it got from art, or top would hear it twice; the expected 2 is one for mid and one for top.
TEST_F(SmallEffectsTest, TheDrawNoticeReachesEveryParentOnce) {
  glow::SceneObject* top = world.Make("Top");
  glow::SceneObject* mid = world.Make("Mid", top);
  glow::SceneObject* art = world.Make("Art", mid);
  top->AddComponent<DrawNoticeLog>();
  mid->AddComponent<DrawNoticeLog>();
  mid->AddComponent<SpriteRenderWrapper>();
  art->AddComponent<SpriteRenderWrapper>();
  DrawNoticeLog::heard = 0;
  glow::SendMessage(art, "OnWillRenderObject");
  EXPECT_EQ(DrawNoticeLog::heard, 2);
}

}  // namespace
}  // namespace level_test
