/*
 * Stores the marked main thread's id in an atomic that any thread can compare its own id against.
 */
#include "platform/Platform.h"

#include <atomic>
#include <thread>

namespace lw::platform {

namespace {
// A default-constructed id means no thread has been marked yet.
std::atomic<std::thread::id> g_mainThread{};
}

void MarkMainThread() { g_mainThread.store(std::this_thread::get_id(), std::memory_order_release); }

bool IsMainThread() {
  const std::thread::id main = g_mainThread.load(std::memory_order_acquire);
  return main != std::thread::id{} && main == std::this_thread::get_id();
}

}  // namespace lw::platform
