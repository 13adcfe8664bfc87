#pragma once

class NqRTTI;

// Polymorphic root of the native objects that know their own type.
class IObject {
public:
  virtual ~IObject() = default;

  virtual const NqRTTI& GetRTTI() const = 0;
  virtual bool IsKindOf(const NqRTTI& rType) const = 0;

protected:
  IObject() = default;
  // Copying copies nothing but the virtual table, so that a derived
  // exception can be copied while it is thrown.
  IObject(const IObject&) = default;
  IObject& operator=(const IObject&) = default;
};
