// What the tests of the opened folders may set: with use cleared, folders
// are opened one component at a time with O_NOFOLLOW, as on a kernel
// without openat2. Nothing but tests sets it.
#pragma once

namespace qv::folder::testhooks {

void setOpenat2(bool use);

} // namespace qv::folder::testhooks
