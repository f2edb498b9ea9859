#pragma once
// A check run under a system call filter that answers one call with an error,
// as a container runtime's seccomp profile written before that call existed
// answers it. A filter is never taken off again: the check runs in a forked
// child that ends with it. A kernel or an architecture without such filters
// skips it.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "support/readied_child.h"

namespace zentrova::testing {

namespace system_call_filter {

// The architecture the filter holds call numbers for: they differ between
// architectures, so a filter must check it before it reads a number.
#if defined(__x86_64__)
inline constexpr std::uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
#else
inline constexpr std::uint32_t kArchitecture = 0;
#endif

// Sets the filter on this process: the call `number` of this build's
// architecture is answered with `error`, every other call passes.
inline bool Refuse(int number, int error) {
  if (kArchitecture == 0) return false;
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace system_call_filter

// Runs `body` in a forked child whose system call `number` is answered with `error`.
inline void WithSystemCallRefused(int number, int error, const std::function<void()>& body) {
  InReadiedChild([&] { return system_call_filter::Refuse(number, error); }, body, "no system call filter here");
}

}  // namespace zentrova::testing
