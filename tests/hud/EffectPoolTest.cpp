/*
 * Checks a pool that reuses a fixed ring of effect objects, one for each hit. PlayAt advances the
 * pool's index, moves that entry to the hit, gives it a random lean and size, and starts one of
 * three clips chosen by a roll. The tests read the index and the roll left on the pool to find the
 * object just used and the clip it should be playing.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hud/EffectPool.h"
#include "state/Names.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::EffectPool;
using testing_support::GameFixture;

const char* const kClips[] = {game::EffectAnimationA, game::EffectAnimationB,
                              game::EffectAnimationC};

// A pool of ten effect objects, each facing the mirror way (y of 180) with the three clips.
class EffectPoolTest : public GameFixture {
 protected:
  void SetUp() override {
    Build([this](Scene& scene) {
      pool_ = &scene.Create("EffectPool").AddComponent<EffectPool>();
      for (int i = 0; i < 10; ++i) {
        auto& effect = scene.Create("Effect" + std::to_string(i));
        effect.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& animation = effect.AddComponent<Animation>();
        // Each effect gets clip objects of its own; only the names are common, and PlayingClip
        // asks by name.
        for (const char* name : kClips) {
          auto clip = std::make_shared<AnimationClip>();
          clip->name = name;
          animation.AddClip(clip);
        }
        pool_->effects.push_back(&effect);
        effects_.push_back(&effect);
      }
    });
    Step();
  }

  std::string PlayingClip(const GameObject& effect) const {
    for (const char* name : kClips) {
      if (effect.animation()->IsPlaying(name)) return name;
    }
    // An empty name means that none of the three is playing.
    return "";
  }

  EffectPool* pool_ = nullptr;
  std::vector<GameObject*> effects_;
};

TEST_F(EffectPoolTest, ElevenHitsUseEntriesOneToNineThenZeroThenOne) {
  // The index starts at 0 and moves on before it is used, so the first hit takes entry 1, the
  // tenth wraps to 0 and the eleventh reuses entry 1.
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
  for (int hit = 0; hit < 11; ++hit) {
    SCOPED_TRACE(hit);
    const glm::vec3 at(static_cast<float>(hit), 1.5f, 0.0f);
    pool_->PlayAt(at);
    EXPECT_EQ(pool_->effectIndex, expected[hit]);
    EXPECT_EQ(effects_[expected[hit]]->transform().position(), at);
    EXPECT_TRUE(effects_[expected[hit]]->active());
  }
}

TEST_F(EffectPoolTest, EveryPlacementLeansForwardAndGrowsUniformlyWithOneOfTheThreeClips) {
  std::map<std::string, int> clipCounts;
  for (int hit = 0; hit < 300; ++hit) {
    pool_->PlayAt({0.0f, 0.0f, 0.0f});
    const GameObject& effect = *effects_[pool_->effectIndex];
    // -80 to -1 degrees, read back in 0 to 360; the facing is kept.
    const glm::vec3 angles = effect.transform().localEulerAngles();
    // A lean of -80 reads back as 360 - 80 = 280 and one of -1 as 359, which gives the two bounds.
    // The rounding check below requires whole degrees.
    EXPECT_GE(angles.z, 280.0f - 1e-3f);
    EXPECT_LE(angles.z, 359.0f + 1e-3f);
    EXPECT_NEAR(angles.z, std::round(angles.z), 1e-3f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 180.0f, 1e-3f);
    const glm::vec3 scale = effect.transform().localScale();
    EXPECT_GE(scale.x, 2.1f);
    EXPECT_LE(scale.x, 2.7f);
    EXPECT_EQ(scale, glm::vec3(scale.x));
    // The clip played is the one the last roll picks.
    const std::string clip = PlayingClip(effect);
    EXPECT_EQ(clip, EffectPool::AnimationFor(pool_->roll));
    ++clipCounts[clip];
  }
  // A placement that played nothing would be counted under the empty name and make a fourth entry.
  ASSERT_EQ(clipCounts.size(), 3u);
  for (const auto& [clip, count] : clipCounts) {
    // The roll is split nearly in thirds, so 300 hits give about 100 for each clip, with 30 either
    // way left to chance.
    EXPECT_GT(count, 70) << clip;
    EXPECT_LT(count, 130) << clip;
  }
}

TEST_F(EffectPoolTest, TheAnimationRollPicksAbove066ThenAbove033ThenTheLastClip) {
  // Both limits are exclusive: 0.66 itself falls to the second clip and 0.33 to the third.
  const std::pair<float, const char*> cases[] = {
      {1.0f, game::EffectAnimationA},  {0.661f, game::EffectAnimationA},
      {0.66f, game::EffectAnimationB}, {0.331f, game::EffectAnimationB},
      {0.33f, game::EffectAnimationC}, {0.0f, game::EffectAnimationC},
  };
  for (const auto& [roll, clip] : cases) EXPECT_EQ(EffectPool::AnimationFor(roll), clip) << roll;
}

}  // namespace
