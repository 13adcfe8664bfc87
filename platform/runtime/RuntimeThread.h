#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

// The run time's own thread, on which a stand-in delivers messages the way the
// real run time does: tasks run one after the other, in the order queued. The
// thread starts with the first task and is joined by Stop() or destruction.
class RuntimeThread {
public:
  RuntimeThread() = default;
  RuntimeThread(const RuntimeThread&) = delete;
  RuntimeThread& operator=(const RuntimeThread&) = delete;
  ~RuntimeThread();

  // Queues the task; the future reports its result or its failure.
  std::future<int> Run(std::packaged_task<int()> task);

  // Runs what is queued, then ends and joins the thread; a later Run starts a
  // new one. Not to be called from a task, nor while another thread calls Run.
  void Stop();

private:
  void Loop();

  std::mutex m_Mutex;
  std::condition_variable m_cvQueued;
  std::deque<std::packaged_task<int()>> m_aQueue;
  bool m_bStopping = false;
  std::thread m_Thread;
};
