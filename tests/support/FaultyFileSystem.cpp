/*
 * Hands file operations to the system's file system, after asking Refusal whether the step at hand
 * has been told to fail. Fail records the faults in a map keyed by step, and Refusal looks them up
 * and uses up the one-time ones. Reading, unlocking and removing have no step, so they go straight
 * through.
 */
#include "tests/support/FaultyFileSystem.h"

namespace testing_support {

const char* FaultyFileSystem::Name(Step step) {
  switch (step) {
    case Step::CreateFolder:
      return "create folder";
    case Step::Lock:
      return "lock";
    case Step::Open:
      return "open";
    case Step::Write:
    case Step::ShortWrite:
      return "write";
    case Step::Flush:
      return "flush";
    case Step::Sync:
      return "sync";
    case Step::Close:
      return "close";
    case Step::Rename:
      return "rename";
  }
  return "?";
}

void FaultyFileSystem::Fail(Step step, std::errc error, bool always) {
  // A second call for the same step replaces its earlier fault, so a step has at most one.
  faults_[step] = {error, always};
}

std::error_code FaultyFileSystem::Refusal(Step step) {
  auto fault = faults_.find(step);
  if (fault == faults_.end()) return {};
  // The error is copied out first, because the erase below ends the life of the fault it comes
  // from.
  const std::error_code error = std::make_error_code(fault->second.error);
  if (!fault->second.always) faults_.erase(fault);
  return error;
}

std::error_code FaultyFileSystem::Read(const std::filesystem::path& file, std::string& content) {
  return System().Read(file, content);
}

std::error_code FaultyFileSystem::CreateFolder(const std::filesystem::path& folder) {
  if (auto error = Refusal(Step::CreateFolder)) return error;
  return System().CreateFolder(folder);
}

std::error_code FaultyFileSystem::Lock(const std::filesystem::path& lockFile, File& lock) {
  if (auto error = Refusal(Step::Lock)) return error;
  return System().Lock(lockFile, lock);
}

void FaultyFileSystem::Unlock(File lock) {
  System().Unlock(lock);
}

std::error_code FaultyFileSystem::Open(const std::filesystem::path& file, File& out) {
  if (auto error = Refusal(Step::Open)) return error;
  return System().Open(file, out);
}

std::error_code FaultyFileSystem::Write(File file, std::string_view data) {
  if (auto error = Refusal(Step::Write)) return error;
  // Asked only when Write itself is let through: with one-time faults on both, the first call
  // writes nothing and the second writes half.
  if (auto error = Refusal(Step::ShortWrite)) {
    // Of 11 bytes, 5 reach the file. The result is dropped because the caller gets the injected
    // error either way.
    System().Write(file, data.substr(0, data.size() / 2));
    return error;
  }
  return System().Write(file, data);
}

std::error_code FaultyFileSystem::Flush(File file) {
  if (auto error = Refusal(Step::Flush)) return error;
  return System().Flush(file);
}

std::error_code FaultyFileSystem::Sync(File file) {
  if (auto error = Refusal(Step::Sync)) return error;
  return System().Sync(file);
}

std::error_code FaultyFileSystem::Close(File file) {
  // The real close comes before the question, so an injected failure leaves no file open. The
  // injected error then takes precedence over the real result.
  const std::error_code closed = System().Close(file);
  if (auto error = Refusal(Step::Close)) return error;
  return closed;
}

std::error_code FaultyFileSystem::Rename(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
  if (auto error = Refusal(Step::Rename)) return error;
  return System().Rename(from, to);
}

void FaultyFileSystem::Remove(const std::filesystem::path& file) {
  System().Remove(file);
}

}  // namespace testing_support
