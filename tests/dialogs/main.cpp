/*
 * Entry point for the dialog tests; returns whatever RunWidgetTests returns for argc and argv.
 */
#include "tests/support/widget_test_main.h"

int main(int argc, char** argv) {
    return RunWidgetTests(argc, argv);
}
