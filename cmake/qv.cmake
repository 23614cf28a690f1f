# Build helpers shared by every folder.
#
# A deliverable of the system is made from a source set (an OBJECT library).
# Builds that do not differ link the same object files; a build that differs
# recompiles the sources with its own compile definitions.

configure_file(${CMAKE_SOURCE_DIR}/cmake/qvversion.h.in ${CMAKE_BINARY_DIR}/generated/qv/qvversion.h @ONLY)

# Writes the source that gives one binary its own title for message boxes
# shown without a title of their own.
function(qv_library_title target title)
  set(file ${CMAKE_BINARY_DIR}/generated/titles/${target}_title.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT
"#include \"platform/core/librarytitle.h\"
namespace qv {
const QString &libraryTitle()
{
    static const QString title = QStringLiteral(\"${title}\");
    return title;
}
} // namespace qv
" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()

# An object library's objects reach only the targets that link it directly.
# Links every object library that the given ones need, however deep, straight
# into the target, so that a deliverable carries all the code it is made of.
function(qv_link_object_closure target)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(NOT lib IN_LIST direct)
        target_link_libraries(${target} PRIVATE ${lib})
      endif()
      get_target_property(more ${lib} QV_LINKS)
      if(more)
        list(APPEND pending ${more})
      endif()
    endif()
  endwhile()
endfunction()

# qv_source_set(NAME SOURCES ... [LINKS ...])
function(qv_source_set name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    QV_SOURCES "${ARG_SOURCES}" QV_LINKS "${ARG_LINKS}" QV_DIR "${CMAKE_CURRENT_SOURCE_DIR}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# qv_deliverable(NAME FROM source_set [PROGRAM] [DEFINITIONS ...])
# A shared library (or a program) under the deliverable's own name.
function(qv_deliverable name)
  cmake_parse_arguments(ARG "PROGRAM" "FROM" "DEFINITIONS" ${ARGN})
  set(objects ${ARG_FROM})
  if(ARG_DEFINITIONS)
    get_target_property(srcs ${ARG_FROM} QV_SOURCES)
    get_target_property(links ${ARG_FROM} QV_LINKS)
    get_target_property(dir ${ARG_FROM} QV_DIR)
    set(objects ${name}_objects)
    list(TRANSFORM srcs PREPEND ${dir}/)
    add_library(${objects} OBJECT ${srcs})
    target_link_libraries(${objects} PUBLIC ${links})
    target_compile_definitions(${objects} PRIVATE ${ARG_DEFINITIONS})
    set_target_properties(${objects} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  if(ARG_PROGRAM)
    add_executable(${name})
  else()
    add_library(${name} SHARED)
    set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # A deliverable carries every piece of its own code: nothing is left to be
    # found at load time but the libraries it links.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  target_link_libraries(${name} PUBLIC ${objects})
  if(ARG_DEFINITIONS)
    get_target_property(links ${ARG_FROM} QV_LINKS)
    qv_link_object_closure(${name} ${links})
  else()
    qv_link_object_closure(${name} ${ARG_FROM})
  endif()
  qv_library_title(${name} ${name})
endfunction()

# qv_test(NAME LABEL label [GUI] SOURCES ... LINKS ...)
# One test executable per library; CTest runs it with the offscreen Qt platform.
function(qv_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE qvtest_main_gui)
  else()
    target_link_libraries(${name} PRIVATE qvtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} qvtesting GTest::gtest GTest::gmock)
  qv_link_object_closure(${name} ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QV_APP_DIR="${QV_APP_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  qv_library_title(${name} ${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
