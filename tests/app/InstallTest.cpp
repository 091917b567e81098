// The game as its players get it: installed with cmake --install, moved, run from elsewhere;
// the files desktops read; the Debian package.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"
#include "tests/support/GoldenRuns.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandRun;
using testing_support::RunCommand;

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// A sanitized build is for finding faults, not for players: gcc keeps whole source paths in its
// sanitizers' reports, and packing it would build the benchmarks sanitized too.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What a picture is made of: how many pixels are the pure magenta of the art cache's
// placeholder, and how many colours there are.
struct Colours {
  long magenta = 0;
  size_t distinct = 0;
  long pixels = 0;
};

Colours ColoursOf(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return {};
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  Colours colours;
  std::set<Uint32> seen;
  for (int y = 0; y < image->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
    for (int x = 0; x < image->w; ++x) {
      const Uint8* p = row + 4 * x;
      colours.magenta += p[0] == 255 && p[1] == 0 && p[2] == 255;
      seen.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  }
  colours.distinct = seen.size();
  colours.pixels = static_cast<long>(image->w) * image->h;
  SDL_FreeSurface(image);
  return colours;
}

// A value of a desktop entry's key, or "".
std::string EntryValue(const std::string& entry, const std::string& key) {
  const std::string text = "\n" + entry;
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

// The options a help text names ("--seed"), in their order.
std::vector<std::string> OptionsNamed(const std::string& help) {
  std::vector<std::string> options;
  for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
    const size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
    if (end != at + 2) options.push_back(help.substr(at, end - at));
    at = end;
  }
  return options;
}

// An option as a man page writes it, each hyphen escaped ("\-\-seed").
std::string Roff(const std::string& option) {
  std::string roff;
  for (char c : option) roff += c == '-' ? "\\-" : std::string(1, c);
  return roff;
}

// The game installed into a fresh folder, as `cmake --install build --prefix P` does it.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CommandRun install =
        RunCommand(std::string("timeout 120 ") + GAME_CMAKE + " --install " + GAME_BUILD_DIR +
                   " --prefix " + prefix_.string() + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.output;
  }

  platform_tests::TempFolder root_;
  const fs::path prefix_ = root_.path() / "prefix";
  const fs::path share_ = prefix_ / "share";
};

// Nothing in the program leads back to the tree it was built in.
TEST_F(InstallTest, TheInstalledProgramHoldsNoPathOfItsBuild) {
  if (kSanitized) GTEST_SKIP() << "a sanitized build keeps source paths";
  const std::string program = ReadFile(prefix_ / "bin/rocket-run");
  ASSERT_FALSE(program.empty());
  for (const std::string& tree :
       {fs::path(GAME_ASSET_DIR).parent_path().string(), std::string(GAME_BUILD_DIR)}) {
    EXPECT_EQ(program.find(tree), std::string::npos) << tree;
  }
}

// Moved, from a copy of the prefix with the first one gone, in a working folder of its own,
// the game draws with its real art (the placeholder would show as magenta).
TEST_F(InstallTest, TheInstalledGameRunsWithItsArtFromAnywhere) {
  const fs::path moved = root_.path() / "elsewhere", work = root_.path() / "work";
  fs::copy(prefix_, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(prefix_);
  fs::create_directories(work);
  const CommandRun run =
      RunCommand("cd " + work.string() + " && timeout 120 " + (moved / "bin/rocket-run").string() +
                 " --headless --frames 600 --screenshot s.png 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("placeholder"), std::string::npos) << run.output;

  const Colours picture = ColoursOf(work / "s.png");
  EXPECT_EQ(picture.pixels, 1280 * 720);
  EXPECT_LT(picture.magenta, picture.pixels / 1000);
  EXPECT_GT(picture.distinct, 2000u);
}

// The installed program plays the golden recordings as the build does: Box2D is linked into it.
TEST_F(InstallTest, TheInstalledProgramReplaysTheGoldenRecordings) {
  testing_support::ExpectGoldenReplays((prefix_ / "bin/rocket-run").string());
}

// What desktops read: the entry names the installed program and icon, the icons are there at
// every size, the art on a clear square, and AppStream finds the entry beside its metadata.
TEST_F(InstallTest, DesktopsFindTheGameItsIconsAndItsMetadata) {
  const fs::path entryFile = share_ / "applications/rocket-run.desktop";
  const CommandRun entryCheck = RunCommand("desktop-file-validate " + entryFile.string() + " 2>&1");
  EXPECT_EQ(entryCheck.status, 0) << entryCheck.output;
  const CommandRun tree =
      RunCommand("timeout 120 appstreamcli validate-tree --no-net " + prefix_.string() + " 2>&1");
  EXPECT_EQ(tree.status, 0) << tree.output;

  const std::string entry = ReadFile(entryFile);
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "bin" / EntryValue(entry, "Exec"))) << entry;
  const std::string icon = EntryValue(entry, "Icon") + ".png";
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    const fs::path file = share_ / "icons/hicolor" /
                          (std::to_string(size) + "x" + std::to_string(size)) / "apps" / icon;
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr) << file << ": " << IMG_GetError();
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(pixels->w, size);
    EXPECT_EQ(pixels->h, size);
    const auto alphaAt = [&](int x, int y) {
      return static_cast<const Uint8*>(pixels->pixels)[y * pixels->pitch + 4 * x + 3];
    };
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(size / 2, size / 2), 255);
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(image);
  }
  EXPECT_TRUE(fs::is_regular_file(share_ / "icons/hicolor/scalable/apps/rocket-run.svg"));
  EXPECT_TRUE(fs::is_regular_file(share_ / "rocket-run/about.html"));
}

// The man page documents every option --help lists, and the metadata's latest release is the
// program's version.
TEST_F(InstallTest, TheManPageAndTheMetadataAgreeWithTheProgram) {
  const std::string program = (prefix_ / "bin/rocket-run").string();
  const CommandRun help = RunCommand(program + " --help");
  ASSERT_EQ(help.status, 0);
  const std::string page = ReadFile(share_ / "man/man6/rocket-run.6");
  const std::vector<std::string> options = OptionsNamed(help.output);
  for (const std::string& option : options) {
    EXPECT_NE(page.find(Roff(option)), std::string::npos) << option;
  }
  EXPECT_GT(options.size(), 10u);

  const CommandRun version = RunCommand(program + " --version");
  ASSERT_TRUE(version.output.starts_with("rocket-run ")) << version.output;
  const std::string number = version.output.substr(11, version.output.find('\n') - 11);
  const std::string metadata = ReadFile(share_ / "metainfo/com.ridgerocket.RocketRun.metainfo.xml");
  EXPECT_NE(metadata.find("<releases>\n    <release version=\"" + number + "\""), std::string::npos)
      << "the first release listed is " << number;
}

// The .deb holds the game where Debian keeps programs, and depends on the packages of the
// libraries it links and of the font it draws its texts with; Box2D is linked into the
// program, so that the system's cannot change how a run plays.
TEST(PackageTest, TheDebianPackageHoldsTheGameAndNamesWhatItNeeds) {
  if (kSanitized) GTEST_SKIP() << "a sanitized build is not packed";
  const platform_tests::TempFolder folder;
  const CommandRun pack =
      RunCommand(std::string("timeout 300 ") + GAME_CPACK + " --config " + GAME_BUILD_DIR +
                 "/CPackConfig.cmake -B " + folder.path().string() + " 2>&1");
  ASSERT_EQ(pack.status, 0) << pack.output;
  std::vector<fs::path> packages;
  for (const auto& file : fs::directory_iterator(folder.path())) {
    if (file.path().extension() == ".deb") packages.push_back(file.path());
  }
  ASSERT_EQ(packages.size(), 1u) << pack.output;
  const std::string deb = packages.front().string();

  const std::string depends = RunCommand("dpkg-deb --field " + deb + " Depends").output;
  for (const char* package : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                              "libsdl2-mixer-2.0-0", "fonts-dejavu-core"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << depends;
  }
  EXPECT_EQ(depends.find("box2d"), std::string::npos) << depends;
  const std::string contents = RunCommand("dpkg-deb --contents " + deb).output;
  for (const char* file :
       {"./usr/bin/rocket-run", "./usr/share/rocket-run/about.html",
        "./usr/share/rocket-run/art/app_icon.svg", "./usr/share/applications/rocket-run.desktop",
        "./usr/share/metainfo/com.ridgerocket.RocketRun.metainfo.xml",
        "./usr/share/man/man6/rocket-run.6",
        "./usr/share/icons/hicolor/48x48/apps/rocket-run.png"}) {
    EXPECT_NE(contents.find(std::string(" ") + file + "\n"), std::string::npos) << file;
  }
  const fs::path unpacked = folder.path() / "unpacked";
  ASSERT_EQ(RunCommand("dpkg-deb -x " + deb + " " + unpacked.string()).status, 0);
  testing_support::ExpectGoldenReplays((unpacked / "usr/bin/rocket-run").string());
}

}  // namespace
