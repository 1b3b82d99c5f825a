#include "platform/window_system.h"

#include <new>

namespace platform {

bool AllocateRows(std::int32_t width, std::int32_t height, CapturedRows* rows) {
    if (width <= 0 || height <= 0) return false;
    std::shared_ptr<std::uint32_t[]> words;
    try {
        words = std::make_shared_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) *
                                                                static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    rows->topRow = words.get();
    rows->rowStep = width;
    rows->padByte = false;
    rows->owner = std::move(words);
    return true;
}

int WindowSystem::CaptureClient(WindowId window, std::int32_t width, std::int32_t height,
                                CapturedRows* rows) {
    std::int32_t x = 0, y = 0;
    if (!ClientOrigin(window, &x, &y)) return kCopyNoWindow;
    CapturedRows own;
    if (!AllocateRows(width, height, &own)) return kCopyFailed;
    const int result = CopyScreenRect(x, y, width, height, own.topRow, own.rowStep);
    if (result == kCopyFailed) {
        // A window system may refuse to copy a window that moved, changed size or closed while its pixels
        // were taken; the same place and size mean a plain refusal.
        std::int32_t nowX = 0, nowY = 0, nowWidth = 0, nowHeight = 0;
        if (!ClientOrigin(window, &nowX, &nowY) || !ClientSize(window, &nowWidth, &nowHeight))
            return kCopyNoWindow;
        const bool same = nowX == x && nowY == y && nowWidth == width && nowHeight == height;
        return same ? kCopyFailed : kCopyStale;
    }
    if (result == kCopyDone) *rows = std::move(own);
    return result;
}

} // namespace platform
