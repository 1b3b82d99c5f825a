/*
 * Builds each binding as a pair of closures over a caller's member: one writes it to its field,
 * the other validates the field and reads it back. The bindings run in the order they were
 * registered. The closures keep references to the members and to Shown's text, so those must
 * outlive the exchange. Pull stops at the first message returned, PullValid ignores messages, and
 * the integer bindings rest on ParseFieldInteger.
 */
#include "editing/field_exchange.h"

#include "editing/ui_services.h"
#include "editing/ui_text.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace {

// Only space and tab are trimmed around an integer.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The length of a UTF-8 text in characters.
std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted: "é" is
        // two bytes and one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

} // namespace

std::string IntegerMessage() {
    return "Enter an integer.";
}

std::string IntegerRangeMessage(std::int32_t minimum, std::int32_t maximum) {
    return "Enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".";
}

std::string MaxCharsMessage(int maxChars) {
    return "Enter no more than " + std::to_string(maxChars) + " characters.";
}

FieldInteger ParseFieldInteger(const std::string& text, std::int32_t& value) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // from_chars takes a leading '-' but not '+', so the plus is stripped here, and "+-5" is
    // refused rather than read as -5.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return FieldInteger::kNotAnInteger;
    }
    // The text was blank or a lone sign.
    if (begin == end) return FieldInteger::kNotAnInteger;
    std::int32_t parsed = 0;
    const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, parsed);
    // Anything after the digits, such as "12a" or "1 2", makes the whole text no integer.
    if (stop != text.data() + end) return FieldInteger::kNotAnInteger;
    // Every digit was read: a whole number, too large or too small for 32 bits.
    if (error == std::errc::result_out_of_range) return FieldInteger::kBeyond32Bits;
    if (error != std::errc()) return FieldInteger::kNotAnInteger;
    value = parsed;
    return FieldInteger::kRead;
}

void FieldExchange::Text(int control, std::string& member, int maxChars) {
    Binding binding;
    binding.control = control;
    binding.push = [control, &member](DialogFields& fields) {
        fields.SetText(control, Latin1ToUtf8(member));
    };
    binding.pull = [control, &member, maxChars](DialogFields& fields) -> std::string {
        const std::string text = fields.GetText(control);
        // The limit counts characters of the typed UTF-8, before the conversion to single bytes.
        if (maxChars >= 0 && CharacterCount(text) > static_cast<std::size_t>(maxChars))
            return MaxCharsMessage(maxChars);
        member = Utf8ToLatin1(text);
        return {};
    };
    bindings_.push_back(std::move(binding));
}

void FieldExchange::Name(int control, std::string& member) {
    Text(control, member, kNameChars);
}

void FieldExchange::Int(int control, std::int32_t& member) {
    Int(control, member, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

void FieldExchange::Int(int control, std::int32_t& member, std::int32_t minimum, std::int32_t maximum) {
    Binding binding;
    binding.control = control;
    binding.push = [control, &member](DialogFields& fields) {
        fields.SetText(control, std::to_string(member));
    };
    binding.pull = [control, &member, minimum, maximum](DialogFields& fields) -> std::string {
        std::int32_t value = 0;
        switch (ParseFieldInteger(fields.GetText(control), value)) {
        case FieldInteger::kNotAnInteger:
            return IntegerMessage();
        case FieldInteger::kBeyond32Bits:
            // The field's own limits are named, so "99999999999" in a 0 to 100 field reads "Enter
            // an integer between 0 and 100."
            return IntegerRangeMessage(minimum, maximum);
        case FieldInteger::kRead:
            break;
        }
        if (value < minimum || value > maximum) return IntegerRangeMessage(minimum, maximum);
        member = value;
        return {};
    };
    bindings_.push_back(std::move(binding));
}

void FieldExchange::Check(int control, std::int32_t& member) {
    Binding binding;
    binding.control = control;
    binding.push = [control, &member](DialogFields& fields) {
        fields.SetCheck(control, member != 0 ? 1 : 0);
    };
    binding.pull = [control, &member](DialogFields& fields) -> std::string {
        // Any nonzero check state is stored as 1.
        member = fields.GetCheck(control) != 0 ? 1 : 0;
        return {};
    };
    bindings_.push_back(std::move(binding));
}

void FieldExchange::Shown(int control, const std::string& utf8) {
    Binding binding;
    binding.control = control;
    binding.push = [control, &utf8](DialogFields& fields) { fields.SetText(control, utf8); };
    // This pull never fails, so a shown text never stops a pull.
    binding.pull = [](DialogFields&) { return std::string(); };
    bindings_.push_back(std::move(binding));
}

void FieldExchange::Push(DialogFields& fields) const {
    for (const Binding& binding : bindings_)
        binding.push(fields);
}

void FieldExchange::Push(DialogFields& fields, int control) const {
    for (const Binding& binding : bindings_)
        if (binding.control == control) binding.push(fields);
}

void FieldExchange::PullValid(DialogFields& fields) const {
    // Failure messages are dropped; a failing binding has left its member untouched.
    for (const Binding& binding : bindings_)
        binding.pull(fields);
}

bool FieldExchange::Pull(DialogFields& fields, UiServices& ui) const {
    for (const Binding& binding : bindings_) {
        const std::string failure = binding.pull(fields);
        if (failure.empty()) continue;
        // The message is shown before the focus moves to the failing field, and the later bindings
        // are not read.
        ui.MessageBox(failure);
        fields.Focus(binding.control);
        return false;
    }
    return true;
}
