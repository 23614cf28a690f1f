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

# The build of a source set made with compile definitions: those of the
# given ones that the set reads as build options (qv_source_set OPTIONS), or
# with ALL every one of them (a deliverable's own set). One object library per
# set and list of definitions, shared by every target that gives the same
# list, so builds that do not differ still link the same objects.
# qv_source_set_variant(out_var lib "def;..." [ALL])
function(qv_source_set_variant out lib definitions)
  get_target_property(options ${lib} QV_OPTIONS)
  set(given "")
  foreach(d IN LISTS definitions)
    string(REGEX REPLACE "=.*" "" d_name "${d}")
    if("ALL" IN_LIST ARGN OR (options AND d_name IN_LIST options))
      list(APPEND given ${d})
    endif()
  endforeach()
  if(NOT given)
    set(${out} ${lib} PARENT_SCOPE)
    return()
  endif()
  list(SORT given)
  string(JOIN "_" suffix ${given})
  string(MAKE_C_IDENTIFIER "${suffix}" suffix)
  set(variant ${lib}__${suffix})
  if(NOT TARGET ${variant})
    get_target_property(srcs ${lib} QV_SOURCES)
    get_target_property(links ${lib} QV_LINKS)
    get_target_property(dir ${lib} QV_DIR)
    list(TRANSFORM srcs PREPEND ${dir}/)
    add_library(${variant} OBJECT ${srcs})
    target_link_libraries(${variant} PUBLIC ${links})
    target_compile_definitions(${variant} PRIVATE ${given})
    # What it links is chosen with the same definitions (qv_link_object_closure).
    set_target_properties(${variant} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
      QV_LINKS "${links}" QV_VARIANT_DEFINITIONS "${given}")
    # A set of QObjects (windows) is moc'ed in every build.
    get_target_property(automoc ${lib} AUTOMOC)
    if(automoc)
      set_target_properties(${variant} PROPERTIES AUTOMOC ON)
    endif()
  endif()
  set(${out} ${variant} PARENT_SCOPE)
endfunction()

# An object library's objects reach only the targets that link it directly.
# Links every object library that the given ones need, however deep, straight
# into the target, so that a deliverable carries all the code it is made of.
# With DEFINITIONS, a set that reads some of them as build options is linked
# in the build made with them. A set is linked in the build its linker was
# compiled with: a build made with definitions takes the builds of its own
# sets made with them, a plain set the plain ones, so a plain set and a
# build with options can both be carried (their builds keep apart symbols).
# qv_link_object_closure(target lib... [DEFINITIONS def...])
function(qv_link_object_closure target)
  cmake_parse_arguments(ARG "QV_DEFERRED" "" "DEFINITIONS" ${ARGN})
  # Each entry is chosen in the build the definitions in force give it.
  set(pending "")
  qv_chosen_builds(pending "${ARG_DEFINITIONS}" ${ARG_UNPARSED_ARGUMENTS})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    # A set made in a folder read later (the print processor carries sets of
    # printmodule/, which links the print processor): the closure is taken
    # again once every folder has been read.
    if(NOT TARGET ${lib} AND NOT ARG_QV_DEFERRED AND lib MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      # A deferred call reads its variables when it runs: the arguments are
      # written into it now.
      set(arguments "")
      foreach(argument IN ITEMS ${target} ${ARG_UNPARSED_ARGUMENTS} QV_DEFERRED DEFINITIONS ${ARG_DEFINITIONS})
        string(APPEND arguments " [==[${argument}]==]")
      endforeach()
      cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [==[${CMAKE_SOURCE_DIR}]==] CALL qv_link_object_closure ${arguments})")
      return()
    endif()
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
      get_target_property(definitions ${lib} QV_VARIANT_DEFINITIONS)
      qv_chosen_builds(pending "${definitions}" ${more})
    endif()
  endwhile()
endfunction()

# Appends to out_var each given library, an object library in the build made
# with the definitions (when any).
function(qv_chosen_builds out definitions)
  set(chosen ${${out}})
  foreach(lib IN LISTS ARGN)
    if(definitions AND TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "OBJECT_LIBRARY")
        qv_source_set_variant(lib ${lib} "${definitions}")
      endif()
    endif()
    list(APPEND chosen ${lib})
  endforeach()
  set(${out} ${chosen} PARENT_SCOPE)
endfunction()

# qv_source_set(NAME SOURCES ... [LINKS ...] [OPTIONS ...])
# OPTIONS names the compile definitions the set's code reads as build options;
# a deliverable (or test) that gives one of them links a build of the set made
# with it, every other target the set's plain build.
function(qv_source_set name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;OPTIONS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    QV_SOURCES "${ARG_SOURCES}" QV_LINKS "${ARG_LINKS}" QV_DIR "${CMAKE_CURRENT_SOURCE_DIR}"
    QV_OPTIONS "${ARG_OPTIONS}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Exports from a shared library only what its own namespace holds with
# default visibility (QV_EXPORT): the copies of other sets it carries are
# public classes of their own libraries, compiled into the same object files,
# so only the link can tell them apart. A linker version script keeps every
# other symbol local, so the library's calls to its copies bind inside it and
# never to another library's copy loaded first; -Bsymbolic-functions binds its
# calls to its own exported functions inside it too (another build of the same
# set, under another name, exports the same names). Patterns are mangled-name
# prefixes (a name, const and ref-qualified members, vtable, VTT, typeinfo
# and its name, thunks, guard variables and static locals), which, unlike
# demangled ones, also catch template functions that begin with a return type.
# qv_export_only(target namespace)
function(qv_export_only target namespace)
  string(LENGTH ${namespace} length)
  set(n ${length}${namespace})
  set(file ${CMAKE_BINARY_DIR}/generated/exports/${target}.map)
  file(CONFIGURE OUTPUT ${file} CONTENT
"{
  global:
    _ZN${n}*; _ZNK${n}*; _ZNR${n}*; _ZNKR${n}*; _ZNO${n}*; _ZNKO${n}*;
    _ZTVN${n}*; _ZTTN${n}*; _ZTIN${n}*; _ZTSN${n}*;
    _ZTh*_N${n}*; _ZTv*_N${n}*; _ZTc*_N${n}*;
    _ZGVN${n}*; _ZGVZN${n}*; _ZZN${n}*;
  local: *;
};
" @ONLY)
  target_link_options(${target} PRIVATE -Wl,--version-script=${file} -Wl,-Bsymbolic-functions)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
endfunction()

# qv_platform_library(NAME SOURCES ... LINKS [PUBLIC|PRIVATE] ...): a platform layer, a shared
# library that exports only what its public headers mark QV_EXPORT. Its
# objects are also a library of their own (NAME_objects), which the layer's
# own tests link to reach its internals and test hooks, none of which ships.
function(qv_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  target_link_libraries(${name}_objects ${ARG_LINKS})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_library(${name} SHARED)
  target_link_libraries(${name} PUBLIC ${name}_objects)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  qv_export_only(${name} qv)
  qv_library_title(${name} ${name})
endfunction()

# qv_deliverable(NAME FROM source_set [PROGRAM] [DEFINITIONS ...])
# A shared library (or a program) under the deliverable's own name.
function(qv_deliverable name)
  cmake_parse_arguments(ARG "PROGRAM" "FROM" "DEFINITIONS" ${ARGN})
  set(objects ${ARG_FROM})
  if(ARG_DEFINITIONS)
    qv_source_set_variant(objects ${ARG_FROM} "${ARG_DEFINITIONS}" ALL)
  endif()
  if(ARG_PROGRAM)
    add_executable(${name})
  else()
    add_library(${name} SHARED)
    set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # A deliverable carries every piece of its own code: nothing is left to be
    # found at load time but the libraries it links.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    get_target_property(dir ${ARG_FROM} QV_DIR)
    get_filename_component(namespace ${dir} NAME)
    qv_export_only(${name} ${namespace})
  endif()
  target_link_libraries(${name} PUBLIC ${objects})
  if(ARG_DEFINITIONS)
    get_target_property(links ${ARG_FROM} QV_LINKS)
    qv_link_object_closure(${name} ${links} DEFINITIONS ${ARG_DEFINITIONS})
  else()
    qv_link_object_closure(${name} ${ARG_FROM})
  endif()
  qv_library_title(${name} ${name})
endfunction()

# qv_test(NAME LABEL label [GUI] SOURCES ... LINKS ... [DEFINITIONS ...])
# One test executable per library; CTest runs it with the offscreen Qt platform.
# DEFINITIONS builds the test as a deliverable given them would be built.
function(qv_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LINKS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE qvtest_main_gui)
  else()
    target_link_libraries(${name} PRIVATE qvtest_main)
  endif()
  set(links "")
  foreach(lib IN LISTS ARG_LINKS)
    set(chosen ${lib})
    if(ARG_DEFINITIONS AND TARGET ${lib})
      qv_source_set_variant(chosen ${lib} "${ARG_DEFINITIONS}")
    endif()
    list(APPEND links ${chosen})
  endforeach()
  target_link_libraries(${name} PRIVATE ${links} qvtesting GTest::gtest GTest::gmock)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    qv_link_object_closure(${name} ${ARG_LINKS} DEFINITIONS ${ARG_DEFINITIONS})
  else()
    qv_link_object_closure(${name} ${ARG_LINKS})
  endif()
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QV_APP_DIR="${QV_APP_DIR}" QV_SHIPPED_DIR="${QV_SHIPPED_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  qv_library_title(${name} ${name})
  # A test named CHILD_... is the other process of a test of the same
  # executable, which starts it by name: no CTest test of its own.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "-*.CHILD_*"
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qv_test_helper(NAME FOR test SOURCES ... [LINKS ...]): a small program that
# a test starts as another process, built beside the tests (not into the
# application folder). The test finds it through a compile definition named
# after it in upper case (qvstore_holder: QVSTORE_HOLDER).
function(qv_test_helper name)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  qv_link_object_closure(${name} ${ARG_LINKS})
  qv_library_title(${name} ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  qv_use_test_helper(${name} FOR ${ARG_FOR})
endfunction()

# qv_use_test_helper(NAME FOR test): a helper declared for another test
# (qv_test_helper) used by this one too, found the same way.
function(qv_use_test_helper name)
  cmake_parse_arguments(ARG "" "FOR" "" ${ARGN})
  add_dependencies(${ARG_FOR} ${name})
  string(TOUPPER ${name} definition)
  target_compile_definitions(${ARG_FOR} PRIVATE ${definition}="$<TARGET_FILE:${name}>")
endfunction()

# qv_page_images(TARGET DESTINATION folder [PAGES file...] [PICTURES file...]):
# the image folder of a library that prints from page images, in the
# application folder. PAGES (SVG page images, drawn at their own size) are
# copied as they are; PICTURES (SVG drawings of bitmaps, the marks of copies
# not valid for filing) become 16-colour BMP files of their own size at 96
# dots per inch, named after them. Every library that needs page images gets
# its folder this way.
function(qv_page_images target)
  cmake_parse_arguments(ARG "" "DESTINATION" "PAGES;PICTURES" ${ARGN})
  set(outputs)
  foreach(source IN LISTS ARG_PAGES)
    get_filename_component(name ${source} NAME)
    set(out ${ARG_DESTINATION}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DESTINATION}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  foreach(source IN LISTS ARG_PICTURES)
    get_filename_component(stem ${source} NAME_WE)
    set(out ${ARG_DESTINATION}/${stem}.BMP)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DESTINATION}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qv_mkpicture> ${source} ${out}
      DEPENDS qv_mkpicture ${source}
      COMMENT "Making ${stem}.BMP"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
