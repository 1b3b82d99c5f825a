// The system's words for an error number, as a message shows them.
#pragma once

#include <string>

namespace platform {

// The text for `error` (an errno value), e.g. "No such file or directory"; safe from any thread.
std::string ErrorText(int error);

} // namespace platform
