// Wild patterns for renaming many names at once: a from-pattern whose '?' and one '*' capture characters of
// a name, and a to-pattern that puts the captured characters into the new name.
#pragma once

#include <string>

inline constexpr int kWildQuestionCaptures = 64; // a 65th '?' makes a name not match
inline constexpr int kWildTextLimit = 63;        // longest star run and longest new name

// What one match took from a name. Emptied at the start of every match.
struct WildCaptures {
    char questions[kWildQuestionCaptures] = {}; // the characters the '?' took, in order
    int questionCount = 0;
    std::string starRun; // the characters the '*' took, at most kWildTextLimit of them
};

// True for at least one byte, every byte 33 to 126 (no blank, no control, nothing above 126), and at most
// one '*'. False for null.
bool IsValidWildText(const char* text);

// Whether the whole name matches the pattern; fills the captures. Bytes compare as they are, so letter case
// counts. A '*' takes the run that leaves the pattern's tail for the name's end, and needs at least one
// name character left when it is reached ("ab*" does not match "ab", "a*b" matches "ab"). A pattern with
// more than one '*' matches nothing. Null never matches.
bool WildMatch(const char* name, const char* pattern, WildCaptures& captures);

// The new name from a to-pattern: '*' gives the star run, each '?' the next question capture, any other
// byte itself. A '?' beyond the captures adds nothing. At most kWildTextLimit characters, read from at most
// as many pattern characters; a table stores only the first 31.
std::string WildBuild(const char* toPattern, const WildCaptures& captures);
