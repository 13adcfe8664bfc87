/*
 * Runs queued tasks in order on one thread that is started on demand. Run and Stop change the
 * queue and the stop flag under m_Mutex, and Loop waits on them through m_cvQueued.
 */
#include "runtime/RuntimeThread.h"

RuntimeThread::~RuntimeThread() {
  Stop();
}

std::future<int> RuntimeThread::Run(std::packaged_task<int()> task) {
  std::future<int> result = task.get_future();
  std::lock_guard lock(m_Mutex);
  m_aQueue.push_back(std::move(task));
  if (!m_Thread.joinable()) {
    m_bStopping = false;
    m_Thread = std::thread([this] { Loop(); });
  }
  m_cvQueued.notify_one();
  return result;
}

void RuntimeThread::Stop() {
  std::thread thread;
  {
    std::lock_guard lock(m_Mutex);
    if (!m_Thread.joinable()) {
      return;
    }
    m_bStopping = true;
    m_cvQueued.notify_one();
    // Moved out so that the join happens without the mutex, which Loop needs to finish; m_Thread
    // is then no longer joinable, so a later Run starts afresh.
    thread = std::move(m_Thread);
  }
  thread.join();
}

void RuntimeThread::Loop() {
  std::unique_lock lock(m_Mutex);
  for (;;) {
    m_cvQueued.wait(lock, [this] { return m_bStopping || !m_aQueue.empty(); });
    // An empty queue after the wait means stopping; tasks still queued are run first.
    if (m_aQueue.empty()) {
      return;
    }
    std::packaged_task<int()> task = std::move(m_aQueue.front());
    m_aQueue.pop_front();
    // Unlocked so that others, including the task itself, can queue more work meanwhile.
    lock.unlock();
    task(); // a failure lands in the task's future
    lock.lock();
  }
}
