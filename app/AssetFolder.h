#pragma once

#include <filesystem>
#include <string>

namespace game {

/// Where the game's assets (art/, sounds/, about.html) were found, or why they were not.
struct AssetSearch {
  std::filesystem::path folder;  ///< absolute; empty when none was found
  std::string error;             ///< when none was found: every place looked at
};

/// Finds the assets: in the folder given (--assets) when there is one, else where they are
/// installed beside the program (PREFIX/share/rocket-run for PREFIX/bin/rocket-run), else
/// through the link a build folder has beside the program (build/assets). A folder holds them
/// when it has art/ and sounds/ in it.
AssetSearch FindAssets(const std::filesystem::path& given,
                       const std::filesystem::path& programFolder);

}  // namespace game
