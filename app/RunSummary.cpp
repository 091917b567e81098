#include "app/RunSummary.h"

#include <sstream>

#include "engine/core/Engine.h"

namespace game {

std::string RunSummary(engine::Engine& engine) {
  std::ostringstream line;
  line << "frames=" << engine.frames() << " scene=" << engine.sceneName();
  return line.str();
}

}  // namespace game
