#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace fe {

// Runs calls on the thread that owns an object (a user-interface thread).
class ISynchronizeInvoke {
public:
  virtual ~ISynchronizeInvoke() = default;
  // True when the caller is not on the owner thread.
  virtual bool InvokeRequired() const = 0;
  // Runs the call on the owner thread and waits until it has run; its failure
  // is raised again to the caller.
  virtual void Invoke(const std::function<void()>& call) = 0;
};

// An owner thread of its own with a queue of calls; for hosts without a user
// interface and for tests. Invoke from the owner thread itself runs the call
// at once (waiting on the own queue would never end).
class OwnerThread final : public ISynchronizeInvoke {
public:
  OwnerThread();
  // Runs the calls still queued, then ends the thread.
  ~OwnerThread() override;
  OwnerThread(const OwnerThread&) = delete;
  OwnerThread& operator=(const OwnerThread&) = delete;

  bool InvokeRequired() const override { return std::this_thread::get_id() != m_id; }
  void Invoke(const std::function<void()>& call) override;
  std::thread::id ThreadId() const noexcept { return m_id; }

private:
  struct Pending {
    const std::function<void()>* call;
    std::exception_ptr failure;
    bool done = false;
  };
  void Run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_finished;
  std::deque<Pending*> m_queue;
  bool m_stopping = false;
  std::thread m_thread;
  std::thread::id m_id;
};

} // namespace fe
