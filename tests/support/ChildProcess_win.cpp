#include "support/ChildProcess_win.h"

#include <algorithm>
#include <vector>

#include "platform/Handle.h"
#include "platform/Platform.h"

namespace lw::test {

namespace {

using platform::UniqueKernelHandle;

// Takes what is waiting in the pipe without blocking.
void Drain(HANDLE pipe, std::vector<char>& buffer, std::string& into) {
  DWORD avail = 0, got = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &avail, nullptr) && avail > 0 &&
         ReadFile(pipe, buffer.data(), std::min<DWORD>(avail, static_cast<DWORD>(buffer.size())), &got, nullptr) &&
         got > 0)
    into.append(buffer.data(), got);
}

}  // namespace

std::u16string QuoteArgument(std::u16string_view arg) {
  // Backslashes are literal except before a quote, where they and the quote are escaped; the
  // ones before the closing quote are doubled.
  std::u16string q = u"\"";
  size_t i = 0;
  while (i < arg.size()) {
    size_t slashes = 0;
    while (i < arg.size() && arg[i] == u'\\') {
      ++slashes;
      ++i;
    }
    if (i == arg.size()) {
      q.append(slashes * 2, u'\\');
    } else if (arg[i] == u'"') {
      q.append(slashes * 2 + 1, u'\\');
      q.push_back(u'"');
      ++i;
    } else {
      q.append(slashes, u'\\');
      q.push_back(arg[i++]);
    }
  }
  q.push_back(u'"');
  return q;
}

TChildRun RunChildProcess(const std::u16string& commandLine, uint64_t timeoutMs) {
  TChildRun r;
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  UniqueKernelHandle outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(outRead.Put(), outWrite.Put(), &sa, 1 << 16) || !CreatePipe(errRead.Put(), errWrite.Put(), &sa, 0))
    return r;
  // Only the child's ends are inherited.
  SetHandleInformation(outRead.Get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead.Get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = outWrite.Get();
  si.hStdError = errWrite.Get();
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
  cmd.push_back(0);
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return r;
  r.Started = true;
  const UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
  outWrite.Reset();
  errWrite.Reset();
  // Read until the child has exited, not until the pipes close: Wine may start its own services
  // with the child's handles, so the pipes need not close when the child ends.
  std::vector<char> buffer(1 << 16);
  const uint64_t deadline = timeoutMs == 0 ? UINT64_MAX : platform::TickCount64() + timeoutMs;
  for (;;) {
    const bool exited = WaitForSingleObject(process.Get(), 2) == WAIT_OBJECT_0;
    Drain(outRead.Get(), buffer, r.Out);
    Drain(errRead.Get(), buffer, r.Err);
    if (exited || platform::TickCount64() > deadline) break;
  }
  GetExitCodeProcess(process.Get(), &r.Exit);
  return r;
}

}  // namespace lw::test
