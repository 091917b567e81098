#pragma once

#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/prefs/FileSystem.h"

namespace engine {

/// What a kind of record file is, for its reports.
struct RecordFileKind {
  std::string what;       ///< "settings file"
  std::string lineShape;  ///< "key=integer"
  std::string instead;    ///< "starting with default settings", when no copy is good
  std::string kept;       ///< "the values are kept ...", when a write is refused
};

/// A small text file of one record a line in the data folder, kept whole through crashes,
/// damage and several copies of the program writing it:
/// - the file begins with a format line and ends with an integrity line, a CRC-32 of every
///   byte before it, so a cut or damaged file is told from a good one;
/// - a write goes to a temporary file that is synced and renamed over the file, and the file
///   it replaces is kept beside it as the previous generation (file.prev);
/// - a generation that fails is reported and set aside (file.damaged, never deleted), and the
///   previous one is read;
/// - writes hold an advisory lock on the folder and build the new records from those stored
///   at that moment, so that what another process wrote is merged, not overwritten.
/// A file without the format line is of the older format (records and '#' comments, no
/// integrity line) and is read as such; the next write puts it in the new format.
class RecordFile {
 public:
  using Lines = std::vector<std::string>;
  /// True for a line that is a well-formed record.
  using LineCheck = std::function<bool(std::string_view line)>;
  /// The records to store, made from those stored now.
  using Merge = std::function<Lines(const Lines& stored)>;

  RecordFile(std::filesystem::path file, RecordFileKind kind, LineCheck isRecord,
             FileSystem& files);

  /// The records of the newest good generation; none when no generation is good.
  Lines Read();
  /// Sets aside, as damaged, the generation that Read returned (the file, or its previous
  /// generation where the file is not there) for a fault its reader found in the records: the
  /// next Read reads the generation before it. Reported with the reason.
  void SetAsideRead(const std::string& reason);
  /// Replaces the stored records with those merge makes of them. False when the system
  /// refused a step: reported with the file, the step and the reason (once for each cause),
  /// and the stored files stay as they were.
  bool Write(const Merge& merge);

  /// The text of a file holding these records: format line, records, integrity line.
  static std::string Sealed(const Lines& records);
  /// The records of a text that Sealed made, or none with the reason in `why` when the text
  /// is cut, damaged or not sealed (for a file named on the command line, read as it is).
  static std::optional<Lines> Unsealed(std::string_view content, std::string& why);

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& previous() const { return previous_; }

 private:
  struct Generation;
  struct Newest;
  struct Failure {
    std::string_view step;
    std::error_code error;
    bool operator==(const Failure&) const = default;
  };

  Newest ReadNewest();
  Generation ReadGeneration(const std::filesystem::path& file) const;
  Generation ReadSealed(std::string_view content) const;
  Generation ReadOlderFormat(std::string_view content) const;
  void SetAside(const std::filesystem::path& file, const std::string& reason,
                const std::string& instead);
  std::optional<Failure> Replace(const std::string& content, bool keepCurrent);
  std::optional<Failure> WriteTemporary(const std::string& content);
  std::optional<Failure> WriteAndSync(FileSystem::File out, const std::string& content);
  std::optional<Failure> PutInPlace(bool keepCurrent);
  bool Refused(const Failure& failure);
  bool Stored();

  std::filesystem::path file_;
  std::filesystem::path previous_;
  std::filesystem::path temporary_;
  std::filesystem::path lockFile_;
  RecordFileKind kind_;
  LineCheck isRecord_;
  FileSystem& files_;
  /// The failure reported last, not repeated while it lasts.
  std::optional<Failure> reported_;
};

/// True for a non-empty word of letters, digits, '_', '-' and '.': safe as a key or id at the
/// start of a record line, since it can neither split a line nor add one.
bool IsPlainWord(std::string_view word);

/// A record of a plain word and a whole number after a separator ("best_score=4157",
/// "main_board 900"): the word and the number, or none for a line of another shape or a number
/// out of the type's range.
template <class Number>
std::optional<std::pair<std::string, Number>> ParseKeyedNumber(std::string_view line,
                                                               char separator) {
  const size_t at = line.find(separator);
  if (at == std::string_view::npos || !IsPlainWord(line.substr(0, at))) return std::nullopt;
  const std::string_view digits = line.substr(at + 1);
  Number number{};
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return std::pair{std::string(line.substr(0, at)), number};
}

}  // namespace engine
