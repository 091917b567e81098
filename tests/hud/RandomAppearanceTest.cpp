/*
 * Checks a component that gives each decoration one of several shared materials and one of two
 * facings, once. The first test feeds fixed rolls to the two static functions that map a roll to a
 * choice. The others build forty decorations, let time pass and look at what was picked, and then
 * at whether it is left alone.
 */
#include <memory>
#include <set>
#include <vector>

#include "hud/RandomAppearance.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::RandomAppearance;
using testing_support::GameFixture;

TEST(RandomAppearanceRolls, EachQuarterOfTheRollPicksItsMaterialAndEachHalfItsFacing) {
  // A roll on a limit belongs to the lower quarter: 0.76 gives index 0, but 0.75 gives 1. The
  // facings below follow the same rule at 0.5.
  const std::pair<float, int> materials[] = {{1.0f, 0}, {0.76f, 0}, {0.75f, 1}, {0.51f, 1},
                                             {0.5f, 2}, {0.26f, 2}, {0.25f, 3}, {0.0f, 3}};
  for (const auto& [roll, index] : materials) {
    EXPECT_EQ(RandomAppearance::MaterialIndexFor(roll), index) << roll;
  }
  const std::pair<float, float> facings[] = {
      {1.0f, 0.0f}, {0.51f, 0.0f}, {0.5f, 180.0f}, {0.0f, 180.0f}};
  for (const auto& [roll, facing] : facings) {
    EXPECT_EQ(RandomAppearance::FacingFor(roll), facing) << roll;
  }
}

// Forty decorations sharing four looks, tilted about x and z.
class RandomAppearanceTest : public GameFixture {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) looks_.push_back(std::make_shared<Material>());
    Build([this](Scene& scene) {
      for (int i = 0; i < 40; ++i) {
        auto& decoration = scene.Create("Bush");
        // The tilts differ from 0 so that a facing written without keeping x and z would show.
        decoration.transform().SetEulerAngles({10.0f, 0.0f, 30.0f});
        decoration.AddComponent<Renderer>();
        // Copying the list copies pointers, so the forty objects refer to the same four materials.
        decoration.AddComponent<RandomAppearance>().materials = looks_;
        decorations_.push_back(&decoration);
      }
    });
  }

  std::vector<MaterialPtr> looks_;
  std::vector<GameObject*> decorations_;
};

TEST_F(RandomAppearanceTest, EachObjectTakesOneOfTheSharedLooksAndOneOfTwoFacings) {
  StepSeconds(1.1f);
  std::set<Material*> looksUsed;
  std::set<float> facingsUsed;
  for (GameObject* decoration : decorations_) {
    // The renderer uses the shared material itself, so a frame cycler on it shows here too.
    Material* look = decoration->renderer()->sharedMaterial().get();
    EXPECT_TRUE(look == looks_[0].get() || look == looks_[1].get() || look == looks_[2].get() ||
                look == looks_[3].get());
    looksUsed.insert(look);
    const glm::vec3 angles = decoration->transform().eulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 30.0f, 1e-3f);
    facingsUsed.insert(std::round(angles.y));
  }
  // With even quarters, the chance that forty picks miss one of the looks is about 1 in 25,000.
  EXPECT_EQ(looksUsed.size(), 4u);
  EXPECT_EQ(facingsUsed, (std::set<float>{0.0f, 180.0f}));
}

TEST_F(RandomAppearanceTest, TheLookIsPickedOnceAndNeverAgain) {
  StepSeconds(1.1f);
  // Neither this material nor the facing of 90 is among the choices, so a second pick would be
  // noticed whatever it rolled.
  auto repainted = std::make_shared<Material>();
  for (GameObject* decoration : decorations_) {
    decoration->renderer()->SetMaterial(repainted);
    decoration->transform().SetEulerAngles({10.0f, 90.0f, 30.0f});
  }
  StepSeconds(3.0f);
  for (GameObject* decoration : decorations_) {
    EXPECT_EQ(decoration->renderer()->sharedMaterial(), repainted);
    EXPECT_NEAR(decoration->transform().eulerAngles().y, 90.0f, 1e-3f);
  }
}

}  // namespace
