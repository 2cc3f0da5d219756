// Sounds from recipes and files: made once, of the length asked for, and never silent.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/sound_library.h"
#include "engine/audio/synth.h"
#include "engine/base/assets.h"
#include "engine/scene/scene_loader.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// Loudness as the root mean square of the samples, scaled so that 1 is full scale: samples all at
// 16384 give 0.5. The sum is a double because squares of 16-bit samples would soon overflow an
// int. An empty clip divides by 1 and gives 0, which fails any check for sound.
double Rms(const AudioClip& c) {
  double sum = 0;
  for (int16_t s : c.samples()) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / std::max<size_t>(1, c.samples().size())) / 32768.0;
}

std::string Data(const char* file) { return std::string(GLOW_TEST_DATA) + "/unit/audio/data/" + file; }

TEST(SoundRecipes, HaveTheLengthTheyAskForAndSound) {
  std::string error;
  AudioClipRef c = SynthesizeSound("chirp", R"({"sampleRate": 16000, "layers": [
      {"wave": "sine", "freq": 600, "to": 900, "length": 0.3},
      {"wave": "noise", "start": 0.2, "length": 0.2, "lowpass": 2000, "volume": 0.3}]})", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->sampleRate(), 16000);
  EXPECT_EQ(c->channels(), 1);
  // 6400 frames. The sine ends at 0.3 s and the noise runs from 0.2 s for another 0.2 s, so the
  // latest end among the layers sets the length, not their sum.
  EXPECT_EQ(c->frames(), 16000u * 4 / 10);  // the noise layer ends last, at 0.4 s
  EXPECT_GT(Rms(*c), 0.05);

  // The notes last 1 + 1 + 2 beats of 0.5 s, which fills the 2 s asked for. The clip must come out
  // at exactly that length even with a release of 0.4 on the notes.
  c = SynthesizeSound("tune", R"({"length": 2, "loop": true, "layers": [
      {"wave": "triangle", "beat": 0.5, "notes": [["C4", 1], ["-", 1], ["G4", 2]],
       "envelope": {"release": 0.4}}]})", error);
  ASSERT_TRUE(c) << error;
  EXPECT_FLOAT_EQ(c->length(), 2);
  EXPECT_GT(Rms(*c), 0.05);
}

// Two equal square waves, each at volume 4, add up to far more than 16 bits can hold. The mix must
// come close to full scale on both sides, past 30000 of the 32767 available.
TEST(SoundRecipes, TheLoudestMixBendsInsteadOfWrapping) {
  std::string error;
  AudioClipRef c = SynthesizeSound("loud", R"({"layers": [
      {"wave": "square", "freq": 220, "length": 0.2, "volume": 4},
      {"wave": "square", "freq": 220, "length": 0.2, "volume": 4}]})", error);
  ASSERT_TRUE(c) << error;
  const auto [lo, hi] = std::minmax_element(c->samples().begin(), c->samples().end());
  EXPECT_LT(*lo, -30000);
  EXPECT_GT(*hi, 30000);
}

// As with the state machine files, each row gives a fragment of the message. Most name the place
// down to the index, so layers[0].notes[0][0] is the pitch of the first note in the first layer.
TEST(SoundRecipes, BrokenRecipesSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"layers": []})", "layers: needs at least one layer"},
      {R"({"layers": [{"wave": "sine", "freq": 440}]})", "layers[0]: needs \"length\""},
      {R"({"layers": [{"wave": "buzz", "freq": 440, "length": 1}]})", "layers[0].wave: unknown wave \"buzz\""},
      {R"({"layers": [{"notes": [["H4", 1]]}]})", "layers[0].notes[0][0]: \"H4\" is not a note"},
      {R"({"layers": [{"notes": [["C4", 0]]}]})", "beats must be above 0"},
      {R"({"layers": [{"freq": 440, "length": 1, "notes": []}]})", "either \"notes\" or one \"freq\""},
      {R"({"layers": [{"freq": 440, "length": 100}]})", "layers[0].length: must be between 0 and 60"},
      {R"({"sampleRate": 100, "layers": [{"freq": 440, "length": 1}]})", "sampleRate: must be between 8000 and 48000"},
      {R"({"layers": [{"freq": 440, "length": 1, "envelope": {"sustain": 2}}]})", "envelope.sustain: must be between 0 and 1"},
      {R"({"layers": [)", "parse error"},
  };
  for (auto& [recipe, message] : cases) {
    std::string error;
    EXPECT_FALSE(SynthesizeSound("broken", recipe, error)) << recipe;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(SoundFiles, WavAndOggDecodeToSixteenBitSamples) {
  std::string error;
  AudioClipRef wav = LoadSoundFile(Data("tone8.wav"), error);
  ASSERT_TRUE(wav) << error;
  // The clip is named after its file, without folder or extension.
  EXPECT_EQ(wav->name(), "tone8");
  EXPECT_EQ(wav->channels(), 1);
  EXPECT_FLOAT_EQ(wav->length(), 0.25f);
  EXPECT_GT(Rms(*wav), 0.3);

  AudioClipRef ogg = LoadSoundFile(Data("tone.ogg"), error);
  ASSERT_TRUE(ogg) << error;
  EXPECT_EQ(ogg->channels(), 2);
  EXPECT_EQ(ogg->sampleRate(), 22050);
  // The Ogg length may be off by 0.01 s, while the WAV above must match its length.
  EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);
  EXPECT_GT(Rms(*ogg), 0.1);
}

TEST(SoundFiles, BrokenOrMissingFilesSaySo) {
  std::string error;
  // The same string serves all three calls and is not cleared between them, so each failure has to
  // write its own message for the next check to pass.
  EXPECT_FALSE(LoadSoundFile(Data("broken.ogg"), error));
  EXPECT_NE(error.find("broken.ogg: is not an Ogg Vorbis file"), std::string::npos) << error;
  const std::string dir = TempDir("sounds");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is loaded. It starts with the RIFF mark of a real WAV, so a check of those four letters
  // alone would let it through.
  std::ofstream(dir + "/fake.wav") << "RIFF but not really";
  EXPECT_FALSE(LoadSoundFile(dir + "/fake.wav", error));
  EXPECT_NE(error.find("fake.wav: is not a WAV file"), std::string::npos) << error;
  EXPECT_FALSE(LoadSound("no_such_sound", error));
  EXPECT_NE(error.find("assets/sounds/no_such_sound"), std::string::npos) << error;
}

// Goes through the sounds folder itself, so a newly added sound is covered without touching the
// test. Each entry is loaded by its name without the extension, which means that anything else put
// in that folder fails here.
TEST(SoundLibrary, EverySoundTheGameShipsLoadsAndIsHeard) {
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(AssetsRoot() + "/sounds")) {
    const std::string name = entry.path().stem().string();
    std::string error;
    AudioClipRef c = LoadSound(name, error);
    ASSERT_TRUE(c) << error;
    EXPECT_GT(c->length(), 0.02f) << name;
    EXPECT_GT(Rms(*c), 0.01) << name;
    EXPECT_LT(entry.file_size(), 8u * 1024) << name << " is a large file for the game to ship";
    // Compares the pointers, not the samples: a second load must hand back the very same clip.
    EXPECT_EQ(LoadSound(name, error), c) << name << " is made once";
    ++count;
  }
  // Without this, an empty folder would pass with nothing checked.
  EXPECT_GT(count, 0);
}

TEST(SoundLibrary, SceneFilesNameSoundsAndSayWhichOneIsMissing) {
  SceneLoadResult ok = LoadSceneFromText(R"({"objects": [{"name": "Speaker",
      "components": [{"type": "AudioSource", "clip": "gui_click", "volume": 0.5, "loop": true}]}]})", "speaker.json", "s");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(ok.errors.empty()) << ok.errors.front();
  SceneLoadResult bad = LoadSceneFromText(R"({"objects": [{"name": "Speaker",
      "components": [{"type": "AudioSource", "clip": "no_such_sound"}]}]})", "speaker.json", "s");
  // Exactly one error, so a missing sound must not set off others. The ASSERT also keeps
  // bad.errors[0] below within range.
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("clip"), std::string::npos) << bad.errors[0];
  EXPECT_NE(bad.errors[0].find("no sound named \"no_such_sound\""), std::string::npos) << bad.errors[0];
}

}  // namespace
}  // namespace glow::test
