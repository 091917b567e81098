/*
 * Forwards to the owning object, so both calls need the component attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

}  // namespace engine
