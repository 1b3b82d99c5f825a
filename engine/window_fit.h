// Whether a window fits a table map: by its client size, by words of its title, and by pixels that must
// have a given colour. The tests themselves are operations of the engine object (pelmariter.h); this is the
// word test they share with any caller that holds a title and a list of words.
#pragma once

// 1 when the text has at least one white-space separated word and every word occurs in the title
// (case-sensitive, anywhere and in any order); 0 when either is null.
int TitleHasAllWords(const char* title, const char* text);
