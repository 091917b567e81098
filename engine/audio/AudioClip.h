#pragma once

#include <memory>
#include <string>

namespace engine {

/// A sound asset known by name; backends make its samples from the asset folder.
class AudioClip {
 public:
  explicit AudioClip(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// The clip asset of a name (one shared instance per name).
AudioClipPtr LoadAudioClip(const std::string& name);

}  // namespace engine
