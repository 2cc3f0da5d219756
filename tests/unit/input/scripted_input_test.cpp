// Scripted input: what a track does to the input state, frame by frame.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// Plays JSON tracks into an Input and checks what it reports after each frame. The track reads the
// time from a variable of the test, so no real clock is involved, and it asks a locator with fixed
// answers where objects and world points are on the screen. In each frame BeginFrame must come
// before Poll: it ends what lasted one frame, and Poll then applies the events that are due.
// Further tests cover the messages for malformed tracks, writing and reading back, scaling between
// screen sizes, and Input without a track.
struct FixedLocator : ScreenLocator {
  std::optional<Vec2> ObjectOnScreen(std::string_view name) override {
    // The only object that can be found; any other name has no place on the screen.
    if (name == "Pad") return Vec2{100, 50};
    return std::nullopt;
  }
  // Ten pixels to a world unit, so the world point (10, 0) lies at pixel (100, 0).
  std::optional<Vec2> WorldToScreen(Vec3 w) override { return Vec2{w.x * 10, w.y * 10}; }
};

struct Frame {
  bool down, held, up;
  Vec2 pos;
};

class Track : public ::testing::Test {
 protected:
  // Runs a track at ten frames a second and returns the pointer's state as it was after each Poll,
  // so that index n of the result is the time n * 0.1 s.
  std::vector<Frame> Play(const std::string& json, int frames) {
    std::vector<ScriptedEvent> events;
    auto err = ScriptedInput::Parse(json, "track.json", events);
    // The message is read only when the check fails, which is just when there is an error to read.
    EXPECT_FALSE(err) << *err;
    ScriptedInput track(std::move(events));
    // The track keeps the address, so writing to now in the loop is what moves it forward.
    track.SetClock(&now);
    track.SetLocator(&locator);
    track.SceneLoaded("Level");
    std::vector<Frame> out;
    Input input;
    for (int f = 0; f < frames; ++f) {
      // Multiplied afresh rather than added up, so rounding errors do not grow from frame to
      // frame.
      now = f * 0.1;
      input.BeginFrame();
      track.Poll(input);
      out.push_back({input.pointerDown(), input.pointerHeld(), input.pointerUp(), input.pointerPosition()});
    }
    return out;
  }
  double now = 0;
  FixedLocator locator;
};

TEST_F(Track, TapIsDownOneFrameAndUpTheNext) {
  // Due at 0.1 s, the tap shows in frame 1. Its release comes one frame later without an event of
  // its own.
  auto f = Play(R"({"events": [{"t": 0.1, "pointer": "tap", "object": "Pad"}]})", 4);
  EXPECT_FALSE(f[0].down);
  EXPECT_TRUE(f[1].down);
  EXPECT_EQ(f[1].pos, (Vec2{100, 50}));
  EXPECT_TRUE(f[2].up);
  EXPECT_FALSE(f[2].held);
  EXPECT_FALSE(f[3].up);
}

TEST_F(Track, DownDragUpThroughTheWorld) {
  auto f = Play(R"({"events": [
      {"t": 0, "pointer": "down", "at": [0, 0]},
      {"t": 0.1, "pointer": "drag", "world": [10, 0], "duration": 0.2},
      {"t": 0.4, "pointer": "up"}]})", 6);
  EXPECT_TRUE(f[0].down);
  EXPECT_TRUE(f[1].held);
  // The drag starts at 0.1 s and lasts 0.2 s, so here it is (0.2 - 0.1) / 0.2 = half done, on its
  // way from x = 0 to x = 100.
  EXPECT_NEAR(f[2].pos.x, 50, 1e-3);  // halfway at 0.2 s
  EXPECT_NEAR(f[3].pos.x, 100, 1e-3);
  EXPECT_TRUE(f[4].up);
  // The "up" names no place, so the pointer is released where the drag left it.
  EXPECT_NEAR(f[4].pos.x, 100, 1e-3);
}

TEST_F(Track, EventsNamingASceneWaitForIt) {
  // Play announces the scene "Level", so an event for "Other" is not due, even at time 0.
  auto f = Play(R"({"events": [{"scene": "Other", "t": 0, "pointer": "tap", "at": [1, 1]}]})", 3);
  for (auto& fr : f) EXPECT_FALSE(fr.down);
}

TEST_F(Track, KeysPressAndRelease) {
  std::vector<ScriptedEvent> events;
  // A key without "down" is pressed for one frame, while "down": true holds it until something
  // releases it. Neither needs a locator or a scene.
  ASSERT_FALSE(ScriptedInput::Parse(R"({"events": [{"t": 0, "key": "Escape"}, {"t": 0, "key": "Left", "down": true}]})",
                                    "k.json", events));
  ScriptedInput track(std::move(events));
  track.SetClock(&now);
  Input input;
  input.BeginFrame();
  track.Poll(input);
  EXPECT_TRUE(input.backPressed());
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), -1);
  input.BeginFrame();
  track.Poll(input);
  EXPECT_FALSE(input.backPressed());
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), -1);  // still held
}

TEST(TrackErrors, MalformedTracksNameTheEvent) {
  struct Case { const char* text; const char* expected; };
  const Case cases[] = {
      {"{", "invalid JSON"},
      {R"({"events": {}})", "a list \"events\""},
      {R"({"events": [{"t": 1}]})", "event 0: an event has \"pointer\" or \"key\""},
      {R"({"events": [{"t": 1, "pointer": "down", "at": [1, 2]}, {"pointer": "poke", "at": [1, 1]}]})", "event 1: \"pointer\" is down"},
      {R"({"events": [{"pointer": "down"}]})", "needs \"at\", \"world\" or \"object\""},
      {R"({"events": [{"key": "NoSuchKey"}]})", "unknown key"},
      {R"({"events": [{"t": -1, "key": "Escape"}]})", "must not be negative"},
      {R"({"events": [{"t": "soon", "key": "Escape"}]})", "event 0"},
      {R"({"events": [{"pointer": "down", "at": [1, 2], "offset": [1, 1]}]})", "measured from an \"object\""},
      {R"({"events": [{"pointer": "down", "object": "Pad", "offset": [1]}]})", "\"offset\" is [x, y]"},
      {R"({"events": [], "screen": [0, 720]})", "\"screen\" is [width, height]"},
  };
  for (auto& c : cases) {
    std::vector<ScriptedEvent> events;
    auto err = ScriptedInput::Parse(c.text, "t.json", events);
    // Has to stop the test, since the next line reads the message.
    ASSERT_TRUE(err) << c.text;
    // Only a part of the message is looked for. The track with a good first event and a bad second
    // one expects "event 1", so events are counted from 0.
    EXPECT_NE(err->find(c.expected), std::string::npos) << *err;
  }
}

// What a recorder writes, Parse reads back as the same events: every kind, with and without
// a scene, targets of each sort and the three forms of a key.
TEST(TrackFormat, WrittenTracksReadBackTheSame) {
  using K = ScriptedEvent::Kind;
  // Fills in what each event has; the target, the duration and the key are then set on the event
  // just added.
  auto event = [](K kind, double t, const char* scene = "") {
    ScriptedEvent e;
    e.kind = kind;
    e.t = t;
    e.scene = scene;
    return e;
  };
  std::vector<ScriptedEvent> events;
  events.push_back(event(K::PointerDown, 0.25, "Level-1-1"));
  events.back().object = "Player";
  events.back().offset = Vec2{6.5f, -2};
  events.push_back(event(K::PointerMove, 1.016, "Level-1-1"));
  events.back().at = Vec2{888.4309f, 460.31525f};
  events.push_back(event(K::PointerUp, 1.5, "Level-1-1"));
  events.push_back(event(K::Tap, 2));
  events.back().object = "Gui/Start";
  events.push_back(event(K::Drag, 3));
  events.back().world = Vec2{8, 2};
  events.back().duration = 1.5f;
  events.push_back(event(K::PointerDown, 4, "Overworld-1"));
  events.back().object = "Level-1-2";
  for (std::optional<bool> down : {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
    events.push_back(event(K::Key, 5));
    // This asks whether down holds a value, not which one, so both true and false give the Left
    // key and only the empty form gives Escape.
    events.back().key = down ? SDLK_LEFT : SDLK_ESCAPE;
    events.back().keyDown = down;
  }
  // The screen size travels in the track as well and comes back through the last argument of
  // Parse.
  const std::string text = ScriptedInput::Write(events, {1920, 1080});
  std::vector<ScriptedEvent> back;
  Vec2 screen;
  auto err = ScriptedInput::Parse(text, "recorded.json", back, &screen);
  ASSERT_FALSE(err) << *err << "\n" << text;
  EXPECT_EQ(screen, (Vec2{1920, 1080}));
  // The loop below indexes both lists, so the sizes must match before it runs.
  ASSERT_EQ(back.size(), events.size()) << text;
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(back[i], events[i]) << "event " << i << " of\n" << text;
  // Pixels are written as the shortest decimal that reads back as the same float.
  EXPECT_NE(text.find("[888.4309,460.31525]"), std::string::npos) << text;
}

// A press aimed at an object lands at its place plus the offset; a track recorded on another
// screen size has its pixels scaled to this one.
TEST(TrackFormat, OffsetsFromObjectsAndRecordedScreenSizes) {
  struct ScreenLocatorOfSize : FixedLocator {
    // The size of the screen the tracks are played on, half of 1280 by 720 each way.
    Vec2 screenSize() override { return {640, 360}; }
  } locator;
  struct Case {
    const char* track;
    Vec2 expected;
  };
  // Pad is at (100, 50), so the offset (4, -2) gives (104, 48). Recorded at twice the size, the
  // offset is halved to (2, -1) and gives (102, 49): the place of the object already belongs to
  // this screen and is not scaled. A plain pixel position is halved as a whole, and equal sizes
  // change nothing.
  const Case cases[] = {
      {R"({"events": [{"pointer": "down", "object": "Pad", "offset": [4, -2]}]})", {104, 48}},
      {R"({"events": [{"pointer": "down", "object": "Pad", "offset": [4, -2]}], "screen": [1280, 720]})", {102, 49}},
      {R"({"events": [{"pointer": "down", "at": [640, 360]}], "screen": [1280, 720]})", {320, 180}},
      {R"({"events": [{"pointer": "down", "at": [640, 360]}], "screen": [640, 360]})", {640, 360}},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedEvent> events;
    Vec2 screen;
    ASSERT_FALSE(ScriptedInput::Parse(c.track, "t.json", events, &screen)) << c.track;
    ScriptedInput track(std::move(events), screen);
    double now = 0;
    track.SetClock(&now);
    track.SetLocator(&locator);
    Input input;
    input.BeginFrame();
    // None of these events has a "t", and they are due at time 0, in the very first frame.
    track.Poll(input);
    EXPECT_TRUE(input.pointerDown()) << c.track;
    EXPECT_EQ(input.pointerPosition(), c.expected) << c.track;
  }
}

TEST(Input, UiClaimHidesThePointerFromTheWorld) {
  Input input;
  input.BeginFrame();
  input.PointerDown({5, 5});
  input.ClaimPointer();
  EXPECT_FALSE(input.pointerDown());
  // The raw state still shows the press; the claim hides it only from the ordinary queries and the
  // touches.
  EXPECT_TRUE(input.rawPointerDown());
  EXPECT_EQ(input.touchCount(), 0);
  input.BeginFrame();
  EXPECT_TRUE(input.pointerHeld());  // the claim lasts one frame
}

TEST(Input, TouchPhasesAcrossFrames) {
  Input input;
  input.BeginFrame();
  // The same number, 3, goes with every call below, so they all act on one touch.
  input.PointerDown({1, 1}, 3);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  input.BeginFrame();
  // A new frame without movement is enough to turn Began into Stationary.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  input.PointerMove({4, 5}, 3);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  // From (1, 1) to (4, 5) is a step of (3, 4).
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{3, 4}));
  input.BeginFrame();
  input.PointerUp({4, 5}, 3);
  // A lifted touch stays in the list for the rest of its frame so that Ended can be seen; the next
  // BeginFrame removes it.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.pointerUp());
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace glow::test
