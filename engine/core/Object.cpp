/*
 * Numbers objects from one process-wide counter and clears their shared life flag on destruction,
 * so handles read null.
 */
#include "engine/core/Object.h"

#include <stdexcept>

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
  MarkDestroyed();
}

void ThrowNullReference() {
  throw std::runtime_error("reference to a missing or destroyed object");
}

}  // namespace engine
