// The keyboard's lock keys as the X server shows them, for the status bar's indicators. Without an X
// display (the offscreen platform in tests) every lock is off.
#pragma once

struct KeyLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

KeyLocks CurrentKeyLocks();
