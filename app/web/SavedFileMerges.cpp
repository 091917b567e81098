// SPDX-License-Identifier: MIT
#include "app/web/SavedFileMerges.h"

#include <iostream>
#include <map>
#include <string>

#include "app/BestRunFile.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/RecordFile.h"
#include "engine/services/LocalLeaderboard.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"

namespace game {

namespace {

using Values = std::map<std::string, int>;

engine::FileSystem& Files() {
  return engine::FileSystem::System();
}

// The settings of a sealed file; none for a missing or damaged one.
Values ReadSettings(const std::filesystem::path& file) {
  std::string content, why;
  if (Files().Read(file, content)) return {};
  Values values;
  for (const std::string& line :
       engine::RecordFile::Unsealed(content, why).value_or(engine::RecordFile::Lines{})) {
    if (auto setting = engine::ParseKeyedNumber<int>(line, '=')) values.insert(*setting);
  }
  return values;
}

Values ChangedFrom(const Values& base, const Values& now) {
  Values changed;
  for (const auto& [key, value] : now) {
    const auto was = base.find(key);
    if (was == base.end() || was->second != value) changed[key] = value;
  }
  return changed;
}

// The merged copy takes this tab's place.
void PutInPlace(const std::filesystem::path& merged, const std::filesystem::path& ours) {
  std::error_code error;
  std::filesystem::copy_file(merged, ours, std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) {
    std::cerr << "warning: the merged " << ours << " could not be put in place (" << error.message()
              << "); this tab's copy is kept\n";
  }
}

}  // namespace

void SavedFileMerges::SetOn(engine::web::SyncedFileSystem& files) {
  files.SetMerge("settings.txt", MergeSettings);
  files.SetMerge("best_run.txt", MergeBestRun);
  files.SetMerge("leaderboard.txt", MergeLeaderboard);
}

// A store that read the agreed settings, as this tab did, writes what this tab changed since
// while the other tab's copy is on disk: the store's own merge keeps the other tab's keys.
void SavedFileMerges::MergeSettings(const Copies& copies) {
  const Values changed = ChangedFrom(ReadSettings(copies.agreed), ReadSettings(copies.ours));
  engine::PrefsStore store(copies.agreed, Files());
  SetUpStore(store);
  std::error_code error;
  std::filesystem::copy_file(copies.stored, copies.agreed,
                             std::filesystem::copy_options::overwrite_existing, error);
  if (!error && store.SetInts(changed)) PutInPlace(copies.agreed, copies.ours);
}

// This tab's best run offered where the other tab's is: the higher score stays, and the other
// tab's where this tab's cannot be raced.
void SavedFileMerges::MergeBestRun(const Copies& copies) {
  BestRunFile theirs(copies.stored.parent_path(), Files());
  const std::optional<RunRecording> ours = BestRunFile(copies.ours.parent_path(), Files()).Load();
  if (!ours || theirs.Offer(*ours)) PutInPlace(copies.stored, copies.ours);
}

// This tab's scores reported to the other tab's board.
void SavedFileMerges::MergeLeaderboard(const Copies& copies) {
  const std::vector<int64_t> ours = engine::LocalLeaderboard(copies.ours, LeaderboardId, Files())
                                        .TopScores(engine::LocalLeaderboard::kKeptEntries);
  engine::LocalLeaderboard theirs(copies.stored, LeaderboardId, Files());
  for (int64_t score : ours) theirs.ReportScore(score, LeaderboardId);
  if (theirs.Flush()) PutInPlace(copies.stored, copies.ours);
}

}  // namespace game
