#include <set>
#include <vector>

#include "run/SectionRecycler.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::SectionRecycler;
using testing_support::GameFixture;

constexpr int kSections = 5;
constexpr float kSectionLength = 40.0f;
// Every section is built at this height and depth; only its x changes.
constexpr float kGroundY = -2.0f;
constexpr float kGroundZ = 0.5f;

// Five sections with an end marker and a target as children: section 0 at x = 0 where the
// run starts, the others parked behind it and switched off. The tracked object is moved by hand.
class SectionRecyclerTest : public GameFixture {
 protected:
  void SetUp() override {
    Build([this](Scene& scene) {
      for (int i = 0; i < kSections; ++i) BuildSection(scene, i);
      tracked_ = &scene.Create("Vehicle");
      auto& course = scene.Create("Course");
      recycler_ = &course.AddComponent<SectionRecycler>();
      recycler_->sections = {sections_.begin(), sections_.end()};
      recycler_->sectionEnds = {ends_.begin(), ends_.end()};
      recycler_->tracked = tracked_;
    });
    Step();
  }

  void BuildSection(Scene& scene, int number) {
    auto& section = scene.Create("Section" + std::to_string(number));
    section.transform().SetPosition({number == 0 ? 0.0f : -100.0f * number, kGroundY, kGroundZ});
    auto& end = scene.Create("End", &section);
    end.transform().SetLocalPosition({kSectionLength, 0.0f, 0.0f});
    targets_.push_back(&scene.Create("Target", &section));
    if (number != 0) section.SetActiveRecursively(false);
    sections_.push_back(&section);
    ends_.push_back(&end);
  }

  void MoveTrackedTo(float x) { tracked_->transform().SetPosition({x, 0.0f, 0.0f}); }
  glm::vec3 SectionAt(int number) const { return sections_[number]->transform().position(); }

  std::vector<GameObject*> sections_, ends_, targets_;
  GameObject* tracked_ = nullptr;
  SectionRecycler* recycler_ = nullptr;
};

TEST_F(SectionRecyclerTest, TheFirstApproachDrawsUntilANewNumberAndPlacesItAtTheEndNextFrame) {
  MoveTrackedTo(30.0f);  // exactly 10 units before the end: not yet
  Step();
  EXPECT_EQ(recycler_->nextSection, 0);

  // Both numbers start at 0, so the approach begins with draws; a repeat of 0 draws again.
  MoveTrackedTo(30.5f);
  int frames = 0;
  do {
    Step();
    ASSERT_LT(++frames, 50);
    EXPECT_EQ(recycler_->currentSection, 0);
    EXPECT_FALSE(recycler_->placed);
  } while (recycler_->nextSection == 0);
  const int drawn = recycler_->nextSection;
  EXPECT_EQ(SectionAt(drawn).x, -100.0f * drawn);  // a draw frame moves nothing

  Step();
  EXPECT_EQ(recycler_->currentSection, drawn);
  EXPECT_TRUE(recycler_->placed);
  EXPECT_EQ(SectionAt(drawn), glm::vec3(kSectionLength, kGroundY, kGroundZ));
  // The whole section comes back on, with what was switched off on it.
  EXPECT_TRUE(sections_[drawn]->active());
  EXPECT_TRUE(targets_[drawn]->active());
  EXPECT_TRUE(ends_[drawn]->active());
}

TEST_F(SectionRecyclerTest, APlacedSectionSettlesUntilTheTrackedObjectIsTenUnitsPastItsStart) {
  MoveTrackedTo(31.0f);
  for (int i = 0; i < 50 && !recycler_->placed; ++i) Step();
  ASSERT_TRUE(recycler_->placed);
  const int placedNumber = recycler_->currentSection;
  const std::vector<glm::vec3> before = {SectionAt(0), SectionAt(1), SectionAt(2), SectionAt(3),
                                         SectionAt(4)};

  // Going back before the placed start undoes nothing and places nothing.
  for (float x : {35.0f, 10.0f, 45.0f, kSectionLength + 10.0f}) {
    MoveTrackedTo(x);
    Step(3);
    EXPECT_TRUE(recycler_->placed) << x;
  }
  MoveTrackedTo(kSectionLength + 10.5f);
  Step();
  EXPECT_FALSE(recycler_->placed);
  EXPECT_EQ(recycler_->currentSection, placedNumber);
  for (int i = 0; i < kSections; ++i) EXPECT_EQ(SectionAt(i), before[i]) << i;
}

// The section numbers a draw may give with the tracked object at a distance.
struct BandCase {
  float x;
  std::set<int> numbers;
};

const BandCase kBands[] = {
    {0.0f, {0, 1, 2}},      {149.5f, {0, 1, 2}},       {150.0f, {0, 1, 2, 3}},
    {299.5f, {0, 1, 2, 3}}, {300.0f, {0, 1, 2, 3, 4}}, {449.5f, {0, 1, 2, 3, 4}},
    {450.0f, {1, 2, 3, 4}}, {599.5f, {1, 2, 3, 4}},    {600.0f, {2, 3, 4}},
    {799.5f, {2, 3, 4}},    {800.0f, {3, 4}},          {5000.0f, {3, 4}},
};

TEST_F(SectionRecyclerTest, EachDistanceDrawsFromItsOwnSetOfSections) {
  for (const BandCase& band : kBands) {
    SCOPED_TRACE(band.x);
    // Section 0 is current and ends 5 units ahead of the tracked object.
    sections_[0]->transform().SetPosition({band.x + 5.0f - kSectionLength, kGroundY, kGroundZ});
    MoveTrackedTo(band.x);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
      recycler_->currentSection = recycler_->nextSection = 0;
      recycler_->placed = false;
      Step();
      drawn.insert(recycler_->nextSection);
    }
    EXPECT_EQ(drawn, band.numbers);
  }
}

// A section placed during a drive along the course.
struct Placement {
  int number;
  float x;
  float endBefore;  // where the section the vehicle was on ended
  float drawnAt;    // the tracked x in the frame before, when the number was drawn
};

TEST_F(SectionRecyclerTest, ADriveBuildsAJoinedCourseThatNeverMovesTheCurrentSection) {
  std::vector<Placement> placements;
  int current = 0;
  for (float x = 0.0f; x < 1300.0f; x += 2.0f) {
    const float endBefore = ends_[current]->transform().position().x;
    MoveTrackedTo(x);
    Step();
    if (recycler_->currentSection != current) {
      current = recycler_->currentSection;
      placements.push_back({current, SectionAt(current).x, endBefore, x - 2.0f});
    }
  }
  ASSERT_GT(placements.size(), 25u);
  int previous = 0;
  int farPlacements = 0;
  for (const Placement& placed : placements) {
    SCOPED_TRACE(placed.x);
    EXPECT_EQ(placed.x, placed.endBefore);
    EXPECT_NE(placed.number, previous);
    // Beyond 800 only sections 3 and 4 are left, so they alternate strictly.
    if (placed.drawnAt >= 800.0f) {
      EXPECT_TRUE(placed.number == 3 || placed.number == 4);
      ++farPlacements;
    }
    previous = placed.number;
  }
  EXPECT_GT(farPlacements, 4);
  for (int i = 0; i < kSections; ++i) {
    EXPECT_EQ(SectionAt(i).y, kGroundY);
    EXPECT_EQ(SectionAt(i).z, kGroundZ);
  }
}

}  // namespace
