// A lock and a condition for the main-thread hand-over. Under Wine the C++ library's mutex and
// condition variable wait through the Wine server (about 200 µs per hand-over); the system's
// slim reader/writer lock and condition variable wait on futexes (a few µs). The native build
// uses the C++ library's. Not copyable; the condition must be used with one lock at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lw {

class TWaitLock {
 public:
  TWaitLock();
  ~TWaitLock();
  TWaitLock(const TWaitLock&) = delete;
  TWaitLock& operator=(const TWaitLock&) = delete;
  void Lock();
  void Unlock();

 private:
  friend class TWaitCondition;
  alignas(std::max_align_t) unsigned char FStorage[64];
};

class TWaitCondition {
 public:
  TWaitCondition();
  ~TWaitCondition();
  TWaitCondition(const TWaitCondition&) = delete;
  TWaitCondition& operator=(const TWaitCondition&) = delete;
  // Releases the held lock while waiting and holds it again on return; may return spuriously.
  void Wait(TWaitLock& lock);
  // As Wait, at most `ms` milliseconds.
  void WaitFor(TWaitLock& lock, uint32_t ms);
  void NotifyOne();
  void NotifyAll();

 private:
  alignas(std::max_align_t) unsigned char FStorage[64];
};

// Holds a TWaitLock for a scope.
class TWaitLockGuard {
 public:
  explicit TWaitLockGuard(TWaitLock& lock) : FLock(lock) { FLock.Lock(); }
  ~TWaitLockGuard() { FLock.Unlock(); }
  TWaitLockGuard(const TWaitLockGuard&) = delete;
  TWaitLockGuard& operator=(const TWaitLockGuard&) = delete;

 private:
  TWaitLock& FLock;
};

}  // namespace lw
