#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace engine;

// The address of a file in the asset folder reaches the browser whatever the folder's name:
// bytes that mean something in an address are escaped, the folder's own slashes are kept.
TEST(AssetUrlTest, AnAssetFolderOfAnyNameGivesTheFileAddressOfItsFile) {
  const struct {
    const char* folder;
    const char* url;
  } cases[] = {
      {"/usr/share/rocket-run", "file:///usr/share/rocket-run/about.html"},
      {"/home/ann/My Games/run_1.0~", "file:///home/ann/My%20Games/run_1.0~/about.html"},
      {"/opt/#1 100%?/x&y=z", "file:///opt/%231%20100%25%3F/x%26y%3Dz/about.html"},
      {"/srv/jeux/fus\xc3\xa9\x65", "file:///srv/jeux/fus%C3%A9e/about.html"},
  };
  const platform_tests::TempFolder data;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    HeadlessBackend backend(1.0 / 60);
    SceneRegistry scenes;
    Engine::Options options;
    options.dataDir = data.path();
    options.assetDir = c.folder;
    Engine engine(backend, scenes, options);
    EXPECT_EQ(Application::AssetUrl("about.html"), c.url);
  }
}

}  // namespace
