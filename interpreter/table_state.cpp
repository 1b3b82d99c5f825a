/*
 * Clears the table state to all zero bytes, except limitKind, which becomes LimitUnknown (-1).
 */
#include "interpreter/table_state.h"

#include <cstring>

void TableState::Reset() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    limitKind = LimitUnknown;
}
