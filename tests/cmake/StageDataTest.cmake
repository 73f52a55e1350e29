# Stages a small shipped folder three times into a working folder, with the user's
# changes and shipped changes in between, and checks that staging brings in what
# ships and never overwrites what the user made or changed.
#
#   cmake -DSTAGE_SCRIPT=<cmake/StageData.cmake> -DWORK=<scratch folder> -P StageDataTest.cmake

set(src "${WORK}/data")
set(dst "${WORK}/working")
set(manifest "${WORK}/data.staged")
file(REMOVE_RECURSE "${WORK}")

function(expect_content rel want)
  if(NOT EXISTS "${dst}/${rel}")
    message(SEND_ERROR "${rel}: missing, want \"${want}\"")
    return()
  endif()
  # As bytes: a plain read would turn CR LF into LF.
  file(READ "${dst}/${rel}" got HEX)
  string(HEX "${want}" want_hex)
  if(NOT got STREQUAL want_hex)
    message(SEND_ERROR "${rel}: ${got}, want ${want_hex} (\"${want}\")")
  endif()
endfunction()

function(stage)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DDST=${dst} -DMANIFEST=${manifest} -P ${STAGE_SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "staging failed (${result}): ${out}${err}")
  endif()
endfunction()

# What ships at first.
file(WRITE "${src}/Demo.scn" "demo 1")
file(WRITE "${src}/Untouched.scn" "untouched 1")
file(WRITE "${src}/Deleted.txt" "deleted 1")
file(WRITE "${src}/PinFiles/CustomPackages/PkgsPinFiles.pkg" "//Custom Package Types Info\r\n")
stage()
expect_content("Demo.scn" "demo 1")
expect_content("PinFiles/CustomPackages/PkgsPinFiles.pkg" "//Custom Package Types Info\r\n")

# The user works: a custom package, a scan file saved over the demo and a new
# one, the configuration file, a staged file deleted, and a file of the user's
# whose name a later release ships too.
file(APPEND "${dst}/PinFiles/CustomPackages/PkgsPinFiles.pkg" "MYPKG   MYPKG\r\n")
file(WRITE "${dst}/Demo.scn" "saved by the user")
file(WRITE "${dst}/Mine.scn" "the user's scan")
file(WRITE "${dst}/PinFiles/Omvyre.cfg" "the user's settings")
file(REMOVE "${dst}/Deleted.txt")
file(WRITE "${dst}/Later.txt" "the user's later")

# A new release: every shipped file changes, and two are new.
file(WRITE "${src}/Demo.scn" "demo 2")
file(WRITE "${src}/Untouched.scn" "untouched 2")
file(WRITE "${src}/Deleted.txt" "deleted 2")
file(WRITE "${src}/PinFiles/CustomPackages/PkgsPinFiles.pkg" "//Custom Package Types Info\r\n//2\r\n")
file(WRITE "${src}/New.txt" "new 2")
file(WRITE "${src}/Later.txt" "shipped later")
stage()
foreach(round 2 3)
  # A third run with nothing changed must still know which files are the user's.
  expect_content("PinFiles/CustomPackages/PkgsPinFiles.pkg" "//Custom Package Types Info\r\nMYPKG   MYPKG\r\n")
  expect_content("Demo.scn" "saved by the user")
  expect_content("Mine.scn" "the user's scan")
  expect_content("PinFiles/Omvyre.cfg" "the user's settings")
  expect_content("Later.txt" "the user's later")
  expect_content("Untouched.scn" "untouched 2")
  expect_content("Deleted.txt" "deleted 2")
  expect_content("New.txt" "new 2")
  stage()
endforeach()

# Removed from data/ it stays in the working folder; changed again it follows.
file(REMOVE "${src}/New.txt")
file(WRITE "${src}/Untouched.scn" "untouched 3")
stage()
expect_content("New.txt" "new 2")
expect_content("Untouched.scn" "untouched 3")

# A folder staged before the manifest existed: a differing copy may be an older
# release's or the user's, so it is set aside and the shipped one comes in.
file(REMOVE "${manifest}")
file(WRITE "${dst}/Demo.scn" "older or the user's")
stage()
expect_content("Demo.scn" "demo 2")
expect_content("Demo.scn.kept" "older or the user's")
expect_content("Untouched.scn" "untouched 3")
# From then on the manifest knows the folder again.
file(WRITE "${dst}/Demo.scn" "saved by the user again")
stage()
expect_content("Demo.scn" "saved by the user again")

file(REMOVE_RECURSE "${WORK}")
