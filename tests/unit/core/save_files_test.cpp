// The save file as the disk hands it over: a file that cannot be opened, a save whose end is
// off, a linked save, a folder that refuses the save. Whatever happens, the player's file is
// never lost or split, and the player is told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/core/game_data.h"
#include "support/run_command.h"
#include "support/test_world.h"
#include "unit/core/game_samples.h"

namespace {

namespace fs = std::filesystem;
using core_test::Samples;
using core_test::SaveBytes;
using glow::test::FileBytes;
using glow::test::WriteBytes;

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process and answers its exit status (-1 when it did not exit by
// itself). As root, the child first becomes an ordinary user, so that file permissions hold.
int InChild(bool unprivileged, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    glow::ClearErrorLines();
    fs::create_directories(dir);
  }
  std::string dir = glow::test::TempDir("core-files");
  fs::path save = fs::path(dir) / "playData.dat";
};

TEST_F(SaveFiles, AFileThatCannotBeOpenedIsLeftAloneAndNeverSavedOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      // Opening a FIFO for reading waits for a writer: the watchdog below ends a hang.
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    glow::ClearErrorLines();
    c.make(save);
    alarm(20);
    GameData store(dir);
    alarm(0);
    EXPECT_TRUE(store.HasPlayData());
    EXPECT_EQ(store.TakeNotice(), GameData::Notice::LeftAlone);
    store.SetCurrentLevel("Level-1-1");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.TakeNotice(), GameData::Notice::LeftAlone) << "every refused save is told";
    EXPECT_EQ(Names(dir), std::vector<std::string>{"playData.dat"}) << "nothing renamed, nothing beside it";
    EXPECT_EQ(glow::ErrorLines().size(), 2u);
    // Starting over is the player's own choice, and then saving works again.
    if (fs::is_fifo(save)) {
      store.DeletePlayData();
      EXPECT_TRUE(store.Save());
    }
  }
}

TEST_F(SaveFiles, ASaveWithoutReadPermissionIsLeftAsItIs) {
  const std::vector<uint8_t> bytes = SaveBytes(Samples::Full());
  WriteBytes(save, bytes);
  fs::permissions(save, fs::perms::none);
  const std::string dirCopy = dir;
  int status = InChild(true, [&] {
    GameData store(dirCopy);
    if (store.TakeNotice() != GameData::Notice::LeftAlone) return 1;
    store.SetCurrentLevel("Level-1-1");
    return store.Save() ? 2 : 0;
  });
  EXPECT_EQ(status, 0);
  fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"playData.dat"});
  EXPECT_EQ(FileBytes(save), bytes);
}

TEST_F(SaveFiles, ASaveWhoseEndIsOffKeepsEveryRecordAndTheFileAsItWas) {
  const std::vector<uint8_t> whole = SaveBytes(Samples::Full());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> trailing = whole;
  for (char c : std::string("left over by an older writer")) trailing.push_back(static_cast<uint8_t>(c));
  const std::vector<uint8_t> unended(whole.begin(), whole.end() - 1);
  for (const Case& c : {Case{"bytes after the end", trailing}, Case{"the end byte missing", unended}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    glow::ClearErrorLines();
    WriteBytes(save, c.bytes);

    GameData store(dir);
    EXPECT_EQ(SaveBytes(store.GetPlayData()), whole) << "every record was read";
    EXPECT_TRUE(glow::ErrorLines().empty());
    EXPECT_EQ(store.TakeNotice(), GameData::Notice::None);
    std::vector<std::string> names = Names(dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[1].starts_with("playData.dat.before-repair-")) << names[1];
    EXPECT_EQ(FileBytes(fs::path(dir) / names[1]), c.bytes);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(save), whole);
  }
}

TEST_F(SaveFiles, ALinkedSaveIsWrittenThroughToItsTarget) {
  struct Case {
    const char* what;
    std::string target;  // where the link points, as written in the link
    fs::path real;       // the file that must hold the save
  };
  const std::string elsewhere = glow::test::TempDir("core-files-target");
  fs::create_directories(elsewhere);
  const std::vector<Case> cases = {
      {"absolute", elsewhere + "/real.dat", fs::path(elsewhere) / "real.dat"},
      {"relative", "kept/real.dat", fs::path(dir) / "kept/real.dat"},
      {"to a file not there yet", elsewhere + "/new.dat", fs::path(elsewhere) / "new.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(fs::path(dir) / "kept");
    fs::remove(c.real);
    if (std::string(c.what) != "to a file not there yet") {
      GameData first(glow::test::TempDir("core-files-first"));
      first.SetCurrentLevel("Level-1-1");
      WriteBytes(c.real, SaveBytes(first.GetPlayData()));
    }
    fs::create_symlink(c.target, save);

    GameData store(dir);
    store.SetCurrentLevel("Level-2-2");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_symlink(save)) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(save).string(), c.target);
    EXPECT_EQ(GameData(dir).GetCurrentLevel(), "Level-2-2");
    PlayData expected;
    expected.currentLevel = "Level-2-2";
    EXPECT_EQ(FileBytes(c.real), SaveBytes(expected)) << "the target holds the new save";
  }
  // A loop of links is no file to write through: refused, and nothing is put in its place.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_symlink("other.dat", save);
  fs::create_symlink("playData.dat", fs::path(dir) / "other.dat");
  GameData looped(dir);
  EXPECT_FALSE(looped.Save());
  EXPECT_TRUE(fs::is_symlink(save));
}

TEST_F(SaveFiles, AFailedSaveIsToldOnceAndTriedAgainNextTime) {
  GameData store(dir);
  fs::create_directory(store.path() + ".tmp");  // the new file cannot be made
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.TakeNotice(), GameData::Notice::NotSaved);
  EXPECT_EQ(store.TakeNotice(), GameData::Notice::None) << "told once";
  fs::remove(store.path() + ".tmp");
  store.SetCurrentLevel("Level-1-2");
  EXPECT_TRUE(store.Save()) << "the next save tries again";
  EXPECT_EQ(GameData(dir).GetCurrentLevel(), "Level-1-2");
}

// A disk that takes no more bytes: the save fails as "disk full", the old file stays, and the
// error reaches standard error even though the log file cannot grow either.
TEST_F(SaveFiles, AFullDiskIsToldAndLeavesATraceOnStandardError) {
  {
    GameData first(dir);
    first.SetCurrentLevel("Level-1-1");
    ASSERT_TRUE(first.Save());
  }
  const std::vector<uint8_t> before = FileBytes(save);
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const std::string dirCopy = dir;
  int status = InChild(false, [&] {
    close(errors[0]);
    dup2(errors[1], STDERR_FILENO);
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);  // no file may grow: writes fail as on a full disk
    glow::InitLog(dirCopy, true);
    GameData store(dirCopy);
    store.SetCurrentLevel("Level-3-3");
    if (store.Save()) return 1;
    return store.TakeNotice() == GameData::Notice::DiskFull ? 0 : 2;
  });
  close(errors[1]);
  std::string stderrText;
  char buffer[4096];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) stderrText.append(buffer, static_cast<size_t>(n));
  close(errors[0]);
  EXPECT_EQ(status, 0);
  EXPECT_NE(stderrText.find("could not be saved"), std::string::npos) << stderrText;
  EXPECT_EQ(FileBytes(save), before);
}

}  // namespace
