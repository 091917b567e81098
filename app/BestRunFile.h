#pragma once

#include <filesystem>
#include <optional>

#include "app/RunRecording.h"
#include "engine/prefs/RecordFile.h"

namespace game {

/// The recording of the best run, kept in the data folder as safely as the settings (a record
/// file: sealed, its previous generation kept, a damaged one set aside and reported). The best
/// score itself is the settings' and never depends on this file.
class BestRunFile {
 public:
  BestRunFile(const std::filesystem::path& dataFolder, engine::FileSystem& files);
  /// Keeps the run unless the stored one, as stored at this moment (another copy of the game
  /// may have stored one meanwhile), scores as much or more. False when the write was refused.
  bool Offer(const RunRecording& run);
  /// The stored best run; none before a first best, or when the stored one cannot be played.
  /// One of another format or simulation version is kept (said on stderr); any other that is
  /// refused is set aside as damaged (said on stderr) and the one stored before it read.
  std::optional<RunRecording> Load();

 private:
  std::optional<RunRecording> Parse(const engine::RecordFile::Lines& records) const;

  engine::RecordFile file_;
};

}  // namespace game
