/*
 * Builds TWaitLock and TWaitCondition on the C++ library's mutex and condition variable. Each is
 * constructed by placement new in its object's 64-byte storage and destroyed explicitly. Mutex and
 * Cv reinterpret that storage, and the waits borrow the caller's already locked mutex through
 * std::adopt_lock.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "walk/WaitLock.h"

namespace lw {

// The storage arrays hold 64 bytes, so a larger library type would not fit.
static_assert(sizeof(std::mutex) <= 64 && sizeof(std::condition_variable) <= 64);

namespace {
// std::launder is needed because the object was created by placement new inside a char array.
std::mutex& Mutex(unsigned char* s) { return *std::launder(reinterpret_cast<std::mutex*>(s)); }
std::condition_variable& Cv(unsigned char* s) { return *std::launder(reinterpret_cast<std::condition_variable*>(s)); }
}  // namespace

TWaitLock::TWaitLock() { new (FStorage) std::mutex; }
TWaitLock::~TWaitLock() { Mutex(FStorage).~mutex(); }
void TWaitLock::Lock() { Mutex(FStorage).lock(); }
void TWaitLock::Unlock() { Mutex(FStorage).unlock(); }

TWaitCondition::TWaitCondition() { new (FStorage) std::condition_variable; }
TWaitCondition::~TWaitCondition() { Cv(FStorage).~condition_variable(); }
// The lock is already held by the caller: adopt it for the wait and give it back afterwards.
void TWaitCondition::Wait(TWaitLock& lock) {
  std::unique_lock<std::mutex> l(Mutex(lock.FStorage), std::adopt_lock);
  Cv(FStorage).wait(l);
  // release detaches the lock without unlocking it, so the caller still holds the lock after the
  // wait, just as before it.
  l.release();
}
void TWaitCondition::WaitFor(TWaitLock& lock, uint32_t ms) {
  std::unique_lock<std::mutex> l(Mutex(lock.FStorage), std::adopt_lock);
  Cv(FStorage).wait_for(l, std::chrono::milliseconds(ms));
  l.release();
}
void TWaitCondition::NotifyOne() { Cv(FStorage).notify_one(); }
void TWaitCondition::NotifyAll() { Cv(FStorage).notify_all(); }

}  // namespace lw
