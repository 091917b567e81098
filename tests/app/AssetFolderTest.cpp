/*
 * Checks the search for the asset folder against small directory trees built in temporary folders.
 * MakeLayout creates the tree, FindAssets gets a named folder and the program's folder, and the
 * tests compare the folder or the error it returns. The directories stay empty, so their presence
 * alone decides the result.
 */
#include "app/AssetFolder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"

namespace {

using game::FindAssets;

// Folders of a layout, relative to a fresh folder: "a -> b" is a link a to folder b.
void MakeLayout(const std::filesystem::path& root, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    const size_t arrow = entry.find(" -> ");
    if (arrow == std::string::npos) {
      std::filesystem::create_directories(root / entry);
    } else {
      // The 4 is the length of " -> ". The link's parent must exist by then, so "src/build" stands
      // before "src/build/assets -> src/assets" in its layout.
      std::filesystem::create_directory_symlink(root / entry.substr(arrow + 4),
                                                root / entry.substr(0, arrow));
    }
  }
}

// The build case expects the link's own path, not the folder it points to. In the last case the
// installed folder has art but no sounds, so the search must pass it over for the one beside the
// program.
TEST(AssetFolderTest, TheAssetsAreFoundWhereTheProgramIsInstalledOrBuiltOrWhereTheyAreNamed) {
  const struct {
    const char* layout;
    std::vector<std::string> entries;
    const char* program;
    const char* given;
    const char* found;
  } cases[] = {
      {"installed",
       {"usr/bin", "usr/share/rocket-run/art", "usr/share/rocket-run/sounds"},
       "usr/bin",
       "",
       "usr/share/rocket-run"},
      {"build folder",
       {"src/assets/art", "src/assets/sounds", "src/build", "src/build/assets -> src/assets"},
       "src/build",
       "",
       "src/build/assets"},
      {"named, over the installed ones",
       {"usr/bin", "usr/share/rocket-run/art", "usr/share/rocket-run/sounds", "mine/art",
        "mine/sounds"},
       "usr/bin",
       "mine/.",
       "mine"},
      {"installed without sounds, built beside",
       {"usr/bin/assets/art", "usr/bin/assets/sounds", "usr/share/rocket-run/art"},
       "usr/bin",
       "",
       "usr/bin/assets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    const platform_tests::TempFolder root;
    MakeLayout(root.path(), c.entries);
    const std::string given = *c.given ? (root.path() / c.given).string() : "";
    const game::AssetSearch search = FindAssets(given, root.path() / c.program);
    EXPECT_EQ(search.error, "");
    // Paths compare element by element, so "mine/." has to come back as "mine" to match.
    EXPECT_EQ(search.folder, root.path() / c.found);
  }
}

TEST(AssetFolderTest, NoAssetsNamesEveryPlaceLookedAt) {
  const platform_tests::TempFolder root;
  // Both asset folders are incomplete: the installed one lacks sounds, "half" lacks art.
  MakeLayout(root.path(), {"usr/bin", "usr/share/rocket-run/art", "half/sounds"});
  const std::filesystem::path bin = root.path() / "usr/bin";

  const game::AssetSearch search = FindAssets("", bin);
  EXPECT_TRUE(search.folder.empty());
  for (const std::filesystem::path& place :
       {root.path() / "usr/share/rocket-run", bin / "assets"}) {
    EXPECT_NE(search.error.find(std::string("'").append(place.string()).append("'")),
              std::string::npos)
        << search.error;
  }
  EXPECT_NE(search.error.find("--assets DIR"), std::string::npos) << search.error;

  // A named folder is the only place looked at: the installed assets do not stand in for it.
  MakeLayout(root.path(), {"usr/share/rocket-run/sounds"});
  // The installed folder is complete by now, so a search that fell back to it would return a
  // folder and fail here.
  const game::AssetSearch named = FindAssets(root.path() / "half", bin);
  EXPECT_TRUE(named.folder.empty());
  EXPECT_NE(named.error.find(std::string("'") + (root.path() / "half").string() + "' (--assets)"),
            std::string::npos)
      << named.error;

  // With neither a named folder nor a program folder there is no place to list, so the error must
  // say that instead.
  const game::AssetSearch nowhere = FindAssets("", "");
  EXPECT_TRUE(nowhere.folder.empty());
  EXPECT_NE(nowhere.error.find("folder is unknown"), std::string::npos) << nowhere.error;
}

}  // namespace
