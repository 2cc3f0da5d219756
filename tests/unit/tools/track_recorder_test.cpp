// Recording input as a track: what it writes for presses (aimed at a UI element or at an
// object the game says takes presses), moves, releases and keys, and that the track replays
// the same input frame by frame.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/tools/level_legend.h"
#include "engine/tools/track_recorder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace glow::test {

// A knob in the world that takes presses within one unit of it.
class RecorderKnob : public Behaviour {
 public:
  // The component has no fields or behaviour of its own; the legend registered below under its
  // class name is what makes it take presses.
  static void Describe(ClassBuilder<RecorderKnob>&) {}
};
GLOW_COMPONENT(RecorderKnob)

namespace {

// Initialising this constant registers the legend as a side effect, before the tests run. The
// callback needs a main camera, which Play sets up with the MainCamera tag.
const bool kKnobLegend = [] {
  RegisterLegend("RecorderKnob", {.kind = "knob", .takesPress = [](Component& c, Vec2 screen) {
                                    Vec3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
                                    // Only x and y are compared, because the converted point and
                                    // the knob may differ in depth. The scripted press at (3.2,
                                    // 1.1) is about 0.22 from the knob at (3, 1), so it counts.
                                    return Distance(w.xy(), c.transform().position().xy()) <= 1;
                                  }});
  return true;
}();

struct FrameInput {
  bool down, held, up;
  Vec2 at;
  bool escape, leftHeld, f5;
  bool operator==(const FrameInput&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show both frames readably when
// a comparison fails.
void PrintTo(const FrameInput& f, std::ostream* os) {
  *os << "down " << f.down << " held " << f.held << " up " << f.up << " at " << f.at.x << "," << f.at.y << " escape "
      << f.escape << " left " << f.leftHeld << " f5 " << f.f5;
}

class Recording : public ::testing::Test {
 protected:
  // Builds the little scene, plays the source through a recorder, and answers the input of
  // every frame.
  std::vector<FrameInput> Play(std::vector<ScriptedEvent> events, std::vector<ScriptedEvent>* recorded = nullptr) {
    // A fresh world for each call gives the original run and the replay the same starting scene,
    // so their frames can be compared by index.
    TestWorld world;
    SceneObject* eye = world.Make("Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 5;
    SceneObject* knob = world.Make("Knob");
    knob->transform().SetPosition({3, 1, 0});
    knob->AddComponent<RecorderKnob>();
    SceneObject* gui = world.Make("Gui");
    gui->AddComponent<Canvas>();
    SceneObject* play = world.Make("Play", gui);
    auto* rect = play->AddComponent<UIRect>();
    rect->Anchor({0.1f, 0.9f});
    rect->size = {200, 100};
    play->AddComponent<UIImage>();
    play->AddComponent<UIButton>();

    auto track = std::make_unique<ScriptedInput>(std::move(events));
    // The track reads the world's clock through this pointer, so it must not be used once the
    // world is gone.
    track->SetClock(&world.engine.time().unscaledTime);
    track->SetLocator(&locator);
    auto recorder = std::make_unique<TrackRecorder>(std::move(track), TempDir("record") + "/track.json",
                                                    &world.engine.time().unscaledTime);
    // Ownership moves to the engine two statements below; this plain pointer stays usable because
    // the engine keeps the recorder as its input source until the function returns.
    TrackRecorder* r = recorder.get();
    r->SceneLoaded("");
    world.engine.SetInputSource(std::move(recorder));
    std::vector<FrameInput> frames;
    // The frames must run past the last scripted event, F5 at 1.05 s, or its input would be
    // missing from the comparison. A longer script may need more of them.
    for (int f = 0; f < 80; ++f) {
      world.Step();
      const Input& in = world.engine.input();
      frames.push_back({in.rawPointerDown(), in.rawPointerHeld(), in.rawPointerUp(), in.pointerPosition(),
                        in.KeyPressed(SDLK_ESCAPE), in.KeyHeld(SDLK_LEFT), in.KeyPressed(SDLK_F5)});
    }
    // The events are taken here because the recorder goes away with the local world.
    if (recorded) *recorded = r->events();
    EXPECT_TRUE(r->Save());
    return frames;
  }
  // A member of the fixture, so it outlives the world inside Play whose input source points to it.
  SceneLocator locator;
};

TEST_F(Recording, NamesWhatPressesLandOnAndReplaysTheSameInput) {
  std::vector<ScriptedEvent> events;
  // Parse answers an error if there is one, so false means the script was read.
  ASSERT_FALSE(ScriptedInput::Parse(R"({"events": [
      {"t": 0.1, "pointer": "tap", "object": "Play"},
      {"t": 0.3, "pointer": "down", "world": [3.2, 1.1]},
      {"t": 0.4, "pointer": "drag", "world": [5, 2], "duration": 0.1},
      {"t": 0.6, "pointer": "up"},
      {"t": 0.7, "pointer": "down", "at": [10, 10]},
      {"t": 0.75, "pointer": "up"},
      {"t": 0.8, "key": "Escape"},
      {"t": 0.9, "key": "Left", "down": true},
      {"t": 1.0, "key": "Left", "down": false},
      {"t": 1.05, "key": "F5"}]})", "played.json", events));
  std::vector<ScriptedEvent> recorded;
  const std::vector<FrameInput> original = Play(events, &recorded);

  using K = ScriptedEvent::Kind;
  // These point into recorded, which must stay unchanged while they are in use; the later replay
  // works on a copy.
  std::vector<const ScriptedEvent*> downs, keys;
  for (const ScriptedEvent& e : recorded) {
    if (e.kind == K::PointerDown) downs.push_back(&e);
    if (e.kind == K::Key) keys.push_back(&e);
  }
  // The tap counts as one press, next to the two explicit "down" events.
  ASSERT_EQ(downs.size(), 3u);
  EXPECT_EQ(downs[0]->object, "Play");
  EXPECT_FALSE(downs[0]->offset);  // the tap hit its centre
  EXPECT_EQ(downs[1]->object, "Knob");
  ASSERT_TRUE(downs[1]->offset);
  // The press was at x 3.2 and the knob's centre is at 3, so the recorded offset must point right.
  EXPECT_GT(downs[1]->offset->x, 0);
  EXPECT_TRUE(downs[2]->object.empty());  // nothing there: plain pixels
  EXPECT_EQ(downs[2]->at, (Vec2{10, 10}));
  // The played press-and-release held Escape for one frame; F5 belongs to the tools, not to play.
  ASSERT_EQ(keys.size(), 4u);
  const std::pair<SDL_Keycode, bool> expectedKeys[] = {{SDLK_ESCAPE, true}, {SDLK_ESCAPE, false}, {SDLK_LEFT, true}, {SDLK_LEFT, false}};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i]->key, expectedKeys[i].first) << i;
    EXPECT_EQ(keys[i]->keyDown, expectedKeys[i].second) << i;
  }
  // Recorded times must be whole milliseconds: 0.1166 would become 0.116 here and fail.
  for (const ScriptedEvent& e : recorded) EXPECT_EQ(e.t, std::floor(e.t * 1000) / 1000);

  std::vector<FrameInput> replayed = Play(recorded);
  // Stops the test on a length mismatch, since the loop indexes both lists by the same frame
  // number.
  ASSERT_EQ(replayed.size(), original.size());
  for (size_t f = 0; f < original.size(); ++f) {
    FrameInput expected = original[f];
    // F5 was pressed in the original run but is left out of the recording, so the replay must lack
    // it while all other input matches.
    expected.f5 = false;
    EXPECT_EQ(replayed[f], expected) << "frame " << f;
  }
}

}  // namespace
}  // namespace glow::test
