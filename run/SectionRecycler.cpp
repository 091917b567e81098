#include "run/SectionRecycler.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace game {

namespace {

// The next section is placed once the tracked object is this close to the current end, and
// the next approach may begin once it is this far past the placed section's start.
constexpr float kLookAhead = 10.0f;

// The section numbers drawn from, lowest to highest, while the tracked x is below belowX.
struct DrawBand {
  float belowX;
  int lowest;
  int highest;
};

// Later sections come into play as the distance grows and the lowest ones drop out.
constexpr DrawBand kDrawBands[] = {
    {150.0f, 0, 2}, {300.0f, 0, 3}, {450.0f, 0, 4},
    {600.0f, 1, 4}, {800.0f, 2, 4}, {std::numeric_limits<float>::infinity(), 3, 4},
};

// The last band takes every x the others do not.
const DrawBand& BandAt(float x) {
  return *std::find_if(std::begin(kDrawBands), std::end(kDrawBands) - 1,
                       [x](const DrawBand& band) { return x < band.belowX; });
}

}  // namespace

void SectionRecycler::Start() {
  currentSection = 0;
  placed = false;
}

void SectionRecycler::Update() {
  if (NearCurrentEnd() && !placed) {
    // A draw that repeats the current number is drawn again next frame, so the section
    // under the vehicle is never moved away.
    if (nextSection == currentSection) {
      DrawNextSection();
    } else {
      PlaceNextSection();
    }
  } else if (ClearOfPlacedStart() && placed) {
    placed = false;
  }
}

bool SectionRecycler::NearCurrentEnd() const {
  return sectionEnds.at(currentSection)->transform().position().x - kLookAhead < TrackedX();
}

bool SectionRecycler::ClearOfPlacedStart() const {
  return sections.at(nextSection)->transform().position().x + kLookAhead < TrackedX();
}

void SectionRecycler::DrawNextSection() {
  const DrawBand& band = BandAt(TrackedX());
  nextSection = engine::Random::Range(band.lowest, band.highest + 1);
}

void SectionRecycler::PlaceNextSection() {
  const float endX = sectionEnds.at(currentSection)->transform().position().x;
  engine::GameObject& section = *sections.at(nextSection);
  glm::vec3 position = section.transform().position();
  position.x = endX;
  section.transform().SetPosition(position);
  // Targets knocked out on an earlier pass come back with their section.
  section.SetActiveRecursively(true);
  currentSection = nextSection;
  placed = true;
}

float SectionRecycler::TrackedX() const {
  return tracked->transform().position().x;
}

}  // namespace game
