// The one order of texts that lists and grids sort by: the fixed Spanish
// collation (á next to a, ñ after n), letter case aside, whatever the host's
// locale.
#pragma once

class QCollator;

namespace qv::ui {

const QCollator &listCollator();

} // namespace qv::ui
