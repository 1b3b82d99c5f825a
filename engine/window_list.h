// The desktop's visible top-level windows, for choosing the window to attach to.
#pragma once

#include "platform/window_system.h"

// Stores the visible top-level windows front first, at most capacity of them; returns how many were
// stored. 0 for a null output or a capacity below 1. A window whose client area lies wholly outside the
// screen is not visible.
int ListVisibleTopWindows(platform::WindowSystem& windows, platform::WindowId* output, int capacity);
