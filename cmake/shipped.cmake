# The data bases as shipped and their installation into the application
# folder. The build makes each shipped data base under the shipped folder
# (QV_SHIPPED_DIR) and installs it into the application folder (QV_APP_DIR):
#  - ALWAYS: a data base the program only reads, replaced whenever its
#    shipped copy changes (a new file renamed into place, so a program
#    still running keeps reading the file it opened);
#  - WHERE_NONE: a data base the program writes to, put in place only where
#    none is there, so a rebuild never loses what a user wrote into it. When
#    the shipped copy changes and the user's file is kept, the build says so
#    in one line, once per change.
# Included, it defines qv_shipped_database; run with -P, it installs one file.

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DMODE=ALWAYS|WHERE_NONE -DSHIPPED=file -DINSTALLED=file
  #       [-DNOTED=stamp] -P shipped.cmake
  get_filename_component(folder "${INSTALLED}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  if(MODE STREQUAL "ALWAYS" OR NOT EXISTS "${INSTALLED}")
    # Copied beside its place and renamed in, so no half file is ever there.
    string(RANDOM LENGTH 12 suffix)
    set(partial "${INSTALLED}.${suffix}.part")
    file(COPY_FILE "${SHIPPED}" "${partial}")
    if(MODE STREQUAL "ALWAYS")
      file(RENAME "${partial}" "${INSTALLED}")
    else()
      # A file that appeared meanwhile is the user's and stays. This rename
      # links the new name and may leave the old one, which goes either way.
      file(RENAME "${partial}" "${INSTALLED}" NO_REPLACE RESULT refused)
      file(REMOVE "${partial}")
    endif()
    if(NOTED)
      file(TOUCH "${NOTED}")
    endif()
  elseif(NOT EXISTS "${NOTED}" OR "${SHIPPED}" IS_NEWER_THAN "${NOTED}")
    message(NOTICE "Kept ${INSTALLED} as the user left it; the data base as shipped is ${SHIPPED} "
                   "(delete the kept file to have it installed).")
    file(TOUCH "${NOTED}")
  endif()
  return()
endif()

set(QV_SHIPPED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# qv_shipped_database(<name> ALWAYS|WHERE_NONE [FOLDER <folder>] <sql file>...)
# <name>.MDB made by the target qv_mkdb from the SQL files in the order
# given, and installed as its mode says, in the given subfolder of the
# shipped and application folders. The target <name>_installed stands for the
# installed file.
function(qv_shipped_database name mode)
  cmake_parse_arguments(ARG "" "FOLDER" "" ${ARGN})
  set(place ${name}.MDB)
  if(ARG_FOLDER)
    set(place ${ARG_FOLDER}/${name}.MDB)
  endif()
  set(shipped ${QV_SHIPPED_DIR}/${place})
  set(installed ${QV_APP_DIR}/${place})
  get_filename_component(shipped_folder ${shipped} DIRECTORY)
  add_custom_command(OUTPUT ${shipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shipped_folder}
    COMMAND qv_mkdb ${shipped} ${ARG_UNPARSED_ARGUMENTS}
    DEPENDS qv_mkdb ${ARG_UNPARSED_ARGUMENTS}
    COMMENT "Making ${name}.MDB"
    VERBATIM)
  set(install ${CMAKE_COMMAND} -DMODE=${mode} -DSHIPPED=${shipped} -DINSTALLED=${installed})
  if(mode STREQUAL "ALWAYS")
    add_custom_command(OUTPUT ${installed}
      COMMAND ${install} -P ${QV_SHIPPED_SCRIPT}
      DEPENDS ${shipped}
      COMMENT "Installing ${name}.MDB"
      VERBATIM)
    add_custom_target(${name}_installed ALL DEPENDS ${installed})
  elseif(mode STREQUAL "WHERE_NONE")
    # Looked at on every build: a file the user deleted is installed again.
    add_custom_target(${name}_installed ALL
      COMMAND ${install} -DNOTED=${CMAKE_CURRENT_BINARY_DIR}/${name}.noted -P ${QV_SHIPPED_SCRIPT}
      DEPENDS ${shipped}
      COMMENT "Looking for ${name}.MDB in the application folder"
      VERBATIM)
  else()
    message(FATAL_ERROR "qv_shipped_database: unknown mode '${mode}'")
  endif()
endfunction()
