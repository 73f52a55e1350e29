#pragma once
// Ends a test whose code under test never gives control back: a loop that lets
// no event through cannot be failed from inside, so a thread of its own ends the
// process, with the reason, once the time allowed has passed.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace tavrin::test {

class CHangWatchdog {
 public:
  CHangWatchdog(std::chrono::milliseconds limit, std::string strWhat)
      : m_strWhat(std::move(strWhat)), m_thread([this, limit] { Watch(limit); }) {}
  ~CHangWatchdog() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bDone = true;
    }
    m_done.notify_all();
    m_thread.join();
  }
  CHangWatchdog(const CHangWatchdog&) = delete;
  CHangWatchdog& operator=(const CHangWatchdog&) = delete;

 private:
  void Watch(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_done.wait_for(lock, limit, [this] { return m_bDone; })) return;
    std::fprintf(stderr, "Failure: %s did not end within %lld ms\n", m_strWhat.c_str(),
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }

  std::string m_strWhat;
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_bDone = false;
  std::thread m_thread;  // last, so that it starts once the rest is there
};

}  // namespace tavrin::test
