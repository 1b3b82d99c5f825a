// The exchange between an editor's members and its dialog's fields: an ordered list of bindings. A push
// writes every field; a pull reads them in order and stops at the first field that fails its validation,
// with the standard message and the focus on that field, leaving that member and the later ones as they
// were.
#pragma once

#include "editing/dialog_fields.h"
#include "model/slot_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UiServices;

// The longest name a table keeps, in the characters of a name field (one Latin-1 character a byte).
inline constexpr int kNameChars = kNameWidth - 1;

class FieldExchange {
public:
    // A table-map text (single bytes, shown as Latin-1): at most maxChars characters when maxChars >= 0,
    // "Enter no more than %1 characters." otherwise. A character outside Latin-1 comes back as '?'.
    void Text(int control, std::string& member, int maxChars = -1);
    // A record's name, the one rule of every editor: a name longer than a table keeps is refused with
    // "Enter no more than 31 characters." rather than cut when it is stored.
    void Name(int control, std::string& member);
    // A whole number that fits 32 bits: "Enter an integer." for anything but a whole number, and the range
    // message with the limits of 32 bits for one beyond them.
    void Int(int control, std::int32_t& member);
    // A whole number within [minimum, maximum]: "Enter an integer." for anything but a whole number,
    // "Enter an integer between %1 and %2." for one outside the range, however many digits it has.
    void Int(int control, std::int32_t& member, std::int32_t minimum, std::int32_t maximum);
    // A check box, 0 or 1.
    void Check(int control, std::int32_t& member);
    // A text of the program's own, already UTF-8: shown as it is and never read back.
    void Shown(int control, const std::string& utf8);

    // Writes every member to its field.
    void Push(DialogFields& fields) const;
    // Writes the member of that one control to its field.
    void Push(DialogFields& fields, int control) const;
    // Reads the fields in order; false, after the message and the focus, at the first that fails.
    bool Pull(DialogFields& fields, UiServices& ui) const;
    // Reads every field that passes its validation; one that fails keeps its member, and nothing is told.
    void PullValid(DialogFields& fields) const;

private:
    struct Binding {
        int control;
        std::function<void(DialogFields&)> push;
        // Empty when the field's text is taken; otherwise the message of its failure.
        std::function<std::string(DialogFields&)> pull;
    };
    std::vector<Binding> bindings_;
};

// The standard messages of a failed validation.
std::string IntegerMessage();
std::string IntegerRangeMessage(std::int32_t minimum, std::int32_t maximum);
std::string MaxCharsMessage(int maxChars);

// How a field's text reads as a whole number.
enum class FieldInteger { kRead, kNotAnInteger, kBeyond32Bits };

// A whole number as the field exchange reads one: blanks around it, an optional sign and decimal digits.
// `value` is set only when the number fits 32 bits (kRead).
FieldInteger ParseFieldInteger(const std::string& text, std::int32_t& value);
