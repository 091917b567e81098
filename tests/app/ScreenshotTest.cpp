// SPDX-License-Identifier: MIT
// Screenshots the program saves, onto targets that refuse them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"
#include "tests/support/FolderBytes.h"

namespace {

using testing_support::CommandRun;

std::string ScreenshotRun(const std::string& target) {
  return std::string(GAME_BINARY) + " --headless --scene RunScene --frames 30 --screenshot " +
         target + " 2>&1";
}

// A screenshot that the disk refuses fails the program with a message and leaves no part of
// a file: on a full device (written directly, as no file can be renamed over a device), and
// in a folder whose files may not grow past 4 KB (the file size limit; root passes every
// permission), where the screenshot taken before stays whole and no temporary file is left.
TEST(ScreenshotTest, ARefusedScreenshotFailsWithAMessageAndLeavesNoPartOfAFile) {
  const platform_tests::TempFolder folder;
  const std::string shot = (folder.path() / "shot.png").string();
  const CommandRun first = testing_support::RunCommand(ScreenshotRun(shot));
  ASSERT_EQ(first.status, 0) << first.output;
  const auto before = testing_support::FolderBytes(folder.path());

  const CommandRun limited =
      testing_support::RunCommand("trap '' XFSZ; ulimit -f 8; " + ScreenshotRun(shot));
  EXPECT_NE(limited.status, 0);
  EXPECT_NE(limited.output.find("cannot write the screenshot"), std::string::npos)
      << limited.output;
  EXPECT_EQ(testing_support::FolderBytes(folder.path()), before);

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const CommandRun full = testing_support::RunCommand(ScreenshotRun("/dev/full"));
  EXPECT_NE(full.status, 0);
  EXPECT_NE(full.output.find("cannot write the screenshot \"/dev/full\" (No space left on device)"),
            std::string::npos)
      << full.output;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
