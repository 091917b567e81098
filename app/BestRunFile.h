#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/RunRecording.h"
#include "engine/prefs/RecordFile.h"

namespace game {

/// The recording of the best run, kept in the data folder as safely as the settings (a record
/// file: sealed, its previous generation kept, a damaged one set aside and reported). A run
/// the system refused to store is kept in memory and written at the next offer and at Flush.
/// The best score is the settings'; RunRecorder keeps the two together.
class BestRunFile {
 public:
  BestRunFile(const std::filesystem::path& dataFolder, engine::FileSystem& files);
  /// Keeps the run unless the stored one, as stored at this moment (another copy of the game
  /// may have stored one meanwhile), scores as much or more. False when the write was refused:
  /// the run (or a better one owed from before) is then owed.
  bool Offer(const RunRecording& run);
  /// Writes the run a refused offer left, if any; true when nothing is owed any more.
  bool Flush();
  /// True while a refused run waits to be written.
  bool writeOwed() const { return owed_.has_value(); }
  /// The stored best run; none before a first best, or when the stored one cannot be played.
  /// One of another format or simulation version is kept (said on stderr); any other that is
  /// refused is set aside as damaged (said on stderr) and the one stored before it read.
  std::optional<RunRecording> Load();

 private:
  std::optional<RunRecording> Parse(const engine::RecordFile::Lines& records) const;
  void NoteNotRaced(const std::string& why) const;
  bool Write();

  engine::RecordFile file_;
  /// The run to store, until it is stored.
  std::optional<RunRecording> owed_;
};

}  // namespace game
