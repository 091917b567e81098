#pragma once

#include <map>
#include <string>
#include <system_error>

#include "engine/prefs/FileSystem.h"

namespace testing_support {

/// The system's files, but for the steps told to fail: a failing step does nothing (a close
/// still closes, a short write writes half) and returns its error, at its next call only or at
/// every call.
class FaultyFileSystem : public engine::FileSystem {
 public:
  /// ShortWrite is a write that puts part of its bytes in the file before it fails.
  enum class Step { CreateFolder, Lock, Open, Write, ShortWrite, Flush, Sync, Close, Rename };
  /// Every step, in the order of a write.
  static constexpr Step kSteps[] = {Step::CreateFolder, Step::Lock,       Step::Open,
                                    Step::Write,        Step::ShortWrite, Step::Flush,
                                    Step::Sync,         Step::Close,      Step::Rename};
  /// The step's name as reports give it.
  static const char* Name(Step step);

  /// Makes a step fail with an error, once or at every call from now on.
  void Fail(Step step, std::errc error, bool always);
  /// Lets every step through again.
  void Heal() { faults_.clear(); }

  std::error_code Read(const std::filesystem::path& file, std::string& content) override;
  std::error_code CreateFolder(const std::filesystem::path& folder) override;
  std::error_code Lock(const std::filesystem::path& lockFile, File& lock) override;
  void Unlock(File lock) override;
  std::error_code Open(const std::filesystem::path& file, File& out) override;
  std::error_code Write(File file, std::string_view data) override;
  std::error_code Flush(File file) override;
  std::error_code Sync(File file) override;
  std::error_code Close(File file) override;
  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& file) override;

 private:
  struct Fault {
    std::errc error;
    bool always;
  };
  /// The error a step fails with now, or none.
  std::error_code Refusal(Step step);

  std::map<Step, Fault> faults_;
};

}  // namespace testing_support
