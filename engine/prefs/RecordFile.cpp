#include "engine/prefs/RecordFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iostream>

namespace engine {

namespace {

constexpr std::string_view kFormatLine = "#v2\n";
constexpr std::string_view kIntegrityTag = "#crc32 ";
constexpr size_t kChecksumDigits = 8;

constexpr std::array<uint32_t, 256> Crc32Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// The CRC-32 of zip and PNG.
uint32_t Crc32(std::string_view bytes) {
  static constexpr std::array<uint32_t, 256> kTable = Crc32Table();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string IntegrityLine(std::string_view content) {
  char digits[kChecksumDigits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(Crc32(content)));
  return std::string(kIntegrityTag) + digits + "\n";
}

std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) {
  file += suffix;
  return file;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The last line of a text, with its line end if it has one.
std::string_view LastLine(std::string_view text) {
  const std::string_view body = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
  const size_t end = body.rfind('\n');
  return text.substr(end == std::string_view::npos ? 0 : end + 1);
}

// Splits text that ends with a line end into its lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

struct RecordFile::Generation {
  enum class State { Missing, Good, Damaged };
  State state = State::Missing;
  Lines records;
  std::string reason;

  static Generation Damaged(std::string reason) { return {State::Damaged, {}, std::move(reason)}; }
};

struct RecordFile::Newest {
  Lines records;
  /// The file itself was read, and so is to become the previous generation.
  bool currentGood = false;
};

RecordFile::RecordFile(std::filesystem::path file, RecordFileKind kind, LineCheck isRecord,
                       FileSystem& files)
    : file_(std::move(file)),
      previous_(WithSuffix(file_, ".prev")),
      temporary_(WithSuffix(file_, ".tmp")),
      lockFile_(FolderOf(file_) / ".lock"),
      kind_(std::move(kind)),
      isRecord_(std::move(isRecord)),
      files_(files) {}

std::string RecordFile::Sealed(const Lines& records) {
  std::string content(kFormatLine);
  for (const std::string& record : records) content += record + "\n";
  return content + IntegrityLine(content);
}

// Under the lock where it can be had, so that no write is caught half-way; a folder that
// cannot be written is still read.
RecordFile::Lines RecordFile::Read() {
  FileSystem::File lock = nullptr;
  const bool locked = !files_.Lock(lockFile_, lock);
  Lines records = ReadNewest().records;
  if (locked) files_.Unlock(lock);
  return records;
}

bool RecordFile::Write(const Merge& merge) {
  if (auto error = files_.CreateFolder(FolderOf(file_))) return Refused({"create folder", error});
  FileSystem::File lock = nullptr;
  if (auto error = files_.Lock(lockFile_, lock)) return Refused({"lock", error});
  Newest stored = ReadNewest();
  const std::optional<Failure> failure = Replace(Sealed(merge(stored.records)), stored.currentGood);
  files_.Unlock(lock);
  return failure ? Refused(*failure) : Stored();
}

// A missing file with a good previous generation is the moment between the two renames of a
// write: the previous generation holds what was stored last.
RecordFile::Newest RecordFile::ReadNewest() {
  Generation current = ReadGeneration(file_);
  if (current.state == Generation::State::Good) return {std::move(current.records), true};
  Generation previous = ReadGeneration(previous_);
  const bool fallBack = previous.state == Generation::State::Good;
  if (current.state == Generation::State::Damaged) {
    SetAside(file_, current.reason,
             fallBack ? "reading its previous copy \"" + previous_.string() + "\"" : kind_.instead);
  }
  if (previous.state == Generation::State::Damaged) {
    SetAside(previous_, previous.reason, kind_.instead);
  }
  return {fallBack ? std::move(previous.records) : Lines{}, false};
}

std::optional<RecordFile::Lines> RecordFile::Unsealed(std::string_view content, std::string& why) {
  const std::string_view integrity = LastLine(content);
  if (!content.ends_with('\n') || !integrity.starts_with(kIntegrityTag)) {
    why = "it is cut short: its integrity line is missing";
    return std::nullopt;
  }
  const std::string_view sealed = content.substr(0, content.size() - integrity.size());
  if (integrity != IntegrityLine(sealed) || !sealed.starts_with(kFormatLine)) {
    why = "its content does not match its integrity line";
    return std::nullopt;
  }
  Lines records;
  for (std::string_view line : SplitLines(sealed.substr(kFormatLine.size()))) {
    records.emplace_back(line);
  }
  return records;
}

RecordFile::Generation RecordFile::ReadGeneration(const std::filesystem::path& file) const {
  std::string content;
  if (auto error = files_.Read(file, content)) {
    if (error == std::errc::no_such_file_or_directory) return {};
    return Generation::Damaged("it cannot be read: " + error.message());
  }
  // A damaged format line still leaves the integrity line to tell the file's format.
  if (content.starts_with(kFormatLine) || LastLine(content).starts_with(kIntegrityTag)) {
    return ReadSealed(content);
  }
  // Also an empty file: a cut inside the format line.
  if (kFormatLine.starts_with(content)) return Generation::Damaged("it is cut short");
  return ReadOlderFormat(content);
}

RecordFile::Generation RecordFile::ReadSealed(std::string_view content) const {
  if (!content.ends_with('\n')) return Generation::Damaged("it is cut short");
  const std::string_view integrity = LastLine(content);
  if (integrity.size() != kIntegrityTag.size() + kChecksumDigits + 1 ||
      !integrity.starts_with(kIntegrityTag)) {
    return Generation::Damaged("it is cut short: its integrity line is missing");
  }
  const std::string_view sealed = content.substr(0, content.size() - integrity.size());
  if (integrity != IntegrityLine(sealed) || !sealed.starts_with(kFormatLine)) {
    return Generation::Damaged("its content does not match its integrity line");
  }
  Generation read{Generation::State::Good, {}, {}};
  int number = 1;
  for (std::string_view line : SplitLines(sealed.substr(kFormatLine.size()))) {
    ++number;
    if (!isRecord_(line)) {
      return Generation::Damaged("line " + std::to_string(number) + " is not " + kind_.lineShape);
    }
    read.records.emplace_back(line);
  }
  return read;
}

// The older format: records, '#' comments and blank lines, "\r\n" taken as "\n". Its writer
// ended every line, so a last line without its end was cut.
RecordFile::Generation RecordFile::ReadOlderFormat(std::string_view content) const {
  if (!content.ends_with('\n')) return Generation::Damaged("its last line is cut short");
  Generation read{Generation::State::Good, {}, {}};
  int number = 0;
  for (std::string_view line : SplitLines(content)) {
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!isRecord_(line)) {
      return Generation::Damaged("line " + std::to_string(number) + " is not " + kind_.lineShape);
    }
    read.records.emplace_back(line);
  }
  return read;
}

void RecordFile::SetAsideRead(const std::string& reason) {
  if (std::filesystem::exists(file_)) {
    SetAside(file_, reason,
             std::filesystem::exists(previous_)
                 ? "reading its previous copy \"" + previous_.string() + "\""
                 : kind_.instead);
  } else {
    SetAside(previous_, reason, kind_.instead);
  }
}

void RecordFile::SetAside(const std::filesystem::path& file, const std::string& reason,
                          const std::string& instead) {
  std::filesystem::path aside = WithSuffix(file, ".damaged");
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = WithSuffix(file, (".damaged-" + std::to_string(n)).c_str());
  }
  const std::error_code error = files_.Rename(file, aside);
  std::cerr << "warning: " << kind_.what << " " << file << " is damaged (" << reason << "); ";
  if (error) {
    std::cerr << "it could not be set aside (" << error.message() << ")";
  } else {
    std::cerr << "set aside as " << aside;
  }
  std::cerr << "; " << instead << "\n";
}

std::optional<RecordFile::Failure> RecordFile::Replace(const std::string& content,
                                                       bool keepCurrent) {
  if (auto failure = WriteTemporary(content)) return failure;
  const std::optional<Failure> failure = PutInPlace(keepCurrent);
  if (failure) files_.Remove(temporary_);
  return failure;
}

// A temporary file that could not be opened is not ours to remove.
std::optional<RecordFile::Failure> RecordFile::WriteTemporary(const std::string& content) {
  FileSystem::File out = nullptr;
  if (auto error = files_.Open(temporary_, out)) return Failure{"open", error};
  std::optional<Failure> failure = WriteAndSync(out, content);
  const std::error_code closed = files_.Close(out);
  if (!failure && closed) failure = Failure{"close", closed};
  if (failure) files_.Remove(temporary_);
  return failure;
}

std::optional<RecordFile::Failure> RecordFile::WriteAndSync(FileSystem::File out,
                                                            const std::string& content) {
  if (auto error = files_.Write(out, content)) return Failure{"write", error};
  if (auto error = files_.Flush(out)) return Failure{"flush", error};
  if (auto error = files_.Sync(out)) return Failure{"sync", error};
  return std::nullopt;
}

// The file being replaced becomes the previous generation. Between the two renames only the
// previous generation is there, holding what was stored last, so a crash loses at most the
// write under way.
std::optional<RecordFile::Failure> RecordFile::PutInPlace(bool keepCurrent) {
  if (keepCurrent) {
    if (auto error = files_.Rename(file_, previous_)) return Failure{"rename", error};
  }
  if (auto error = files_.Rename(temporary_, file_)) return Failure{"rename", error};
  return std::nullopt;
}

// A lock held elsewhere is said once for the whole folder by the file layer.
bool RecordFile::Refused(const Failure& failure) {
  if (reported_ != failure && failure.error != FileSystem::LockHeld()) {
    std::cerr << "error: could not save the " << kind_.what << " " << file_ << " (" << failure.step
              << ": " << failure.error.message() << "); " << kind_.kept << "\n";
  }
  reported_ = failure;
  return false;
}

bool RecordFile::Stored() {
  if (reported_) std::cerr << "note: the " << kind_.what << " " << file_ << " is saved again\n";
  reported_.reset();
  return true;
}

bool IsPlainWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

}  // namespace engine
