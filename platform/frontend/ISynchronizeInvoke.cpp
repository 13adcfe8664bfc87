#include "frontend/ISynchronizeInvoke.h"

namespace fe {

OwnerThread::OwnerThread() : m_thread([this] { Run(); }), m_id(m_thread.get_id()) {}

OwnerThread::~OwnerThread() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void OwnerThread::Invoke(const std::function<void()>& call) {
  if (!InvokeRequired()) {
    call();
    return;
  }
  // The entry lives on this stack; the owner thread marks it done under the
  // lock, and this thread waits for that before the entry goes away.
  Pending pending{&call, nullptr};
  std::unique_lock lock(m_mutex);
  m_queue.push_back(&pending);
  m_wake.notify_one();
  m_finished.wait(lock, [&] { return pending.done; });
  if (pending.failure)
    std::rethrow_exception(pending.failure);
}

void OwnerThread::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_queue.empty())
      return;
    Pending* p = m_queue.front();
    m_queue.pop_front();
    lock.unlock();
    try {
      (*p->call)();
    } catch (...) {
      p->failure = std::current_exception();
    }
    lock.lock();
    p->done = true;
    m_finished.notify_all();
  }
}

} // namespace fe
