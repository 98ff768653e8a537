/*
 * Builds TWaitLock and TWaitCondition on the system's slim reader/writer lock and condition
 * variable, each stored in its object's 64-byte buffer; the lock is only ever taken exclusively.
 */
#include <windows.h>

#include <new>

#include "walk/WaitLock.h"

namespace lw {

static_assert(sizeof(SRWLOCK) <= 64 && sizeof(CONDITION_VARIABLE) <= 64);

namespace {
SRWLOCK* Srw(unsigned char* s) { return reinterpret_cast<SRWLOCK*>(s); }
CONDITION_VARIABLE* Cv(unsigned char* s) { return reinterpret_cast<CONDITION_VARIABLE*>(s); }
}  // namespace

TWaitLock::TWaitLock() { InitializeSRWLock(new (FStorage) SRWLOCK); }
// Slim reader/writer locks and condition variables need no releasing, so the destructors do
// nothing.
TWaitLock::~TWaitLock() = default;
void TWaitLock::Lock() { AcquireSRWLockExclusive(Srw(FStorage)); }
void TWaitLock::Unlock() { ReleaseSRWLockExclusive(Srw(FStorage)); }

TWaitCondition::TWaitCondition() { InitializeConditionVariable(new (FStorage) CONDITION_VARIABLE); }
TWaitCondition::~TWaitCondition() = default;
// SleepConditionVariableSRW releases the lock while sleeping and takes it again before returning,
// also after a WaitFor timeout; flag 0 means the lock is held exclusively.
void TWaitCondition::Wait(TWaitLock& lock) { SleepConditionVariableSRW(Cv(FStorage), Srw(lock.FStorage), INFINITE, 0); }
void TWaitCondition::WaitFor(TWaitLock& lock, uint32_t ms) {
  SleepConditionVariableSRW(Cv(FStorage), Srw(lock.FStorage), ms, 0);
}
void TWaitCondition::NotifyOne() { WakeConditionVariable(Cv(FStorage)); }
void TWaitCondition::NotifyAll() { WakeAllConditionVariable(Cv(FStorage)); }

}  // namespace lw
