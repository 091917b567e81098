#include "app/BestRunFile.h"

#include <iostream>
#include <stdexcept>

namespace game {

namespace {

const engine::RecordFileKind kBestRunFile{
    "best run file", "a record of a recording", "without a best run to race",
    "the run is kept and written again at the next best and at exit"};

// The file and its previous generation.
constexpr int kGenerations = 2;

bool IsRecord(std::string_view line) {
  return !line.empty() && line.find('\r') == std::string_view::npos;
}

}  // namespace

BestRunFile::BestRunFile(const std::filesystem::path& dataFolder, engine::FileSystem& files)
    : file_(dataFolder / "best_run.txt", kBestRunFile, IsRecord, files) {}

bool BestRunFile::Offer(const RunRecording& run) {
  if (!owed_ || run.score > owed_->score) owed_ = run;
  return Write();
}

bool BestRunFile::Flush() {
  return !owed_ || Write();
}

bool BestRunFile::Write() {
  const bool stored = file_.Write([&](const engine::RecordFile::Lines& stored) {
    const std::optional<RunRecording> best = Parse(stored);
    return best && best->score >= owed_->score ? stored : owed_->Records();
  });
  if (stored) owed_.reset();
  return stored;
}

// A stored run that cannot be played is set aside as damaged and the one stored before it read,
// unless it is of another version, which such a game may still play: that one is kept.
std::optional<RunRecording> BestRunFile::Load() {
  for (int generation = 0; generation < kGenerations; ++generation) {
    const engine::RecordFile::Lines records = file_.Read();
    if (records.empty()) return std::nullopt;
    try {
      return RunRecording::FromRecords(records);
    } catch (const RunRecording::OtherVersion& error) {
      NoteNotRaced(error.what());  // and kept
      return std::nullopt;
    } catch (const std::invalid_argument& error) {
      file_.SetAsideRead(error.what());
    }
  }
  return std::nullopt;
}

std::optional<RunRecording> BestRunFile::Parse(const engine::RecordFile::Lines& records) const {
  if (records.empty()) return std::nullopt;
  try {
    return RunRecording::FromRecords(records);
  } catch (const std::invalid_argument& error) {
    NoteNotRaced(error.what());
    return std::nullopt;
  }
}

void BestRunFile::NoteNotRaced(const std::string& why) const {
  std::cerr << "note: the best run in " << file_.file().string() << " is not raced (" << why
            << "); the next best run takes its place\n";
}

}  // namespace game
