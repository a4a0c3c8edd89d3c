// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PictureMemory.h"

#include <cstdlib>  // brings the C library's identification

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepPictureMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the library's largest; a screen-sized decode of a 24-megapixel photo)
    // come from the heap, and up to 128 MiB of freed heap stays with the process: enough for the
    // file, the decoded and the fitted picture. Fixed values also stop the library from tuning
    // them down again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
