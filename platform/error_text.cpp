#include "platform/error_text.h"

#include <string.h>

namespace platform {

std::string ErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, in the buffer or in static storage; it never shares a buffer
    // between threads as strerror may.
    return ::strerror_r(error, buffer, sizeof buffer);
}

} // namespace platform
