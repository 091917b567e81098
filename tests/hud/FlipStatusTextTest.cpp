#include "hud/FlipStatusText.h"

#include <string>

#include "run/FlipCounter.h"
#include "state/Names.h"
#include "tests/support/GameFixture.h"

namespace {

using game::FlipCounter;
using game::StatusSeparator;

// A status line on the screen tracking a vehicle that is the child of a moved parent, so that
// only its world position is shown.
class FlipStatusTextTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    Build([&](engine::Scene& scene) {
      auto& course = scene.Create("Course");
      course.transform().SetPosition({100.0f, 0.0f, 0.0f});
      vehicle_ = &scene.Create("Vehicle", &course);
      auto& status = scene.Create("FlipStatus");
      status.transform().SetPosition({0.02f, 0.98f, 0.0f});
      status.AddComponent<engine::GUIText>();
      status.AddComponent<game::FlipStatusText>().trackedObject = vehicle_;
    });
  }

  engine::GameObject* vehicle_ = nullptr;
};

TEST_F(FlipStatusTextTest, ShowsThePlainFlipCountThenTheWorldXInTheNumberPattern) {
  struct Case {
    int flips;
    float localX;
    std::string count;
    std::string position;
  };
  const Case cases[] = {
      {0, -87.7f, "0", "12"},  // no combo running
      {3, 0.5f, "3", "101"},       {2, 1134.5f, "2", "1,235"},
      {1234, 0.0f, "1234", "100"},  // the count takes no thousands separator
      {0, -100.4f, "0", "0"},      {1, -1300.0f, "1", "-1,200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flips);
    FlipCounter::FlipCombo = c.flips;
    vehicle_->transform().SetLocalPosition({c.localX, 2.0f, 0.0f});
    Step(1);
    const engine::DrawItem* drawn = frame().Find("FlipStatus");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text, c.count + StatusSeparator + c.position);
  }
}

}  // namespace
