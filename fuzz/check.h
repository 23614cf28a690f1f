// The fuzz targets' check of a promise: a broken one aborts the run (so
// libFuzzer keeps the input), saying which promise when it is named.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void check(bool condition, const char *what = nullptr)
{
    if (condition)
        return;
    if (what)
        std::fprintf(stderr, "%s\n", what);
    std::abort();
}
