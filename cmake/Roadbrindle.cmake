# Shared build settings. Every target links rb_settings, so that all of them
# compile with the same flags and definitions and can share one precompiled header.

add_library(rb_settings INTERFACE)
target_link_libraries(rb_settings INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Concurrent Qt6::DBus
  QCoro6::Core QCoro6::Network QCoro6::DBus)
target_compile_options(rb_settings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(RB_WERROR)
  target_compile_options(rb_settings INTERFACE -Werror)
endif()
target_compile_definitions(rb_settings INTERFACE
  QT_NO_URL_CAST_FROM_STRING)
qcoro_enable_coroutines()
# mold links the test executables several times faster than the default linker.
find_program(RB_MOLD mold)
# lld links the program itself (rb_startup_order below): it can lay the code out in a given order.
find_program(RB_LLD ld.lld)
# Each segment starts on a page of its own: with the packed layout, mold 1.10 can leave the
# read-only-after-relocation range unaligned, and the loader then refuses the program.
if(RB_MOLD)
  target_link_options(rb_settings INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:RB_LINKS_WITH_LLD>>>:-fuse-ld=mold;-Wl,-z,separate-loadable-segments>")
endif()

# rb_startup_order(TARGET): the program's code that runs from its start to today's day sheet
# comes first in its text, in the order of cmake/startup-symbols.txt (scripts/symbol-order writes
# it). Starting runs a little code from every area; scattered over the whole text, it made the
# kernel map nearly all of the program's 64 KiB windows, several MiB, at every start. Names the
# file lists that the build no longer has are skipped quietly. Without lld the program links as
# before, unordered.
function(rb_startup_order target)
  if(NOT RB_LLD)
    return()
  endif()
  set(_order ${PROJECT_SOURCE_DIR}/cmake/startup-symbols.txt)
  set_target_properties(${target} PROPERTIES RB_LINKS_WITH_LLD ON)
  target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--symbol-ordering-file=${_order}
    -Wl,--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_order})
endfunction()

# One precompiled header for the whole program.
add_library(rb_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(rb_pch PUBLIC rb_settings)
target_precompile_headers(rb_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)


# rb_area(NAME [DEPENDS libs...] [VIEWS_DEPENDS libs...]): the static library of one area, from
# every .cpp/.h in its folder.
#
# The shell keeps the navigation state of several areas' models, so those areas sit below the
# shell (rb_app links them). Their screens need the shell and the day editors' sheet chrome, so an
# area with VIEWS_DEPENDS builds its views/ subfolder into a second library, rb_NAME_views, that
# stands above rb_app and rb_days: records and models below the shell, widgets above it. The
# program links every views library (RB_VIEWS_LIBRARIES).
# A file added to a folder joins its library at the next build (the globs above), but the
# target's moc step reruns only for the files it scanned before, leaving a new class without its
# moc code. So when a target's list of files changes, its moc step is made to run again.
function(rb_automoc_follows_files target files)
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
  string(REPLACE ";" "\n" _text "${files}\n")
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL _text)
    file(WRITE ${_list} "${_text}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# Areas build as unity builds: each library's sources are compiled a few at a time in one
# translation unit, so that the shared headers are read once per group instead of once per file.
# A clean build spent most of its time on what every file pays before its own first line (the
# precompiled header is some 160 MB, and mapping it in costs more than most files' own code).
# A file that cannot share a unit (names that clash with a neighbour's) is marked with
# rb_unity_apart(). RB_UNITY=OFF builds one file at a time.
option(RB_UNITY "Compile each library's sources in groups (unity build)" ON)
set(RB_UNITY_BATCH 8 CACHE STRING "Sources per unity group")

function(rb_unity target)
  if(RB_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RB_UNITY_BATCH})
    # GCC warns of a type that uses a file's own (anonymous) types when the type sits in an
    # included file, taking it for a header shared by several units. A coroutine's frame is
    # such a type, and in a unity group every source is an included file. The sources' headers
    # are still checked: the tests include them one unit per file.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Sources compiled on their own, outside the unity groups (paths under src/): each defines a
# helper of its own under a name that a neighbour in its group uses for another one. A unity
# build that stops with "redefinition of '{anonymous}::…'" names the two files; add one of them
# here, or give the helper a name of its own.
set(RB_UNITY_APART
  admin/views/AdminOrgDetailView.cpp
  crew/CrewRecords.cpp
  days/ScheduleTemplate.cpp
  files/views/FilesUploadSheet.cpp
  guests/views/GuestsCheckInView.cpp
  guests/views/GuestsDayPane.cpp
  guests/views/GuestsDetailView.cpp
  guests/views/GuestsListView.cpp
  guests/views/GuestsRequestEditor.cpp
  guests/views/GuestsSettingsSheet.cpp
  guests/views/GuestsTable.cpp
  merch/views/MerchRows.cpp
  merch/views/MerchReorderSheet.cpp
  plan/views/PlanImportPreview.cpp
)

# rb_unity_apart(files...): these sources of the calling folder are compiled on their own.
function(rb_unity_apart)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Marks the sources of RB_UNITY_APART among `sources`.
function(rb_unity_apart_listed sources)
  foreach(_file ${sources})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${_file})
    if(_rel IN_LIST RB_UNITY_APART)
      rb_unity_apart(${_file})
    endif()
  endforeach()
endfunction()

# rb_text_area(TARGET AREA): the target's code looks its texts up in the area's context: the
# area's own German table first (L10n::t, core/L10n.h). The definition names a value of
# L10n::Area, the area's name with a capital first letter.
function(rb_text_area target area)
  string(SUBSTRING ${area} 0 1 _first)
  string(SUBSTRING ${area} 1 -1 _rest)
  string(TOUPPER ${_first} _first)
  target_compile_definitions(${target} PRIVATE RB_TEXT_AREA=${_first}${_rest})
endfunction()

function(rb_area name)
  cmake_parse_arguments(A "" "" "DEPENDS;VIEWS_DEPENDS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(A_VIEWS_DEPENDS)
    list(FILTER _src EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/views/")
  endif()
  add_library(rb_${name} STATIC ${_src})
  rb_automoc_follows_files(rb_${name} "${_src}")
  target_include_directories(rb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(rb_${name} PUBLIC rb_settings ${A_DEPENDS})
  target_precompile_headers(rb_${name} REUSE_FROM rb_pch)
  rb_unity(rb_${name})
  rb_unity_apart_listed("${_src}")
  rb_text_area(rb_${name} ${name})
  if(A_VIEWS_DEPENDS)
    file(GLOB_RECURSE _views CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/views/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/views/*.h)
  endif()
  if(A_VIEWS_DEPENDS AND _views)
    add_library(rb_${name}_views STATIC ${_views})
    rb_automoc_follows_files(rb_${name}_views "${_views}")
    target_link_libraries(rb_${name}_views PUBLIC rb_${name} ${A_VIEWS_DEPENDS})
    target_precompile_headers(rb_${name}_views REUSE_FROM rb_pch)
    rb_unity(rb_${name}_views)
    rb_unity_apart_listed("${_views}")
    rb_text_area(rb_${name}_views ${name})
    set_property(GLOBAL APPEND PROPERTY RB_VIEWS_LIBRARIES rb_${name}_views)
  endif()
endfunction()

# rb_tests(AREA LIBS libs... [SUPPORT files...]): one QtTest executable per tst_*.cpp
# in the folder of the calling list file. SUPPORT sources are compiled into a helper library shared
# by those executables.
function(rb_tests area)
  cmake_parse_arguments(A "" "" "LIBS;SUPPORT" ${ARGN})
  # Every test shares one precompiled header. Qt's test library defines the test's source and
  # build folders, so the test folders are included into tests/CMakeLists.txt rather than added
  # as directories: every test target then has the same folders, and the header fits them all.
  if(NOT TARGET rb_test_pch)
    add_library(rb_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_link_libraries(rb_test_pch PUBLIC rb_settings Qt6::Test)
    target_precompile_headers(rb_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h <QtTest/QtTest>)
  endif()
  # Every area's German tables (tests/support/AllTexts.h): tests hand them all in, as the program
  # does, so that they look German up as it does.
  if(NOT TARGET rb_test_texts)
    add_library(rb_test_texts INTERFACE)
    target_link_libraries(rb_test_texts INTERFACE rb_app rb_days rb_advance rb_company rb_admin)
  endif()
  list(TRANSFORM A_SUPPORT PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  set(_support_lib "")
  if(A_SUPPORT)
    add_library(rb_testsupport_${area} STATIC ${A_SUPPORT})
    target_link_libraries(rb_testsupport_${area} PUBLIC rb_settings Qt6::Test ${A_LIBS})
    target_include_directories(rb_testsupport_${area} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_precompile_headers(rb_testsupport_${area} REUSE_FROM rb_test_pch)
    rb_unity(rb_testsupport_${area})
    if(TARGET rb_${area})
      rb_text_area(rb_testsupport_${area} ${area})
    endif()
    set(_support_lib rb_testsupport_${area})
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    set(_target ${area}_${_n})
    add_executable(${_target} ${_t})
    target_link_libraries(${_target} PRIVATE rb_settings Qt6::Test ${A_LIBS} ${_support_lib} rb_test_texts)
    target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # A test is one file that includes its own "tst_x.moc": one moc run makes it, without the
    # per-target scan and the extra translation unit of AUTOMOC (a sixth of a clean build).
    set_target_properties(${_target} PROPERTIES AUTOMOC OFF)
    set(_moc_dir ${CMAKE_CURRENT_BINARY_DIR}/moc/${_target})
    qt_generate_moc(${_t} ${_moc_dir}/${_n}.moc TARGET ${_target})
    set_source_files_properties(${_t} PROPERTIES OBJECT_DEPENDS ${_moc_dir}/${_n}.moc)
    target_include_directories(${_target} PRIVATE ${_moc_dir})
    target_precompile_headers(${_target} REUSE_FROM rb_test_pch)
    # A test looks German up as the screens of its area do.
    if(TARGET rb_${area})
      rb_text_area(${_target} ${area})
    endif()
    set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    # Each test runs in a home of its own (settings, cache, downloads, keyring item), emptied
    # before it starts, so tests can run in parallel and never touch the user's own files.
    set(_home ${CMAKE_BINARY_DIR}/test-homes/${area}_${_n})
    add_test(NAME ${area}/${_n} COMMAND ${PROJECT_SOURCE_DIR}/tests/run-isolated.sh ${_home} $<TARGET_FILE:${_target}>)
    set_tests_properties(${area}/${_n} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RB_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;RB_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;RB_KEYCHAIN_SERVICE=app.roadbrindle.desktop.test.${area}_${_n}"
      TIMEOUT 300 LABELS ${area})
  endforeach()
endfunction()
