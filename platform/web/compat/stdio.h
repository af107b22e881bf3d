// glibc declares renameat2 in <stdio.h>; Emscripten's C library has none, and its file systems cannot refuse to
// replace a file. The call fails as a Linux kernel without it does (ENOSYS), so that a caller takes its own way
// round, as it would there. The web build finds this file first.
#pragma once

#include_next <stdio.h>

#include <errno.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

static inline int renameat2(int, const char*, int, const char*, unsigned int) {
    errno = ENOSYS;
    return -1;
}
