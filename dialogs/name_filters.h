// The name filters of a file prompt, as Qt's file dialog takes them.
#pragma once

#include "editing/ui_services.h"

#include <QString>
#include <QStringList>

// The prompt's filters in their order. A pattern as the initial name ("*.zv") selects the given filter that
// lists it among its patterns; a pattern that none lists ("ocrdb*.txt") comes first as a filter of its own,
// as a typed pattern would. `selected` receives the filter to select, empty when there are none.
QStringList NameFiltersFor(const FilePrompt& prompt, QString* selected);

// Whether an initial name is a pattern ("*.zv", "ocrdb*.txt") rather than a name to start with.
bool IsNamePattern(const QString& name);
