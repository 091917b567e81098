/*
 * Checks a component that animates a texture strip by shifting the offset of its materials. One
 * test calls the advance method by name and compares offsets; the other lets frames pass, records
 * the offset after each and works out from that record when the strip moved and how evenly.
 */
#include <memory>
#include <vector>

#include "hud/TextureFrameCycler.h"
#include "state/Names.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::TextureFrameCycler;
using testing_support::GameFixture;

class TextureFrameCyclerTest : public GameFixture {
 protected:
  // An object whose cycler steps four materials of its own.
  TextureFrameCycler& AddCycler(Scene& scene) {
    auto& cycler = scene.Create("Torch").AddComponent<TextureFrameCycler>();
    for (int i = 0; i < 4; ++i) cycler.materials.push_back(std::make_shared<Material>());
    return cycler;
  }

  static float OffsetOf(const TextureFrameCycler& cycler, int material) {
    const glm::vec2 offset = cycler.materials[material]->GetTextureOffset(game::ScrollTextureName);
    EXPECT_EQ(offset.y, 0.0f);
    return offset.x;
  }
};

TEST_F(TextureFrameCyclerTest, EachFrameMovesAllFourMaterialsAQuarterAlongTheStrip) {
  TextureFrameCycler* cycler = nullptr;
  Build([&](Scene& scene) { cycler = &AddCycler(scene); });
  // Four quarter steps make a full round, so the offset after 0.75 is 0 again and not 1.
  const float expected[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f};
  for (float offset : expected) {
    ASSERT_TRUE(cycler->CallMethod(game::AdvanceFrame));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(OffsetOf(*cycler, i), offset) << i;
  }
}

// The frames at which the strip moved on during a run of frames.
std::vector<int> FramesOfChange(const std::vector<float>& offsets) {
  // Entry 0 is the offset before the first frame, so an index is also a frame number: offsets 0,
  // 0, 0.25 give the single entry 2.
  std::vector<int> frames;
  for (size_t i = 1; i < offsets.size(); ++i) {
    if (offsets[i] != offsets[i - 1]) frames.push_back(static_cast<int>(i));
  }
  return frames;
}

TEST_F(TextureFrameCyclerTest, TheStripMovesFiveTimesASecondFromEachObjectsOwnMoment) {
  TextureFrameCycler* first = nullptr;
  TextureFrameCycler* second = nullptr;
  Build([&](Scene& scene) {
    first = &AddCycler(scene);
    second = &AddCycler(scene);
  });
  std::vector<float> firstOffsets = {0.0f}, secondOffsets = {0.0f};
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Step();
    firstOffsets.push_back(OffsetOf(*first, 0));
    secondOffsets.push_back(OffsetOf(*second, 0));
  }
  const std::vector<int> firstChanges = FramesOfChange(firstOffsets);
  const std::vector<int> secondChanges = FramesOfChange(secondOffsets);
  for (const std::vector<int>* changes : {&firstChanges, &secondChanges}) {
    // 240 frames last 4 s; with the first move within 1 s, the remaining 3 s hold 15 moves at five
    // a second.
    ASSERT_GE(changes->size(), 15u);
    EXPECT_LE(changes->front(), 61);  // the first frame comes within a second
    for (size_t i = 1; i < changes->size(); ++i) {
      // 0.2 s is 12 frames; one frame either way is allowed because a move can only fall on a
      // whole frame.
      const int gap = (*changes)[i] - (*changes)[i - 1];
      EXPECT_TRUE(gap >= 11 && gap <= 13) << gap;  // 0.2 s at 60 frames a second
    }
  }
  EXPECT_NE(firstChanges.front(), secondChanges.front());
}

}  // namespace
