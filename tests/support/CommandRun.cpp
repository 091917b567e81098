/*
 * Runs a shell command through popen, gathers its standard output and turns its wait status into
 * an exit code.
 */
#include "tests/support/CommandRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

namespace testing_support {

CommandRun RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {-1, "cannot start: " + command};
  std::string output;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  // release() gives up the pipe so that the deleter does not close it again.
  const int status = pclose(pipe.release());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace testing_support
