#include "base/NqFunctor.h"

#include <gtest/gtest.h>

namespace {

using DisplayFunctor = NqFunctor<void, NqSequence<IAcquireDisplay*>>;
using DisplayImpl = NqFunctorImpl<void, NqSequence<IAcquireDisplay*>>;

class RecordingImpl : public DisplayImpl {
public:
  static inline int s_iDestroyed = 0;
  ~RecordingImpl() override { ++s_iDestroyed; }
  void operator()(IAcquireDisplay* pDisplay) override {
    ++m_iCalls;
    m_pLast = pDisplay;
  }
  const NqReferenceCounter<unsigned int>& getReferenceCounter() const override { return m_Counter; }
  unsigned int Count() const { return m_Counter.GetCount(); }

  int m_iCalls = 0;
  IAcquireDisplay* m_pLast = nullptr;

private:
  NqReferenceCounter<unsigned int> m_Counter;
};

TEST(NqFunctorTest, CheckOnAnEmptyFunctorThrowsTheLine370Exception) {
  const DisplayFunctor functor;
  EXPECT_EQ(functor.getReferenceCounter().GetCount(), 0u);
  try {
    functor.check();
    FAIL() << "expected the empty-functor failure";
  } catch (const NqException& e) {
    EXPECT_STREQ(e.GetFile(), "sources\\core\\kylibraries\\kybase\\nqfunctor");
    EXPECT_EQ(e.GetLine(), 370u);
    EXPECT_STREQ(
        e.GetFunction(),
        "NqFunctor<void,class NqSequence<class IAcquireDisplay *,class NqNoType,class NqNoType,"
        "class NqNoType,class NqNoType,class NqNoType,class NqNoType,class NqNoType,class "
        "NqNoType,class NqNoType,class NqNoType,class NqNoType,class NqNoType,class NqNoType,class "
        "NqNoType,class NqNoType,class NqNoType,class NqNoType,class NqNoType,class NqNoType> >::check");
  }
  EXPECT_THROW(functor(nullptr), NqException);
}

TEST(NqFunctorTest, CallReachesTheImplementation) {
  auto* pImpl = new RecordingImpl();
  DisplayFunctor functor(pImpl);
  auto* pDisplay = reinterpret_cast<IAcquireDisplay*>(0x1000);
  functor(pDisplay);
  EXPECT_EQ(pImpl->m_iCalls, 1);
  EXPECT_EQ(pImpl->m_pLast, pDisplay);
}

TEST(NqFunctorTest, AssignmentMovesOneReferenceAndSameImplementationChangesNothing) {
  RecordingImpl::s_iDestroyed = 0;
  auto* pA = new RecordingImpl();
  auto* pB = new RecordingImpl();
  DisplayFunctor holdsA(pA);
  DisplayFunctor functor(pB);
  DisplayFunctor alsoA(holdsA);
  EXPECT_EQ(pA->Count(), 2u);

  DisplayFunctor& sameFunctor = functor;
  functor = sameFunctor;
  EXPECT_EQ(pB->Count(), 1u);
  alsoA = holdsA;
  EXPECT_EQ(pA->Count(), 2u);

  functor = holdsA;
  EXPECT_EQ(RecordingImpl::s_iDestroyed, 1) << "B lost its last reference";
  EXPECT_EQ(pA->Count(), 3u);
  EXPECT_EQ(functor.getReferenceCounter().GetCount(), 0u) << "the functor's own counter is not copied";

  functor = DisplayFunctor();
  EXPECT_EQ(pA->Count(), 2u);
}

} // namespace
