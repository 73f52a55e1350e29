# Brings the shipped data/ into a working folder without losing what the user made
# or changed there: packages added to the CustomPackages index files, scan files
# saved over a demo, the configuration file.
#
#   cmake -DSRC=<data/> -DDST=<working folder> -DMANIFEST=<file> -P StageData.cmake
#
# The manifest keeps the checksum of every file as it was last staged. A shipped
# file is copied when the working copy is missing, or still holds what was last
# staged; any other working copy is the user's and stays. Nothing is deleted. A
# folder without a manifest was staged by copying everything: there a copy that
# differs from what ships is set aside as <name>.kept before the shipped one comes in.

foreach(var SRC DST MANIFEST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "StageData.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "No folder to stage: ${SRC}")
endif()

# Manifest lines are "<sha256> <path relative to DST>". Entries are looked up by a
# hash of the path, since a path is no valid variable name.
set(have_manifest FALSE)
if(EXISTS "${MANIFEST}")
  set(have_manifest TRUE)
  file(STRINGS "${MANIFEST}" manifest_lines)
  foreach(line IN LISTS manifest_lines)
    if(line MATCHES "^([0-9a-f]+) (.+)$")
      string(MD5 key "${CMAKE_MATCH_2}")
      set("staged_${key}" "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE "${SRC}" "${SRC}/*")
list(SORT shipped)
set(manifest_text "")
set(copied 0)
set(kept 0)
foreach(rel IN LISTS shipped)
  set(from "${SRC}/${rel}")
  set(to "${DST}/${rel}")
  file(SHA256 "${from}" shipped_sum)
  string(MD5 key "${rel}")
  set(last_sum "${staged_${key}}")

  set(copy FALSE)
  set(record "${shipped_sum}")
  if(NOT EXISTS "${to}")
    set(copy TRUE)
  else()
    file(SHA256 "${to}" working_sum)
    if(working_sum STREQUAL shipped_sum)
      # Already what ships.
    elseif(NOT last_sum STREQUAL "" AND working_sum STREQUAL last_sum)
      set(copy TRUE)
    elseif(NOT have_manifest)
      # A folder staged before the manifest existed, when every build copied all
      # of data/: a copy that differs may be an older release's or the user's.
      # The shipped one comes in and the other is set aside beside it.
      if(NOT EXISTS "${to}.kept")
        file(COPY_FILE "${to}" "${to}.kept" RESULT result)
        if(result EQUAL 0)
          set(copy TRUE)
          message(STATUS "Set ${rel} aside as ${rel}.kept in ${DST}")
        else()
          message(WARNING "Could not set ${rel} aside: ${result}")
          set(record "")
        endif()
      else()
        set(record "")
        message(STATUS "Kept ${rel} in ${DST}: ${rel}.kept is already there")
      endif()
    else()
      # The user's own: keep it, and keep remembering what was last staged, so
      # that it stays the user's on every later run.
      set(record "${last_sum}")
      math(EXPR kept "${kept} + 1")
      if(NOT shipped_sum STREQUAL last_sum)
        message(STATUS "Kept ${rel} as changed in ${DST}; the shipped one differs")
      endif()
    endif()
  endif()

  if(copy)
    get_filename_component(folder "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${from}" "${to}" RESULT result)
    if(NOT result EQUAL 0)
      message(WARNING "Could not stage ${rel}: ${result}")
      set(record "${last_sum}")
    else()
      math(EXPR copied "${copied} + 1")
    endif()
  endif()
  if(NOT record STREQUAL "")
    string(APPEND manifest_text "${record} ${rel}\n")
  endif()
endforeach()

# Written whole and then moved into place, so that a stopped build cannot leave
# half a manifest.
file(WRITE "${MANIFEST}.new" "${manifest_text}")
file(RENAME "${MANIFEST}.new" "${MANIFEST}")
message(STATUS "Staged ${copied} file(s) into ${DST}, kept ${kept} of the user's")
