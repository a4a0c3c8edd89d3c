// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keeps the memory of freed pictures in the process for the next one. A photograph's buffers are
// tens of megabytes; by default the C library hands such blocks back to the system at every free
// and the next picture pays for fresh, zeroed pages (a fifth of a load's time). Call once at start.
void KeepPictureMemory();
