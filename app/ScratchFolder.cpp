/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "app/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace game {

ScratchFolder::ScratchFolder() {
  std::error_code error;
  const std::filesystem::path system = std::filesystem::temp_directory_path(error);
  if (error) throw std::runtime_error("there is no temporary folder: " + error.message());
  std::string pattern = (system / "rocket-run-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, so path_ is taken from it afterwards.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("no folder can be made in " + system.string() + ": " +
                             std::strerror(errno));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Keeps filesystem errors from being thrown out of the destructor; a failed removal goes
  // unreported.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace game
