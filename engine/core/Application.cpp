#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"

namespace engine {

void Application::LoadLevelAsync(const std::string& sceneName) {
  Engine::Current().QueueLoad(sceneName);
}

void Application::OpenURL(const std::string& url) {
  Engine::Current().backend().OpenURL(url);
}

const std::string& Application::loadedLevelName() {
  return Engine::Current().sceneName();
}

}  // namespace engine
