# Shared build settings. Every target links rb_settings, so that all of them
# compile with the same flags and definitions and can share one precompiled header. The core
# links rb_settings_core instead: the same settings without Qt Widgets, so that a widget in the
# core does not build (tests/layers checks the includes).

add_library(rb_settings_core INTERFACE)
target_link_libraries(rb_settings_core INTERFACE
  Qt6::Core Qt6::Gui Qt6::Network Qt6::Concurrent Qt6::DBus
  QCoro6::Core QCoro6::Network QCoro6::DBus)
target_compile_options(rb_settings_core INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(RB_WERROR)
  target_compile_options(rb_settings_core INTERFACE -Werror)
endif()
target_compile_definitions(rb_settings_core INTERFACE
  QT_NO_URL_CAST_FROM_STRING)
add_library(rb_settings INTERFACE)
target_link_libraries(rb_settings INTERFACE rb_settings_core Qt6::Widgets)
qcoro_enable_coroutines()
# The linker is chosen here, not by what happens to be installed: RB_LINKER names one for every
# target ("mold" links the test executables several times faster than the default linker),
# empty leaves the compiler's default. scripts/lib.sh asks for mold.
set(RB_LINKER "" CACHE STRING "Linker for every target: empty (the compiler's default), mold, lld or gold")
if(RB_LINKER)
  find_program(RB_LINKER_PROGRAM NAMES ld.${RB_LINKER} ${RB_LINKER} NO_CACHE)
  if(NOT RB_LINKER_PROGRAM)
    message(FATAL_ERROR "RB_LINKER=${RB_LINKER}: no such linker is installed")
  endif()
  set(_rb_link_options -fuse-ld=${RB_LINKER})
  # Each segment starts on a page of its own: with the packed layout, mold 1.10 can leave the
  # read-only-after-relocation range unaligned, and the loader then refuses the program.
  if(RB_LINKER STREQUAL "mold")
    list(APPEND _rb_link_options -Wl,-z,separate-loadable-segments)
  endif()
  target_link_options(rb_settings_core INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:RB_LINKS_WITH_LLD>>>:${_rb_link_options}>")
endif()
# lld links the program itself in start-up order (rb_startup_order below), when
# RB_STARTUP_ORDER asks for it; scripts/lib.sh does.
option(RB_STARTUP_ORDER "Link the program with lld, its start-up code first" OFF)
if(RB_STARTUP_ORDER)
  find_program(RB_LLD ld.lld)
  if(NOT RB_LLD)
    message(FATAL_ERROR "RB_STARTUP_ORDER=ON needs lld (ld.lld)")
  endif()
endif()

# rb_startup_order(TARGET): the program's code that runs from its start to today's day sheet
# comes first in its text, in the order of cmake/startup-symbols.txt (scripts/symbol-order writes
# it). Starting runs a little code from every area; scattered over the whole text, it made the
# kernel map nearly all of the program's 64 KiB windows, several MiB, at every start. Names the
# file lists that the build no longer has are skipped quietly. Without RB_STARTUP_ORDER the
# program links as the other targets do, unordered.
function(rb_startup_order target)
  if(NOT RB_STARTUP_ORDER)
    return()
  endif()
  set(_order ${PROJECT_SOURCE_DIR}/cmake/startup-symbols.txt)
  set_target_properties(${target} PROPERTIES RB_LINKS_WITH_LLD ON)
  target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--symbol-ordering-file=${_order}
    -Wl,--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_order})
endfunction()

# AUTOMOC runs Qt's moc without Qt's header folders (cmake/moc-quick.in says why): a clean build
# spent some ten processor-minutes in moc reading Qt's headers again for each of ~380 headers.
# rb_quick_moc() at the end of the top CMakeLists.txt gives it to every target. RB_MOC_QUICK=OFF
# runs Qt's moc as it is.
option(RB_MOC_QUICK "AUTOMOC without Qt's header folders" ON)
if(RB_MOC_QUICK)
  get_target_property(RB_QT_MOC Qt6::moc LOCATION)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-quick.in ${PROJECT_BINARY_DIR}/rb-moc @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# rb_quick_moc(DIR): the targets of DIR and of its folders below that use AUTOMOC run it with
# the moc above.
function(rb_quick_moc dir)
  if(NOT RB_MOC_QUICK)
    return()
  endif()
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target ${_targets})
    get_target_property(_type ${_target} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY" AND NOT _type STREQUAL "UTILITY")
      get_target_property(_automoc ${_target} AUTOMOC)
      if(_automoc)
        set_target_properties(${_target} PROPERTIES AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/rb-moc)
      endif()
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    rb_quick_moc(${_sub})
  endforeach()
endfunction()

# One precompiled header for the whole program, and the core's, without the widgets.
add_library(rb_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(rb_pch PUBLIC rb_settings)
target_precompile_headers(rb_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
add_library(rb_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(rb_pch_core PUBLIC rb_settings_core)
target_precompile_headers(rb_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch-core.h)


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
# here, or give the helper a name of its own. The tour sort of the shell's tour groups is apart
# too: inlined beside its neighbours, GCC takes a moved tour for one that may be uninitialized.
set(RB_UNITY_APART
  admin/views/AdminOrgDetailView.cpp
  app/TourGroups.cpp
  core/ScheduleTemplate.cpp
  crew/CrewRecords.cpp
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

# rb_area(NAME [NO_WIDGETS] [DEPENDS libs...] [VIEWS_DEPENDS libs...]); NO_WIDGETS builds the
# library without Qt Widgets (the core). The libraries are noted for the layer check
# (rb_write_layer_graph).
function(rb_area name)
  cmake_parse_arguments(A "NO_WIDGETS" "" "DEPENDS;VIEWS_DEPENDS" ${ARGN})
  set(_settings rb_settings)
  set(_pch rb_pch)
  if(A_NO_WIDGETS)
    set(_settings rb_settings_core)
    set(_pch rb_pch_core)
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(A_VIEWS_DEPENDS)
    list(FILTER _src EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/views/")
  endif()
  add_library(rb_${name} STATIC ${_src})
  rb_automoc_follows_files(rb_${name} "${_src}")
  target_include_directories(rb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(rb_${name} PUBLIC ${_settings} ${A_DEPENDS})
  target_precompile_headers(rb_${name} REUSE_FROM ${_pch})
  set_property(GLOBAL APPEND PROPERTY RB_LAYER_TARGETS rb_${name})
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
    set_property(GLOBAL APPEND PROPERTY RB_LAYER_TARGETS rb_${name}_views)
    target_precompile_headers(rb_${name}_views REUSE_FROM rb_pch)
    rb_unity(rb_${name}_views)
    rb_unity_apart_listed("${_views}")
    rb_text_area(rb_${name}_views ${name})
    set_property(GLOBAL APPEND PROPERTY RB_VIEWS_LIBRARIES rb_${name}_views)
  endif()
endfunction()

# rb_write_layer_graph(FILE): what each library of rb_area and each of the shared settings
# links directly, one library a line (the library, then its links), for the layer check
# (tests/layers). Called once every library has its links.
function(rb_write_layer_graph file)
  get_property(_targets GLOBAL PROPERTY RB_LAYER_TARGETS)
  set(_text "")
  foreach(_target rb_settings_core rb_settings)
    get_target_property(_links ${_target} INTERFACE_LINK_LIBRARIES)
    string(APPEND _text "${_target} ${_links}\n")
  endforeach()
  foreach(_target ${_targets})
    get_target_property(_links ${_target} LINK_LIBRARIES)
    string(APPEND _text "${_target} ${_links}\n")
  endforeach()
  string(REPLACE ";" " " _text "${_text}")
  file(CONFIGURE OUTPUT ${file} CONTENT "${_text}" @ONLY)
endfunction()

# Test files compiled on their own within their area's program (paths under tests/), outside
# its unity groups: a helper of the file shares its name with a neighbour's, or the file uses
# (using namespace) another area support namespace than a neighbour, both with a helper of one
# name. A unity build that stops with "redefinition of '{anonymous}::…'" or "reference to … is
# ambiguous" names the files; add one of them here, or give the helper a name of its own.
set(RB_TEST_UNITY_APART
  advance/tst_advance_views.cpp
  core/tst_appstore.cpp
  days/tst_daysheet_flow.cpp
  design/tst_views.cpp
  design/tst_wraplabel.cpp
  guests/tst_guests_model.cpp
  guests/tst_guests_views.cpp
  main/tst_quit.cpp
  merch/tst_merch_model.cpp
  merch/tst_merch_orders.cpp
  merch/tst_merch_screens.cpp
  merch/tst_merch_show.cpp
  money/tst_money_budget_flow.cpp
  money/tst_money_editors.cpp
  money/tst_money_invoices.cpp
  money/tst_money_model.cpp
  money/tst_money_overview.cpp
  money/tst_money_pages.cpp
  money/tst_money_show.cpp
  plan/tst_plan_import_ai.cpp
  plan/tst_plan_import_page.cpp
  plan/tst_plan_model.cpp
  plan/tst_plan_routing_flow.cpp
  standin/tst_standin.cpp
  travel/tst_flow.cpp
  travel/tst_large_tour.cpp
  travel/tst_model.cpp
  travel/tst_views.cpp
)
set(RB_TEST_UNITY_BATCH 4 CACHE STRING "Test files per unity group of an area's test program")

# rb_test_part(AREA TEST PART functions...), before rb_tests(AREA ...): the test functions named
# run as a CTest test of their own, AREA/TEST:PART, beside AREA/TEST, which runs the others. Two
# halves of a long test run side by side, so that the run no longer waits on the longest test
# long after the rest has finished. The functions of a part must not depend on the others'.
function(rb_test_part area test part)
  set_property(GLOBAL APPEND PROPERTY RB_TEST_PARTS_${area}_${test} ${part})
  set_property(GLOBAL PROPERTY RB_TEST_PART_${area}_${test}_${part} ${ARGN})
endfunction()

# The test functions (slots) of a test file, as the file's style writes them: "    void name()"
# on a line of its own, without the data functions and the set-up and clean-up ones.
function(rb_test_functions file out)
  file(STRINGS ${file} _lines REGEX "^    void [A-Za-z0-9_]+\\(\\)$")
  set(_names "")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^    void ([A-Za-z0-9_]+)\\(\\)$" "\\1" _name "${_line}")
    if(NOT _name MATCHES "_data$" AND NOT _name MATCHES "^(init|cleanup|initTestCase|cleanupTestCase)$")
      list(APPEND _names ${_name})
    endif()
  endforeach()
  set(${out} ${_names} PARENT_SCOPE)
endfunction()

# rb_tests(AREA LIBS libs... [SUPPORT files...]): the QtTest tests of the folder of the calling
# list file, one CTest test per tst_*.cpp (AREA/tst_NAME). SUPPORT sources are compiled into a
# helper library shared by those tests.
#
# The test files of an area build into one program, AREA_tests, in unity groups of
# RB_TEST_UNITY_BATCH files: each compiler run maps the tests' precompiled header (some 270 MB)
# before its own first line, which cost a test file as much as its own code, and each program
# was a link of its own. A test file's QTEST_MAIN registers its test (cmake/TestMain.h) and the
# program runs the one it is asked for (cmake/TestMain.cpp): CTest passes the test's name, and
# tests/bin/AREA_tst_NAME, a link to the program that the build target of that name makes, runs
# it by hand as before. A test file with a main() of its own (the walk's checks, a test that
# needs a process where Qt has not started) stays a program of its own, AREA_tst_NAME.
function(rb_tests area)
  cmake_parse_arguments(A "" "" "LIBS;SUPPORT" ${ARGN})
  # Every test shares one precompiled header. Qt's test library defines the test's source and
  # build folders, so the test folders are included into tests/CMakeLists.txt rather than added
  # as directories: every test target then has the same folders, and the header fits them all.
  # (Named rb_tests_pch since the header registers the tests: a build folder that had the header
  # before keeps its compiled copy even when the list of its headers changes.)
  if(NOT TARGET rb_tests_pch)
    add_library(rb_tests_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_link_libraries(rb_tests_pch PUBLIC rb_settings Qt6::Test)
    target_precompile_headers(rb_tests_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h <QtTest/QtTest>
      ${PROJECT_SOURCE_DIR}/cmake/TestMain.h)
    add_library(rb_test_main STATIC ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp)
    target_link_libraries(rb_test_main PRIVATE rb_settings)
  endif()
  # Every area's German tables (Areas::provideTexts, tests/support/AllTexts.h): tests hand them all
  # in, as the program does, so that they look German up as it does.
  if(NOT TARGET rb_test_texts)
    add_library(rb_test_texts INTERFACE)
    target_link_libraries(rb_test_texts INTERFACE rb_area_texts)
  endif()
  list(TRANSFORM A_SUPPORT PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  set(_support_lib "")
  if(A_SUPPORT)
    add_library(rb_testsupport_${area} STATIC ${A_SUPPORT})
    target_link_libraries(rb_testsupport_${area} PUBLIC rb_settings Qt6::Test ${A_LIBS})
    target_include_directories(rb_testsupport_${area} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_precompile_headers(rb_testsupport_${area} REUSE_FROM rb_tests_pch)
    rb_unity(rb_testsupport_${area})
    if(TARGET rb_${area})
      rb_text_area(rb_testsupport_${area} ${area})
    endif()
    set(_support_lib rb_testsupport_${area})
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
  # The area's program, and one for each test file that has its own main().
  set(_program ${area}_tests)
  set(_grouped "")
  set(_alone "")
  foreach(_t ${_tests})
    file(STRINGS ${_t} _own_main REGEX "^(int main\\(|WALK_TEST_MAIN\\()")
    if(_own_main)
      list(APPEND _alone ${_t})
    else()
      list(APPEND _grouped ${_t})
    endif()
  endforeach()
  set(_targets "")
  if(_grouped)
    add_executable(${_program} ${_grouped})
    target_link_libraries(${_program} PRIVATE rb_test_main)
    if(RB_UNITY)
      set_target_properties(${_program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RB_TEST_UNITY_BATCH})
      target_compile_options(${_program} PRIVATE -Wno-subobject-linkage)
      foreach(_t ${_grouped})
        file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${_t})
        if(_rel IN_LIST RB_TEST_UNITY_APART)
          set_source_files_properties(${_t} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
    list(APPEND _targets ${_program})
  endif()
  foreach(_t ${_alone})
    get_filename_component(_n ${_t} NAME_WE)
    add_executable(${area}_${_n} ${_t})
    list(APPEND _targets ${area}_${_n})
  endforeach()
  foreach(_target ${_targets})
    target_link_libraries(${_target} PRIVATE rb_settings Qt6::Test ${A_LIBS} ${_support_lib} rb_test_texts)
    target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/moc/${_target})
    # A test is one file that includes its own "tst_x.moc": one moc run makes it, without the
    # per-target scan and the extra translation unit of AUTOMOC (a sixth of a clean build).
    set_target_properties(${_target} PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_precompile_headers(${_target} REUSE_FROM rb_tests_pch)
    # A test looks German up as the screens of its area do.
    if(TARGET rb_${area})
      rb_text_area(${_target} ${area})
    endif()
  endforeach()
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    if(_t IN_LIST _grouped)
      set(_target ${_program})
      set(_run $<TARGET_FILE:${_program}> ${_n})
      # tests/bin/AREA_tst_NAME, a link to the program, made whenever the program is; and a
      # build target of that name, as for a program of its own.
      add_custom_command(TARGET ${_program} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE_NAME:${_program}> ${CMAKE_BINARY_DIR}/tests/bin/${area}_${_n}
        VERBATIM)
      add_custom_target(${area}_${_n} DEPENDS ${_program})
    else()
      set(_target ${area}_${_n})
      set(_run $<TARGET_FILE:${_target}>)
    endif()
    set(_moc ${CMAKE_CURRENT_BINARY_DIR}/moc/${_target}/${_n}.moc)
    qt_generate_moc(${_t} ${_moc} TARGET ${_target})
    target_sources(${_target} PRIVATE ${_moc})
    set_source_files_properties(${_moc} PROPERTIES HEADER_FILE_ONLY ON)
    # The test's parts (rb_test_part): each part's functions, and the rest for the test itself.
    get_property(_parts GLOBAL PROPERTY RB_TEST_PARTS_${area}_${_n})
    set(_runs "${_n}|${_n}|")
    if(_parts)
      # The rest is read from the file: a test function added to it joins the rest at the next
      # build, which reads it again.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_t})
      rb_test_functions(${_t} _rest)
      foreach(_part ${_parts})
        get_property(_functions GLOBAL PROPERTY RB_TEST_PART_${area}_${_n}_${_part})
        foreach(_f ${_functions})
          if(NOT _f IN_LIST _rest)
            message(FATAL_ERROR "rb_test_part: ${area}/${_n} has no test function ${_f}")
          endif()
          list(REMOVE_ITEM _rest ${_f})
        endforeach()
        string(REPLACE ";" "," _functions "${_functions}")
        list(APPEND _runs "${_n}:${_part}|${_n}_${_part}|${_functions}")
      endforeach()
      if(NOT _rest)
        message(FATAL_ERROR "rb_test_part: the parts of ${area}/${_n} leave it no test function")
      endif()
      string(REPLACE ";" "," _rest "${_rest}")
      list(POP_FRONT _runs)
      list(PREPEND _runs "${_n}|${_n}|${_rest}")
    endif()
    foreach(_entry ${_runs})
      string(REPLACE "|" ";" _entry "${_entry}")
      list(GET _entry 0 _name)
      list(GET _entry 1 _id)
      list(GET _entry 2 _functions)
      string(REPLACE "," ";" _functions "${_functions}")
      # Each test runs in a home of its own (settings, cache, downloads, keyring item), emptied
      # before it starts, so tests can run in parallel and never touch the user's own files.
      set(_home ${CMAKE_BINARY_DIR}/test-homes/${area}_${_id})
      add_test(NAME ${area}/${_name} COMMAND ${PROJECT_SOURCE_DIR}/tests/run-isolated.sh ${_home} ${_run} ${_functions})
      set_tests_properties(${area}/${_name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RB_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;RB_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;RB_KEYCHAIN_SERVICE=app.roadbrindle.desktop.test.${area}_${_id}"
        TIMEOUT 300 LABELS ${area})
    endforeach()
  endforeach()
endfunction()
