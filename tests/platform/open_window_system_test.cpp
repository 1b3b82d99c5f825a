// The desktop the application starts with: the X server, or an empty desktop without one.
#include <gtest/gtest.h>

#include "platform/null_window_system.h"
#include "platform/x11_window_system.h"
#include "tests/support/x_test_display.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Checks that every query of a desktop with no windows reports nothing. The outputs are seeded
// with -7 and 0xDEADBEEF so the test can show that a failed query leaves them unchanged. The bit
// depth still reads 32, and no lock key is on.
void ExpectEmptyDesktop(platform::WindowSystem& windows) {
    EXPECT_TRUE(windows.TopLevelWindows().empty());
    EXPECT_FALSE(windows.IsWindow(1));
    EXPECT_EQ(windows.Title(1), "");
    std::int32_t a = -7, b = -7;
    EXPECT_FALSE(windows.ClientSize(1, &a, &b));
    EXPECT_FALSE(windows.ClientOrigin(1, &a, &b));
    EXPECT_FALSE(windows.ScreenSize(&a, &b));
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, -7);
    std::uint32_t pixel = 0xDEADBEEF;
    EXPECT_EQ(windows.CopyScreenRect(0, 0, 1, 1, &pixel, 1), platform::kCopyNoScreen);
    EXPECT_EQ(pixel, 0xDEADBEEFu);
    EXPECT_EQ(windows.ScreenBitsPerPixel(), 32);
    const platform::KeyLocks locks = windows.LockKeys();
    EXPECT_FALSE(locks.caps || locks.num || locks.scroll);
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // Saves any old value before changing the variable. A null value unsets it. Only the pointer
    // to the name is kept, so the name string must outlive the object.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts the saved value back, or unsets the variable if it had none before.
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Copying is deleted so the restore runs only once.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(NullWindowSystem, IsAnEmptyDesktop) {
    platform::NullWindowSystem windows;
    ExpectEmptyDesktop(windows);
}

TEST(OpenWindowSystem, WithoutADisplayGivesAnEmptyDesktop) {
    std::unique_ptr<platform::WindowSystem> windows;
    {
        // DISPLAY is unset only while OpenWindowSystem runs, and it is restored before the checks
        // below.
        ScopedEnvironment noDisplay("DISPLAY", nullptr);
        windows = platform::OpenWindowSystem();
    }
    ASSERT_NE(windows, nullptr);
    ExpectEmptyDesktop(*windows);
}

TEST(OpenWindowSystem, ConnectsToTheDisplay) {
    // Skipped when no test display can be opened.
    if (!XTestDisplay().IsOpen()) GTEST_SKIP() << "no X display";
    auto windows = platform::OpenWindowSystem();
    // The cast shows that an X11 window system is returned when a display is available.
    const auto* x11 = dynamic_cast<platform::X11WindowSystem*>(windows.get());
    ASSERT_NE(x11, nullptr);
    EXPECT_TRUE(x11->Connected());
    std::int32_t width = 0, height = 0;
    EXPECT_TRUE(windows->ScreenSize(&width, &height));
}
