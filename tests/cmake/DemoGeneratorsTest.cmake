# Runs each demo generator without its simulated pod: without the variables that
# reach it, or on a board that lacks the generator's pod. Each must end with a
# failure status, its last line on stderr naming what it lacks, no line said
# twice (a question asked again is a loop) and nothing written.
#
#   cmake -DPODS=<folder of the pod libraries> -DTOOLS=<folder of the generators>
#         -DDATA=<data/> -DWORK=<scratch folder> -P DemoGeneratorsTest.cmake

cmake_minimum_required(VERSION 3.25)

# Only a generator that never ends reaches this; a run takes about a second.
set(hang_limit 120)

# The generators work in a copy of data/: here one of links to the shipped
# entries, which they only read.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(GLOB entries RELATIVE "${DATA}" "${DATA}/*")
foreach(entry IN LISTS entries)
  file(CREATE_LINK "${DATA}/${entry}" "${WORK}/data/${entry}" SYMBOLIC)
endforeach()
set(boards "${DATA}/boards")

# path and board are the values of BROLVANE_PATH and BROLVANE_BOARD, "" to
# leave the variable unset; want is what the last line of stderr names.
function(expect_failure what tool path board want)
  set(value_BROLVANE_PATH "${path}")
  set(value_BROLVANE_BOARD "${board}")
  set(env)
  set(unset)
  foreach(name BROLVANE_PATH BROLVANE_BOARD)
    if(value_${name} STREQUAL "")
      list(APPEND env "--unset=${name}")
      list(APPEND unset ${name})
    else()
      list(APPEND env "${name}=${value_${name}}")
    endif()
  endforeach()
  set(outputs "${WORK}/out1" "${WORK}/out2")
  if(tool STREQUAL "GenerateFlashDemo")
    list(APPEND outputs "${WORK}/out3")
  endif()
  file(REMOVE ${outputs})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} "${TOOLS}/${tool}" "${WORK}/data" ${outputs}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${hang_limit})
  string(STRIP "${err}" err)
  # A loop's stderr is endless: its end is enough to show.
  string(LENGTH "${err}" length)
  if(length GREATER 2000)
    math(EXPR from "${length} - 2000")
    string(SUBSTRING "${err}" ${from} -1 shown)
    set(shown "...${shown}")
  else()
    set(shown "${err}")
  endif()
  foreach(output IN LISTS outputs)
    if(EXISTS "${output}")
      message(SEND_ERROR "${what}: ${output} was written")
    endif()
  endforeach()
  if(NOT result MATCHES "^[1-9][0-9]*$")
    message(SEND_ERROR "${what}: ended with \"${result}\", want a failure status\n${shown}")
  endif()
  # Killed at the limit or by a signal: what it said is not worth walking.
  if(NOT result MATCHES "^[0-9]+$")
    return()
  endif()
  # One list item a line: a semicolon of the text would split it further.
  string(REPLACE ";" "," lines "${err}")
  string(REPLACE "\n" ";" lines "${lines}")
  set(last "")
  list(LENGTH lines count)
  if(count GREATER 0)
    list(GET lines -1 last)
  endif()
  string(FIND "${last}" "${want}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${what}: the last line does not name ${want}\n${shown}")
  endif()
  # Each variable left unset is named, not only the one named last.
  foreach(name IN LISTS unset)
    string(FIND "${err}" "${name}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${what}: ${name} is unset but not named\n${shown}")
    endif()
  endforeach()
  set(seen)
  foreach(line IN LISTS lines)
    if(line IN_LIST seen)
      message(SEND_ERROR "${what}: \"${line}\" was said twice\n${shown}")
      break()
    endif()
    list(APPEND seen "${line}")
  endforeach()
endfunction()

expect_failure("flash demo, neither variable" GenerateFlashDemo "" "" BROLVANE_BOARD)
expect_failure("flash demo, no BROLVANE_PATH" GenerateFlashDemo "" "${boards}/flash_amd_x16.board" BROLVANE_PATH)
# The pod libraries load and find no pod: the port's dialog is asked once.
expect_failure("flash demo, no board file" GenerateFlashDemo "${PODS}" "${WORK}/none.board" 0x4D59A011)
# Open falls back to the pod that is there, which is another board's.
expect_failure("flash demo, another board" GenerateFlashDemo "${PODS}" "${boards}/default.board" 0x4D59A011)
expect_failure("SPI demo, neither variable" GenerateSpiFlashDemo "" "" BROLVANE_BOARD)
expect_failure("SPI demo, another board" GenerateSpiFlashDemo "${PODS}" "${boards}/default.board" 0x4D59A031)
expect_failure("demo scan, neither variable" GenerateDemoScan "" "" BROLVANE_BOARD)
expect_failure("demo scan, no board file" GenerateDemoScan "${PODS}" "${WORK}/none.board" 0x4D59A001)

file(REMOVE_RECURSE "${WORK}")
