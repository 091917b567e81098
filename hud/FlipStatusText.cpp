#include "hud/FlipStatusText.h"

#include <string>

#include "hud/CountFormat.h"
#include "run/FlipCounter.h"
#include "state/Names.h"

namespace game {

// The flip count is shown plain; only the position takes the number pattern.
void FlipStatusText::Update() {
  gameObject().guiText()->text = std::to_string(FlipCounter::FlipCombo) + StatusSeparator +
                                 FormatCount(trackedObject->transform().position().x);
}

}  // namespace game
