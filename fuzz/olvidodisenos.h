// For the targets that read print records: the reader keeps the layouts of
// a few recent lines, so what one input leaves there goes with it (else each
// input seems to leak and is run again under the leak checker). Declared
// first in an input, it forgets them when the input ends, however it ends.
#pragma once

#include "printing/gesiimg/testhooks.h"

struct OlvidoDisenos
{
    ~OlvidoDisenos() { gesiimg::testhooks::olvidarDisenosRecientes(); }
};
