# Holds the layers of src/ apart: fails when a file includes a header of a folder that
# its own folder may not reach. Run with -DSRC=<the src folder>; every file of it is
# checked, src/app (the one place that knows every window) included only as a reader.
#
# The core, bottom up: platform (stand-ins for the system's interfaces, nothing of
# genealogy); settings (the registry of the settings, which each subsystem fills with
# its own); store; dates; files; windows, gedcom, dialogs and shell; the feature folders,
# bottom up lists, views, editors, charts and reports, each reaching only the ones below
# it; programma (what touches every subsystem at once: the one reset AzzeraTutto) over
# them all. Each of store, dates and files reaches
# only the ones below it, and none of them reaches the window core: what they ask of a
# window is declared in the store (store/Finestre.h, what they ask of a window;
# store/Avvisi.h, the change notices; store/Servizi.h, the hooks of the windows above;
# store/Apertura.h, the values a window is opened with and hands back), and the window
# core implements it; what the window core defines it declares itself (windows/Finestre.h,
# windows/Apertura.h; windows/RadiceVista.h, the selection as the views and the lists
# that open them hand it over). No core folder includes anything of src/ui.
#
# The windows (src/ui) sit above the whole core and may include any core folder. Inside
# ui: ui/windows (the window bases and the services every form uses) at the bottom, the
# feature folders in between, each reaching ui/windows and the feature folders below it
# (bottom up: dates, dialogs, transfer, files, lists, views, charts, reports, store,
# editors: an editor opens the dialogs and the lists it picks from, the file window the
# transfer), ui/shell (the main window) on top.

cmake_minimum_required(VERSION 3.25)

# Folder: the folders whose headers it may include.
set(ALLOWED_platform platform)
set(ALLOWED_settings platform settings)
set(ALLOWED_store    platform settings store)
set(ALLOWED_dates    platform settings store dates)
set(ALLOWED_files    platform settings store dates files)
set(ALLOWED_windows  platform settings store dates files windows)
set(ALLOWED_gedcom   platform settings store dates files windows gedcom)
set(ALLOWED_transfer platform settings store dates files windows gedcom transfer)
set(ALLOWED_dialogs  platform settings store dates files windows dialogs)
set(ALLOWED_shell    platform settings store dates files windows gedcom dialogs shell)
set(BASE platform settings store dates files windows gedcom dialogs shell)
# The feature folders bottom up: each reaches the base and the ones below it.
set(FEATURES lists views editors charts reports)
set(below "")
foreach(feature IN LISTS FEATURES)
  list(APPEND below ${feature})
  set(ALLOWED_${feature} ${BASE} ${below})
endforeach()
set(UPPER ${BASE} ${FEATURES})

# The whole program's reset (AzzeraTutto) names a group of every core folder: it sits on
# top of the core.
set(ALLOWED_programma ${UPPER} transfer programma)

set(CORE ${UPPER} transfer programma)
# The windows' feature folders bottom up: each reaches the core, ui/windows and the ones
# below it.
set(UI_FEATURES ui/dates ui/dialogs ui/transfer ui/files ui/lists ui/views ui/charts ui/reports
    ui/store ui/editors)
set(ALLOWED_ui/windows ${CORE} ui/windows)
set(below "")
foreach(feature IN LISTS UI_FEATURES)
  list(APPEND below ${feature})
  set(ALLOWED_${feature} ${CORE} ui/windows ${below})
endforeach()
set(ALLOWED_ui/shell ${CORE} ui/windows ${UI_FEATURES} ui/shell)

# Single headers of a folder that lower folders may include: none (INTERFACES_<folder>
# lists them when one is needed).

# Includes against the table that stay for now: "file (glob under src)|header|reason".
# Every one must say why (without semicolons: they would split the entry).
set(EXCEPTIONS)

if(NOT SRC)
  message(FATAL_ERROR "CheckLayers: SRC not given")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SRC}/platform" OR NOT IS_DIRECTORY "${SRC}/ui")
  message(FATAL_ERROR "CheckLayers: ${SRC} is not the src folder")
endif()

# The layer a path of src belongs to: its first folder, or "ui/<folder>" under src/ui.
function(layer_of path out)
  if(path MATCHES "^ui/([^/]+)/")
    set(${out} "ui/${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    string(REGEX MATCH "^[^/]+" first "${path}")
    set(${out} "${first}" PARENT_SCOPE)
  endif()
endfunction()

set(bad "")
set(used "")
foreach(e IN LISTS EXCEPTIONS)
  string(REPLACE "|" ";" parts "${e}")
  list(LENGTH parts n)
  if(n LESS 3)
    list(APPEND bad "exception without a reason: ${e}")
    continue()
  endif()
  list(GET parts 2 reason)
  string(STRIP "${reason}" reason)
  if(reason STREQUAL "")
    list(APPEND bad "exception without a reason: ${e}")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(LENGTH files checked)
if(checked LESS 100)
  message(FATAL_ERROR "CheckLayers: only ${checked} files under ${SRC}")
endif()
foreach(rel IN LISTS files)
  layer_of("${rel}" folder)
  if(folder STREQUAL "app")
    continue()
  endif()
  if(NOT DEFINED ALLOWED_${folder})
    list(APPEND bad "${rel}: folder '${folder}' has no place in the layers (add it to cmake/CheckLayers.cmake)")
    continue()
  endif()
  file(STRINGS "${SRC}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${l}")
    if(NOT EXISTS "${SRC}/${header}")
      continue()
    endif()
    layer_of("${header}" target)
    if(target IN_LIST ALLOWED_${folder})
      continue()
    endif()
    if(header IN_LIST INTERFACES_${folder})
      continue()
    endif()
    set(excused FALSE)
    foreach(e IN LISTS EXCEPTIONS)
      string(REPLACE "|" ";" parts "${e}")
      list(GET parts 0 glob)
      list(GET parts 1 allowed)
      string(REPLACE "." "\\." re "${glob}")
      string(REPLACE "*" "[^/]*" re "${re}")
      if(rel MATCHES "^${re}$" AND header STREQUAL allowed)
        set(excused TRUE)
        list(APPEND used "${e}")
        break()
      endif()
    endforeach()
    if(NOT excused)
      string(REPLACE ";" ", " reach "${ALLOWED_${folder}};${INTERFACES_${folder}}")
      string(REGEX REPLACE ", $" "" reach "${reach}")
      list(APPEND bad "${rel}: includes \"${header}\", but ${folder} may reach only ${reach}")
    endif()
  endforeach()
endforeach()

foreach(e IN LISTS EXCEPTIONS)
  if(NOT e IN_LIST used)
    string(REPLACE "|" ";" parts "${e}")
    list(GET parts 0 glob)
    list(GET parts 1 allowed)
    message(STATUS "exception no longer needed, remove it: ${glob} -> ${allowed}")
  endif()
endforeach()

if(bad)
  string(REPLACE ";" "\n" out "${bad}")
  message(FATAL_ERROR "Includes against the layers:\n${out}")
endif()
message(STATUS "every include of ${checked} files keeps to the layers")
