#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A write of a file that the system refused.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Replaces a file's content all at once: writes a temporary file beside it, syncs it and
/// renames it over the old one, so a crash leaves the old file or the new one, never half of
/// either. Creates the folder when missing; throws FileWriteError naming the step that failed.
void WriteFileSafely(const std::filesystem::path& file, const std::string& content);

/// Renames a damaged file out of the way (file.damaged, file.damaged-2, ...), never deleting
/// it, and reports on stderr what the file was, why it is damaged and what happens instead.
void SetAsideDamagedFile(const std::filesystem::path& file, const std::string& what,
                         const std::string& reason, const std::string& instead);

/// What a small text file of records is, for the report when it is damaged.
struct RecordFileKind {
  std::string what;       ///< "settings file"
  std::string lineShape;  ///< "key=integer"
  std::string instead;    ///< "starting with default settings"
};

/// Reads a file of one record a line, handing each line to take ('#' comments and blank lines
/// skipped, a line end of "\r\n" taken as "\n"). When take refuses a line, or the file cannot
/// be read, the file is damaged: it is set aside and false returned. A missing file is no
/// fault: true, with nothing read.
bool ReadRecordFile(const std::filesystem::path& file, const RecordFileKind& kind,
                    const std::function<bool(std::string_view line)>& take);

/// True for a non-empty word of letters, digits, '_', '-' and '.': safe as a key or id at the
/// start of a record line, since it can neither split a line nor add one.
bool IsPlainWord(std::string_view word);

}  // namespace engine
