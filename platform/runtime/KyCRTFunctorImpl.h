#pragma once
#include "base/NqFunctor.h"
#include "base/NqReferenceCounter.h"

#include <functional>
#include <utility>

// The run time's implementation behind the functors it hands out: it calls
// a callable of its own. Created with count 0; the functors that hold it own
// it, and the last one deletes it.
template <class TResult, class A1> class KyCRTFunctorImpl;

template <class TResult, class A1>
class KyCRTFunctorImpl<TResult, NqSequence<A1>> final : public NqFunctorImpl<TResult, NqSequence<A1>> {
public:
  using Functor = NqFunctor<TResult, NqSequence<A1>>;

  explicit KyCRTFunctorImpl(std::function<TResult(A1)> call) : m_call(std::move(call)) {}

  // A functor holding a new implementation over the callable.
  static Functor MakeFunctor(std::function<TResult(A1)> call) {
    return Functor(new KyCRTFunctorImpl(std::move(call)));
  }

  TResult operator()(A1 a1) override { return m_call(a1); }
  const NqReferenceCounter<unsigned int>& getReferenceCounter() const override { return m_ReferenceCounter; }

private:
  NqReferenceCounter<unsigned int> m_ReferenceCounter;
  std::function<TResult(A1)> m_call;
};
