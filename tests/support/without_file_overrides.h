#pragma once
// Root, and a process in a user namespace of its own, pass over file
// permissions; a test that needs a read-only folder to hold drops that power
// for the rest of the (forked) process.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zentrova::testing {

// Drops the powers to read, write and change files whatever their permissions.
// False when the system refuses.
inline bool DropFileAccessOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[power / 32].effective &= ~(1u << (power % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace zentrova::testing
