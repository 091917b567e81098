#pragma once

#include <string>

namespace testing_support {

/// What a shell command ended with, and what it wrote to its standard output.
struct CommandRun {
  int status;
  std::string output;
};

/// Runs a command line through the shell and waits for it. Bound it with `timeout` when it
/// could hang.
CommandRun RunCommand(const std::string& command);

}  // namespace testing_support
