// SPDX-License-Identifier: MIT
#pragma once

#include "engine/platform/web/SyncedFileSystem.h"

namespace game {

/// How the page merges a data file that two of its tabs changed, as two copies of the game on
/// the desktop merge it: each through the object that writes it, which reads the stored file
/// again as it writes. The settings keep the keys this tab changed and the larger best score,
/// the best run is the higher-scoring one, the leaderboard is the union of both.
class SavedFileMerges {
 public:
  /// Sets the merges of the settings, the best run and the leaderboard on the page's files.
  static void SetOn(engine::web::SyncedFileSystem& files);

 private:
  using Copies = engine::web::SyncedFileSystem::Copies;
  static void MergeSettings(const Copies& copies);
  static void MergeBestRun(const Copies& copies);
  static void MergeLeaderboard(const Copies& copies);
};

}  // namespace game
