// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

/// A golden recording (tests/golden/, made by tools/golden/make.sh) and the summary line every
/// build must replay it to.
struct GoldenRun {
  std::string name;
  std::filesystem::path file;
  std::string summary;
};

/// Every golden recording, as tests/golden/summaries.txt lists them.
std::vector<GoldenRun> GoldenRuns();

/// Replays every golden recording with a program's headless replay (`PROGRAM --headless
/// --replay FILE`) and expects each to end with its summary, following its run to the end.
void ExpectGoldenReplays(const std::string& program);

}  // namespace testing_support
