/*
 * Matches a name against a pattern of literal bytes, '?' and at most one '*', recording what the
 * wildcards took in a WildCaptures; WildBuild then spends those captures on a to-pattern to make a
 * new name, so WildMatch must run first for the captures to hold its result.
 */
#include "model/wild_text.h"

#include <cstddef>
#include <cstring>

bool IsValidWildText(const char* text) {
    if (text == nullptr || text[0] == 0) return false;
    int stars = 0;
    for (const char* p = text; *p != 0; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 33 || byte > 126) return false;
        if (byte == '*' && ++stars > 1) return false;
    }
    return true;
}

bool WildMatch(const char* name, const char* pattern, WildCaptures& captures) {
    captures = WildCaptures{};
    if (name == nullptr || pattern == nullptr) return false;
    const char* firstStar = std::strchr(pattern, '*');
    if (firstStar != nullptr && std::strchr(firstStar + 1, '*') != nullptr) return false;

    const std::size_t nameLength = std::strlen(name);
    std::size_t at = 0;
    for (const char* p = pattern; *p != 0; ++p) {
        if (at >= nameLength) return false;
        if (*p == '*') {
            const std::size_t tail = std::strlen(p + 1);
            // E.g. name "abcde", pattern "a*de": at 1 the tail is 2, so runEnd is 3, starRun is
            // "bc" and matching resumes at 'd'.
            if (nameLength - at < tail) return false;
            const std::size_t runEnd = nameLength - tail;
            // The run is cut to kWildTextLimit only for the capture; at still moves to runEnd, so
            // matching is unaffected.
            const std::size_t kept = runEnd - at < kWildTextLimit ? runEnd - at : kWildTextLimit;
            captures.starRun.assign(name + at, kept);
            at = runEnd;
            continue;
        }
        if (*p == '?') {
            if (captures.questionCount == kWildQuestionCaptures) return false;
            captures.questions[captures.questionCount++] = name[at];
        } else if (*p != name[at]) {
            return false;
        }
        ++at;
    }
    return at == nameLength;
}

std::string WildBuild(const char* toPattern, const WildCaptures& captures) {
    std::string built;
    if (toPattern == nullptr) return built;
    int nextQuestion = 0;
    for (int i = 0; i < kWildTextLimit && toPattern[i] != 0; ++i) {
        const std::size_t room = kWildTextLimit - built.size();
        if (room == 0) break;
        const char c = toPattern[i];
        if (c == '*') {
            built.append(captures.starRun, 0, room);
        } else if (c == '?') {
            // The counter advances even past the captures, so every later '?' also adds nothing.
            if (nextQuestion < captures.questionCount) built += captures.questions[nextQuestion];
            ++nextQuestion;
        } else {
            built += c;
        }
    }
    return built;
}
