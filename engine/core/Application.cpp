/*
 * Gives scripts static access to the running engine: every call that touches it goes through
 * Engine::Current(), which throws std::logic_error when no engine exists. Level loads and quitting
 * are only requested here; Engine::RunFrame acts on them later, so the calling script goes on
 * running after either call.
 */
#include "engine/core/Application.h"

#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"

namespace engine {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A path as an address's path: every byte but the unreserved ones and '/' percent-encoded.
std::string EncodePath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : path) {
    if (Unreserved(c)) {
      encoded += static_cast<char>(c);
    } else {
      // c is unsigned, so both halves index kHex from 0 to 15: a space, 0x20, becomes %20 and the
      // byte 0xC3 becomes %C3.
      encoded += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return encoded;
}

}  // namespace

void Application::LoadLevelAsync(const std::string& sceneName) {
  Engine::Current().QueueLoad(sceneName);
}

bool Application::canQuit() {
  return Engine::Current().backend().CanQuit();
}

void Application::Quit() {
  if (canQuit()) Engine::Current().RequestQuit();
}

void Application::OpenURL(const std::string& url) {
  Engine::Current().backend().OpenURL(url);
}

std::string Application::AssetUrl(const std::string& file) {
  // Joining with an absolute file name would discard assetDir(), so pass a relative one.
  const std::filesystem::path path = std::filesystem::absolute(Engine::Current().assetDir() / file);
  return "file://" + EncodePath(path.generic_string());
}

const std::string& Application::loadedLevelName() {
  return Engine::Current().sceneName();
}

}  // namespace engine
