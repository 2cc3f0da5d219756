// A save interrupted at any moment: a child process saves over and over and is killed at
// random moments; every time, the file it leaves is a whole save, as new as the last one the
// child finished or newer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "game/core/game_data.h"
#include "game/core/save_format.h"
#include "engine/io/whole_file.h"
#include "game/core/save_file.h"
#include "support/test_world.h"
#include "unit/core/game_samples.h"

namespace {

namespace fs = std::filesystem;
using core_test::Samples;

// Each save counts up in the "saves" addon and writes the count into every level record too,
// so a file mixing two saves could not pass for one.
void Fill(GameData& store, int count) {
  for (const std::string& name : save_samples::LevelNames()) {
    auto data = Samples::Level(name, count);
    data->followerInGoal = count;
    store.SetLevelData(name, data);
  }
  store.AddAddon("saves", count);
}

[[noreturn]] void SaveForever(const std::string& dir, int ready) {
  GameData store(dir);
  if (write(ready, "!", 1) != 1) _exit(4);
  for (int count = store.GetAddonValue("saves") + 1;; ++count) {
    Fill(store, count);
    if (!store.Save()) _exit(3);
  }
}

// The count of a whole save, or -1 if the file is not one.
int CountIn(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (glow::ReadWholeFile(path, bytes, error, kMaxSaveFileBytes) != glow::FileRead::Done) return -1;
  glow::nrbf::Result<PlayData> data = ReadPlayData(bytes);
  if (!data) return -1;
  int count = *data.value().addons.Find("saves");
  for (const auto& [name, level] : data.value().levelDataDict.entries()) {
    if (!level || level->followerInGoal != count) return -1;
  }
  return count;
}

TEST(SaveKill, AKilledSaveLeavesTheOldFileOrTheNewOneNeverATornOne) {
  const std::string dir = glow::test::TempDir("core-kill");
  {
    GameData first(dir);
    first.AddAddon("saves", 0);
    ASSERT_TRUE(first.Save());
  }
  const std::string path = dir + GameData::PLAY_DATA_PATH;
  // Kills fall anywhere in the first few saves after the child is ready, however long a
  // save takes on this machine (sanitizers make it much slower).
  GameData timing(glow::test::TempDir("core-kill-timing"));
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) {
    Fill(timing, i);
    ASSERT_TRUE(timing.Save());
  }
  const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - begin).count() / 5;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int64_t> delayUs(0, 3 * saveUs + 100);
  int last = 0;
  int advanced = 0;
  const int kills = 300;
  for (int i = 0; i < kills; ++i) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir, ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    usleep(static_cast<useconds_t>(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: status " << status;

    int count = CountIn(path);
    ASSERT_GE(count, last) << "after kill " << i << ", the save is torn or older than before";
    advanced += count > last;
    last = count;
  }
  // The kills fell while saves were going on, not only before the first one began.
  EXPECT_GT(advanced, kills / 4);
  RecordProperty("saves", last);
  RecordProperty("save_us", static_cast<int>(saveUs));
  // Whatever the last kill interrupted, the game reads the file as it is.
  GameData after(dir);
  EXPECT_EQ(after.GetAddonValue("saves"), last);
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_FALSE(entry.path().filename().string().find("corrupt") != std::string::npos) << entry.path();
  }
}

}  // namespace
