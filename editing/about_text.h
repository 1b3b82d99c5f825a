// The About box's text: product name, version and the build's date and time.
#pragma once

// "year month day hh:mm:ss" from a compile date of the form "Mmm dd yyyy" and a time "hh:mm:ss",
// written with SafeStrCopy (at most size - 1 characters, always terminated).
char* FormatAboutBuildDate(char* output, int size, const char* compileDate, const char* compileTime);
// The same for this build.
char* FormatAboutBuildDate(char* output, int size);

// "Pelmarite\nv0.0(beta)\n<build text>\n", at most size - 1 characters.
char* BuildAboutText(char* output, int size, const char* compileDate, const char* compileTime);
char* BuildAboutText(char* output, int size);
