# The data bases that ship with the program and how each is installed into
# the application folder (cmake/shipped.cmake): the reference data base is
# the program's own and follows every build; the user data base and the
# network data base are written to by the program, so once installed they
# are the user's. The attached documents' data base lies in the folder
# _DA and takes the definitions of the tables it shares with the reference
# data base from that data base's own files, applied before its own.
set(QV_DATABASES VEDIZE06 DUZODA06 ZIRAVO06 VA06)
set(QV_DATABASE_MODE_VEDIZE06 ALWAYS)
set(QV_DATABASE_MODE_DUZODA06 WHERE_NONE)
set(QV_DATABASE_MODE_ZIRAVO06 WHERE_NONE)
set(QV_DATABASE_MODE_VA06 WHERE_NONE)
set(QV_DATABASE_FOLDER_VA06 _DA)
set(QV_DATABASE_SHARED_VA06 VEDIZE06/020_objetos.sql VEDIZE06/021_mensajes.sql VEDIZE06/023_mi_mensajes_proimp.sql
  VEDIZE06/024_interfaces_bas.sql VEDIZE06/030_interfaces_pan_formatos.sql VEDIZE06/031_interfaces_pan.sql
  VEDIZE06/032_definiciones_pan.sql VEDIZE06/090_mi_defimp.sql)
