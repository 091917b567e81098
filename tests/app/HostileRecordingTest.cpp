// SPDX-License-Identifier: MIT
// Recordings made to harm the game, each refused with a message in about the time and memory
// of a normal start: played headless, played in a window, and stored as the best run, which the
// game reads as every run starts.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/RecordFile.h"
#include "tests/platform/TempFolder.h"

namespace {

using Records = std::vector<std::string>;

// What a run of the program came to: its status, output and cost.
struct Measured {
  int status = -1;
  std::string output;
  double seconds = 0.0;
  long peakKilobytes = 0;
};

// Runs the program (bounded by `timeout`, with variables of the environment set) with its
// output in a file, and measures the child's time and peak memory through wait4.
Measured RunProgram(const std::string& environment, const std::string& arguments,
                    const std::filesystem::path& output) {
  const std::string command = "exec env " + environment + " timeout 120 " +
                              std::string(GAME_BINARY) + " " + arguments + " >" + output.string() +
                              " 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Measured measured;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  measured.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  measured.peakKilobytes = usage.ru_maxrss;
  std::ifstream in(output);
  measured.output.assign(std::istreambuf_iterator<char>(in), {});
  return measured;
}

// The records of a real recording, to change one of.
Records GoldenRecords() {
  std::ifstream in(std::string(GAME_GOLDEN_DIR) + "/runs/keys-4.txt", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::string why;
  return *engine::RecordFile::Unsealed(text, why);
}

// The recording with its record of a kind replaced (its end count kept right).
Records Replaced(const std::string& kind, const std::string& record) {
  Records records = GoldenRecords();
  for (std::string& line : records) {
    if (line.starts_with(kind + " ")) line = record;
  }
  return records;
}

// The recording with a record added before its end record.
Records Added(const std::string& record) {
  Records records = GoldenRecords();
  records.pop_back();
  records.push_back(record);
  records.push_back("end " + std::to_string(records.size()));
  return records;
}

Records WithoutFrames() {
  Records records;
  for (const std::string& line : GoldenRecords()) {
    if (!line.starts_with("t ") && !line.starts_with("e ") && !line.starts_with("h ")) {
      records.push_back(line);
    }
  }
  records.back() = "end " + std::to_string(records.size() - 1);
  return records;
}

struct Hostile {
  const char* name;
  // Writes the file; the path to give the program.
  std::function<std::filesystem::path(const std::filesystem::path& file)> make;
};

std::function<std::filesystem::path(const std::filesystem::path&)> Sealed(
    std::function<Records()> records) {
  return [records](const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << engine::RecordFile::Sealed(records());
    return file;
  };
}

// Far past the size of any recording, made of records that each read.
std::filesystem::path HugeFile(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::string lines(1 << 20, '\n');
  out << "#v2\nrecording 2\n";
  for (int mib = 0; mib < 40; ++mib) out << lines;
  return file;
}

std::filesystem::path EndlessDevice(const std::filesystem::path& file) {
  std::filesystem::create_symlink("/dev/zero", file);
  return file;
}

const Hostile kHostile[] = {
    {"FramesFor2147483647", Sealed([] { return Replaced("t", "t 16667*2147483647"); })},
    {"FramesFor1000000000", Sealed([] { return Replaced("t", "t 16667*1000000000"); })},
    {"FramesFor100000000", Sealed([] { return Replaced("t", "t 16667*100000000"); })},
    {"ClockNaN", Sealed([] { return Replaced("clock", "clock 0 0 1 nan 0 0"); })},
    {"ClockInf", Sealed([] { return Replaced("clock", "clock 0 0 1 0 inf 0"); })},
    {"TimeScaleNaN", Sealed([] { return Replaced("clock", "clock 0 0 nan 0 0 0"); })},
    {"TimeScaleNegative", Sealed([] { return Replaced("clock", "clock 0 0 -1 0 0 0"); })},
    {"TimeScaleHuge", Sealed([] { return Replaced("clock", "clock 0 0 1e30 0 0 0"); })},
    {"FrameTimeZero", Sealed([] { return Replaced("t", "t 0*2000"); })},
    {"FrameTimeNegative", Sealed([] { return Replaced("t", "t -16667*2000"); })},
    {"FrameTimeHuge", Sealed([] { return Replaced("t", "t 9200000000000000000*2000"); })},
    {"EventFrameOverflow", Sealed([] { return Added("e 2147483647 focus-lost"); })},
    {"PoseNaN", Sealed([] { return Added("p 1 nan 2 3"); })},
    {"NoFrames", Sealed(WithoutFrames)},
    {"HugeFile", HugeFile},
    {"DevZero", EndlessDevice},
};

// Counts past a 32-bit integer are counted wide and play: the clock's frame count at the
// start, the frames the program ran before the run (the sanitizer build stops at an overflow).
TEST(HostileRecordingCountTest, CountsPastA32BitIntegerPlay) {
  const std::pair<std::string, std::string> cases[] = {
      {"clock", "clock 0 0 1 0 0 2147483647"}, {"frames-before", "frames-before 2147483647"}};
  for (const auto& [kind, record] : cases) {
    SCOPED_TRACE(record);
    const platform_tests::TempFolder folder;
    const std::filesystem::path file = Sealed([&kind = kind, &record = record] {
      return Replaced(kind, record);
    })(folder.path() / "recording.txt");
    const Measured run =
        RunProgram("", "--headless --replay " + file.string(), folder.path() / "out");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(kind == "clock" ? "frames=2000 " : "frames=2147485647 "),
              std::string::npos)
        << run.output;
  }
}

// How the program meets the recording.
enum class Way { Headless, Window, StoredBestRun };

class HostileRecordingTest : public testing::TestWithParam<std::tuple<Way, Hostile>> {
 protected:
  static void SetUpTestSuite() {
    const platform_tests::TempFolder folder;
    normal_ =
        RunProgram("", "--headless --frames 1 --data-dir " + (folder.path() / "data").string(),
                   folder.path() / "out");
    ASSERT_EQ(normal_.status, 0) << normal_.output;
  }

  // The refusal cost no more than twice a normal start's time and 64 MB more memory.
  void ExpectCheap(const Measured& run) const {
    EXPECT_LE(run.seconds, 2.0 * normal_.seconds + 1.0) << run.output;
    EXPECT_LE(run.peakKilobytes, normal_.peakKilobytes + 64 * 1024) << run.output;
  }

  static inline Measured normal_;
};

TEST_P(HostileRecordingTest, IsRefusedWithAMessageCheaply) {
  const auto& [way, hostile] = GetParam();
  const platform_tests::TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  std::filesystem::create_directories(data);
  if (way == Way::StoredBestRun) {
    hostile.make(data / "best_run.txt");
    const Measured run =
        RunProgram("", "--headless --scene RunScene --frames 30 --data-dir " + data.string(),
                   folder.path() / "out");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("is damaged"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data / "best_run.txt.damaged") ||
                std::filesystem::is_symlink(data / "best_run.txt.damaged"))
        << run.output;
    ExpectCheap(run);
    return;
  }
  const std::filesystem::path file = hostile.make(folder.path() / "recording.txt");
  const std::string window =
      way == Way::Window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy" : "";
  const std::string flags = way == Way::Window ? "--frames 5" : "--headless";
  const Measured run =
      RunProgram(window, flags + " --data-dir " + data.string() + " --replay " + file.string(),
                 folder.path() / "out");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("cannot be played"), std::string::npos) << run.output;
  EXPECT_LE(run.output.size(), 1000u) << "a message quotes a record whole";
  ExpectCheap(run);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Way, Hostile>>& info) {
  const char* ways[] = {"Headless", "Window", "StoredBestRun"};
  return std::string(ways[static_cast<int>(std::get<0>(info.param))]) + "_" +
         std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Ways, HostileRecordingTest,
                         testing::Combine(testing::Values(Way::Headless, Way::Window,
                                                          Way::StoredBestRun),
                                          testing::ValuesIn(kHostile)),
                         CaseName);

}  // namespace
