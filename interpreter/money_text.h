// The free text rules every reader of the table state shares: truth words, money texts, numbers and names.
#pragma once

// 0 or 1: "0" is false, "1" true, "unchecked" false, "checked" true, "on", "true", "yes", "lit" true,
// anything else (the empty text, null) false. Case-sensitive.
int IsTruthyText(const char* text);

// Keeps the digits and decimal point of a money amount in `output` (n bytes) and drops thousands
// separators, currency signs and trailing words; a cent sign or 'c' anywhere turns the amount into cents.
// Returns the count of kept characters (0 means nothing was read). Never writes past the n bytes.
int NormalizeMoneyText(const char* source, char* output, int n);

// 1 when the text is digits and at most one '.', with at least one digit; else 0 (null included).
int IsNumberText(const char* text);

// Number of ASCII letters and digits; 0 for null.
int CountAlnum(const char* text);

// 1 when the text is not empty and holds strictly more letters and digits than '.' characters.
int LooksLikeName(const char* text);
