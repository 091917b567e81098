/*
 * Looks for a folder that holds art/ and sounds/ and returns either its absolute path or an error
 * text to show. A folder given by the caller is the one place tried, with no fallback. Otherwise
 * the places beside the program are tried in order and the first match wins.
 */
#include "app/AssetFolder.h"

#include <system_error>
#include <vector>

namespace game {

namespace {

bool HoldsAssets(const std::filesystem::path& folder) {
  // The error_code overloads make an absent or unreadable folder count as not holding assets
  // instead of throwing.
  std::error_code error;
  return std::filesystem::is_directory(folder / "art", error) &&
         std::filesystem::is_directory(folder / "sounds", error);
}

std::string Quoted(const std::filesystem::path& path) {
  return std::string("'").append(path.string()).append("'");
}

// The installed place, then a build folder's link.
std::vector<std::filesystem::path> PlacesBeside(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  return {(programFolder / GAME_INSTALLED_ASSETS).lexically_normal(), programFolder / "assets"};
}

std::string NotFound(const std::vector<std::filesystem::path>& places) {
  std::string error = "no game assets (folders art/ and sounds/) found";
  if (places.empty()) {
    error += ": the program's own folder is unknown";
  } else {
    error += " in " + Quoted(places.front());
    for (size_t i = 1; i < places.size(); ++i) error += " or " + Quoted(places[i]);
  }
  return error + "; --assets DIR names their folder";
}

}  // namespace

AssetSearch FindAssets(const std::filesystem::path& given,
                       const std::filesystem::path& programFolder) {
  if (!given.empty()) {
    std::filesystem::path folder = std::filesystem::absolute(given).lexically_normal();
    // A trailing slash survives normalising, so "data/" has no filename; its parent path is the
    // same folder without the slash.
    if (!folder.has_filename()) folder = folder.parent_path();
    if (HoldsAssets(folder)) return {folder, ""};
    return {{}, "no game assets in " + Quoted(folder) + " (--assets): it needs art/ and sounds/"};
  }
  const std::vector<std::filesystem::path> places = PlacesBeside(programFolder);
  for (const std::filesystem::path& place : places) {
    // Made absolute here because programFolder may be relative.
    if (HoldsAssets(place)) return {std::filesystem::absolute(place), ""};
  }
  return {{}, NotFound(places)};
}

}  // namespace game
