#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// Builds the endless course: moves a random ground section ahead of the vehicle as it nears
/// the end of the one it is on, with later sections coming into play further along.
class SectionRecycler : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SectionRecycler"; }
  void Start() override;
  void Update() override;

  /// The ground sections, numbered from 0 in list order (at least five).
  std::vector<engine::Ref<engine::GameObject>> sections;
  /// Entry i marks where section i ends and the next one starts; it moves with its section.
  std::vector<engine::Ref<engine::GameObject>> sectionEnds;
  /// The object whose x drives the recycling (the vehicle).
  engine::Ref<engine::GameObject> tracked;
  /// Number of the section placed last (at first the one the run starts on).
  int currentSection = 0;
  /// Number of the section to place next.
  int nextSection = 0;
  /// A section has been placed and the tracked object is not yet 10 units past its start.
  bool placed = false;

 private:
  bool NearCurrentEnd() const;
  bool ClearOfPlacedStart() const;
  void DrawNextSection();
  void PlaceNextSection();
  float TrackedX() const;
};

}  // namespace game
