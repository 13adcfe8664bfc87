#pragma once
#include "frontend/Object.h"

class KyCRTMessageBase;

namespace KyCommonAPI {

// A front-end object that owns exactly one native run-time message and posts
// or sends it. Every concrete subclass creates its native message with new in
// each of its constructors and hands it over with SetMessage; the message is
// released through its virtual destructor by Dispose() or by the destructor,
// whichever comes first.
class KyCAPIMessageBase : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCAPIMessageBase(const KyCAPIMessageBase&) = delete;
  KyCAPIMessageBase& operator=(const KyCAPIMessageBase&) = delete;
  ~KyCAPIMessageBase() override;

  // Raise an argument error in this class, whatever the argument; a subclass
  // that takes a value through them overrides them.
  virtual void Post(const fe::Ref<fe::Object>& value);
  // Hands the held native message to the run time as it is; a member-access
  // error when there is none.
  virtual void Post();
  virtual void Send(const fe::Ref<fe::Object>& value);
  virtual void Send();
  // Takes ownership of pMessage; the message held before is not released.
  virtual void SetMessage(KyCRTMessageBase* pMessage);
  // Ownership stays with this object.
  virtual KyCRTMessageBase* GetMessage() const;

  // Releases the native message; a second call does nothing.
  void Dispose();

  // Owned; null before a subclass has created it and after release.
  KyCRTMessageBase* m_pMessage = nullptr;

protected:
  KyCAPIMessageBase() = default;

  virtual void Dispose(bool bDisposing);

  // The equality of the concrete message classes: the other object is of
  // exactly this object's class and the native messages compare equal. Any
  // failure, a missing object or message included, gives false.
  bool EqualsByMessage(const fe::Object* other) const noexcept;

  // Deletes the native message through its virtual destructor.
  void ReleaseMessage() noexcept;
};

} // namespace KyCommonAPI
