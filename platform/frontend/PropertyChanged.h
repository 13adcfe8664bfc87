#pragma once
#include "frontend/Delegate.h"
#include "frontend/Object.h"
#include "frontend/String.h"

namespace fe {

// Base of what an event hands its subscribers besides the sender.
class EventArgs : public Object {
public:
  FE_DECLARE_TYPE()
  // The shared instance for events that carry nothing.
  static const Ref<EventArgs>& Empty();
};

// A plain notification: sender and arguments.
using EventHandler = Delegate<void(Object* sender, const Ref<EventArgs>& e)>;

// Which property of the sender changed.
class PropertyChangedEventArgs final : public EventArgs {
public:
  FE_DECLARE_TYPE()
  explicit PropertyChangedEventArgs(String propertyName) : m_propertyName(std::move(propertyName)) {}
  const String& PropertyName() const noexcept { return m_propertyName; }

private:
  String m_propertyName;
};

using PropertyChangedEventHandler = Delegate<void(Object* sender, const Ref<PropertyChangedEventArgs>& e)>;

// An object that tells its subscribers whenever one of its properties changed,
// with the property's name, so that bindings can read it again.
class INotifyPropertyChanged {
public:
  virtual void AddPropertyChanged(const Ref<PropertyChangedEventHandler>& handler) = 0;
  virtual void RemovePropertyChanged(const Ref<PropertyChangedEventHandler>& handler) = 0;

protected:
  ~INotifyPropertyChanged() = default;
};

} // namespace fe
