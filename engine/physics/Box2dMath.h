// SPDX-License-Identifier: MIT
// Read before anything else by every source of Box2D and every source that includes its
// headers (the build passes it with -include): Box2D's float functions become the engine's
// portable ones, so that a body turns alike in every build, including the inline rotations of
// Box2D's headers compiled into the engine. The C library's are declared first, so that
// including them again later changes nothing.
#pragma once

#include <math.h>

#include "engine/core/PortableMath.h"

#define sinf(x) engine::PortableMath::Sin(x)
#define cosf(x) engine::PortableMath::Cos(x)
#define tanf(x) engine::PortableMath::Tan(x)
#define asinf(x) engine::PortableMath::Asin(x)
#define acosf(x) engine::PortableMath::Acos(x)
#define atan2f(y, x) engine::PortableMath::Atan2(y, x)
#define expf(x) engine::PortableMath::Exp(x)
