/*
 * Keeps the fake desktop as a flat row-major screen of pixel words and a window list kept front
 * first, so index 0 is the topmost window. Queries and window edits go through Find, which finds
 * nothing while disconnected; DestroyWindow and Raise search the list directly and still act then.
 * Captures hand back the base class's rows, or, with server rows on, a wider padded copy of them.
 */
#include "tests/support/fake_window_system.h"

#include <algorithm>

// The screen starts all zero; the sizes are multiplied as size_t, so the product is not formed in
// int.
FakeWindowSystem::FakeWindowSystem(std::int32_t screenWidth, std::int32_t screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight),
      screen_(static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight), 0u) {}

void FakeWindowSystem::AddWindowWithId(platform::WindowId id, const std::string& title, std::int32_t x,
                                       std::int32_t y, std::int32_t width, std::int32_t height) {
    // AddWindow puts the window at the front and spends the next id. The id is then overwritten
    // and the counter stepped back, so the next AddWindow gets the id that was skipped.
    AddWindow(title, x, y, width, height);
    windows_.front().id = id;
    --nextId_;
}

platform::WindowId FakeWindowSystem::AddWindow(const std::string& title, std::int32_t x, std::int32_t y,
                                               std::int32_t width, std::int32_t height, bool visible) {
    Window window;
    window.id = nextId_++;
    window.title = title;
    window.x = x;
    window.y = y;
    window.width = width;
    window.height = height;
    window.visible = visible;
    windows_.insert(windows_.begin(), window);
    return window.id;
}

FakeWindowSystem::Window* FakeWindowSystem::Find(platform::WindowId id) {
    if (!connected_) return nullptr;
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const Window& w) { return w.id == id; });
    return it == windows_.end() ? nullptr : &*it;
}

void FakeWindowSystem::DestroyWindow(platform::WindowId id) {
    std::erase_if(windows_, [id](const Window& w) { return w.id == id; });
}

void FakeWindowSystem::MoveWindow(platform::WindowId id, std::int32_t x, std::int32_t y) {
    if (Window* w = Find(id)) {
        w->x = x;
        w->y = y;
    }
}

void FakeWindowSystem::ResizeWindow(platform::WindowId id, std::int32_t width, std::int32_t height) {
    if (Window* w = Find(id)) {
        w->width = width;
        w->height = height;
    }
}

void FakeWindowSystem::Raise(platform::WindowId id) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const Window& w) { return w.id == id; });
    // Rotating [begin, it+1) moves the raised window to the front and shifts the ones above it
    // down one place in their order: raising C in A,B,C gives C,A,B.
    if (it != windows_.end()) std::rotate(windows_.begin(), it, it + 1);
}

void FakeWindowSystem::SetShown(platform::WindowId id, bool shown) {
    if (Window* w = Find(id)) w->visible = shown;
}

void FakeWindowSystem::SetScreenPixel(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
    // Points off the screen are dropped, so FillScreen can take a rectangle that runs past an
    // edge.
    if (x >= 0 && y >= 0 && x < screenWidth_ && y < screenHeight_)
        screen_[static_cast<std::size_t>(y) * screenWidth_ + x] = pixel;
}

std::uint32_t FakeWindowSystem::ScreenPixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= screenWidth_ || y >= screenHeight_) return 0;
    return screen_[static_cast<std::size_t>(y) * screenWidth_ + x];
}

void FakeWindowSystem::FillScreen(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                  std::uint32_t pixel) {
    for (std::int32_t row = y; row < y + height; ++row)
        for (std::int32_t column = x; column < x + width; ++column)
            SetScreenPixel(column, row, pixel);
}

std::vector<platform::WindowId> FakeWindowSystem::TopLevelWindows() {
    std::vector<platform::WindowId> list;
    if (!connected_) return list;
    for (const Window& w : windows_)
        if (w.visible) list.push_back(w.id);
    return list;
}

bool FakeWindowSystem::IsWindow(platform::WindowId window) {
    return Find(window) != nullptr;
}

std::string FakeWindowSystem::Title(platform::WindowId window) {
    const Window* w = Find(window);
    return w != nullptr ? w->title : std::string();
}

bool FakeWindowSystem::ClientSize(platform::WindowId window, std::int32_t* width, std::int32_t* height) {
    const Window* w = Find(window);
    if (w == nullptr) return false;
    *width = w->width;
    *height = w->height;
    return true;
}

bool FakeWindowSystem::ClientOrigin(platform::WindowId window, std::int32_t* x, std::int32_t* y) {
    const Window* w = Find(window);
    if (w == nullptr) return false;
    *x = w->x;
    *y = w->y;
    return true;
}

bool FakeWindowSystem::ScreenSize(std::int32_t* width, std::int32_t* height) {
    if (!connected_) return false;
    *width = screenWidth_;
    *height = screenHeight_;
    return true;
}

int FakeWindowSystem::CopyScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                     std::uint32_t* topRow, std::ptrdiff_t rowStep) {
    if (!connected_) return platform::kCopyNoScreen;
    if (copyFails_) return platform::kCopyFailed;
    ++copyCount_;
    // Pixels outside the screen read as 0 through ScreenPixel; rowStep lets the caller write into
    // a buffer wider than the rectangle.
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t column = 0; column < width; ++column)
            topRow[row * rowStep + column] = ScreenPixel(x + column, y + row);
    return platform::kCopyDone;
}

int FakeWindowSystem::CaptureClient(platform::WindowId window, std::int32_t width, std::int32_t height,
                                    platform::CapturedRows* rows) {
    // Only a known window that is hidden is refused here; an unknown id goes on to the base class.
    if (const Window* w = Find(window); w != nullptr && !w->visible) return platform::kCopyHidden;
    platform::CapturedRows own;
    int result = WindowSystem::CaptureClient(window, width, height, &own);
    // The cover flag only changes a finished capture; any other result returns unchanged at the
    // next line.
    if (result == platform::kCopyDone && coverMayShow_) result = platform::kCopyCoverMayShow;
    if (result != platform::kCopyDone && result != platform::kCopyCoverMayShow) return result;
    if (!serverRows_) {
        *rows = std::move(own);
        return result;
    }
    constexpr std::ptrdiff_t kExtraWords = 3;
    // Each row is three words wider than the client: width 10 gives rowStep 13, and words 10 to 12
    // of each row keep the filler value.
    const std::ptrdiff_t step = width + kExtraWords;
    auto words =
        std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(step * height), 0xDEADBEEFu);
    // The pad byte replaces the top byte of every copied pixel: with pad 0xA5, a screen word
    // 0xFF112233 is handed over as 0xA5112233.
    const std::uint32_t pad = static_cast<std::uint32_t>(pad_) << 24;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            (*words)[static_cast<std::size_t>(y * step + x)] =
                (own.topRow[y * own.rowStep + x] & 0x00FFFFFFu) | pad;
    // The words stay alive through `owner`, which takes the shared vector that `topRow` points
    // into.
    rows->topRow = words->data();
    rows->rowStep = step;
    rows->padByte = true;
    rows->owner = std::move(words);
    return result;
}
