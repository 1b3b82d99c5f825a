#include "editing/save_failure.h"

#include "platform/atomic_file.h"

#include <system_error>

namespace {

constexpr const char* kPreviousKept = "The previous file is unchanged.";

// A failed save never touches the file, so whatever file is there now is the previous one.
bool PreviousFileKept(const std::filesystem::path& target) {
    std::error_code error;
    return std::filesystem::is_regular_file(target, error);
}

// The message with `breakAfterName` after "NAME:" and `breakAfterError` after the reason, where those two
// are not one sentence.
std::string Told(const std::string& name, const std::filesystem::path& target, const std::string& error,
                 const std::string& breakAfterName, const std::string& breakAfterError) {
    if (error == platform::kReadOnlyReason)
        return "Cannot save " + name + ": " + error + ". " + kPreviousKept;
    std::string text = "Cannot save " + name + ":" + breakAfterName + error;
    if (PreviousFileKept(target)) text += breakAfterError + kPreviousKept;
    return text;
}

} // namespace

std::string SaveFailureMessage(const std::string& name, const std::filesystem::path& target,
                               const std::string& error) {
    return Told(name, target, error, "\n", "\n");
}

std::string SaveFailureLine(const std::string& name, const std::filesystem::path& target,
                            const std::string& error) {
    return Told(name, target, error, " ", ". ");
}
