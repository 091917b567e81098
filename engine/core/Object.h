#pragma once

#include <memory>
#include <string>

namespace engine {

/// Base of everything the engine owns in a scene: game objects and their components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Name shown in reports and used to find children by path.
  const std::string& name() const { return name_; }
  /// Renames the object.
  void SetName(std::string name) { name_ = std::move(name); }
  /// Number unique within the process, in creation order.
  int instanceId() const { return id_; }
  /// Shared flag that turns false when the object is destroyed; handles keep it alive.
  const std::shared_ptr<bool>& lifeToken() const { return alive_; }

 protected:
  /// Marks the object destroyed for every handle that refers to it.
  void MarkDestroyed() { *alive_ = false; }

 private:
  std::string name_;
  int id_;
  std::shared_ptr<bool> alive_;
};

/// Reports a use of a null or destroyed handle; throws so the callback guard catches it.
[[noreturn]] void ThrowNullReference();

/// A component looked up on an object: a pointer that may be null, but whose use through ->
/// throws when it is, so a component missing from a scene is reported by the callback guard
/// instead of ending the program.
template <class T>
class Checked {
 public:
  Checked(T* pointer) : pointer_(pointer) {}
  T* operator->() const { return Live(pointer_); }
  T& operator*() const { return *Live(pointer_); }
  operator T*() const { return pointer_; }
  T* get() const { return pointer_; }

 private:
  T* pointer_;
};

/// The pointer, when it is not null; otherwise throws.
template <class T>
T* Live(T* pointer) {
  if (!pointer) ThrowNullReference();
  return pointer;
}

/// A handle to an engine object that reads as null once the object is destroyed.
/// Comparison is by identity of the live object, so a destroyed object equals null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), alive_(object ? object->lifeToken() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  Ref(const Checked<T>& found) : Ref(found.get()) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  /// The object, or null when none was set or it has been destroyed.
  T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return Live(get()); }
  T& operator*() const { return *Live(get()); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
