# What makes a fresh build quick, in one place.
#
# - ccache, when it is installed: a second build of the same sources (another clone,
#   another build folder) takes seconds. Its precompiled-header support needs the
#   sloppiness set here, so it is set with the launcher, for builds outside ./dev too.
# - Precompiled headers: most of a translation unit's time went into reading the Qt and
#   GoogleTest headers. Each set below is compiled once, by the first target that asks for
#   it, and reused by every later target of the set (they compile with the same flags).
#   Only headers of the system go in: a change to our own headers rebuilds what includes
#   them, nothing more.

find_program(QUILLMERE_CCACHE ccache)
if(QUILLMERE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${QUILLMERE_CCACHE})
endif()

option(QUILLMERE_PCH "Precompile the Qt, GoogleTest and Google Benchmark headers" ON)

set(quillmere_std_headers <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <vector>)
set(quillmere_qt_headers <QAbstractTableModel> <QApplication> <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit>
    <QMenu> <QPushButton> <QString> <QTabBar> <QTableView> <QVBoxLayout> <QWidget>)

# The sets: the Qt rooms of the program; the tests of the rooms without Qt; the tests
# that need the window system; the window's benchmarks.
set(QUILLMERE_PCH_program ${quillmere_std_headers} ${quillmere_qt_headers})
set(QUILLMERE_PCH_core_tests ${quillmere_std_headers} <gtest/gtest.h> <gmock/gmock.h>)
set(QUILLMERE_PCH_gui_tests ${quillmere_std_headers} ${quillmere_qt_headers} <QClipboard> <QTest>
    <gtest/gtest.h> <gmock/gmock.h>)
set(QUILLMERE_PCH_bench ${quillmere_std_headers} ${quillmere_qt_headers} <QTest> <benchmark/benchmark.h>)

# quillmere_precompile(<target> <set>)
function(quillmere_precompile target set)
  if(NOT QUILLMERE_PCH)
    return()
  endif()
  get_property(first GLOBAL PROPERTY quillmere_pch_${set})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    set_property(GLOBAL PROPERTY quillmere_pch_${set} ${target})
    target_precompile_headers(${target} PRIVATE ${QUILLMERE_PCH_${set}})
  endif()
endfunction()
