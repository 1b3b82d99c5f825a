#include "engine/window_list.h"

#include <algorithm>

int ListVisibleTopWindows(platform::WindowSystem& windows, platform::WindowId* output, int capacity) {
    if (output == nullptr || capacity < 1) return 0;
    const std::vector<platform::WindowId> list = windows.TopLevelWindows();
    const int count =
        static_cast<int>(std::min<std::size_t>(list.size(), static_cast<std::size_t>(capacity)));
    std::copy_n(list.begin(), count, output);
    return count;
}
