#pragma once
#include <array>
#include <string_view>

#include "base/IReferenceCounted.h"
#include "base/NqReferenceCounter.h"
#include "base/NqSequence.h"
#include "base/NqSmartPointer.h"
#include "base/NqTypeName.h"
#include "native/NqException.h"

template <class TResult, class TArguments> class NqFunctorImpl;
template <class TResult, class TArguments> class NqFunctor;

inline constexpr const char* kNqFunctorSourceFile = "sources\\core\\kylibraries\\kybase\\nqfunctor";
inline constexpr unsigned int kNqFunctorCheckLine = 370;

// What a functor calls; supplied by whoever hands the functor out.
template <class TResult, class A1> class NqFunctorImpl<TResult, NqSequence<A1>> : public IReferenceCounted {
public:
  virtual TResult operator()(A1 a1) = 0;
};

// Copyable callback of one argument. Every functor that holds an
// implementation counts as one strong reference to it.
template <class TResult, class A1> class NqFunctor<TResult, NqSequence<A1>> : public IReferenceCounted {
public:
  using Impl = NqFunctorImpl<TResult, NqSequence<A1>>;

  static constexpr std::array<std::string_view, 5> kCheckTextParts{
      "NqFunctor<", NqTypeName<TResult>::text, ",", NqTypeName<NqSequence<A1>>::text, ">::check"};
  static constexpr auto kCheckText = NqJoinTypeText<kCheckTextParts>();

  NqFunctor() noexcept = default;
  explicit NqFunctor(Impl* pImpl) noexcept : m_spImpl(pImpl) {}
  // The copy shares the implementation; its own counter starts afresh.
  NqFunctor(const NqFunctor& rOther) noexcept : IReferenceCounted(), m_spImpl(rOther.m_spImpl) {}
  ~NqFunctor() override = default;

  NqFunctor& operator=(const NqFunctor& rOther) {
    m_spImpl = rOther.m_spImpl;
    return *this;
  }

  void check() const {
    if (!m_spImpl) {
      throw NqException(kNqFunctorSourceFile, kNqFunctorCheckLine, kCheckText.c_str());
    }
  }

  TResult operator()(A1 a1) const {
    check();
    return (*m_spImpl)(a1);
  }

  bool HasImpl() const noexcept { return static_cast<bool>(m_spImpl); }
  Impl* GetImpl() const noexcept { return m_spImpl.get(); }

  const NqReferenceCounter<unsigned int>& getReferenceCounter() const override { return m_ReferenceCounter; }

private:
  NqReferenceCounter<unsigned int> m_ReferenceCounter;
  NqSmartPointer<Impl> m_spImpl;
};

// The display interface whose get-image callback is the functor the library uses.
class IAcquireDisplay;

template <> struct NqTypeName<IAcquireDisplay> {
  static constexpr std::string_view text = "class IAcquireDisplay";
};
