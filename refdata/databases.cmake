# The data bases that ship with the program and how each is installed into
# the application folder (cmake/shipped.cmake): the reference data base is
# the program's own and follows every build; the user data base and the
# network data base are written to by the program, so once installed they
# are the user's.
set(QV_DATABASES VEDIZE06 DUZODA06 ZIRAVO06)
set(QV_DATABASE_MODE_VEDIZE06 ALWAYS)
set(QV_DATABASE_MODE_DUZODA06 WHERE_NONE)
set(QV_DATABASE_MODE_ZIRAVO06 WHERE_NONE)
