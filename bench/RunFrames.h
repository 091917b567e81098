#pragma once

#include "engine/render/RenderList.h"

namespace bench {

/// The frame the run scene draws ten seconds into a bot-driven run (made once, then kept).
engine::RenderList RunSceneFrame();

}  // namespace bench
