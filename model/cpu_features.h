// What the processor offers beyond the instructions the program is built for, asked once.
#pragma once

#if defined(__x86_64__)
inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
