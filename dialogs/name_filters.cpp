/*
 * Turns a FilePrompt's filters into Qt name filters and picks the one to select. When the initial
 * name is a pattern, it is matched against each filter's own patterns.
 */
#include "dialogs/name_filters.h"

#include "dialogs/qt_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The patterns of "Text (*.a *.b)" or "Text (*.a;*.b)"; a filter without parentheses is all patterns.
QStringList PatternsOf(const QString& filter) {
    QString patterns = filter;
    // The last '(' is used, so parentheses in the description are skipped. "Text files
    // (*.txt;*.log)" yields "*.txt" and "*.log".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype close = filter.indexOf(QLatin1Char(')'), open);
        // With no ')' the rest of the text is taken.
        patterns = filter.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    return patterns.split(separators, Qt::SkipEmptyParts);
}

} // namespace

bool IsNamePattern(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QStringList NameFiltersFor(const FilePrompt& prompt, QString* selected) {
    QStringList filters;
    for (const std::string& filter : prompt.filters)
        filters << ToQString(filter);
    // The first filter is selected by default; the selection is empty when there are no filters.
    QString chosen = filters.isEmpty() ? QString() : filters.first();
    const QString initial = ToQString(prompt.initialName);
    if (IsNamePattern(initial)) {
        const auto covering =
            std::find_if(filters.cbegin(), filters.cend(), [&initial](const QString& filter) {
                // Matching ignores case, so "*.ZV" selects a filter listing "*.zv".
                return PatternsOf(filter).contains(initial, Qt::CaseInsensitive);
            });
        if (covering != filters.cend()) {
            chosen = *covering;
        } else {
            // Placed first so it shows as its own filter, and selected.
            filters.prepend(initial);
            chosen = initial;
        }
    }
    if (selected != nullptr) *selected = chosen;
    return filters;
}
